#include "series/Csv.h"

#include "simulation/Model.h"
#include "toolkit/Language.h"
#include "toolkit/Numbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#ifndef ZYK_VERSION
#define ZYK_VERSION "?"
#endif

namespace Series {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(SeriesFile)
};

// The first line, with the version that wrote the file.
const char* const FileTitle = QT_TRANSLATE_NOOP("SeriesFile", "Messreihe aus Zyklotron %1");
// The identities' column, the same in every language.
const QString IdTitle = QStringLiteral("ID");

// A language a file may be written in: its words and its decimal separator.
struct FileLanguage {
    Translation In;
    QChar Decimal;
};

// German, the program's own, first; then the window's; then every other
// whose translation is built into the program, so that a file opens in any
// language whichever wrote it.
std::vector<FileLanguage> FileLanguages() {
    std::vector<FileLanguage> all{{InGerman, QChar(u',')}, {InWindowLanguage, Numbers::DecimalSeparator()}};
    for (const QString& code : Language::Available()) {
        auto translator = std::make_shared<QTranslator>();
        if (code == Language::German || !translator->load(Language::TranslationFile(code))) continue;
        const auto in = [translator](const char* context, const char* source) {
            const QString text = translator->translate(context, source);
            return text.isEmpty() ? QString::fromUtf8(source) : text;
        };
        all.push_back({in, Language::DecimalSeparatorOf(code)});
    }
    return all;
}

// The title line's text before the version.
QString FileTitleStart(const Translation& in) {
    const QString title = in("SeriesFile", FileTitle);
    return title.left(title.indexOf(QStringLiteral("%1"))).trimmed();
}

// Windows-1252's 0x80..0x9F; the rest is Latin-1. 0 where it has nothing.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool InCp1252(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) ||
           std::find(Cp1252High.begin(), Cp1252High.end(), u) != Cp1252High.end();
}

// Whether `text` is the column title `title`, also as a spreadsheet saving
// in Windows-1252 writes it: "⁶" and "π", which that lacks, come back as
// another character ('?' or a look-alike).
bool IsTitle(const QString& text, const QString& title) {
    if (text.size() != title.size()) return false;
    for (qsizetype i = 0; i < title.size(); ++i)
        if (text[i] != title[i] && InCp1252(title[i])) return false;
    return true;
}

// UTF-8 where the bytes are valid UTF-8, Windows-1252 otherwise (what a
// German spreadsheet on Windows writes as "CSV").
QString Decoded(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    text.clear();
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        const char16_t c = u >= 0x80 && u < 0xA0 ? Cp1252High[u - 0x80] : char16_t(u);
        text += QChar(c ? c : 0xFFFD);
    }
    return text;
}

// The rows of RFC 4180 text, cell by cell, with the line each row starts
// on. Reads at most `maxRows` rows that are not blank, and says whether
// there were more.
struct Rows {
    std::vector<QStringList> Cells;
    std::vector<int> Lines;
    bool More = false;
};

Rows Split(const QString& text, QChar separator, std::size_t maxRows) {
    Rows rows;
    QStringList row;
    QString cell;
    bool quoted = false, cellStarted = false;
    int line = 1, rowLine = 1;
    const auto endRow = [&] {
        row << cell;
        cell.clear();
        cellStarted = false;
        const bool blank = std::all_of(row.begin(), row.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
        if (!blank) {
            if (rows.Cells.size() == maxRows) {
                rows.More = true;
                return false;
            }
            rows.Cells.push_back(row);
            rows.Lines.push_back(rowLine);
        }
        row.clear();
        rowLine = line;
        return true;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"' && !cellStarted) {
            quoted = cellStarted = true;
        } else if (c == separator) {
            row << cell;
            cell.clear();
            cellStarted = false;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            ++line;
            if (!endRow()) return rows;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (!row.isEmpty() || !cell.isEmpty()) endRow();
    return rows;
}

QString Quoted(const QString& cell, QChar separator) {
    if (!cell.contains(separator) && !cell.contains('"') && !cell.contains('\n') && !cell.contains('\r')) return cell;
    return '"' + QString(cell).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

QByteArray CsvFile(const std::vector<const RunRecord*>& runs, bool identities) {
    const QString lineEnd = QStringLiteral("\r\n");
    // Semicolons beside the decimal comma, commas beside the decimal point:
    // what a spreadsheet in the window's language reads as columns.
    const QChar separator = Numbers::DecimalSeparator() == u',' ? QChar(u';') : QChar(u',');
    QString text = InWindowLanguage("SeriesFile", FileTitle).arg(QStringLiteral(ZYK_VERSION)) + lineEnd;
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c) cells << Quoted(Title(c), separator);
    if (identities) cells << IdTitle;
    text += cells.join(separator) + lineEnd;
    for (const RunRecord* r : runs) {
        cells.clear();
        for (int c = 0; c < ColumnCount; ++c) cells << Quoted(Text(*r, c), separator);
        if (identities) cells << QString::number(r->Id, 16);
        text += cells.join(separator) + lineEnd;
    }
    // A spreadsheet opens it with the numbers in columns and µ intact.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

std::optional<std::vector<RunRecord>> ParseCsv(const QByteArray& data, QString& error) {
    const QString text = Decoded(data);
    if (text.trimmed().isEmpty()) {
        error = Words::tr("Die Datei ist leer.");
        return std::nullopt;
    }
    const QString notSeries = Words::tr("Die Datei ist keine Messreihe des Zyklotrons.");
    // The separator the titles' line uses: semicolons or commas as written, a
    // tab or the other one where a spreadsheet was told so. The titles are in
    // the first two lines that are not blank (the title line may come first).
    QString head;
    int lines = 0;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        if (line.trimmed().isEmpty()) continue;
        head += line;
        if (++lines == 2) break;
    }
    const QChar separator = head.contains(';') ? QChar(';') : head.contains('\t') ? QChar('\t') : QChar(',');
    // The title line, the titles, the runs, and one more to know there are too many.
    const Rows rows = Split(text, separator, MaxRuns + 3);
    const std::vector<FileLanguage> languages = FileLanguages();

    std::size_t k = 0;
    if (k < rows.Cells.size()) {
        const QString first = rows.Cells[k].value(0).trimmed();
        if (std::any_of(languages.begin(), languages.end(),
                        [&](const FileLanguage& l) { return first.startsWith(FileTitleStart(l.In)); }))
            ++k;
    }
    if (k >= rows.Cells.size()) {
        error = notSeries;
        return std::nullopt;
    }
    // Columns by their titles, in the language they are written in; that
    // language's words fill the cells and its separator the numbers.
    // "verändert" may be missing (files of 1.0.0).
    std::array<int, ColumnCount> at;
    const FileLanguage* language = nullptr;
    const QStringList& titles = rows.Cells[k];
    for (const FileLanguage& l : languages) {
        at.fill(-1);
        for (int i = 0; i < titles.size(); ++i)
            for (int c = 0; c < ColumnCount; ++c)
                if (IsTitle(titles[i].trimmed(), Title(c, l.In)) && at[c] < 0) at[c] = i;
        bool all = true;
        for (int c = 0; c < ColumnCount; ++c) all = all && (at[c] >= 0 || c == Changed);
        if (all) {
            language = &l;
            break;
        }
    }
    if (!language) {
        error = notSeries;
        return std::nullopt;
    }
    const Translation& in = language->In;
    const QChar decimal = language->Decimal;
    const int idAt = int(titles.indexOf(IdTitle));
    // A row must reach the last of the series' columns: one cut short (a
    // file ended while it was written) would be read with a wrong number.
    const int needed = *std::max_element(at.begin(), at.end()) + 1;
    ++k;
    if (rows.Cells.size() - k > std::size_t(MaxRuns)) {
        error = Words::tr("Die Datei hat mehr als %1 Läufe.").arg(MaxRuns);
        return std::nullopt;
    }

    std::vector<RunRecord> runs;
    for (; k < rows.Cells.size(); ++k) {
        const QStringList& cells = rows.Cells[k];
        const QString line = QString::number(rows.Lines[k]);
        const auto cell = [&](int c) { return at[c] < 0 ? QString() : cells.value(at[c]).trimmed(); };
        const auto invalid = [&](int c) {
            error = Words::tr("Zeile %1: „%2“ ist in der Spalte „%3“ nicht gültig.").arg(line, cell(c), Title(c, in));
            return std::nullopt;
        };
        const auto outside = [&](int c, const QString& low, const QString& high) {
            error = Words::tr("Zeile %1: %2 liegt in der Spalte „%3“ außerhalb von %4 bis %5.")
                        .arg(line, cell(c), Title(c, in), low, high);
            return std::nullopt;
        };
        if (cells.size() < needed) {
            error = Words::tr("Zeile %1 ist unvollständig: %2 von %3 Spalten.").arg(line).arg(cells.size()).arg(needed);
            return std::nullopt;
        }
        // A number, or nothing when the text is not one or is beyond what a
        // double holds (the chart and the fit compute in doubles).
        const auto number = [&](int c) -> std::optional<long double> {
            long double v;
            if (!Numbers::TryParse(cell(c), decimal, v) || !std::isfinite(v) ||
                std::fabs(v) > static_cast<long double>(std::numeric_limits<double>::max()))
                return std::nullopt;
            return v;
        };
        const auto whole = [&](int c) -> std::optional<int> {
            const std::optional<long double> v = number(c);
            if (!v || *v != std::floor(*v) || std::fabs(*v) > (1 << 30)) return std::nullopt;
            return int(*v);
        };
        // A slider position in ten-thousandths.
        const auto position = [&](int c) -> std::optional<int> {
            const std::optional<long double> v = number(c);
            if (!v || std::fabs(*v) > 100000) return std::nullopt;
            return int(Model::RoundEven(*v * 10000));
        };
        // A result as the window writes it: with the window's separator and
        // at least the result field's decimals, which a spreadsheet drops
        // ("0,9" is shown "0,90" as the program's own runs are); more digits
        // typed into the file are kept.
        const auto result = [&](int c) {
            const QChar own = Numbers::DecimalSeparator();
            const QString text = decimal == own ? cell(c) : cell(c).replace(decimal, own);
            const std::optional<long double> v = number(c);
            if (!v) return text;
            const qsizetype at = text.indexOf(own);
            const qsizetype decimals = at < 0 ? 0 : text.size() - at - 1;
            const bool plain = std::all_of(text.begin(), text.end(), [own](QChar ch) { return ch.isDigit() || ch == own; });
            return plain && decimals >= ResultDecimals(c) ? text : Numbers::FormatFixed(*v, ResultDecimals(c));
        };

        RunRecord r;
        const std::optional<int> nr = whole(Number);
        if (!nr || *nr < 1) return invalid(Number);
        r.Number = *nr;
        if (cell(Particle) != ParticleText(false, in) && cell(Particle) != ParticleText(true, in))
            return invalid(Particle);
        r.Helium = cell(Particle) == ParticleText(true, in);
        const std::optional<int> u = whole(Voltage);
        if (!u) return invalid(Voltage);
        if (*u < 0 || *u > Model::VoltageMaximum) return outside(Voltage, QStringLiteral("0"), Numbers::FormatInt(Model::VoltageMaximum));
        r.Voltage = *u;
        const std::optional<int> b = position(Field);
        if (!b) return invalid(Field);
        if (*b < 0 || *b > Model::FieldMaximum) return outside(Field, QStringLiteral("0"), Numbers::FormatGeneral(Model::FieldMaximum / 10000.0L));
        r.FieldPosition = *b;
        if (cell(Direction) == DirectionText(-1, in)) r.FieldSign = -1;
        else if (cell(Direction) == DirectionText(1, in)) r.FieldSign = 1;
        else return invalid(Direction);
        const std::optional<int> f = position(Frequency);
        if (!f) return invalid(Frequency);
        const int fMax = r.Helium ? Model::Helium.FrequencyMaximum : Model::Proton.FrequencyMaximum;
        if (*f < Model::FrequencyMinimum || *f > fMax)
            return outside(Frequency, Numbers::FormatGeneral(Model::FrequencyMinimum / 10000.0L), Numbers::FormatGeneral(fMax / 10000.0L));
        r.FrequencyPosition = *f;
        const QString changed = cell(Changed);
        if (changed == ChangedText(true, false, in)) r.Changed = true;
        else if (changed == ChangedText(true, true, in)) r.Changed = r.FitIncluded = true;
        else if (!changed.isEmpty()) return invalid(Changed);
        const std::optional<int> n = whole(Passages);
        if (!n) return invalid(Passages);
        if (*n < 0) return outside(Passages, QStringLiteral("0"), QString::fromUtf8("∞"));
        r.Passages = *n;
        // The results as the fields showed them: numbers, none negative; the
        // radius is empty without a field. The theory is computed afresh.
        for (int c : {Time, Speed, Energy, Radius}) {
            if (c == Radius && cell(c).isEmpty()) continue;
            const std::optional<long double> v = number(c);
            if (!v) return invalid(c);
            if (*v < 0) return outside(c, QStringLiteral("0"), QString::fromUtf8("∞"));
        }
        r.Time = result(Time);
        r.Speed = result(Speed);
        r.Energy = result(Energy);
        r.Radius = result(Radius);
        if (idAt >= 0) {
            bool ok = false;
            const std::uint64_t id = cells.value(idAt).trimmed().toULongLong(&ok, 16);
            if (ok) r.Id = id;
        }
        runs.push_back(std::move(r));
    }
    return runs;
}

std::optional<std::vector<RunRecord>> ReadCsv(const Files::Bytes& read, QString& error) {
    switch (read.Problem) {
    case Files::Refusal::None: return ParseCsv(read.Data, error);
    case Files::Refusal::Folder:
    case Files::Refusal::NotRegular: error = Files::NoFileText(read.Problem); break;
    case Files::Refusal::TooLarge:
        error = Words::tr("Die Datei ist mit %1 KB zu groß für eine Messreihe (höchstens %2 KB).")
                    .arg(Numbers::FormatInt((read.Size + 1023) / 1024))
                    .arg(MaxFileBytes / 1024);
        break;
    case Files::Refusal::Unreadable: error = read.Reason; break;
    }
    return std::nullopt;
}

std::optional<std::vector<RunRecord>> ReadCsvFile(const QString& path, QString& error) {
    return ReadCsv(Files::Read(path, MaxFileBytes), error);
}

QString WithCsvExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

}  // namespace Series
