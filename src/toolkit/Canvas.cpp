#include "toolkit/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using i64 = long long;
// Wide enough for the products of two 33-bit coordinate differences, so that
// clipping stays exact even for extreme coordinates.
using i128 = __int128;

// The formats whose pixels we write ourselves: 32 bits, one word per pixel.
bool IsDirect(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

uint32_t PixelValue(QImage::Format f, const QColor& c) {
    const QRgb v = c.rgba();
    if (f == QImage::Format_RGB32) return 0xff000000u | v;  // RGB32 requires an opaque alpha byte
    if (f == QImage::Format_ARGB32_Premultiplied) return qPremultiply(v);
    return v;
}

bool Usable(const QImage* image) { return image && !image->isNull(); }

// Builds a rectangle from 64-bit corners, clipped to the image, so that huge
// coordinates cannot overflow QRect's int arithmetic.
QRect ClippedRect(i64 left, i64 top, i64 right, i64 bottom, const QImage& image) {
    left = std::max<i64>(left, 0);
    top = std::max<i64>(top, 0);
    right = std::min<i64>(right, image.width() - 1);
    bottom = std::min<i64>(bottom, image.height() - 1);
    if (left > right || top > bottom) return QRect();
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

// Replaces the pixels of r (already inside the image) with c.
void Fill(QImage& image, const QRect& r, const QColor& c) {
    if (r.isEmpty()) return;
    if (IsDirect(image.format())) {
        const uint32_t v = PixelValue(image.format(), c);
        uchar* bits = image.bits();
        const qsizetype bpl = image.bytesPerLine();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(bits + y * bpl) + r.left(), r.width(), v);
    } else {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, c);
    }
}

i64 CeilDiv(i128 num, i128 den) {  // den > 0
    i128 q = num / den;
    if (num % den != 0 && num > 0) ++q;
    return i64(q);
}

// Liang-Barsky: cuts the segment a-b down to the part inside r.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF from = a;
    a = from + t0 * QPointF(dx, dy);
    b = from + t1 * QPointF(dx, dy);
    return true;
}

}  // namespace

// One-pixel lines: Bresenham along the major axis, one pixel per major step,
// start pixel included, end pixel left out. Where the ideal line passes
// exactly midway between two pixels, the one with the smaller minor
// coordinate wins (upper for flat lines, left for steep ones) whatever the
// direction, so A->B and B->A cover the same pixels apart from the ends.
//
// Step i (0 <= i < len) lies at major m0 + sm*i and minor n0 + sn*off(i) with
//   off(i) = floor((2*i*a + len - bias) / (2*len)),  bias = 1 if sn > 0 else 0,
// which rounds i*a/len half down for sn > 0 and half up for sn < 0. The steps
// inside the image are found in closed form, so far-off lines cost nothing.
static QRect ThinLine(QImage& image, int x0, int y0, int x1, int y1, const QColor& color) {
    const i64 dx = i64(x1) - x0, dy = i64(y1) - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const i64 m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const i64 dm = xMajor ? dx : dy, dn = xMajor ? dy : dx;
    const int sm = dm < 0 ? -1 : 1, sn = dn < 0 ? -1 : 1;
    const i64 len = std::llabs(dm), a = std::llabs(dn);
    const i64 bias = sn > 0 ? 1 : 0;
    const i64 mSize = xMajor ? image.width() : image.height();
    const i64 nSize = xMajor ? image.height() : image.width();

    i64 lo = 0, hi = len - 1;
    if (sm > 0) {
        lo = std::max(lo, -m0);
        hi = std::min(hi, mSize - 1 - m0);
    } else {
        lo = std::max(lo, m0 - (mSize - 1));
        hi = std::min(hi, m0);
    }
    // off(i) is non-decreasing, so the minor bounds cut one interval of steps.
    const i64 kLo = sn > 0 ? -n0 : n0 - (nSize - 1);
    const i64 kHi = sn > 0 ? nSize - 1 - n0 : n0;
    auto firstReaching = [&](i64 k) -> i64 {  // smallest i with off(i) >= k, at most len
        if (k <= 0) return 0;
        if (a == 0) return len;
        return std::min(len, CeilDiv(i128(2) * k * len - len + bias, i128(2) * a));
    };
    lo = std::max(lo, firstReaching(kLo));
    hi = std::min(hi, firstReaching(kHi + 1) - 1);
    if (lo > hi) return QRect();

    const i128 num = i128(2) * lo * a + len - bias;
    const i64 twoLen = 2 * len, twoA = 2 * a;
    i64 off = i64(num / twoLen), rem = i64(num % twoLen);
    const i64 offEnd = i64((i128(2) * hi * a + len - bias) / twoLen);

    auto at = [&](i64 step, i64 o) {
        const i64 m = m0 + sm * step, n = n0 + sn * o;
        return xMajor ? QPoint(int(m), int(n)) : QPoint(int(n), int(m));
    };
    const QPoint first = at(lo, off), last = at(hi, offEnd);

    if (IsDirect(image.format())) {
        const uint32_t v = PixelValue(image.format(), color);
        const qsizetype bpl = image.bytesPerLine();
        const qsizetype majorStep = xMajor ? sm * 4 : sm * bpl;
        const qsizetype minorStep = xMajor ? sn * bpl : sn * 4;
        uchar* p = image.bits() + first.y() * bpl + first.x() * 4;
        for (i64 i = lo;;) {
            *reinterpret_cast<uint32_t*>(p) = v;
            if (++i > hi) break;
            p += majorStep;
            rem += twoA;
            if (rem >= twoLen) {
                rem -= twoLen;
                p += minorStep;
            }
        }
    } else {
        for (i64 i = lo;;) {
            const QPoint q = at(i, off);
            image.setPixelColor(q, color);
            if (++i > hi) break;
            rem += twoA;
            if (rem >= twoLen) {
                rem -= twoLen;
                ++off;
            }
        }
    }
    // Not QRect::normalized(): it shifts swapped corners by a pixel.
    return QRect(QPoint(std::min(first.x(), last.x()), std::min(first.y(), last.y())),
                 QPoint(std::max(first.x(), last.x()), std::max(first.y(), last.y())));
}

void Canvas::LineTo(int x, int y) {
    const QPoint from = pen_;
    pen_ = QPoint(x, y);
    if (!Usable(image_) || from == pen_) return;
    if (PenWidth <= 1) {
        const QRect changed = ThinLine(*image_, from.x(), from.y(), x, y, PenColor);
        if (!changed.isEmpty()) MarkDirty(changed);
        return;
    }
    // Wide lines go through QPainter, centred on the pixel centres; cut to the
    // image first so that far-off coordinates stay cheap and exact enough.
    const double w = PenWidth;
    QPointF a(from.x() + 0.5, from.y() + 0.5), b(x + 0.5, y + 0.5);
    const QRectF area = QRectF(image_->rect()).adjusted(-w, -w, w, w);
    if (!ClipSegment(a, b, area)) return;
    {
        QPainter p(image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setPen(QPen(PenColor, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(a, b);
    }
    const double r = w / 2 + 1;
    const QRectF box = QRectF(a, b).normalized().adjusted(-r, -r, r, r);
    const QRect changed = ClippedRect(i64(std::floor(box.left())), i64(std::floor(box.top())),
                                      i64(std::ceil(box.right())), i64(std::ceil(box.bottom())), *image_);
    if (!changed.isEmpty()) MarkDirty(changed);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!Usable(image_)) return;
    const i64 left = std::min(x1, x2), right = i64(std::max(x1, x2)) - 1;
    const i64 top = std::min(y1, y2), bottom = i64(std::max(y1, y2)) - 1;
    const QRect box = ClippedRect(left, top, right, bottom, *image_);
    if (box.isEmpty()) return;
    Fill(*image_, box, BrushColor);
    // The outline is a band of PenWidth pixels inside the box, so the box is
    // all that ever changes.
    const i64 w = std::max(1, PenWidth);
    for (const QRect& band : {ClippedRect(left, top, right, top + w - 1, *image_),
                              ClippedRect(left, bottom - w + 1, right, bottom, *image_),
                              ClippedRect(left, top, left + w - 1, bottom, *image_),
                              ClippedRect(right - w + 1, top, right, bottom, *image_)})
        Fill(*image_, band, PenColor);
    MarkDirty(box);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!Usable(image_)) return;
    const i64 left = std::min(x1, x2), right = i64(std::max(x1, x2)) - 1;
    const i64 top = std::min(y1, y2), bottom = i64(std::max(y1, y2)) - 1;
    const QRect visible = ClippedRect(left, top, right, bottom, *image_);
    if (visible.isEmpty()) return;
    const double w = std::max(1, PenWidth);
    const double width = double(right - left + 1), height = double(bottom - top + 1);
    if (width <= w || height <= w) {
        Fill(*image_, visible, PenColor);  // too small for anything but outline
    } else {
        QPainter p(image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The pen is centred on the path: inset the path by half the pen so the
        // stroke ends at the box edge, and clip in case the rasteriser rounds out.
        p.setClipRect(visible);
        p.setPen(QPen(PenColor, w));
        p.setBrush(BrushColor);
        p.drawEllipse(QRectF(left + w / 2, top + w / 2, width - w, height - w));
    }
    MarkDirty(visible);
}

void Canvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics fm = Usable(image_) ? QFontMetrics(Font, image_) : QFontMetrics(Font);
    const int width = fm.horizontalAdvance(text);
    pen_ = QPoint(x + width, y);
    if (!Usable(image_)) return;
    const QRect cell = ClippedRect(x, y, i64(x) + width - 1, i64(y) + fm.height() - 1, *image_);
    if (cell.isEmpty()) return;
    Fill(*image_, cell, BrushColor);
    {
        // Clipped to the cell: anything outside it would survive a later
        // overwrite of the same cell with blanks.
        QPainter p(image_);
        p.setClipRect(cell);
        p.setFont(Font);
        p.setPen(FontColor);
        p.drawText(x, y + fm.ascent(), text);
    }
    MarkDirty(cell);
}

int Canvas::TextWidth(const QString& text) const {
    const QFontMetrics fm = Usable(image_) ? QFontMetrics(Font, image_) : QFontMetrics(Font);
    return fm.horizontalAdvance(text);
}

void Canvas::SetPixel(int x, int y, QColor c) {
    if (!Usable(image_) || !image_->valid(x, y)) return;
    if (IsDirect(image_->format()))
        reinterpret_cast<uint32_t*>(image_->scanLine(y))[x] = PixelValue(image_->format(), c);
    else
        image_->setPixelColor(x, y, c);
    MarkDirty(QRect(x, y, 1, 1));
}

QColor Canvas::Pixel(int x, int y) const {
    if (!Usable(image_) || !image_->valid(x, y)) return QColor();
    return image_->pixelColor(x, y);
}

namespace {
// RGB32 pixels are stored as 0xffRRGGBB, which is also their premultiplied
// ARGB form, so such pictures copy onto ARGB surfaces without conversion.
bool CopiesAsIs(const QImage& src, const QImage& dst) {
    if (src.format() == dst.format()) return true;
    return src.format() == QImage::Format_RGB32 &&
           (dst.format() == QImage::Format_ARGB32_Premultiplied || dst.format() == QImage::Format_ARGB32);
}
}  // namespace

void Canvas::Draw(int x, int y, const QImage& picture) {
    if (!Usable(image_) || picture.isNull()) return;
    CopyPart(x, y, picture, QRect(x, y, picture.width(), picture.height()));
}

void Canvas::CopyRect(const QRect& r, const QImage& picture) {
    if (!Usable(image_) || picture.isNull()) return;
    CopyPart(0, 0, picture, r & QRect(0, 0, picture.width(), picture.height()));
}

void Canvas::CopyPart(int x, int y, const QImage& picture, const QRect& area) {
    if (area.isEmpty()) return;
    const QRect target =
        ClippedRect(area.left(), area.top(), i64(area.left()) + area.width() - 1, i64(area.top()) + area.height() - 1,
                    *image_);
    if (target.isEmpty()) return;
    const bool asIs = CopiesAsIs(picture, *image_);
    if (asIs && target == image_->rect() && x == 0 && y == 0 && picture.size() == image_->size() &&
        picture.bytesPerLine() == image_->bytesPerLine()) {
        std::memcpy(image_->bits(), picture.constBits(), size_t(image_->sizeInBytes()));
    } else {
        const QImage src = asIs ? picture : picture.convertToFormat(image_->format());
        const int depth = image_->depth();
        if (depth % 8 == 0) {
            const int bpp = depth / 8;
            uchar* bits = image_->bits();
            const qsizetype bpl = image_->bytesPerLine();
            for (int row = target.top(); row <= target.bottom(); ++row)
                std::memcpy(bits + row * bpl + qsizetype(target.left()) * bpp,
                            src.constScanLine(row - y) + qsizetype(target.left() - x) * bpp,
                            size_t(target.width()) * bpp);
        } else {
            QPainter p(image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(target.topLeft(), src, target.translated(-x, -y));
        }
    }
    MarkDirty(target);
}

QRect Canvas::TakeDirty() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}
