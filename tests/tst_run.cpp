// START, the run loop, the result fields and the run controls, through the
// real window.

#include "Fixture.h"

#include "simulation/Model.h"
#include "simulation/StepValues.h"
#include "toolkit/Precision.h"

#include <QProcess>

namespace {

QStringList Readouts(const TForm1& form) {
    return {form.Edit1->text(), form.Edit6->text(), form.Edit5->text(), form.Edit7->text()};
}

long long StepsTaken(const SimulationState& s) { return std::llrint(s.SimTime / Model::TimeStep); }

// Presses Pause during the run, then calls `action` once from inside the
// run's hold: a probe that found the run paused at its previous tick too
// knows the paused step has been completed by now.
void PauseThenWhileHolding(TForm1& form, QTimer& probe, std::function<void()> action) {
    WhileRunning(form, [&form] { form.Button14->click(); });
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, &form, [&form, &probe, action, seenPaused = false]() mutable {
        const bool paused = form.State.Paused && form.RunDepth > 0;
        if (paused && seenPaused) {
            probe.stop();
            action();
        }
        seenPaused = paused;
    });
    probe.start();
}

// Breaks the run loop's rule the way a careless edit of the loop would: the
// step's values taken into locals and stepped on, then `breach` without
// writing them back first (or with the state changed behind them).
void BreakStepValuesRule(TForm1& form, const QString& breach) {
    SimulationState& s = form.State;
    StepValues v;
    v.Load(s);
    Model::ApplyMagneticField(v);
    Model::Advance(v);
    Model::AdvanceClock(v);
    if (breach == "orbit") form.Orbit.DrawOrbitStep();
    if (breach == "trace") form.Trace.PlotTracePoint(Model::DeeVoltage(v));
    if (breach == "readouts") form.ShowReadouts();
    if (breach == "event") {
        Soon(&form, [] {});
        QCoreApplication::processEvents();
    }
    if (breach == "unloaded") {
        form.SpeedButton2->click();  // the field turns round
        v.Store(s);
    }
}

const QStringList ReferenceReadouts{"0,951", "4,73", "1,72", "0,0621"};
const QStringList Empty{"", "", "", ""};

}  // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void referenceRuns_data();
    void referenceRuns();
    void enterOnFocusedStartRuns();
    void zeroFieldRunKeepsRadiusEmpty();
    void pauseBeforeFirstRun();
    void pauseAndContinueDuringRun();
    void loeschenDuringRunEndsIt();
    void loeschenWhilePausedEndsWithoutAnotherStep();
    void startDuringRunNests();
    void startWithInvalidInputRefuses();
    void startWithInvalidInputDuringRunEndsThatRun();
    void infoPageOpensAndCloses();
    void precisionGuardedDuringRun();
    void brokenStepValuesRuleStops_data();
    void brokenStepValuesRuleStops();
};

void TestRun::referenceRuns_data() {
    QTest::addColumn<int>("fieldSign");
    QTest::addColumn<long long>("steps");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QStringList>("readouts");
    QTest::newRow("out of the plane") << +1 << 861260LL << 1723 << ReferenceReadouts;
    QTest::newRow("into the plane") << -1 << 503363LL << 1007 << QStringList{"0,692", "2,50", "1,01", "0,0452"};
}

void TestRun::referenceRuns() {
    QFETCH(int, fieldSign);
    QFETCH(long long, steps);
    QFETCH(int, samples);
    QFETCH(QStringList, readouts);
    auto form = MakeForm();
    if (fieldSign < 0) form->SpeedButton2->click();
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    const SimulationState& s = form->State;
    QCOMPARE(s.SampleCount - 1, samples);
    QCOMPARE(StepsTaken(s), steps);
    QCOMPARE(Readouts(*form), readouts);
    QCOMPARE(form->RunDepth, 0);
    QVERIFY(form->Button14->isVisible());
    // The first sample: time 0, the speed after the first update.
    QCOMPARE(s.Samples[1].Time, 0.0);
    QVERIFY(s.Samples[1].Speed > 0);
}

void TestRun::enterOnFocusedStartRuns() {
    auto form = MakeForm();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button6));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Readouts(*form), ReferenceReadouts);
}

void TestRun::zeroFieldRunKeepsRadiusEmpty() {
    auto form = MakeForm();
    form->ScrollBar3->setValue(0);
    form->Button6->click();
    QVERIFY(!Model::InsideRim(form->State));
    QVERIFY(!form->Edit1->text().isEmpty());
    QCOMPARE(form->Edit7->text(), QString());
    // Pushed along +x in the gap, then straight on: it leaves on the right.
    QVERIFY(form->State.Pos.x > 0.059L);
}

void TestRun::pauseBeforeFirstRun() {
    auto form = MakeForm();
    form->Button14->click();
    QVERIFY(form->State.Paused);
    QVERIFY(form->Button15->isVisible());
    QVERIFY(!form->Button14->isVisible());
    QCOMPARE(Readouts(*form), (QStringList{"0,000", "0,00", "0,00", "0,0000"}));
    form->Button15->click();
    QVERIFY(!form->State.Paused);
    QVERIFY(form->Button14->isVisible());
    QCOMPARE(Readouts(*form), (QStringList{"0,000", "0,00", "0,00", "0,0000"}));
}

void TestRun::pauseAndContinueDuringRun() {
    auto form = MakeForm();
    QStringList whilePaused, expected;
    long long pausedAt = -1;
    // Inside the hold the fields show the state after the paused step.
    QTimer probe;
    PauseThenWhileHolding(*form, probe, [&] {
        pausedAt = StepsTaken(form->State);
        whilePaused = Readouts(*form);
        form->ShowReadouts();
        expected = Readouts(*form);
        QVERIFY(form->Button15->isVisible());
        form->Button15->click();
    });
    form->Button6->click();
    QVERIFY(pausedAt > 0);
    QCOMPARE(whilePaused, expected);
    QVERIFY(!whilePaused.contains(""));
    // Pausing changes nothing of the physics.
    QCOMPARE(StepsTaken(form->State), 861260LL);
    QCOMPARE(Readouts(*form), ReferenceReadouts);
}

void TestRun::loeschenDuringRunEndsIt() {
    auto form = MakeForm();
    WhileRunning(*form, [&] { form->Button7->click(); });
    form->Button6->click();
    const SimulationState& s = form->State;
    // The run finished its step with the time Löschen set, then ended.
    QCOMPARE(s.SimTime, 4e-5L + Model::TimeStep);
    QVERIFY(Model::InsideRim(s));
    QVERIFY(s.Cleared);
    QCOMPARE(Readouts(*form), Empty);
    QVERIFY(form->Panel16->isHidden());
    QVERIFY(form->Panel18->isHidden());
    QCOMPARE(form->RunDepth, 0);
}

void TestRun::loeschenWhilePausedEndsWithoutAnotherStep() {
    auto form = MakeForm();
    QTimer probe;
    PauseThenWhileHolding(*form, probe, [&] { form->Button7->click(); });
    form->Button6->click();
    QCOMPARE(form->State.SimTime, 4e-5L);
    QVERIFY(!form->State.Paused);
    QCOMPARE(Readouts(*form), Empty);
    QVERIFY(form->Button14->isVisible());
}

void TestRun::startDuringRunNests() {
    auto form = MakeForm();
    int innerDepth = 0;
    WhileRunning(*form, [&] {
        innerDepth = form->RunDepth;
        form->Button6->click();  // a whole run nested inside the first
    });
    form->Button6->click();
    QCOMPARE(innerDepth, 1);
    QCOMPARE(form->RunDepth, 0);
    // The inner run ended at the rim; the outer one completed at most one more step there.
    const long long steps = StepsTaken(form->State);
    QVERIFY(steps == 861260 || steps == 861261);
    QVERIFY(!Model::InsideRim(form->State));
    QVERIFY(!form->Edit1->text().isEmpty());
}

void TestRun::startWithInvalidInputRefuses() {
    auto form = MakeForm();
    form->Edit2->setText("x");
    QVERIFY(form->State.InputInvalid);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Critical;
    AnswerMessageBox(form.get(), &text, &title, &icon);
    form->Button6->click();
    QCOMPARE(text, QString("   Falsche Eingabe. Eingabe wiederholen"));
    QCOMPARE(title, QString("Fehlermeldung"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(form->State.SampleCount, 0);  // no run started
    QVERIFY(!form->State.Cleared);
    QCOMPARE(Controls::EditColor(form->Edit2), QColor(255, 255, 0));
}

void TestRun::startWithInvalidInputDuringRunEndsThatRun() {
    auto form = MakeForm();
    QString text;
    WhileRunning(*form, [&] {
        form->Edit4->setText("1,2,3");
        AnswerMessageBox(form.get(), &text);
        form->Button6->click();
    });
    form->Button6->click();
    QCOMPARE(text, QString("   Falsche Eingabe. Eingabe wiederholen"));
    QCOMPARE(form->RunDepth, 0);
    QVERIFY(Model::InsideRim(form->State));
    QCOMPARE(form->State.SimTime, 4e-5L + Model::TimeStep);
}

void TestRun::infoPageOpensAndCloses() {
    auto form = MakeForm();
    form->Button4->click();
    QVERIFY(form->Panel4->isVisible());
    QVERIFY(form->Button8->isVisible());
    form->Button8->click();
    QVERIFY(!form->Panel4->isVisible());
}

// The x87 unit at 53-bit precision, as Windows' standard control word has it
// and any DLL may set it: before START, or from a handler at every event pass
// of a long run. Between the passes the model computes at 64 bits, the run
// ends at the step and with the results of an undisturbed one, and the
// caller's control word is back at its end.
void TestRun::precisionGuardedDuringRun() {
#if !(defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)))
    QSKIP("no x87 unit: nothing to guard");
#else
    const Precision::Word own = Precision::Read();
    const Precision::Word doubleOnly = Precision::Word((own & ~0x0300) | 0x0200);
    enum Meddling { None, BeforeStart, DuringRun };
    const auto run = [&](Meddling meddling) {
        auto form = MakeForm();
        form->ScrollBar2->setValue(100);
        form->ScrollBar3->setValue(Model::FieldMaximum);
        form->ScrollBar4->setValue(Model::Proton.FrequencyMaximum);  // resonance at 0.4 T
        // At each event pass of the run: how the unit was left by the run's
        // steps since the last pass, then (during the run) set back to 53 bits.
        int passes = 0, at53 = 0;
        QTimer meddler;
        meddler.setInterval(0);
        QObject::connect(&meddler, &QTimer::timeout, [&] {
            if (form->RunDepth == 0) return;
            ++passes;
            at53 += Precision::Read() != Precision::ForModel(Precision::Read());
            if (meddling == DuringRun) Precision::Write(doubleOnly);
        });
        meddler.start();
        if (meddling == BeforeStart) Precision::Write(doubleOnly);
        form->Button6->click();
        meddler.stop();
        const Precision::Word after = Precision::Read();
        Precision::Write(own);
        if (meddling == BeforeStart && after != doubleOnly) return QStringList{"caller's control word not restored"};
        if (passes == 0) return QStringList{"no event pass during the run"};
        if (at53 > 0) return QStringList{QString("53 bits at %1 of %2 passes").arg(at53).arg(passes)};
        return QStringList{QString::number(StepsTaken(form->State))} + Readouts(*form);
    };
    const QStringList clean = run(None);
    qInfo("undisturbed: %s", qPrintable(clean.join(' ')));
    QCOMPARE(run(BeforeStart), clean);
    QCOMPARE(run(DuringRun), clean);
#endif
}

// The run loop keeps the step's values in locals and must write them back
// before anything reads the state and load them after anything may change
// it. Checked builds (ZYK_CHECKS: Debug and the sanitizer build) stop with a
// message when that is broken: a view drawing, the readouts, an event to a
// handler during a run, or a change the loop would overwrite. Each row breaks
// the rule in a child process, which must end with the message.
void TestRun::brokenStepValuesRuleStops_data() {
    QTest::addColumn<QString>("breach");
    QTest::newRow("orbit drawn") << "orbit";
    QTest::newRow("trace plotted") << "trace";
    QTest::newRow("readouts shown") << "readouts";
    QTest::newRow("event during a run") << "event";
    QTest::newRow("change not loaded") << "unloaded";
}

void TestRun::brokenStepValuesRuleStops() {
    QFETCH(QString, breach);
    if (qEnvironmentVariable("ZYK_BREAK_STEP_VALUES") == breach) {
        auto form = MakeForm();
        form->ScrollBar2->setValue(0);  // the run goes on until Löschen
        WhileRunning(*form, [&form, breach] {
            BreakStepValuesRule(*form, breach);
            Soon(form.get(), [&form] { form->Button7->click(); }, 50);
        });
        form->Button6->click();
        QFAIL("the broken rule went unnoticed");
    }
#ifndef ZYK_CHECKS
    QSKIP("the rule is checked only in builds with ZYK_CHECKS (Debug builds, scripts/test-sanitized.sh)");
#endif
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZYK_BREAK_STEP_VALUES", breach);
    env.insert("QTEST_DISABLE_STACK_DUMP", "1");
    env.insert("QTEST_DISABLE_CORE_DUMP", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("brokenStepValuesRuleStops:") + QTest::currentDataTag()});
    QVERIFY(child.waitForFinished(600000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(output));
    QVERIFY2(output.contains("Step values: "), qPrintable(output));
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
