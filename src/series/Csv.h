#pragma once

// The series as a CSV file: written as a German spreadsheet reads it, and
// read back as spreadsheets write it again (quoted cells, CRLF or LF, a
// trailing separator, UTF-8 with or without BOM, or Windows-1252).

#include "series/RunSeries.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Series {

// Larger files are refused before they are read: 200 runs take about 50 KB.
constexpr qint64 MaxFileBytes = 512 * 1024;

// UTF-8 with a byte-order mark, semicolons, CRLF, a first line naming the
// program and its version, the titles, the rows.
QByteArray CsvFile(const std::vector<const RunRecord*>& runs);

// Reads a series. On failure returns nothing and a German sentence saying
// what is wrong (the row, where it is a row). The runs have no samples and
// no identity yet.
std::optional<std::vector<RunRecord>> ParseCsv(const QByteArray& data, QString& error);

// Reads the file at `path`, refusing one over MaxFileBytes unread.
std::optional<std::vector<RunRecord>> ReadCsvFile(const QString& path, QString& error);

// `path` with ".csv" appended when its name has no extension.
QString WithCsvExtension(const QString& path);

}  // namespace Series
