// The orbit view, through the real window and once on its own: the mapping
// of positions to pixels, the trajectory in OrbitBitmap, the marker on the
// screen surface, the polarity signs and the restoring of the view.

#include "Fixture.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb MarkerFill = qRgb(65, 65, 65);

QImage AsSurface(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// What the orbit view shows: its drawing surface over the picture beneath,
// which shows through where nothing was drawn since the surface was cleared.
QImage Shown(const PaintBox* surface, const PictureControl* picture) {
    QImage image = AsSurface(picture->Picture());
    QPainter p(&image);
    p.drawImage(0, 0, surface->Surface());
    return image;
}
QImage Shown(const TForm1& form) { return Shown(form.PaintBox1, form.Image2); }

// What the view must show: the whole of OrbitBitmap, and the marker on top if asked.
QImage Expected(const TForm1& form, bool marker) {
    QImage image = AsSurface(form.Orbit.OrbitBitmap);
    if (marker) {
        Canvas canvas(&image);
        canvas.PenColor = Red;
        canvas.PenWidth = 2;
        canvas.BrushColor = MarkerFill;
        const int x = form.State.MarkerX, y = form.State.MarkerY;
        canvas.Ellipse(x - 5, y - 5, x + 5, y + 5);
    }
    return image;
}

// Empty when both show the same pixels, else the first pixel that differs.
QString Difference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) return "sizes differ";
    const QImage a = AsSurface(actual), e = AsSurface(expected);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y))
                return QString("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(e.pixel(x, y), 8, 16);
    return {};
}

#define VERIFY_SAME(actual, expected)                                   \
    do {                                                                \
        const QString diff = Difference(actual, expected);              \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                     \
    } while (false)

// Presses START and calls `during` at every pass of event processing inside the run.
void Run(TForm1& form, const std::function<void()>& during = {}) {
    QTimer ticker;  // a zero timer fires once per pass
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (form.RunDepth > 0 && during) during();
    });
    ticker.start();
    QTest::mouseClick(form.Button6, Qt::LeftButton);
}

double FromCentre(int x, int y) { return std::hypot(x - 270.0, y - 270.0); }

// The pixels where OrbitBitmap differs from the dee picture, summarised.
struct PathPixels {
    int count = 0;
    int notBlack = 0;
    int nearStart = 0;  // within 3 px of (270, 249)
    int nearRim = 0;    // 245 to 253 px from the centre
    int beyond = 0;     // more than 253 px from the centre
    int inner = 0;      // less than 100 px from the centre
    int rings[25] = {};  // by distance from the centre, 10 px each
};

PathPixels Trajectory(const TForm1& form) {
    const QImage bitmap = form.Orbit.OrbitBitmap.convertToFormat(QImage::Format_RGB32);
    const QImage dees = form.Image2->Picture().convertToFormat(QImage::Format_RGB32);
    PathPixels p;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) == dees.pixel(x, y)) continue;
            ++p.count;
            if (bitmap.pixel(x, y) != Black) ++p.notBlack;
            const double r = FromCentre(x, y);
            if (std::hypot(x - 270.0, y - 249.0) <= 3) ++p.nearStart;
            if (r >= 245 && r <= 253) ++p.nearRim;
            if (r > 253) ++p.beyond;
            if (r < 100) ++p.inner;
            if (r < 250) ++p.rings[int(r) / 10];
        }
    return p;
}

}  // namespace

class TestOrbit : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void firstStepOfRun();
    void referenceRun();
    void trajectoryOff();
    void screenFollowsBitmap_data();
    void screenFollowsBitmap();
    void repaint_data();
    void repaint();
    void signs_data();
    void signs();
    void signsWithoutVoltage();
    void noMarkerBeforeFirstRun();
    void loeschenAtDrawingStepLeavesBareViews_data();
    void loeschenAtDrawingStepLeavesBareViews();
    void withoutWindow();
};

void TestOrbit::mapping_data() {
    QTest::addColumn<double>("rim");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("markerX");
    QTest::addColumn<int>("markerY");
    QTest::newRow("rim, right") << 0.06 << 0.06 << 0.0 << 520 << 270;
    QTest::newRow("rim, bottom") << 0.06 << 0.0 << -0.06 << 270 << 520;
    QTest::newRow("rim, left") << 0.06 << -0.06 << 0.0 << 20 << 270;
    QTest::newRow("rim, top") << 0.06 << 0.0 << 0.06 << 270 << 20;
    QTest::newRow("start") << 0.06 << 0.0 << 0.005 << 270 << 249;
    // With a rim of 250 m one metre is one pixel, so halves are exact ties.
    QTest::newRow("tie x 0.5 -> even 270") << 250.0 << 0.5 << 0.0 << 270 << 270;
    QTest::newRow("tie x 1.5 -> even 272") << 250.0 << 1.5 << 0.0 << 272 << 270;
    QTest::newRow("tie x -0.5 -> even 270") << 250.0 << -0.5 << 0.0 << 270 << 270;
    QTest::newRow("tie x -1.5 -> even 268") << 250.0 << -1.5 << 0.0 << 268 << 270;
    QTest::newRow("tie y 0.5 -> even 0") << 250.0 << 0.0 << 0.5 << 270 << 270;
    QTest::newRow("tie y 1.5 -> even 2") << 250.0 << 0.0 << 1.5 << 270 << 268;
    QTest::newRow("tie y -2.5 -> even -2") << 250.0 << 0.0 << -2.5 << 270 << 272;
    QTest::newRow("marker cut at the top-left") << 250.0 << -273.0 << 268.0 << -3 << 2;
    QTest::newRow("marker cut at the bottom-right") << 250.0 << 269.0 << -269.0 << 539 << 539;
}

// Each case follows a step at the centre, so the old marker must go as well.
void TestOrbit::mapping() {
    QFETCH(double, rim);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, markerX);
    QFETCH(int, markerY);
    auto form = MakeForm();
    SimulationState& s = form->State;
    s.RimRadius = rim;
    s.Pos = {0, 0};
    form->Orbit.DrawOrbitStep();
    QCOMPARE(s.MarkerX, 270);
    QCOMPARE(s.MarkerY, 270);
    s.Pos = {x, y};
    form->Orbit.DrawOrbitStep();
    QCOMPARE(s.MarkerX, markerX);
    QCOMPARE(s.MarkerY, markerY);
    VERIFY_SAME(Shown(*form), Expected(*form, true));
}

void TestOrbit::firstStepOfRun() {
    auto form = MakeForm();
    form->Gate.Enabled = false;
    // Stopped in the first step, so only the DrawOrbitStep of step 0 runs.
    Run(*form, [&] { form->State.StopRequested = true; });
    QCOMPARE(form->State.MarkerX, 270);
    QCOMPARE(form->State.MarkerY, 249);
    VERIFY_SAME(form->Orbit.OrbitBitmap, form->Image2->Picture());
    const QImage& surface = form->PaintBox1->Surface();
    VERIFY_SAME(Shown(*form), Expected(*form, true));
    QCOMPARE(surface.pixel(270, 249), MarkerFill);
    QCOMPARE(surface.pixel(265, 249), Red);
}

void TestOrbit::referenceRun() {
    auto form = MakeForm();
    Run(*form);
    const PathPixels path = Trajectory(*form);
    QCOMPARE(path.notBlack, 0);
    QVERIFY(path.nearStart > 0);
    QVERIFY(path.nearRim > 0);
    QCOMPARE(path.beyond, 0);
    for (int ring = 3; ring < 25; ++ring) QVERIFY2(path.rings[ring] > 0, qPrintable(QString::number(ring * 10)));
    const double r = FromCentre(form->State.MarkerX, form->State.MarkerY);
    QVERIFY2(r >= 249 && r <= 253, qPrintable(QString::number(r)));
    VERIFY_SAME(Shown(*form), Expected(*form, true));
}

void TestOrbit::trajectoryOff() {
    auto form = MakeForm();
    form->CheckBox1->setChecked(false);
    Run(*form);
    VERIFY_SAME(form->Orbit.OrbitBitmap, form->Image2->Picture());
    const double r = FromCentre(form->State.MarkerX, form->State.MarkerY);
    QVERIFY2(r >= 249 && r <= 253, qPrintable(QString::number(r)));
    VERIFY_SAME(Shown(*form), Expected(*form, true));
}

// The screen is updated piecewise; whatever happens to the bitmap or the
// surface during a run, it must end up as the whole bitmap plus the marker.
void TestOrbit::screenFollowsBitmap_data() {
    QTest::addColumn<QString>("disturbance");
    QTest::addColumn<bool>("innerPathKept");
    QTest::newRow("none") << "" << true;
    QTest::newRow("bitmap reset") << "reset" << false;
    QTest::newRow("surface refreshed") << "refresh" << true;
    QTest::newRow("view restored") << "repaint" << true;
    QTest::newRow("trajectory off for a while") << "checkbox" << true;
}

void TestOrbit::screenFollowsBitmap() {
    QFETCH(QString, disturbance);
    QFETCH(bool, innerPathKept);
    auto form = MakeForm();
    bool done = false, resumed = false;
    Run(*form, [&] {
        const int samples = form->State.SampleCount;
        if (!done && samples >= 800) {
            done = true;
            if (disturbance == "reset") form->Orbit.ResetOrbitPicture();
            if (disturbance == "refresh") form->PaintBox1->Refresh();
            if (disturbance == "repaint") form->Orbit.RepaintOrbit();
            if (disturbance == "checkbox") form->CheckBox1->setChecked(false);
        }
        if (done && !resumed && samples >= 1200) {
            resumed = true;
            form->CheckBox1->setChecked(true);
        }
    });
    QVERIFY(resumed);
    const PathPixels path = Trajectory(*form);
    QCOMPARE(path.inner > 0, innerPathKept);
    QVERIFY(path.nearRim > 0);
    VERIFY_SAME(Shown(*form), Expected(*form, true));
}

void TestOrbit::repaint_data() {
    QTest::addColumn<bool>("reset");
    QTest::newRow("after a finished run") << false;
    QTest::newRow("after Löschen") << true;
}

// The information page covers the view; "Zurück" restores it.
void TestOrbit::repaint() {
    QFETCH(bool, reset);
    auto form = MakeForm();
    Run(*form);
    if (reset) form->Button7->click();
    form->Button4->click();
    QVERIFY(form->Panel4->isVisible());
    form->Button8->click();
    QVERIFY(!form->Panel4->isVisible());
    QCOMPARE(Trajectory(*form).count == 0, reset);
    VERIFY_SAME(Shown(*form), Expected(*form, !reset));
}

void TestOrbit::signs_data() {
    QTest::addColumn<double>("u");
    QTest::addColumn<bool>("reversedShown");
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("negative zero") << -0.0 << true;
    QTest::newRow("negative") << -560.0 << true;
    QTest::newRow("tiny positive") << 1e-300 << false;
    QTest::newRow("positive") << 560.0 << false;
}

void TestOrbit::signs() {
    QFETCH(double, u);
    QFETCH(bool, reversedShown);
    auto form = MakeForm();
    for (const long double before : {-1.0L, 1.0L}) {
        form->Orbit.UpdateDeeSigns(before);
        form->Orbit.UpdateDeeSigns(u);
        QCOMPARE(!form->Panel16->isHidden(), reversedShown);
        QCOMPARE(!form->Panel18->isHidden(), reversedShown);
    }
}

// A peak voltage of 0 V: the particle stays at the source and the reversed
// signs are shown throughout, and after the run is stopped.
void TestOrbit::signsWithoutVoltage() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);
    bool alwaysShown = true;
    Run(*form, [&] {
        // From the end of step 0 on; Löschen hid them before the run.
        if (form->State.SampleCount > 1)
            alwaysShown = alwaysShown && !form->Panel16->isHidden() && !form->Panel18->isHidden();
        if (form->State.SampleCount > 50) form->State.StopRequested = true;
    });
    QVERIFY(form->State.SampleCount > 50);
    QVERIFY(alwaysShown);
    QVERIFY(!form->Panel16->isHidden() && !form->Panel18->isHidden());
    QCOMPARE(form->State.MarkerX, 270);
    QCOMPARE(form->State.MarkerY, 249);
}

// Before any run there is no particle, so restoring the view draws no marker.
void TestOrbit::noMarkerBeforeFirstRun() {
    auto form = MakeForm();
    form->Button9->click();
    form->Button5->click();
    form->Button4->click();
    form->Button8->click();
    VERIFY_SAME(Shown(*form), Expected(*form, false));
}

void TestOrbit::loeschenAtDrawingStepLeavesBareViews_data() {
    QTest::addColumn<int>("pass");
    QTest::newRow("at the start of the step") << 1;
    QTest::newRow("before the orbit frame") << 2;
}

// Löschen handled in a step that draws an orbit frame and a trace point
// (step 2000): the run's last step draws nothing, so both views are bare.
void TestOrbit::loeschenAtDrawingStepLeavesBareViews() {
    QFETCH(int, pass);
    auto form = MakeForm();
    form->Button19->click();  // the trace shown
    form->Gate.Enabled = false;
    int passes = 0;
    Run(*form, [&] {
        if (std::llrint(form->State.SimTime / 2e-12L) == 2000 && ++passes == pass) form->Button7->click();
    });
    form->Gate.Enabled = true;
    QCOMPARE(passes, pass);
    QVERIFY(form->State.Cleared);
    VERIFY_SAME(form->Orbit.OrbitBitmap, form->Image2->Picture());
    VERIFY_SAME(form->Trace.TraceBitmap, form->Image8->Picture());
    QVERIFY(form->PaintBox1->IsClear());
    QVERIFY(form->PaintBox2->IsClear());
}

// The view stands on its own: given a state and the few widgets it uses, it
// draws the path into OrbitBitmap and the marker onto the surface, and
// switches the signs, with no window around it.
void TestOrbit::withoutWindow() {
    QWidget page;
    QImage dees(540, 540, QImage::Format_RGB32);
    dees.fill(qRgb(0, 128, 128));
    auto* picture = new PictureControl(&page, 0, 0, dees);
    auto* surface = new PaintBox(&page, 0, 0, 540, 540, QColor(MarkerFill));
    surface->GetCanvas().PenColor = Red;
    surface->GetCanvas().PenWidth = 2;
    auto* trajectory = new QCheckBox(&page);
    trajectory->setChecked(true);
    auto* reversedLeft = new QWidget(&page);
    auto* reversedRight = new QWidget(&page);
    SimulationState s;
    s.RimRadius = 0.06;
    s.MarkerX = 270;
    s.MarkerY = 249;

    OrbitView view(s);
    view.Create({.PaintBox1 = surface, .Image2 = picture, .CheckBox1 = trajectory,
                 .Panel16 = reversedLeft, .Panel18 = reversedRight});
    VERIFY_SAME(view.OrbitBitmap, dees);

    // 24 mm to the right is 100 pixels: a path along row 249, its end pixel left out.
    s.Pos = {0.024L, 0.005L};
    view.DrawOrbitStep();
    QCOMPARE(s.MarkerX, 370);
    QCOMPARE(s.MarkerY, 249);
    QImage expected = dees;
    for (int x = 270; x < 370; ++x) expected.setPixel(x, 249, Black);
    VERIFY_SAME(view.OrbitBitmap, expected);
    QImage shown = AsSurface(expected);
    Canvas marker(&shown);
    marker.PenColor = Red;
    marker.PenWidth = 2;
    marker.BrushColor = MarkerFill;
    marker.Ellipse(365, 244, 375, 254);
    VERIFY_SAME(Shown(surface, picture), shown);

    // Without the trajectory only the marker moves.
    trajectory->setChecked(false);
    s.Pos = {0.024L, -0.024L};
    view.DrawOrbitStep();
    QCOMPARE(s.MarkerY, 370);
    VERIFY_SAME(view.OrbitBitmap, expected);
    shown = AsSurface(expected);
    marker.Ellipse(365, 365, 375, 375);
    VERIFY_SAME(Shown(surface, picture), shown);

    view.UpdateDeeSigns(-1);
    QVERIFY(!reversedLeft->isHidden() && !reversedRight->isHidden());
    view.UpdateDeeSigns(1);
    QVERIFY(reversedLeft->isHidden() && reversedRight->isHidden());
}

QTEST_MAIN(TestOrbit)
#include "tst_orbit.moc"
