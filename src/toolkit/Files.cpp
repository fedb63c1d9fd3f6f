#include "toolkit/Files.h"

#include <QFileDialog>

namespace Files {

void Download(const QByteArray& data, const QString& name) { QFileDialog::saveFileContent(data, name); }

void Upload(const QString& filter, const std::function<void(const QString& name, const QByteArray& content)>& done) {
    QFileDialog::getOpenFileContent(filter, [done](const QString& name, const QByteArray& content) {
        if (!name.isEmpty()) done(name, content);
    });
}

}  // namespace Files
