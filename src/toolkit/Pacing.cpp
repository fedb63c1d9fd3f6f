#include "toolkit/Pacing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace {
// Volatile so that the delay stays real arithmetic the optimiser cannot drop.
volatile double PaceSeed = 0.234;
volatile double PaceSink = 0;
// The time the program has handed to the browser since the last batch: one
// per process, like the page it yields from.
double CreditNs = 0;

using Clock = std::chrono::steady_clock;

std::int64_t NsOnClock() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double NsSince(Clock::time_point t0) { return std::chrono::duration<double, std::nano>(Clock::now() - t0).count(); }

double StartUpCost() {
    // Warm up (caches, the processor clock), then batches of about 40 us.
    constexpr std::int64_t Batch = 4096;
    constexpr int Batches = 15;
    Pacer::Work(Batch);
    double costs[Batches];
    for (double& cost : costs) {
        const auto t0 = Clock::now();
        Pacer::Work(Batch);
        cost = NsSince(t0) / Batch;
    }
    const double median = Pacer::Median(costs, Batches);
    if (median > 0) return median;
    // A clock too coarse for a batch (a browser's, to a tenth of a
    // millisecond): batches timed together until it has moved a few ticks.
    std::int64_t n = 0;
    const auto t0 = Clock::now();
    do {
        Pacer::Work(Batch);
        n += Batch;
    } while (NsSince(t0) < 2e6);
    return NsSince(t0) / double(n);
}
}  // namespace

void Pacer::Work(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
        const double c = PaceSeed;
        const double v = std::sin(c * c * std::sqrt(c));
        PaceSink = v * v;
    }
}

double Pacer::IterationsPerUnitFor(double nsPerIteration) { return UnitNs / nsPerIteration; }

// Rounds down: 260 units owe 20020 ns, which at 9 ns an iteration gives 2224, and the remainder
// stays owed.
std::int64_t Pacer::IterationsFor(double owedNs, double nsPerIteration) {
    return owedNs > 0 ? static_cast<std::int64_t>(std::floor(owedNs / nsPerIteration)) : 0;
}

// A negative result is time ahead: 20020 ns owed and 20100 taken leaves -80, which the next delays
// use up first.
double Pacer::StillOwed(double owedNs, double tookNs) { return std::clamp(owedNs - tookNs, -MostAheadNs, MostOwedNs); }

double Pacer::AfterGap(double owedNs, double gapNs) {
    return gapNs >= StallNs && gapNs < MostAheadNs ? StillOwed(owedNs, gapNs) : owedNs;
}

double Pacer::Median(double* values, int count) {
    std::nth_element(values, values + count / 2, values + count);
    return values[count / 2];
}

Pacer::Estimate::Estimate(double startNsPerIteration) : start_(startNsPerIteration), ns_(startNsPerIteration) {}

bool Pacer::Estimate::Record(double ns, std::int64_t iterations) {
    if (!(ns >= 0) || iterations <= 0) return false;
    windowNs_ += ns;
    windowIterations_ += static_cast<double>(iterations);
    if (windowNs_ < WindowNs) return false;
    // The cap is relative to the start-up cost, not to the last estimate, so repeated stalls
    // cannot raise it step by step.
    ns_ = std::min(windowNs_ / windowIterations_, start_ * MostSlower);
    windowNs_ = 0;
    windowIterations_ = 0;
    return true;
}

// estimate_ must stay declared before iterationsPerUnit_, since members are initialised in
// declaration order.
Pacer::Pacer() : estimate_(StartUpCost()), iterationsPerUnit_(IterationsPerUnitFor(estimate_.NsPerIteration())) {}

void Pacer::Credit(double ns) { CreditNs += ns; }

void Pacer::WorkOffDebt() {
    const std::int64_t start = NsOnClock();
    // Time handed to the browser counts as delay; of the gap since the last
    // batch, what is left of it, where it is a stall, is made up too.
    const double credit = std::exchange(CreditNs, 0.0);
    if (credit > 0) owedNs_ = StillOwed(owedNs_, credit);
    if (lastEndNs_ != 0) owedNs_ = AfterGap(owedNs_, double(start - lastEndNs_) - credit);
    if (credit > 0 && !BatchDue(owedNs_)) {
        lastEndNs_ = start;
        return;
    }
    const std::int64_t n = IterationsFor(owedNs_, estimate_.NsPerIteration());
    Work(n);
    lastEndNs_ = NsOnClock();
    const double took = double(lastEndNs_ - start);
    owedNs_ = StillOwed(owedNs_, took);
    if (n > 0 && estimate_.Record(took, n))
        iterationsPerUnit_ = IterationsPerUnitFor(estimate_.NsPerIteration());
}
