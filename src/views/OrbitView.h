#pragma once

// The orbit view: the dees seen from above, the trajectory, the particle
// marker and the polarity signs. The trajectory grows in OrbitBitmap (dee
// picture plus path, never the marker); the screen surface PaintBox1 gets
// copies of it with the marker drawn on top.

#include "toolkit/Canvas.h"

#include <QImage>
#include <QWidget>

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
    TForm1& form_;
    Canvas bitmapCanvas_;
    QWidget* reversedLeft_ = nullptr;   // Panel16
    QWidget* reversedRight_ = nullptr;  // Panel18
};
