#include "toolkit/Files.h"

#include <QFileDialog>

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
