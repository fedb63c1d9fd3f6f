#include "views/OrbitView.h"

#include "simulation/Model.h"
#include "simulation/StepValues.h"
#include "toolkit/Widgets.h"

#include <cmath>

void OrbitView::Create(const Widgets& widgets) {
    widgets_ = widgets;
    OrbitBitmap = QImage(widgets_.PaintBox1->width(), widgets_.PaintBox1->height(), QImage::Format_RGB32);
    bitmapCanvas_.SetImage(&OrbitBitmap);
    ResetOrbitPicture();
}

// The surface is kept equal to OrbitBitmap plus the marker, so instead of
// copying the whole bitmap every time only what the bitmap's canvas changed
// since the last copy and the old marker's box are copied. A refreshed
// surface gets the whole bitmap, a reset bitmap too where the surface still
// shows an old one. A refreshed surface after a reset gets only what was
// drawn since: the picture beneath, which the reset bitmap equals, shows
// through the rest, and a zoomed view need not scale it all again.
void OrbitView::DrawOrbitStep() {
    SimulationState& s = state_;
    ExpectWrittenBack(s, "OrbitView::DrawOrbitStep");
    // The bitmap's pen position does not survive event processing; set it anew.
    bitmapCanvas_.MoveTo(s.MarkerX, s.MarkerY);
    const long double rim = s.RimRadius;
    s.MarkerX = Model::RoundToInt(s.Pos.x * 250 / rim + 270);
    s.MarkerY = 270 - Model::RoundToInt(s.Pos.y * 250 / rim);
    if (widgets_.CheckBox1->isChecked()) bitmapCanvas_.LineTo(s.MarkerX, s.MarkerY);
    markerPlaced_ = true;

    Canvas& screen = widgets_.PaintBox1->GetCanvas();
    QRect changed = bitmapCanvas_.TakeDirty();
    const bool clear = widgets_.PaintBox1->IsClear();
    if (clear && !reset_) {
        screen.Draw(0, 0, OrbitBitmap);
    } else {
        if (reset_ && !clear) changed = OrbitBitmap.rect();
        screen.CopyRect(changed, OrbitBitmap);
        if (!clear) screen.CopyRect(markerBox_, OrbitBitmap);
    }
    reset_ = false;
    DrawMarker();
    widgets_.PaintBox1->Flush();
}

void OrbitView::RepaintOrbit() {
    widgets_.PaintBox1->GetCanvas().Draw(0, 0, OrbitBitmap);
    bitmapCanvas_.TakeDirty();
    reset_ = false;
    markerBox_ = QRect();
    if (!state_.Cleared && markerPlaced_) DrawMarker();
    widgets_.PaintBox1->Flush();
}

void OrbitView::ResetOrbitPicture() {
    bitmapCanvas_.Draw(0, 0, widgets_.Image2->Picture());
    bitmapCanvas_.TakeDirty();
    reset_ = true;
}

// Stamps the marker with the surface's current pen and brush. A painter per
// marker would cost more than the 500 integration steps between two markers,
// so the ellipse's pixels are learnt once from the canvas itself and then
// written directly; its raster is the same at every whole-pixel offset.
void OrbitView::DrawMarker() {
    Canvas& screen = widgets_.PaintBox1->GetCanvas();
    QImage& surface = *screen.Image();
    const int left = state_.MarkerX - MarkerSize / 2, top = state_.MarkerY - MarkerSize / 2;
    const QRect box = QRect(left, top, MarkerSize, MarkerSize) & surface.rect();
    markerBox_ = box;
    if (box.isEmpty()) return;
    if (surface.format() != QImage::Format_ARGB32_Premultiplied) {
        screen.Ellipse(left, top, left + MarkerSize, top + MarkerSize);
        return;
    }
    if (screen.PenWidth != markerPenWidth_) LearnMarkerShape(screen.PenWidth);
    const QRgb pen = qPremultiply(screen.PenColor.rgba());
    const QRgb brush = qPremultiply(screen.BrushColor.rgba());
    uchar* bits = surface.bits();
    const qsizetype bpl = surface.bytesPerLine();
    const int right = box.right(), bottom = box.bottom();
    for (int i = 0; i < markerPixelCount_; ++i) {
        const MarkerPixel& p = markerPixels_[i];
        const int x = left + p.dx, y = top + p.dy;
        if (x < box.left() || y < box.top() || x > right || y > bottom) continue;
        reinterpret_cast<QRgb*>(bits + y * bpl)[x] = p.pen ? pen : brush;
    }
    screen.MarkDirty(box);
}

void OrbitView::LearnMarkerShape(int penWidth) {
    QImage sample(MarkerSize, MarkerSize, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    Canvas canvas(&sample);
    canvas.PenWidth = penWidth;
    canvas.PenColor = QColor(255, 0, 0);
    canvas.BrushColor = QColor(0, 0, 255);
    canvas.Ellipse(0, 0, MarkerSize, MarkerSize);
    markerPixelCount_ = 0;
    for (int y = 0; y < MarkerSize; ++y)
        for (int x = 0; x < MarkerSize; ++x) {
            const QRgb c = sample.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            markerPixels_[markerPixelCount_++] = {std::int8_t(x), std::int8_t(y), c == qRgb(255, 0, 0)};
        }
    markerPenWidth_ = penWidth;
}
