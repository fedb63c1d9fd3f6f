// The voltage trace, through the real window: TraceBitmap, the screen
// surface PaintBox2 and the cover.

#include "Fixture.h"

#include "simulation/Model.h"

#include <cmath>
#include <vector>

namespace {

const QRgb Yellow = qRgb(255, 255, 0);
const QRgb White = qRgb(255, 255, 255);

// What the trace looked like at one moment of a run.
struct Snapshot {
    long long step = -1;  // the step just completed
    long double sweepTime = 0;
    QImage bitmap;   // TraceBitmap
    QImage surface;  // PaintBox2's surface, as RGB32
};

// Starts a run and holds it once at or after each of the given times, right
// after the first step there that plots a trace point, so that the screen
// should show exactly what TraceBitmap holds. Takes a snapshot in the hold
// and calls `inHold`; then it resumes, and after the last hold it ends the
// run with Löschen. Returns the snapshots taken.
std::vector<Snapshot> RunWithHolds(TForm1& form, const std::vector<long double>& times,
                                   const std::function<void()>& inHold = {}) {
    std::vector<Snapshot> shots;
    long long pausedAt = -1;
    QTimer probe;
    probe.setInterval(0);  // fires at every pass of event processing
    QObject::connect(&probe, &QTimer::timeout, [&] {
        SimulationState& s = form.State;
        if (form.RunDepth == 0 || shots.size() >= times.size()) return;
        const long long n = std::llrint(s.SimTime / Model::TimeStep);
        if (pausedAt >= 0) {
            if (!s.Paused || n != pausedAt + 1) return;  // not yet in the hold
            Snapshot shot;
            shot.step = pausedAt;
            shot.sweepTime = s.SweepTime;
            shot.bitmap = form.Trace.TraceBitmap.copy();
            shot.surface = form.PaintBox2->Surface().convertToFormat(QImage::Format_RGB32);
            shots.push_back(shot);
            if (inHold) inHold();
            pausedAt = -1;
            form.Gate.Enabled = true;
            if (shots.size() == times.size())
                form.Button7->click();
            else
                form.Button15->click();
            return;
        }
        // With the gate on, passes come only about every millisecond; a
        // while ahead of the hold let every step offer its events.
        if (s.SimTime >= times[shots.size()] - 0.1e-6L) form.Gate.Enabled = false;
        if (s.SimTime >= times[shots.size()] && n % Model::TraceCadence == 0) {
            form.Button14->click();
            pausedAt = n;
        }
    });
    probe.start();
    // A hold near the start needs the run's very first pass of event processing.
    if (times.front() <= 0.1e-6L) form.Gate.Enabled = false;
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    probe.stop();
    form.Gate.Enabled = true;
    return shots;
}

int CountDifferences(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Rows holding at least one yellow pixel, from the top.
QList<int> YellowRows(const QImage& bitmap) {
    QList<int> rows;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) == Yellow) {
                rows << y;
                break;
            }
    return rows;
}

// Whether column x differs from the background anywhere.
bool ColumnDrawn(const QImage& bitmap, const QImage& background, int x) {
    for (int y = 0; y < bitmap.height(); ++y)
        if (bitmap.pixel(x, y) != background.pixel(x, y)) return true;
    return false;
}

}  // namespace

class TestTrace : public QObject {
    Q_OBJECT
private slots:
    void firstPoint_data();
    void firstPoint();
    void curveRows_data();
    void curveRows();
    void sweepRestartsOnCleanBackground();
    void partialCopiesEqualWholeCopy_data();
    void partialCopiesEqualWholeCopy();
    void uncoverShowsTrace_data();
    void uncoverShowsTrace();
};

void TestTrace::firstPoint_data() {
    QTest::addColumn<int>("volts");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<int>("row");
    QTest::newRow("560 V") << 560 << false << 55;
    QTest::newRow("1000 V") << 1000 << false << 27;
    QTest::newRow("0 V") << 0 << false << 91;
    QTest::newRow("560 V, second run") << 560 << true << 55;
}

// Step 0: a white marker over the voltage axis and the first point in column
// 48; nothing else, also when an earlier run has drawn all over the picture.
void TestTrace::firstPoint() {
    QFETCH(int, volts);
    QFETCH(bool, afterRun);
    QFETCH(int, row);
    auto form = MakeForm();
    form->ScrollBar2->setValue(volts);
    if (afterRun) RunWithHolds(*form, {1.5e-6L});
    const std::vector<Snapshot> shots = RunWithHolds(*form, {0});
    QCOMPARE(shots.size(), size_t(1));
    const Snapshot& shot = shots[0];
    QCOMPARE(shot.step, 0LL);

    const QImage& background = form->Image8->Picture();
    QImage expected = background.copy();
    for (int y = 11; y <= 170; ++y) expected.setPixel(48, y, White);
    expected.setPixel(48, row, Yellow);
    QCOMPARE(CountDifferences(shot.bitmap, expected), 0);
    QCOMPARE(shot.surface, shot.bitmap);
}

void TestTrace::curveRows_data() {
    QTest::addColumn<int>("volts");
    QTest::addColumn<long double>("holdAt");  // 0: the run ends at the rim
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("0 V on the time axis") << 0 << 0.5e-6L << 91 << 91;
    QTest::newRow("560 V") << 560 << 0.0L << 54 << 128;
    QTest::newRow("1200 V spans the voltage axis") << 1200 << 0.0L << 11 << 171;
}

// The curve's rows reach exactly the peak voltage's rows, both ways.
void TestTrace::curveRows() {
    QFETCH(int, volts);
    QFETCH(long double, holdAt);
    QFETCH(int, top);
    QFETCH(int, bottom);
    auto form = MakeForm();
    form->ScrollBar2->setValue(volts);
    QImage bitmap;
    if (holdAt > 0) {
        const std::vector<Snapshot> shots = RunWithHolds(*form, {holdAt});
        QCOMPARE(shots.size(), size_t(1));
        bitmap = shots[0].bitmap;
    } else {
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QVERIFY(!Model::InsideRim(form->State));
        bitmap = form->Trace.TraceBitmap;
    }
    const QList<int> rows = YellowRows(bitmap);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first(), top);
    QCOMPARE(rows.last(), bottom);
}

// 200 V takes about 4.6 us to the rim: the first sweep reaches the right end,
// the second starts at column 48 on the bare background.
void TestTrace::sweepRestartsOnCleanBackground() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(200);
    const std::vector<Snapshot> shots = RunWithHolds(*form, {2.45e-6L, 2.7e-6L});
    QCOMPARE(shots.size(), size_t(2));
    const QImage& background = form->Image8->Picture();
    const Snapshot& late = shots[0];
    const Snapshot& restarted = shots[1];

    // The first sweep drew far to the right.
    QVERIFY(late.sweepTime > 2.4e-6L);
    bool drawnRight = false;
    for (int x = 960; x <= 998 && !drawnRight; ++x) drawnRight = ColumnDrawn(late.bitmap, background, x);
    QVERIFY(drawnRight);

    // The sweep restarted at the first test (every 500 steps) beyond 2.5 us.
    const long long sweepSteps = std::llrint(restarted.sweepTime / Model::TimeStep);
    const long long restartStep = restarted.step + 1 - sweepSteps;
    QCOMPARE(restartStep % 500, 0LL);
    QVERIFY(restartStep * Model::TimeStep > 2.5e-6L);
    QVERIFY((restartStep - 500) * Model::TimeStep <= 2.5e-6L);

    // New drawing from column 48 to the current column; beyond it the bare background.
    const int current = 48 + int(std::nearbyint(restarted.sweepTime * 380e6L));
    QVERIFY(ColumnDrawn(restarted.bitmap, background, 48));
    QVERIFY(ColumnDrawn(restarted.bitmap, background, current - 1));
    for (int x = current + 1; x < background.width(); ++x)
        QVERIFY2(!ColumnDrawn(restarted.bitmap, background, x), qPrintable(QString("column %1").arg(x)));
    for (int x = 0; x < 48; ++x) QVERIFY(!ColumnDrawn(restarted.bitmap, background, x));
    QCOMPARE(restarted.surface, restarted.bitmap);
}

void TestTrace::partialCopiesEqualWholeCopy_data() {
    QTest::addColumn<long double>("at");
    QTest::addColumn<bool>("uncovered");
    QTest::addColumn<bool>("refreshed");  // the strip repainted bare shortly before
    QTest::newRow("early, covered") << 0.05e-6L << false << false;
    QTest::newRow("mid-run, covered") << 0.9e-6L << false << false;
    QTest::newRow("mid-run, uncovered") << 0.9e-6L << true << false;
    QTest::newRow("mid-run, after a refresh") << 0.9e-6L << true << true;
    QTest::newRow("near the rim, covered") << 1.7e-6L << false << false;
}

// The screen surface after a trace point holds exactly the whole TraceBitmap,
// however many partial copies made it so.
void TestTrace::partialCopiesEqualWholeCopy() {
    QFETCH(long double, at);
    QFETCH(bool, uncovered);
    QFETCH(bool, refreshed);
    auto form = MakeForm();
    if (uncovered) QTest::mouseClick(form->Button19, Qt::LeftButton);
    std::vector<long double> times{at};
    if (refreshed) times.insert(times.begin(), at - 0.2e-6L);
    int holds = 0;
    const std::vector<Snapshot> shots = RunWithHolds(*form, times, [&] {
        if (refreshed && ++holds == 1) form->PaintBox2->Refresh();
    });
    QCOMPARE(shots.size(), times.size());
    const Snapshot& shot = shots.back();
    QVERIFY(shot.step * Model::TimeStep >= at);
    QVERIFY(!YellowRows(shot.bitmap).isEmpty());
    QCOMPARE(shot.surface, shot.bitmap);
}

void TestTrace::uncoverShowsTrace_data() {
    QTest::addColumn<bool>("afterRun");
    QTest::newRow("before any run") << false;
    QTest::newRow("after a run") << true;
}

// "einblenden" shows TraceBitmap on the screen at once; "ausblenden" covers it again.
void TestTrace::uncoverShowsTrace() {
    QFETCH(bool, afterRun);
    auto form = MakeForm();
    QVERIFY(form->Panel20->isVisible());
    if (afterRun) {
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QVERIFY(!Model::InsideRim(form->State));
        QVERIFY(!YellowRows(form->Trace.TraceBitmap).isEmpty());
    } else {
        QCOMPARE(form->Trace.TraceBitmap, form->Image8->Picture());
    }
    // A repaint of the strip leaves only the background on it until the next copy.
    form->PaintBox2->Refresh();
    QTest::mouseClick(form->Button19, Qt::LeftButton);
    QVERIFY(!form->Panel20->isVisible());
    const QImage screen =
        form->Page->grab(form->PaintBox2->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    // Everywhere but under "ausblenden", which lies on top of the strip.
    const QRect button = form->Button18->geometry().translated(-form->PaintBox2->pos());
    QImage expected = form->Trace.TraceBitmap.copy();
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (button.contains(x, y)) expected.setPixel(x, y, screen.pixel(x, y));
    QCOMPARE(screen, expected);

    QTest::mouseClick(form->Button18, Qt::LeftButton);
    QVERIFY(form->Panel20->isVisible());
}

QTEST_MAIN(TestTrace)
#include "tst_trace.moc"
