#pragma once

// The chart of the measurement series window: measured points with their
// fitted line, or curves over time, painted with QPainter. It takes plain
// data, scales its axes to round ticks, and tells a screen reader in the
// window's language what it shows. All sizes follow the widget's font, so a bigger font
// zooms the chart.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

class SeriesChart : public QWidget {
    Q_OBJECT
public:
    struct Curve {
        QString Name;
        std::vector<QPointF> Points;
        // The name as a screen reader says it, where the shown one has a symbol ("V"); empty: the shown one.
        QString SpokenName = {};
    };
    struct Line {
        double Intercept = 0;
        double Slope = 0;
    };
    // Points of one kind (one particle's runs) in one colour: the filled ones
    // count for its line, the hollow ones were left out of it.
    struct PointSet {
        QString Name;  // in the legend
        QColor Color;
        std::vector<QPointF> Points, Hollow;
        std::optional<Line> Fit;
        QColor FitColor;  // the set's colour when not valid
        QString FitName;  // the line's name in the legend
        // For the ear, one name for each point ("Lauf 3"); none: not listed.
        std::vector<QString> PointNames, HollowNames;
    };
    // The ticks as drawn: from Low to High every Step, one label each.
    struct Axis {
        double Low = 0, High = 1, Step = 1;
        QStringList Labels;
    };

    explicit SeriesChart(QWidget* parent = nullptr);

    // Measured points of y over x, with the fitted line when there is one.
    // Titles carry units ("Zeit in µs", "1/U in 1/V"); `fitText` is the
    // line's result as the window words it ("Steigung 910,4 µs·V,
    // Achsenabschnitt 0,09 µs"), or without a line why there is none ("keine
    // Ausgleichsgerade, dafür braucht es …"; empty when none was asked for);
    // `pointsName` names the points in the legend ("Läufe"; "Messpunkte" when
    // empty).
    void ShowPoints(const QString& title, const QString& xTitle, const QString& yTitle, std::vector<QPointF> points,
                    std::optional<Line> fit, const QString& fitText, const QString& pointsName = QString());
    // The same for several sets of points, each with its own line.
    void ShowPointSets(const QString& title, const QString& xTitle, const QString& yTitle, std::vector<PointSet> sets,
                       const QString& fitText);
    // What a screen reader hears of the next ShowPoints or ShowPointSets
    // where the drawn words are symbols: the axes' titles and the line's
    // result in words ("eins durch U in eins durch Volt"), and for ShowPoints
    // a name for each point ("Lauf 3"; ShowPointSets takes them from its
    // sets), by which the description lists the points as numbers with their
    // distance from their line. Without it the drawn words are said.
    void SpeakPointsAs(const QString& xTitle, const QString& yTitle, const QString& fitText,
                       std::vector<QString> pointNames = {});
    // Curves over time (v(t) or E(t) of several runs), each in its own colour,
    // with a legend; `xUnit`/`yUnit` ("µs", "keV") are for the spoken
    // description of the curves' ends.
    void ShowCurves(const QString& title, const QString& xTitle, const QString& yTitle, const QString& xUnit,
                    const QString& yUnit, std::vector<Curve> curves);
    // No chart, a sentence in its place.
    void ShowMessage(const QString& text);
    // The empty chart as at start: only a short hint.
    void Clear();

    // Paints the chart as shown, scaled to fit `target`, into any painter
    // (the window puts it on a PDF page with it). No focus frame. With `em`,
    // laid out afresh for the target with text lines `em` high there.
    void Render(QPainter& painter, const QRectF& target, double em = 0) const;
    // The chart as shown, at `zoom` 1 of the window's zoom: the size and
    // text it has at zoom 1.
    QImage Picture(double zoom) const;
    // What the chart shows, in words; also its accessible description.
    QString Description() const;
    // The axes of the points or curves shown; the default Axis otherwise.
    Axis XAxis() const { return x_; }
    Axis YAxis() const { return y_; }
    // The curve and point colours: the one place they are defined.
    static QColor Color(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Kind { Empty, Points, Curves, Message };
    struct Layout;

    // After each Show*: works out the axes, drops the cached picture, tells the screen reader.
    void Changed();
    // Draws everything but the focus frame into `size` at the painter's origin.
    void Paint(QPainter& painter, QSizeF size) const;
    void PaintChart(QPainter& painter, const Layout& layout) const;
    void PaintLegend(QPainter& painter, const Layout& layout) const;
    Layout MakeLayout(QSizeF size) const;
    // The widget's font at its pixel size, which any paint device draws alike.
    QFont DrawingFont() const;
    // Where a set's line begins and ends: over its fitted points' x range.
    static std::optional<std::pair<QPointF, QPointF>> LineEnds(const PointSet& set);

    Kind kind_ = Kind::Empty;
    QString title_, xTitle_, yTitle_, xUnit_, yUnit_, text_;
    std::vector<PointSet> sets_;
    QString fitText_;
    // The points' words for the ear, as given for the next ShowPoints and as shown.
    struct Spoken {
        QString XTitle, YTitle, FitText;
        std::vector<QString> Names;
    };
    std::optional<Spoken> nextSpoken_;
    Spoken spoken_;
    std::vector<Curve> curves_;
    Axis x_, y_;
    // The chart as last painted; painted anew when the data, size, font or pixel ratio change.
    mutable QImage cache_;
};
