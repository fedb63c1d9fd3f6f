#include "toolkit/Language.h"

#include "toolkit/Numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <memory>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope.
static void InitTranslationResource() { Q_INIT_RESOURCE(translations); }

namespace Language {

namespace {

const QString Folder = QStringLiteral(":/translations/");

// One per process, as the translators Qt installs are: every window speaks
// the language chosen last.
QString current = German;
std::unique_ptr<QTranslator> programWords, qtWords;

// Installs a translation file of the resources, if there is one.
std::unique_ptr<QTranslator> Load(const QString& path) {
    auto translator = std::make_unique<QTranslator>();
    if (!QFile::exists(path) || !translator->load(path)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

QStringList Available() {
    InitTranslationResource();
    QStringList codes;
    // "zyklotron_" has 10 characters and ".qm" has 3, so "zyklotron_en.qm" (15) gives mid(10, 2),
    // which is "en".
    for (const QString& file : QDir(Folder).entryList({QStringLiteral("zyklotron_*.qm")}, QDir::Files, QDir::Name))
        codes << file.mid(10, file.size() - 13);
    codes.removeAll(German);
    codes.prepend(German);
    return codes;
}

bool IsAvailable(const QString& code) { return Available().contains(code); }

void Use(const QString& code) {
    current = IsAvailable(code) ? code : German;
    Numbers::SetDecimalSeparator(DecimalSeparatorOf(current));
    // A translator takes itself out of the application as it is destroyed.
    programWords.reset();
    qtWords.reset();
    // Without an application no translator is installed, so Use must run again once one exists.
    if (!QCoreApplication::instance()) return;
    if (current != German) programWords = Load(TranslationFile(current));
    qtWords = Load(Folder + QStringLiteral("qtbase_%1.qm").arg(current));
}

QString Current() { return current; }

QChar DecimalSeparatorOf(const QString& code) {
    return code == German ? QChar(u',') : QLocale(code).decimalPoint().at(0);
}

QString TranslationFile(const QString& code) { return Folder + QStringLiteral("zyklotron_%1.qm").arg(code); }

}  // namespace Language
