#pragma once

// What the series window keeps between starts, in the program's settings
// file: every key and its default in one place.

#include "series/RunSeries.h"

#include <QString>

namespace SeriesSettings {

// Where the window was: its position, and its size at zoom 1.
inline const QString Geometry = QStringLiteral("SeriesWindow/Geometry");
// The screen it was on then (its available area), and the page's zoom.
inline const QString Screen = QStringLiteral("SeriesWindow/Screen");
inline const QString Zoom = QStringLiteral("SeriesWindow/Zoom");
// The splitter between the table and the chart (QSplitter::saveState).
inline const QString Splitter = QStringLiteral("SeriesWindow/Splitter");
// The table's order: a column and 0 ascending, 1 descending.
inline const QString SortColumn = QStringLiteral("SeriesWindow/SortColumn");
inline const QString SortOrder = QStringLiteral("SeriesWindow/SortOrder");
// The chart: columns on its axes, the fitted line, the curves' kind (0 v(t),
// 1 E(t)), and which of the two was drawn last (0 the points, 1 the curves).
inline const QString XAxis = QStringLiteral("SeriesWindow/XAxis");
inline const QString YAxis = QStringLiteral("SeriesWindow/YAxis");
inline const QString FitLine = QStringLiteral("SeriesWindow/FitLine");
inline const QString CurveKind = QStringLiteral("SeriesWindow/CurveKind");
inline const QString Shows = QStringLiteral("SeriesWindow/Shows");
// The title line of the printed record.
inline const QString Topic = QStringLiteral("SeriesWindow/Topic");

constexpr int DefaultSortColumn = Series::Number;
constexpr int DefaultSortOrder = 0;
constexpr int DefaultXAxis = Series::InverseVoltage;
constexpr int DefaultYAxis = Series::Time;
constexpr bool DefaultFitLine = false;
constexpr int DefaultCurveKind = 0;
constexpr int DefaultShows = 0;

}  // namespace SeriesSettings
