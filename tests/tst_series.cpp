// The lesson's measurement series: runs recorded as the result fields show
// them, the "Messreihe" window with its table, file, chart and curves.

#include "Fixture.h"
#include "Texts.h"

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Language.h"
#include "toolkit/Numbers.h"
#include "series/Csv.h"
#include "series/RunSeries.h"
#include "toolkit/Zoom.h"
#include "ui/SeriesWindow.h"
#include "views/SeriesChart.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

Q_DECLARE_METATYPE(RunRecord)

namespace {

QStringList Readouts(const TForm1& form) {
    return {form.Edit5->text(), form.Edit1->text(), form.Edit6->text(), form.Edit7->text()};
}

// A cell's text as the table shows it, in the table's order.
QString Cell(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}
int Rows(const QTableView* table) { return table->model()->rowCount(); }

QStringList RowResults(const QTableView* table, int row) {
    return {Cell(table, row, Series::Time), Cell(table, row, Series::Speed), Cell(table, row, Series::Energy),
            Cell(table, row, Series::Radius)};
}

// Runs protons at each voltage, the rest as the window starts, to the rim.
QList<QStringList> RunAt(TForm1& form, const QList<int>& voltages) {
    QList<QStringList> seen;
    for (int u : voltages) {
        form.ScrollBar2->setValue(u);
        form.Button6->click();
        seen << Readouts(form);
    }
    return seen;
}


// A run of the lesson: protons or helium at `voltage`, the field position
// `field`, the time the program gives for it.
RunRecord Lesson(bool helium, int voltage, int field = 1600) {
    static const std::map<std::pair<bool, int>, std::pair<int, const char*>> runs{
        {{false, 280}, {17, "3,34"}}, {{false, 560}, {9, "1,72"}}, {{false, 1120}, {5, "0,90"}},
        {{true, 560}, {9, "1,78"}},   {{true, 1120}, {5, "0,96"}},  {{true, 840}, {7, "1,31"}}};
    const auto& [passages, time] = runs.at({helium, voltage});
    RunRecord r = Fed(voltage, passages, QString::fromUtf8(time));
    r.Helium = helium;
    r.FieldPosition = field;
    return r;
}

// Answers the next question box with `button`.
void AnswerQuestion(QObject* context, QMessageBox::StandardButton button) {
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        box->button(button)->click();
    });
    timer->start();
}

QAccessibleInterface* Interface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

QString TableOf(SeriesWindow* w) { return Series::TableText(w->Shown(), '\t', QStringLiteral("\n")); }

bool Within(const QRect& inner, const QRect& outer) { return outer.contains(inner); }

// A control of the window itself, also in the panes its splitter divides.
bool OwnControl(const SeriesWindow* w, const QWidget* c) {
    const QWidget* parent = c->parentWidget();
    return parent == w || (parent && static_cast<const QObject*>(parent->parentWidget()) == w->Split);
}

QString Text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The height of the chart's x tick labels as painted, in its middle third
// (where no y label lies): the rows with ink under the plot's frame and its
// tick marks, which are drawn in the frame's grey without antialiasing.
int TickLabelHeight(const QImage& chart) {
    const QRgb frame = qRgb(90, 90, 90), white = qRgb(255, 255, 255);
    const int from = chart.width() / 3, to = chart.width() * 2 / 3;
    const auto count = [&](int y, QRgb colour) {
        int n = 0;
        for (int x = from; x < to; ++x) n += chart.pixel(x, y) == colour;
        return n;
    };
    int y = chart.height() - 1;
    while (y > 0 && count(y, frame) < (to - from) / 2) --y;  // the frame's foot
    // Tick marks and blank rows: nothing but white and the frame's grey.
    while (y < chart.height() && count(y, frame) + count(y, white) == to - from) ++y;
    int height = 0;
    for (; y < chart.height() && count(y, white) < to - from; ++y) ++height;
    return height;
}

}  // namespace

class TestSeries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void threeRunsAndTheirChart();
    void menuEntryAndKeysOpenOneWindow();
    void stoppedAndInterruptedRunsNotRecorded();
    void settingsAsStartedAndChangesMarked();
    void csvRoundTrip();
    void damagedFileRefused_data();
    void damagedFileRefused();
    void duplicateNumbersKeptApart();
    void deleteSortClearAndUndo();
    void boundedTo200();
    void fullSeriesSaidAfterNestedStart();
    void keptBetweenStarts();
    void fitBeyondDoublesShowsNoNumbers();
    void recordingAppendsOneRow();
    void curvesFromZeroAndFileRunsSaySo();
    void pdfPage();
    void keyboardAndNames();
    void chartSaidAsDrawn_data();
    void chartSaidAsDrawn();
    void choicesSpoken_data();
    void choicesSpoken();
    void placement_data();
    void placement();
    void atThePagesZoom_data();
    void atThePagesZoom();
    void aboveTheMainWindowAndRemembered();
    void englishWindow();
    void csvAcrossLanguages_data();
    void csvAcrossLanguages();
    void opensLargeEnough_data();
    void opensLargeEnough();
    void keptPlaceOffTheRunButtons_data();
    void keptPlaceOffTheRunButtons();
    void keysReadWithoutChoosing();
    void honestFits_data();
    void honestFits();
    void choicesKeptAndDrawnAtOnce();
    void chartAsPicture_data();
    void chartAsPicture();
    void recordWithBothCharts();
    void fileResultsWithTheFieldsDigits();
    void cleanup() { Language::Use(Language::German); }
};

void TestSeries::initTestCase() { QVERIFY(UseEmptyHome()); }

// Three runs give three rows with the result fields' texts; energy per
// passage is at most what the peak voltage gives; Zeit over 1/U is fitted
// by least squares; the runs' curves are drawn overlaid.
void TestSeries::threeRunsAndTheirChart() {
    auto form = MakeForm();
    const QList<int> voltages{280, 560, 1120};
    const QList<QStringList> seen = RunAt(*form, voltages);
    QCOMPARE(seen[1], (QStringList{"1,72", "0,951", "4,73", "0,0621"}));  // the reference run
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w);
    QTableView* table = w->Table;
    QCOMPARE(Rows(table), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(RowResults(table, row), seen[row]);
        QCOMPARE(Cell(table, row, Series::Voltage), QString::number(voltages[row]));
        QCOMPARE(Cell(table, row, Series::Particle), QString("Proton"));
        QCOMPARE(Cell(table, row, Series::Field), QString("0,16"));
        QCOMPARE(Cell(table, row, Series::Frequency), QString("2,4392"));
        QCOMPARE(Cell(table, row, Series::Changed), QString());
        const RunRecord& r = form->Runs.Runs()[row];
        QVERIFY(r.Passages > 0);
        QCOMPARE(Cell(table, row, Series::Turns), Numbers::FormatGeneral(r.Passages / 2.0L));
        // E/n <= qU: a passage gives at most the peak voltage's energy.
        const double perPassage = *Series::Value(r, Series::EnergyPerPassage);
        const double qU = *Series::Value(r, Series::ChargeTimesVoltage);
        QVERIFY2(perPassage <= qU, qPrintable(QString("%1 > %2").arg(perPassage).arg(qU)));
        QCOMPARE(qU, voltages[row] / 1000.0 * (1.602176634 / 1.6021766));
        // The default frequency is the resonance of the default field.
        QCOMPARE(Cell(table, row, Series::ResonanceFrequency), QString("2,43923"));
        // Kept compactly, the run's last sample among them.
        QVERIFY(!r.Samples.empty() && r.Samples.size() <= std::size_t(Series::CurvePoints));
        if (voltages[row] == 560) {
            QCOMPARE(int(r.Samples.size()), 1000);  // of the reference run's 1723
            QVERIFY(std::abs(r.Samples.back().Time * 1e6 - 1.72) < 0.005);
        }
        qInfo("%d V: %d gap passages, %s turns, %s µs, E/n %s keV", voltages[row], r.Passages,
              qPrintable(Cell(table, row, Series::Turns)), qPrintable(r.Time),
              qPrintable(Cell(table, row, Series::EnergyPerPassage)));
    }
    // More voltage, fewer passages and a shorter run.
    QVERIFY(form->Runs.Runs()[0].Passages > form->Runs.Runs()[1].Passages);
    QVERIFY(form->Runs.Runs()[1].Passages > form->Runs.Runs()[2].Passages);

    // Zeit over 1/U, with the least-squares line, its slope in µs·V.
    w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::InverseVoltage)));
    w->YAxis->setCurrentIndex(w->YAxis->findData(int(Series::Time)));
    w->FitLine->setChecked(true);
    w->PlotButton->click();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int row = 0; row < 3; ++row) {
        const double x = 1.0 / Cell(table, row, Series::Voltage).toInt();
        long double y;
        QVERIFY(Numbers::TryParse(Cell(table, row, Series::Time), y));
        sx += x, sy += double(y), sxx += x * x, sxy += x * double(y);
    }
    const double slope = (3 * sxy - sx * sy) / (3 * sxx - sx * sx);
    QVERIFY(w->LastFit);
    QVERIFY2(std::abs(w->LastFit->Slope - slope) <= 1e-9 * std::abs(slope),
             qPrintable(QString("%1 vs %2").arg(w->LastFit->Slope).arg(slope)));
    const QString fit = w->FitResult->text();
    QVERIFY2(fit.startsWith("Steigung " + Numbers::FormatSignificant(slope, 4) + QString::fromUtf8(" µs·V, Achsenabschnitt ")) &&
                 fit.endsWith(QString::fromUtf8(" µs")),
             qPrintable(fit));
    QVERIFY(w->FitResult->isReadOnly() && w->FitResult->focusPolicy() != Qt::NoFocus);
    // The chart says the same in words for the ear: axes, points, the line.
    const QString said = w->Chart->accessibleDescription();
    QVERIFY2(said.contains(QString::fromUtf8("Zeit in Mikrosekunden über eins durch U in eins durch Volt")) &&
                 said.contains("3 Messpunkte") &&
                 said.contains("Steigung " + Numbers::FormatSignificant(slope, 4) + " Mikrosekunden mal Volt"),
             qPrintable(said));
    // Both axes from 0: all the values are positive.
    QCOMPARE(w->Chart->XAxis().Low, 0.0);
    QCOMPARE(w->Chart->YAxis().Low, 0.0);

    // The chosen runs' E(t) curves, each in its own colour, named in the legend.
    table->selectRow(0);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->CurveKind->setCurrentIndex(1);
    w->CurvesButton->click();
    const QString curves = w->Chart->accessibleDescription();
    QVERIFY2(curves.contains("2 Verl") && curves.contains("Lauf 1: Proton, 280 V") &&
                 curves.contains("Lauf 3: Proton, 1120 V") && !curves.contains("Lauf 2"),
             qPrintable(curves));
    QVERIFY(w->FitResult->text().isEmpty());
}

// The result fields' menu and Ctrl+M open the same window, which leaves the
// main window usable: a run started meanwhile shows up in it.
void TestSeries::menuEntryAndKeysOpenOneWindow() {
    auto form = MakeForm();
    QVERIFY(!form->SeriesView);
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, form->Edit6->mapTo(form.get(), QPoint(5, 5)));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* entry = menu->actions().last();
    QCOMPARE(entry->text(), QString::fromUtf8("Messreihe …"));
    menu->close();
    entry->trigger();
    SeriesWindow* w = form->SeriesView;
    QVERIFY(w && w->isVisible() && w->isWindow());
    QCOMPARE(w->windowTitle(), QString("Messreihe"));
    QVERIFY(!w->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(OpenWithKeys(*form), w);
    QCOMPARE(form->findChildren<SeriesWindow*>().size(), 1);
    QCOMPARE(Rows(w->Table), 0);
    form->Button6->click();
    QCOMPARE(Rows(w->Table), 1);
    QCOMPARE(Cell(w->Table, 0, Series::Energy), form->Edit6->text());
}

// Löschen during a run, and a run interrupted by START: only the run that
// reached the rim by its own steps is recorded, once.
void TestSeries::stoppedAndInterruptedRunsNotRecorded() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);  // never reaches the rim
    WhileRunning(*form, [&] { form->Button7->click(); });
    form->Button6->click();
    QVERIFY(Model::InsideRim(form->State));
    QCOMPARE(form->Runs.Runs().size(), std::size_t(0));

    WhileRunning(*form, [&] {
        form->ScrollBar2->setValue(560);
        form->Button6->click();
    });
    form->ScrollBar2->setValue(0);
    form->Button6->click();
    QCOMPARE(form->Edit6->text(), QString("4,73"));
    QCOMPARE(form->Runs.Runs().size(), std::size_t(1));
    QCOMPARE(form->Runs.Runs()[0].Energy, QString("4,73"));
    QCOMPARE(form->Runs.Runs()[0].Voltage, 560);
    QVERIFY(!form->Runs.Runs()[0].Changed);
}

// A setting moved during a run: the row keeps the settings the run started
// with, is marked, and stays out of the fitted line until included.
void TestSeries::settingsAsStartedAndChangesMarked() {
    auto form = MakeForm();
    RunAt(*form, {280, 1120});
    form->ScrollBar2->setValue(560);
    WhileRunning(*form, [&] { form->ScrollBar2->setValue(1200); });
    form->Button6->click();
    QCOMPARE(form->Runs.Runs().size(), std::size_t(3));
    const RunRecord& moved = form->Runs.Runs()[2];
    QCOMPARE(moved.Voltage, 560);
    QVERIFY(moved.Changed && !moved.FitIncluded);
    // Its theory follows the start: q·U of 560 V.
    QCOMPARE(Series::Text(moved, Series::ChargeTimesVoltage), Series::Text(Fed(560, 9, "1"), Series::ChargeTimesVoltage));
    // Moved away and back again is a change too.
    WhileRunning(*form, [&] {
        form->SpeedButton2->click();
        form->SpeedButton1->click();
    });
    form->ScrollBar2->setValue(1200);
    form->Button6->click();
    QVERIFY(form->Runs.Runs()[3].Changed);
    form->Runs.Remove({form->Runs.Runs()[3].Id});

    SeriesWindow* w = OpenWithKeys(*form);
    QCOMPARE(Cell(w->Table, 2, Series::Changed), QString("ja"));
    w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::InverseVoltage)));
    w->YAxis->setCurrentIndex(w->YAxis->findData(int(Series::Time)));
    w->FitLine->setChecked(true);
    w->PlotButton->click();
    const Series::Line twoRuns = *w->LastFit;
    QVERIFY2(w->FitResult->text().contains("ohne 1 Lauf mit"), qPrintable(w->FitResult->text()));
    QVERIFY(w->Chart->accessibleDescription().contains("3 Messpunkte"));
    // Included by the teacher: the line changes and the row says so.
    w->Table->selectRow(2);
    w->IncludeButton->click();
    QCOMPARE(Cell(w->Table, 2, Series::Changed), QString("ja, einbezogen"));
    w->Table->clearSelection();
    QVERIFY(w->LastFit && w->LastFit->Slope != twoRuns.Slope);
    QVERIFY(!w->FitResult->text().contains("ohne"));
}

// Saved through the dialog and opened again: the same rows.
void TestSeries::csvRoundTrip() {
    auto form = MakeForm();
    RunAt(*form, {560});
    form->SpeedButton2->click();  // field into the plane
    RunAt(*form, {840});
    form->RadioButton2->click();  // helium
    RunAt(*form, {1200});
    SeriesWindow* w = OpenWithKeys(*form);
    QCOMPARE(Rows(w->Table), 3);
    const QString before = TableOf(w);
    QVERIFY(before.contains(QString::fromUtf8("in die Ebene")) && before.contains("Helium-Kern"));
    w->CopyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), before);

    // Typed without ".csv": written with it, so the open dialog lists it.
    QTemporaryDir dir;
    const QString path = dir.filePath("reihe.csv");
    AnswerFileDialog(w, dir.filePath("reihe"));
    w->SaveButton->click();
    QVERIFY(!QFile::exists(dir.filePath("reihe")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 + 3);
    QCOMPARE(lines[0], QString("Messreihe aus Zyklotron ") + ZYK_TEST_VERSION);
    QCOMPARE(lines[1], before.section('\n', 0, 0).replace('\t', ';'));
    QCOMPARE(lines[3].count(';'), Series::ColumnCount - 1);

    AnswerQuestion(w, QMessageBox::Yes);
    w->ClearButton->click();
    QCOMPARE(Rows(w->Table), 0);
    QVERIFY(w->OpenFrom(path));
    QCOMPARE(TableOf(w), before);
    // Runs read from a file have no samples, but go on being numbered.
    RunAt(*form, {1200});
    QCOMPARE(Cell(w->Table, 3, Series::Number), QString("4"));
    // Opened through the dialog, the file replaces the runs on screen only
    // when the user agrees.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        AnswerFileDialog(w, path);
        AnswerQuestion(w, answer);
        w->OpenButton->click();
        QCOMPARE(Rows(w->Table), answer == QMessageBox::Yes ? 3 : 4);
    }
    QCOMPARE(TableOf(w), before);
}

void TestSeries::damagedFileRefused_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "empty" << "Die Datei ist leer.";
    QTest::newRow("foreign header") << "foreign" << "keine Messreihe";
    QTest::newRow("non-number") << "number" << QString::fromUtf8("Zeile 3: „viel“ ist in der Spalte „E in keV“");
    QTest::newRow("unknown particle") << "particle" << QString::fromUtf8("„Elektron“");
    QTest::newRow("negative time") << "negative" << QString::fromUtf8("Zeile 3: -1,72 liegt in der Spalte „Zeit in µs“");
    QTest::newRow("16 MB of blank lines") << "huge" << QString::fromUtf8("zu groß für eine Messreihe");
    QTest::newRow("missing file") << "missing" << "";
}

// A damaged, foreign or oversized file is refused with a German message,
// and the series stays as it was.
void TestSeries::damagedFileRefused() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    auto form = MakeForm();
    RunAt(*form, {560});
    SeriesWindow* w = OpenWithKeys(*form);
    const QString before = TableOf(w);
    QString good = QString::fromUtf8(Series::CsvFile(w->Shown()).mid(3));
    QStringList lines = good.split("\r\n");
    QByteArray bytes;
    if (damage == "foreign") bytes = "Zeit in s;Weg in m\r\n1;2\r\n";
    if (damage == "huge") bytes = QByteArray(16 * 1024 * 1024, '\n');
    if (damage == "number" || damage == "particle" || damage == "negative") {
        QStringList cells = lines[2].split(';');
        const int column = damage == "number" ? Series::Energy : damage == "particle" ? Series::Particle : Series::Time;
        cells[column] = damage == "number" ? "viel" : damage == "particle" ? "Elektron" : "-1,72";
        bytes = ("\xEF\xBB\xBF" + lines[0] + "\r\n" + lines[1] + "\r\n" + cells.join(';') + "\r\n").toUtf8();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("kaputt.csv");
    if (damage != "missing") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString text, title;
    QMessageBox::Icon icon{};
    AnswerMessageBox(w, &text, &title, &icon);
    QVERIFY(!w->OpenFrom(path));
    QCOMPARE(title, QString::fromUtf8("Messreihe öffnen"));
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(text.contains(QString::fromUtf8("konnte nicht als Messreihe geöffnet werden")), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QCOMPARE(TableOf(w), before);
    QCOMPARE(form->Runs.Runs().size(), std::size_t(1));
}

// Two lessons' rows pasted together number two runs 1: both are kept, Del
// on one removes only it, and saving writes each.
void TestSeries::duplicateNumbersKeptApart() {
    auto form = MakeForm();
    std::vector<RunRecord> two{Fed(560, 9, "1,72"), Fed(280, 17, "3,34")};
    std::vector<const RunRecord*> rows{&two[0], &two[1]};
    QString text = QString::fromUtf8(Series::CsvFile(rows).mid(3));
    QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    for (int k : {2, 3}) lines[k].replace(QRegularExpression("^\\d+;"), "1;");
    QTemporaryDir dir;
    QFile file(dir.filePath("zwei.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join("\r\n").toUtf8());
    file.close();
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w->OpenFrom(file.fileName()));
    QCOMPARE(Rows(w->Table), 2);
    QVERIFY(w->SaveTo(dir.filePath("wieder.csv")));
    QString error;
    const auto saved = Series::ReadCsvFile(dir.filePath("wieder.csv"), error);
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(saved->size(), std::size_t(2));
    QCOMPARE((*saved)[0].Time + (*saved)[1].Time, QString("1,723,34"));

    w->Table->setFocus();
    w->Table->selectRow(1);
    QTest::keyClick(w->Table, Qt::Key_Delete);
    QCOMPARE(Rows(w->Table), 1);
    QCOMPARE(form->Runs.Runs()[0].Time, QString("1,72"));
}

// Del deletes the chosen rows, a column sorts as numbers, clearing asks
// first; both deletions come back with Ctrl+Z.
void TestSeries::deleteSortClearAndUndo() {
    auto form = MakeForm();
    for (int u : {900, 80, 560}) form->Runs.Add(Fed(u, 1000000 / u, Numbers::FormatFixed(800.0L / u, 2)));
    SeriesWindow* w = OpenWithKeys(*form);
    QTableView* table = w->Table;
    const QString before = TableOf(w);
    table->sortByColumn(Series::Voltage, Qt::AscendingOrder);
    QCOMPARE(Cell(table, 0, Series::Voltage), QString("80"));
    QCOMPARE(Cell(table, 2, Series::Voltage), QString("900"));
    table->sortByColumn(Series::Time, Qt::DescendingOrder);
    QCOMPARE(Cell(table, 0, Series::Time), QString("10,00"));

    table->setFocus();
    table->selectRow(1);  // 560 V, 1,43 µs
    QCOMPARE(Cell(table, 1, Series::Voltage), QString("560"));
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(Rows(table), 2);
    QCOMPARE(form->Runs.Runs().size(), std::size_t(2));
    QVERIFY(w->UndoButton->isEnabled());
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(table), 3);
    table->sortByColumn(Series::Number, Qt::AscendingOrder);
    QCOMPARE(TableOf(w), before);

    AnswerQuestion(w, QMessageBox::No);
    w->ClearButton->click();
    QCOMPARE(Rows(table), 3);
    AnswerQuestion(w, QMessageBox::Yes);
    w->ClearButton->click();
    QCOMPARE(Rows(table), 0);
    QVERIFY(form->Runs.Runs().empty());
    w->UndoButton->click();
    QCOMPARE(TableOf(w), before);
    // A run recorded after the undo is numbered after the others.
    RunAt(*form, {560});
    QCOMPARE(form->Runs.Runs().back().Number, 4);
}

// At most 200 runs: the oldest goes, and both windows say so.
void TestSeries::boundedTo200() {
    auto form = MakeForm();
    for (int k = 0; k < 199; ++k) form->Runs.Add(Fed(560, 17, "1,72"));
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w->Note->isHidden());
    QVERIFY(!form->RecordRun());  // the 200th
    Accessibility::Announce(form.get(), QString());  // makes the notice object
    QSignalSpy spoken(form->findChild<QWidget*>("Ansage", Qt::FindDirectChildrenOnly), SIGNAL(Spoken(QString)));
    QVERIFY(spoken.isValid());
    RunAt(*form, {1000});
    QCOMPARE(form->Runs.Runs().size(), std::size_t(Series::MaxRuns));
    QCOMPARE(Rows(w->Table), 200);
    QCOMPARE(form->Runs.Runs().front().Number, 2);
    QCOMPARE(Cell(w->Table, 199, Series::Number), QString("201"));
    QVERIFY(w->Note->isVisible());
    QCOMPARE(w->Note->text(),
             QString::fromUtf8("Die Messreihe fasst höchstens 200 Läufe; der älteste Lauf wurde entfernt."));
    // The main window, where the run ended, says it too.
    QVERIFY(!spoken.isEmpty());
    QVERIFY2(spoken.last().at(0).toString().contains(QString::fromUtf8("ältester Lauf wurde entfernt")),
             qPrintable(spoken.last().at(0).toString()));
}

// A run started inside another that fills the series: the one end heard,
// the outer run's, still says that the oldest run went.
void TestSeries::fullSeriesSaidAfterNestedStart() {
    auto form = MakeForm();
    for (int k = 0; k < 200; ++k) form->Runs.Add(Fed(560, 17, "1,72"));
    Accessibility::Announce(form.get(), QString());  // makes the notice object
    QSignalSpy spoken(form->findChild<QWidget*>("Ansage", Qt::FindDirectChildrenOnly), SIGNAL(Spoken(QString)));
    QVERIFY(spoken.isValid());
    bool nested = false;
    WhileRunning(*form, [&] {
        nested = true;
        form->Button6->click();
    });
    form->Button6->click();
    QVERIFY(nested);
    QCOMPARE(form->Runs.Runs().size(), std::size_t(Series::MaxRuns));
    QCOMPARE(form->Runs.Runs().back().Number, 201);
    QVERIFY(!spoken.isEmpty());
    QVERIFY2(spoken.last().at(0).toString().contains(QString::fromUtf8("ältester Lauf wurde entfernt")),
             qPrintable(spoken.last().at(0).toString()));
}

// The series is kept between starts; a damaged kept file is set aside, not
// lost, and the next start begins empty.
void TestSeries::keptBetweenStarts() {
    QTemporaryDir dir;
    const QString path = dir.filePath("daten/messreihe.csv");
    QString before;
    {
        auto form = MakeForm();
        QCOMPARE(form->KeepSeriesIn(path), QString());
        RunAt(*form, {280, 560});
        SeriesWindow* w = OpenWithKeys(*form);
        w->Table->selectRow(0);
        w->DeleteChosen();
        before = TableOf(w);
    }
    {
        auto form = MakeForm();
        QCOMPARE(form->KeepSeriesIn(path), QString());
        QCOMPARE(form->Runs.Runs().size(), std::size_t(1));
        QCOMPARE(TableOf(OpenWithKeys(*form)), before);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kaputt\n");
    file.close();
    auto form = MakeForm();
    const QString note = form->KeepSeriesIn(path);
    QVERIFY2(note.contains("konnte nicht gelesen werden") && note.contains("unlesbar"), qPrintable(note));
    QVERIFY(form->Runs.Runs().empty());
    const QStringList aside = QDir(dir.filePath("daten")).entryList({"messreihe-unlesbar-*.csv"});
    QCOMPARE(aside.size(), 1);
    QFile kept(dir.filePath("daten/" + aside[0]));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kaputt\n"));
}

// Times whose sum is beyond a double: no line is drawn and its field gives
// the reason, no numbers ("Steigung 0 µs/V" came from a NaN before).
void TestSeries::fitBeyondDoublesShowsNoNumbers() {
    auto form = MakeForm();
    form->Runs.Add(Fed(280, 40, "1e308"));
    form->Runs.Add(Fed(560, 20, "1,7e308"));
    SeriesWindow* w = OpenWithKeys(*form);
    w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::Voltage)));
    w->YAxis->setCurrentIndex(w->YAxis->findData(int(Series::Time)));
    w->FitLine->setChecked(true);
    w->PlotButton->click();
    QVERIFY(!w->LastFit);
    QCOMPARE(w->FitResult->text(), QString("Keine Ausgleichsgerade: Die Werte sind zu groß, um sie zu berechnen."));
    QVERIFY2(w->Chart->Description().contains("die Werte sind zu groß"), qPrintable(w->Chart->Description()));
}

// A recorded run appends a row: the table is not rebuilt, the selection stays.
void TestSeries::recordingAppendsOneRow() {
    auto form = MakeForm();
    for (int k = 0; k < 20; ++k) form->Runs.Add(Fed(560, 17, "1,72"));
    SeriesWindow* w = OpenWithKeys(*form);
    w->Table->selectRow(3);
    QSignalSpy resets(w->Table->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(w->Table->model(), &QAbstractItemModel::rowsInserted);
    RunAt(*form, {560});
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(w->Table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w->Table->selectionModel()->selectedRows()[0].row(), 3);
}

// v(t) and E(t) start at 0; runs from a file have no curves, and the chart
// says so instead of drawing an empty one.
void TestSeries::curvesFromZeroAndFileRunsSaySo() {
    auto form = MakeForm();
    RunAt(*form, {560});
    SeriesWindow* w = OpenWithKeys(*form);
    for (int kind : {0, 1}) {
        w->CurveKind->setCurrentIndex(kind);
        w->CurvesButton->click();
        QCOMPARE(w->Chart->XAxis().Low, 0.0);
        QCOMPARE(w->Chart->YAxis().Low, 0.0);
        QVERIFY(w->Chart->XAxis().High >= 1.72);
    }
    // The run and the end in words, for the ear.
    QVERIFY2(w->Chart->accessibleDescription().contains("Lauf 1: Proton, 560 Volt endet bei 1,72 Mikrosekunden mit "
                                                        "4,73 Kiloelektronenvolt"),
             qPrintable(w->Chart->accessibleDescription()));
    QTemporaryDir dir;
    QVERIFY(w->SaveTo(dir.filePath("r.csv")));
    QVERIFY(w->OpenFrom(dir.filePath("r.csv")));
    w->CurvesButton->click();
    QVERIFY2(w->Chart->accessibleDescription().startsWith("Keine Verl"), qPrintable(w->Chart->accessibleDescription()));
}

// The lesson's record on paper: one A4 page.
void TestSeries::pdfPage() {
    auto form = MakeForm();
    RunAt(*form, {280, 560, 1120});
    SeriesWindow* w = OpenWithKeys(*form);
    w->FitLine->setChecked(true);
    w->PlotButton->click();
    QTemporaryDir dir;
    QVERIFY(w->SavePdfTo(dir.filePath("reihe.pdf")));
    QFile pdf(dir.filePath("reihe.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    // The page as drawn: the date line, the table and the chart beneath.
    QImage page(1190, 842, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    w->RenderPage(painter, page.rect());
    painter.end();
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY(dark > 1000);
}

// Every control has a German name and a key; the table's columns have names
// for the ear; sorting works by keyboard and the header shows its order; the
// keyboard help lists Ctrl+M; Esc in an open list closes only the list.
void TestSeries::keyboardAndNames() {
    auto form = MakeForm();
    QVERIFY(form->HelpText->toPlainText().contains("Strg+M: Messreihe"));
    RunAt(*form, {280, 1120});
    SeriesWindow* w = OpenWithKeys(*form);
    QSet<QChar> mnemonics;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (OwnControl(w, c) && c->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!c->accessibleName().isEmpty(), c->metaObject()->className());
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!OwnControl(w, b)) continue;
        const int at = b->text().indexOf('&');
        QVERIFY2(at >= 0, qPrintable(b->text()));
        const QChar key = b->text().at(at + 1).toLower();
        QVERIFY2(!mnemonics.contains(key), qPrintable(b->text()));
        mnemonics.insert(key);
    }
    // A cell is read with its column's title in words, not the formula shown.
    QAccessibleTableInterface* table = Interface(w->Table)->tableInterface();
    for (int c = 0; c < Series::ColumnCount; ++c) {
        QVERIFY(!w->Table->model()->headerData(c, Qt::Horizontal).toString().isEmpty());
        const QList<QAccessibleInterface*> headers = table->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
        const QString title = headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QString();
        // Qt makes these anew on each call and leaves them to the caller, who
        // can free them only through the registry.
        for (QAccessibleInterface* h : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(h));
        QCOMPARE(headers.size(), 1);
        QCOMPARE(title, Series::SpokenTitle(c));
    }
    QCOMPARE(Series::SpokenTitle(Series::ResonanceFrequency), QString("Resonanzfrequenz in Megahertz"));
    // The table says how it is sorted by keyboard.
    const QString sorting = Interface(w->Table)->text(QAccessible::Description);
    QVERIFY2(sorting.contains(QString::fromUtf8("„Sortieren nach“ (Alt+O) und „Reihenfolge“")) &&
                 !sorting.contains("klick"),
             qPrintable(sorting));

    // Sorted by keyboard: the choice and the order, and the header agrees.
    w->SortColumn->setFocus();
    QTest::keyClick(w->SortColumn, Qt::Key_Down);
    QTest::keyClick(w->SortColumn, Qt::Key_Down);
    QCOMPARE(w->SortColumn->currentIndex(), int(Series::Voltage));
    w->SortOrder->setFocus();
    QTest::keyClick(w->SortOrder, Qt::Key_Down);
    QCOMPARE(Cell(w->Table, 0, Series::Voltage), QString("1120"));
    QCOMPARE(w->Table->horizontalHeader()->sortIndicatorSection(), int(Series::Voltage));
    QCOMPARE(w->Table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Two clicks on a header: the arrow and the choice show the real order.
    std::vector<Qt::SortOrder> orders;
    for (int click = 0; click < 2; ++click) {
        const int x = w->Table->horizontalHeader()->sectionViewportPosition(Series::Time) + 5;
        QTest::mouseClick(w->Table->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        const Qt::SortOrder order = w->Table->horizontalHeader()->sortIndicatorOrder();
        orders.push_back(order);
        QCOMPARE(w->Table->horizontalHeader()->sortIndicatorSection(), int(Series::Time));
        QCOMPARE(w->SortColumn->currentIndex(), int(Series::Time));
        QCOMPARE(w->SortOrder->currentIndex(), order == Qt::DescendingOrder ? 1 : 0);
        // 1120 V is the shorter run.
        QCOMPARE(Cell(w->Table, 0, Series::Voltage), order == Qt::AscendingOrder ? QString("1120") : QString("280"));
    }
    QVERIFY(orders[0] != orders[1]);

    // Alt+G switches the line on, Alt+Z draws (a mnemonic clicks after a
    // moment, as the button is seen pressed); the result is a Tab stop.
    w->Table->clearSelection();
    w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::Passages)));
    QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(w->FitLine->isChecked());
    QTest::keyClick(w, Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(w->FitResult->text().startsWith("Steigung"));
    QVERIFY(w->FitResult->focusPolicy() & Qt::TabFocus);

    // Esc in an open drop-down closes the drop-down, the next Esc the window.
    w->CurveKind->setFocus();
    w->CurveKind->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TestSeries::chartSaidAsDrawn_data() {
    QTest::addColumn<QList<int>>("voltages");
    QTest::addColumn<bool>("line");
    QTest::addColumn<QString>("field");       // the line's result as shown
    QTest::addColumn<QString>("fieldHeard");  // and as a screen reader reads it, in words
    QTest::addColumn<QString>("said");        // after "Zeit in Mikrosekunden über eins durch U in eins durch Volt, "
    const QString fit = QString::fromUtf8("Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs");
    const QString fitSaid = QString("Steigung 910,4 Mikrosekunden mal Volt, Achsenabschnitt 0,09 Mikrosekunden");
    QTest::newRow("line") << QList<int>{280, 560, 1120} << true << fit << fitSaid
                          << "3 Messpunkte, Ausgleichsgerade: " + fitSaid;
    QTest::newRow("no line chosen") << QList<int>{280, 560, 1120} << false << QString() << QString()
                                    << "3 Messpunkte, ohne Ausgleichsgerade";
    const QString none =
        QString::fromUtf8("Für eine Ausgleichsgerade braucht es zwei Läufe mit verschiedenen x-Werten.");
    QTest::newRow("one run") << QList<int>{560} << true << none << none
                             << QString::fromUtf8("1 Messpunkt, keine Ausgleichsgerade, dafür braucht es zwei Läufe "
                                                  "mit verschiedenen x-Werten");
}

// Drawn by keyboard, the chart is said in the words of its description: the
// axes with units in words, the points, the line or why there is none, then
// the points as numbers; the line's result is a read-only text named for it,
// read as its value, as it is shown.
void TestSeries::chartSaidAsDrawn() {
    QFETCH(QList<int>, voltages);
    QFETCH(bool, line);
    QFETCH(QString, field);
    QFETCH(QString, fieldHeard);
    QFETCH(QString, said);
    auto form = MakeForm();
    const std::map<int, QString> times{{280, "3,34"}, {560, "1,72"}, {1120, "0,90"}};
    for (int u : voltages) form->Runs.Add(Fed(u, 5040 / u, times.at(u)));
    SeriesWindow* w = OpenWithKeys(*form);
    w->FitLine->setChecked(line);
    Heard heard(w);
    w->PlotButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->PlotButton, Qt::Key_Space);
    const QString sentence =
        QString::fromUtf8("Zeit in Mikrosekunden über eins durch U in eins durch Volt, ") + said + ". Die Punkte: ";
    const QString described = w->Chart->accessibleDescription();
    QVERIFY2(described.startsWith(sentence), qPrintable(described));
    QCOMPARE(heard.Sentences(), QStringList{described});

    // Tab goes on to the result, which it leaves unselected: read once, whole.
    QTest::keyClick(w->PlotButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->FitResult));
    QVERIFY(!w->FitResult->hasSelectedText());
    QAccessibleInterface* result = Interface(w->FitResult);
    QCOMPARE(result->text(QAccessible::Name), QString("Ausgleichsgerade"));
    QCOMPARE(w->FitResult->text(), field);
    QCOMPARE(result->text(QAccessible::Value), fieldHeard);
    QCOMPARE(result->textInterface()->text(0, result->textInterface()->characterCount()), fieldHeard);
    QVERIFY(result->state().readOnly && (w->FitResult->focusPolicy() & Qt::TabFocus));
    // The text is not read a second time as the description; empty, it
    // says how it is filled.
    QCOMPARE(result->text(QAccessible::Description).contains("Alt+G"), field.isEmpty());
    QVERIFY(!result->text(QAccessible::Description).contains(field) || field.isEmpty());
}

void TestSeries::choicesSpoken_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");  // what a screen reader reads before it, "" for its name
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");  // one down
    QTest::newRow("sort column") << "SortColumn" << "Sortieren nach:" << "Sortieren nach" << "Nummer" << "Teilchen";
    QTest::newRow("sort order") << "SortOrder" << "" << "Reihenfolge" << "aufsteigend" << "absteigend";
    QTest::newRow("x axis") << "XAxis" << "x-Achse:" << "Rechtsachse" << "eins durch U in eins durch Volt"
                            << "eins durch B in eins durch Tesla";
    QTest::newRow("curve") << "CurveKind" << "Verlauf:" << "Verlauf" << QString::fromUtf8("Geschwindigkeit über der Zeit")
                           << QString::fromUtf8("Energie über der Zeit");
}

// A drop-down list reports its choice in words as its value and its text,
// and a choice changed by a key is said once; a change while it has no
// focus is not. Its label is read as it reads, without the Alt key's '&'.
void TestSeries::choicesSpoken() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto form = MakeForm();
    RunAt(*form, {560});
    SeriesWindow* w = OpenWithKeys(*form);
    const std::map<QString, QComboBox*> boxes{
        {"SortColumn", w->SortColumn}, {"SortOrder", w->SortOrder}, {"XAxis", w->XAxis}, {"CurveKind", w->CurveKind}};
    QComboBox* choice = boxes.at(box);
    choice->setFocus(Qt::TabFocusReason);
    // As a screen reader asks as the focus comes.
    QAccessibleInterface* i = Interface(choice);
    QCOMPARE(i->role(), QAccessible::ComboBox);
    QCOMPARE(i->text(QAccessible::Name), name);
    const auto labels = i->relations(QAccessible::Label);
    QCOMPARE(labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name), label);
    const auto spoken = [i] {
        QAccessibleTextInterface* text = i->textInterface();
        return QStringList{i->text(QAccessible::Value), text ? text->text(0, text->characterCount()) : QString()};
    };
    QCOMPARE(spoken(), QStringList({before, before}));

    const int start = choice->currentIndex();
    Heard heard(w);
    QTest::keyClick(choice, Qt::Key_Down);
    QCOMPARE(spoken(), QStringList({after, after}));
    QCOMPARE(heard.Sentences(), QStringList{after});
    // Away to a button (the table would say where its cursor is as it takes the focus).
    w->CopyButton->setFocus();
    choice->setCurrentIndex(start);
    QCOMPARE(spoken(), QStringList({before, before}));
    QCOMPARE(heard.Sentences().size(), 1);
}

void TestSeries::placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("window");  // the main window's client area
    QTest::addColumn<double>("zoom");   // the page's, centred in the window
    QTest::addColumn<QString>("side");
    const QMargins titleBar(0, 20, 0, 0);
    // Maximised main windows under a title bar, the page fitted.
    const auto maximised = [&](const char* name, QRect available) {
        const QRect window = available.marginsRemoved(titleBar);
        QTest::newRow(name) << available << window
                            << PageScaler::FitScale(window.width(), window.height(), 1037, 753) << QString("pictures");
    };
    maximised("800x600", QRect(0, 0, 800, 600));
    maximised("1024x768", QRect(0, 0, 1024, 768));
    maximised("1366x768, panel below", QRect(0, 0, 1366, 740));
    maximised("1920x1080", QRect(0, 0, 1920, 1080));
    maximised("1920x1080, right of a second screen", QRect(2560, 0, 1920, 1080));
    maximised("2560x1080, panel left", QRect(48, 0, 2512, 1080));
    maximised("3840x2160", QRect(0, 0, 3840, 2160));
    QTest::newRow("3840x2160, page at its own size") << QRect(0, 0, 3840, 2160) << QRect(0, 20, 3840, 2140) << 1.0
                                                     << QString("right");
    QTest::newRow("3840x2160, the window's right part off the screen")
        << QRect(0, 0, 3840, 2160) << QRect(1200, 40, 3840, 2100) << 1.0 << QString("left");
    QTest::newRow("1920x1080, a small window at the top") << QRect(0, 0, 1920, 1080) << QRect(300, 30, 1100, 800)
                                                          << 1.0 << QString("pictures");
    QTest::newRow("1024x768, the page larger than the window") << QRect(0, 0, 1024, 768) << QRect(0, 20, 1024, 748)
                                                               << 1.3 << QString("below");
    QTest::newRow("a window lower than the series' minimum") << QRect(0, 0, 1920, 1080) << QRect(0, 800, 1920, 280)
                                                             << 0.6 << QString("below");
}

// The window opens beside the page where a band there takes it, else over
// the orbit view and the trace left of the page's controls (START, the
// sliders, the results stay free), else over the main window's lower part,
// under the page; always whole on the screen with its frame, never smaller
// than its minimum where the screen has room.
void TestSeries::placement() {
    QFETCH(QRect, available);
    QFETCH(QRect, window);
    QFETCH(double, zoom);
    QFETCH(QString, side);
    const QSize pageSize(Zoom::Scaled(1037, zoom), Zoom::Scaled(753, zoom));
    const QRect page = QRect(QPoint(0, 0), pageSize).translated(window.center() - QRect(QPoint(0, 0), pageSize).center());
    // About the window's own: five rows and the chart.
    const QSize minimum(Zoom::Scaled(450, zoom), Zoom::Scaled(560, zoom));
    const QSize preferred(Zoom::Scaled(1100, zoom), Zoom::Scaled(760, zoom));
    const QMargins frame(1, 22, 1, 1);
    const int controls = page.left() + Zoom::Scaled(568, zoom);
    const QRect placed = SeriesPlacement(available, window, page, controls, minimum, preferred, frame);
    const QRect outer = placed.marginsAdded(frame);
    const QString seen = Text(outer) + " for the page at " + Text(page);
    QVERIFY2(Within(outer, available), qPrintable(seen));
    QVERIFY2(placed.width() >= minimum.width() && placed.height() >= minimum.height(), qPrintable(seen));
    if (side == "right") QVERIFY2(outer.left() > page.right(), qPrintable(seen));
    if (side == "left") QVERIFY2(outer.right() < page.left(), qPrintable(seen));
    if (side == "pictures") {
        QVERIFY2(outer.right() < controls && outer.left() >= std::max(window.left(), available.left()), qPrintable(seen));
        // As high as the main window on the screen lets it be, up to the size it prefers.
        const int room = std::min(window.bottom(), available.bottom()) - std::max(window.top(), available.top()) + 1;
        QVERIFY2(outer.height() == std::min(room, preferred.height() + 23), qPrintable(seen));
    }
    if (side == "below") {
        // Over the main window's foot, under the page's centre unless the screen's edge is nearer.
        QVERIFY2(outer.bottom() == std::min(window.bottom(), available.bottom()), qPrintable(seen));
        QVERIFY2(std::abs(outer.center().x() - page.center().x()) <= 1 || outer.left() == available.left() ||
                     outer.right() == available.right(),
                 qPrintable(seen));
        QVERIFY2(outer.height() < window.height() || outer.height() == minimum.height() + 23, qPrintable(seen));
    }
}

void TestSeries::atThePagesZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("1") << 1.0;
    QTest::newRow("0.93") << 0.93;
    QTest::newRow("1.41") << 1.41;
    QTest::newRow("2") << 2.0;
}

// The window's texts, rows and chart take the page's zoom when it opens and
// follow it while it is open; at zoom 1 it has the program's font as it always had.
void TestSeries::atThePagesZoom() {
    QFETCH(double, zoom);
    auto form = MakeForm(zoom);
    for (int u : {280, 560, 1120}) form->Runs.Add(Fed(u, 17000 / u, QString::number(u / 100)));
    SeriesWindow* w = OpenWithKeys(*form);
    // Whole numbers at the ticks, so the digits are all the labels' ink.
    w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::Voltage)));
    w->YAxis->setCurrentIndex(w->YAxis->findData(int(Series::Passages)));
    w->PlotButton->click();
    const QList<QWidget*> texts{w->Table, w->Table->horizontalHeader(), w->CopyButton, w->XAxis, w->FitLine,
                                w->FitResult, w->Chart};
    // Tick digits as tall as the table's.
    const auto ticksAsTheTable = [&] {
        const int ticks = TickLabelHeight(w->Chart->grab().toImage().convertToFormat(QImage::Format_RGB32));
        const double digits = QFontMetricsF(w->Table->font()).capHeight();
        QVERIFY2(ticks >= std::floor(digits) && ticks <= std::ceil(digits) + 1,
                 qPrintable(QString("%1 px, the table's %2").arg(ticks).arg(digits)));
    };
    const auto atZoom = [&] {
        QCOMPARE(w->ZoomFactor(), zoom);
        QCOMPARE(Zoom::Of(w->Chart), zoom);
        const int pixels = Zoom::Scaled(QApplication::font(), zoom).pixelSize();
        for (QWidget* t : texts)
            QVERIFY2(QFontInfo(t->font()).pixelSize() == pixels, t->metaObject()->className());
        ticksAsTheTable();
    };
    atZoom();
    const int row = w->Table->verticalHeader()->defaultSectionSize();
    const QSize sizeAtZoom = w->size();
    const auto near = [](QSize a, QSize b) {
        return std::abs(a.width() - b.width()) <= 2 && std::abs(a.height() - b.height()) <= 2;
    };

    // At 1, the program's own font as it always had.
    form->Scaler->SetZoom(1);
    for (QWidget* t : texts) QCOMPARE(t->font(), QApplication::font());
    QVERIFY(!w->testAttribute(Qt::WA_SetFont));
    ticksAsTheTable();
    QVERIFY(std::abs(row - w->Table->verticalHeader()->defaultSectionSize() * zoom) <= 1.5);
    // Small enough for a 1024 x 768 screen, whatever zoom it was made at.
    const QSize least = w->minimumSizeHint() + (w->frameGeometry().size() - w->size());
    QVERIFY2(least.width() <= 900 && least.height() <= 560, qPrintable(Text(QRect(QPoint(), least))));
    // Its size with it, never below its minimum.
    const QSize atOne = (QSizeF(sizeAtZoom) / zoom).toSize().expandedTo(w->minimumSizeHint());
    QVERIFY2(near(w->size(), atOne), qPrintable(Text(w->geometry())));

    // Zoomed while open, and opened again after the zoom changed.
    for (bool reopen : {false, true}) {
        if (reopen) {
            w->close();
            form->Scaler->SetZoom(1);
        }
        form->Scaler->SetZoom(zoom);
        if (reopen) OpenWithKeys(*form);
        atZoom();
        // A zoom and its way back leave the window as it was, whole on the screen.
        QVERIFY2(near(w->size(), sizeAtZoom), qPrintable(Text(w->geometry())));
        QVERIFY2(Within(w->frameGeometry(), form->screen()->availableGeometry()), qPrintable(Text(w->frameGeometry())));
    }
}

// A window of the main window, which it stays above; its place is kept
// for the next opening and the next start, and brought back onto the screen
// when it is no longer there.
void TestSeries::aboveTheMainWindowAndRemembered() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("zyklotron.ini");
    const QRect place(140, 160, 900, 600);
    {
        auto form = MakeForm();
        form->SettingsFile = settings;
        SeriesWindow* w = OpenWithKeys(*form);
        QCOMPARE(w->windowType(), Qt::Dialog);
        QCOMPARE(w->windowHandle()->transientParent(), form->windowHandle());
        QVERIFY(!w->isModal());
        // First beside or under the page, within the main window.
        QVERIFY2(Within(w->frameGeometry(), form->frameGeometry()), qPrintable(Text(w->frameGeometry())));
        w->setGeometry(place);
        w->close();
        OpenWithKeys(*form);
        QCOMPARE(w->geometry(), place);
    }
    {
        auto form = MakeForm();
        form->SettingsFile = settings;
        QCOMPARE(OpenWithKeys(*form)->geometry(), place);
    }
    // Kept on a screen that is gone: brought back whole.
    QSettings(settings, QSettings::IniFormat).setValue("SeriesWindow/Geometry", QRect(5000, -900, 900, 600));
    auto form = MakeForm();
    form->SettingsFile = settings;
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY2(Within(w->frameGeometry(), form->screen()->availableGeometry()), qPrintable(Text(w->frameGeometry())));
    QCOMPARE(w->size(), place.size());
}

// In English after a run and a plot: no German in any text the window shows
// or gives a screen reader, numbers with the decimal point, unique keys, and
// every caption whole at zoom 1.
void TestSeries::englishWindow() {
    Language::Use(Language::English);
    auto form = MakeForm();
    RunAt(*form, {560});
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w);
    Heard heard(w);
    w->PlotButton->click();
    const QString said = QString::fromUtf8(
        "Time in microseconds versus one over U in one per volt, 1 data point, without fitted line. The points: Run 1: "
        "x 0.001786, y 1.72.");
    QCOMPARE(w->Chart->accessibleDescription(), said);
    QCOMPARE(heard.Sentences(), QStringList{said});
    QCOMPARE(w->windowTitle(), QString("Measurement series"));
    QCOMPARE(Cell(w->Table, 0, Series::Speed), QString("0.951"));
    QCOMPARE(Cell(w->Table, 0, Series::Field), QString("0.16"));
    QCOMPARE(Cell(w->Table, 0, Series::ResonanceFrequency), QString("2.43923"));

    // The window's German words, and what only German spells.
    const QRegularExpression german(
        QString::fromUtf8("[äöüÄÖÜß„]|\\b(Messreihe|Messpunkte?|Lauf|Zeit|Teilchen|Feldrichtung|Spaltdurchg|Tabelle|"
                          "kopieren|speichern|Entf|Strg|einbeziehen|einbezogen|drucken|sortieren|nach|aufsteigend|"
                          "absteigend|Reihenfolge|Achse|Rechtsachse|Hochachse|Ausgleichsgerade|zeichnen|Verlauf|"
                          "Diagramm|ohne|mit|keine|noch|Steigung|Achsenabschnitt|Ebene|ja|Nummer|Spannung|Magnetfeld|"
                          "Frequenz|Geschwindigkeit|Energie|Resonanzfrequenz|Duanten|eins|durch|mal|Kern|der|die|das|"
                          "und|je|Nr)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    TextWalk texts;
    texts.Window(w);
    QVERIFY(texts.Lines.size() > 100);
    for (const QString& line : texts.Lines) {
        const QString text = line.section(QStringLiteral(": "), 1);  // after where it is
        QVERIFY2(!german.match(text).hasMatch(), qPrintable(line));
    }

    // A key each, and each caption whole beside the others.
    QSet<QChar> keys;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!OwnControl(w, c) || !c->isVisible()) continue;
        auto* button = qobject_cast<QAbstractButton*>(c);
        auto* label = qobject_cast<QLabel*>(c);
        if (!button && !label) continue;
        const QString text = button ? button->text() : label->text();
        QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(text));
        const int at = text.indexOf('&');
        QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
        const QChar key = text.at(at + 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(text));
        keys.insert(key);
    }
    QVERIFY(keys.size() >= 15);
}

void TestSeries::csvAcrossLanguages_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("titles");  // how the titles' line starts
    QTest::addColumn<QString>("row");     // the helium run's line
    QTest::newRow("English file opened in German")
        << Language::English << Language::German << "Measurement series from Zyklotron "
        << "No.,Particle,U in V,B in T,Field direction,f in MHz,changed,"
        << QString::fromUtf8("2,Helium nucleus,1200,0.4,into the plane,3.0701,\"yes, included\",6.43,1.9518,79.12,"
                             "0.0598,40,20,");
    QTest::newRow("German file opened in English")
        << Language::German << Language::English << "Messreihe aus Zyklotron "
        << QString::fromUtf8("Nr.;Teilchen;U in V;B in T;Feldrichtung;f in MHz;verändert;")
        << QString::fromUtf8("2;Helium-Kern;1200;0,4;in die Ebene;3,0701;ja, einbezogen;6,43;1,9518;79,12;0,0598;40;"
                             "20;");
}

// A series written in one language opens in the other: the same runs, with
// the reader's words and decimal separator.
void TestSeries::csvAcrossLanguages() {
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(QString, firstLine);
    QFETCH(QString, titles);
    QFETCH(QString, row);
    // Two runs with results as the fields of the language in use show them.
    const auto runs = [] {
        const QChar point = Numbers::DecimalSeparator();
        const auto local = [point](const char* text) { return QString::fromUtf8(text).replace(',', point); };
        std::vector<RunRecord> two{Fed(560, 9, local("1,72")), Fed(1200, 40, local("6,43"))};
        two[0].Speed = local("0,951"), two[0].Energy = local("4,73"), two[0].Radius = local("0,0621");
        two[1].Helium = true;
        two[1].FieldSign = -1;
        two[1].FieldPosition = 4000;
        two[1].FrequencyPosition = 30701;
        two[1].Changed = two[1].FitIncluded = true;
        two[1].Speed = local("1,9518"), two[1].Energy = local("79,12"), two[1].Radius = local("0,0598");
        two[0].Number = 1, two[1].Number = 2;
        return two;
    };
    const auto pointers = [](const std::vector<RunRecord>& all) {
        std::vector<const RunRecord*> p;
        for (const RunRecord& r : all) p.push_back(&r);
        return p;
    };

    Language::Use(writer);
    const std::vector<RunRecord> written = runs();
    const QByteArray bytes = Series::CsvFile(pointers(written));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], firstLine + ZYK_TEST_VERSION);
    QVERIFY2(lines[1].startsWith(titles), qPrintable(lines[1]));
    QVERIFY2(lines[3].startsWith(row), qPrintable(lines[3]));
    QTemporaryDir dir;
    QFile file(dir.filePath("reihe.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Language::Use(reader);
    auto form = MakeForm();
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w->OpenFrom(file.fileName()));
    const std::vector<RunRecord> expected = runs();
    QCOMPARE(TableOf(w), Series::TableText(pointers(expected), '\t', QStringLiteral("\n")));
    QCOMPARE(Cell(w->Table, 0, Series::Speed), reader == Language::English ? QString("0.951") : QString("0,951"));
    // The results read are numbers to plot in the reader's language too.
    QCOMPARE(*Series::Value(form->Runs.Runs()[1], Series::Energy), 79.12);
}

void TestSeries::opensLargeEnough_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
}

// The first opening on a maximised main window: the lesson's first five
// rows and a chart of at least 240 x 160 designed pixels in view, wholly on
// the screen, and none of the page's controls covered where the screen has
// the room beside the orbit view (every size here).
void TestSeries::opensLargeEnough() {
    QFETCH(QSize, screen);
    const QRect available(QPoint(0, 0), screen);
    const QRect client = available.adjusted(0, 22, 0, 0);  // under a title bar
    const double zoom = PageScaler::FitScale(client.width(), client.height(), 1037, 753);
    auto form = MakeForm(zoom);
    for (const RunRecord& r : {Lesson(false, 280), Lesson(false, 560), Lesson(false, 1120), Lesson(true, 560),
                               Lesson(true, 1120)})
        form->Runs.Add(r);
    SeriesWindow* w = OpenWithKeys(*form);
    QTRY_VERIFY(w->isVisible());
    const QMargins frame(1, 22, 1, 1);
    // Where it opens on that screen, with the window's own sizes at the zoom.
    const QSize pageSize = form->Page->size();
    const QRect page = QRect(QPoint(0, 0), pageSize).translated(client.center() - QRect(QPoint(0, 0), pageSize).center());
    const int controls = page.left() + form->Panel1->x();
    const QRect placed = SeriesPlacement(available, client, page, controls, w->minimumSizeHint(),
                                         (QSizeF(SeriesWindow::PreferredSize) * zoom).toSize(), frame);
    const QString seen = Text(placed.marginsAdded(frame));
    QVERIFY2(available.contains(placed.marginsAdded(frame)), qPrintable(seen));
    QVERIFY2(placed.marginsAdded(frame).right() < controls, qPrintable(seen));
    QVERIFY2(placed.width() >= w->minimumSizeHint().width() && placed.height() >= w->minimumSizeHint().height(),
             qPrintable(seen));
    // At that size the rows and the chart are in view.
    if (screen.width() <= form->screen()->availableGeometry().width() &&
        screen.height() <= form->screen()->availableGeometry().height()) {
        w->resize(placed.size());
        QTRY_COMPARE(w->size(), placed.size());
    } else {
        w->resize(w->minimumSizeHint());  // the least it takes, which the screen above holds
    }
    QTRY_VERIFY(w->Table->viewport()->height() > 0);
    const QRect fifth = w->Table->visualRect(w->Table->model()->index(4, 0));
    QVERIFY2(fifth.isValid() && fifth.bottom() < w->Table->viewport()->height(),
             qPrintable(Text(fifth) + " in " + Text(w->Table->viewport()->rect())));
    QVERIFY2(w->Chart->width() >= Zoom::Scaled(240, zoom) && w->Chart->height() >= Zoom::Scaled(160, zoom),
             qPrintable(Text(w->Chart->geometry())));
    // The splitter shares the height and takes a move of the user's.
    QCOMPARE(w->Split->count(), 2);
    QVERIFY(w->Split->isAncestorOf(w->Table) && w->Split->isAncestorOf(w->Chart));
}

void TestSeries::keptPlaceOffTheRunButtons_data() {
    QTest::addColumn<bool>("screenChanged");
    QTest::addColumn<bool>("zoomChanged");
    QTest::newRow("same screen and zoom") << false << false;
    QTest::newRow("another screen") << true << false;
    QTest::newRow("another scaling") << false << true;
}

// A place kept over START, Pause and Löschen is the user's while the screen
// stays as it was; after the screen, its size or its scaling changed, the
// window comes back whole on the screen and off those buttons.
void TestSeries::keptPlaceOffTheRunButtons() {
    QFETCH(bool, screenChanged);
    QFETCH(bool, zoomChanged);
    QTemporaryDir dir;
    const QString settings = dir.filePath("zyklotron.ini");
    auto form = MakeForm();
    form->SettingsFile = settings;
    const QRect available = form->screen()->availableGeometry();
    {
        SeriesWindow* probe = OpenWithKeys(*form);
        probe->close();
    }
    SeriesWindow* w = form->SeriesView;
    const QRect buttons = w->RunButtons();
    QVERIFY(!buttons.isEmpty());
    // Kept over the buttons, as a 1366 x 768 screen at 150 % would have left it.
    const QRect over(buttons.center() - QPoint(300, 200), QSize(700, 600));
    {
        QSettings kept(settings, QSettings::IniFormat);
        kept.setValue("SeriesWindow/Geometry", over);
        kept.setValue("SeriesWindow/Screen", screenChanged ? QRect(0, 0, 1366, 728) : available);
        kept.setValue("SeriesWindow/Zoom", zoomChanged ? 1.5 : 1.0);
    }
    delete form->SeriesView;
    form->SeriesView = nullptr;
    w = OpenWithKeys(*form);
    QVERIFY2(Within(w->frameGeometry(), available), qPrintable(Text(w->frameGeometry())));
    if (screenChanged || zoomChanged)
        QVERIFY2(!w->frameGeometry().intersects(buttons), qPrintable(Text(w->frameGeometry()) + " over " + Text(buttons)));
    else
        QCOMPARE(w->geometry(), over);
}

// The arrow keys move through the table without choosing: the chart keeps
// every run. Shift with them, Space, Ctrl+Space and clicks choose, and then
// the fit and the chart's sentence say over how many runs they go. Del takes
// the cursor's row when none is chosen.
void TestSeries::keysReadWithoutChoosing() {
    auto form = MakeForm();
    for (int u : {280, 560, 1120}) form->Runs.Add(Lesson(false, u));
    SeriesWindow* w = OpenWithKeys(*form);
    w->FitLine->setChecked(true);
    QTableView* table = w->Table;
    table->setFocus();
    const auto chosen = [table] { return table->selectionModel()->selectedRows().size(); };
    const QString all = QString::fromUtf8("Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs");
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
        QTest::keyClick(table, key);
        QCOMPARE(chosen(), 0);
        QCOMPARE(w->FitResult->text(), all);
        QVERIFY2(w->Chart->accessibleDescription().contains("3 Messpunkte"), qPrintable(w->Chart->accessibleDescription()));
    }
    QCOMPARE(table->currentIndex().row(), 2);  // the cursor went where the keys sent it
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(chosen(), 0);
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(chosen(), 1);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(chosen(), 2);
    QVERIFY2(w->FitResult->text().endsWith(QString::fromUtf8("(über 2 gewählte Läufe)")), qPrintable(w->FitResult->text()));
    const QString said = w->Chart->accessibleDescription();
    QVERIFY2(said.contains("2 Messpunkte") && said.contains(QString::fromUtf8("über 2 gewählte Läufe")), qPrintable(said));
    // Ctrl moves on without choosing, Ctrl+Space takes the row in.
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(chosen(), 2);
    QTest::keyClick(table, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(chosen(), 3);
    QVERIFY(w->FitResult->text().contains(QString::fromUtf8("über 3 gewählte Läufe")));
    // A click chooses its row alone; without a choice the fit is all runs' again.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 2)).center());
    QCOMPARE(chosen(), 1);
    table->clearSelection();
    QCOMPARE(w->FitResult->text(), all);
    // Without a choice, unticked, the sentence says nothing of chosen runs.
    w->FitLine->setChecked(false);
    QVERIFY(!w->Chart->accessibleDescription().contains(QString::fromUtf8("gewählt")));
    table->selectRow(0);
    QVERIFY2(w->Chart->accessibleDescription().contains(QString::fromUtf8("ohne Ausgleichsgerade (über 1 gewählten Lauf).")),
             qPrintable(w->Chart->accessibleDescription()));

    // Del on the row under the cursor, with nothing chosen.
    table->clearSelection();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(chosen(), 0);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(Rows(table), 2);
    QCOMPARE(Cell(table, 0, Series::Voltage), QString("280"));
    QCOMPARE(Cell(table, 1, Series::Voltage), QString("1120"));
}

void TestSeries::honestFits_data() {
    QTest::addColumn<QList<RunRecord>>("runs");
    QTest::addColumn<int>("x");
    QTest::addColumn<QStringList>("says");     // parts of the fit's text, in order
    QTest::addColumn<QStringList>("saysNot");  // what it must not say
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("hollow");
    const QString protons = QString::fromUtf8("Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs");
    const QList<RunRecord> three{Lesson(false, 280), Lesson(false, 560), Lesson(false, 1120)};
    QTest::newRow("protons alone") << three << int(Series::InverseVoltage) << QStringList{protons}
                                   << QStringList{"Protonen", "verschieden", "ohne"} << 1 << 0;
    QTest::newRow("two particles")
        << (three + QList<RunRecord>{Lesson(true, 560), Lesson(true, 1120)}) << int(Series::InverseVoltage)
        << QStringList{"Protonen: " + protons, QString::fromUtf8("; Helium-Kerne: Steigung ")}
        << QStringList{"verschieden", "ohne"} << 2 << 0;
    QTest::newRow("one helium run beside the protons")
        << (three + QList<RunRecord>{Lesson(true, 560)}) << int(Series::InverseVoltage)
        << QStringList{"Protonen: " + protons, "(ohne 1 Lauf eines Teilchens ohne eigene Gerade)"}
        << QStringList{"Helium-Kerne: Steigung"} << 1 << 1;
    RunRecord changed = Lesson(false, 560);
    changed.Changed = true;
    QTest::newRow("a changed run left out")
        << (three + QList<RunRecord>{changed}) << int(Series::InverseVoltage)
        << QStringList{protons, QString::fromUtf8("(ohne 1 Lauf mit während des Laufs veränderten Einstellungen)")}
        << QStringList{"Protonen"} << 1 << 1;
    QList<RunRecord> fields = three;
    fields[2].FieldPosition = 806;
    QTest::newRow("B differs off the axes") << fields << int(Series::InverseVoltage)
                                            << QStringList{"Steigung", ", auch B verschieden"} << QStringList{} << 1 << 0;
    QTest::newRow("B on an axis") << fields << int(Series::InverseField) << QStringList{"Steigung"}
                                  << QStringList{"B verschieden"} << 1 << 0;
    QList<RunRecord> more = fields;
    more[0].FrequencyPosition = 12000;
    more[1].FieldSign = -1;
    QTest::newRow("several settings differ")
        << more << int(Series::InverseVoltage) << QStringList{", auch B, die Feldrichtung und f verschieden"}
        << QStringList{} << 1 << 0;
}

// One line per particle in its colour, each with its slope and intercept;
// settings off the axes that differ are named; runs left out are hollow and
// counted, in the field and in the chart's sentence alike.
void TestSeries::honestFits() {
    QFETCH(QList<RunRecord>, runs);
    QFETCH(int, x);
    QFETCH(QStringList, says);
    QFETCH(QStringList, saysNot);
    QFETCH(int, lines);
    QFETCH(int, hollow);
    auto form = MakeForm();
    for (const RunRecord& r : runs) form->Runs.Add(r);
    SeriesWindow* w = OpenWithKeys(*form);
    w->XAxis->setCurrentIndex(w->XAxis->findData(x));
    w->FitLine->setChecked(true);
    const QString text = w->FitResult->text(), said = w->Chart->accessibleDescription();
    qsizetype at = 0;
    for (const QString& part : says) {
        const qsizetype found = text.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(text + "  lacks  " + part));
        at = found + part.size();
    }
    for (const QString& part : saysNot) QVERIFY2(!text.contains(part), qPrintable(text));
    // The chart's sentence says the field's text in its words for the ear.
    const QString spoken = Interface(w->FitResult)->text(QAccessible::Value);
    QVERIFY2(spoken.count("Steigung") == lines, qPrintable(spoken));
    QVERIFY2(said.contains(spoken), qPrintable(said + "  lacks  " + spoken));
    QVERIFY2(said.contains(QString("%1 Messpunkte").arg(runs.size())), qPrintable(said));
    QCOMPARE(text.count("Steigung"), lines);
    QCOMPARE(text.count("Achsenabschnitt"), lines);

    // As drawn: the lines in their particles' colours, hollow points white inside.
    w->resize(900, 900);
    QTRY_VERIFY(w->Chart->width() > 400);
    const QImage chart = w->Chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto has = [&chart](QColor c) {
        for (int yy = 0; yy < chart.height(); ++yy)
            for (int xx = 0; xx < chart.width(); ++xx)
                if (chart.pixel(xx, yy) == c.rgb()) return true;
        return false;
    };
    const bool helium = std::any_of(runs.begin(), runs.end(), [](const RunRecord& r) { return r.Helium; });
    QVERIFY(has(SeriesChart::Color(0)));
    QCOMPARE(has(SeriesChart::Color(2)), helium);
    // Of one particle alone, the line keeps the colour it always had.
    QCOMPARE(has(SeriesChart::Color(1)), !helium);
    QCOMPARE(text.contains("ohne"), hollow > 0);
}

// Sort order, axes, the fit tick, the curve choice, the topic and the
// splitter are kept between starts; the chart is drawn as the window opens
// and again on every change of a choice.
void TestSeries::choicesKeptAndDrawnAtOnce() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("zyklotron.ini");
    QList<int> sizes;
    {
        auto form = MakeForm();
        form->SettingsFile = settings;
        for (int u : {280, 560, 1120}) form->Runs.Add(Lesson(false, u));
        SeriesWindow* w = OpenWithKeys(*form);
        QVERIFY2(w->Chart->accessibleDescription().startsWith(
                     QString::fromUtf8("Zeit in Mikrosekunden über eins durch U in eins durch Volt, 3 Messpunkte")),
                 qPrintable(w->Chart->accessibleDescription()));
        w->SortColumn->setCurrentIndex(Series::Voltage);
        w->SortOrder->setCurrentIndex(1);
        w->YAxis->setCurrentIndex(w->YAxis->findData(int(Series::Passages)));
        QVERIFY2(w->Chart->accessibleDescription().startsWith(QString::fromUtf8("Spaltdurchgänge n über eins durch U")),
                 qPrintable(w->Chart->accessibleDescription()));
        w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::Voltage)));
        w->FitLine->setChecked(true);
        QVERIFY(w->FitResult->text().startsWith("Steigung"));
        w->CurveKind->setCurrentIndex(1);
        // Runs fed as from a file have no curves, and the chart says so.
        QVERIFY2(w->Chart->accessibleDescription().startsWith(QString::fromUtf8("Keine Verläufe")),
                 qPrintable(w->Chart->accessibleDescription()));
        w->Topic->setFocus();
        QTest::keyClicks(w->Topic, QString::fromUtf8("Klasse 11b: Laufzeit"));
        QTest::keyClick(w->Topic, Qt::Key_Tab);
        w->Split->setSizes({150, 600});
        sizes = w->Split->sizes();
        w->close();
    }
    auto form = MakeForm();
    form->SettingsFile = settings;
    for (int u : {280, 560, 1120}) form->Runs.Add(Lesson(false, u));
    SeriesWindow* w = OpenWithKeys(*form);
    QCOMPARE(w->SortColumn->currentIndex(), int(Series::Voltage));
    QCOMPARE(w->SortOrder->currentIndex(), 1);
    QCOMPARE(Cell(w->Table, 0, Series::Voltage), QString("1120"));
    QCOMPARE(w->XAxis->currentData().toInt(), int(Series::Voltage));
    QCOMPARE(w->YAxis->currentData().toInt(), int(Series::Passages));
    QVERIFY(w->FitLine->isChecked());
    QCOMPARE(w->CurveKind->currentIndex(), 1);
    QCOMPARE(w->Topic->text(), QString::fromUtf8("Klasse 11b: Laufzeit"));
    QCOMPARE(w->Split->sizes(), sizes);
    // Drawn at once as it was last shown: the curves.
    QVERIFY2(w->Chart->accessibleDescription().startsWith(QString::fromUtf8("Keine Verläufe")),
             qPrintable(w->Chart->accessibleDescription()));
    // A run measured now draws it again, with its curve.
    RunAt(*form, {560});
    QVERIFY2(w->Chart->accessibleDescription().startsWith(QString::fromUtf8("Kinetische Energie über der Zeit, 1 Verlauf")),
             qPrintable(w->Chart->accessibleDescription()));
}

void TestSeries::chartAsPicture_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("zoom 1, mouse") << 1.0 << false;
    QTest::newRow("zoom 1.41, context-menu key") << 1.41 << true;
}

// The chart's menu (right button or the context-menu key) copies it or saves
// it as a PNG file at its designed size, as the page's diagrams are.
void TestSeries::chartAsPicture() {
    QFETCH(double, zoom);
    QFETCH(bool, byKey);
    auto form = MakeForm(zoom);
    for (int u : {280, 560, 1120}) form->Runs.Add(Lesson(false, u));
    SeriesWindow* w = OpenWithKeys(*form);
    const QSize designed = (QSizeF(w->Chart->size()) / zoom).toSize();
    const auto openMenu = [&] {
        w->Chart->setFocus();
        QContextMenuEvent event(byKey ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, QPoint(20, 20),
                                w->Chart->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(w->Chart, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu;
    };
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QStringList entries;
    for (QAction* a : menu->actions()) entries << a->text();
    QCOMPARE(entries, (QStringList{"Bild kopieren", QString::fromUtf8("Bild speichern …")}));
    QAction* copy = menu->actions()[0];
    menu->close();
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), designed);
    QVERIFY(!copied.isNull() && copied.pixel(copied.width() / 2, 2) == qRgb(255, 255, 255));

    QTemporaryDir dir;
    const QString path = dir.filePath("diagramm.png");
    menu = openMenu();
    QVERIFY(menu);
    QAction* save = menu->actions()[1];
    menu->close();
    AnswerFileDialog(w, path);
    save->trigger();
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(QImage(path).size(), designed);
}

// The printed record: the topic typed in the window heads the page, and a
// series whose runs have curves puts the fitted line's chart and the
// curves' chart side by side on its one page.
void TestSeries::recordWithBothCharts() {
    auto form = MakeForm();
    RunAt(*form, {280, 560, 1120});
    SeriesWindow* w = OpenWithKeys(*form);
    w->FitLine->setChecked(true);
    const auto render = [w] {
        QImage page(1190, 842, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        w->RenderPage(painter, page.rect());
        return page;
    };
    const auto firstInk = [](const QImage& page) {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) return y;
        return -1;
    };
    const auto count = [](const QImage& page, QRect area, QColor colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += page.pixel(x, y) == colour.rgb();
        return n;
    };
    // The curves shown or the line: the page holds both either way.
    for (bool curves : {false, true}) {
        if (curves) w->CurvesButton->click();
        const QImage page = render();
        const QRect left(0, page.height() / 2, page.width() / 2, page.height() / 2);
        const QRect right(page.width() / 2, page.height() / 2, page.width() / 2, page.height() / 2);
        QVERIFY2(count(page, left, SeriesChart::Color(1)) > 50, "no fitted line on the left");  // the line
        QVERIFY2(count(page, right, SeriesChart::Color(2)) > 50, "no curves on the right");    // the third run's curve
    }
    const QImage plain = render();
    w->Topic->setText(QString::fromUtf8("Klasse 11b: Laufzeit und Spannung"));
    const QImage titled = render();
    QVERIFY(firstInk(titled) >= 0 && firstInk(plain) >= 0);
    // The topic's line above the date's: the page's ink begins as high, its date lower.
    QVERIFY(titled != plain);
    QTemporaryDir dir;
    QVERIFY(w->SavePdfTo(dir.filePath("reihe.pdf")));
    QFile pdf(dir.filePath("reihe.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

// A series back from a spreadsheet, which dropped the trailing zeros: the
// table shows its results with the digits of the program's own runs.
void TestSeries::fileResultsWithTheFieldsDigits() {
    auto form = MakeForm();
    RunAt(*form, {1120});
    RunRecord back = form->Runs.Runs()[0];
    back.Time = "0,9", back.Speed = "0,94", back.Energy = "4", back.Radius = "0,06";
    QTemporaryDir dir;
    QFile file(dir.filePath("zurueck.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Series::CsvFile({&back}));
    file.close();
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w->OpenFrom(file.fileName()));
    QCOMPARE(RowResults(w->Table, 0), (QStringList{"0,90", "0,940", "4,00", "0,0600"}));
    // As the result fields wrote the program's own run.
    QCOMPARE(form->Edit5->text().size(), QString("0,90").size());
}

QTEST_MAIN(TestSeries)
#include "tst_series.moc"
