#pragma once

// The one set of variables shared by the run loop and every handler.
// Physical quantities are x87 80-bit extended; the model's reference runs
// depend on it, so refuse to build where long double is anything else.

#include <array>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the model needs the 80-bit extended type (64-bit significand)");

struct Vec2 {
    long double x = 0;
    long double y = 0;
};

struct SpeedSample {
    double Time = 0;   // s, SimTime at the start of the sampled step
    double Speed = 0;  // m/s, |Vel| after that step's update
};

constexpr int SampleCapacity = 10000;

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
};
