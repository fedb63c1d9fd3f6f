// START, the run loop and its pacing. Window code (TForm1 methods): it steps
// the model of simulation/ and calls the views' operations at its cadences.

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "ui/Form1.h"

#include <cmath>

namespace {
// Volatile so that the pacing delay stays real arithmetic the optimiser cannot drop.
volatile double PaceSeed = 0.234;
volatile double PaceSink = 0;
}  // namespace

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
        Toolkit::ShowMessageBox("   Falsche Eingabe. Eingabe wiederholen", "Fehlermeldung");
        return;
    }
    Charts.BuildAxisLabels();
    ClearReadouts();
    RunSimulation();
}

void TForm1::RunSimulation() {
    // Once the window may close, a new run would outlive it unseen.
    if (RunDepth >= MaxRunDepth || CloseAllowed) return;
    ++RunDepth;

    SimulationState& s = State;
    Model::InitRun(s, ScrollBar2->value(), ScrollBar3->value(), ScrollBar4->value());
    PaintBox1->Refresh();
    PaintBox2->Refresh();

    std::int64_t n = 0;  // 64-bit: a run that is never stopped must not overflow it
    while (Model::InsideRim(s) && !s.StopRequested) {
        Gate.Pass();
        const long double u = Model::DeeVoltage(s);
        Orbit.UpdateDeeSigns(u);
        const bool sampleStep = n % Model::SampleCadence == 0;
        if (Model::InGap(s)) {
            if (sampleStep && !ResetWhileEnding()) Trace.MarkGapPassage();
            Model::ApplyGapField(s, u);
        } else {
            Model::ApplyMagneticField(s);
        }
        Model::Advance(s);
        PaceStep();
        if (sampleStep) {
            Model::StoreSample(s);
            Gate.Pass();
            if (!ResetWhileEnding()) Orbit.DrawOrbitStep();
            Trace.RestartSweepIfDue();
        }
        if (n % Model::TraceCadence == 0 && !ResetWhileEnding()) Trace.PlotTracePoint(u);
        ++n;
        Model::AdvanceClock(s);
        if (s.Paused) {
            ShowReadouts();
            // Sleep until something happens instead of polling.
            while (s.Paused) Toolkit::WaitForNextEvent();
            ClearReadouts();
        }
    }

    --RunDepth;
    if (!Model::InsideRim(s)) ShowReadouts();
    if (s.Cleared) {
        Panel16->hide();
        Panel18->hide();
    }
}

void TForm1::PaceStep() {
    const int k = 1000 - ScrollBar1->value();
    for (int i = 0; i < k; ++i) {
        const double c = PaceSeed;
        const double v = std::sin(c * c * std::sqrt(c));
        PaceSink = v * v;
    }
}
