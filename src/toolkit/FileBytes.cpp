#include "toolkit/FileBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Files {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

QString Sentence(QString reason) {
    reason = reason.trimmed();
    if (!reason.endsWith('.')) reason += '.';
    return reason;
}

}  // namespace

QString NoFileText(Refusal refusal) {
    return refusal == Refusal::Folder
               ? Words::tr("Das ist ein Ordner, keine Datei.")
               : Words::tr("Das ist keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät.");
}

Bytes Read(const QString& path, qint64 maxBytes) {
    Bytes read;
    // Opening a pipe would wait for a writer, a device might never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        read.Problem = info.isDir() ? Refusal::Folder : Refusal::NotRegular;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Problem = Refusal::Unreadable;
        read.Reason = Sentence(file.errorString());
        return read;
    }
    // Refused by its size alone, before a byte of it is read.
    read.Size = file.size();
    if (read.Size > maxBytes) {
        read.Problem = Refusal::TooLarge;
        return read;
    }
    // It may have grown since.
    return Take(file.read(maxBytes + 1), maxBytes);
}

Bytes Take(const QByteArray& data, qint64 maxBytes) {
    Bytes read;
    read.Size = data.size();
    if (read.Size > maxBytes) read.Problem = Refusal::TooLarge;
    else read.Data = data;
    return read;
}

bool Write(const QString& path, const QByteArray& data, QString* reason) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // Renamed over, a device or a pipe would be replaced by a file.
        if (reason) *reason = NoFileText(info.isDir() ? Refusal::Folder : Refusal::NotRegular);
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) return true;
    if (reason) *reason = file.errorString();
    file.cancelWriting();
    return false;
}

}  // namespace Files
