#pragma once

// A drawing surface over a QImage with the pixel rules the program is written
// against: a line covers its start pixel and leaves out its end pixel;
// rectangles and ellipses are given by two corners with the right and bottom
// edges excluded; text is written on an opaque background in the brush colour.
// The canvas records the rectangle it changed, so that a copy to the screen
// can copy only that.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class Canvas {
public:
    explicit Canvas(QImage* image = nullptr) : image_(image) {}
    void SetImage(QImage* image) { image_ = image; }
    QImage* Image() const { return image_; }

    // Drawing tools, as a new picture has them.
    QColor PenColor{0, 0, 0};
    int PenWidth = 1;
    QColor BrushColor{255, 255, 255};
    QFont Font;                 // set by the owner; default application font otherwise
    QColor FontColor{0, 0, 0};

    QPoint PenPos() const { return pen_; }
    void MoveTo(int x, int y) { pen_ = QPoint(x, y); }
    // Line from the pen position to (x, y), end pixel excluded; the pen moves to (x, y).
    void LineTo(int x, int y);
    // Filled with the brush, outlined with the pen; covers x1..x2-1, y1..y2-1.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Inscribed in the rectangle x1..x2-1, y1..y2-1, filled with the brush, outlined with the pen.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Text with its cell's top-left corner at (x, y) on an opaque brush-coloured
    // background; the pen position moves to the end of the text.
    void TextOut(int x, int y, const QString& text);
    // Width in pixels of text in the canvas font.
    int TextWidth(const QString& text) const;
    void SetPixel(int x, int y, QColor c);
    QColor Pixel(int x, int y) const;
    // Copies a whole picture with its top-left corner at (x, y), replacing what is there.
    void Draw(int x, int y, const QImage& picture);
    // Copies the part r of a picture of the same pixel grid to the same place.
    void CopyRect(const QRect& r, const QImage& picture);

    // The rectangle changed since the last call (empty if none), and forget it.
    QRect TakeDirty();
    QRect Dirty() const { return dirty_; }
    void MarkDirty(const QRect& r) { dirty_ |= r; }

private:
    void CopyPart(int x, int y, const QImage& picture, const QRect& area);
    QImage* image_;
    QPoint pen_{0, 0};
    QRect dirty_;
};
