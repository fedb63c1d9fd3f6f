#pragma once

// Everything the program keeps between starts: each value declared once
// below, with its key and its default, and read and written only through
// Settings, the one place that touches QSettings.

#include "series/RunSeries.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVariant>

template <typename T>
struct Setting {
    const char* Key;
    T Default;
};

namespace Kept {

// The window's language ("de", "en"); empty: none chosen yet.
inline const Setting<QString> Language{"Sprache", QString()};

// The series window: where it was (its position, and its size at zoom 1),
// the screen it was on then (its available area) and the page's zoom.
inline const Setting<QRect> SeriesGeometry{"SeriesWindow/Geometry", QRect()};
inline const Setting<QRect> SeriesScreen{"SeriesWindow/Screen", QRect()};
inline const Setting<double> SeriesZoom{"SeriesWindow/Zoom", 0.0};
// The splitter between its table and its chart (QSplitter::saveState).
inline const Setting<QByteArray> SeriesSplitter{"SeriesWindow/Splitter", QByteArray()};
// The table's order: a column, and 0 ascending, 1 descending.
inline const Setting<int> SortColumn{"SeriesWindow/SortColumn", Series::Number};
inline const Setting<int> SortOrder{"SeriesWindow/SortOrder", 0};
// The chart: the columns on its axes, the fitted line, the curves' kind
// (0 v(t), 1 E(t)), and which of the two was drawn last (0 the points, 1 the
// curves).
inline const Setting<int> XAxis{"SeriesWindow/XAxis", Series::InverseVoltage};
inline const Setting<int> YAxis{"SeriesWindow/YAxis", Series::Time};
inline const Setting<bool> FitLine{"SeriesWindow/FitLine", false};
inline const Setting<int> CurveKind{"SeriesWindow/CurveKind", 0};
inline const Setting<int> Shows{"SeriesWindow/Shows", 0};
// The title line of the printed record.
inline const Setting<QString> Topic{"SeriesWindow/Topic", QString()};

}  // namespace Kept

class Settings {
public:
    // The values kept in `file`, an INI file; with an empty name nothing is
    // kept and every value is its default.
    explicit Settings(QString file) : file_(std::move(file)) {}
    // The user's own file, in the configuration folder (needs the
    // application's name set).
    static QString UserFile();

    // The value kept, or its default where none is kept or what is kept is
    // not of its type.
    template <typename T>
    T Get(const Setting<T>& setting) const {
        QVariant value = Read(setting.Key);
        if (!value.isValid() || !value.convert(QMetaType::fromType<T>())) return setting.Default;
        return value.value<T>();
    }
    template <typename T>
    void Set(const Setting<T>& setting, const T& value) const {
        Write(setting.Key, QVariant::fromValue(value));
    }

private:
    QVariant Read(const char* key) const;
    void Write(const char* key, const QVariant& value) const;
    QString file_;
};
