// START, the run loop and its pacing. Window code (TForm1 methods): it steps
// the model of simulation/ and calls the views' operations at its cadences.

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Precision.h"
#include "ui/Form1.h"

#include "simulation/StepValues.h"

#include <algorithm>
#include <cstdint>

#ifdef ZYK_CHECKS
#include <QCoreApplication>
#include <QEvent>

namespace {
// Handlers run only from events that event processing delivers (input,
// timers, queued calls), so while a run holds the step values every such
// event finds them written back; checked builds stop otherwise.
class HandlerCheck : public QObject {
public:
    explicit HandlerCheck(const SimulationState& s) : state_(s) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (Toolkit::IsPointerOrKey(type) || type == QEvent::Shortcut || type == QEvent::ContextMenu ||
            type == QEvent::Timer || type == QEvent::MetaCall)
            ExpectWrittenBack(state_, "an event that may reach a handler");
        return false;
    }

private:
    const SimulationState& state_;
};
}  // namespace
#endif

void TForm1::Button6Click() {
    if (StartDepth >= MaxStartDepth) return;
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(StartDepth);
    Button7Click();
    State.Paused = false;
    State.Cleared = false;
    Controls::Exchange(Button15, Button14);
    // A close allowed while the reset processed events: no run, no box.
    if (CloseAllowed) return;
    if (State.InputInvalid) {
        // The box's words are the designed ones; a screen reader hears which
        // field is wrong, and the focus waits there when the box closes.
        QLineEdit* wrong = RefusedField();
        Toolkit::ShowMessageBox(tr("   Falsche Eingabe. Eingabe wiederholen"), tr("Fehlermeldung"), RefusalSpoken());
        if (wrong && Focus->Seen(wrong)) wrong->setFocus(Qt::OtherFocusReason);
        return;
    }
    Charts.BuildAxisLabels();
    ClearReadouts();
    TellEntriesValidAgain();
    Accessibility::Announce(this, tr("Lauf gestartet"));
    RunSimulation();
}

void TForm1::RunSimulation() {
    // Once the window may close, a new run would outlive it unseen.
    if (RunDepth >= MaxRunDepth || CloseAllowed) return;
    ++RunDepth;
    // The views' descriptions say that a run is going.
    DescribeViews();

    SimulationState& s = State;
#ifdef ZYK_CHECKS
    HandlerCheck handlerCheck(s);
#endif
    const std::uint64_t run = ++RunsStarted;
    // The caller's control word goes back when the outermost run ends, as
    // the Windows ABI expects of code that calls out.
    const Precision::Word callerPrecision = Precision::Read();
    Precision::Ensure();
    Model::InitRun(s, ScrollBar2->value(), ScrollBar3->value(), ScrollBar4->value());
    // What the series records for this run, whatever is moved during it.
    RunStart = CurrentSettings();
    RunSettingsChanged = false;
    Trace.ForgetGapVoltages();
    PaintBox1->Refresh();
    PaintBox2->Refresh();

    // The step's values live in locals (registers, mostly) between the points
    // where a handler or a view may read or change the state: an event pass
    // that really happens, the drawing every few hundred steps, the hold.
    // Around each of them they are written back and loaded again. The speed
    // slider, Pause and Löschen can change only in such a pass too, so they
    // are read there. Checked builds (ZYK_CHECKS) stop when a view, the
    // readouts or a handler find the state behind the locals, or a change to
    // it would be lost (StepValues.h).
    //
    // Per step the loop does only what the model needs and counts down to
    // the next step that does more: the cadences are counters, not
    // remainders, and the dee signs, which only a paint or the hold can show,
    // are set from the latest voltage just before each pass, the hold and the
    // end, as they would stand had every step set them.
    //
    // The helpers below that touch the locals are always inlined: one called
    // out of line takes the locals' addresses along, and the compiler then
    // keeps every step value in memory, loading and storing it at each step
    // (the loop took 1.4 times as long as the benchmark's leanest loop; 1.25
    // times inlined).
    StepValues v;
    v.Load(s);
    int pace = 1000 - ScrollBar1->value();
    bool stop = s.StopRequested, paused = s.Paused;
    long double u = 0;        // the latest step's dee voltage
    bool stepped = false;     // whether u is of this run
    int signs = -1;           // the dee signs as last set: 1 for u > 0, 0 otherwise, -1 unknown
    auto showSigns = [&]() __attribute__((always_inline)) {
        if (stepped && int(u > 0) != signs) {
            Orbit.UpdateDeeSigns(u);
            signs = u > 0;
        }
    };
    int gateCalls = 1;  // calls of the gate until it reads the clock again
    auto gateDue = [&]() __attribute__((always_inline)) {
        if (--gateCalls > 0) return false;
        gateCalls = Gate.CallsPerClockRead();
        return Gate.ClockDue();
    };
    auto passEvents = [&]() __attribute__((always_inline)) {
        showSigns();
        v.Store(s);
        Gate.Process();
        Precision::Ensure();  // a handler or DLL may have set it back
        v.Load(s);
        pace = 1000 - ScrollBar1->value();
        signs = -1;
        gateCalls = std::min(gateCalls, Gate.CallsPerClockRead());
        stop = s.StopRequested;
        paused = s.Paused;
    };

    int toSample = 1, toTrace = 1;  // steps until the next sample and trace point (step 0 is both)
    while (Model::InsideRim(v) && !stop) {
        if (gateDue()) passEvents();
        u = Model::DeeVoltage(v);
        stepped = true;
        const bool sampleStep = toSample == 1;
        if (Model::InGap(v)) {
            // A passage is counted where the particle enters the gap.
            v.GapPassages += !v.InGap;
            v.InGap = true;
            if (sampleStep && !ResetWhileEnding()) {
                v.StoreSweepTime(s);
                Trace.MarkGapPassage();
                Trace.NoteGapVoltage(v.GapPassages, u, v.Vel.x, v.VoltageAmplitude);
            }
            Model::ApplyGapField(v, u);
        } else {
            v.InGap = false;
            Model::ApplyMagneticField(v);
        }
        Model::Advance(v);
        PaceStep(pace);
        if (--toSample == 0) {
            toSample = Model::SampleCadence;
            v.Store(s);
            Model::StoreSample(s);
            if (gateDue()) passEvents();
            if (!ResetWhileEnding()) Orbit.DrawOrbitStep();
            Trace.RestartSweepIfDue();
            v.LoadSweepTime(s);
        }
        if (--toTrace == 0) {
            toTrace = Model::TraceCadence;
            if (!ResetWhileEnding()) {
                v.StoreSweepTime(s);
                Trace.PlotTracePoint(u);
            }
        }
        Model::AdvanceClock(v);
        if (paused) {
            showSigns();
            v.Store(s);
            ShowReadouts();
            // Sleep until something happens instead of polling.
            while (s.Paused) Toolkit::WaitForNextEvent();
            Precision::Ensure();
            ClearReadouts();
            // As passEvents reloads; kept written out, since a lambda shared
            // by both made the whole loop about 10 % slower.
            v.Load(s);
            pace = 1000 - ScrollBar1->value();
            signs = -1;
            gateCalls = std::min(gateCalls, Gate.CallsPerClockRead());
            stop = s.StopRequested;
            paused = false;
        }
    }
    showSigns();
    v.Store(s);

    --RunDepth;
    DescribeViews();
    if (!Model::InsideRim(s)) {
        ShowReadouts();
        // Recorded by the run whose own steps reached the rim: not after
        // Löschen, and not again by a run that a nested run ended.
        if (run == RunsStarted && !s.StopRequested && RecordRun()) OldestRunDropped = true;
        // Once, by the outermost run: a nested run ends just before it, and
        // what its record took from the series is told here.
        if (RunDepth == 0) AnnounceRunEnd(OldestRunDropped);
    }
    if (RunDepth == 0) OldestRunDropped = false;
    if (s.Cleared) {
        Panel16->hide();
        Panel18->hide();
    }
    // After the readouts and the record, which compute in the model's precision.
    if (RunDepth == 0) Precision::Write(callerPrecision);
}
