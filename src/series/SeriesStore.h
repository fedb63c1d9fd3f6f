#pragma once

// The series kept between starts, in one file of the user's data folder that
// every window of that user shares: each change is applied to the file as it
// is on disk, under a lock, never by writing one window's runs over it; each
// window shows what the others recorded.

#include "series/RunSeries.h"
#include "series/SeriesModel.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Series {

// messreihe.csv in the user's data folder (on Windows below AppData, so a
// portable program writes nothing beside itself).
QString KeptFilePath();

// Reads the kept series from `path`; no file is an empty series. A file that
// cannot be read as one is set aside under another name, never deleted, and
// `note` says so in the window's language; so is anything at the path that
// is not a regular file, which is left as it is and never opened.
std::vector<RunRecord> LoadKept(const QString& path, QString& note);

// Writes the series to `path` whole or not at all, with the runs'
// identities; `error` says why not.
bool Keep(const QString& path, const std::vector<const RunRecord*>& runs, QString& error);

// An identity for a run, unique across windows and processes.
std::uint64_t NewId();

// A change of the series, applied to its runs as they are.
using Edit = std::function<void(std::vector<RunRecord>&)>;

// The series of a window, kept in a file shared with the user's other
// windows: every change goes through Change, which applies it to the file
// as it is on disk and shows the outcome in the model. Where the file cannot
// be written, the change is shown all the same and kept, to be applied
// again with the next change, until one succeeds.
class KeptSeries : public QObject {
    Q_OBJECT
public:
    explicit KeptSeries(SeriesModel& model);

    // Keeps the series in `path` from now on and shows what is there; with
    // an empty path only in memory. Returns a note when what was there could
    // not be read.
    QString KeepIn(const QString& path);
    const QString& Path() const { return path_; }

    // Applies `edit` to the series: under the file's lock, to the runs on
    // disk, written back at once; else (no file, or it cannot be written) to
    // the runs shown. Returns whether the series is kept.
    bool Change(Edit edit);
    // Tries again what could not be written.
    bool Retry();
    // Shows the runs on disk, with this window's changes not yet written.
    void Refresh();

    // Why keeping failed, naming the folder and the reason; empty while the
    // series is kept.
    const QString& Error() const { return error_; }
    // The reason alone ("Keine Schreibrechte").
    const QString& Reason() const { return reason_; }
    // Whether changes of this window are not in the file (or there are runs
    // and no file can take them).
    bool Unkept() const;

    // Adds a run as the last, numbered after every other; when the series is
    // full the oldest go. Returns how many went.
    int Record(RunRecord run);

signals:
    // Keeping has failed after it worked (or at the first change).
    void KeepingFailed(const QString& error);

private:
    bool Write();
    void WatchFile();

    SeriesModel& model_;
    QString path_;
    // Changes shown but not yet in the file, oldest first.
    std::vector<Edit> pending_;
    QString error_, reason_;
    QFileSystemWatcher watcher_;
    // Numbers go on from the highest this window has seen.
    int nextNumber_ = 1;
};

}  // namespace Series
