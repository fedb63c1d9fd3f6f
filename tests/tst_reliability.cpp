// Long runs, deeply nested runs, odd input and closing the window at any
// moment, through the real window. Meant to run under the sanitizers too.

#include "Measures.h"
#include "Fixture.h"

#include "simulation/Model.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The memory this process holds, in bytes: its resident size, or under
// AddressSanitizer the bytes live on the heap, because there the resident
// size keeps growing with the sanitizer's own bookkeeping (quarantine, shadow).
long long MemoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return ResidentMemoryBytes();
#endif
}


QStringList Readouts(const TForm1& form) {
    return {form.Edit1->text(), form.Edit6->text(), form.Edit5->text(), form.Edit7->text()};
}

void CheckReferenceRun(TForm1& form) {
    form.Button6->click();
    const SimulationState& s = form.State;
    QCOMPARE(form.RunDepth, 0);
    QCOMPARE(s.SampleCount - 1, 1723);
    QCOMPARE(std::llrint(s.SimTime / Model::TimeStep), 861260LL);
    QCOMPARE(Readouts(form), (QStringList{"0,951", "4,73", "1,72", "0,0621"}));
}

// Clicks OK on every message box that comes up while it lives.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start();
    }
    QStringList Texts;

private:
    QTimer timer_;
};

// Performs `action` once, at the first pass of event processing in which
// `ready` holds.
class Trigger {
public:
    Trigger(std::function<bool()> ready, std::function<void()> action) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this, ready, action] {
            if (!ready()) return;
            timer_.stop();
            action();
        });
    }
    void Start() { timer_.start(); }

private:
    QTimer timer_;
};

// Runs the application's event loop the way main() does, with `first` as
// its first event, and returns once the loop has ended. A loop that never
// ends is failed by a watchdog, which also releases a run still going,
// rather than left to ctest's timeout.
bool RunEventLoop(TForm1& form, std::function<void()> first) {
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        hung = true;
        form.State.Paused = false;
        form.State.StopRequested = true;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        QCoreApplication::exit(1);
    });
    watchdog.start(120000);
    Soon(&form, std::move(first));
    const int rc = QApplication::exec();
    return rc == 0 && !hung;
}

bool AnyWindowShown() {
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.begin(), tops.end(), [](QWidget* w) { return w->isVisible(); });
}

}  // namespace

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    void soakRunKeepsSamplesAndMemoryBounded();
    void soakLengthFromEnvironment();
    void startPressedPastTheNestingBound();
    void waitingStartClicksStayBounded_data();
    void waitingStartClicksStayBounded();
    void oddTextPastedDuringRun();
    void closeEndsEventLoop_data();
    void closeEndsEventLoop();
    void closeInsideStartsReset_data();
    void closeInsideStartsReset();
};

// With no voltage the particle never moves, so the run goes on until Löschen.
// ZYK_SOAK_SECONDS (scripts/soak.sh) keeps it going at least that long on
// the clock as well.
void TestReliability::soakRunKeepsSamplesAndMemoryBounded() {
    qint64 soakMs = -1;
    if (qEnvironmentVariableIsSet("ZYK_SOAK_SECONDS")) {
        bool ok = false;
        soakMs = qEnvironmentVariable("ZYK_SOAK_SECONDS").trimmed().toLongLong(&ok) * 1000;
        QVERIFY2(ok && soakMs >= 0, "ZYK_SOAK_SECONDS: whole seconds");
    }
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);
    QCOMPARE(form->State.VoltageAmplitude, 0.0L);

    constexpr long double WarmTime = 1e-6L;   // 500 thousand steps: first frames drawn
    constexpr long double SoakTime = 30e-6L;  // 15 million steps, 10 million past the sample limit
    constexpr int Full = SampleCapacity + 1;
    long long memBefore = -1, memAfter = -1, steps = -1;
    int highestCount = 0, ticksWhileFull = 0;
    bool countLeftFull = false;
    QElapsedTimer clock;
    qint64 soakedMs = -1;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const SimulationState& s = form->State;
        if (form->RunDepth != 1) return;
        if (!clock.isValid()) clock.start();
        if (highestCount == Full) {
            ++ticksWhileFull;
            countLeftFull = countLeftFull || s.SampleCount != Full;
        }
        highestCount = std::max(highestCount, s.SampleCount);
        if (memBefore < 0 && s.SimTime >= WarmTime) memBefore = MemoryInUse();
        if (s.SimTime >= SoakTime && clock.elapsed() >= soakMs) {
            memAfter = MemoryInUse();
            steps = std::llrint(s.SimTime / Model::TimeStep);
            soakedMs = clock.elapsed();
            watch.stop();
            form->Button7->click();
        }
    });
    watch.start();
    form->Button6->click();

    const SimulationState& s = form->State;
    QCOMPARE(form->RunDepth, 0);
    // Löschen set the clock to 40 µs; the run finished that one step and ended.
    QCOMPARE(s.SimTime, 4e-5L + Model::TimeStep);
    QVERIFY(Model::InsideRim(s));
    QCOMPARE(highestCount, Full);
    QVERIFY(ticksWhileFull > 0);
    QVERIFY(!countLeftFull);
    QCOMPARE(s.SampleCount, Full);
    // The last sample is still the one taken at 9.999 µs, not overwritten since.
    QVERIFY(std::fabs(s.Samples[SampleCapacity].Time - 9.999e-6) < 1e-15);
    QCOMPARE(s.Samples[SampleCapacity].Speed, 0.0);
    QVERIFY(memBefore > 0 && memAfter > 0);
    const long long growth = memAfter - memBefore;
    qInfo("soak: %lld steps, %d samples, %.1f s, memory in use %lld kB before, %lld kB after, peak memory %lld kB",
          steps, s.SampleCount, soakedMs / 1000.0, memBefore / 1024, memAfter / 1024, PeakMemoryKb());
    QVERIFY2(growth < 4 * 1024 * 1024, qPrintable(QString("grew by %1 kB").arg(growth / 1024)));
}

// The soak in a process of its own, told to last on the clock: it does, and
// reports what it did.
void TestReliability::soakLengthFromEnvironment() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZYK_SOAK_SECONDS", "2");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"soakRunKeepsSamplesAndMemoryBounded"});
    QVERIFY(child.waitForFinished(600000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    static const QRegularExpression figures("soak: (\\d+) steps, (\\d+) samples, ([0-9.]+) s,");
    const QRegularExpressionMatch m = figures.match(output);
    QVERIFY2(m.hasMatch(), qPrintable(output));
    QVERIFY(m.captured(1).toLongLong() >= 15'000'000);
    QCOMPARE(m.captured(2).toInt(), SampleCapacity + 1);
    QVERIFY2(m.captured(3).toDouble() >= 2.0, qPrintable(m.captured(0)));
}

// Every press of START inside a run nests one run deeper until the bound;
// there START only resets, which asks every active run to stop.
void TestReliability::startPressedPastTheNestingBound() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);  // no run ends by itself
    int presses = 0, pressesPastBound = 0, depthAtLastPress = -1;
    auto press = std::make_shared<std::function<void()>>();
    *press = [&, weak = std::weak_ptr(press)] {
        auto again = [weak] {
            if (auto self = weak.lock()) QTimer::singleShot(0, [self] { (*self)(); });
        };
        // Each press comes from the run loop of the run the previous one
        // started, not from the event processing of START's own reset.
        if (presses > 0 && form->RunDepth != depthAtLastPress + 1) {
            again();
            return;
        }
        ++presses;
        depthAtLastPress = form->RunDepth;
        if (form->RunDepth < TForm1::MaxRunDepth) {
            again();
            form->Button6->click();
            return;
        }
        for (int i = 0; i < 3; ++i) {
            form->Button6->click();
            ++pressesPastBound;
            QCOMPARE(form->RunDepth, TForm1::MaxRunDepth);
        }
    };
    (*press)();

    QCOMPARE(presses, TForm1::MaxRunDepth + 1);
    QCOMPARE(depthAtLastPress, TForm1::MaxRunDepth);
    QCOMPARE(pressesPastBound, 3);
    QCOMPARE(form->RunDepth, 0);
    QVERIFY(form->State.StopRequested);
    // Nothing of the nesting is left over: a plain START gives the reference run.
    form->ScrollBar2->setValue(560);
    CheckReferenceRun(*form);
}

// Clicks of START that come while START's handlers run nest inside them:
// the run loop and START's own reset process events. However many come, the
// nesting stays within its bounds and everything ends. Clicks that each come
// while the one before is handled push the nesting to its bound. How deep
// clicks already waiting together nest is up to Qt: Qt 6.4 delivers them as
// zero-time timers, each inside the one before; Qt 6.8 posts them as events,
// and a nested event pass takes on no more of those unless a new event was
// posted meanwhile, so they nest only two deep.
void TestReliability::waitingStartClicksStayBounded_data() {
    QTest::addColumn<bool>("eachDuringTheLast");
    QTest::newRow("all waiting together") << false;
    QTest::newRow("each coming during the last") << true;
}

void TestReliability::waitingStartClicksStayBounded() {
    QFETCH(bool, eachDuringTheLast);
    auto form = MakeForm();
    // Short runs: no field, full voltage, straight out of the dees.
    form->ScrollBar3->setValue(0);
    form->ScrollBar2->setValue(1200);
    constexpr int Clicks = 3 * TForm1::MaxStartDepth;
    // A click presses the button before START's handler runs: the handlers
    // active at that moment are the ones it would nest inside.
    int deepest = 0, clicks = 0;
    QObject::connect(form->Button6, &QPushButton::pressed, form.get(), [&] {
        ++clicks;
        deepest = std::max(deepest, form->StartDepth);
        if (eachDuringTheLast && clicks < Clicks)
            QMetaObject::invokeMethod(form->Button6, &QPushButton::click, Qt::QueuedConnection);
    });
    for (int i = 0; i < (eachDuringTheLast ? 1 : Clicks); ++i)
        QTimer::singleShot(0, form->Button6, &QPushButton::click);
    QTRY_COMPARE(clicks, Clicks);
    if (eachDuringTheLast) QCOMPARE(deepest, TForm1::MaxStartDepth);
    QVERIFY(deepest <= TForm1::MaxStartDepth);
    QCOMPARE(form->StartDepth, 0);
    QCOMPARE(form->RunDepth, 0);
    form->ScrollBar3->setValue(1600);
    form->ScrollBar2->setValue(560);
    CheckReferenceRun(*form);
}

// Texts a user might paste into the three parameter fields while a run goes
// on; afterwards the program must still be usable.
void TestReliability::oddTextPastedDuringRun() {
    auto form = MakeForm();
    const QStringList texts{
        "", "x", "-", "+", ",", ",,", "1,2,3", "1.5", "E", "1E", "1e-", "1e400", "-1e400", "1e5000",
        "-0", "0,0000000000000000000001", "99999999999999999999999", "-2147483649", "nan", "inf",
        "  7 ", "0x10", QString::fromUtf8("١٢٣"), QString::fromUtf8("½"), QString(300, QChar('9')),
        QString("12").append(QChar(0)), "1e-4950", "-1200", "1200,5"};
    BoxAnswerer boxes;
    // One paste per timer tick, so that the run takes steps in between.
    QList<std::pair<QLineEdit*, QString>> pastes;
    for (QLineEdit* edit : {form->Edit2, form->Edit3, form->Edit4})
        for (const QString& text : texts) pastes.append({edit, text});
    int next = 0, pastedDuringRun = 0;
    QTimer paster;
    paster.setInterval(1);
    QObject::connect(&paster, &QTimer::timeout, [&] {
        if (next == pastes.size()) {
            paster.stop();
            if (form->RunDepth > 0) form->Button7->click();
            return;
        }
        if (form->RunDepth > 0) ++pastedDuringRun;
        QLineEdit* edit = pastes[next].first;
        edit->selectAll();
        edit->insert(pastes[next].second);
        ++next;
    });
    paster.start();
    form->Button6->click();
    // The run may have left the rim before every text was in.
    while (paster.isActive()) Toolkit::WaitForNextEvent();
    QVERIFY(pastedDuringRun > 0);
    QCOMPARE(form->RunDepth, 0);
    QVERIFY(boxes.Texts.contains(QString::fromUtf8("Gleitkommaüberlauf")));

    form->Edit2->setText("560");
    form->Edit3->setText("0,16");
    form->Edit4->setText("2,4392");
    QVERIFY(!form->State.InputInvalid);
    CheckReferenceRun(*form);
}

void TestReliability::closeEndsEventLoop_data() {
    QTest::addColumn<QString>("when");
    for (const char* when : {"idle", "running", "paused", "message box", "message box during a run"})
        QTest::newRow(when) << QString(when);
}

// The close box: close() asks the window through its close event, and
// closing the last window ends the application's event loop.
void TestReliability::closeEndsEventLoop() {
    QFETCH(QString, when);
    auto form = MakeForm();
    QVERIFY(QApplication::quitOnLastWindowClosed());
    int depthAtClose = -1;
    bool pausedAtClose = false, boxAtClose = false;
    auto closeNow = [&] {
        depthAtClose = form->RunDepth;
        pausedAtClose = form->State.Paused;
        boxAtClose = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        form->close();
    };
    auto inRun = [&] { return form->RunDepth == 1; };
    Trigger closeInRun(inRun, closeNow);
    Trigger pause(inRun, [&] { form->Button14->click(); });
    Trigger closeInPause([&] { return inRun() && form->State.Paused; }, closeNow);
    Trigger closeAtBox([] { return QApplication::activeModalWidget() != nullptr; }, closeNow);
    Trigger badStartInRun(inRun, [&] {
        form->Edit2->setText("x");
        closeAtBox.Start();
        form->Button6->click();
    });

    const bool ended = RunEventLoop(*form, [&] {
        if (when == "idle") {
            closeNow();
            return;
        }
        if (when == "running") {
            closeInRun.Start();
        } else if (when == "paused") {
            pause.Start();
            closeInPause.Start();
        } else if (when == "message box") {
            form->Edit2->setText("x");
            closeAtBox.Start();
        } else {
            badStartInRun.Start();
        }
        form->Button6->click();
    });

    QVERIFY(ended);
    QCOMPARE(depthAtClose, when == "idle" || when == "message box" ? 0 : 1);
    QCOMPARE(pausedAtClose, when == "paused");
    QCOMPARE(boxAtClose, when.startsWith("message box"));
    QCOMPARE(form->RunDepth, 0);
    QVERIFY(!form->State.Paused);
    QVERIFY(form->State.StopRequested);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!AnyWindowShown());
}

void TestReliability::closeInsideStartsReset_data() {
    QTest::addColumn<bool>("duringRun");
    QTest::newRow("idle") << false;
    QTest::newRow("during a run") << true;
}

// The close request is among the events that START's own reset processes:
// no run starts after it, every run ends, and the event loop ends.
void TestReliability::closeInsideStartsReset() {
    QFETCH(bool, duringRun);
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);  // a run would never reach the rim
    bool unseenRun = false;
    QTimer watch;  // a run going on behind a closed window is ended, and noted
    watch.setInterval(200);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (form->RunDepth > 0 && !form->isVisible()) {
            unseenRun = true;
            form->State.StopRequested = true;
        }
    });
    watch.start();
    int depthAtStart = -1;
    auto startWithCloseInReset = [&] {
        depthAtStart = form->RunDepth;
        QTimer::singleShot(0, form.get(), [&] { form->close(); });
        form->Button6->click();
    };
    Trigger inRun([&] { return form->RunDepth == 1; }, startWithCloseInReset);
    const bool ended = RunEventLoop(*form, [&] {
        if (duringRun) {
            inRun.Start();
            form->Button6->click();
        } else {
            startWithCloseInReset();
        }
    });
    QVERIFY(ended);
    QCOMPARE(depthAtStart, duringRun ? 1 : 0);
    QVERIFY(!unseenRun);
    QCOMPARE(form->RunDepth, 0);
    QVERIFY(!AnyWindowShown());
}

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
