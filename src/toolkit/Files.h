#pragma once

// Files as the platform does them, the one place the program opens and
// saves a file the user chooses. On the desktop a modal file dialog asks for
// a path and the bytes are written there (or read from there); in a browser
// a page has no files of the user's own, so what is saved is handed to the
// browser as a download, and what is opened comes as an upload's content.
// Reading and writing by path, for files the program keeps itself, is in
// FileBytes.h.

#include "toolkit/Browser.h"
#include "toolkit/FileBytes.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace Files {

// Whether saving is a download (in a browser) rather than a path chosen.
constexpr bool Downloads = Browser::InBrowser;

// The folder a save dialog starts in.
enum class Folder { Documents, Pictures };

// The user's documents (or pictures), else the home folder.
QString StartFolder(Folder folder = Folder::Documents);

// What became of a save.
struct Saved {
    enum Outcome { Cancelled, Written, Failed };
    Outcome Result = Cancelled;
    QString Path;    // the path written or tried; in a browser the name offered
    QString Reason;  // the system's words, where writing failed
};

// Saves `data`: asks for a path with a modal file dialog over `parent`
// titled `title`, in `folder` with `suggestedName`, showing the files that
// `filter` names ("CSV-Dateien (*.csv)"), and writes it there (Write). A
// name typed without an extension gets the filter's, so an open dialog of
// that filter lists the file. In a browser: downloaded as `suggestedName`.
Saved Save(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
           const QByteArray& data, Folder folder = Folder::Documents);

// What an open gives: the file's name (its path on the desktop, the
// upload's name in a browser) and its bytes or why there are none.
using Opened = std::function<void(const QString& name, const Bytes& read)>;

// Lets the user choose a file to open with a modal file dialog over
// `parent` (in a browser: an upload), and hands it to `done`, refused when
// larger than `maxBytes` (on the desktop before it is read). `done` is not
// called when the user cancels, nor when `parent` has gone meanwhile.
void Open(QWidget* parent, const QString& title, const QString& filter, qint64 maxBytes, const Opened& done);

// Hands `data` to the browser as a download, proposed as `name`.
void Download(const QByteArray& data, const QString& name);

// Lets the user pick a file to upload (`filter` as a file dialog's, such as
// "CSV-Dateien (*.csv)"); `done` gets its name and content, and is not
// called when the user cancels.
void Upload(const QString& filter, const std::function<void(const QString& name, const QByteArray& content)>& done);

}  // namespace Files
