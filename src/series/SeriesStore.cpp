#include "series/SeriesStore.h"

#include "series/Csv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Series {

QString KeptFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/messreihe.csv");
}

std::vector<RunRecord> LoadKept(const QString& path, QString& note) {
    note.clear();
    if (!QFileInfo::exists(path)) return {};
    QString error;
    if (std::optional<std::vector<RunRecord>> runs = ReadCsvFile(path, error)) return std::move(*runs);
    // Kept for the teacher to look at: a name that no later start reads.
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = info.dir().filePath(info.completeBaseName() + QStringLiteral("-unlesbar-") + stamp + QStringLiteral(".csv"));
    for (int k = 2; QFileInfo::exists(aside); ++k)
        aside = info.dir().filePath(info.completeBaseName() + QStringLiteral("-unlesbar-%1-%2.csv").arg(stamp).arg(k));
    const bool moved = QFile::rename(path, aside);
    note = QString::fromUtf8("Die gespeicherte Messreihe „%1“ konnte nicht gelesen werden (%2) ")
               .arg(QDir::toNativeSeparators(path), error.endsWith('.') ? error.chopped(1) : error) +
           (moved ? QString::fromUtf8("und liegt jetzt unter „%1“. Die Messreihe beginnt leer.")
                        .arg(QDir::toNativeSeparators(aside))
                  : QString::fromUtf8("und bleibt unverändert liegen. Die Messreihe beginnt leer und wird nicht "
                                      "gespeichert."));
    return {};
}

bool Keep(const QString& path, const std::vector<const RunRecord*>& runs, QString& error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QString::fromUtf8("Der Ordner „%1“ kann nicht angelegt werden.")
                    .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CsvFile(runs)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace Series
