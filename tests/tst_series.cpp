// The lesson's measurement series: runs recorded as the result fields show
// them, the "Messreihe" window with its table, file, chart and curves.

#include "Fixture.h"

#include "simulation/Model.h"
#include "toolkit/Numbers.h"
#include "ui/RunSeries.h"
#include "ui/SeriesWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#if ZYK_CHARTS
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QXYSeries>
#endif

#include <cmath>

namespace {

QStringList Readouts(const TForm1& form) {
    return {form.Edit5->text(), form.Edit1->text(), form.Edit6->text(), form.Edit7->text()};
}

QStringList RowResults(const QTableWidget* table, int row) {
    return {table->item(row, Series::Time)->text(), table->item(row, Series::Speed)->text(),
            table->item(row, Series::Energy)->text(), table->item(row, Series::Radius)->text()};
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

SeriesWindow* OpenWithKeys(TForm1& form) {
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    // The offscreen platform leaves the main window active where a window
    // manager would activate the new one; its keys need it active.
    // Qt 6.5 deprecates the call; the offscreen platform has no other way.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (form.SeriesView && QApplication::activeWindow() != form.SeriesView) QApplication::setActiveWindow(form.SeriesView);
    QT_WARNING_POP
    return form.SeriesView;
}

RunRecord Fed(int voltage, int passages, const QString& time) {
    RunRecord r;
    r.Voltage = voltage;
    r.FieldPosition = 1600;
    r.FrequencyPosition = 24392;
    r.Time = time;
    r.Speed = QStringLiteral("0,951");
    r.Energy = QStringLiteral("4,73");
    r.Radius = QStringLiteral("0,0621");
    r.Passages = passages;
    return r;
}

// Answers the next file dialog with `path`.
void AnswerFileDialog(QObject* context, const QString& path) {
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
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

QString TableOf(SeriesWindow* w) { return Series::TableText(w->Shown(), '\t', QStringLiteral("\n")); }

}  // namespace

class TestSeries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void threeRunsAndTheirChart();
    void menuEntryAndKeysOpenOneWindow();
    void stoppedAndInterruptedRunsNotRecorded();
    void csvRoundTrip();
    void damagedFileRefused_data();
    void damagedFileRefused();
    void deleteSortAndClear();
    void boundedTo200();
    void keyboardAndNames();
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
    QTableWidget* table = w->Table;
    QCOMPARE(table->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(RowResults(table, row), seen[row]);
        QCOMPARE(table->item(row, Series::Voltage)->text(), QString::number(voltages[row]));
        QCOMPARE(table->item(row, Series::Particle)->text(), QString("Proton"));
        QCOMPARE(table->item(row, Series::Field)->text(), QString("0,16"));
        QCOMPARE(table->item(row, Series::Frequency)->text(), QString("2,4392"));
        const RunRecord& r = form->Runs.Runs()[row];
        QVERIFY(r.Passages > 0);
        QCOMPARE(table->item(row, Series::Turns)->text(), Numbers::FormatGeneral(r.Passages / 2.0L));
        // E/n <= qU: a passage gives at most the peak voltage's energy.
        const double perPassage = *Series::Value(r, Series::EnergyPerPassage);
        const double qU = *Series::Value(r, Series::ChargeTimesVoltage);
        QVERIFY2(perPassage <= qU, qPrintable(QString("%1 > %2").arg(perPassage).arg(qU)));
        QCOMPARE(qU, voltages[row] / 1000.0 * (1.602176634 / 1.6021766));
        // The default frequency is the resonance of the default field.
        QCOMPARE(table->item(row, Series::ResonanceFrequency)->text(), QString("2,43923"));
        QVERIFY(!r.Samples.empty() && r.Samples.size() <= std::size_t(SampleCapacity));
        if (voltages[row] == 560) QCOMPARE(int(r.Samples.size()), 1723);  // the reference run's
        qInfo("%d V: %d gap passages, %s turns, %s µs, E/n %s keV", voltages[row], r.Passages,
              qPrintable(table->item(row, Series::Turns)->text()), qPrintable(r.Time),
              qPrintable(table->item(row, Series::EnergyPerPassage)->text()));
    }
    // More voltage, fewer passages and a shorter run.
    QVERIFY(form->Runs.Runs()[0].Passages > form->Runs.Runs()[1].Passages);
    QVERIFY(form->Runs.Runs()[1].Passages > form->Runs.Runs()[2].Passages);

    // Zeit over 1/U, with the least-squares line.
    w->XAxis->setCurrentIndex(w->XAxis->findData(int(Series::InverseVoltage)));
    w->YAxis->setCurrentIndex(w->YAxis->findData(int(Series::Time)));
    w->FitLine->setChecked(true);
    w->PlotButton->click();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int row = 0; row < 3; ++row) {
        const double x = 1.0 / table->item(row, Series::Voltage)->text().toInt();
        long double y;
        QVERIFY(Numbers::TryParse(table->item(row, Series::Time)->text(), y));
        sx += x, sy += double(y), sxx += x * x, sxy += x * double(y);
    }
    const double slope = (3 * sxy - sx * sy) / (3 * sxx - sx * sx);
    QVERIFY(w->LastFit);
    QVERIFY2(std::abs(w->LastFit->Slope - slope) <= 1e-9 * std::abs(slope),
             qPrintable(QString("%1 vs %2").arg(w->LastFit->Slope).arg(slope)));
    QVERIFY2(w->SlopeLabel->text().contains(Numbers::FormatSignificant(slope, 6) + QString::fromUtf8(" µs/(1/V)")),
             qPrintable(w->SlopeLabel->text()));
#if ZYK_CHARTS
    const QList<QAbstractSeries*> plotted = w->ChartView->chart()->series();
    QCOMPARE(plotted.size(), 2);
    QCOMPARE(static_cast<QXYSeries*>(plotted[0])->count(), 3);
    QCOMPARE(plotted[1]->name(), QString("Ausgleichsgerade"));

    // The chosen runs' E(t) curves, each in its own colour, named in the legend.
    table->selectRow(0);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->CurveKind->setCurrentIndex(1);
    w->CurvesButton->click();
    const QList<QAbstractSeries*> curves = w->ChartView->chart()->series();
    QCOMPARE(curves.size(), 2);
    QCOMPARE(curves[0]->name(), QString("Lauf 1: Proton, 280 V"));
    QCOMPARE(curves[1]->name(), QString("Lauf 3: Proton, 1120 V"));
    const auto* last = static_cast<QXYSeries*>(curves[1]);
    QCOMPARE(last->count(), int(form->Runs.Runs()[2].Samples.size()));
    QVERIFY(static_cast<QXYSeries*>(curves[0])->color() != last->color());
    QVERIFY(w->ChartView->chart()->legend()->isVisible());
#endif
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
    QCOMPARE(w->Table->rowCount(), 0);
    form->Button6->click();
    QCOMPARE(w->Table->rowCount(), 1);
    QCOMPARE(w->Table->item(0, Series::Energy)->text(), form->Edit6->text());
}

// Löschen during a run, and a run interrupted by START: only the run that
// reached the rim by its own steps is recorded, once.
void TestSeries::stoppedAndInterruptedRunsNotRecorded() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);  // never reaches the rim
    Soon(form.get(), [&] { form->Button7->click(); }, 20);
    form->Button6->click();
    QVERIFY(Model::InsideRim(form->State));
    QCOMPARE(form->Runs.Runs().size(), std::size_t(0));

    Soon(form.get(), [&] {
        form->ScrollBar2->setValue(560);
        form->Button6->click();
    }, 20);
    form->ScrollBar2->setValue(0);
    form->Button6->click();
    QCOMPARE(form->Edit6->text(), QString("4,73"));
    QCOMPARE(form->Runs.Runs().size(), std::size_t(1));
    QCOMPARE(form->Runs.Runs()[0].Energy, QString("4,73"));
    QCOMPARE(form->Runs.Runs()[0].Voltage, 560);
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
    QCOMPARE(w->Table->rowCount(), 3);
    const QString before = TableOf(w);
    QVERIFY(before.contains(QString::fromUtf8("in die Ebene")) && before.contains("Helium-Kern"));
    w->CopyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), before);

    QTemporaryDir dir;
    const QString path = dir.filePath("reihe.csv");
    AnswerFileDialog(w, path);
    w->SaveButton->click();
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
    QCOMPARE(w->Table->rowCount(), 0);
    QVERIFY(w->OpenFrom(path));
    QCOMPARE(TableOf(w), before);
    // Runs read from a file have no samples, but go on being numbered.
    RunAt(*form, {1200});
    QCOMPARE(w->Table->item(3, Series::Number)->text(), QString("4"));
    // Opened through the dialog, the file replaces the runs on screen only
    // when the user agrees.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        AnswerFileDialog(w, path);
        AnswerQuestion(w, answer);
        w->OpenButton->click();
        QCOMPARE(w->Table->rowCount(), answer == QMessageBox::Yes ? 3 : 4);
    }
    QCOMPARE(TableOf(w), before);
}

void TestSeries::damagedFileRefused_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "empty" << "Die Datei ist leer.";
    QTest::newRow("foreign header") << "foreign" << "keine Messreihe";
    QTest::newRow("wrong column count") << "columns" << "Zeile 3: 17 statt 16 Spalten.";
    QTest::newRow("non-number") << "number" << QString::fromUtf8("„viel“ ist in der Spalte „E in keV“");
    QTest::newRow("unknown particle") << "particle" << QString::fromUtf8("„Elektron“");
    QTest::newRow("missing file") << "missing" << "";
}

// A damaged or foreign file is refused with a German message, and the
// series stays as it was.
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
    if (damage == "columns") bytes = (lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + ";1\r\n").toUtf8();
    if (damage == "number" || damage == "particle") {
        QStringList cells = lines[2].split(';');
        cells[damage == "number" ? Series::Energy : Series::Particle] = damage == "number" ? "viel" : "Elektron";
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

// Del deletes the chosen rows; a column sorts as numbers; clearing asks first.
void TestSeries::deleteSortAndClear() {
    auto form = MakeForm();
    for (int u : {900, 80, 560}) form->Runs.Add(Fed(u, 1000000 / u, Numbers::FormatFixed(800.0L / u, 2)));
    SeriesWindow* w = OpenWithKeys(*form);
    QTableWidget* table = w->Table;
    table->sortByColumn(Series::Voltage, Qt::AscendingOrder);
    QCOMPARE(table->item(0, Series::Voltage)->text(), QString("80"));
    QCOMPARE(table->item(2, Series::Voltage)->text(), QString("900"));
    table->sortByColumn(Series::Time, Qt::DescendingOrder);
    QCOMPARE(table->item(0, Series::Time)->text(), QString("10,00"));

    table->setFocus();
    table->selectRow(1);  // 560 V
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(!form->Runs.Find(3));
    QCOMPARE(form->Runs.Runs().size(), std::size_t(2));

    AnswerQuestion(w, QMessageBox::No);
    w->ClearButton->click();
    QCOMPARE(table->rowCount(), 2);
    AnswerQuestion(w, QMessageBox::Yes);
    w->ClearButton->click();
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(form->Runs.Runs().empty());
}

// At most 200 runs: the oldest goes, and the window says so.
void TestSeries::boundedTo200() {
    auto form = MakeForm();
    for (int k = 0; k < 200; ++k) form->Runs.Add(Fed(560, 17, "1,72"));
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w->Note->isHidden());
    form->Runs.Add(Fed(1000, 10, "0,99"));
    w->Reload();
    QCOMPARE(form->Runs.Runs().size(), std::size_t(Series::MaxRuns));
    QCOMPARE(w->Table->rowCount(), 200);
    QCOMPARE(form->Runs.Runs().front().Number, 2);
    QCOMPARE(w->Table->item(199, Series::Number)->text(), QString("201"));
    QVERIFY(w->Note->isVisible());
    QCOMPARE(w->Note->text(),
             QString::fromUtf8("Die Messreihe fasst höchstens 200 Läufe; der älteste Lauf wurde entfernt."));
}

// Every control has a German name and a key; the table's columns have names;
// the keyboard help lists Ctrl+M.
void TestSeries::keyboardAndNames() {
    auto form = MakeForm();
    QVERIFY(form->HelpClose->accessibleDescription().contains("Strg+M: Messreihe"));
    SeriesWindow* w = OpenWithKeys(*form);
    QSet<QChar> mnemonics;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->parentWidget() == w && c->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!c->accessibleName().isEmpty(), c->metaObject()->className());
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->parentWidget() != w) continue;
        const int at = b->text().indexOf('&');
        QVERIFY2(at >= 0, qPrintable(b->text()));
        const QChar key = b->text().at(at + 1).toLower();
        QVERIFY2(!mnemonics.contains(key), qPrintable(b->text()));
        mnemonics.insert(key);
    }
    for (int c = 0; c < Series::ColumnCount; ++c)
        QVERIFY(!w->Table->model()->headerData(c, Qt::Horizontal).toString().isEmpty());
    // Alt+G switches the line on, Alt+Z draws (a mnemonic clicks after a
    // moment, as the button is seen pressed).
#if ZYK_CHARTS
    QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(w->FitLine->isChecked());
    QTest::keyClick(w, Qt::Key_Z, Qt::AltModifier);
#else
    // Without diagrams Alt+B fits the line.
    QTest::keyClick(w, Qt::Key_B, Qt::AltModifier);
#endif
    QTRY_VERIFY(w->SlopeLabel->text().startsWith(QString::fromUtf8("Für eine Ausgleichsgerade")));
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(TestSeries)
#include "tst_series.moc"
