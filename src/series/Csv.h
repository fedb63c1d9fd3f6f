#pragma once

// The series as a CSV file: written in the window's language as a
// spreadsheet in that language reads it, and read back in any of the
// program's languages as spreadsheets write it again (quoted cells, CRLF or
// LF, a trailing separator, UTF-8 with or without BOM, or Windows-1252).

#include "series/RunSeries.h"
#include "toolkit/FileBytes.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Series {

// Larger files are refused before they are read: 200 runs take about 50 KB.
constexpr qint64 MaxFileBytes = 512 * 1024;

// UTF-8 with a byte-order mark, CRLF, a first line naming the program and
// its version, the titles, the rows; semicolons between the cells beside the
// decimal comma (German), commas beside the decimal point (English).
// With `identities`, a last column "ID" holds each run's identity (the kept
// series, which several windows share).
QByteArray CsvFile(const std::vector<const RunRecord*>& runs, bool identities = false);

// Reads a series written in any of the program's languages: the titles say
// which, and so what the cells' words and decimal separator are. The results
// come with the window's decimal separator. On failure returns nothing and a
// sentence in the window's language saying what is wrong (the row, where it
// is a row). The runs have no samples, and no identity unless the file has
// an "ID" column.
std::optional<std::vector<RunRecord>> ParseCsv(const QByteArray& data, QString& error);

// Reads a file as Files::Read or an upload gave it; a refusal is said as
// ReadCsvFile says it.
std::optional<std::vector<RunRecord>> ReadCsv(const Files::Bytes& read, QString& error);

// Reads the file at `path`, refusing one over MaxFileBytes unread, and
// anything but a regular file (a folder, a pipe, a device) unopened: none of
// them blocks.
std::optional<std::vector<RunRecord>> ReadCsvFile(const QString& path, QString& error);

// `path` with ".csv" appended when its name has no extension.
QString WithCsvExtension(const QString& path);

}  // namespace Series
