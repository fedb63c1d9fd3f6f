/*
 * Draws lines, rectangles, ellipses, text and pictures through a Canvas into small in-memory
 * images, then reads the pixels back and compares them with expectations worked out independently.
 * The Canvas writes into the caller's QImage through a pointer, so a test can inspect that image
 * directly after a call, with no flush between. Besides the pixels, the tests check the pen
 * position and the dirty rectangle, which accumulates over drawing calls until it is taken. Rows
 * from the _data slots feed the checks with ordinary, clipped, empty and very distant shapes.
 */
#include <QtTest>

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"

using i64 = long long;

namespace {

// Pen and Brush must differ from each other and from both Blank backgrounds, because the tests
// tell outline, filling and untouched pixels apart by colour alone.
const QColor Pen(200, 30, 40);
const QColor Brush(20, 60, 220);

// RGB32 canvases start grey, premultiplied ones (paint boxes) transparent.
QImage Blank(int w, int h, QImage::Format format) {
    // A QImage built from a size holds uninitialised pixels, so the fill is what makes the
    // background uniform. Tests depend on that when they take the word at (0, 0) as the background
    // of the whole image.
    QImage img(w, h, format);
    img.fill(format == QImage::Format_ARGB32_Premultiplied ? QColor(Qt::transparent) : QColor(128, 128, 128));
    return img;
}

// Reads the raw 32-bit pixel, so comparisons are bit for bit, alpha byte included. There is no
// bounds check: the format must have 32 bits per pixel and (x, y) must lie inside the image.
uint32_t Word(const QImage& img, int x, int y) { return reinterpret_cast<const uint32_t*>(img.constScanLine(y))[x]; }

// Division in C++ truncates towards zero, which is already the ceiling for negative quotients: -7
// / 2 gives -3. Only a positive quotient with a remainder needs one more: 7 / 2 gives 3, corrected
// to 4.
i64 CeilDiv(i64 num, i64 den) {  // den > 0
    return num / den + (num % den != 0 && num > 0 ? 1 : 0);
}

// Whether (px, py) belongs to the one-pixel line (x0, y0) -> (x1, y1): one pixel
// per major coordinate from the start up to but without the end, the minor
// coordinate being the ideal one rounded to nearest, exact halves to the smaller.
bool OnLine(i64 x0, i64 y0, i64 x1, i64 y1, i64 px, i64 py) {
    // 64-bit arithmetic is needed here: the far rows multiply coordinates and differences in the
    // millions, giving products around 10^12 that overflow an int.
    const i64 dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return false;
    // On an exact diagonal x counts as the major axis. The choice makes no difference there, as
    // both coordinates advance by one per pixel.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const i64 m = xMajor ? px : py, n = xMajor ? py : px;
    const i64 m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const i64 dm = xMajor ? dx : dy, dn = xMajor ? dy : dx;
    // The distance travelled from the start, whichever way the line runs. Step 0 is the start
    // pixel, and step |dm| would be the end pixel, which is left out.
    const i64 step = dm > 0 ? m - m0 : m0 - m;
    if (step < 0 || step >= std::llabs(dm)) return false;
    // num / den is the ideal minor coordinate as an exact fraction. Making den positive meets the
    // precondition of CeilDiv and lets a line and its reverse round ties alike.
    i64 num = n0 * dm + dn * (m - m0), den = dm;
    if (den < 0) num = -num, den = -den;
    // Computes ceil(num / den - 1/2), which rounds to nearest with halves going down. For (10, 10)
    // -> (30, 15) at x = 12, num / den is 210 / 20 = 10.5 and CeilDiv(400, 40) gives 10; at x = 13
    // it is 10.75 and CeilDiv(410, 40) gives 11.
    return n == CeilDiv(2 * num - den, 2 * den);
}

}  // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// _data, if there is one. QFETCH looks columns up by name and type, so a renamed or retyped column
// must be changed in both functions.
class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, after QTEST_MAIN has created the application object.
    void initTestCase() { Toolkit::PrepareApplication(); }

    void lineCoversItsPixels_data();
    void lineCoversItsPixels();
    void polylineHasNoGapsOrOverlaps_data();
    void polylineHasNoGapsOrOverlaps();
    void rectangleExcludesRightAndBottom_data();
    void rectangleExcludesRightAndBottom();
    void markerEllipseStaysInItsBox_data();
    void markerEllipseStaysInItsBox();
    void textIsWrittenOnOpaqueCell();
    void drawReplacesPixels_data();
    void drawReplacesPixels();
    void pixelsOutsideAreIgnored();
    void dirtyCollectsAndResets();
    void nullImageDoesNothing();
};

void TestCanvas::lineCoversItsPixels_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    const int rgb = QImage::Format_RGB32, pm = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("horizontal right") << rgb << 3 << 4 << 20 << 4;
    QTest::newRow("horizontal left") << rgb << 20 << 4 << 3 << 4;
    QTest::newRow("vertical down") << rgb << 7 << 2 << 7 << 25;
    QTest::newRow("vertical up") << rgb << 7 << 25 << 7 << 2;
    QTest::newRow("diagonal") << rgb << 2 << 2 << 22 << 22;
    QTest::newRow("diagonal back") << rgb << 22 << 22 << 2 << 2;
    QTest::newRow("anti-diagonal") << rgb << 2 << 20 << 15 << 7;
    QTest::newRow("flat") << rgb << 5 << 3 << 35 << 14;
    QTest::newRow("flat back") << rgb << 35 << 14 << 5 << 3;
    QTest::newRow("steep") << rgb << 4 << 1 << 11 << 28;
    QTest::newRow("steep back") << rgb << 11 << 28 << 4 << 1;
    // Slope 1/4 puts the ideal y exactly on a half at every fourth x. The reversed row must settle
    // those ties the same way, towards the smaller y.
    QTest::newRow("flat ties") << rgb << 10 << 10 << 30 << 15;
    QTest::newRow("flat ties back") << rgb << 30 << 15 << 10 << 10;
    QTest::newRow("steep ties up") << rgb << 12 << 25 << 15 << 1;
    QTest::newRow("single pixel") << rgb << 5 << 5 << 6 << 5;
    QTest::newRow("zero length") << rgb << 5 << 5 << 5 << 5;
    QTest::newRow("premultiplied flat") << pm << 1 << 28 << 39 << 17;
    QTest::newRow("premultiplied steep") << pm << 30 << 0 << 26 << 29;
    QTest::newRow("clip left") << rgb << -10 << 5 << 20 << 12;
    QTest::newRow("clip bottom right") << rgb << 30 << 20 << 55 << 41;
    QTest::newRow("clip both ends") << rgb << -50 << -20 << 90 << 50;
    QTest::newRow("clip steep both ends") << pm << 25 << -40 << 5 << 70;
    QTest::newRow("clip top, flat") << rgb << 5 << -6 << 39 << 10;
    QTest::newRow("clip bottom, flat") << rgb << 39 << 35 << 0 << 20;
    QTest::newRow("clip left, steep") << rgb << 3 << 0 << -5 << 29;
    QTest::newRow("clip right, steep") << pm << 36 << 29 << 44 << 0;
    QTest::newRow("wholly outside") << rgb << -10 << -10 << 50 << -1;
    // Row 29 is the last of the 40 by 30 canvas, and the excluded end x = 40 lies just past the
    // last column, so the full row must be set.
    QTest::newRow("along the last row") << rgb << 0 << 29 << 40 << 29;
    QTest::newRow("far horizontal") << rgb << -1000000 << 15 << 1000000 << 15;
    QTest::newRow("far diagonal") << rgb << 1000000 << 1000000 << -1000000 << -1000000;
    // At x = 0 the ideal y is 15000000 / 6000000 = 2.5, so pixel (0, 2) must be set. Clipping that
    // moves the start point and rounds it there would shift such a tie.
    QTest::newRow("far flat with tie") << rgb << -3000000 << -1000000 << 3000000 << 1000005;
    QTest::newRow("far steep") << pm << 500020 << 2000000 << -500000 << -2000000;
    // The line is y = x + 10, so it enters at (0, 10) and leaves after (19, 29).
    QTest::newRow("far, leaving through the bottom") << rgb << -1000000 << -999990 << 1000000 << 1000010;
    QTest::newRow("far, missing") << rgb << -1000000 << 1000000 << 1000000 << 999000;
}

void TestCanvas::lineCoversItsPixels() {
    QFETCH(int, format);
    QFETCH(int, x0);
    QFETCH(int, y0);
    QFETCH(int, x1);
    QFETCH(int, y1);
    QImage img = Blank(40, 30, QImage::Format(format));
    const uint32_t bg = Word(img, 0, 0);
    // PenWidth stays at its default here, and the expected pixels are those of a one-pixel line.
    Canvas c(&img);
    c.PenColor = Pen;
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
    // The pen must arrive at the end point even if that lies outside the image or the line has no
    // length.
    QCOMPARE(c.PenPos(), QPoint(x1, y1));

    QRect touched;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool want = OnLine(x0, y0, x1, y1, x, y);
            if ((Word(img, x, y) != bg) != want)
                QFAIL(qPrintable(QString("pixel (%1,%2) should be %3").arg(x).arg(y).arg(want ? "set" : "untouched")));
            if (want) {
                QCOMPARE(img.pixelColor(x, y), Pen);
                touched |= QRect(x, y, 1, 1);
            }
        }
    // The dirty rectangle must be exact, not merely large enough. If nothing is drawn, touched is
    // still QRect(), and QRect compares coordinates, so another kind of empty rectangle would not
    // match.
    QCOMPARE(c.Dirty(), touched);
}

void TestCanvas::polylineHasNoGapsOrOverlaps_data() {
    QTest::addColumn<QList<QPoint>>("points");
    QTest::newRow("closed convex") << QList<QPoint>{{5, 5}, {30, 8}, {33, 25}, {8, 28}, {5, 5}};
    QTest::newRow("zigzag") << QList<QPoint>{{2, 2}, {12, 20}, {22, 3}, {32, 21}, {38, 5}};
    QTest::newRow("square spiral") << QList<QPoint>{{1, 1}, {38, 1}, {38, 28}, {3, 28}, {3, 4}, {35, 4}};
}

void TestCanvas::polylineHasNoGapsOrOverlaps() {
    QFETCH(QList<QPoint>, points);
    QImage img = Blank(40, 30, QImage::Format_RGB32);
    const uint32_t bg = Word(img, 0, 0);
    Canvas c(&img);
    c.MoveTo(points[0].x(), points[0].y());
    int length = 0;
    for (int i = 1; i < points.size(); ++i) {
        const QPoint d = points[i] - points[i - 1];
        // A segment sets one pixel per step along its longer axis. The zigzag adds up to 18 + 17 +
        // 18 + 16 = 69 pixels, and its last vertex (38, 5) stays background.
        length += std::max(std::abs(d.x()), std::abs(d.y()));
        c.LineTo(points[i].x(), points[i].y());
    }
    // Every vertex but an open end is drawn (no gap at the joints), and as many
    // pixels are set as the segments are long (no pixel drawn twice).
    const bool closed = points.first() == points.last();
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(Word(img, points[i].x(), points[i].y()) != bg, closed || i + 1 < points.size());
    int set = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) set += Word(img, x, y) != bg;
    QCOMPARE(set, length);
}

void TestCanvas::rectangleExcludesRightAndBottom_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    QTest::addColumn<int>("penWidth");
    const int rgb = QImage::Format_RGB32, pm = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("board") << rgb << 26 << 0 << 470 << 448 << 1;
    QTest::newRow("corners swapped") << rgb << 20 << 15 << 5 << 4 << 1;
    QTest::newRow("one column") << rgb << 10 << 10 << 11 << 30 << 1;
    // Equal x values give left = 10 and right = 9, so no pixel counts as inside and the dirty
    // rectangle must stay empty.
    QTest::newRow("empty") << rgb << 10 << 10 << 10 << 30 << 1;
    // The left edge at x = -5 and the bottom edge at y = 469 are off the canvas. Clipping must not
    // pull the outline in, so column 0 shows the brush below the top border.
    QTest::newRow("partly outside") << rgb << -5 << 450 << 30 << 470 << 1;
    QTest::newRow("far outside") << rgb << -2000000 << -2000000 << 2000000 << 2000000 << 1;
    QTest::newRow("wide pen on paint box") << pm << 40 << 40 << 60 << 55 << 3;
}

void TestCanvas::rectangleExcludesRightAndBottom() {
    QFETCH(int, format);
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    QFETCH(int, penWidth);
    QImage img = Blank(500, 460, QImage::Format(format));
    const QImage before = img;
    Canvas c(&img);
    c.PenColor = Pen;
    c.BrushColor = Brush;
    c.PenWidth = penWidth;
    c.Rectangle(x1, y1, x2, y2);

    const i64 left = std::min(x1, x2), right = std::max(x1, x2) - 1;
    const i64 top = std::min(y1, y2), bottom = std::max(y1, y2) - 1;
    QRect touched;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            // The whole pen width lies inside the box. For 40..60 with width 3, right is 59, so
            // columns 40 to 42 and 57 to 59 take the pen colour and 43 to 56 the brush.
            const bool border = x < left + penWidth || x > right - penWidth || y < top + penWidth ||
                                y > bottom - penWidth;
            const QColor got = img.pixelColor(x, y);
            const QColor want = !inside ? before.pixelColor(x, y) : border ? Pen : Brush;
            if (got != want)
                QFAIL(qPrintable(QString("pixel (%1,%2) is %3, not %4").arg(x).arg(y).arg(got.name(), want.name())));
            if (inside) touched |= QRect(x, y, 1, 1);
        }
    QCOMPARE(c.Dirty(), touched);
}

void TestCanvas::markerEllipseStaysInItsBox_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("window") << int(QImage::Format_RGB32);
    QTest::newRow("paint box") << int(QImage::Format_ARGB32_Premultiplied);
}

void TestCanvas::markerEllipseStaysInItsBox() {
    QFETCH(int, format);
    QImage img = Blank(480, 460, QImage::Format(format));
    const uint32_t bg = Word(img, 0, 0);
    Canvas c(&img);
    c.PenColor = Qt::red;
    c.PenWidth = 2;
    c.BrushColor = QColor(65, 65, 65);
    c.Ellipse(265, 244, 275, 254);

    // QRect built from two points includes both corners, hence 274 and 253 for the excluded 275
    // and 254.
    const QRect box(QPoint(265, 244), QPoint(274, 253));
    QRect touched;
    bool redLeft = false, redRight = false, redTop = false, redBottom = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (Word(img, x, y) == bg) continue;
            touched |= QRect(x, y, 1, 1);
            const QColor got = img.pixelColor(x, y);
            QVERIFY2(got == QColor(Qt::red) || got == QColor(65, 65, 65), qPrintable(got.name()));  // no antialiasing
            if (got == QColor(Qt::red)) {
                redLeft |= x == box.left();
                redRight |= x == box.right();
                redTop |= y == box.top();
                redBottom |= y == box.bottom();
            }
        }
    QVERIFY(box.contains(touched));
    // Red on all four outermost rows and columns shows that the outline fills its box and is not
    // merely somewhere inside it.
    QVERIFY(redLeft && redRight && redTop && redBottom);
    for (const QPoint p : {QPoint(269, 248), QPoint(270, 248), QPoint(269, 249), QPoint(270, 249)})
        QCOMPARE(img.pixelColor(p), QColor(65, 65, 65));
    // Unlike for lines and rectangles, the dirty rectangle may be larger than the pixels changed,
    // but it must not miss one.
    QVERIFY(c.Dirty().contains(touched));
}

void TestCanvas::textIsWrittenOnOpaqueCell() {
    QImage img = Blank(120, 40, QImage::Format_RGB32);
    const QColor grey = img.pixelColor(0, 0);
    Canvas c(&img);
    c.Font = Toolkit::SansFont(14);
    c.FontColor = Qt::black;
    c.BrushColor = Qt::white;
    const int height = QFontMetrics(c.Font).height();

    c.TextOut(10, 5, "40");
    const QRect cell(10, 5, c.TextWidth("40"), height);
    QVERIFY(cell.width() > 0);
    // The pen moves right by the text width and keeps its y, so a following TextOut would continue
    // on the same line.
    QCOMPARE(c.PenPos(), QPoint(cell.right() + 1, 5));
    QCOMPARE(c.Dirty(), cell);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor got = img.pixelColor(x, y);
            if (!cell.contains(x, y)) QCOMPARE(got, grey);
            else QVERIFY(got != grey);
            // The grey around the cell has lightness 128 and the cell background is white, so only
            // dark glyph pixels fall below 100.
            ink += got.lightness() < 100;
        }
    QVERIFY(ink > 10);

    // Blanks over the number wipe it out.
    c.TextOut(10, 5, "     ");
    const QRect blanks(10, 5, c.TextWidth("     "), height);
    // The wipe works only if five blanks are at least as wide as the two digits, so this is
    // checked before the pixels.
    QVERIFY(blanks.contains(cell));
    QCOMPARE(c.PenPos(), QPoint(blanks.right() + 1, 5));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixelColor(x, y), blanks.contains(x, y) ? QColor(Qt::white) : grey);
}

void TestCanvas::drawReplacesPixels_data() {
    QTest::addColumn<int>("canvasFormat");
    QTest::addColumn<int>("pictureFormat");
    QTest::addColumn<QRect>("placement");
    const int rgb = QImage::Format_RGB32, pm = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("whole image") << rgb << rgb << QRect(0, 0, 40, 30);
    QTest::newRow("clipped left and bottom") << rgb << rgb << QRect(-3, 20, 12, 15);
    QTest::newRow("transparent replaces") << pm << pm << QRect(5, 5, 12, 15);
    QTest::newRow("whole paint box") << pm << pm << QRect(0, 0, 40, 30);
    QTest::newRow("opaque onto paint box") << pm << rgb << QRect(30, -4, 12, 15);
    QTest::newRow("paint box onto window") << rgb << pm << QRect(35, 25, 12, 15);
    QTest::newRow("outside") << rgb << rgb << QRect(40, 0, 12, 15);
}

void TestCanvas::drawReplacesPixels() {
    QFETCH(int, canvasFormat);
    QFETCH(int, pictureFormat);
    QFETCH(QRect, placement);
    QImage picture(placement.size(), QImage::Format(pictureFormat));
    // Colours vary with both x and y and stay within 255 even at 40 by 30 (39 * 6 = 234, 29 * 8 =
    // 232), so a picture drawn at the wrong offset shows up.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, x % 3 == 0 && picture.hasAlphaChannel() ? QColor(Qt::transparent)
                                                                                  : QColor(x * 6, y * 8, 100));
    QImage img = Blank(40, 30, QImage::Format(canvasFormat));
    img.fill(QColor(1, 2, 3));  // opaque, so that transparent picture pixels must replace it
    const uint32_t bg = Word(img, 0, 0);
    const QImage want = picture.convertToFormat(img.format());
    Canvas c(&img);
    c.Draw(placement.x(), placement.y(), picture);

    // With placement x = -3, canvas column 0 must show picture column 3. The condition also keeps
    // Word from being called with coordinates outside the picture.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(Word(img, x, y), placement.contains(x, y) ? Word(want, x - placement.x(), y - placement.y()) : bg);
    QCOMPARE(c.Dirty(), placement & img.rect());
}

void TestCanvas::pixelsOutsideAreIgnored() {
    QImage img = Blank(10, 8, QImage::Format_ARGB32_Premultiplied);
    const QImage before = img;
    Canvas c(&img);
    for (const QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(10, 0), QPoint(0, 8), QPoint(-1000000, 1000000)}) {
        c.SetPixel(p.x(), p.y(), Qt::red);
        QVERIFY(!c.Pixel(p.x(), p.y()).isValid());
    }
    QCOMPARE(img, before);
    QVERIFY(c.Dirty().isEmpty());
    // The last column and row are still inside, so a bounds check that is one too strict fails
    // here.
    c.SetPixel(9, 7, Qt::red);
    QCOMPARE(c.Pixel(9, 7), QColor(Qt::red));
    QCOMPARE(c.Dirty(), QRect(9, 7, 1, 1));
}

void TestCanvas::dirtyCollectsAndResets() {
    QImage img = Blank(40, 30, QImage::Format_RGB32);
    Canvas c(&img);
    c.SetPixel(3, 4, Qt::red);
    c.Rectangle(30, 20, 35, 26);
    c.Rectangle(-100, -100, -50, -50);  // changes nothing
    c.MoveTo(100, 100);
    c.LineTo(200, 150);                 // nor this
    // One bounding rectangle covers both shapes and the gap between them. Its corner is (34, 25)
    // because Rectangle excludes x = 35 and y = 26; the two shapes outside must not stretch it.
    QCOMPARE(c.TakeDirty(), QRect(QPoint(3, 4), QPoint(34, 25)));
    QVERIFY(c.Dirty().isEmpty());
    QVERIFY(c.TakeDirty().isEmpty());
    c.MoveTo(10, 6);
    c.LineTo(10, 2);
    // Drawn upwards from y = 6, the line leaves out its end at y = 2, so the topmost row is 3. The
    // earlier shapes must no longer count after TakeDirty.
    QCOMPARE(c.TakeDirty(), QRect(QPoint(10, 3), QPoint(10, 6)));
}

void TestCanvas::nullImageDoesNothing() {
    // With no image set, drawing calls must return without effect, and reading a pixel must give
    // an invalid colour.
    Canvas c;
    c.MoveTo(1, 1);
    c.LineTo(5, 5);
    c.PenWidth = 3;
    c.LineTo(9, 1);
    c.Rectangle(0, 0, 10, 10);
    c.Ellipse(0, 0, 10, 10);
    c.TextOut(0, 0, "40");
    c.SetPixel(0, 0, Qt::red);
    c.Draw(0, 0, QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(!c.Pixel(0, 0).isValid());
    QVERIFY(c.Dirty().isEmpty());
    // A second way to have nothing to draw on: the pointer is valid, but the QImage behind it is
    // null and has no pixels.
    QImage empty;
    c.SetImage(&empty);
    c.LineTo(3, 3);
    c.Rectangle(0, 0, 10, 10);
    QVERIFY(c.Dirty().isEmpty());
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
