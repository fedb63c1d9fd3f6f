#include "views/SeriesChart.h"

#include "toolkit/Numbers.h"

#include <QAccessible>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

const QColor Background(255, 255, 255);
const QColor GridColor(225, 225, 225);
const QColor FrameColor(90, 90, 90);
const QColor TextColor(30, 30, 30);
const QColor HintColor(110, 110, 110);

constexpr std::size_t LegendRows = 12;  // entries shown, the last one of them "… und N weitere" when there are more
constexpr double MaxIntervals = 7;  // so at most eight ticks; round steps then give at least four

// Lowest and highest of some values; empty (Low > High) while none were added.
struct Range {
    double Low = std::numeric_limits<double>::infinity();
    double High = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        Low = std::min(Low, v);
        High = std::max(High, v);
    }
    bool Empty() const { return Low > High; }
};

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Round ticks from 0 when all values are >= 0, to 0 when all are <= 0, over
// the values otherwise; the axis ends on ticks.
SeriesChart::Axis MakeAxis(Range r) {
    SeriesChart::Axis axis;
    double lo = r.Empty() ? 0 : r.Low, hi = r.Empty() ? 1 : r.High;
    if (lo >= 0)
        lo = 0;
    else if (hi <= 0)
        hi = 0;
    if (hi == lo) hi = 1;  // only zeros
    // Halves first: the range of values near the limits of double stays finite.
    double decade = std::pow(10.0, std::floor(std::log10((hi / 2 - lo / 2) / 4)));
    double kLo = 0, kHi = 1, step = 0;
    // Multipliers grow by at most 2.5, so the first step with few enough
    // intervals still leaves at least three; the smallest decade has too many.
    for (int d = 0; d < 4 && step == 0 && decade > 0; ++d, decade *= 10) {
        for (double m : {1.0, 2.0, 2.5, 5.0}) {
            const double s = m * decade;
            // A little slack, so that a value a rounding error above a tick stays on it.
            kLo = std::floor(lo / s + 1e-9);
            kHi = std::ceil(hi / s - 1e-9);
            if (kHi - kLo <= MaxIntervals) {
                step = s;
                break;
            }
        }
    }
    if (step == 0 || !std::isfinite(step)) return axis;  // beyond what double holds: the default 0..1
    axis.Step = step;
    axis.Low = kLo * step;
    axis.High = kHi * step;
    // Computed from the tick's number, so no rounding errors add up; 12 digits
    // drop the ones left in k * step ("0,3", not "0,30000000000000004").
    for (double k = kLo; k <= kHi; ++k) axis.Labels << Numbers::FormatSignificant(k * step, 12);
    return axis;
}

// A hollow point's ring, wide enough to tell from a filled point's edge.
double RingWidth(double pen) { return std::max(1.5, pen * 1.6); }

// Where a set's line begins and ends: over its fitted points' x range.
std::optional<std::pair<QPointF, QPointF>> LineEnds(const SeriesChart::PointSet& set) {
    if (!set.Fit || set.Points.empty()) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(set.Points.begin(), set.Points.end(),
                                              [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto at = [&](double x) { return QPointF(x, set.Fit->Intercept + set.Fit->Slope * x); };
    return std::pair{at(lo->x()), at(hi->x())};
}

QString WithUnit(double v, const QString& unit) {
    const QString number = Numbers::FormatSignificant(v, 3);
    return unit.isEmpty() ? number : number + u' ' + unit;
}

}  // namespace

struct SeriesChart::Layout {
    struct Entry {
        QString Name;  // elided to the legend's width
        QColor Color;
        enum { Marker, Ring, Stroke, None } Swatch;
    };

    QSizeF Size;
    QFont Font, TitleFont;
    double Em = 0;      // the font's line height: the unit of every size
    double Pen = 1;     // width of the frame, grid and curves
    double Marker = 7;  // diameter of a point's marker
    QRectF Plot;
    QRectF Legend;  // empty when there is none
    std::vector<Entry> Entries;
    Axis X, Y;

    QPointF Map(QPointF v) const {
        return {Plot.left() + (v.x() - X.Low) / (X.High - X.Low) * Plot.width(),
                Plot.bottom() - (v.y() - Y.Low) / (Y.High - Y.Low) * Plot.height()};
    }
};

SeriesChart::SeriesChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Diagramm"));
    // Tab reaches it, so that a screen reader user can hear what it shows.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Changed();
}

QColor SeriesChart::Color(int index) {
    // Apart on white and from each other, also for the colour-blind
    // (Okabe and Ito's colours first); more curves than colours repeat them.
    static const QColor colors[] = {
        QColor(0, 114, 178),  QColor(213, 94, 0),   QColor(0, 158, 115), QColor(204, 121, 167),
        QColor(230, 159, 0),  QColor(86, 180, 233), QColor(117, 112, 179), QColor(166, 118, 29),
        QColor(231, 41, 138), QColor(102, 102, 102),
    };
    constexpr int n = int(std::size(colors));
    return colors[((index % n) + n) % n];
}

void SeriesChart::ShowPoints(const QString& title, const QString& xTitle, const QString& yTitle,
                             std::vector<QPointF> points, std::optional<Line> fit, const QString& fitText,
                             const QString& pointsName) {
    PointSet set;
    set.Name = pointsName.isEmpty() ? tr("Messpunkte") : pointsName;
    set.Color = Color(0);
    set.Points = std::move(points);
    set.Fit = fit;
    set.FitColor = Color(1);
    set.FitName = tr("Ausgleichsgerade");
    if (nextSpoken_) set.PointNames = std::move(nextSpoken_->Names);
    std::vector<PointSet> sets;
    sets.push_back(std::move(set));
    ShowPointSets(title, xTitle, yTitle, std::move(sets), fitText);
}

void SeriesChart::ShowPointSets(const QString& title, const QString& xTitle, const QString& yTitle,
                                std::vector<PointSet> sets, const QString& fitText) {
    kind_ = Kind::Points;
    title_ = title;
    xTitle_ = xTitle;
    yTitle_ = yTitle;
    spoken_ = nextSpoken_.value_or(Spoken{xTitle, yTitle, fitText, {}});
    spoken_.Names.clear();
    nextSpoken_.reset();
    // Drops what cannot be drawn; the names stay with their points.
    const auto keepFinite = [](std::vector<QPointF>& points, std::vector<QString>& names) {
        if (names.size() != points.size()) names.clear();
        for (std::size_t i = points.size(); i-- > 0;) {
            if (Finite(points[i])) continue;
            points.erase(points.begin() + std::ptrdiff_t(i));
            if (!names.empty()) names.erase(names.begin() + std::ptrdiff_t(i));
        }
    };
    for (PointSet& set : sets) {
        keepFinite(set.Points, set.PointNames);
        keepFinite(set.Hollow, set.HollowNames);
        // A line is drawn over its own points' x range: without them there is none.
        if (set.Fit && (!(std::isfinite(set.Fit->Intercept) && std::isfinite(set.Fit->Slope)) || set.Points.empty()))
            set.Fit.reset();
        if (!set.FitColor.isValid()) set.FitColor = set.Color;
    }
    sets_ = std::move(sets);
    fitText_ = fitText;
    curves_.clear();
    text_.clear();
    Changed();
}

void SeriesChart::ShowCurves(const QString& title, const QString& xTitle, const QString& yTitle, const QString& xUnit,
                             const QString& yUnit, std::vector<Curve> curves) {
    kind_ = Kind::Curves;
    title_ = title;
    xTitle_ = xTitle;
    yTitle_ = yTitle;
    xUnit_ = xUnit;
    yUnit_ = yUnit;
    for (Curve& c : curves) std::erase_if(c.Points, [](QPointF p) { return !Finite(p); });
    curves_ = std::move(curves);
    sets_.clear();
    text_.clear();
    Changed();
}

void SeriesChart::ShowMessage(const QString& text) {
    kind_ = Kind::Message;
    text_ = text;
    sets_.clear();
    curves_.clear();
    Changed();
}

void SeriesChart::Clear() {
    kind_ = Kind::Empty;
    text_.clear();
    sets_.clear();
    curves_.clear();
    Changed();
}

void SeriesChart::Changed() {
    Range xs, ys;
    for (const PointSet& set : sets_) {
        for (QPointF p : set.Points) xs.Add(p.x()), ys.Add(p.y());
        for (QPointF p : set.Hollow) xs.Add(p.x()), ys.Add(p.y());
        if (const std::optional<std::pair<QPointF, QPointF>> ends = LineEnds(set)) ys.Add(ends->first.y()), ys.Add(ends->second.y());
    }
    for (const Curve& c : curves_)
        for (QPointF p : c.Points) xs.Add(p.x()), ys.Add(p.y());
    const bool axes = kind_ == Kind::Points || kind_ == Kind::Curves;
    x_ = axes ? MakeAxis(xs) : Axis();
    y_ = axes ? MakeAxis(ys) : Axis();

    cache_ = QImage();
    setAccessibleDescription(Description());
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void SeriesChart::SpeakPointsAs(const QString& xTitle, const QString& yTitle, const QString& fitText,
                                std::vector<QString> pointNames) {
    nextSpoken_ = Spoken{xTitle, yTitle, fitText, std::move(pointNames)};
}

QString SeriesChart::Description() const {
    switch (kind_) {
    case Kind::Empty:
        return tr("Noch kein Diagramm gezeichnet.");
    case Kind::Message:
        return text_;
    case Kind::Points: {
        std::size_t n = 0;
        bool fitted = false;
        for (const PointSet& set : sets_) {
            n += set.Points.size() + set.Hollow.size();
            fitted = fitted || set.Fit;
        }
        const QString count = n == 0   ? tr("keine Messpunkte")
                              : n == 1 ? tr("1 Messpunkt")
                                       : tr("%1 Messpunkte").arg(Numbers::FormatInt(qint64(n)));
        // y over x, the points, the line: "Zeit in Mikrosekunden über eins durch U in eins durch Volt, 3
        // Messpunkte, …", in the words for the ear.
        const QString& x = spoken_.XTitle;
        const QString& y = spoken_.YTitle;
        QString said;
        if (fitted && spoken_.FitText.isEmpty())
            said = tr("%1 über %2, %3, mit Ausgleichsgerade").arg(y, x, count);
        else if (fitted)
            said = tr("%1 über %2, %3, Ausgleichsgerade: %4").arg(y, x, count, spoken_.FitText);
        else if (spoken_.FitText.isEmpty())
            said = tr("%1 über %2, %3, ohne Ausgleichsgerade").arg(y, x, count);
        else
            //: The last part says why there is no fitted line.
            said = tr("%1 über %2, %3, %4").arg(y, x, count, spoken_.FitText);
        // The points as numbers, each with its distance from its line, which
        // the eye reads off the chart.
        QStringList listed;
        for (const PointSet& set : sets_) {
            for (std::size_t i = 0; i < set.PointNames.size(); ++i) {
                const QPointF p = set.Points[i];
                const QString px = Numbers::FormatSignificant(p.x(), 4), py = Numbers::FormatSignificant(p.y(), 4);
                const QString& name = set.PointNames[i];
                if (!set.Fit) {
                    listed << tr("%1: x %2, y %3").arg(name, px, py);
                    continue;
                }
                const double off = p.y() - (set.Fit->Intercept + set.Fit->Slope * p.x());
                const QString distance = Numbers::FormatSignificant(std::fabs(off), 2);
                // What is left of a line through its own points is rounding.
                if (std::fabs(off) <= 1e-9 * std::fabs(p.y()))
                    listed << tr("%1: x %2, y %3, auf der Geraden").arg(name, px, py);
                else
                    listed << (off > 0 ? tr("%1: x %2, y %3, %4 über der Geraden")
                                       : tr("%1: x %2, y %3, %4 unter der Geraden"))
                                  .arg(name, px, py, distance);
            }
            for (std::size_t i = 0; i < set.HollowNames.size(); ++i) {
                const QPointF p = set.Hollow[i];
                //: A point drawn hollow: left out of the fitted line.
                listed << tr("%1: x %2, y %3, nicht in der Geraden")
                              .arg(set.HollowNames[i], Numbers::FormatSignificant(p.x(), 4),
                                   Numbers::FormatSignificant(p.y(), 4));
            }
        }
        if (listed.isEmpty()) return said;
        return tr("%1. Die Punkte: %2.").arg(said, listed.join(QStringLiteral("; ")));
    }
    case Kind::Curves: {
        const std::size_t n = curves_.size();
        if (n == 0) return tr("%1, keine Verläufe").arg(title_);
        QStringList ends;
        for (const Curve& c : curves_) {
            if (c.Points.empty()) {
                ends << tr("%1 ohne Werte").arg(c.SpokenName.isEmpty() ? c.Name : c.SpokenName);
                continue;
            }
            const QPointF end = c.Points.back();
            ends << tr("%1 endet bei %2 mit %3")
                        .arg(c.SpokenName.isEmpty() ? c.Name : c.SpokenName, WithUnit(end.x(), xUnit_),
                             WithUnit(end.y(), yUnit_));
        }
        const QString count = n == 1 ? tr("1 Verlauf") : tr("%1 Verläufe").arg(Numbers::FormatInt(qint64(n)));
        //: The chart's title, the number of curves, and where each curve ends.
        return tr("%1, %2: %3").arg(title_, count, ends.join(QStringLiteral("; ")));
    }
    }
    return QString();
}

QSize SeriesChart::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 80, fm.height() * 26);
}

QSize SeriesChart::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 30, fm.height() * 12);
}

QFont SeriesChart::DrawingFont() const {
    // A pixel size is the same number of units on a screen, an image and a
    // PDF page, where a point size would follow each device's resolution.
    QFont f = font();
    f.setPixelSize(std::max(1, QFontInfo(f).pixelSize()));
    return f;
}

SeriesChart::Layout SeriesChart::MakeLayout(QSizeF size) const {
    Layout l;
    l.Size = size;
    l.Font = DrawingFont();
    l.TitleFont = l.Font;
    l.TitleFont.setBold(true);
    l.TitleFont.setPixelSize(std::max(1, int(std::lround(l.Font.pixelSize() * 1.2))));
    l.X = x_;
    l.Y = y_;
    const QFontMetricsF fm(l.Font);
    const double em = l.Em = fm.height();
    l.Pen = std::max(1.0, em / 14);
    l.Marker = std::max(5.0, em * 0.45);

    const double margin = em * 0.6;
    const double tick = em * 0.3;
    double labelWidth = 0;
    for (const QString& s : l.Y.Labels) labelWidth = std::max(labelWidth, fm.horizontalAdvance(s));
    const double firstLabel = l.X.Labels.isEmpty() ? 0 : fm.horizontalAdvance(l.X.Labels.front());
    const double lastLabel = l.X.Labels.isEmpty() ? 0 : fm.horizontalAdvance(l.X.Labels.back());
    const double top = margin + (title_.isEmpty() ? 0 : QFontMetricsF(l.TitleFont).height() + margin * 0.5) + em / 2;
    // The first x label is centred on the plot's left edge and must not run off the chart.
    const double left = std::max(margin + (yTitle_.isEmpty() ? 0 : em + margin * 0.5) + labelWidth + tick + em * 0.2,
                                 margin + firstLabel / 2);
    const double bottom = margin + (xTitle_.isEmpty() ? 0 : em + margin * 0.3) + em + tick;
    const double right = margin + std::max(lastLabel / 2, margin);
    l.Plot = QRectF(left, top, std::max(em, size.width() - left - right), std::max(em, size.height() - top - bottom));

    // The legend's entries: the points and the line, or one per curve.
    using Entry = Layout::Entry;
    std::vector<Entry> entries;
    bool hollow = false;
    for (const PointSet& set : sets_) {
        // The points' entry also where all were left out, so a colour is always named.
        if (!set.Points.empty() || !set.Hollow.empty()) entries.push_back({set.Name, set.Color, Entry::Marker});
        if (set.Fit) entries.push_back({set.FitName, set.FitColor, Entry::Stroke});
        hollow = hollow || !set.Hollow.empty();
    }
    //: In the legend: the hollow points, which the fitted line leaves out.
    if (hollow) entries.push_back({tr("nicht in der Geraden"), TextColor, Entry::Ring});
    for (std::size_t i = 0; i < curves_.size(); ++i) entries.push_back({curves_[i].Name, Color(int(i)), Entry::Stroke});
    if (entries.empty()) return l;

    const double pad = em * 0.4, swatch = em * 1.6, row = em * 1.2;
    const double nameWidth = fm.averageCharWidth() * 32;
    double textWidth = 0;
    const auto take = [&](std::size_t rows) {
        l.Entries.clear();
        textWidth = 0;
        const std::size_t shown = entries.size() <= rows ? entries.size() : rows - 1;
        for (std::size_t i = 0; i < shown; ++i) {
            Entry e = entries[i];
            e.Name = fm.elidedText(e.Name, Qt::ElideRight, nameWidth);
            textWidth = std::max(textWidth, fm.horizontalAdvance(e.Name));
            l.Entries.push_back(e);
        }
        if (shown < entries.size()) {
            const QString more = tr("… und %1 weitere").arg(Numbers::FormatInt(qint64(entries.size() - shown)));
            textWidth = std::max(textWidth, fm.horizontalAdvance(more));
            l.Entries.push_back({more, QColor(), Entry::None});
        }
        return QSizeF(pad * 3 + swatch + textWidth, pad * 2 + row * double(l.Entries.size()));
    };
    QSizeF box = take(LegendRows);
    if (box.width() <= l.Plot.width() * 0.45 && box.height() <= l.Plot.height() * 0.6) {
        // Inside the plot, in a top corner where it hides no data.
        const QRectF leftBox(l.Plot.topLeft() + QPointF(pad, pad), box);
        const QRectF rightBox(QPointF(l.Plot.right() - pad - box.width(), l.Plot.top() + pad), box);
        // A marker hides under the box once its edge does.
        const double r = l.Marker / 2;
        const QRectF leftArea = leftBox.adjusted(-r, -r, r, r), rightArea = rightBox.adjusted(-r, -r, r, r);
        bool leftFree = true, rightFree = true;
        const auto check = [&](QPointF v) {
            const QPointF p = l.Map(v);
            leftFree = leftFree && !leftArea.contains(p);
            rightFree = rightFree && !rightArea.contains(p);
        };
        for (const PointSet& set : sets_) {
            for (QPointF p : set.Points) check(p);
            for (QPointF p : set.Hollow) check(p);
            if (const std::optional<std::pair<QPointF, QPointF>> ends = LineEnds(set))
                // Closer together than a box is wide, so no stretch of the line passes unseen.
                for (int i = 0; i <= 256; ++i) check(ends->first + (ends->second - ends->first) * i / 256);
        }
        for (const Curve& c : curves_)
            for (QPointF p : c.Points) check(p);
        if (rightFree || leftFree) {
            l.Legend = rightFree ? rightBox : leftBox;
            return l;
        }
    }
    // Right of the plot, as many rows as its height holds.
    const std::size_t rows = std::size_t(std::max(1.0, std::floor((l.Plot.height() - pad * 2) / row)));
    box = take(std::min(LegendRows, rows));
    l.Plot.setRight(std::max(l.Plot.left() + em, l.Plot.right() - box.width() - margin));
    l.Legend = QRectF(QPointF(l.Plot.right() + margin, l.Plot.top()), box);
    return l;
}

void SeriesChart::Paint(QPainter& painter, QSizeF size) const {
    const QRectF all(QPointF(0, 0), size);
    painter.fillRect(all, Background);
    if (kind_ == Kind::Empty || kind_ == Kind::Message) {
        QFont font = DrawingFont();
        painter.setFont(font);
        painter.setPen(kind_ == Kind::Empty ? HintColor : TextColor);
        const double margin = QFontMetricsF(font).height();
        painter.drawText(all.adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap,
                         Description());
        return;
    }
    const Layout layout = MakeLayout(size);
    PaintChart(painter, layout);
    PaintLegend(painter, layout);
}

void SeriesChart::PaintChart(QPainter& painter, const Layout& l) const {
    const QFontMetricsF fm(l.Font);
    const double em = l.Em, tick = em * 0.3;
    const QRectF& plot = l.Plot;

    if (!title_.isEmpty()) {
        painter.setFont(l.TitleFont);
        painter.setPen(TextColor);
        const QFontMetricsF tm(l.TitleFont);
        const QString title = tm.elidedText(title_, Qt::ElideRight, l.Size.width() - em);
        painter.drawText(QRectF(0, em * 0.6, l.Size.width(), tm.height()), Qt::AlignHCenter | Qt::AlignTop, title);
    }

    // Grid and frame without antialiasing: straight lines then stay crisp on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int xTicks = int(l.X.Labels.size()), yTicks = int(l.Y.Labels.size());
    const auto xAt = [&](int i) { return plot.left() + plot.width() * i / std::max(1, xTicks - 1); };
    const auto yAt = [&](int i) { return plot.bottom() - plot.height() * i / std::max(1, yTicks - 1); };
    painter.setPen(QPen(GridColor, l.Pen));
    for (int i = 1; i < xTicks - 1; ++i) painter.drawLine(QPointF(xAt(i), plot.top()), QPointF(xAt(i), plot.bottom()));
    for (int i = 1; i < yTicks - 1; ++i) painter.drawLine(QPointF(plot.left(), yAt(i)), QPointF(plot.right(), yAt(i)));
    painter.setPen(QPen(FrameColor, l.Pen));
    painter.drawRect(plot);
    for (int i = 0; i < xTicks; ++i)
        painter.drawLine(QPointF(xAt(i), plot.bottom()), QPointF(xAt(i), plot.bottom() + tick));
    for (int i = 0; i < yTicks; ++i)
        painter.drawLine(QPointF(plot.left() - tick, yAt(i)), QPointF(plot.left(), yAt(i)));

    painter.setFont(l.Font);
    painter.setPen(TextColor);
    // Where the plot is too small for a label at every tick, one at every
    // second (or third, ...) tick, so none runs into the next.
    const auto every = [](double needed, double spacing) {
        return spacing > 0 ? std::max(1, int(std::ceil(needed / spacing - 1e-9))) : 1;
    };
    double widest = 0;
    for (const QString& s : l.X.Labels) widest = std::max(widest, fm.horizontalAdvance(s));
    const int xEvery = every(widest + em * 0.6, xTicks > 1 ? plot.width() / (xTicks - 1) : 0);
    const int yEvery = every(em * 1.1, yTicks > 1 ? plot.height() / (yTicks - 1) : 0);
    for (int i = 0; i < xTicks; i += xEvery) {
        const double w = fm.horizontalAdvance(l.X.Labels[i]);
        painter.drawText(QRectF(xAt(i) - w / 2 - em, plot.bottom() + tick, w + 2 * em, em), Qt::AlignCenter,
                         l.X.Labels[i]);
    }
    for (int i = 0; i < yTicks; i += yEvery)
        painter.drawText(QRectF(0, yAt(i) - em / 2, plot.left() - tick - em * 0.2, em),
                         Qt::AlignRight | Qt::AlignVCenter, l.Y.Labels[i]);
    if (!xTitle_.isEmpty())
        painter.drawText(QRectF(plot.left(), plot.bottom() + tick + em * 1.3, plot.width(), em), Qt::AlignCenter,
                         fm.elidedText(xTitle_, Qt::ElideRight, plot.width()));
    if (!yTitle_.isEmpty()) {
        painter.save();
        painter.translate(em * 0.6, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), em), Qt::AlignCenter,
                         fm.elidedText(yTitle_, Qt::ElideRight, plot.height()));
        painter.restore();
    }

    // Curves without antialiasing, and one device pixel wide where that is
    // what the width comes to: the raster engine then draws hundreds of them
    // with a thousand points each several times faster. Wider ones get flat
    // joins, which cost half of round ones and look alike at a few pixels.
    const QTransform& device = painter.deviceTransform();
    const bool thin = l.Pen * std::sqrt(std::abs(device.determinant())) < 1.5;
    QPolygonF polyline;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const std::vector<QPointF>& points = curves_[i].Points;
        polyline.resize(qsizetype(points.size()));
        for (std::size_t k = 0; k < points.size(); ++k) polyline[qsizetype(k)] = l.Map(points[k]);
        painter.setPen(thin ? QPen(Color(int(i)), 0)
                            : QPen(Color(int(i)), l.Pen, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        if (polyline.size() == 1)
            painter.drawPoint(polyline[0]);
        else
            painter.drawPolyline(polyline);
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    // The lines first, the points over them.
    for (const PointSet& set : sets_)
        if (const std::optional<std::pair<QPointF, QPointF>> ends = LineEnds(set)) {
            painter.setPen(QPen(set.FitColor, l.Pen * 2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(l.Map(ends->first), l.Map(ends->second));
        }
    const double r = l.Marker / 2;
    for (const PointSet& set : sets_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(set.Color);
        for (QPointF p : set.Points) painter.drawEllipse(l.Map(p), r, r);
        // A ring on white: what the line leaves out stands apart at a glance.
        painter.setPen(QPen(set.Color, RingWidth(l.Pen)));
        painter.setBrush(Background);
        for (QPointF p : set.Hollow) painter.drawEllipse(l.Map(p), r, r);
    }
    painter.setBrush(Qt::NoBrush);
}

void SeriesChart::PaintLegend(QPainter& painter, const Layout& l) const {
    if (l.Entries.empty()) return;
    const double em = l.Em, pad = em * 0.4, swatch = em * 1.6, row = em * 1.2;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(GridColor, l.Pen));
    painter.setBrush(Background);
    painter.drawRect(l.Legend);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(l.Font);
    double y = l.Legend.top() + pad;
    for (const Layout::Entry& e : l.Entries) {
        const QPointF mid(l.Legend.left() + pad + swatch / 2, y + row / 2);
        if (e.Swatch == Layout::Entry::Marker) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(e.Color);
            painter.drawEllipse(mid, l.Marker / 2, l.Marker / 2);
            painter.setBrush(Qt::NoBrush);
        } else if (e.Swatch == Layout::Entry::Ring) {
            painter.setPen(QPen(e.Color, RingWidth(l.Pen)));
            painter.drawEllipse(mid, l.Marker / 2, l.Marker / 2);
        } else if (e.Swatch == Layout::Entry::Stroke) {
            painter.setPen(QPen(e.Color, l.Pen * 2, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(mid - QPointF(swatch / 2, 0), mid + QPointF(swatch / 2, 0));
        }
        painter.setPen(TextColor);
        painter.drawText(QRectF(l.Legend.left() + pad * 2 + swatch, y, l.Legend.width() - pad * 3 - swatch, row),
                         Qt::AlignLeft | Qt::AlignVCenter, e.Name);
        y += row;
    }
}

void SeriesChart::Render(QPainter& painter, const QRectF& target, double em) const {
    // Laid out as the widget shows it, scaled to fit the target in full:
    // texts keep their size against the chart's width or height.
    const QSizeF shown = size().isEmpty() ? target.size() : QSizeF(size());
    const double scale = em > 0 ? em / QFontMetricsF(DrawingFont()).height()
                                : std::min(target.width() / shown.width(), target.height() / shown.height());
    if (!(scale > 0) || !std::isfinite(scale)) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    Paint(painter, target.size() / scale);
    painter.restore();
}

QImage SeriesChart::Picture(double zoom) const {
    const QSize designed = (QSizeF(size()) / (zoom > 0 ? zoom : 1)).toSize().expandedTo(QSize(1, 1));
    QImage picture(designed, QImage::Format_RGB32);
    picture.fill(Background);
    QPainter painter(&picture);
    Render(painter, QRectF(QPointF(0, 0), QSizeF(designed)));
    return picture;
}

void SeriesChart::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio) {
        cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
        QPainter painter(&cache_);
        Paint(painter, size());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, cache_);
    if (hasFocus()) {
        // Drawn over the copy, so the cached chart stays free of it.
        const double width = std::max(2.0, QFontMetricsF(DrawingFont()).height() / 8);
        painter.setPen(QPen(palette().color(QPalette::Highlight), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
}

void SeriesChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        cache_ = QImage();
        update();
    }
    QWidget::changeEvent(event);
}
