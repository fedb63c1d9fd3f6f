// The pacing delay's calibration arithmetic. How long a unit really lasts
// is a benchmark figure, not a test.

#include "toolkit/Pacing.h"

#include <QTest>

#include <cmath>

class TestPacing : public QObject {
    Q_OBJECT
private slots:
    void iterationsPerUnit_data();
    void iterationsPerUnit();
    void fractionsCarried_data();
    void fractionsCarried();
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

// Over a whole run no fraction of an iteration is lost or gained, and every
// call does the whole part of its share, or one more.
void TestPacing::fractionsCarried_data() {
    QTest::addColumn<double>("iterationsPerUnit");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("calls");
    QTest::newRow("halves") << 2.5 << 1 << 4;
    QTest::newRow("less than one a call") << 0.3 << 1 << 1000;
    QTest::newRow("reference run at 700") << 9.1634 << 300 << 861260;
    QTest::newRow("slowest pacing") << 11.97 << 1000 << 100000;
}

void TestPacing::fractionsCarried() {
    QFETCH(double, iterationsPerUnit);
    QFETCH(int, units);
    QFETCH(int, calls);
    const double share = units * iterationsPerUnit;
    double carry = 0;
    std::int64_t total = 0;
    for (int i = 0; i < calls; ++i) {
        const std::int64_t n = Pacer::WholeIterations(share, carry);
        QVERIFY(n == std::int64_t(std::floor(share)) || n == std::int64_t(std::floor(share)) + 1);
        QVERIFY(carry >= 0 && carry < 1);
        total += n;
    }
    QVERIFY2(std::fabs(total + carry - share * calls) < 1e-3, qPrintable(QString::number(total)));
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
