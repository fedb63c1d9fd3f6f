#pragma once

// Constants of the physical model, the two species, the slider conversions
// and the arithmetic of one integration step. Qt-free, so that the benchmark
// and the tests can run the bare physics.
//
// Every formula keeps the operand order of the model: with extended precision
// the order decides the last bits, and the reference runs depend on them.
// The step functions take the state or the run loop's local copy of its
// step values (StepValues), so both use the very same formulas.

#include "SimulationState.h"

#include <cmath>
#include <cstdint>

namespace Model {

constexpr long double TwoPi = 6.283185307179586477L;
constexpr long double PhaseOffset = 0.26179938779914943653L;  // pi / 12
constexpr long double ResonanceDivisor = 628.3185307179586477L; // 200 pi
constexpr long double TimeStep = 2e-12L;
constexpr long double GapWidth = 0.005L;
constexpr double RimRadius = 0.06;
constexpr long double StartY = 0.005L;
constexpr long double SweepLength = 2.5e-6L;
constexpr int SampleCadence = 500;
constexpr int TraceCadence = 400;
constexpr long double ElectronVoltKilo = 1.6021766e-16L;  // J per keV, as the readouts use it

// Kinetic energy in keV of a particle of `mass` (kg) at `speed` (m/s), in the
// readouts' operand order, so that every place gives the field's digits.
inline long double KineticEnergyKeV(long double mass, long double speed) {
    return ((mass * 0.5L) * speed) * speed / ElectronVoltKilo;
}

struct Species {
    long double Mass;
    long double Charge;
    int FrequencyMaximum;  // frequency slider position of resonance at 0.4 T
};

constexpr Species Proton{1.672621924e-27L, 1.602176634e-19L, 60981};
constexpr Species Helium{6.644657336e-27L, 3.204353268e-19L, 30701};

constexpr int VoltageMaximum = 1200;
constexpr int FieldMaximum = 4000;
constexpr int FrequencyMinimum = 1000;

// Round to the nearest integer, halves to the even neighbour.
inline long long RoundEven(long double v) { return std::llrint(v); }

// The same into a pixel or slider position. Values far beyond any picture or
// slider range (and NaN) are pinned, so the conversion is always defined and
// drawing around the result cannot overflow.
inline std::int32_t RoundToInt(long double v) {
    constexpr long double Limit = 1 << 29;
    if (!(v > -Limit)) v = -Limit;
    if (v > Limit) v = Limit;
    return static_cast<std::int32_t>(std::llrint(v));
}

inline long double VoltageFromPosition(int p) { return static_cast<long double>(p); }

// The product is an integer, the quotient extended.
inline long double FieldFromPosition(int p, std::int32_t fieldSign) {
    return static_cast<long double>(fieldSign * p) / 10000.0L;
}

inline long double OmegaFromPosition(int p) {
    return (static_cast<long double>(p) * TwoPi) * 100.0L;
}

// cos in extended precision. On x86-64 the x87 instruction is several times
// faster than cosl and gives the same runs. Elsewhere the long double
// overload of std::cos (IEEE quad on arm64).
inline long double ExtCos(long double x) {
#if defined(__x86_64__) || defined(__i386__)
    long double r;
    __asm__("fcos" : "=t"(r) : "0"(x));
    return r;
#else
    return std::cos(x);
#endif
}

template <class S>
inline long double DeeVoltage(const S& s) {
    return ExtCos(s.Omega * s.SimTime - PhaseOffset) * s.VoltageAmplitude;
}

template <class S>
inline bool InGap(const S& s) {
    return !(s.Pos.x < -(s.GapWidth / 2) || s.Pos.x > s.GapWidth / 2);
}

template <class S>
inline bool InsideRim(const S& s) {
    const long double rim = s.RimRadius;
    return s.Pos.x * s.Pos.x + s.Pos.y * s.Pos.y <= rim * rim;
}

template <class S>
inline void ApplyGapField(S& s, long double u) {
    s.GapAccel = (s.Charge * u) / (s.GapWidth * s.Mass);
    s.Accel.x = ((s.Charge * s.Vel.y) * s.Field) / s.Mass + s.GapAccel;
    s.Accel.y = ((-s.Charge * s.Vel.x) * s.Field) / s.Mass;
}

template <class S>
inline void ApplyMagneticField(S& s) {
    s.Accel.x = ((s.Charge * s.Vel.y) * s.Field) / s.Mass;
    s.Accel.y = ((-s.Charge * s.Vel.x) * s.Field) / s.Mass;
}

// Semi-implicit Euler: both accelerations from the old velocity, both
// positions moved with the new one.
template <class S>
inline void Advance(S& s) {
    s.Vel.x = s.Accel.x * s.TimeStep + s.Vel.x;
    s.Vel.y = s.Accel.y * s.TimeStep + s.Vel.y;
    s.Pos.x = s.Vel.x * s.TimeStep + s.Pos.x;
    s.Pos.y = s.Vel.y * s.TimeStep + s.Pos.y;
}

template <class S>
inline long double Speed(const S& s) {
    return std::sqrt(s.Vel.x * s.Vel.x + s.Vel.y * s.Vel.y);
}

template <class S>
inline void AdvanceClock(S& s) {
    s.SimTime = s.SimTime + s.TimeStep;
    s.SweepTime = s.SweepTime + s.TimeStep;
}

// Stores a speed sample while there is room (n a multiple of the cadence).
inline void StoreSample(SimulationState& s) {
    if (s.SampleCount <= SampleCapacity) {
        s.Samples[s.SampleCount].Time = static_cast<double>(s.SimTime);
        s.Samples[s.SampleCount].Speed = static_cast<double>(Speed(s));
        s.SampleCount = s.SampleCount + 1;
    }
}

void SelectSpecies(SimulationState& s, const Species& species);

// Run start without any display: constants, start state and the three
// parameters from the given slider positions.
void InitRun(SimulationState& s, int voltagePos, int fieldPos, int frequencyPos);

// The arithmetic part of one step, for the bare benchmark and model tests:
// voltage, gap test, accelerations, update, sample, clock. Returns u.
long double BareStep(SimulationState& s, std::int64_t n);

// Runs bare steps until the particle leaves or maxSteps is reached;
// returns the number of steps taken.
std::int64_t BareRun(SimulationState& s, std::int64_t maxSteps);

}  // namespace Model
