#pragma once

// Lets the run loop offer the toolkit its events at every step without paying
// for a pass each time: a pass costs far more than an integration step, so
// the real call goes through only when about a millisecond has passed since
// the last one. The clock itself is read only every few dozen steps.

#include "toolkit/Application.h"

#include <chrono>
#include <cstdint>

class EventGate {
public:
    // false: every call processes events (for tests that act at an exact step).
    bool Enabled = true;

    void Pass() {
        if (Due()) Process();
    }

    // Whether the next pass would process events; cheap on most calls. A
    // caller that keeps state in locals writes it back only when this says
    // so, then calls Process(). Every call counts as one call of Pass().
    bool Due() {
        if (!Enabled) return true;
        if (--countdown_ > 0) return false;
        countdown_ = StepsPerClockRead;
        return Clock::now() - last_ >= Interval;
    }

    // For a loop that counts its own calls (a local counter is cheaper than
    // this object's): the calls from one clock read to the next, and whether
    // the clock says a pass is due; every call is due while disabled.
    int CallsPerClockRead() const { return Enabled ? StepsPerClockRead : 1; }
    bool ClockDue() const { return !Enabled || Clock::now() - last_ >= Interval; }

    // Processes the pending events now.
    void Process() {
        Toolkit::ProcessMessages();
        last_ = Clock::now();
    }

    // Forget the last pass, so the next call goes through.
    void Open() {
        countdown_ = 1;
        last_ = {};
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int StepsPerClockRead = 32;
    static constexpr auto Interval = std::chrono::microseconds(1000);
    int countdown_ = 1;
    Clock::time_point last_{};
};
