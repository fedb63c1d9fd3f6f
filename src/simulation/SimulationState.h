#pragma once

// The one set of variables shared by the run loop and every handler.
// Physical quantities are long double: the x87 80-bit extended type on x86,
// IEEE quad precision on arm64. The reference runs come out the same in
// both (scripts/check-arm64.sh checks it); a plain double is too narrow.

#include <array>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the model needs a long double with at least the 64-bit significand of the x87 extended "
              "type (x86 80-bit, or IEEE quad as on arm64); this platform's long double is narrower");

struct Vec2 {
    long double x = 0;
    long double y = 0;
};

struct SpeedSample {
    double Time = 0;   // s, SimTime at the start of the sampled step
    double Speed = 0;  // m/s, |Vel| after that step's update
};

constexpr int SampleCapacity = 10000;

#ifdef ZYK_CHECKS
struct StepValues;
#endif

struct SimulationState {
    long double Mass = 0;
    long double Charge = 0;
    long double SimTime = 0;
    long double SweepTime = 0;
    long double TimeStep = 0;
    long double VoltageAmplitude = 0;
    long double Field = 0;
    long double GapAccel = 0;
    Vec2 Accel;
    Vec2 Vel;
    Vec2 Pos;
    long double Omega = 0;
    long double GapWidth = 0;
    std::int32_t SampleCount = 0;
    bool StopRequested = false;
    bool Paused = false;
    bool InputInvalid = false;
    bool Cleared = false;
    // Indexed 1..SampleCapacity; entry 0 is never used.
    std::array<SpeedSample, SampleCapacity + 1> Samples{};
    std::int32_t FieldSign = 0;
    double RimRadius = 0;
    std::int32_t MarkerX = 0;
    std::int32_t MarkerY = 0;
    // Entries into the gap in this run (the start, in the gap, is the first)
    // and whether the last step began in it.
    std::int32_t GapPassages = 0;
    bool InGap = false;
#ifdef ZYK_CHECKS
    // The run loop's locals while it holds the step values (StepValues.h).
    const StepValues* HeldBy = nullptr;
#endif
};
