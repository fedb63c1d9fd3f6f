/*
 * Loads and saves the run records as one CSV file. LoadKept returns the parsed runs, or an empty
 * vector plus a note once it has tried to rename an unreadable file. Keep makes the folder if
 * needed, then replaces the file in one go. The two share nothing but the path.
 */
#include "series/SeriesStore.h"

#include "series/Csv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Series {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(SeriesFile)
};

}  // namespace

// Its name is the same in every language: the next start finds it whichever
// language it speaks.
QString KeptFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/messreihe.csv");
}

std::vector<RunRecord> LoadKept(const QString& path, QString& note) {
    note.clear();
    if (!QFileInfo::exists(path)) return {};
    QString error;
    // A file that parses to no runs still counts as read; only an empty optional goes on to the
    // renaming below.
    if (std::optional<std::vector<RunRecord>> runs = ReadCsvFile(path, error)) return std::move(*runs);
    // Kept for the teacher to look at: a name that no later start reads.
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    //: A part of a file's name: messreihe-unlesbar-2024-05-06-101500.csv
    const QString unreadable = Words::tr("unlesbar");
    QString aside = info.dir().filePath(QStringLiteral("%1-%2-%3.csv").arg(info.completeBaseName(), unreadable, stamp));
    // The stamp counts whole seconds, so a second unreadable file in the same second gets "-2",
    // the next "-3". QFile::rename does not overwrite, so a taken name would make the move fail.
    for (int k = 2; QFileInfo::exists(aside); ++k)
        aside = info.dir().filePath(
            QStringLiteral("%1-%2-%3-%4.csv").arg(info.completeBaseName(), unreadable, stamp, QString::number(k)));
    const bool moved = QFile::rename(path, aside);
    const QString reason = error.endsWith('.') ? error.chopped(1) : error;
    // One arg call with all its strings fills the places in a single pass, so a "%2" inside a path
    // stays as it is.
    note = moved ? Words::tr("Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und liegt jetzt unter "
                             "„%3“. Die Messreihe beginnt leer.")
                       .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(aside))
                 : Words::tr("Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) und bleibt unverändert "
                             "liegen. Die Messreihe beginnt leer und wird nicht gespeichert.")
                       .arg(QDir::toNativeSeparators(path), reason);
    return {};
}

bool Keep(const QString& path, const std::vector<const RunRecord*>& runs, QString& error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = Words::tr("Der Ordner „%1“ kann nicht angelegt werden.")
                    .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }
    QSaveFile file(path);
    // commit comes last: after a failed open or write it is not reached, the temporary file is
    // dropped and the previous series stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(CsvFile(runs)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace Series
