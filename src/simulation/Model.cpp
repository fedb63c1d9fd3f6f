/*
 * Sets up a run and steps the particle through it. SelectSpecies and the state's FieldSign must be
 * set before stepping: InitRun leaves mass and charge alone and reads the sign. BareRun then
 * repeats BareStep on the same state.
 */
#include "Model.h"

namespace Model {

void SelectSpecies(SimulationState& s, const Species& species) {
    s.Mass = species.Mass;
    s.Charge = species.Charge;
}

void InitRun(SimulationState& s, int voltagePos, int fieldPos, int frequencyPos) {
    s.StopRequested = false;
    s.RimRadius = RimRadius;
    s.SimTime = 0;
    s.SweepTime = 0;
    s.SampleCount = 1;
    s.TimeStep = TimeStep;
    s.GapWidth = GapWidth;
    s.Pos = {0, StartY};
    s.Vel = {0, 0};
    s.VoltageAmplitude = VoltageFromPosition(voltagePos);
    // With FieldSign -1, position 4000 gives -0.4; a sign of 0 gives no field.
    s.Field = FieldFromPosition(fieldPos, s.FieldSign);
    s.Omega = OmegaFromPosition(frequencyPos);
    s.MarkerX = 270;
    s.MarkerY = 249;
    s.GapPassages = 0;
    s.InGap = false;
}

long double BareStep(SimulationState& s, std::int64_t n) {
    const long double u = DeeVoltage(s);
    if (InGap(s))
        ApplyGapField(s, u);
    else
        ApplyMagneticField(s);
    Advance(s);
    // Between Advance and AdvanceClock, so a sample pairs the new speed with the time the step
    // began; steps 0, 500, 1000 are sampled.
    if (n % SampleCadence == 0) StoreSample(s);
    AdvanceClock(s);
    return u;
}

std::int64_t BareRun(SimulationState& s, std::int64_t maxSteps) {
    std::int64_t n = 0;
    while (InsideRim(s) && !s.StopRequested && n < maxSteps) {
        BareStep(s, n);
        ++n;
    }
    return n;
}

}  // namespace Model
