/*
 * Pixel-level drawing helpers for pictures: plain blocks and character-drawn bitmaps are written
 * straight into a QImage, while text is either stretched as an outline or drawn without smoothing.
 * The unsmoothed text goes through a scratch picture first, so that it can be placed and measured
 * by its real ink rather than by font metrics.
 */
#include "ui/pictures/PictureTools.h"

#include <QPainterPath>

#include <cstring>

namespace Pictures::Detail {

namespace {

// Unsmoothed text rendered alone onto a transparent scratch picture, with the
// pen origin at `origin`, together with the bounding box of its ink.
struct SharpText {
    QImage scratch;
    QPoint origin;
    QRect ink;
};

SharpText RenderSharp(const QString& text, QFont font, const QColor& colour) {
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    SharpText out;
    // The 8-pixel margin on every side leaves room for glyphs that reach left of the pen or beyond
    // their advance.
    out.origin = QPoint(8, metrics.ascent() + 8);
    out.scratch = QImage(metrics.horizontalAdvance(text) + 16, metrics.height() + 16,
                         QImage::Format_ARGB32_Premultiplied);
    out.scratch.fill(Qt::transparent);
    QPainter painter(&out.scratch);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(out.origin, text);
    painter.end();
    // Blank text leaves the box null, with width 0.
    for (int y = 0; y < out.scratch.height(); ++y)
        for (int x = 0; x < out.scratch.width(); ++x)
            if (qAlpha(out.scratch.pixel(x, y)) != 0) out.ink |= QRect(x, y, 1, 1);
    return out;
}

}  // namespace

QImage NewPicture(int width, int height, const QColor& background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// Both corners are included: x0 = 3 and x1 = 5 paint three columns.
void FillPixels(QImage& image, int x0, int y0, int x1, int y1, const QColor& colour) {
    const QRgb rgb = colour.rgb();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) image.setPixel(x, y, rgb);
}

void DrawBitmap(QImage& image, int x, int y, const std::vector<const char*>& rows, const QColor& colour) {
    const QRgb rgb = colour.rgb();
    int row = y;
    for (const char* line : rows) {
        const int n = int(std::strlen(line));
        // Characters other than '#' leave the picture as it was, and rows may differ in length.
        for (int i = 0; i < n; ++i)
            if (line[i] == '#') image.setPixel(x + i, row, rgb);
        ++row;
    }
}

void FillTextInBox(QPainter& painter, const QString& text, const QFont& font, const QRect& box,
                   const QColor& colour) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF outline = path.boundingRect();
    QTransform fit;
    // The step added last acts first: the outline moves to the origin, is scaled, then moves to
    // the box. An outline 20 wide in a box 30 wide is stretched by 1.5. Width and height are
    // divisors, so the text needs a visible outline.
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / outline.width(), box.height() / outline.height());
    fit.translate(-outline.left(), -outline.top());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(fit.map(path), colour);
    painter.restore();
}

QRect DrawSharpText(QImage& image, const QString& text, const QFont& font, const QColor& colour, int inkLeft,
                    int baseline) {
    const SharpText sharp = RenderSharp(text, font, colour);
    // With inkLeft 100 and ink starting at scratch column 9, the scratch lands at column 91.
    const QPoint offset(inkLeft - sharp.ink.left(), baseline - sharp.origin.y());
    QPainter painter(&image);
    painter.drawImage(offset, sharp.scratch);
    painter.end();
    return sharp.ink.translated(offset);
}

int SharpTextWidth(const QString& text, const QFont& font) { return RenderSharp(text, font, Qt::black).ink.width(); }

}  // namespace Pictures::Detail
