// How the chart is painted: its layout at a font's size, the plot with its
// grid, ticks, points, lines and curves, the legend, onto the screen, an
// image or a page.

#include "views/SeriesChart.h"

#include "toolkit/Numbers.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

const QColor Background(255, 255, 255);
const QColor GridColor(225, 225, 225);
const QColor FrameColor(90, 90, 90);
const QColor TextColor(30, 30, 30);
const QColor HintColor(110, 110, 110);

constexpr std::size_t LegendRows = 12;  // entries shown, the last one of them "… und N weitere" when there are more

// A hollow point's ring, wide enough to tell from a filled point's edge.
double RingWidth(double pen) { return std::max(1.5, pen * 1.6); }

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
