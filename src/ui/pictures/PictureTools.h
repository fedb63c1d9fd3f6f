#pragma once

// Drawing helpers shared by the picture sources of this folder.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

namespace Pictures::Detail {

inline const QColor WindowGrey(65, 65, 65);
inline const QColor PaleBlueGrey(206, 214, 222);
inline const QColor DeeGrey(202, 202, 202);
inline const QColor AxisGrey(170, 170, 170);
// The trace's labels: light enough for 4.6 : 1 against the window grey.
inline const QColor LabelGrey(174, 174, 174);
inline const QColor GapWhite(254, 254, 254);
inline const QColor SourceRed(254, 0, 0);
inline const QColor SignBlue(0, 0, 255);

QImage NewPicture(int width, int height, const QColor& background);

// Fills columns x0..x1 and rows y0..y1, both ends included.
void FillPixels(QImage& image, int x0, int y0, int x1, int y1, const QColor& colour);

// Sets the pixels marked '#' in rows of text whose top-left character lands on
// (x, y); every other character leaves its pixel alone.
void DrawBitmap(QImage& image, int x, int y, const std::vector<const char*>& rows, const QColor& colour);

// Smoothed text whose outline is stretched to fill exactly the pixel box (all
// four edges touched), for the few texts whose extents are fixed to the pixel.
void FillTextInBox(QPainter& painter, const QString& text, const QFont& font, const QRect& box,
                   const QColor& colour);

// Unsmoothed text, placed by its ink rather than its pen position: the ink's
// left edge lands on column inkLeft and the baseline lies just below row
// baseline - 1. Returns the ink's bounding box in the picture.
QRect DrawSharpText(QImage& image, const QString& text, const QFont& font, const QColor& colour, int inkLeft,
                    int baseline);

// The ink width of unsmoothed text, in pixels.
int SharpTextWidth(const QString& text, const QFont& font);

}  // namespace Pictures::Detail
