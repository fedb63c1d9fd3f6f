#include "ui/pictures/Pictures.h"

// Placeholder pictures of the right sizes until the real drawings land.
namespace {
QImage Blank(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
}  // namespace

namespace Pictures {
QImage DeePicture() { return Blank(540, 540, QColor(206, 214, 222)); }
QImage TraceBackground() { return Blank(1002, 182, QColor(65, 65, 65)); }
QImage SpeedAxes() { return Blank(470, 470, Qt::white); }
QImage EnergyAxes() { return Blank(470, 470, Qt::white); }
QImage PlusSign() { return Blank(26, 26, QColor(202, 202, 202)); }
QImage MinusSign() { return Blank(26, 26, QColor(202, 202, 202)); }
QImage FieldOutPicture() { return Blank(62, 62, QColor(206, 214, 222)); }
QImage FieldInPicture() { return Blank(62, 62, QColor(206, 214, 222)); }
QImage FieldOutGlyph() { return Blank(17, 17, Qt::white); }
QImage FieldInGlyph() { return Blank(17, 17, Qt::white); }
QImage ProtonHint() { return Blank(109, 33, QColor(65, 65, 65)); }
QImage HeliumHint() { return Blank(127, 37, QColor(65, 65, 65)); }
QImage TenToTheSixth() { return Blank(25, 19, QColor(65, 65, 65)); }
QImage InfoPage() { return Blank(954, 606, Qt::white); }
QImage WindowIcon() { return Blank(32, 32, Qt::black); }
}  // namespace Pictures
