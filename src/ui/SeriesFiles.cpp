// The series out of the window and into it: the table copied, saved and
// opened as CSV, another series added, the page of the lesson record as
// PDF or printed.

#include "ui/SeriesWindow.h"

#include "series/Csv.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Files.h"
#include "toolkit/Language.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"
#include "ui/SeriesParts.h"
#include "views/SeriesChart.h"
#include "views/SeriesRecordPage.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#if ZYK_PRINT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <algorithm>

using namespace SeriesParts;

namespace {

// The runs of a series file, each with an identity of its own, also when the
// same file is opened in another window; a file that cannot be read is
// reported (`cannot` with its name and the reason) and gives none.
std::optional<std::vector<RunRecord>> ReadRuns(const QString& name, const Files::Bytes& read, const QString& cannot,
                                               const QString& title) {
    // ReadCsv fills this with the reason when it returns nothing; it becomes the %2 of `cannot`.
    QString error;
    std::optional<std::vector<RunRecord>> runs = Series::ReadCsv(read, error);
    if (!runs) {
        // Both values go into one arg call, which replaces %1 and %2 in a single pass; chained
        // calls would take a "%2" inside a file name for a placeholder.
        Toolkit::ShowWarningBox(cannot.arg(QDir::toNativeSeparators(name), error), title);
        return std::nullopt;
    }
    // AppendRuns skips runs whose Id the series already holds, and its undo removes by Id. With
    // fresh ones, a file added twice gives separate runs, and undoing one step leaves the other's
    // runs alone.
    for (RunRecord& r : *runs) r.Id = Series::NewId();
    return runs;
}

}  // namespace

void SeriesWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(Series::TableText(Shown(), '\t', QStringLiteral("\n")));
}

void SeriesWindow::Save() {
    // The CSV bytes are built before SaveData is called, so the file holds the runs as shown at
    // that moment.
    form_.Export->SaveData(this, SaveTitle(), tr("Zyklotron-Messreihe.csv"), CsvFilter(), Series::CsvFile(Shown()));
}

bool SeriesWindow::SaveTo(const QString& path) {
    return form_.Export->SaveDataTo(path, SaveTitle(), Series::CsvFile(Shown()));
}

void SeriesWindow::Open() {
    Files::Open(this, OpenTitle(), CsvFilter(), Series::MaxFileBytes,
                [this](const QString& name, const Files::Bytes& read) { OpenRead(name, read, true); });
}

bool SeriesWindow::OpenFrom(const QString& path, bool ask) {
    return OpenRead(path, Files::Read(path, Series::MaxFileBytes), ask);
}

// True only once the series has been replaced; an unreadable file and a declined question both
// give false and leave it untouched.
bool SeriesWindow::OpenRead(const QString& name, const Files::Bytes& read, bool ask) {
    std::optional<std::vector<RunRecord>> runs =
        ReadRuns(name, read,
                 tr("Die Datei „%1“ konnte nicht als Messreihe geöffnet werden; die Messreihe bleibt, wie sie "
                    "war.\n\n%2"),
                 OpenTitle());
    if (!runs) return false;
    // An empty series has nothing to lose, so it is replaced without a question.
    if (ask && form_.Runs.rowCount() > 0) {
        QMessageBox question(QMessageBox::Question, OpenTitle(),
                             tr("Die %1 der Messreihe werden durch die %2 der Datei ersetzt (rückgängig mit Strg+Z). "
                                "Fortfahren?")
                                 .arg(RunsText(form_.Runs.Runs().size()), RunsText(runs->size())),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        // Anything but an explicit Yes, Escape included, keeps the series.
        if (question.exec() != QMessageBox::Yes) return false;
    }
    //: The undo step's name.
    ReplaceRuns(std::move(*runs), tr("Öffnen"));
    // Pushing the undo step also runs it, so the replacement has already been made here.
    return true;
}

void SeriesWindow::Add() {
    Files::Open(this, AddTitle(), CsvFilter(), Series::MaxFileBytes,
                [this](const QString& name, const Files::Bytes& read) { AddRead(name, read); });
}

bool SeriesWindow::AddFrom(const QString& path) { return AddRead(path, Files::Read(path, Series::MaxFileBytes)); }

// Returns whether the file could be read: true even when the series was full and none of its runs
// fitted.
bool SeriesWindow::AddRead(const QString& name, const Files::Bytes& file) {
    std::optional<std::vector<RunRecord>> runs =
        ReadRuns(name, file,
                 tr("Die Datei „%1“ konnte nicht als Messreihe gelesen werden; die Messreihe bleibt, wie sie "
                    "war.\n\n%2"),
                 AddTitle());
    if (!runs) return false;
    // Counted before the move below, which leaves nothing reliable to count.
    const std::size_t read = runs->size();
    const std::size_t added = AppendRuns(std::move(*runs));
    // AppendRuns returns the smaller of the file's size and the free room, so this cannot wrap
    // below zero. With 190 runs in the series and 25 in the file, 10 are added and 15 are left.
    const std::size_t left = read - added;
    // One leftover run has a sentence of its own because the German verb changes with the number.
    const QString said =
        left == 0   ? tr("%1 hinzugefügt, rückgängig mit Strg+Z").arg(RunsText(added))
        : left == 1 ? tr("%1 hinzugefügt; 1 Lauf passte nicht mehr hinein, denn die Messreihe fasst höchstens %2 "
                         "Läufe.")
                          .arg(RunsText(added))
                          .arg(Series::MaxRuns)
                    : tr("%1 hinzugefügt; %2 passten nicht mehr hinein, denn die Messreihe fasst höchstens %3 Läufe.")
                          .arg(RunsText(added), RunsText(left))
                          .arg(Series::MaxRuns);
    Accessibility::Announce(this, said);
    // What is missing is said where it cannot be missed.
    if (left > 0) Toolkit::ShowMessageBox(said, AddTitle());
    return true;
}

void SeriesWindow::RenderPage(QPainter& p, const QRectF& page) const {
    const std::vector<const RunRecord*> runs = Shown();
    SeriesRecord record;
    record.Topic = Topic->text().trimmed();
    // The month's name in the window's language.
    const QLocale locale = Language::Current() == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                                  : QLocale(Language::Current());
    //: The date on the printed page, in QDate's format: "6. Mai 2024".
    const QString date = locale.toString(QDate::currentDate(), tr("d. MMMM yyyy"));
    //: The printed page's line under the topic: the date and the number of runs.
    record.Heading = tr("Messreihe des Zyklotrons, %1, %2").arg(date, RunsText(runs.size()));
    // Stops at ColumnCount: the columns after it exist only for the chart. Titles, Numeric and
    // each row are filled in the same column order, so one index fits all three.
    for (int c = 0; c < Series::ColumnCount; ++c) {
        const QString unit = Series::Unit(c);
        // The unit goes on a second line, which keeps the column narrow; without a unit no empty
        // line is added.
        record.Titles << (unit.isEmpty() ? Series::Name(c) : Series::Name(c) + '\n' + unit);
        record.Numeric.push_back(Series::IsNumeric(c));
    }
    for (const RunRecord* r : runs) {
        QStringList row;
        for (int c = 0; c < Series::ColumnCount; ++c) row << Series::Text(*r, c);
        record.Rows.push_back(row);
    }
    // The charts drawn afresh for the page, whichever the window shows: at
    // the program's own font, which the page sets to its size.
    SeriesChart fitChart, curvesChart;
    fitChart.setFont(QApplication::font());
    curvesChart.setFont(QApplication::font());
    QString fitText;
    std::optional<Series::Line> first;
    QString spokenFit;
    // FillPlot also hands back the spoken text and the line itself, which the page does not use.
    FillPlot(fitChart, fitText, spokenFit, first);
    if (!fitText.isEmpty()) record.FitText = tr("Ausgleichsgerade: %1").arg(fitText);
    // The record only points to the charts, which are locals here, so they must live until Paint
    // has returned.
    record.FitChart = &fitChart;
    // Without stored samples in at least one run there are no curves to draw, and the page goes
    // without the second chart.
    const bool curves = std::any_of(runs.begin(), runs.end(), [](const RunRecord* r) { return !r->Samples.empty(); });
    if (curves && FillCurves(curvesChart)) record.CurvesChart = &curvesChart;
    // Laid out for the painter's own device, so the same code serves the PDF and the printer.
    const SeriesRecordPage layout(record, page, p.device());
    layout.Paint(p);
}

bool SeriesWindow::WritePdf(QIODevice& out) const {
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Landscape: the table's seventeen columns need the width.
    pdf.setPageOrientation(QPageLayout::Landscape);
    // Size, orientation, margins and resolution are set before painting begins, since the width
    // and height read below follow from them: A4 landscape less 12 mm on each side is 273 by 186
    // mm, about 3224 by 2197 pixels at 300 dpi.
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(tr("Messreihe des Zyklotrons"));
    pdf.setCreator(QStringLiteral("Zyklotron"));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    RenderPage(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    // Ending the painter completes the PDF, so it is done here, while `out` is still at hand and a
    // failure can be returned.
    return painter.end();
}

bool SeriesWindow::SavePdfTo(const QString& path) {
    return form_.Export->WriteFile(path, PdfTitle(), [this](QIODevice& out) { return WritePdf(out); });
}

void SeriesWindow::SavePdf() {
    form_.Export->Save(PdfTitle(), tr("Zyklotron-Messreihe.pdf"), tr("PDF-Dateien (*.pdf)"), Files::Folder::Documents,
                       [this](QIODevice& out) { return WritePdf(out); }, this);
}

// Built without ZYK_PRINT, this does nothing.
void SeriesWindow::Print() {
#if ZYK_PRINT
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so landscape is what it starts from.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(tr("Messreihe des Zyklotrons"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Toolkit::ShowWarningBox(tr("Der Drucker konnte nicht angesprochen werden."), PrintTitle());
        return;
    }
    // The painter's origin is the corner of the printable area, while the paint rectangle is
    // measured from the paper's corner. Moving it back by its own top left gives a rectangle at
    // (0, 0): one at (100, 100) keeps its size and loses the offset, which would otherwise count
    // the margin twice.
    RenderPage(painter, printer.pageLayout().paintRectPixels(printer.resolution()).translated(
                            -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
#endif
}
