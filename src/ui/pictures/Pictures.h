#pragma once

// The built-in pictures, each drawn once at start-up by code (no picture is
// read from a file). Every function returns a new opaque RGB32 image of the
// picture's exact size.

#include <QImage>
#include <QString>

namespace Pictures {

QImage DeePicture();          // Image2, 540 x 540
QImage TraceBackground();     // Image8, 1002 x 182
QImage SpeedAxes();           // Image4, 470 x 470
QImage EnergyAxes();          // Image7, 470 x 470
QImage PlusSign();            // Image12, Image13, 26 x 26
QImage MinusSign();           // Image14, Image11, 26 x 26
QImage FieldOutPicture();     // Image3, 62 x 62
QImage FieldInPicture();      // Image10, 62 x 62
QImage FieldOutGlyph();       // SpeedButton1, 17 x 17
QImage FieldInGlyph();        // SpeedButton2, 17 x 17
QImage ProtonHint();          // Image6, 109 x 33
QImage HeliumHint();          // Image15, 127 x 37
QImage TenToTheSixth();       // Image1, 25 x 19
QImage InfoPage();            // Image5, 954 x 606
QImage WindowIcon();          // 32 x 32

// The information page as plain text: the title, one line per paragraph
// (formulas written out, exponents as superscripts) and one per constant.
QString InfoPageText();

}  // namespace Pictures
