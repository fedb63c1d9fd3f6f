// The main window's side of the series: recording the runs, keeping them
// between starts in the file the user's windows share, saying where that
// fails, and opening the series window.

#include "series/Csv.h"
#include "series/SeriesStore.h"
#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "ui/ExportMenus.h"
#include "ui/Form1.h"
#include "ui/SeriesParts.h"
#include "ui/SeriesWindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

RunSettings TForm1::CurrentSettings() const {
    RunSettings s;
    s.Helium = State.Mass == Model::Helium.Mass;
    s.Voltage = ScrollBar2->value();
    s.FieldPosition = ScrollBar3->value();
    s.FieldSign = State.FieldSign < 0 ? -1 : 1;
    s.FrequencyPosition = ScrollBar4->value();
    return s;
}

void TForm1::NoteSettingsChange() {
    // Also a change moved back before the end: the run went through both.
    if (RunDepth > 0 && CurrentSettings() != RunStart) RunSettingsChanged = true;
}

bool TForm1::RecordRun() {
    const SimulationState& s = State;
    RunRecord r;
    static_cast<RunSettings&>(r) = RunStart;
    r.Changed = RunSettingsChanged;
    // Exactly what the result fields show.
    r.Time = Edit5->text().trimmed();
    r.Speed = Edit1->text().trimmed();
    r.Energy = Edit6->text().trimmed();
    r.Radius = Edit7->text().trimmed();
    r.Passages = s.GapPassages;
    r.Samples = Series::CurveSamples(s.Samples.data() + 1, std::max(0, s.SampleCount - 1));
    return Kept.Record(std::move(r)) > 0;
}

QString TForm1::KeepSeriesIn(const QString& path) {
    connect(&Kept, &Series::KeptSeries::KeepingFailed, this, &TForm1::TellKeepingFailed, Qt::UniqueConnection);
    return Kept.KeepIn(path);
}

void TForm1::TellKeepingFailed(const QString& error) {
    // After the handler that made the change, which may be the end of a run.
    QTimer::singleShot(0, this, [error] {
        Toolkit::ShowWarningBox(error + QStringLiteral("\n\n") +
                                    SeriesWindow::tr("Die Läufe bleiben in diesem Fenster, bis es geschlossen wird; "
                                                     "bei jeder Änderung der Messreihe wird das Aufbewahren wieder "
                                                     "versucht. Beim Schließen lässt sich die Messreihe anderswo "
                                                     "speichern."),
                                SeriesParts::WindowTitle());
    });
}

bool TForm1::KeepOrSaveBeforeClose() {
    if (!Kept.Unkept() || Kept.Retry()) return true;
    const QString title = SeriesParts::WindowTitle();
    QMessageBox ask(QMessageBox::Warning, title,
                    Kept.Error() + QStringLiteral("\n\n") +
                        SeriesWindow::tr("Soll die Messreihe vor dem Schließen anderswo gespeichert werden? Sonst "
                                         "gehen ihre Läufe, die nicht aufbewahrt werden konnten, verloren."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    ask.button(QMessageBox::Save)->setText(SeriesWindow::tr("Speichern …"));
    ask.button(QMessageBox::Discard)->setText(SeriesWindow::tr("Verwerfen"));
    ask.button(QMessageBox::Cancel)->setText(SeriesWindow::tr("Abbrechen"));
    ask.setDefaultButton(QMessageBox::Save);
    ask.setEscapeButton(QMessageBox::Cancel);
    const int answer = ask.exec();
    if (answer == QMessageBox::Discard) return true;
    if (answer != QMessageBox::Save) return false;
    // Not saved: the window stays, with its runs.
    return Export->SaveData(this, SeriesParts::SaveTitle(), SeriesWindow::tr("Zyklotron-Messreihe.csv"),
                            SeriesParts::CsvFilter(), Series::CsvFile(Runs.All()));
}

void TForm1::ShowSeries() {
    if (!SeriesView) SeriesView = new SeriesWindow(*this);
    SeriesView->Present();
}

void TForm1::BuildSeriesAccess() {
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(open, &QShortcut::activated, this, [this] { ShowSeries(); });
}
