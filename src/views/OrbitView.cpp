#include "views/OrbitView.h"

#include "ui/Form1.h"

void OrbitView::Create() {
    reversedLeft_ = form_.Panel16;
    reversedRight_ = form_.Panel18;
    OrbitBitmap = QImage(form_.PaintBox1->width(), form_.PaintBox1->height(), QImage::Format_RGB32);
    bitmapCanvas_.SetImage(&OrbitBitmap);
    ResetOrbitPicture();
}

void OrbitView::DrawOrbitStep() {}

void OrbitView::RepaintOrbit() {}

void OrbitView::ResetOrbitPicture() { bitmapCanvas_.Draw(0, 0, form_.Image2->Picture()); }
