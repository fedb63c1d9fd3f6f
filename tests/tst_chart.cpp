// The series window's chart on its own: axes, the spoken description, what
// it paints, and the keyboard focus.

#include "toolkit/Application.h"
#include "views/SeriesChart.h"
#include "views/SeriesRecordPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using ShowAction = std::function<void(SeriesChart&)>;
// Lets QVariant hold a std::function, which the test tables need to keep one as a cell. The macro
// has to stand outside any namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(ShowAction)

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Centres of the patches of `colour` (antialiased edges within a few steps),
// each a set of touching pixels.
std::vector<QPointF> Patches(const QImage& image, QColor colour) {
    // Adds up the differences of the three channels, so (8, 8, 8) off still matches while 25 steps
    // in one channel alone do not.
    const auto near = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <= 24;
    };
    // One flag per pixel, row by row: pixel (x, y) sits at y * width + x.
    std::vector<bool> seen(std::size_t(image.width() * image.height()));
    std::vector<QPointF> centres;
    for (int y0 = 0; y0 < image.height(); ++y0)
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (seen[std::size_t(y0 * image.width() + x0)] || !near(x0, y0)) continue;
            // A flood fill from the first unseen matching pixel. The explicit stack keeps the
            // depth off the call stack, however large the patch is.
            std::vector<QPoint> stack{{x0, y0}};
            // Pixels are marked when pushed, not when popped; otherwise one with several
            // neighbours in the patch could be pushed and counted more than once.
            seen[std::size_t(y0 * image.width() + x0)] = true;
            QPointF sum;
            int count = 0;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                sum += p;
                ++count;
                // Only the four direct neighbours are followed, so pixels that meet at a corner
                // alone belong to different patches.
                for (QPoint q : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    // Has to come before the index is computed: x = -1 would otherwise land on the
                    // last pixel of the row above.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height()) continue;
                    const std::size_t i = std::size_t(q.y() * image.width() + q.x());
                    if (seen[i] || !near(q.x(), q.y())) continue;
                    seen[i] = true;
                    stack.push_back(q);
                }
            }
            // The mean of the pixel coordinates: (3, 4), (4, 4) and (5, 4) give (4, 4). The count
            // is at least 1 because the starting pixel is always popped.
            centres.push_back(sum / count);
        }
    return centres;
}

// Pixels that are not white in `area`.
int Inked(const QImage& image, QRect area) {
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops. The area must lie within the image, as nothing here clips it.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// Curve i follows (1 + i * 0.05) * sqrt(t) in steps of 0.01, so the curves fan out from the
// origin. With 1000 points the first one ends at t = 9.99 and sqrt(9.99), about 3.16, which
// manyCurves() expects in the description.
std::vector<SeriesChart::Curve> ManyCurves(int count, int points) {
    std::vector<SeriesChart::Curve> curves;
    for (int i = 0; i < count; ++i) {
        // The reference holds only until the next emplace_back, which may move the curves; each
        // one is therefore filled before the next is added.
        SeriesChart::Curve& c = curves.emplace_back();
        c.Name = QStringLiteral("Lauf %1").arg(i + 1);
        for (int k = 0; k < points; ++k) {
            const double t = k * 0.01;
            c.Points.emplace_back(t, (1 + i * 0.05) * std::sqrt(t));
        }
    }
    return curves;
}

}  // namespace

// Qt Test calls the private slots in the order declared. A slot ending in _data fills a table
// first, and its partner then runs once per row. Each test builds its own charts, so none depends
// on what another left behind.
class TestChart : public QObject {
    Q_OBJECT
private slots:
    // The program's fonts and style: Qt for Windows brings no fonts of its own.
    void initTestCase() { Toolkit::PrepareApplication(); }
    void axes_data();
    void axes();
    void description_data();
    void description();
    void markersWhereThePointsLie();
    void messageWithoutAxes();
    void manyCurves();
    void labelsKeepApart_data();
    void labelsKeepApart();
    void focusByTab();
    void setsFilledAndHollow();
    void recordPageKeepsCellsApart_data();
    void recordPageKeepsCellsApart();
};

// Each row gives y values and the axis they must lead to. The expected range takes in 0 even where
// the data stay away from it, and its ends fall on multiples of the step: 8.9 with step 2 gives
// 10. Labels use the decimal comma.
void TestChart::axes_data() {
    QTest::addColumn<QList<double>>("ys");    // at x = 1, 2, ...
    QTest::addColumn<QList<double>>("line");  // intercept and slope, or none
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels");
    // An empty list stands for no line; axes() then leaves the optional fit unset.
    const QList<double> none;
    QTest::newRow("positive from 0") << QList<double>{1.2, 3.7, 8.9} << none << 0.0 << 10.0 << 2.0
                                     << QStringList{"0", "2", "4", "6", "8", "10"};
    QTest::newRow("negative to 0") << QList<double>{-0.3, -1.4} << none << -1.4 << 0.0 << 0.2
                                   << QStringList{"-1,4", "-1,2", "-1", "-0,8", "-0,6", "-0,4", "-0,2", "0"};
    QTest::newRow("mixed") << QList<double>{-3, 7.5} << none << -4.0 << 8.0 << 2.0
                           << QStringList{"-4", "-2", "0", "2", "4", "6", "8"};
    QTest::newRow("single point") << QList<double>{3} << none << 0.0 << 3.0 << 0.5
                                  << QStringList{"0", "0,5", "1", "1,5", "2", "2,5", "3"};
    // Equal values have no spread of their own; with 0 taken in, the range is 2.5 wide.
    QTest::newRow("all equal") << QList<double>{-2.5, -2.5, -2.5} << none << -2.5 << 0.0 << 0.5
                               << QStringList{"-2,5", "-2", "-1,5", "-1", "-0,5", "0"};
    // Here even 0 adds no spread, so the axis is expected to run from 0 to 1 instead of having no
    // length.
    QTest::newRow("only zeros") << QList<double>{0, 0} << none << 0.0 << 1.0 << 0.2
                                << QStringList{"0", "0,2", "0,4", "0,6", "0,8", "1"};
    // The labels are expected as plain decimals, without an exponent; the row of millions below
    // asks the same at the other end.
    QTest::newRow("tiny") << QList<double>{2e-5, 7e-6} << none << 0.0 << 2e-5 << 5e-6
                          << QStringList{"0", "0,000005", "0,00001", "0,000015", "0,00002"};
    QTest::newRow("large") << QList<double>{4e6, 1.5e6} << none << 0.0 << 4e6 << 1e6
                           << QStringList{"0", "1000000", "2000000", "3000000", "4000000"};
    // Only the 2 may count: an infinite value would leave the axis without a usable end. It keeps
    // its place in the list and so lies at x = 2.
    QTest::newRow("NaN and inf left out") << QList<double>{NaN, 2, Inf, -Inf} << none << 0.0 << 2.0 << 0.5
                                          << QStringList{"0", "0,5", "1", "1,5", "2"};
    // y = x - 2 over x = 1..2 runs from -1 to 0, below the points.
    QTest::newRow("fitted line below the points") << QList<double>{1, 2} << QList<double>{-2, 1} << -1.0 << 2.0 << 0.5
                                                  << QStringList{"-1", "-0,5", "0", "0,5", "1", "1,5", "2"};
}

void TestChart::axes() {
    QFETCH(QList<double>, ys);
    QFETCH(QList<double>, line);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, step);
    QFETCH(QStringList, labels);
    std::vector<QPointF> points;
    // The position in the list gives x: {1.2, 3.7, 8.9} becomes (1, 1.2), (2, 3.7), (3, 8.9).
    for (qsizetype i = 0; i < ys.size(); ++i) points.emplace_back(double(i + 1), ys[i]);
    std::optional<SeriesChart::Line> fit;
    // Intercept first, then slope: {-2, 1} is y = -2 + 1 * x.
    if (!line.isEmpty()) fit = SeriesChart::Line{line[0], line[1]};
    SeriesChart chart;
    chart.ShowPoints("t", "x", "y", points, fit, QString());
    const SeriesChart::Axis y = chart.YAxis();
    // QCOMPARE on doubles allows a small relative error, which absorbs rounding in the steps.
    // Against an expected 0 that allowance is 0 too, so such an end must be exactly zero.
    QCOMPARE(y.Low, low);
    QCOMPARE(y.High, high);
    QCOMPARE(y.Step, step);
    QCOMPARE(y.Labels, labels);
}

void TestChart::description_data() {
    QTest::addColumn<ShowAction>("show");
    QTest::addColumn<QString>("expected");
    // The title differs from the axis titles on purpose of the comparison: for points the expected
    // sentence is put together from the axis titles, for curves it starts with the title.
    const QString title = QString::fromUtf8("Zeit über 1/U"), x = "1/U in 1/V", y = QString::fromUtf8("Zeit in µs");
    // The table stores the call itself, to be run later on a fresh chart. The lambdas capture by
    // value because title, x and y are gone once this function returns.
    QTest::newRow("points with a fit")
        << ShowAction([=](SeriesChart& c) {
               c.ShowPoints(title, x, y, {{0.1, 91.1}, {0.2, 182.2}}, SeriesChart::Line{0.09, 910.4},
                            QString::fromUtf8("Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs"),
                            QString::fromUtf8("Läufe"));
           })
        << QString::fromUtf8("Zeit in µs über 1/U in 1/V, 2 Messpunkte, Ausgleichsgerade: Steigung 910,4 µs·V, "
                             "Achsenabschnitt 0,09 µs");
    // One point fails on its x, the other on its y, and neither is counted. The one left also
    // needs the singular, "1 Messpunkt".
    QTest::newRow("one point, NaN left out")
        << ShowAction([=](SeriesChart& c) { c.ShowPoints(title, x, y, {{0.1, 91.1}, {NaN, 3}, {2, Inf}}, {}, {}); })
        << QString::fromUtf8("Zeit in µs über 1/U in 1/V, 1 Messpunkt, ohne Ausgleichsgerade");
    QTest::newRow("no points") << ShowAction([=](SeriesChart& c) { c.ShowPoints(title, x, y, {}, {}, {}); })
                               << QString::fromUtf8("Zeit in µs über 1/U in 1/V, keine Messpunkte, ohne Ausgleichsgerade");
    // Without a line, a given text takes the place of "ohne Ausgleichsgerade", so the reason is
    // spoken too.
    QTest::newRow("why no line")
        << ShowAction([=](SeriesChart& c) {
               c.ShowPoints(title, x, y, {{0.1, 91.1}}, {}, QString::fromUtf8("keine Ausgleichsgerade, zu wenige Läufe"));
           })
        << QString::fromUtf8("Zeit in µs über 1/U in 1/V, 1 Messpunkt, keine Ausgleichsgerade, zu wenige Läufe");
    // The end values are expected to three significant digits: 12.3456 becomes 12,3, 0.04567
    // becomes 0,0457, and 1234.5 becomes 1230, not an exponent form.
    QTest::newRow("curves")
        << ShowAction([](SeriesChart& c) {
               c.ShowCurves(QStringLiteral("Kinetische Energie über der Zeit"), QString::fromUtf8("Zeit in µs"),
                            QStringLiteral("Kinetische Energie in keV"), QString::fromUtf8("µs"), "keV",
                            {{"Lauf 1: Proton, 2000 V", {{0, 0}, {1.5, 10}, {12.3456, 987.654}}},
                             {"Lauf 2: Helium-Kern, 1000 V", {{0, 0}, {0.04567, 1234.5}}}});
           })
        << QString::fromUtf8("Kinetische Energie über der Zeit, 2 Verläufe: Lauf 1: Proton, 2000 V endet bei 12,3 µs "
                             "mit 988 keV; Lauf 2: Helium-Kern, 1000 V endet bei 0,0457 µs mit 1230 keV");
    const QString message = QString::fromUtf8("Die Läufe aus einer Datei haben keine Verläufe.");
    QTest::newRow("message") << ShowAction([=](SeriesChart& c) { c.ShowMessage(message); }) << message;
    // Draws first, so that the sentence shows Clear() really dropped the points and not just that
    // a new chart is empty.
    QTest::newRow("cleared") << ShowAction([=](SeriesChart& c) {
        c.ShowPoints(title, x, y, {{1, 1}}, {}, {});
        c.Clear();
    }) << QStringLiteral("Noch kein Diagramm gezeichnet.");
}

void TestChart::description() {
    QFETCH(ShowAction, show);
    QFETCH(QString, expected);
    SeriesChart chart;
    // The chart is never shown here, so the description has to be ready once the call returns,
    // without waiting for a paint.
    show(chart);
    QCOMPARE(chart.Description(), expected);
    QCOMPARE(chart.accessibleDescription(), expected);
    QCOMPARE(chart.accessibleName(), QStringLiteral("Diagramm"));
}

void TestChart::markersWhereThePointsLie() {
    SeriesChart chart;
    chart.resize(640, 480);
    chart.ShowPoints(QStringLiteral("y über x"), "x", "y", {{0, 0}, {5, 5}, {10, 10}}, {}, {});
    QCOMPARE(chart.XAxis().High, 10.0);
    QCOMPARE(chart.YAxis().High, 10.0);
    // Comparing QImages takes their formats into account, so the grabbed picture is brought to the
    // format of the one rendered below.
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // Render paints the same as the screen shows, at the same size.
    QImage rendered(chart.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&rendered);
        chart.Render(painter, QRectF(QPointF(0, 0), chart.size()));
    }
    // The rendered image starts with undefined contents, so equality also requires Render to paint
    // every pixel, the background included.
    QCOMPARE(rendered, shown);

    // Three markers and the legend's: (0, 0) is the lowest, (10, 10) the
    // rightmost, (5, 5) halfway between them.
    const std::vector<QPointF> patches = Patches(shown, SeriesChart::Color(0));
    QVERIFY2(patches.size() >= 3, QByteArray::number(qsizetype(patches.size())));
    // Turns a function that picks a coordinate into the comparison max_element wants.
    const auto by = [](auto key) {
        return [key](QPointF a, QPointF b) { return key(a) < key(b); };
    };
    // Image rows count downwards, so the largest y is the lowest marker. This relies on the
    // legend's marker lying neither below (0, 0) nor to the right of (10, 10).
    const QPointF origin = *std::max_element(patches.begin(), patches.end(), by([](QPointF p) { return p.y(); }));
    const QPointF corner = *std::max_element(patches.begin(), patches.end(), by([](QPointF p) { return p.x(); }));
    // At 640 by 480 the origin must lie left of 160 and below 360, the corner right of 480 and
    // above 120.
    QVERIFY(origin.x() < shown.width() / 4 && origin.y() > shown.height() * 3 / 4);
    QVERIFY(corner.x() > shown.width() * 3 / 4 && corner.y() < shown.height() / 4);
    // Both scales are linear, so (5, 5) must fall midway; 1.5 pixels leave room for rounding of
    // the centres.
    const QPointF middle = (origin + corner) / 2;
    QVERIFY2(std::any_of(patches.begin(), patches.end(),
                         [&](QPointF p) { return std::hypot(p.x() - middle.x(), p.y() - middle.y()) < 1.5; }),
             "no marker halfway");
}

void TestChart::messageWithoutAxes() {
    // The axes, their labels and titles lie along the left and bottom edges.
    SeriesChart chart;
    chart.resize(640, 480);
    const QRect leftBand(0, 0, 100, 480), bottomBand(0, 400, 640, 80);
    chart.ShowPoints(QStringLiteral("y über x"), "x", "y", {{1, 2}, {3, 4}}, {}, {});
    QImage image = chart.grab().toImage();
    // Shows that the bands do catch the axes; without this, the zero counts further down would
    // prove nothing.
    QVERIFY(Inked(image, leftBand) > 0 && Inked(image, bottomBand) > 0);

    chart.ShowMessage(QString::fromUtf8("Die Läufe aus einer Datei haben keine Verläufe."));
    // The axes of the points shown before must go as well, not merely stay unpainted.
    QVERIFY(chart.XAxis().Labels.isEmpty() && chart.YAxis().Labels.isEmpty());
    image = chart.grab().toImage();
    QCOMPARE(Inked(image, leftBand), 0);
    QCOMPARE(Inked(image, bottomBand), 0);
    QVERIFY(Inked(image, image.rect()) > 0);  // the sentence
}

void TestChart::manyCurves() {
    SeriesChart chart;
    chart.resize(900, 600);
    chart.ShowCurves(QStringLiteral("Geschwindigkeit über der Zeit"), QString::fromUtf8("Zeit in µs"),
                     QString::fromUtf8("Geschwindigkeit in 10⁶ m/s"), QString::fromUtf8("µs"), "10⁶ m/s",
                     ManyCurves(200, 1000));
    QVERIFY(chart.Description().startsWith(
        QString::fromUtf8("Geschwindigkeit über der Zeit, 200 Verläufe: Lauf 1 endet bei 9,99 µs mit 3,16 10⁶ m/s; ")));
    const QImage image = chart.grab().toImage();
    // Every colour shows in the curves.
    for (int i = 0; i < 10; ++i) {
        // Asks for the exact colour, without the tolerance Patches has: one pixel of full strength
        // is enough.
        const QRgb colour = SeriesChart::Color(i).rgb();
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x) found = image.pixel(x, y) == colour;
        QVERIFY2(found, qPrintable(QStringLiteral("colour %1").arg(i)));
    }
}

// The low chart squeezes the y labels, the narrow one its wide x labels in the millions. Where
// "every" is false the labels may be thinned out, but they must still keep apart.
void TestChart::labelsKeepApart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<bool>("every");  // a label at every tick
    const QList<double> small{0.001, 0.002, 0.004}, large{1e6, 2.5e6, 4e6};
    QTest::newRow("roomy") << QSize(640, 480) << small << true;
    QTest::newRow("low") << QSize(640, 110) << small << false;
    QTest::newRow("narrow") << QSize(230, 300) << large << false;
}

// However small the chart, its tick labels do not run into each other: where
// there is no room for one at every tick, they are left out at some.
void TestChart::labelsKeepApart() {
    QFETCH(QSize, size);
    QFETCH(QList<double>, xs);
    QFETCH(bool, every);
    SeriesChart chart;
    chart.resize(size);
    std::vector<QPointF> points;
    for (qsizetype i = 0; i < xs.size(); ++i) points.emplace_back(xs[i], 0.9 + i * 1.25);  // y 0 to 3.5 in halves
    chart.ShowPoints("t", "x", "y", points, {}, {});
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFontMetricsF fm(chart.font());
    const double em = fm.height();
    // The plot's frame is found by its grey. Smoothed text may contain the same grey here and
    // there, so the scans below ask for a quarter of a full column or row of it.
    const QRgb frame = qRgb(90, 90, 90), white = qRgb(255, 255, 255);
    const auto frameColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == frame;
        return n;
    };
    const auto frameRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == frame;
        return n;
    };
    // Scans inwards from the left and bottom edges, then down the left side to its first frame
    // pixel. The loops stop only at a frame, so axes must have been drawn.
    int left = 0, bottom = image.height() - 1, top = 0;
    while (frameColumn(left) < image.height() / 4) ++left;
    while (frameRow(bottom) < image.width() / 4) --bottom;
    while (image.pixel(left, top) != frame) ++top;
    const auto inked = [&](int x, int y) { return image.pixel(x, y) != white && image.pixel(x, y) != frame; };

    // The y labels' right ends, beside the plot: one short run of rows each.
    std::vector<int> runs;
    bool above = false;
    // Starts and ends half a line beyond the frame, since labels at the end ticks can stick out
    // past it.
    for (int y = top - int(em / 2); y <= bottom + int(em / 2); ++y) {
        bool ink = false;
        for (int x = left - int(em * 1.2); x < left - int(em * 0.5) && !ink; ++x) ink = inked(x, y);
        // Ink after a blank row opens a run and further inked rows lengthen it: blank, ink, ink,
        // blank, ink gives runs of 2 and 1. Labels that touch merge into one run taller than any
        // single label, which the check below catches.
        if (ink && !above) runs.push_back(0);
        if (ink) ++runs.back();
        above = ink;
    }
    // The tallest label by its actual glyphs, not the line height; the check adds two pixels for
    // smoothed edges.
    double tallest = 0;
    for (const QString& label : chart.YAxis().Labels) tallest = std::max(tallest, fm.tightBoundingRect(label).height());
    for (int run : runs) QVERIFY2(run <= tallest + 2, qPrintable(QString("y labels %1 px high together").arg(run)));
    if (every) QCOMPARE(qsizetype(runs.size()), chart.YAxis().Labels.size());

    // The x labels under the plot: apart by at least a gap.
    double widest = 0;
    for (const QString& label : chart.XAxis().Labels) widest = std::max(widest, fm.horizontalAdvance(label));
    std::vector<int> clusters;
    // Starts wide enough that the first inked column always opens a cluster; clusters.back() needs
    // one to exist.
    int gap = image.width();
    for (int x = left - int(em * 0.45); x < image.width(); ++x) {
        bool ink = false;
        for (int y = bottom + int(em * 0.3) + 1; y < bottom + int(em * 1.3) && !ink; ++y) ink = inked(x, y);
        if (!ink) {
            ++gap;
            continue;
        }
        // Gaps under 0.4 em count as the space between characters of one label. With em = 15 the
        // limit is 6: a gap of 2 adds 3 to the width, the gap and the inked column, while a gap of
        // 6 starts a new label.
        if (gap >= em * 0.4) clusters.push_back(0);
        clusters.back() += gap < em * 0.4 ? gap + 1 : 1;
        gap = 0;
    }
    for (int width : clusters) QVERIFY2(width <= widest + 2, qPrintable(QString("x labels %1 px wide together").arg(width)));
    if (every) QCOMPARE(qsizetype(clusters.size()), chart.XAxis().Labels.size());
    // Leaving out labels must not go too far: a scale needs two of them to be read.
    QVERIFY(runs.size() >= 2 && clusters.size() >= 2);
}

void TestChart::focusByTab() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    // Adding the widgets to the layout makes them children of the window, which deletes them when
    // it goes out of scope.
    auto* chart = new SeriesChart;
    layout->addWidget(field);
    layout->addWidget(chart);
    window.resize(640, 480);
    window.show();
    window.activateWindow();
    // Keyboard focus takes effect only in an active window, and activation arrives from the window
    // system some time later.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    chart->ShowMessage(QStringLiteral("Kein Lauf gewählt."));
    // A pixel near the left edge at half height, clear of the message text: white while the line
    // edit has the focus, the highlight colour once Tab has moved it to the chart.
    const QPoint edge(1, chart->height() / 2);
    QCOMPARE(chart->grab().toImage().pixel(edge), qRgb(255, 255, 255));

    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(chart->hasFocus());
    QCOMPARE(chart->grab().toImage().pixelColor(edge), chart->palette().color(QPalette::Highlight));
}

// Several sets of points, each in its colour with its own line; the hollow
// points are rings, white inside; the sentence counts them all.
void TestChart::setsFilledAndHollow() {
    SeriesChart chart;
    chart.resize(640, 480);
    std::vector<SeriesChart::PointSet> sets(2);
    sets[0].Name = "Protonen";
    sets[0].Color = SeriesChart::Color(0);
    sets[0].Points = {{1, 1}, {2, 2}, {3, 3}};
    sets[0].Hollow = {{3, 1.5}};
    sets[0].Fit = SeriesChart::Line{0, 1};
    sets[0].FitName = "Gerade Protonen";
    sets[1].Name = "Helium-Kerne";
    sets[1].Color = SeriesChart::Color(2);
    sets[1].Hollow = {{1.5, 3}, {4, 4}};
    chart.ShowPointSets("t", "x", "y", sets, QString::fromUtf8("Steigung 1"));
    // Filled and hollow points both count: 3 + 1 in the first set, 0 + 2 in the second.
    QCOMPARE(chart.Description(), QString::fromUtf8("y über x, 6 Messpunkte, Ausgleichsgerade: Steigung 1"));
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The plot's frame, and where a value lies in it (both axes 0 to 4).
    const QRgb frame = qRgb(90, 90, 90);
    int left = 0, bottom = image.height() - 1, right = image.width() - 1, top = 0;
    const auto column = [&](int x) { int n = 0; for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == frame; return n; };
    const auto row = [&](int y) { int n = 0; for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == frame; return n; };
    while (column(left) < image.height() / 4) ++left;
    while (column(right) < image.height() / 4) --right;
    while (row(bottom) < image.width() / 4) --bottom;
    while (row(top) < image.width() / 4) ++top;
    // at() below divides by 4, so its places are right only if both axes end there.
    QCOMPARE(chart.XAxis().High, 4.0);
    QCOMPARE(chart.YAxis().High, 4.0);
    // Maps a value to its pixel between the frame's sides: with the sides at 60 and 620, x = 2
    // lands at 340. The y part is subtracted from the bottom because rows count downwards.
    const auto at = [&](double x, double y) {
        return QPoint(int(std::lround(left + (right - left) * x / 4)), int(std::lround(bottom - (bottom - top) * y / 4)));
    };
    // Looks for one pixel of the exact colour in the 11 by 11 square around the point, enough to
    // reach the ring from its centre.
    const auto near = [&](QPoint p, QColor c) {
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (image.pixel(p + QPoint(dx, dy)) == c.rgb()) return true;
        return false;
    };
    // Hollow: white in the middle, the set's colour around it; filled: the colour through.
    for (auto [p, c] : {std::pair{at(1.5, 3), SeriesChart::Color(2)}, std::pair{at(3, 1.5), SeriesChart::Color(0)}}) {
        // Neither point lies on the fitted line y = x, so no line passes through the middle of
        // these rings.
        QCOMPARE(image.pixel(p), qRgb(255, 255, 255));
        QVERIFY(near(p, c));
    }
    QCOMPARE(image.pixel(at(2, 2)), SeriesChart::Color(0).rgb());
    // The line is the protons' colour: no orange of the single-set line.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) QVERIFY(image.pixel(x, y) != SeriesChart::Color(1).rgb());
    // Shown at zoom 1.5, its picture has the size it has at zoom 1.
    QCOMPARE(chart.Picture(1.5).size(), QSize(427, 320));
}

void TestChart::recordPageKeepsCellsApart_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("curves");
    QTest::newRow("the lesson's three") << 3 << true;
    QTest::newRow("twenty, one chart") << 20 << false;
    QTest::newRow("two hundred") << 200 << true;
}

// The printed page: titles and cells each within their column, apart from
// the next by a gap, the widest of the table's numbers too ("0,271176"
// beside "0,28"); the text and the charts' labels large enough to read on
// paper as long as the rows leave room; everything on the page.
void TestChart::recordPageKeepsCellsApart() {
    QFETCH(int, rows);
    QFETCH(bool, curves);
    SeriesRecord record;
    record.Topic = QString::fromUtf8("Klasse 11b: Laufzeit und Spannung");
    record.Heading = QString::fromUtf8("Messreihe des Zyklotrons, 3. Januar 2027, 3 Läufe");
    // 17 columns separated by "|", with a line break between a title and its unit. The row text
    // further down must have as many parts, or its cells would shift against the titles.
    record.Titles = QString::fromUtf8("Nr.|Teilchen|U\nV|B\nT|Feldrichtung|f\nMHz|verändert|Zeit\nµs|v\n10⁶ m/s|E\nkeV|r\nm|"
                                      "Spaltdurchgänge n|Umläufe|f_res = qB/(2πm)\nMHz|E(R) = (qBR)²/(2m)\nkeV|E/n\nkeV|q·U\nkeV")
                        .replace("\\n", "\n")
                        .split('|');
    // One flag per title; columns 1, 4 and 6 hold words, the others numbers.
    for (qsizetype c = 0; c < record.Titles.size(); ++c) record.Numeric.push_back(c != 1 && c != 4 && c != 6);
    for (int r = 0; r < rows; ++r)
        record.Rows.push_back(QString::fromUtf8("%1|Helium-Kern|1120|0,16|in die Ebene|2,4392|ja, einbezogen|3,34|0,940|"
                                                "4,61|0,0613|17|8,5|2,43923|4,41393|0,271176|0,28")
                                  .arg(r + 1)
                                  .split('|'));
    record.FitText = QString::fromUtf8("Ausgleichsgerade: Protonen: Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs; "
                                       "Helium-Kerne: Steigung 929,6 µs·V, Achsenabschnitt 0,13 µs");
    SeriesChart fit, other;
    fit.ShowPoints("t", "x", "y", {{1, 1}, {2, 2}}, SeriesChart::Line{0, 1}, QStringLiteral("Steigung 1"));
    other.ShowCurves("v", "t", "v", "s", "m/s", ManyCurves(3, 20));
    // The record points to charts owned by this function, which outlive both the layout and the
    // painting. A null CurvesChart means a page with one chart.
    record.FitChart = &fit;
    record.CurvesChart = curves ? &other : nullptr;
    // A landscape A4 page within 12 mm margins at 300 dpi.
    QImage device(3224, 2197, QImage::Format_RGB32);
    const QRectF page(0, 0, device.width(), device.height());
    const double mm = page.width() / 273;
    const SeriesRecordPage layout(record, page, &device);
    // The titles form the first row of cells, hence one more than the rows of data.
    QCOMPARE(qsizetype(layout.Cells().size()), qsizetype(rows) + 1);
    for (const std::vector<QRectF>& row : layout.Cells()) {
        QCOMPARE(qsizetype(row.size()), record.Titles.size());
        // Compares c + 1 with the size rather than c with size() - 1, which would wrap around for
        // an empty row. Neighbours must be at least 1 mm apart.
        for (std::size_t c = 0; c + 1 < row.size(); ++c)
            QVERIFY2(row[c].right() + mm <= row[c + 1].left(),
                     qPrintable(QString("column %1 ends at %2, the next begins at %3").arg(c).arg(row[c].right()).arg(row[c + 1].left())));
        QVERIFY(row.front().left() >= page.left() && row.back().right() <= page.right());
    }
    // Readable: a row's text at least 2 mm high while the rows leave room (a
    // handful of rows have it larger), the charts' text 3.6 mm.
    const double text = QFontMetricsF(layout.TableFont(), &device).height();
    // 201 rows on a page 186 mm high leave less than 1 mm each, so the 2 mm are asked only of the
    // shorter tables.
    if (rows <= 20) QVERIFY2(text >= 2 * mm, qPrintable(QString("%1 mm").arg(text / mm)));
    QCOMPARE(layout.ChartEm(), 3.6 * mm);
    QVERIFY(page.contains(layout.FitChartPlace()));
    if (rows <= 20) QVERIFY(layout.FitChartPlace().height() > 40 * mm);
    QCOMPARE(layout.CurvesChartPlace().isEmpty(), !curves);
    if (curves) QVERIFY(layout.FitChartPlace().right() < layout.CurvesChartPlace().left());
    // Painted, the page has ink in the places laid out.
    device.fill(Qt::white);
    // The image was filled with white just before, because a new QImage has undefined pixels and
    // they would count as ink.
    QPainter painter(&device);
    layout.Paint(painter);
    painter.end();
    // Row 1 is the first below the titles, and column 15 holds "0,271176", the widest number.
    // Rounding the cell out to whole pixels could pass the image's edge, so it is cut to the image
    // for Inked.
    QVERIFY(Inked(device, layout.Cells()[1][15].toAlignedRect().intersected(device.rect())) > 0);
}

// Creates the QApplication before any slot runs, so widgets and fonts are available in
// initTestCase(). The moc output is included below because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
