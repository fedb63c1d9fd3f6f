#pragma once

// The orbit view: the dees seen from above, the trajectory, the particle
// marker and the polarity signs. The trajectory grows in OrbitBitmap (dee
// picture plus path, never the marker); the screen surface PaintBox1 gets
// copies of it with the marker drawn on top. The window hands the view the
// state and the few widgets it draws on and reads.

#include "toolkit/Canvas.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>

class PaintBox;
class PictureControl;
class QCheckBox;
struct SimulationState;

class OrbitView {
public:
    // What the view draws on and reads, by the window's names.
    struct Widgets {
        PaintBox* PaintBox1;            // the screen surface
        const PictureControl* Image2;   // the dee picture beneath it
        const QCheckBox* CheckBox1;     // draw the trajectory
        QWidget* Panel16;               // reversed signs, shown unless u > 0
        QWidget* Panel18;
    };

    // Reads the particle's position and writes the marker's.
    explicit OrbitView(SimulationState& state) : state_(state) {}
    // Takes the widgets and creates OrbitBitmap from the dee picture; called
    // once the layout exists.
    void Create(const Widgets& widgets);

    // Shows the reversed signs unless u > 0; costs two flag tests while the sign stays.
    void UpdateDeeSigns(long double u) {
        const bool hide = u > 0;
        if (widgets_.Panel16->isHidden() != hide) widgets_.Panel16->setHidden(hide);
        if (widgets_.Panel18->isHidden() != hide) widgets_.Panel18->setHidden(hide);
    }
    void DrawOrbitStep();
    void RepaintOrbit();
    void ResetOrbitPicture();

    QImage OrbitBitmap;

private:
    // Marker box: the ellipse from (MarkerX - 5, MarkerY - 5) to (MarkerX + 5, MarkerY + 5).
    static constexpr int MarkerSize = 10;
    struct MarkerPixel {
        std::int8_t dx, dy;
        bool pen;  // outline, else fill
    };

    void DrawMarker();
    void LearnMarkerShape(int penWidth);

    SimulationState& state_;
    Widgets widgets_{};
    Canvas bitmapCanvas_;
    // Where the marker sits on the screen surface; empty when none is drawn.
    QRect markerBox_;
    // The pixels the surface canvas's Ellipse covers in a marker box, for the
    // pen width they were learnt with.
    std::array<MarkerPixel, MarkerSize * MarkerSize> markerPixels_{};
    int markerPixelCount_ = 0;
    int markerPenWidth_ = -1;
    // No marker exists until a run has placed one.
    bool markerPlaced_ = false;
    // Set by a reset until the next step: the bitmap is the picture beneath
    // the surface again, and its canvas no longer reports it all as changed.
    bool reset_ = false;
};
