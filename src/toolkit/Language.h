#pragma once

// The window's language, by its code ("de", "en"): German, the program's
// own, unless another is asked for. The program's texts, Qt's own texts and
// the decimal separator follow it. A language is there when its translation
// file is (translations/zyklotron_<code>.ts, built into the program).

#include <QString>
#include <QStringList>

namespace Language {

inline const QString German = QStringLiteral("de");
inline const QString English = QStringLiteral("en");

// German first, then the others in the order of their codes.
QStringList Available();
bool IsAvailable(const QString& code);

// Puts the language in place: the translators of the program's and Qt's
// texts (once an application exists) and the decimal separator. Windows made
// before keep the texts they were made with. An unknown code means German.
void Use(const QString& code);
QString Current();

// The decimal separator of a language's numbers: the comma in German, the
// language's own elsewhere.
QChar DecimalSeparatorOf(const QString& code);

// The resource path of the program's translation file for a language
// (German has none).
QString TranslationFile(const QString& code);

}  // namespace Language
