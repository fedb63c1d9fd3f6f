// The t-v and t-E diagrams, through the real window: labels, plot areas,
// curves, zoom controls and the overlay.

#include "Fixture.h"

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "ui/pictures/Pictures.h"

#include <QToolButton>

namespace {

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb White = qRgb(255, 255, 255);

struct Label {
    int x, y;
    QString text;
};

// A diagram picture with an empty plot area: the built-in axes, the label
// texts in the window's 11-pixel sans-serif on white cells at their places,
// the plot area white.
QImage Expected(QImage axes, const QList<Label>& labels) {
    axes = axes.convertToFormat(QImage::Format_RGB32);
    Canvas c(&axes);
    c.Font = Toolkit::SansFont(11);
    for (const Label& l : labels) c.TextOut(l.x, l.y, l.text);
    for (int y = 0; y <= 447; ++y)
        for (int x = 26; x <= 469; ++x) axes.setPixel(x, y, White);
    return axes;
}

QList<Label> TimeLabels(const QStringList& texts) {
    QList<Label> labels;
    for (int j = 1; j <= 7; ++j) labels << Label{17 + 55 * j, 454, texts[j - 1]};
    labels << Label{452, 456, texts[7]};
    return labels;
}

QList<Label> SpeedLabels(const QStringList& texts) {
    return {{2, 342, texts[0]}, {2, 242, texts[1]}, {2, 142, texts[2]}, {2, 42, texts[3]}};
}

QList<Label> EnergyLabels(const QStringList& texts) {
    const int rows[5] = {359, 274, 190, 107, 24};
    QList<Label> labels;
    for (int j = 0; j < 5; ++j) labels << Label{5, rows[j], texts[j]};
    return labels;
}

int Count(const QImage& image, QRgb colour, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

const QRect PlotArea(26, 0, 444, 448);

// Topmost row holding the colour, or -1.
int TopRow(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) return y;
    return -1;
}

UpDown* Zoom(TForm1& form, int i) {
    UpDown* controls[] = {form.UpDown1, form.UpDown2, form.UpDown3, form.UpDown4};
    return controls[i - 1];
}

// Moves a zoom control with its arrow buttons, as the user does.
void ClickTo(UpDown* control, int position) {
    while (control->Position() != position) {
        const int before = control->Position();
        QTest::mouseClick(position > before ? control->RightArrow() : control->LeftArrow(), Qt::LeftButton);
        if (control->Position() == before) return;  // stuck: let the caller's checks fail
    }
}

void RunReference(TForm1& form) {
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QCOMPARE(form.State.SampleCount, 1724);
}

}  // namespace

class TestDiagrams : public QObject {
    Q_OBJECT
private slots:
    void labelsBeforeAnyRun_data();
    void labelsBeforeAnyRun();
    void firstPoints();
    void clipping_data();
    void clipping();
    void energyLabelsLeaveNoTrace();
    void curveUsesCurrentMass();
    void zoomAtLimit_data();
    void zoomAtLimit();
    void samplesEndAtTenThousand();
    void redrawStartsFromCleanAxes();
};

void TestDiagrams::labelsBeforeAnyRun_data() {
    QTest::addColumn<QList<int>>("positions");  // UpDown1..UpDown4
    QTest::addColumn<QStringList>("speed");
    QTest::addColumn<QStringList>("time");
    QTest::addColumn<QStringList>("energy");
    QTest::newRow("initial zoom") << QList<int>{5, 5, 5, 5} << QStringList{"0,6", "1,2", "1,8", "2,4"}
                                  << QStringList{"0,6", "1,2", "1,8", "2,4", "3,0", "3,6", "4,2", "4,8"}
                                  << QStringList{"4", "8", "12", "16", "20"};
    QTest::newRow("zoomed in fully") << QList<int>{10, 10, 10, 8} << QStringList{"0,1", "0,2", "0,3", "0,4"}
                                     << QStringList{"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8"}
                                     << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("zoomed out fully") << QList<int>{1, 1, 1, 1} << QStringList{"1,0", "2,0", "3,0", "4,0"}
                                      << QStringList{"1,0", "2,0", "3,0", "4,0", "5,0", "6,0", "7,0", "8,0"}
                                      << QStringList{"8", "16", "24", "32", "40"};
}

// Before any run: the labels of the current zoom levels, white plot areas, no curves.
void TestDiagrams::labelsBeforeAnyRun() {
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, speed);
    QFETCH(QStringList, time);
    QFETCH(QStringList, energy);
    auto form = MakeForm();
    QCOMPARE(form->State.SampleCount, 0);
    for (int i = 1; i <= 4; ++i) Zoom(*form, i)->SetPosition(positions[i - 1]);
    QVERIFY(!form->Panel5->isVisible());
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    QVERIFY(form->Panel5->isVisible());

    QCOMPARE(form->Image4->Picture(), Expected(Pictures::SpeedAxes(), SpeedLabels(speed) + TimeLabels(time)));
    QCOMPARE(form->Image7->Picture(), Expected(Pictures::EnergyAxes(), EnergyLabels(energy) + TimeLabels(time)));

    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QVERIFY(!form->Panel5->isVisible());
}

// Both curves start from (26, 448); the speed curve's first point is one
// column left of it, the energy curve's is the start point itself.
void TestDiagrams::firstPoints() {
    auto form = MakeForm();
    RunReference(*form);
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    const QImage& tv = form->Image4->Picture();
    const QImage& tE = form->Image7->Picture();
    QCOMPARE(tv.pixel(26, 448), Blue);
    QCOMPARE(tv.pixel(25, 448), Blue);
    QCOMPARE(tE.pixel(26, 448), Red);
    QCOMPARE(tE.pixel(25, 448), Pictures::EnergyAxes().pixel(25, 448));
    // Nothing left of the value axis or below the time axis but labels.
    QCOMPARE(Count(tv, Blue, QRect(0, 0, 25, 470)), 0);
    QCOMPARE(Count(tv, Blue, QRect(0, 449, 470, 21)), 0);
    QCOMPARE(Count(tE, Red, QRect(0, 0, 26, 470)), 0);
    QVERIFY(Count(tv, Blue, PlotArea) > 200);
    QVERIFY(Count(tE, Red, PlotArea) > 200);
}

void TestDiagrams::clipping_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("speedDiagram");
    QTest::addColumn<QRect>("edge");
    // The reference run lasts 1.72 us and reaches 0.951e6 m/s and 4.73 keV.
    QTest::newRow("t-v, s = 1: right edge") << 2 << 10 << true << QRect(469, 0, 1, 448);
    QTest::newRow("t-v, e = 1: top edge") << 1 << 10 << true << QRect(26, 0, 444, 1);
    QTest::newRow("t-E, s = 1: right edge") << 3 << 10 << false << QRect(469, 0, 1, 448);
}

// Curves that leave the picture are cut at its edge.
void TestDiagrams::clipping() {
    QFETCH(int, control);
    QFETCH(int, position);
    QFETCH(bool, speedDiagram);
    QFETCH(QRect, edge);
    auto form = MakeForm();
    RunReference(*form);
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    const QImage& picture = speedDiagram ? form->Image4->Picture() : form->Image7->Picture();
    const QRgb colour = speedDiagram ? Blue : Red;
    QCOMPARE(Count(picture, colour, edge), 0);
    ClickTo(Zoom(*form, control), position);
    QCOMPARE(Zoom(*form, control)->Position(), position);
    QVERIFY(Count(picture, colour, edge) > 0);
}

// From e = 8 (labels up to 40) to e = 1 (one digit): the picture is as if
// drawn at e = 1 from the start.
void TestDiagrams::energyLabelsLeaveNoTrace() {
    auto form = MakeForm();
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    ClickTo(form->UpDown4, 1);
    QCOMPARE(form->Image7->Picture().copy(0, 0, 24, 448),
             Expected(Pictures::EnergyAxes(), EnergyLabels({"8", "16", "24", "32", "40"})).copy(0, 0, 24, 448));
    ClickTo(form->UpDown4, 8);
    QCOMPARE(form->UpDown4->Position(), 8);

    auto fresh = MakeForm();
    fresh->UpDown4->SetPosition(8);
    QTest::mouseClick(fresh->Button9, Qt::LeftButton);
    QCOMPARE(form->Image7->Picture(), fresh->Image7->Picture());
}

// After switching to helium the t-E curve of the proton run is drawn with the
// helium mass, about four times higher; the t-v curve stays as it was.
void TestDiagrams::curveUsesCurrentMass() {
    auto form = MakeForm();
    RunReference(*form);
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    const QImage speedBefore = form->Image4->Picture().copy();
    const int protonHeight = 448 - TopRow(form->Image7->Picture(), Red);
    QTest::mouseClick(form->Button5, Qt::LeftButton);

    const long double protonMass = form->State.Mass;
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    QVERIFY(form->RadioButton2->isChecked());
    const long double ratio = form->State.Mass / protonMass;
    QVERIFY(ratio > 3.9);
    QTest::mouseClick(form->Button9, Qt::LeftButton);

    QCOMPARE(form->Image4->Picture(), speedBefore);
    const int heliumHeight = 448 - TopRow(form->Image7->Picture(), Red);
    QVERIFY(protonHeight > 50);
    QVERIFY2(std::abs(double(heliumHeight) / protonHeight - double(ratio)) < 0.1,
             qPrintable(QString("%1 -> %2").arg(protonHeight).arg(heliumHeight)));
}

void TestDiagrams::zoomAtLimit_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("redraws");
    QTest::newRow("UpDown1 at 10, right") << 1 << 10 << true << false;
    QTest::newRow("UpDown1 at 1, left") << 1 << 1 << false << false;
    QTest::newRow("UpDown2 at 10, right") << 2 << 10 << true << false;
    QTest::newRow("UpDown3 at 1, left") << 3 << 1 << false << false;
    QTest::newRow("UpDown4 at 8, right") << 4 << 8 << true << false;
    QTest::newRow("UpDown4 at 1, left") << 4 << 1 << false << false;
    QTest::newRow("UpDown4 at 7, right") << 4 << 7 << true << true;
    QTest::newRow("UpDown2 at 2, left") << 2 << 2 << false << true;
}

// An arrow at its limit neither moves the control nor redraws: samples that
// arrive after the diagrams were drawn stay unseen. Any real change redraws both.
void TestDiagrams::zoomAtLimit() {
    QFETCH(int, control);
    QFETCH(int, position);
    QFETCH(bool, right);
    QFETCH(bool, redraws);
    auto form = MakeForm();
    UpDown* zoom = Zoom(*form, control);
    zoom->SetPosition(position);
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    const QImage tv = form->Image4->Picture().copy(), tE = form->Image7->Picture().copy();
    QCOMPARE(Count(tv, Blue, tv.rect()), 0);

    // A straight rise over the first few tenths of a microsecond.
    SimulationState& s = form->State;
    s.Samples[1] = {0.0, 0.0};
    s.Samples[2] = {3e-7, 4e5};
    s.SampleCount = 3;
    QTest::mouseClick(right ? zoom->RightArrow() : zoom->LeftArrow(), Qt::LeftButton);

    QCOMPARE(zoom->Position(), redraws ? position + (right ? 1 : -1) : position);
    QCOMPARE(Count(form->Image4->Picture(), Blue, PlotArea) > 0, redraws);
    QCOMPARE(Count(form->Image7->Picture(), Red, PlotArea) > 0, redraws);
    if (!redraws) {
        QCOMPARE(form->Image4->Picture(), tv);
        QCOMPARE(form->Image7->Picture(), tE);
    }
}

// 0 V: the particle never leaves. Past 10 us the store holds 10000 samples,
// the last taken 1 ns before the 10-us mark, and the curves lie on the time axis.
void TestDiagrams::samplesEndAtTenThousand() {
    auto form = MakeForm();
    form->ScrollBar2->setValue(0);
    QTimer stopper;
    stopper.setInterval(0);
    long long stoppedAtStep = 0;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (form->RunDepth > 0 && form->State.SampleCount > SampleCapacity && form->State.SimTime > 10.05e-6L) {
            stoppedAtStep = std::llrint(form->State.SimTime / Model::TimeStep);
            form->Button7->click();
        }
    });
    stopper.start();
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    stopper.stop();

    const SimulationState& s = form->State;
    QVERIFY(stoppedAtStep > 5000000);
    QCOMPARE(s.SampleCount, SampleCapacity + 1);
    QVERIFY(qAbs(s.Samples[SampleCapacity].Time - 9.999e-6) < 1e-15);
    QCOMPARE(s.Samples[SampleCapacity].Speed, 0.0);

    // 8 us across: the flat curves run along the axis up to the right edge.
    form->UpDown2->SetPosition(1);
    form->UpDown3->SetPosition(1);
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    const QImage& tv = form->Image4->Picture();
    const QImage& tE = form->Image7->Picture();
    QCOMPARE(Count(tv, Blue, QRect(25, 448, 445, 1)), 445);
    QCOMPARE(Count(tE, Red, QRect(26, 448, 444, 1)), 444);
    QCOMPARE(Count(tv, Blue, PlotArea), 0);
    QCOMPARE(Count(tE, Red, PlotArea), 0);
}

// Zooming in and out, or Löschen, leaves no curve pixels on the axes: a
// redraw at the first zoom gives the first picture again.
void TestDiagrams::redrawStartsFromCleanAxes() {
    auto form = MakeForm();
    RunReference(*form);
    form->Button9->click();
    const QImage speed = form->Image4->Picture().copy(), energy = form->Image7->Picture().copy();
    for (int i = 1; i <= 4; ++i) {
        UpDown* zoom = Zoom(*form, i);
        const int start = zoom->Position();
        ClickTo(zoom, zoom->Min());
        ClickTo(zoom, zoom->Max());
        ClickTo(zoom, start);
    }
    QCOMPARE(form->Image4->Picture(), speed);
    QCOMPARE(form->Image7->Picture(), energy);
    form->Button5->click();
    form->Button7->click();
    form->Button9->click();
    QCOMPARE(form->Image4->Picture(), speed);
    QCOMPARE(form->Image7->Picture(), energy);
}

QTEST_MAIN(TestDiagrams)
#include "tst_diagrams.moc"
