/*
 * Lays out a printed page once, in the constructor, and draws it later from the stored rectangles
 * and fonts. A running y goes down the page from topic to charts, and each block takes its height
 * from font metrics of the output device before the next one starts. Paint measures nothing again,
 * so it has to use the same texts, fonts and alignment flags as the constructor. The record is
 * held by reference and read a second time while painting, so its texts must not change in
 * between.
 */
#include "views/SeriesRecordPage.h"

#include "views/SeriesChart.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The page's sizes in millimetres of a landscape A4 page within its margins.
constexpr double PageWidthMm = 273;
constexpr double TopicMm = 6, HeadingMm = 4.2, FitMm = 3.6, ChartEmMm = 3.6;
constexpr double RowMm = 5;       // at most: a row as a printed table has it
constexpr double GapMm = 2;       // at least between two columns
constexpr double TableShare = 0.42;  // of the page's height at most

// Rounds down so the text is never larger than asked for, but not below 1, as Qt refuses a pixel
// size of 0.
QFont Font(double pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::floor(pixels))));
    f.setBold(bold);
    return f;
}

}  // namespace

SeriesRecordPage::SeriesRecordPage(const SeriesRecord& record, const QRectF& page, QPaintDevice* device)
    : record_(record), page_(page) {
    // Every size follows the page's width: 2730 units across make a millimetre 10 units.
    const double mm = page.width() / PageWidthMm;
    double y = page.top();
    const auto line = [&](QFont& font, double sizeMm, bool bold, QRectF& place) {
        font = Font(sizeMm * mm, bold);
        const double height = QFontMetricsF(font, device).height();
        place = QRectF(page.left(), y, page.width(), height);
        y += height * 1.3;
    };
    if (!record.Topic.isEmpty()) line(topicFont_, TopicMm, true, topicPlace_);
    line(headingFont_, HeadingMm, false, headingPlace_);
    y += mm;

    // The table: rows as high as a printed table's unless many of them need
    // less, and the text smaller still where the columns need the width.
    const int columns = int(record.Titles.size());
    const double rows = double(record.Rows.size()) + 2;  // the titles take two lines
    // With a page of 2730 by 1900 units, 10 rows get min(50, 798 / 12) * 0.7 = 35 pixels, while 30
    // rows get 798 / 32 * 0.7, about 17.
    double pixels = std::min(RowMm * mm, page.height() * TableShare / rows) * 0.7;
    const double gap = GapMm * mm;
    columnWidth_.assign(std::size_t(columns), 0);
    // Widths don't shrink exactly with the font, since pixel sizes are whole and the gaps stay
    // fixed, so each pass measures anew. A total of 3000 on 2730 units takes 35 pixels to about
    // 31.2, set as 31.
    for (int pass = 0; pass < 6; ++pass) {
        tableFont_ = Font(pixels, false);
        titleFont_ = Font(pixels, true);
        const QFontMetricsF cell(tableFont_, device), title(titleFont_, device);
        double total = gap * std::max(0, columns - 1);
        for (int c = 0; c < columns; ++c) {
            double w = 0;
            for (const QString& part : record.Titles[c].split('\n')) w = std::max(w, title.horizontalAdvance(part));
            for (const QStringList& row : record.Rows)
                if (c < row.size()) w = std::max(w, cell.horizontalAdvance(row[c]));
            columnWidth_[std::size_t(c)] = std::ceil(w) + 1;
            total += columnWidth_[std::size_t(c)];
        }
        if (total <= page.width() || pixels <= 1) break;
        pixels = std::max(1.0, pixels * page.width() / total * 0.98);
    }
    const double rowHeight = QFontMetricsF(tableFont_, device).height() * 1.3;
    columnLeft_.assign(std::size_t(columns), page.left());
    for (int c = 1; c < columns; ++c)
        columnLeft_[std::size_t(c)] = columnLeft_[std::size_t(c - 1)] + columnWidth_[std::size_t(c - 1)] + gap;
    // Adds one rectangle per column even where a row has fewer texts, so Paint can use the same
    // column index. A number's rectangle ends at the column's right edge: at left 100 and width
    // 81, a text 50 wide starts at 131.
    const auto rowOf = [&](const QStringList& texts, const QFont& font, double height) {
        const QFontMetricsF metrics(font, device);
        std::vector<QRectF> row;
        for (int c = 0; c < columns; ++c) {
            // The widest of its lines, set as it is drawn.
            double w = 0;
            for (const QString& part : (c < texts.size() ? texts[c] : QString()).split('\n'))
                w = std::max(w, metrics.horizontalAdvance(part));
            const double left = columnLeft_[std::size_t(c)];
            const bool right = c < int(record.Numeric.size()) && record.Numeric[std::size_t(c)];
            row.emplace_back(right ? left + columnWidth_[std::size_t(c)] - w : left, y, w, height);
        }
        cells_.push_back(std::move(row));
        y += height;
    };
    // The titles must go in first: Paint takes row 0 as titles and row r as Rows[r - 1].
    rowOf(record.Titles, titleFont_, rowHeight * 2);
    rule_ = y;
    for (const QStringList& row : record.Rows) rowOf(row, tableFont_, rowHeight);
    y += mm * 3;

    if (!record.FitText.isEmpty()) {
        fitFont_ = Font(FitMm * mm, false);
        // Only the width limits the wrapping here; the height actually needed then moves the
        // charts down.
        const QRectF bounds = QFontMetricsF(fitFont_, device)
                                  .boundingRect(QRectF(page.left(), y, page.width(), page.height()),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, record.FitText);
        fitTextPlace_ = QRectF(page.left(), y, page.width(), bounds.height());
        y += bounds.height() + mm * 2;
    }

    // The charts below, side by side when there are two.
    chartEm_ = ChartEmMm * mm;
    // When the text above has used up the page, the height becomes 0 and Paint leaves the charts
    // out.
    const QRectF rest(page.left(), y, page.width(), std::max(0.0, page.bottom() - y));
    if (record.CurvesChart) {
        const double half = (rest.width() - 6 * mm) / 2;
        fitPlace_ = QRectF(rest.left(), rest.top(), half, rest.height());
        curvesPlace_ = QRectF(rest.right() - half, rest.top(), half, rest.height());
    } else {
        fitPlace_ = rest;
    }
}

void SeriesRecordPage::Paint(QPainter& p) const {
    p.save();
    p.setPen(Qt::black);
    if (!record_.Topic.isEmpty()) {
        p.setFont(topicFont_);
        p.drawText(topicPlace_, Qt::AlignLeft | Qt::AlignVCenter, record_.Topic);
    }
    p.setFont(headingFont_);
    p.drawText(headingPlace_, Qt::AlignLeft | Qt::AlignVCenter, record_.Heading);
    for (std::size_t r = 0; r < cells_.size(); ++r) {
        p.setFont(r == 0 ? titleFont_ : tableFont_);
        const QStringList& texts = r == 0 ? record_.Titles : record_.Rows[r - 1];
        for (std::size_t c = 0; c < cells_[r].size(); ++c) {
            const bool right = c < record_.Numeric.size() && record_.Numeric[c];
            const QRectF& at = cells_[r][c];
            // Each within its own column: a text is never wider than its rectangle.
            p.drawText(at, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       int(c) < texts.size() ? texts[int(c)] : QString());
        }
        if (r == 0) {
            // This pen stays set for the texts that follow, which take only its colour.
            p.setPen(QPen(Qt::black, std::max(1.0, page_.width() / PageWidthMm * 0.2)));
            p.drawLine(QPointF(page_.left(), rule_), QPointF(page_.right(), rule_));
        }
    }
    if (!record_.FitText.isEmpty()) {
        p.setFont(fitFont_);
        p.drawText(fitTextPlace_, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, record_.FitText);
    }
    // Passing the line height makes both charts' texts equally large, whatever size their widgets
    // have on screen.
    if (record_.FitChart && !fitPlace_.isEmpty()) record_.FitChart->Render(p, fitPlace_, chartEm_);
    if (record_.CurvesChart && !curvesPlace_.isEmpty()) record_.CurvesChart->Render(p, curvesPlace_, chartEm_);
    p.restore();
}
