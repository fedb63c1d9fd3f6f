#pragma once

// The series kept between starts: written after every change into a file of
// the user's data folder, read again at the next start.

#include "series/RunSeries.h"

#include <QString>

#include <vector>

namespace Series {

// messreihe.csv in the user's data folder (on Windows below AppData, so a
// portable program writes nothing beside itself).
QString KeptFilePath();

// Reads the kept series from `path`; no file is an empty series. A file that
// cannot be read as one is set aside under another name, never deleted, and
// `note` says so in the window's language.
std::vector<RunRecord> LoadKept(const QString& path, QString& note);

// Writes the series to `path` whole or not at all; `error` says why not.
bool Keep(const QString& path, const std::vector<const RunRecord*>& runs, QString& error);

}  // namespace Series
