#pragma once

// Files as the platform does them. On the desktop the program asks for a
// path and writes there itself; in a browser a page has no files of the
// user's own to write, so what is saved is handed to the browser as a
// download, and what is opened comes as an upload's content.

#include "toolkit/Browser.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Files {

// Whether saving is a download (in a browser) rather than a path chosen.
constexpr bool Downloads = Browser::InBrowser;

// Hands `data` to the browser as a download, proposed as `name`.
void Download(const QByteArray& data, const QString& name);

// Lets the user pick a file to upload (`filter` as a file dialog's, such as
// "CSV-Dateien (*.csv)"); `done` gets its name and content, and is not
// called when the user cancels.
void Upload(const QString& filter, const std::function<void(const QString& name, const QByteArray& content)>& done);

}  // namespace Files
