#pragma once

// The pacing delay: units of pure arithmetic (no sleeping, no event
// processing) whose length in time is the same on every machine. How many
// iterations of the arithmetic make a unit is measured against the clock:
// at start-up from a few short batches (their median, so that a batch the
// scheduler interrupted does not count), then during runs from the delay
// work itself. The running measurement takes the wall time of the delays
// over about 20 ms at a time, so it follows a changing processor clock, and
// on a busy machine it also counts the time other programs take from the
// delays: the pace stays the same on the wall clock as long as the machine
// leaves the run enough time for its own steps.

#include <cstdint>

class Pacer {
public:
    // One unit: the reference run (300 units a step, 861260 steps) lasts
    // about 20 s at the start position of the speed slider.
    static constexpr double UnitNs = 77.0;

    // Calibrates: a millisecond or two of the arithmetic.
    Pacer();

    // Delays `units` units; nothing at all for 0.
    void Delay(int units) {
        if (units > 0) DelayUnits(units);
    }

    double NsPerIteration() const { return estimate_.NsPerIteration(); }
    double IterationsPerUnit() const { return iterationsPerUnit_; }

    // Runs `n` iterations of the arithmetic.
    static void Work(std::int64_t n);

    // ---- the arithmetic of the calibration, apart from any clock

    // Iterations a unit needs when one iteration costs `nsPerIteration`.
    static double IterationsPerUnitFor(double nsPerIteration);

    // The whole iterations of `wanted` plus what earlier calls left over;
    // the fraction is carried to the next call, so none is lost over a run.
    static std::int64_t WholeIterations(double wanted, double& carry);

    // The median of `count` measurements (reorders them).
    static double Median(double* values, int count);

    // The cost of one iteration in wall time, from measured delays.
    class Estimate {
    public:
        // Measurements are gathered until they cover this much wall time.
        static constexpr double WindowNs = 20e6;
        // However long the delays took (a suspended machine), an iteration is
        // taken to cost at most this many times its cost at start-up.
        static constexpr double MostSlower = 16;

        explicit Estimate(double startNsPerIteration = 10);
        // A delay of `iterations` took `ns`. Once the recorded delays cover
        // the window, the estimate becomes their time over their iterations;
        // returns true then.
        bool Record(double ns, std::int64_t iterations);
        double NsPerIteration() const { return ns_; }

    private:
        double start_, ns_;
        double windowNs_ = 0, windowIterations_ = 0;
    };

private:
    void DelayUnits(int units);

    Estimate estimate_;
    double iterationsPerUnit_ = 0;
    double carry_ = 0;
};
