#include "views/Diagrams.h"

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "toolkit/Widgets.h"
#include "views/OrbitView.h"

#include <cmath>

namespace {
const QColor White(255, 255, 255);
const QColor CurveBlue(0, 0, 255);
const QColor CurveRed(255, 0, 0);
constexpr int OriginRow = 448;  // the time axis

}  // namespace

void Diagrams::BuildAxisLabels() {
    for (SpeedSample& sample : state_.Samples) sample = SpeedSample{};
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 4; ++j) SpeedAxisLabels[i][j] = Numbers::FormatFixed((i * 0.1L) * j, 1);
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 5; ++j) EnergyAxisLabels[i][j] = Numbers::FormatInt(i * j);
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 8; ++j) TimeAxisLabels[i][j] = Numbers::FormatFixed((i * 0.1L) * j, 1);
}

Canvas& Diagrams::CanvasOf(PictureControl* image) {
    Canvas& c = image->GetCanvas();
    // The window's default font, as a new picture gets it; it never changes,
    // so setting it on every use leaves pen and brush as they were.
    static const QFont font = Toolkit::SansFont(11);
    c.Font = font;
    return c;
}

void Diagrams::WriteTimeLabels(Canvas& c, int s) {
    for (int j = 1; j <= 7; ++j) c.TextOut(17 + 55 * j, 454, TimeAxisLabels[s][j]);
    // The last one sits lower and further left, clear of the arrow end of the axis.
    c.TextOut(452, 456, TimeAxisLabels[s][8]);
}

void Diagrams::DrawSpeedDiagram() {
    const int e = 11 - widgets_.UpDown1->Position();
    const int s = 11 - widgets_.UpDown2->Position();
    Canvas& c = CanvasOf(widgets_.Image4);
    // Every speed label has three characters, so each covers the one before.
    c.TextOut(2, 342, SpeedAxisLabels[e][1]);
    c.TextOut(2, 242, SpeedAxisLabels[e][2]);
    c.TextOut(2, 142, SpeedAxisLabels[e][3]);
    c.TextOut(2, 42, SpeedAxisLabels[e][4]);
    WriteTimeLabels(c, s);

    const double timeFactor = static_cast<double>(440.0L / (s * 8e-7L));   // pixels per second
    const double speedFactor = static_cast<double>(400.0L / (e * 4e5L));   // pixels per m/s
    ClearSpeedPlot();

    // After the labels: writing text moves the drawing position.
    c.MoveTo(26, OriginRow);
    c.PenColor = CurveBlue;
    c.PenWidth = 1;
    const SimulationState& st = state_;
    for (int k = 1; k <= st.SampleCount - 1; ++k) {
        const SpeedSample& p = st.Samples[k];
        c.LineTo(25 + Model::RoundToInt(static_cast<long double>(p.Time) * timeFactor),
                 OriginRow - Model::RoundToInt(static_cast<long double>(p.Speed) * speedFactor));
    }
}

void Diagrams::DrawEnergyDiagram() {
    const int s = 11 - widgets_.UpDown3->Position();
    const int e = 9 - widgets_.UpDown4->Position();
    Canvas& c = CanvasOf(widgets_.Image7);
    // Energy labels have one or two digits: blank the old ones first.
    static const int rows[5] = {359, 274, 190, 107, 24};
    for (int row : rows) c.TextOut(5, row, QStringLiteral("     "));
    for (int j = 1; j <= 5; ++j) c.TextOut(5, rows[j - 1], EnergyAxisLabels[e][j]);
    WriteTimeLabels(c, s);

    const double timeFactor = static_cast<double>(440.0L / (s * 8e-7L));  // pixels per second
    const double energyFactor = static_cast<double>(5.2179e17L / e);      // pixels per joule
    ClearEnergyPlot();

    c.MoveTo(26, OriginRow);
    c.PenColor = CurveRed;
    c.PenWidth = 1;
    const SimulationState& st = state_;
    // The mass of the particle selected now, not of the run that took the samples.
    const long double halfMass = st.Mass * 0.5L;
    for (int k = 1; k <= st.SampleCount - 1; ++k) {
        const SpeedSample& p = st.Samples[k];
        const long double v = p.Speed;
        // One column right of the speed curve's points.
        c.LineTo(26 + Model::RoundToInt(static_cast<long double>(p.Time) * timeFactor),
                 OriginRow - Model::RoundToInt(v * v * halfMass * energyFactor));
    }
}

void Diagrams::Create(const Widgets& widgets) {
    widgets_ = widgets;
    speedAxes_ = widgets_.Image4->Picture();
    energyAxes_ = widgets_.Image7->Picture();
}

void Diagrams::ClearPlot(PictureControl* image, const QImage& axes) {
    Canvas& c = CanvasOf(image);
    c.BrushColor = White;
    c.PenColor = White;
    c.PenWidth = 1;
    // Columns 26..469, rows 0..447: the axes and labels stay.
    c.Rectangle(26, 0, 470, 448);
    // A curve starts on the axes (its first points lie in column 25 and row
    // 448), so they are drawn anew: every curve begins on clean axes.
    c.CopyRect(QRect(24, 0, 2, 461), axes);
    c.CopyRect(QRect(13, 448, 457, 2), axes);
}

void Diagrams::ClearSpeedPlot() { ClearPlot(widgets_.Image4, speedAxes_); }

void Diagrams::ClearEnergyPlot() { ClearPlot(widgets_.Image7, energyAxes_); }

void Diagrams::Open() {
    widgets_.Panel5->show();
    DrawSpeedDiagram();
    DrawEnergyDiagram();
}

void Diagrams::Close() {
    widgets_.Panel5->hide();
    Toolkit::ProcessMessages();
    orbit_.RepaintOrbit();
}
