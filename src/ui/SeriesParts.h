#pragma once

// What the files of the series window share: its titles, a count of runs
// in words, a size at a zoom.

#include "ui/SeriesWindow.h"

#include <QSize>
#include <QString>

#include <cmath>
#include <cstddef>

namespace SeriesParts {

inline QString WindowTitle() { return SeriesWindow::tr("Messreihe"); }
inline QString SaveTitle() { return SeriesWindow::tr("Messreihe speichern"); }
inline QString OpenTitle() { return SeriesWindow::tr("Messreihe öffnen"); }
inline QString AddTitle() { return SeriesWindow::tr("Messreihe hinzufügen"); }
inline QString PdfTitle() { return SeriesWindow::tr("Messreihe als PDF speichern"); }
#if ZYK_PRINT
inline QString PrintTitle() { return SeriesWindow::tr("Messreihe drucken"); }
#endif
inline QString CsvFilter() { return SeriesWindow::tr("CSV-Dateien (*.csv)"); }

inline QString RunsText(std::size_t n) {
    return n == 1 ? SeriesWindow::tr("1 Lauf") : SeriesWindow::tr("%1 Läufe").arg(n);
}

inline QSize ScaledSize(QSize size, double by) {
    return {int(std::lround(size.width() * by)), int(std::lround(size.height() * by))};
}

}  // namespace SeriesParts
