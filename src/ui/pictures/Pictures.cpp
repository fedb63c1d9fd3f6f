#include "ui/pictures/Pictures.h"

#include "toolkit/Application.h"
#include "ui/pictures/PictureTools.h"

#include <QCoreApplication>
#include <QPainter>
#include <QString>

#include <cmath>
#include <utility>
#include <vector>

// The pictures made of lines, discs and rings: the dee picture, the signs, the
// field-direction pictures and glyphs, and the axes of the trace and diagrams.

namespace Pictures {

using namespace Detail;

QImage DeePicture() {
    QImage image = NewPicture(540, 540, PaleBlueGrey);
    // The disc's centre lies on a pixel corner, between columns 268/269 and
    // rows 270/271, so in painter coordinates it is (269, 271). The 3-pixel
    // outline covers radii 249 to 252: the outermost whole pixels are columns
    // 17 and 520 and rows 19 and 522.
    const QPointF centre(269.0, 271.0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(DeeGrey);
    painter.drawEllipse(centre, 250.5, 250.5);
    painter.setPen(QPen(Qt::black, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 250.5, 250.5);
    painter.end();

    // The gap strip with its edge lines, from the outline's top row to its bottom row.
    FillPixels(image, 258, 19, 279, 522, Qt::black);
    FillPixels(image, 261, 19, 276, 522, GapWhite);

    // The particle source.
    FillPixels(image, 266, 246, 271, 251, Qt::black);
    FillPixels(image, 267, 247, 270, 250, SourceRed);

    // The centre mark, a ring of eight pixels around the disc's centre.
    DrawBitmap(image, 267, 269, {".##.", "#..#", "#..#", ".##."}, Qt::black);
    return image;
}

namespace {

QImage SignPicture(bool plus) {
    const QColor colour = plus ? SourceRed : SignBlue;
    QImage image = NewPicture(26, 26, DeeGrey);
    FillPixels(image, 2, 10, 23, 15, colour);
    if (plus) FillPixels(image, 10, 2, 15, 23, colour);
    return image;
}

// The field-direction picture: a bold B, and a ring around (39.5, 38.5) in
// pixel centres, which is (40, 39) in painter coordinates.
QImage FieldPicture(bool out) {
    QImage image = NewPicture(62, 62, PaleBlueGrey);
    // The B is drawn by hand: no built-in face has 3-pixel strokes at 21 pixels.
    DrawBitmap(image, 4, 5,
               {
                   "############....",
                   "#############...",
                   "##############..",
                   "###........###..",
                   "###........###..",
                   "###........###..",
                   "###........###..",
                   "###.......####..",
                   "#############...",
                   "############....",
                   "##############..",
                   "###........####.",
                   "###.........###.",
                   "###..........###",
                   "###..........###",
                   "###..........###",
                   "###..........###",
                   "###.........####",
                   "###############.",
                   "##############..",
                   "############....",
               },
               Qt::black);

    const QPointF centre(40.0, 39.0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Radii 15 to 18: whole pixels from columns 22 to 57 and rows 21 to 56.
    painter.setPen(QPen(Qt::black, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 16.5, 16.5);
    if (out) {
        painter.setPen(QPen(QColor(20, 0, 20), 1.0));
        painter.setBrush(QColor(51, 0, 51));
        painter.drawEllipse(centre, 4.5, 4.5);
    } else {
        // Both strokes end inside the ring so that they join it without a seam.
        const double reach = 16.0 / std::sqrt(2.0);
        painter.setPen(QPen(QColor(62, 65, 67), 3.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + QPointF(-reach, -reach), centre + QPointF(reach, reach));
        painter.drawLine(centre + QPointF(-reach, reach), centre + QPointF(reach, -reach));
    }
    painter.end();
    return image;
}

// A 17 x 17 button glyph from its black column ranges, row by row.
using Ranges = std::vector<std::pair<int, int>>;

QImage Glyph(const std::vector<Ranges>& rows) {
    QImage image = NewPicture(17, 17, Qt::white);
    for (int y = 0; y < int(rows.size()); ++y)
        for (const auto& [x0, x1] : rows[y]) FillPixels(image, x0, y, x1, y, Qt::black);
    return image;
}

// Both diagrams share the axes and the time ticks; only the value ticks differ.
QImage DiagramAxes(std::initializer_list<int> valueTickRows) {
    QImage image = NewPicture(470, 470, Qt::white);
    FillPixels(image, 24, 0, 25, 460, Qt::black);
    FillPixels(image, 13, 448, 469, 449, Qt::black);
    for (int x : {80, 135, 190, 245, 300, 355, 410, 464}) FillPixels(image, x, 450, x, 453, Qt::black);
    for (int y : valueTickRows) FillPixels(image, 20, y, 23, y, Qt::black);
    return image;
}

}  // namespace

QImage PlusSign() { return SignPicture(true); }
QImage MinusSign() { return SignPicture(false); }
QImage FieldOutPicture() { return FieldPicture(true); }
QImage FieldInPicture() { return FieldPicture(false); }

QImage FieldOutGlyph() {
    return Glyph({
        {{4, 12}},
        {{3, 13}},
        {{2, 4}, {12, 14}},
        {{1, 3}, {13, 15}},
        {{1, 2}, {14, 15}},
        {{0, 1}, {15, 16}},
        {{0, 1}, {8, 8}, {15, 16}},
        {{0, 1}, {7, 9}, {15, 16}},
        {{0, 1}, {6, 10}, {15, 16}},
        {{0, 1}, {7, 9}, {15, 16}},
        {{0, 1}, {8, 8}, {15, 16}},
        {{0, 1}, {15, 16}},
        {{1, 2}, {14, 15}},
        {{1, 3}, {13, 15}},
        {{2, 4}, {12, 14}},
        {{3, 13}},
        {{4, 12}},
    });
}

QImage FieldInGlyph() {
    return Glyph({
        {{4, 12}},
        {{3, 13}},
        {{2, 4}, {12, 14}},
        {{1, 4}, {12, 15}},
        {{1, 5}, {11, 15}},
        {{0, 1}, {4, 6}, {10, 12}, {15, 16}},
        {{0, 1}, {5, 7}, {9, 11}, {15, 16}},
        {{0, 1}, {6, 10}, {15, 16}},
        {{0, 1}, {7, 9}, {15, 16}},
        {{0, 1}, {6, 10}, {15, 16}},
        {{0, 1}, {5, 7}, {9, 11}, {15, 16}},
        {{0, 1}, {4, 6}, {10, 12}, {15, 16}},
        {{1, 5}, {11, 15}},
        {{1, 4}, {12, 15}},
        {{2, 4}, {12, 14}},
        {{3, 13}},
        {{4, 12}},
    });
}

QImage SpeedAxes() { return DiagramAxes({48, 148, 248, 348}); }
QImage EnergyAxes() { return DiagramAxes({30, 114, 197, 281, 365}); }

QImage TraceBackground() {
    QImage image = NewPicture(1002, 182, WindowGrey);
    const QColor& grey = AxisGrey;

    // Axes; the time axis's middle row runs on to column 43 as the 0-V tick.
    FillPixels(image, 47, 11, 49, 170, grey);
    FillPixels(image, 47, 90, 1000, 92, grey);
    FillPixels(image, 43, 91, 46, 91, grey);
    for (int y : {25, 58, 124, 157}) FillPixels(image, 43, y, 53, y, grey);
    for (int x : {88, 126, 165, 202, 240, 278, 316, 354, 392, 469, 506, 544, 582, 620, 658, 696, 734, 772, 848, 886,
                  924, 962, 1000})
        FillPixels(image, x, 87, x, 95, grey);
    for (int x : {430, 810}) FillPixels(image, x, 81, x, 101, grey);

    // Labels: capitals and digits 11 pixels high, 1-pixel strokes, unsmoothed.
    const QFont font = Toolkit::SansFont(15);
    struct VoltageLabel {
        const char* digits;
        bool negative;
        int top;
    };
    for (const VoltageLabel& label : {VoltageLabel{"1000", false, 19}, VoltageLabel{"500", false, 52},
                                      VoltageLabel{"500", true, 119}, VoltageLabel{"1000", true, 152}}) {
        const QString digits = QString::fromLatin1(label.digits);
        const QRect ink = DrawSharpText(image, digits, font, LabelGrey, 40 - SharpTextWidth(digits, font), label.top + 11);
        // The font's own hyphen is too short for a minus sign.
        if (label.negative) FillPixels(image, ink.left() - 7, label.top + 6, ink.left() - 3, label.top + 6, LabelGrey);
    }
    DrawSharpText(image, "0", font, LabelGrey, 37 - SharpTextWidth("0", font), 97);

    // Axis titles, each piece placed by its ink; letters set a pixel closer
    // than the face's own spacing, so that the spaces around the slash stay
    // visible within the title's given width.
    QFont tight = font;
    tight.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
    auto title = [&](const QString& head, const QString& tail, int left, int right, int baseline) {
        const int tailLeft = right + 1 - SharpTextWidth(tail, tight);
        const int slashWidth = SharpTextWidth("/", tight);
        // A longer head (in another language) starts further left, so that
        // at least two pixels stay free on each side of the slash.
        const int room = tailLeft - (left + SharpTextWidth(head, tight)) - slashWidth;
        if (room < 4) left -= 4 - room;
        const QRect a = DrawSharpText(image, head, tight, LabelGrey, left, baseline);
        DrawSharpText(image, "/", tight, LabelGrey, (a.right() + 1 + tailLeft - slashWidth) / 2, baseline);
        DrawSharpText(image, tail, tight, LabelGrey, tailLeft, baseline);
    };
    title("Ua", "V", 57, 91, 19);
    title(QCoreApplication::translate("Pictures", "Zeit"), QString::fromUtf8("\u00B5s"), 948, 992, 115);
    DrawSharpText(image, "1", font, LabelGrey, 430 - SharpTextWidth("1", font) / 2, 118);
    DrawSharpText(image, "2", font, LabelGrey, 809, 117);
    return image;
}

}  // namespace Pictures
