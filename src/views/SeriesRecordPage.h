#pragma once

// The series on one printed page: a title line, the date, the table, the
// fitted line's result, the chart of the fitted lines and, where runs have
// them, the curves' chart beside it. Laid out for the page it is given, in
// the painter's units, so that nothing runs into anything else.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPaintDevice;
class SeriesChart;

struct SeriesRecord {
    QString Topic;    // typed by the teacher; may be empty
    QString Heading;  // the date and the number of runs
    // The table: titles with the unit on a second line ("E/n\nkeV"), which
    // columns hold numbers (set right), the cells row by row.
    QStringList Titles;
    std::vector<bool> Numeric;
    std::vector<QStringList> Rows;
    QString FitText;  // empty without a fitted line
    const SeriesChart* FitChart = nullptr;
    const SeriesChart* CurvesChart = nullptr;  // none when no run has curves
};

class SeriesRecordPage {
public:
    // `device` is the one painted on later, whose fonts are measured;
    // `record` and its charts must outlive the page.
    SeriesRecordPage(const SeriesRecord& record, const QRectF& page, QPaintDevice* device);
    void Paint(QPainter& painter) const;

    // Where each cell's text lies, the titles' row first: within its column,
    // apart from its neighbours.
    const std::vector<std::vector<QRectF>>& Cells() const { return cells_; }
    QFont TableFont() const { return tableFont_; }
    // The charts' places, and the height of their text lines there.
    QRectF FitChartPlace() const { return fitPlace_; }
    QRectF CurvesChartPlace() const { return curvesPlace_; }
    double ChartEm() const { return chartEm_; }

private:
    const SeriesRecord& record_;
    QRectF page_;
    QFont topicFont_, headingFont_, tableFont_, titleFont_, fitFont_;
    QRectF topicPlace_, headingPlace_, fitTextPlace_, fitPlace_, curvesPlace_;
    double rule_ = 0;  // the line under the titles
    double chartEm_ = 0;
    std::vector<double> columnLeft_, columnWidth_;
    std::vector<std::vector<QRectF>> cells_;
};
