#include "series/Csv.h"

#include "simulation/Model.h"
#include "toolkit/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>

#ifndef ZYK_VERSION
#define ZYK_VERSION "?"
#endif

namespace Series {

namespace {

const QString FileTitle = QStringLiteral("Messreihe aus Zyklotron");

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

QString Quoted(const QString& cell) {
    if (!cell.contains(';') && !cell.contains('"') && !cell.contains('\n') && !cell.contains('\r')) return cell;
    return '"' + QString(cell).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

QByteArray CsvFile(const std::vector<const RunRecord*>& runs) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = FileTitle + ' ' + QStringLiteral(ZYK_VERSION) + lineEnd;
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c) cells << Quoted(Title(c));
    text += cells.join(';') + lineEnd;
    for (const RunRecord* r : runs) {
        cells.clear();
        for (int c = 0; c < ColumnCount; ++c) cells << Quoted(Text(*r, c));
        text += cells.join(';') + lineEnd;
    }
    // A German spreadsheet opens it with the numbers in columns and µ intact.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

std::optional<std::vector<RunRecord>> ParseCsv(const QByteArray& data, QString& error) {
    const QString text = Decoded(data);
    if (text.trimmed().isEmpty()) {
        error = QStringLiteral("Die Datei ist leer.");
        return std::nullopt;
    }
    const QString notSeries = QStringLiteral("Die Datei ist keine Messreihe des Zyklotrons.");
    // The separator the titles' line uses: semicolons as written, a tab or a
    // comma where a spreadsheet was told so. The titles are in the first two
    // lines that are not blank (the title line may come first).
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

    std::size_t k = 0;
    if (k < rows.Cells.size() && rows.Cells[k].value(0).trimmed().startsWith(FileTitle)) ++k;
    if (k >= rows.Cells.size()) {
        error = notSeries;
        return std::nullopt;
    }
    // Columns by their titles; "verändert" may be missing (files of 1.0.0).
    std::array<int, ColumnCount> at;
    at.fill(-1);
    const QStringList& titles = rows.Cells[k];
    for (int i = 0; i < titles.size(); ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (IsTitle(titles[i].trimmed(), Title(c)) && at[c] < 0) at[c] = i;
    for (int c = 0; c < ColumnCount; ++c) {
        if (at[c] < 0 && c != Changed) {
            error = notSeries;
            return std::nullopt;
        }
    }
    ++k;
    if (rows.Cells.size() - k > std::size_t(MaxRuns)) {
        error = QStringLiteral("Die Datei hat mehr als %1 Läufe.").arg(MaxRuns);
        return std::nullopt;
    }

    std::vector<RunRecord> runs;
    for (; k < rows.Cells.size(); ++k) {
        const QStringList& cells = rows.Cells[k];
        const QString where = QStringLiteral("Zeile %1: ").arg(rows.Lines[k]);
        const auto cell = [&](int c) { return at[c] < 0 ? QString() : cells.value(at[c]).trimmed(); };
        const auto invalid = [&](int c) {
            error = where + QString::fromUtf8("„%1“ ist in der Spalte „%2“ nicht gültig.").arg(cell(c), Title(c));
            return std::nullopt;
        };
        const auto outside = [&](int c, const QString& low, const QString& high) {
            error = where + QString::fromUtf8("%1 liegt in der Spalte „%2“ außerhalb von %3 bis %4.")
                                .arg(cell(c), Title(c), low, high);
            return std::nullopt;
        };
        // A number, or nothing when the text is not one.
        const auto number = [&](int c) -> std::optional<long double> {
            long double v;
            if (!Numbers::TryParse(cell(c), v) || !std::isfinite(v)) return std::nullopt;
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

        RunRecord r;
        const std::optional<int> nr = whole(Number);
        if (!nr || *nr < 1) return invalid(Number);
        r.Number = *nr;
        if (cell(Particle) != ParticleText(false) && cell(Particle) != ParticleText(true)) return invalid(Particle);
        r.Helium = cell(Particle) == ParticleText(true);
        const std::optional<int> u = whole(Voltage);
        if (!u) return invalid(Voltage);
        if (*u < 0 || *u > Model::VoltageMaximum) return outside(Voltage, QStringLiteral("0"), Numbers::FormatInt(Model::VoltageMaximum));
        r.Voltage = *u;
        const std::optional<int> b = position(Field);
        if (!b) return invalid(Field);
        if (*b < 0 || *b > Model::FieldMaximum) return outside(Field, QStringLiteral("0"), Numbers::FormatGeneral(Model::FieldMaximum / 10000.0L));
        r.FieldPosition = *b;
        if (cell(Direction) == DirectionText(-1)) r.FieldSign = -1;
        else if (cell(Direction) == DirectionText(1)) r.FieldSign = 1;
        else return invalid(Direction);
        const std::optional<int> f = position(Frequency);
        if (!f) return invalid(Frequency);
        const int fMax = r.Helium ? Model::Helium.FrequencyMaximum : Model::Proton.FrequencyMaximum;
        if (*f < Model::FrequencyMinimum || *f > fMax)
            return outside(Frequency, Numbers::FormatGeneral(Model::FrequencyMinimum / 10000.0L), Numbers::FormatGeneral(fMax / 10000.0L));
        r.FrequencyPosition = *f;
        const QString changed = cell(Changed);
        if (changed == ChangedText(true, false)) r.Changed = true;
        else if (changed == ChangedText(true, true)) r.Changed = r.FitIncluded = true;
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
        r.Time = cell(Time);
        r.Speed = cell(Speed);
        r.Energy = cell(Energy);
        r.Radius = cell(Radius);
        runs.push_back(std::move(r));
    }
    return runs;
}

std::optional<std::vector<RunRecord>> ReadCsvFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().trimmed();
        if (!error.endsWith('.')) error += '.';
        return std::nullopt;
    }
    // Refused by its size alone, before a byte of it is read.
    if (file.size() > MaxFileBytes) {
        error = QString::fromUtf8("Die Datei ist mit %1 KB zu groß für eine Messreihe (höchstens %2 KB).")
                    .arg(Numbers::FormatInt((file.size() + 1023) / 1024))
                    .arg(MaxFileBytes / 1024);
        return std::nullopt;
    }
    return ParseCsv(file.read(MaxFileBytes + 1), error);
}

QString WithCsvExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

}  // namespace Series
