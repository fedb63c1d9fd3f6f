#include "series/SeriesStore.h"

#include "series/Csv.h"
#include "toolkit/FileBytes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <optional>

namespace Series {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(SeriesFile)
};

// How long a change waits for another window's change to the file; each
// holds the lock for a read and a write of at most 50 KB.
constexpr int LockWait = 10000;  // ms

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Runs written before identities were kept get one from what they are, the
// same in every window that reads them.
std::uint64_t IdOf(const RunRecord& r, std::size_t row) {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](const QString& text) {
        for (QChar c : text) h = (h ^ c.unicode()) * 1099511628211ull;
        h = (h ^ 0x1f) * 1099511628211ull;
    };
    mix(QString::number(row));
    for (int c = 0; c < ColumnCount; ++c) mix(Text(r, c));
    return h ? h : 1;
}

void GiveIdentities(std::vector<RunRecord>& runs) {
    for (std::size_t row = 0; row < runs.size(); ++row)
        if (runs[row].Id == 0) runs[row].Id = IdOf(runs[row], row);
}

// The series in `path` as it is: none when there is no file; nothing, and
// `error` saying why, when it cannot be read; `damaged` when it is a file
// but not a series.
std::optional<std::vector<RunRecord>> ReadKept(const QString& path, QString& error, bool& damaged) {
    damaged = false;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return std::vector<RunRecord>{};
    std::optional<std::vector<RunRecord>> runs = ReadCsvFile(path, error);
    if (runs) {
        GiveIdentities(*runs);
        return runs;
    }
    damaged = info.isFile();
    return std::nullopt;
}

// Moves a kept file that cannot be read out of the way, under a name that no
// later start reads; returns the name, empty when it could not be moved.
QString SetAside(const QString& path) {
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    //: A part of a file's name: messreihe-unlesbar-2024-05-06-101500.csv
    const QString unreadable = Words::tr("unlesbar");
    QString aside = info.dir().filePath(QStringLiteral("%1-%2-%3.csv").arg(info.completeBaseName(), unreadable, stamp));
    for (int k = 2; QFileInfo::exists(aside); ++k)
        aside = info.dir().filePath(
            QStringLiteral("%1-%2-%3-%4.csv").arg(info.completeBaseName(), unreadable, stamp, QString::number(k)));
    return QFile::rename(path, aside) ? aside : QString();
}

// Why nothing could be written into `folder`, in a few words: the common
// causes from what the folder and its drive say now, else `other`.
QString FailureReason(const QString& folder, qint64 size, const QString& other) {
    const QFileInfo info(folder);
    const QStorageInfo drive(folder);
    if (!info.isDir()) return Words::tr("Der Ordner fehlt und kann nicht angelegt werden");
    if ((drive.isValid() && drive.isReadOnly()) || !info.isWritable()) return Words::tr("Keine Schreibrechte");
    // File systems without a size (such as /proc) are never full.
    if (drive.isValid() && drive.bytesTotal() > 0 && drive.bytesAvailable() < size + drive.blockSize())
        return Words::tr("Kein Platz auf dem Datenträger");
    QString reason = other.trimmed();
    while (reason.endsWith('.')) reason.chop(1);
    return reason;
}

QString KeepError(const QString& path, const QString& reason) {
    return Words::tr("Die Messreihe kann nicht im Ordner „%1“ aufbewahrt werden: %2.")
        .arg(Native(QFileInfo(path).absolutePath()), reason);
}

bool WriteKept(const QString& path, const std::vector<RunRecord>& runs, QString& error) {
    std::vector<const RunRecord*> all;
    for (const RunRecord& r : runs) all.push_back(&r);
    const QByteArray data = CsvFile(all, true);
    QString reason;
    if (Files::Write(path, data, &reason)) return true;
    error = FailureReason(QFileInfo(path).absolutePath(), data.size(), reason);
    return false;
}

// The runs shown, as a file holds them: the samples stay where they are.
std::vector<RunRecord> WithoutSamples(const std::vector<RunRecord>& shown) {
    std::vector<RunRecord> runs;
    runs.reserve(shown.size());
    for (const RunRecord& r : shown) {
        RunRecord copy;
        static_cast<RunSettings&>(copy) = r;
        copy.Id = r.Id;
        copy.Number = r.Number;
        copy.Changed = r.Changed;
        copy.FitIncluded = r.FitIncluded;
        copy.Time = r.Time;
        copy.Speed = r.Speed;
        copy.Energy = r.Energy;
        copy.Radius = r.Radius;
        copy.Passages = r.Passages;
        runs.push_back(std::move(copy));
    }
    return runs;
}

// An edit, and then the series' bound: never more runs than a file may hold.
void Apply(const Edit& edit, std::vector<RunRecord>& runs) {
    edit(runs);
    if (runs.size() > std::size_t(MaxRuns)) runs.erase(runs.begin(), runs.end() - MaxRuns);
}

}  // namespace

// Its name is the same in every language: the next start finds it whichever
// language it speaks.
QString KeptFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/messreihe.csv");
}

std::vector<RunRecord> LoadKept(const QString& path, QString& note) {
    note.clear();
    QString error;
    bool damaged = false;
    if (std::optional<std::vector<RunRecord>> runs = ReadKept(path, error, damaged)) return std::move(*runs);
    const QString reason = error.endsWith('.') ? error.chopped(1) : error;
    if (!damaged) {
        note = Words::tr("Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und bleibt unverändert "
                         "liegen. Die Messreihe beginnt leer und wird nicht gespeichert.")
                   .arg(Native(path), reason);
        return {};
    }
    // Kept for the teacher to look at.
    const QString aside = SetAside(path);
    note = !aside.isEmpty()
               ? Words::tr("Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und liegt jetzt unter "
                           "„%3“. Die Messreihe beginnt leer.")
                     .arg(Native(path), reason, Native(aside))
               : Words::tr("Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und bleibt unverändert "
                           "liegen. Die Messreihe beginnt leer und wird nicht gespeichert.")
                     .arg(Native(path), reason);
    return {};
}

bool Keep(const QString& path, const std::vector<const RunRecord*>& runs, QString& error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = Words::tr("Der Ordner „%1“ kann nicht angelegt werden.").arg(Native(QFileInfo(path).absolutePath()));
        return false;
    }
    return Files::Write(path, CsvFile(runs, true), &error);
}

std::uint64_t NewId() {
    std::uint64_t id = 0;
    while (id == 0) id = QRandomGenerator::system()->generate64();
    return id;
}

KeptSeries::KeptSeries(SeriesModel& model) : model_(model) {
    // Another window's change: written beside the file and renamed over it,
    // which the folder sees (the file watched is then gone).
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Refresh(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Refresh(); });
}

QString KeptSeries::KeepIn(const QString& path) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    pending_.clear();
    error_.clear();
    reason_.clear();
    path_.clear();
    if (path.isEmpty()) return {};
    QString note;
    std::vector<RunRecord> kept = LoadKept(path, note);
    // What could not be set aside is not written over: the runs are then
    // kept nowhere, which each run's end and the closing say.
    if (note.isEmpty() || !QFileInfo::exists(path)) {
        path_ = path;
    } else {
        reason_ = Words::tr("„%1“ lässt sich weder lesen noch ersetzen").arg(QFileInfo(path).fileName());
        error_ = KeepError(path, reason_);
    }
    for (const RunRecord& r : kept) nextNumber_ = std::max(nextNumber_, r.Number + 1);
    if (!kept.empty()) model_.Sync(std::move(kept));
    if (!path_.isEmpty()) {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        WatchFile();
    }
    return note;
}

void KeptSeries::WatchFile() {
    const QString folder = QFileInfo(path_).absolutePath();
    if (QFileInfo(folder).isDir() && !watcher_.directories().contains(folder)) watcher_.addPath(folder);
    if (QFileInfo(path_).isFile() && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

int KeptSeries::Record(RunRecord run) {
    run.Id = NewId();
    auto dropped = std::make_shared<int>(0);
    const int floor = nextNumber_;
    Change([run, dropped, floor](std::vector<RunRecord>& runs) {
        *dropped = 0;
        if (std::any_of(runs.begin(), runs.end(), [&](const RunRecord& r) { return r.Id == run.Id; })) return;
        RunRecord r = run;
        r.Number = floor;
        for (const RunRecord& other : runs) r.Number = std::max(r.Number, other.Number + 1);
        while (runs.size() >= std::size_t(MaxRuns)) {
            runs.erase(runs.begin());
            ++*dropped;
        }
        runs.push_back(std::move(r));
    });
    model_.NoteDropped(*dropped);
    return *dropped;
}

bool KeptSeries::Change(Edit edit) {
    if (path_.isEmpty()) {
        std::vector<RunRecord> runs = WithoutSamples(model_.Runs());
        Apply(edit, runs);
        for (const RunRecord& r : runs) nextNumber_ = std::max(nextNumber_, r.Number + 1);
        model_.Sync(std::move(runs));
        return true;
    }
    pending_.push_back(edit);
    if (Write()) return true;
    // Shown all the same: the runs stay in the window while it is open.
    std::vector<RunRecord> runs = WithoutSamples(model_.Runs());
    Apply(edit, runs);
    for (const RunRecord& r : runs) nextNumber_ = std::max(nextNumber_, r.Number + 1);
    model_.Sync(std::move(runs));
    return false;
}

bool KeptSeries::Unkept() const { return !pending_.empty() || (path_.isEmpty() && !error_.isEmpty() && model_.rowCount() > 0); }

bool KeptSeries::Retry() { return path_.isEmpty() ? !Unkept() : pending_.empty() || Write(); }

bool KeptSeries::Write() {
    const QString folder = QFileInfo(path_).absolutePath();
    const bool failedBefore = !error_.isEmpty();
    QString reason;
    std::optional<std::vector<RunRecord>> written;
    if (!QDir().mkpath(folder)) {
        reason = FailureReason(folder, 0, QString());
    } else {
        QLockFile lock(path_ + QStringLiteral(".lock"));
        if (!lock.tryLock(LockWait)) {
            reason = lock.error() == QLockFile::LockFailedError
                         ? Words::tr("Die Datei ist von einem anderen Fenster gesperrt")
                         : FailureReason(folder, 0, Words::tr("Die Sperrdatei kann nicht angelegt werden"));
        } else {
            QString error;
            bool damaged = false;
            std::optional<std::vector<RunRecord>> runs = ReadKept(path_, error, damaged);
            std::vector<Edit> edits = pending_;
            // Spoilt since it was read (set aside like at a start), or gone
            // with its folder: the runs shown here, which have every change
            // but the last, take its place.
            const bool gone = runs && runs->empty() && !QFileInfo::exists(path_) && model_.rowCount() > 0;
            if ((!runs && damaged && !SetAside(path_).isEmpty()) || gone) {
                runs = WithoutSamples(model_.Runs());
                edits = {pending_.back()};
            }
            if (!runs) {
                reason = error.endsWith('.') ? error.chopped(1) : error;
            } else {
                for (const Edit& edit : edits) Apply(edit, *runs);
                if (WriteKept(path_, *runs, reason)) written = std::move(runs);
            }
        }
    }
    if (!written) {
        reason_ = reason;
        error_ = KeepError(path_, reason);
        if (!failedBefore) emit KeepingFailed(error_);
        return false;
    }
    pending_.clear();
    error_.clear();
    reason_.clear();
    for (const RunRecord& r : *written) nextNumber_ = std::max(nextNumber_, r.Number + 1);
    model_.Sync(std::move(*written));
    WatchFile();
    return true;
}

void KeptSeries::Refresh() {
    if (path_.isEmpty()) return;
    WatchFile();
    // While changes of this window wait to be written, it shows its own runs.
    if (!pending_.empty()) return;
    // A file gone (with its folder, say) is no change of the runs: the next
    // change writes them again.
    if (!QFileInfo::exists(path_)) return;
    QString error;
    bool damaged = false;
    std::optional<std::vector<RunRecord>> runs = ReadKept(path_, error, damaged);
    if (!runs) return;
    for (const RunRecord& r : *runs) nextNumber_ = std::max(nextNumber_, r.Number + 1);
    model_.Sync(std::move(*runs));
}

}  // namespace Series
