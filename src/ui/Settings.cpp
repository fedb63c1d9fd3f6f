/*
 * Reads and writes single values through a QSettings opened afresh for each call.
 */
#include "ui/Settings.h"

#include <QSettings>
#include <QStandardPaths>

QString Settings::UserFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/zyklotron.ini");
}

// An absent key also gives an invalid QVariant, which Get turns into the default.
QVariant Settings::Read(const char* key) const {
    if (file_.isEmpty()) return {};
    return QSettings(file_, QSettings::IniFormat).value(QLatin1String(key));
}

void Settings::Write(const char* key, const QVariant& value) const {
    if (file_.isEmpty()) return;
    QSettings(file_, QSettings::IniFormat).setValue(QLatin1String(key), value);
}
