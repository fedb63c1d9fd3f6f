#pragma once

// The orbit view: the dees seen from above, the trajectory, the particle
// marker and the polarity signs. The trajectory grows in OrbitBitmap (dee
// picture plus path, never the marker); the screen surface PaintBox1 gets
// copies of it with the marker drawn on top.

#include "toolkit/Canvas.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>

class TForm1;

class OrbitView {
public:
    explicit OrbitView(TForm1& form) : form_(form) {}
    // Creates OrbitBitmap from the dee picture; called once the layout exists.
    void Create();

    // Shows the reversed signs unless u > 0; costs two flag tests while the sign stays.
    void UpdateDeeSigns(long double u) {
        const bool hide = u > 0;
        if (reversedLeft_->isHidden() != hide) reversedLeft_->setHidden(hide);
        if (reversedRight_->isHidden() != hide) reversedRight_->setHidden(hide);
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

    TForm1& form_;
    Canvas bitmapCanvas_;
    QWidget* reversedLeft_ = nullptr;   // Panel16
    QWidget* reversedRight_ = nullptr;  // Panel18
    // Where the marker sits on the screen surface; empty when none is drawn.
    QRect markerBox_;
    // The pixels the surface canvas's Ellipse covers in a marker box, for the
    // pen width they were learnt with.
    std::array<MarkerPixel, MarkerSize * MarkerSize> markerPixels_{};
    int markerPixelCount_ = 0;
    int markerPenWidth_ = -1;
    // No marker exists until a run has placed one.
    bool markerPlaced_ = false;
};
