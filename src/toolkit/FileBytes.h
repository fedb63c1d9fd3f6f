#pragma once

// A file's bytes read and written by path, the one way every file of the
// program goes to and from a disk: refusing what is not a regular file (a
// pipe would block, a device might never end or be replaced) and a file
// larger than asked for, before a byte of it is read; written whole or not
// at all. Qt Core only, so the series below the widgets can keep its file
// through it; the dialogs, downloads and uploads are in Files.h.

#include <QByteArray>
#include <QString>

namespace Files {

// Why a file was not read.
enum class Refusal {
    None,
    Folder,      // a folder at the path
    NotRegular,  // a pipe, a device, a socket
    TooLarge,    // more bytes than allowed (Size says how many)
    Unreadable,  // missing, or the system would not open it (Reason says why)
};

// What a read gave: the bytes, or why there are none.
struct Bytes {
    QByteArray Data;
    Refusal Problem = Refusal::None;
    qint64 Size = 0;  // the file's size, also when too large
    QString Reason;   // the system's words, where it refused
    explicit operator bool() const { return Problem == Refusal::None; }
};

// Why what is at a path is not a file to read or write (Folder or
// NotRegular), in a sentence in the window's language.
QString NoFileText(Refusal refusal);

// The content of the file at `path`, at most `maxBytes` of it.
Bytes Read(const QString& path, qint64 maxBytes);

// What is there of `data` beyond `maxBytes`, refused as a file would be
// (an upload, which comes read already).
Bytes Take(const QByteArray& data, qint64 maxBytes);

// Writes `data` to `path` through a file beside it renamed over it at the
// end, so a failed write leaves the old file or none, never half of one.
// Refuses anything at `path` that is not a regular file. On failure,
// `reason` (if given) gets the system's words.
bool Write(const QString& path, const QByteArray& data, QString* reason = nullptr);

}  // namespace Files
