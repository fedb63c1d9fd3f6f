// The pacing delay's calibration arithmetic. How long a unit really lasts
// is a benchmark figure, not a test.

#include "toolkit/Pacing.h"

#include <QTest>

#include <algorithm>
#include <cmath>

class TestPacing : public QObject {
    Q_OBJECT
private slots:
    void iterationsPerUnit_data();
    void iterationsPerUnit();
    void delaysAddUp_data();
    void delaysAddUp();
    void nothingOwedNothingDone();
    void stallsBetweenDelays_data();
    void stallsBetweenDelays();
    void estimate_data();
    void estimate();
    void startUpMedianIgnoresInterruptedBatches();
    void calibratedPacer();
};

void TestPacing::iterationsPerUnit_data() {
    QTest::addColumn<double>("nsPerIteration");
    QTest::addColumn<double>("iterations");
    QTest::newRow("fast processor") << 7.7 << 10.0;
    QTest::newRow("one a unit") << Pacer::UnitNs << 1.0;
    QTest::newRow("slow processor") << 2 * Pacer::UnitNs << 0.5;
}

void TestPacing::iterationsPerUnit() {
    QFETCH(double, nsPerIteration);
    QFETCH(double, iterations);
    QCOMPARE(Pacer::IterationsPerUnitFor(nsPerIteration), iterations);
}

// A run of delays, each timed by a clock on which an iteration costs
// `nsPerIteration` and, every `every`-th delay, another program takes
// `stolenNs` from it, while the pacer's estimate of the cost is `estimate`:
// the delays add up to their units on that clock (up to the debt left at the
// end), and no fraction of an iteration is lost or gained. Short delays are
// gathered into batches: work, and the clock reads that time it, come only
// once a batch is owed, and then last about a batch.
void TestPacing::delaysAddUp_data() {
    QTest::addColumn<double>("nsPerIteration");
    QTest::addColumn<double>("estimate");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("every");
    QTest::addColumn<double>("stolenNs");
    QTest::newRow("estimate right") << 9.0 << 9.0 << 300 << 0 << 0.0;
    QTest::newRow("a unit of a few iterations") << 9.0 << 9.0 << 1 << 0 << 0.0;
    QTest::newRow("eight units") << 9.0 << 9.0 << 8 << 0 << 0.0;
    QTest::newRow("one unit, estimate too high") << 9.0 << 12.0 << 1 << 0 << 0.0;
    QTest::newRow("one unit, estimate too low") << 9.0 << 6.0 << 1 << 0 << 0.0;
    QTest::newRow("one unit, busy machine") << 9.0 << 9.0 << 1 << 40 << 500000.0;
    // Six programs to a processor: this one waits 30 ms at a time.
    QTest::newRow("crowded machine") << 9.0 << 9.0 << 300 << 2000 << 30e6;
    QTest::newRow("estimate too high") << 9.0 << 12.0 << 300 << 0 << 0.0;
    QTest::newRow("estimate too low") << 9.0 << 6.0 << 300 << 0 << 0.0;
    QTest::newRow("busy machine") << 9.0 << 9.0 << 300 << 40 << 500000.0;
    QTest::newRow("slowest pacing, long interruptions") << 9.0 << 9.0 << 1000 << 700 << 2000000.0;
}

void TestPacing::delaysAddUp() {
    QFETCH(double, nsPerIteration);
    QFETCH(double, estimate);
    QFETCH(int, units);
    QFETCH(int, every);
    QFETCH(double, stolenNs);
    constexpr int Calls = 100000;
    double owed = 0, wall = 0;
    for (int i = 1; i <= Calls; ++i) {
        owed += units * Pacer::UnitNs;
        // Nothing done, no clock read: the time owed waits for a batch.
        if (!Pacer::BatchDue(owed)) continue;
        const std::int64_t n = Pacer::IterationsFor(owed, estimate);
        QVERIFY(n >= 0);
        // However wrong the estimate, one delay never lasts much beyond its share and the debt.
        QVERIFY(n * nsPerIteration <= (units * Pacer::UnitNs + Pacer::MostOwedNs) * nsPerIteration / estimate + 1);
        // A batch is worth its clock reads.
        QVERIFY(n * nsPerIteration >= Pacer::BatchNs * std::min(1.0, nsPerIteration / estimate) - nsPerIteration);
        const double took = n * nsPerIteration + (every && i % every == 0 ? stolenNs : 0);
        wall += took;
        owed = Pacer::StillOwed(owed, took);
        QVERIFY(owed >= -Pacer::MostAheadNs && owed <= Pacer::MostOwedNs);
    }
    const double due = double(Calls) * units * Pacer::UnitNs;
    QVERIFY2(std::fabs(wall + owed - due) < 1e-6 * due, qPrintable(QString("%1 of %2 ns").arg(wall).arg(due)));
}

void TestPacing::nothingOwedNothingDone() {
    QCOMPARE(Pacer::IterationsFor(0, 9), std::int64_t(0));
    QCOMPARE(Pacer::IterationsFor(-5000, 9), std::int64_t(0));
    QCOMPARE(Pacer::IterationsFor(8.9, 9), std::int64_t(0));
    QCOMPARE(Pacer::IterationsFor(90, 9), std::int64_t(10));
    // A stall far beyond a frame is not made up in full, nor a debt run up.
    QCOMPARE(Pacer::StillOwed(1000, 5e9), -Pacer::MostAheadNs);
    QCOMPARE(Pacer::StillOwed(5e9, 0), Pacer::MostOwedNs);
}

// Time that passes between two batches counts as delay when it is a stall
// (the processor taken while the run stepped or drew), not when it is the
// run's own work between two delays, nor when the run was held.
void TestPacing::stallsBetweenDelays_data() {
    QTest::addColumn<double>("gapNs");
    QTest::addColumn<bool>("counted");
    QTest::newRow("a step between") << 300.0 << false;
    QTest::newRow("an event pass between") << 200e3 << false;
    QTest::newRow("taken for a time slice") << 4e6 << true;
    QTest::newRow("taken for a tenth of a second") << 100e6 << true;
    QTest::newRow("held") << 3e9 << false;
}

void TestPacing::stallsBetweenDelays() {
    QFETCH(double, gapNs);
    QFETCH(bool, counted);
    QCOMPARE(Pacer::AfterGap(5000, gapNs), counted ? Pacer::StillOwed(5000, gapNs) : 5000.0);
    // Delays of 300 units with such a gap before every 2000th: on the clock
    // the gaps that count and the delays add up to the delays' units.
    constexpr double NsPerIteration = 9;
    constexpr int Calls = 100000;
    double owed = 0, wall = 0, uncounted = 0;
    for (int i = 1; i <= Calls; ++i) {
        owed += 300 * Pacer::UnitNs;
        if (!Pacer::BatchDue(owed)) continue;
        if (i % 2000 == 0) {
            wall += gapNs;
            if (!counted) uncounted += gapNs;
            owed = Pacer::AfterGap(owed, gapNs);
        }
        const double took = double(Pacer::IterationsFor(owed, NsPerIteration)) * NsPerIteration;
        wall += took;
        owed = Pacer::StillOwed(owed, took);
    }
    const double due = double(Calls) * 300 * Pacer::UnitNs;
    QVERIFY2(std::fabs(wall - uncounted + owed - due) < 1e-6 * due,
             qPrintable(QString("%1 of %2 ns").arg(wall - uncounted).arg(due)));
}

// Delays of one kind recorded until they cover the window, then the estimate.
void TestPacing::estimate_data() {
    QTest::addColumn<double>("nsPerCall");
    QTest::addColumn<int>("iterationsPerCall");
    QTest::addColumn<double>("expected");
    // Start-up cost 10 ns an iteration.
    QTest::newRow("as at start-up") << 23000.0 << 2300 << 10.0;
    QTest::newRow("processor clock halved") << 46000.0 << 2300 << 20.0;
    QTest::newRow("faster clock") << 15000.0 << 2300 << 15000.0 / 2300;
    // Other programs take two thirds of the time: a third of the arithmetic
    // then fills the unit.
    QTest::newRow("busy machine") << 69000.0 << 2300 << 30.0;
    QTest::newRow("suspended") << 5e9 << 2300 << 10.0 * Pacer::Estimate::MostSlower;
    QTest::newRow("calls shorter than an iteration") << 50.0 << 1 << 50.0;
}

void TestPacing::estimate() {
    QFETCH(double, nsPerCall);
    QFETCH(int, iterationsPerCall);
    QFETCH(double, expected);
    Pacer::Estimate estimate(10);
    const int callsInWindow = int(std::ceil(Pacer::Estimate::WindowNs / nsPerCall));
    for (int i = 1; i < callsInWindow; ++i) {
        QVERIFY(!estimate.Record(nsPerCall, iterationsPerCall));
        QCOMPARE(estimate.NsPerIteration(), 10.0);  // unchanged until the window is full
    }
    QVERIFY(estimate.Record(nsPerCall, iterationsPerCall));
    QCOMPARE(estimate.NsPerIteration(), expected);
    // The next window starts empty.
    QVERIFY(!estimate.Record(Pacer::Estimate::WindowNs / 2, 2000000));
    QVERIFY(estimate.Record(Pacer::Estimate::WindowNs / 2, 2000000));
    QCOMPARE(estimate.NsPerIteration(), 5.0);
}

void TestPacing::startUpMedianIgnoresInterruptedBatches() {
    double costs[] = {8.4, 8.5, 950.0, 8.3, 8.4, 8.6, 2000.0, 8.4, 8.5};
    QCOMPARE(Pacer::Median(costs, 9), 8.5);
}

// A fresh pacer has an estimate from start-up, and a delay of nothing
// changes nothing.
void TestPacing::calibratedPacer() {
    Pacer pace;
    QVERIFY(pace.NsPerIteration() > 0);
    QCOMPARE(pace.IterationsPerUnit(), Pacer::IterationsPerUnitFor(pace.NsPerIteration()));
    const double before = pace.IterationsPerUnit();
    for (int i = 0; i < 1000; ++i) pace.Delay(0);
    QCOMPARE(pace.IterationsPerUnit(), before);
}

QTEST_MAIN(TestPacing)
#include "tst_pacing.moc"
