// What the chart shows: the points and lines or curves given to it, the
// axes worked out from them, and the same in words for a screen reader.
// How it is painted is SeriesChartPaint.cpp's.

#include "views/SeriesChart.h"

#include "toolkit/Numbers.h"

#include <QAccessible>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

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


QString WithUnit(double v, const QString& unit) {
    const QString number = Numbers::FormatSignificant(v, 3);
    return unit.isEmpty() ? number : number + u' ' + unit;
}

}  // namespace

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

std::optional<std::pair<QPointF, QPointF>> SeriesChart::LineEnds(const PointSet& set) {
    if (!set.Fit || set.Points.empty()) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(set.Points.begin(), set.Points.end(),
                                              [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto at = [&](double x) { return QPointF(x, set.Fit->Intercept + set.Fit->Slope * x); };
    return std::pair{at(lo->x()), at(hi->x())};
}
