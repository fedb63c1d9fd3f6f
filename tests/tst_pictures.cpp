/*
 * Calls the drawing functions of Pictures and compares the resulting images with fixed
 * coordinates, colours, ink boxes and texts. The data slots name a picture by a short key; Makers
 * turns that key into a drawing function, and Picture keeps the drawn image for the tests that
 * follow. Two measures carry the checks: Distance judges a single pixel, and InkBox finds the
 * extent of a text or shape within a region. initTestCase has to run first, since it prepares the
 * application before anything is drawn.
 */
#include <QtTest>

#include "toolkit/Application.h"
#include "ui/pictures/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// Pixel checks of the built-in pictures at the positions other parts of the
// program rely on. Set ZYK_PICTURE_DUMP to a folder to also get them as PNG.

namespace {

// Background of the trace, the mass hints and the power of ten. Many rows compare with it at
// tolerance 0, so a shift of one step in one channel fails.
const QColor WindowGrey(65, 65, 65);
const QColor PaleBlueGrey(206, 214, 222);
// Fill of the two dees and also the background of the plus and minus pictures. The rows for the
// sign spots check that the dee picture has exactly this grey there, so a sign laid on it shows no
// visible square.
const QColor DeeGrey(202, 202, 202);
const QColor AxisGrey(170, 170, 170);
// The trace's labels, a little lighter than its axes.
const QColor LabelGrey(174, 174, 174);
// One step below pure white. At tolerance 0 the two differ, so rows for the gap and rows for white
// pages cannot stand in for each other.
const QColor GapWhite(254, 254, 254);
const QColor Red(254, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

// The keys are the picture names used in the data tables below. Lookups go through at(), which
// throws for a name that is not listed, so a new picture needs an entry here before a row can use
// it.
const std::map<QString, QImage (*)()>& Makers() {
    // Holds function pointers, not images, so building the map draws nothing. Drawing waits until
    // a pointer is called, which first happens after initTestCase has prepared the application.
    static const std::map<QString, QImage (*)()> makers = {
        {"dee", Pictures::DeePicture},           {"trace", Pictures::TraceBackground},
        {"speed", Pictures::SpeedAxes},          {"energy", Pictures::EnergyAxes},
        {"plus", Pictures::PlusSign},            {"minus", Pictures::MinusSign},
        {"fieldOut", Pictures::FieldOutPicture}, {"fieldIn", Pictures::FieldInPicture},
        {"glyphOut", Pictures::FieldOutGlyph},   {"glyphIn", Pictures::FieldInGlyph},
        {"proton", Pictures::ProtonHint},        {"helium", Pictures::HeliumHint},
        {"tenToSix", Pictures::TenToTheSixth},   {"info", Pictures::InfoPage},
        {"icon", Pictures::WindowIcon},
    };
    return makers;
}

// Each picture is drawn once for the whole test run. Returned by value (a
// QImage copy shares its pixels): a reference returned for a temporary name
// is a possibly dangling reference to GCC 14.
QImage Picture(const QString& name) {
    static std::map<QString, QImage> cache;
    auto it = cache.find(name);
    // The picture is drawn before emplace stores it, so an unknown name throws and leaves the
    // cache unchanged. emplace returns an iterator and a flag; only the iterator is needed.
    if (it == cache.end()) it = cache.emplace(name, Makers().at(name)()).first;
    return it->second;
}

// Takes the largest difference of the three channels, not their sum, and ignores alpha.
// PaleBlueGrey against DeeGrey differs by 4, 12 and 20, which gives 20: a tolerance of 10 still
// tells them apart, but the ink threshold of 40 in InkBox does not.
int Distance(QRgb a, const QColor& b) {
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

// Bounding box of the pixels in `region` that differ visibly from the background.
QRect InkBox(const QImage& image, const QRect& region, const QColor& background) {
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives just that pixel.
    // A region without ink therefore returns a null box, which callers test with isNull().
    QRect box;
    // Both edges of the region are included, and the region must lie within the image. A pixel
    // counts as ink from a distance of 41: on WindowGrey (65), a grey of 105 is still background
    // and 106 is ink, so faint blended edges do not widen the box.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (Distance(image.pixel(x, y), background) > 40) box |= QRect(x, y, 1, 1);
    return box;
}

// Takes columns first and then rows, unlike the order of QRect, and includes both ends: Cols(0,
// 41, 14, 34) is 42 wide and 21 high.
QRect Cols(int x0, int x1, int y0, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); }

}  // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills a table for
// the slot of the same name, which then runs once per row, so a failed check ends that row and the
// next one still runs.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Toolkit::PrepareApplication();
        const QString dir = qEnvironmentVariable("ZYK_PICTURE_DUMP");
        // Without a folder nothing is drawn here, and each picture is drawn when a test first asks
        // for it.
        if (dir.isEmpty()) return;
        // Succeeds as well when the folder already exists. The result is not looked at, because a
        // folder that could not be made shows up as a failed save in the loop below.
        QDir().mkpath(dir);
        // Saves by way of Picture, so the files hold the same cached images that the pixel tests
        // read. A failed save fails initTestCase, and Qt Test then skips the test functions.
        for (const auto& [name, make] : Makers()) QVERIFY(Picture(name).save(dir + "/" + name + ".png"));
    }

    void sizes_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        // Width, then height. The coordinates in the other tables depend on these sizes: the
        // trace, 1002 by 182, has its last pixel at 1001,181. The key also serves as the row name.
        const std::pair<const char*, QSize> table[] = {
            {"dee", {540, 540}},     {"trace", {1002, 182}},  {"speed", {470, 470}},   {"energy", {470, 470}},
            {"plus", {26, 26}},      {"minus", {26, 26}},     {"fieldOut", {62, 62}},  {"fieldIn", {62, 62}},
            {"glyphOut", {17, 17}},  {"glyphIn", {17, 17}},   {"proton", {109, 33}},   {"helium", {127, 37}},
            {"tenToSix", {25, 19}},  {"info", {954, 606}},    {"icon", {32, 32}},
        };
        for (const auto& [name, size] : table) QTest::newRow(name) << QString(name) << size;
    }

    void sizes() {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        // Calls the drawing function directly and not through the cache, so this checks a fresh
        // drawing.
        const QImage image = Makers().at(picture)();
        QCOMPARE(image.size(), size);
        // This format has no transparency, so pixel() reports full alpha. The tests that compare
        // whole QRgb values with qRgb() or rgb() rely on that.
        QCOMPARE(image.format(), QImage::Format_RGB32);
    }

    void pixels_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("tolerance");
        // Without a tolerance the colour must match exactly. Larger values serve curved and
        // slanted shapes whose pixels may be blended: Black with 60 accepts channels up to 60, far
        // from the 206 and more of PaleBlueGrey.
        auto row = [](const char* name, const char* picture, int x, int y, const QColor& colour, int tolerance = 0) {
            QTest::newRow(name) << QString(picture) << QPoint(x, y) << colour << tolerance;
        };
        // Dee picture: background, outline extremes, dees, gap, source, centre ring.
        row("dee corner top-left", "dee", 0, 0, PaleBlueGrey);
        row("dee corner bottom-right", "dee", 539, 539, PaleBlueGrey);
        row("dee corner top-right", "dee", 539, 0, PaleBlueGrey);
        // The shapes along the middle of this picture mirror about column 268.5, so matching left
        // and right columns add up to 537: 17 and 520 for the outline, 258 and 279 for the gap
        // lines, 266 and 271 for the source. Moving one side means moving its partner.
        row("outline left outermost", "dee", 17, 270, Black, 30);
        row("outline left inner", "dee", 19, 271, Black, 30);
        row("outline right outermost", "dee", 520, 271, Black, 30);
        // The tolerance of 10 is half the distance between PaleBlueGrey and DeeGrey, so a pixel
        // just outside the outline cannot pass with the fill colour, nor one just inside with the
        // background.
        row("outside outline left", "dee", 16, 270, PaleBlueGrey, 10);
        row("outside outline right", "dee", 521, 270, PaleBlueGrey, 10);
        row("inside outline left", "dee", 21, 270, DeeGrey, 10);
        row("outline top near gap", "dee", 256, 20, Black, 30);
        row("outline bottom near gap", "dee", 281, 521, Black, 30);
        row("above outline near gap", "dee", 256, 18, PaleBlueGrey, 10);
        row("below outline near gap", "dee", 281, 523, PaleBlueGrey, 10);
        row("left dee", "dee", 100, 270, DeeGrey);
        row("right dee", "dee", 440, 270, DeeGrey);
        row("left sign spot", "dee", 208, 96, DeeGrey);
        row("right sign spot", "dee", 328, 96, DeeGrey);
        // The white gap spans columns 261 to 276, 16 in all, between black lines at 258 to 260 and
        // 277 to 279. The rows test both edges of the lines and the pixels next to them, so a line
        // one pixel wider or shifted fails.
        row("gap left column", "dee", 261, 100, GapWhite);
        row("gap right column", "dee", 276, 400, GapWhite);
        row("gap top row", "dee", 268, 19, GapWhite);
        row("gap bottom row", "dee", 268, 522, GapWhite);
        row("gap line left outer", "dee", 258, 100, Black);
        row("gap line left inner", "dee", 260, 300, Black);
        row("gap line right inner", "dee", 277, 100, Black);
        row("gap line right outer bottom", "dee", 279, 522, Black);
        row("gap line left top", "dee", 258, 19, Black);
        row("dee left of gap", "dee", 257, 100, DeeGrey);
        row("dee right of gap", "dee", 280, 100, DeeGrey);
        row("above gap line", "dee", 258, 18, PaleBlueGrey);
        row("below gap line", "dee", 279, 523, PaleBlueGrey);
        // The source is a 6 by 6 square, columns 266 to 271 and rows 246 to 251, with a border one
        // pixel wide around 4 by 4 red pixels.
        row("source border top-left", "dee", 266, 246, Black);
        row("source border bottom-right", "dee", 271, 251, Black);
        row("source border left", "dee", 266, 249, Black);
        row("source inside top-left", "dee", 267, 247, Red);
        row("source inside bottom-right", "dee", 270, 250, Red);
        row("beside source", "dee", 265, 248, GapWhite);
        row("above source", "dee", 268, 245, GapWhite);
        // A 4 by 4 block, columns 267 to 270 and rows 269 to 272, without its four corners and its
        // inner 2 by 2. Its middle, 268.5 by 270.5, is also that of the outline: 17 and 520 add up
        // to 537, 20 and 521 to 541.
        const QPoint ring[] = {{268, 269}, {269, 269}, {267, 270}, {270, 270},
                               {267, 271}, {270, 271}, {268, 272}, {269, 272}};
        // Each point gets its own row name, so a failure tells which pixel is wrong. The name is a
        // temporary string that lasts until the end of the statement, which is enough because
        // newRow copies it.
        for (const QPoint& p : ring)
            QTest::newRow(qPrintable(QString("centre ring %1,%2").arg(p.x()).arg(p.y())))
                << QString("dee") << p << Black << 0;
        row("inside centre ring", "dee", 268, 270, GapWhite);
        row("inside centre ring 2", "dee", 269, 271, GapWhite);
        row("outside centre ring", "dee", 266, 270, GapWhite);

        // Sign pictures.
        row("plus centre", "plus", 12, 12, Red);
        // Each bar is 22 long, from 2 to 23, and 6 thick, from 10 to 15, which centres it in the
        // 26 pixels: 2 + 23 = 10 + 15 = 25. The minus below has the same horizontal bar, so the
        // two signs line up when exchanged.
        row("plus bar left end", "plus", 2, 10, Red);
        row("plus bar right end", "plus", 23, 15, Red);
        row("plus bar top end", "plus", 10, 2, Red);
        row("plus bar bottom end", "plus", 15, 23, Red);
        row("plus beside bar", "plus", 9, 2, DeeGrey);
        row("plus left of bar", "plus", 1, 12, DeeGrey);
        row("plus below bar", "plus", 12, 24, DeeGrey);
        row("plus corner", "plus", 0, 0, DeeGrey);
        row("minus left end", "minus", 2, 10, Blue);
        row("minus right end", "minus", 23, 15, Blue);
        row("minus above", "minus", 12, 9, DeeGrey);
        row("minus below", "minus", 12, 16, DeeGrey);
        row("minus right of bar", "minus", 24, 12, DeeGrey);

        // Trace background: axes, ticks, background.
        row("trace background", "trace", 0, 0, WindowGrey);
        row("trace background far corner", "trace", 1001, 181, WindowGrey);
        row("trace background middle", "trace", 600, 50, WindowGrey);
        // The axis covers columns 47 to 49 and rows 11 to 170. The rows after it test the first
        // pixel beyond each end and each side.
        row("voltage axis top", "trace", 47, 11, AxisGrey);
        row("voltage axis bottom", "trace", 49, 170, AxisGrey);
        row("above voltage axis", "trace", 48, 10, WindowGrey);
        row("below voltage axis", "trace", 48, 171, WindowGrey);
        row("left of voltage axis", "trace", 46, 50, WindowGrey);
        row("right of voltage axis", "trace", 50, 50, WindowGrey);
        row("time axis end", "trace", 1000, 92, AxisGrey);
        row("time axis middle", "trace", 600, 91, AxisGrey);
        row("beyond time axis", "trace", 1001, 91, WindowGrey);
        row("above time axis", "trace", 600, 89, WindowGrey);
        row("below time axis", "trace", 600, 93, WindowGrey);
        // Voltage ticks are one row high and run from column 43 to 53. They lie at rows 25, 58,
        // 91, 124 and 157, so 500 V is 33 rows and 0 V is row 91.
        row("0 V tick", "trace", 43, 91, AxisGrey);
        row("left of 0 V tick", "trace", 42, 91, WindowGrey);
        row("0 V tick is 1 row", "trace", 44, 90, WindowGrey);
        row("1000 V tick left", "trace", 43, 25, AxisGrey);
        row("500 V tick right", "trace", 53, 58, AxisGrey);
        row("-500 V tick", "trace", 43, 124, AxisGrey);
        row("-1000 V tick right", "trace", 53, 157, AxisGrey);
        row("beyond 1000 V tick", "trace", 54, 25, WindowGrey);
        row("between voltage ticks", "trace", 52, 40, WindowGrey);
        // Short ticks cover rows 87 to 95 and long ones rows 81 to 101. Both are centred on row
        // 91, the row of the 0 V tick.
        row("short tick top", "trace", 88, 87, AxisGrey);
        row("short tick bottom", "trace", 88, 95, AxisGrey);
        row("short tick 165", "trace", 165, 87, AxisGrey);
        row("short tick 469", "trace", 469, 95, AxisGrey);
        row("last tick", "trace", 1000, 87, AxisGrey);
        row("above short tick", "trace", 88, 86, WindowGrey);
        row("below short tick", "trace", 88, 96, WindowGrey);
        row("beside short tick", "trace", 89, 87, WindowGrey);
        row("long tick 1 top", "trace", 430, 81, AxisGrey);
        row("long tick 1 bottom", "trace", 430, 101, AxisGrey);
        row("long tick 2 top", "trace", 810, 81, AxisGrey);
        row("long tick 2 bottom", "trace", 810, 101, AxisGrey);
        row("above long tick", "trace", 430, 80, WindowGrey);
        row("below long tick", "trace", 810, 102, WindowGrey);

        // Diagram axes.
        for (const char* picture : {"speed", "energy"}) {
            // Puts the picture's key before the name, so the rows of the two pictures stay
            // distinct, as in "speed value axis top". The returned QByteArray converts to the
            // const char* that row() takes and lives until that call ends.
            auto named = [&](const char* what) { return QByteArray(picture) + " " + what; };
            // The value axis takes columns 24 and 25, the time axis rows 448 and 449, and the time
            // ticks rows 450 to 453. That leaves columns 26 to 469 and rows 0 to 447 as plot area,
            // which has to be white.
            row(named("value axis top"), picture, 24, 0, Black);
            row(named("value axis bottom"), picture, 25, 460, Black);
            row(named("below value axis"), picture, 24, 461, White);
            row(named("time axis left"), picture, 13, 448, Black);
            row(named("time axis right"), picture, 469, 449, Black);
            row(named("left of time axis"), picture, 12, 448, White);
            row(named("first time tick"), picture, 80, 450, Black);
            row(named("first time tick end"), picture, 80, 453, Black);
            row(named("last time tick"), picture, 464, 453, Black);
            row(named("below time tick"), picture, 80, 454, White);
            row(named("beside time tick"), picture, 81, 450, White);
            row(named("no tick at 465"), picture, 465, 450, White);
            row(named("plot area corner"), picture, 26, 0, White);
            row(named("plot area bottom right"), picture, 469, 447, White);
            row(named("plot area bottom left"), picture, 26, 447, White);
            row(named("plot area middle"), picture, 200, 200, White);
        }
        // Ticks on the value axis fill columns 20 to 23, directly left of the axis. Each of the
        // two pictures is also tested for white at a tick row of the other, so swapped pictures
        // fail.
        row("speed tick 48", "speed", 20, 48, Black);
        row("speed tick 348 end", "speed", 23, 348, Black);
        row("speed tick is 1 row", "speed", 20, 47, White);
        row("left of speed tick", "speed", 19, 48, White);
        row("speed has no energy tick", "speed", 20, 30, White);
        // The energy ticks lie at rows 30, 114, 197, 281 and 365. The steps are 84, 83, 84 and 84
        // because 335 rows over four steps is 83.75, which is not a whole number.
        row("energy tick 30", "energy", 20, 30, Black);
        row("left of energy tick", "energy", 19, 30, White);
        row("energy tick 114", "energy", 23, 114, Black);
        row("energy tick 197", "energy", 20, 197, Black);
        row("energy tick 281", "energy", 20, 281, Black);
        row("energy tick 365", "energy", 23, 365, Black);
        row("energy has no speed tick", "energy", 20, 48, White);

        // Field-direction pictures.
        for (const char* picture : {"fieldOut", "fieldIn"}) {
            auto named = [&](const char* what) { return QByteArray(picture) + " " + what; };
            row(named("corner"), picture, 0, 0, PaleBlueGrey);
            row(named("far corner"), picture, 61, 61, PaleBlueGrey);
            row(named("B stem top"), picture, 4, 5, Black);
            row(named("B stem bottom"), picture, 6, 25, Black);
            // The ring spans columns 22 to 57 and rows 21 to 56, 36 each way, so its middle falls
            // between pixels at 39.5 by 38.5.
            row(named("ring left"), picture, 22, 38, Black, 60);
            row(named("ring right"), picture, 57, 39, Black, 60);
            row(named("ring top"), picture, 39, 21, Black, 60);
            row(named("ring bottom"), picture, 40, 56, Black, 60);
            row(named("outside ring"), picture, 21, 38, PaleBlueGrey, 10);
            row(named("inside ring"), picture, 28, 38, PaleBlueGrey, 10);
        }
        // This pixel and the one in the next row lie diagonally on either side of the ring's
        // middle, so a dot that is off centre is likely to miss one of them.
        row("dot centre", "fieldOut", 39, 38, QColor(51, 0, 51), 20);
        row("dot centre 2", "fieldOut", 40, 39, QColor(51, 0, 51), 20);
        row("cross centre", "fieldIn", 39, 38, QColor(62, 65, 67), 20);
        // The two arm pixels mirror about column 39.5, since 33 + 46 = 79. Together with the
        // background pixel straight above the middle they require a diagonal cross; an upright one
        // would put ink at 39,32.
        row("cross arm", "fieldIn", 33, 32, QColor(62, 65, 67), 20);
        row("cross arm 2", "fieldIn", 46, 32, QColor(62, 65, 67), 20);
        row("between cross arms", "fieldIn", 39, 32, PaleBlueGrey, 10);

        // Window icon border.
        row("icon corner", "icon", 0, 0, White);
        row("icon far corner", "icon", 31, 31, White);
        row("icon border left", "icon", 0, 15, White);
        row("icon border bottom", "icon", 15, 31, White);
        row("icon inside corner", "icon", 1, 1, Black);
        row("icon inside far corner", "icon", 30, 30, Black);

        // Information page.
        row("info corner", "info", 0, 0, White);
        row("info far corner", "info", 953, 605, White);
        row("info corner bottom-left", "info", 0, 605, White);
        row("info corner top-right", "info", 953, 0, White);
    }

    void pixels() {
        QFETCH(QString, picture);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        QFETCH(int, tolerance);
        const QRgb pixel = Picture(picture).pixel(at);
        // The distance may equal the tolerance, so tolerance 0 means an exact match. The message
        // gives the colour found, which Qt Test would not print for a plain condition.
        QVERIFY2(Distance(pixel, colour) <= tolerance,
                 qPrintable(QString("got %1,%2,%3").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel))));
    }

    // The whole button glyphs against their table of black column ranges.
    void glyphs_data() {
        // Each string describes one pixel row, top to bottom, as inclusive column ranges separated
        // by spaces. "2-4 12-14" blackens columns 2, 3, 4, 12, 13 and 14, and "8-8" is a single
        // pixel.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("out of the plane")
            << QString("glyphOut")
            << QStringList{"4-12", "3-13", "2-4 12-14", "1-3 13-15", "1-2 14-15", "0-1 15-16",
                           "0-1 8-8 15-16", "0-1 7-9 15-16", "0-1 6-10 15-16", "0-1 7-9 15-16", "0-1 8-8 15-16",
                           "0-1 15-16", "1-2 14-15", "1-3 13-15", "2-4 12-14", "3-13", "4-12"};
        QTest::newRow("into the plane")
            << QString("glyphIn")
            << QStringList{"4-12", "3-13", "2-4 12-14", "1-4 12-15", "1-5 11-15", "0-1 4-6 10-12 15-16",
                           "0-1 5-7 9-11 15-16", "0-1 6-10 15-16", "0-1 7-9 15-16", "0-1 6-10 15-16",
                           "0-1 5-7 9-11 15-16", "0-1 4-6 10-12 15-16", "1-5 11-15", "1-4 12-15", "2-4 12-14",
                           "3-13", "4-12"};
    }

    void glyphs() {
        QFETCH(QString, picture);
        QFETCH(QStringList, rows);
        // Picture returns by value; binding the result to a const reference keeps it alive until
        // the end of the function.
        const QImage& image = Picture(picture);
        // The parts of each string are used unchecked, so a glyph needs 17 strings, each with at
        // least one range and with columns from 0 to 16.
        for (int y = 0; y < 17; ++y) {
            bool black[17] = {};
            for (const QString& range : rows[y].split(' ')) {
                const QStringList ends = range.split('-');
                for (int x = ends[0].toInt(); x <= ends[1].toInt(); ++x) black[x] = true;
            }
            // Checks the unlisted columns too: they must be pure white, so stray or blended pixels
            // fail as well as missing ones.
            for (int x = 0; x < 17; ++x)
                QVERIFY2(image.pixel(x, y) == (black[x] ? qRgb(0, 0, 0) : qRgb(255, 255, 255)),
                         qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    }

    // Extents of texts and drawings: the box of visible ink inside a region.
    // An edge of -1 is not given and not checked.
    void extents_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QRect>("expected");  // left, top, right, bottom as a box
        QTest::addColumn<int>("tolerance");
        // The region has to hold just the one text or shape to be measured, because other ink
        // inside it would stretch the box. The expected edges are inclusive pixel positions, not a
        // width and height.
        auto row = [](const char* name, const char* picture, QRect region, const QColor& background, int left,
                      int top, int right, int bottom, int tolerance = 0) {
            QTest::newRow(name) << QString(picture) << region << background
                                << QRect(QPoint(left, top), QPoint(right, bottom)) << tolerance;
        };
        // Trace labels.
        row("label 1000", "trace", Cols(0, 41, 14, 34), WindowGrey, -1, 19, 39, 29);
        // The regions of the voltage labels end at column 41, before the ticks that begin at 43.
        // The left edge stays open; the right edge at 39 fixes the position of the labels with
        // several digits.
        row("label 500", "trace", Cols(0, 41, 47, 67), WindowGrey, -1, 52, 39, 62);
        row("label 0", "trace", Cols(0, 41, 82, 100), WindowGrey, -1, 86, 36, 96);
        row("label -500", "trace", Cols(0, 41, 114, 134), WindowGrey, -1, 119, 39, 129);
        row("label -1000", "trace", Cols(0, 41, 147, 167), WindowGrey, -1, 152, 39, 162);
        row("title Ua / V", "trace", Cols(54, 120, 0, 22), WindowGrey, 57, 8, 91, 18);
        // The region surrounds the long tick at column 430 but starts at row 103, below the tick's
        // last row 101, so the tick is not measured as part of the digit.
        row("time label 1", "trace", Cols(415, 445, 103, 125), WindowGrey, 428, 107, 431, 117, 1);
        row("time label 2", "trace", Cols(795, 825, 103, 125), WindowGrey, 809, 106, 814, 116);
        row("title Zeit / us", "trace", Cols(930, 1001, 102, 125), WindowGrey, 948, 104, 992, 117);

        // Mass hints.
        row("proton (", "proton", Cols(0, 12, 0, 32), WindowGrey, 6, 5, 11, 27, 1);
        // The regions cut the formula at blank columns. Neighbours may share a column, here 29,
        // because the m ends near 27 and the equals sign begins near 31.
        row("proton m", "proton", Cols(13, 29, 0, 32), WindowGrey, 14, 13, 27, 21, 1);
        row("proton =", "proton", Cols(29, 42, 0, 32), WindowGrey, 31, -1, 40, -1, 1);
        row("proton second m", "proton", Cols(42, 58, 0, 32), WindowGrey, 44, 13, 57, 21, 1);
        row("proton subscript", "proton", Cols(58, 94, 0, 32), WindowGrey, 59, 18, 92, 26, 1);
        row("proton )", "proton", Cols(94, 108, 0, 32), WindowGrey, 96, 5, 101, 27, 1);
        // The brackets, both m and the subscript lie 4 rows lower than in the proton hint: the
        // bracket starts at row 9 instead of 5, the m at 17 instead of 13.
        row("helium (", "helium", Cols(0, 12, 0, 36), WindowGrey, 6, 9, 11, 31, 1);
        row("helium m", "helium", Cols(13, 29, 0, 36), WindowGrey, 14, 17, 27, 25, 1);
        row("helium approx", "helium", Cols(29, 42, 0, 36), WindowGrey, 31, -1, 40, -1, 1);
        row("helium 4", "helium", Cols(42, 54, 0, 36), WindowGrey, 44, 14, 52, 25, 1);
        row("helium dot", "helium", Cols(54, 61, 0, 36), WindowGrey, 57, -1, 59, -1, 1);
        row("helium second m", "helium", Cols(61, 77, 0, 36), WindowGrey, 63, 17, 76, 25, 1);
        row("helium subscript", "helium", Cols(77, 112, 0, 36), WindowGrey, 78, 22, 111, 30, 1);
        row("helium )", "helium", Cols(112, 126, 0, 36), WindowGrey, 114, 9, 119, 31, 1);

        // Ten to the sixth.
        row("digit 1", "tenToSix", Cols(0, 8, 0, 18), WindowGrey, 1, 4, 7, 15);
        row("digit 0", "tenToSix", Cols(8, 17, 0, 18), WindowGrey, 9, 4, 16, 15);
        row("exponent 6", "tenToSix", Cols(17, 24, 0, 18), WindowGrey, 19, 0, 22, 7);

        // Field-direction pictures: the B in its box, the ring around the symbol.
        row("out B", "fieldOut", Cols(0, 20, 0, 30), PaleBlueGrey, 4, 5, 19, 25);
        row("in B", "fieldIn", Cols(0, 20, 0, 30), PaleBlueGrey, 4, 5, 19, 25);
        row("out ring", "fieldOut", Cols(21, 61, 0, 61), PaleBlueGrey, 22, 21, 57, 56, 1);
        row("in ring", "fieldIn", Cols(21, 61, 0, 61), PaleBlueGrey, 22, 21, 57, 56, 1);

        // Window icon: the two words.
        row("icon Zyklo-", "icon", Cols(1, 30, 1, 15), Black, -1, 6, -1, 14);
        // The region leaves out the outermost pixels of the icon, because its white border would
        // count as ink against Black.
        row("icon tron", "icon", Cols(1, 30, 16, 30), Black, -1, 17, -1, 22);

        // Information page: title, first lines, table of constants.
        row("info title", "info", Cols(300, 650, 0, 55), White, 411, 21, 555, 41, 1);
        row("info left first line", "info", Cols(0, 470, 56, 82), White, 30, 64, 440, 79, 1);
        row("info right first line", "info", Cols(470, 953, 56, 82), White, 487, 64, 934, 79, 1);
        // Spans all three table rows at once and checks just the leftmost ink: names begin at
        // column 488, formulas at 685.
        row("info constant names", "info", Cols(470, 680, 500, 600), White, 488, -1, -1, -1);
        row("info constant formulas", "info", Cols(680, 953, 500, 600), White, 685, -1, -1, -1);
        row("info constant row 1", "info", Cols(470, 953, 499, 523), White, 488, 503, -1, 520, 1);
        row("info constant row 2", "info", Cols(470, 953, 524, 548), White, 488, 527, -1, 544, 1);
        row("info constant row 3", "info", Cols(470, 953, 549, 573), White, 488, 552, -1, 569, 1);
    }

    void extents() {
        QFETCH(QString, picture);
        QFETCH(QRect, region);
        QFETCH(QColor, background);
        QFETCH(QRect, expected);
        QFETCH(int, tolerance);
        const QRect box = InkBox(Picture(picture), region, background);
        // Has to come before the edges are compared: a null box has edges of 0 and -1, which say
        // nothing about the drawing.
        QVERIFY(!box.isNull());
        // Holds all four edges, so the first one that fails already shows where the whole box
        // lies.
        const QString got = QString("ink columns %1-%2, rows %3-%4")
                                .arg(box.left()).arg(box.right()).arg(box.top()).arg(box.bottom());
        const std::pair<int, int> edges[] = {{expected.left(), box.left()},
                                             {expected.top(), box.top()},
                                             {expected.right(), box.right()},
                                             {expected.bottom(), box.bottom()}};
        for (const auto& [want, have] : edges)
            if (want >= 0) QVERIFY2(std::abs(want - have) <= tolerance, qPrintable(got));
    }

    // The minus signs of the voltage labels are dashes on one row, 5 or 6 wide.
    void minusDashes_data() {
        QTest::addColumn<int>("labelTop");
        // In both labels the dash lies 6 rows below the top of the digits: 119 + 6 = 125 and 152 +
        // 6 = 158. The tops match those in extents_data and have to move with them.
        QTest::addColumn<int>("dashRow");
        QTest::newRow("-500") << 119 << 125;
        QTest::newRow("-1000") << 152 << 158;
    }

    void minusDashes() {
        QFETCH(int, labelTop);
        QFETCH(int, dashRow);
        const QImage& trace = Picture("trace");
        // The dash is the leftmost ink of the label.
        const QRect label = InkBox(trace, Cols(0, 41, labelTop, labelTop + 10), WindowGrey);
        // Looks at seven columns from the left edge of the label. A dash of 5 or 6 leaves at least
        // one of them blank; a digit that came closer would add ink on other rows and fail the row
        // checks below.
        const QRect dash = InkBox(trace, Cols(label.left(), label.left() + 6, labelTop, labelTop + 10), WindowGrey);
        QCOMPARE(dash.top(), dashRow);
        QCOMPARE(dash.bottom(), dashRow);
        QVERIFY(dash.width() == 5 || dash.width() == 6);
        // InkBox accepts anything more than 40 away from the background, so this separately
        // requires the full label colour along the dash, without blended ends.
        for (int x = dash.left(); x <= dash.right(); ++x) QCOMPARE(trace.pixel(x, dashRow), LabelGrey.rgb());
    }

    // Every label of the trace, digits, signs and titles, reads at 4.5 : 1 or
    // better on the window grey.
    void traceLabelsReadable_data() {
        // The boxes must stay clear of axes and ticks, since their grey would be judged as text:
        // AxisGrey reaches only about 4.39 : 1 on the window grey, while LabelGrey reaches about
        // 4.60.
        QTest::addColumn<QRect>("box");
        QTest::newRow("1000") << Cols(0, 41, 14, 34);
        QTest::newRow("500") << Cols(0, 41, 47, 67);
        QTest::newRow("0") << Cols(0, 41, 82, 100);
        QTest::newRow("-500") << Cols(0, 41, 114, 134);
        QTest::newRow("-1000") << Cols(0, 41, 147, 167);
        QTest::newRow("Ua / V") << Cols(55, 95, 5, 24);
        QTest::newRow("Zeit / us") << Cols(945, 995, 100, 120);
        QTest::newRow("time 1") << Cols(415, 445, 103, 125);
        QTest::newRow("time 2") << Cols(795, 825, 103, 125);
    }

    void traceLabelsReadable() {
        QFETCH(QRect, box);
        const QImage& trace = Picture("trace");
        // Relative luminance from 0 to 1: each sRGB channel is made linear and then weighted. The
        // weights add up to 1, so a grey has the luminance of its single channel, about 0.053 for
        // 65 and 0.423 for 174.
        const auto luminance = [](QRgb c) {
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
        };
        const double ground = luminance(WindowGrey.rgb());
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb c = trace.pixel(x, y);
                // Skips only the exact background colour. Any other pixel is judged alone, so a
                // blended edge between text and ground fails even if the strokes are light enough.
                if (c == WindowGrey.rgb()) continue;
                ++ink;
                // Assumes ink lighter than the ground. A darker pixel gives a ratio below 1 and
                // fails.
                const double contrast = (luminance(c) + 0.05) / (ground + 0.05);
                QVERIFY2(contrast >= 4.5, qPrintable(QString("%1 at %2,%3").arg(contrast).arg(x).arg(y)));
            }
        // Keeps an empty box from passing, as the loop would then have checked nothing.
        QVERIFY(ink > 10);
    }

    // Compares exactly, so a single grey pixel from smoothed text fails.
    void iconIsBlackAndWhite() {
        const QImage& icon = Picture("icon");
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                QVERIFY(icon.pixel(x, y) == qRgb(0, 0, 0) || icon.pixel(x, y) == qRgb(255, 255, 255));
    }

    void infoTitleIsBlackText() {
        const QImage& page = Picture("info");
        int dark = 0;
        // The same box that extents_data expects for the title, 145 by 21 pixels. Each comparison
        // adds 1 or 0, and the limit of 60 leaves out the paler pixels at the edges of letters.
        for (int y = 21; y <= 41; ++y)
            for (int x = 411; x <= 555; ++x) dark += qGray(page.pixel(x, y)) < 60;
        QVERIFY(dark > 200);
    }

    // Below the title, every mark lies in one of the two columns, nothing
    // reaches the bottom edge, and the table stands apart from the text above.
    void infoTextStaysInColumns() {
        const QImage& page = Picture("info");
        // Starts below the title, whose ink ends near row 41 and lies across the space between the
        // columns.
        for (int y = 50; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (Distance(page.pixel(x, y), White) <= 40) continue;
                // Each column is one pixel wider on both sides than the first lines measured in
                // extents_data: 30 to 440 becomes 29 to 441, and 487 to 934 becomes 486 to 935.
                const bool inColumn = (x >= 29 && x <= 441) || (x >= 486 && x <= 935);
                QVERIFY2(inColumn && y <= 598, qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
            }
        QVERIFY(InkBox(page, Cols(486, 935, 484, 500), White).isNull());
        // The table rows may end at 521 and begin at 526 within their tolerance of 1, so rows 522
        // to 525 must be blank. In the same way 546 to 550 lie between the second and third row.
        QVERIFY(InkBox(page, Cols(486, 935, 522, 525), White).isNull());
        QVERIFY(InkBox(page, Cols(486, 935, 546, 550), White).isNull());
    }

    // The page as text for screen readers: the title, the ten points one per
    // line, the three constants; the markup of the drawing is gone, and the
    // formulas, powers of ten and units are words, not symbols.
    void infoPageText() {
        const QStringList lines = Pictures::InfoPageText().split('\n');
        // Has to come first, because the checks below read lines by index up to 13.
        QCOMPARE(lines.size(), 1 + 10 + 3);
        QCOMPARE(lines[0], QString("Das Zyklotron"));
        QVERIFY(lines[1].startsWith("Das Programm simuliert die Bahn positiver Ionen in einem kleinen klassischen "
                                    "Zyklotron."));
        QVERIFY(lines[2].contains(QString::fromUtf8("gleich der Zyklotronfrequenz Omega gleich q durch m mal B.")));
        QVERIFY(lines[2].contains(QString::fromUtf8("D-förmigen Elektroden")));
        // Number and unit are joined by a no-break space, U+00A0; an ordinary space in its place
        // would fail.
        QVERIFY(lines[7].contains(QString::fromUtf8("beträgt 6\u00A0Zentimeter.")));
        QVERIFY(lines[7].contains(QString::fromUtf8("von 0,06\u00A0Meter nahe.")));
        QVERIFY(lines[8].contains(QString::fromUtf8("Formel v gleich q durch m mal B mal r und")));
        QCOMPARE(lines[10], QString::fromUtf8("Das Programm verwendet die folgenden Konstanten:"));
        QCOMPARE(lines[11], QString("Elementarladung: e gleich 1,602176634 mal zehn hoch minus 19 Coulomb"));
        QCOMPARE(lines[12], QString("Masse des Protons: m Proton gleich 1,672621924 mal zehn hoch minus 27 Kilogramm"));
        QCOMPARE(lines[13],
                 QString("Masse eines Heliumkerns: m Helium gleich 6,644657336 mal zehn hoch minus 27 Kilogramm"));
        for (const QString& line : lines) {
            QVERIFY2(!line.contains('*') && !line.contains('~') && !line.contains('@'), qPrintable(line));
            // Nothing a speech server reads as a symbol or leaves out.
            for (const char* symbol : {"_", "=", "/", "\u00B7", "\u03C9", "\u207B", "^"})
                QVERIFY2(!line.contains(QString::fromUtf8(symbol)), qPrintable(line));
            // Replacing symbols and markup by words can leave doubled spaces or spaces at the ends
            // of a line, so neither is allowed.
            QVERIFY2(!line.contains("  ") && line == line.trimmed(), qPrintable(line));
        }
    }
};

// Supplies main(), which creates the Qt application and runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
