#pragma once

// The pacing delay: units of pure arithmetic (no sleeping, no event
// processing) whose length in time is the same on every machine. How many
// iterations of the arithmetic make a unit is measured against the clock:
// at start-up from a few short batches (their median, so that a batch the
// scheduler interrupted does not count), then during runs from the delay
// work itself, over about 20 ms at a time, so that a changing processor
// clock is followed. The work is timed, and what it fell short of or went
// beyond its due is owed to the next delays: the delays add up to their
// units on the wall clock even while the estimate lags behind, and on a busy
// machine the time other programs take from them counts as delay. So does a
// stall between two delays (the processor taken while the run steps, draws or
// passes events), when it is longer than the run's own work between delays
// ever takes and shorter than a hold: the pace keeps to the clock, not to
// the work done. The debt is bounded: a stall of up to a quarter of a second
// is made up by the delays after it, a longer one (a suspended machine) is
// not, and no delay outlasts an event interval.
//
// Reading the clock costs about as much as a unit, and a timed delay leaves
// part of its clock reads out of its own time. So short delays are gathered:
// their units are owed until they come to a batch of some microseconds, which
// is then worked off and timed at once. To the eye and to the event gate
// (a millisecond) that is the same as an even pace; the clock reads then
// cost a fraction of a percent even at one unit a step.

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
        if (units <= 0) return;
        owedNs_ += units * UnitNs;
        if (BatchDue(owedNs_)) WorkOffDebt();
    }

    // Time the program spent handing control to a browser, which counts as
    // delay already made: taken off the next delays, within the bounds.
    static void Credit(double ns);
    double NsPerIteration() const { return estimate_.NsPerIteration(); }
    double IterationsPerUnit() const { return iterationsPerUnit_; }

    // Runs `n` iterations of the arithmetic.
    static void Work(std::int64_t n);

    // ---- the arithmetic of the calibration, apart from any clock

    // Iterations a unit needs when one iteration costs `nsPerIteration`.
    static double IterationsPerUnitFor(double nsPerIteration);

    // Whether the time owed is worth a timed batch of work.
    static bool BatchDue(double owedNs) { return owedNs >= BatchNs; }
    static constexpr double BatchNs = 20e3;
    // The whole iterations that fill the time owed (none when nothing is).
    static std::int64_t IterationsFor(double owedNs, double nsPerIteration);
    // What is owed after a delay that took `tookNs`, kept within the bounds;
    // the fraction of an iteration a delay cannot fill is carried this way too.
    static double StillOwed(double owedNs, double tookNs);
    static constexpr double MostOwedNs = 1e6;       // one event interval
    static constexpr double MostAheadNs = 250e6;    // a quarter of a second
    // What is owed after `gapNs` passed between the end of one batch and the
    // start of the next: a gap counts from StallNs on, up to MostAheadNs
    // (longer, the run was held or the machine asleep).
    static double AfterGap(double owedNs, double gapNs);
    static constexpr double StallNs = 2e6;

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
    void WorkOffDebt();

    Estimate estimate_;
    double iterationsPerUnit_ = 0;
    double owedNs_ = 0;
    std::int64_t lastEndNs_ = 0;  // when the last batch ended, on the steady clock; 0 before any
};
