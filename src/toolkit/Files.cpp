#include "toolkit/Files.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#ifdef Q_OS_WASM
#include <emscripten.h>

namespace {
// A plain download (the browser's download folder, or its question where
// the user asked for one), as every browser does it; Qt's own way asks for
// a place through the file-system API where there is one, which a browser
// without a window of its own (headless) cannot show.
EM_JS(void, zyk_download, (const char* data, int size, const char* name), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], { type: "application/octet-stream" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
}  // namespace
#endif

namespace Files {

QString StartFolder(Folder folder) {
    const QString path = QStandardPaths::writableLocation(
        folder == Folder::Pictures ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    return path.isEmpty() || !QDir(path).exists() ? QDir::homePath() : path;
}

Saved Save(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
           const QByteArray& data, Folder folder) {
    Saved saved;
    if (Downloads) {
        Download(data, suggestedName);
        saved.Result = Saved::Written;
        saved.Path = suggestedName;
        return saved;
    }
    saved.Path = QFileDialog::getSaveFileName(parent, title, QDir(StartFolder(folder)).filePath(suggestedName), filter);
    if (saved.Path.isEmpty()) return saved;
    // Without it the open dialog, filtered by the extension, would not list the file.
    const QRegularExpressionMatch extension = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(filter);
    if (QFileInfo(saved.Path).suffix().isEmpty() && extension.hasMatch()) saved.Path += extension.captured(1);
    saved.Result = Write(saved.Path, data, &saved.Reason) ? Saved::Written : Saved::Failed;
    return saved;
}

void Open(QWidget* parent, const QString& title, const QString& filter, qint64 maxBytes, const Opened& done) {
    if (Browser::InBrowser) {
        // The content comes later, when the page has read it.
        const QPointer<QWidget> guard(parent);
        Upload(filter, [guard, parent, maxBytes, done](const QString& name, const QByteArray& content) {
            if (parent && !guard) return;
            done(name, Take(content, maxBytes));
        });
        return;
    }
    const QString path = QFileDialog::getOpenFileName(parent, title, StartFolder(), filter);
    if (!path.isEmpty()) done(path, Read(path, maxBytes));
}

void Download(const QByteArray& data, const QString& name) {
#ifdef Q_OS_WASM
    zyk_download(data.constData(), int(data.size()), name.toUtf8().constData());
#else
    QFileDialog::saveFileContent(data, name);
#endif
}

void Upload(const QString& filter, const std::function<void(const QString& name, const QByteArray& content)>& done) {
    QFileDialog::getOpenFileContent(filter, [done](const QString& name, const QByteArray& content) {
        if (!name.isEmpty()) done(name, content);
    });
}

}  // namespace Files
