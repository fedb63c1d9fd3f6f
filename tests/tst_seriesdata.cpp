// The measurement series as data, without a window: the CSV file as written
// and as spreadsheets write it back, the refused files, the table model, the
// fitted line and the series kept between starts.

#include "series/Csv.h"
#include "series/RunSeries.h"
#include "series/SeriesModel.h"
#include "series/SeriesStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif
#include <cmath>
#include <functional>

namespace {

// The four results come in as ready text with a decimal comma, as the table shows them, and not as
// numbers. Number, Changed and FitIncluded are not set here, so a test that depends on them sets
// them on the returned record.
RunRecord Run(bool helium, int voltage, int field, int sign, int frequency, int passages, const char* time,
              const char* speed, const char* energy, const char* radius) {
    RunRecord r;
    r.Helium = helium;
    r.Voltage = voltage;
    r.FieldPosition = field;
    r.FieldSign = sign;
    r.FrequencyPosition = frequency;
    r.Passages = passages;
    r.Time = QString::fromUtf8(time);
    r.Speed = QString::fromUtf8(speed);
    r.Energy = QString::fromUtf8(energy);
    r.Radius = QString::fromUtf8(radius);
    return r;
}

// Proton and helium, the field out of and into the plane, a changed run left
// out of the fit and one taken in, no field (so no radius), and the number 1
// twice, as in a file put together by hand.
std::vector<RunRecord> Sample() {
    // Tests address these runs by index, so their order matters: modelFitIncluded needs the
    // changed runs at 1 and 2, the add test needs the helium nucleus at 1, and sortModel needs the
    // radii falling from 0,0599 to 0,0597 and then an empty one.
    std::vector<RunRecord> runs = {
        Run(false, 560, 1600, 1, 24392, 52, "12,85", "2,3467", "28,76", "0,0599"),
        Run(true, 1200, 4000, -1, 30701, 40, "6,43", "1,9518", "79,12", "0,0598"),
        Run(false, 840, 1600, -1, 24000, 35, "8,70", "2,340", "28,60", "0,0597"),
        Run(false, 300, 0, 1, 10000, 0, "0,50", "0,239", "0,30", ""),
    };
    runs[0].Number = 1;
    runs[1].Number = 2;
    runs[1].Changed = true;
    runs[2].Number = 1;
    runs[2].Changed = runs[2].FitIncluded = true;
    runs[3].Number = 3;
    return runs;
}

// The pointers borrow from `runs` and hold only while that vector lives and does not grow.
// Pointers(Sample()) inside a call works because the temporary vector lives until the end of the
// full expression.
std::vector<const RunRecord*> Pointers(const std::vector<RunRecord>& runs) {
    std::vector<const RunRecord*> all;
    for (const RunRecord& r : runs) all.push_back(&r);
    return all;
}

// Everything a file carries of a run, to compare with one message on failure.
QStringList Fields(const RunRecord& r) {
    // Id and Samples are not among the fields, so two runs that match here may still differ in
    // both. The tests that care about them compare them separately.
    return {r.Helium ? "Helium" : "Proton",
            QString::number(r.Voltage),
            QString::number(r.FieldPosition),
            QString::number(r.FieldSign),
            QString::number(r.FrequencyPosition),
            QString::number(r.Number),
            r.Changed ? "changed" : "unchanged",
            r.FitIncluded ? "included" : "left out",
            r.Time,
            r.Speed,
            r.Energy,
            r.Radius,
            QString::number(r.Passages)};
}

// One line a run, so that a failure names the first run that differs.
QStringList Fields(const std::vector<RunRecord>& runs) {
    QStringList all;
    for (const RunRecord& r : runs) all << Fields(r).join(" | ");
    return all;
}

// The sample as written, without the BOM, line by line (title line, titles, runs).
QStringList SampleLines() {
    // The first three bytes are the UTF-8 BOM. As the file ends with a line end, the split leaves
    // an empty last entry, which is removed, and what remains is six entries: run k of the sample
    // stands at index k + 2.
    QStringList lines = QString::fromUtf8(Series::CsvFile(Pointers(Sample())).mid(3)).split("\r\n");
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The line end also follows the last line, and no BOM is written. With "\r\n\r\n" as the line end
// a blank line follows each line.
QByteArray Utf8(const QStringList& lines, const QString& lineEnd = "\r\n") {
    return (lines.join(lineEnd) + lineEnd).toUtf8();
}

// What a spreadsheet saving as Windows-1252 writes: a character the code
// page lacks becomes `missing` (Excel writes '?'; a best-fit mapping writes
// its look-alike). The files here have nothing in 0x80..0x9F, where 1252
// and Latin-1 differ.
QByteArray Cp1252(const QString& text, const QHash<QChar, char>& bestFit = {}) {
    QByteArray bytes;
    // A character below 0x100 keeps its code as a single byte, so the ä of "verändert" becomes
    // 0xE4. The ⁶ of "10⁶ m/s" is U+2076 and becomes '?' or, with a best-fit table, '6'.
    for (QChar c : text) bytes += c.unicode() < 0x100 ? char(c.unicode()) : bestFit.value(c, '?');
    return bytes;
}

// Cells of a line of the sample: none of them holds ';' or '"'.
QStringList Cells(const QString& line) { return line.split(';'); }

QStringList Quoted(const QStringList& cells) {
    QStringList quoted;
    // A quote within a cell is doubled before the cell is put in quotes: a"b becomes "a""b".
    for (const QString& c : cells) quoted << '"' + QString(c).replace('"', "\"\"") + '"';
    return quoted;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only if the file opened and took every byte. The QFile closes as it goes out of scope,
    // which flushes it, so a caller can read the file by its path straight after.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so callers compare
    // with content that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot ending in _data is not a
// test: it fills the table for the slot of the same name, which then runs once per row and takes
// its row with QFETCH. The names must match exactly. The tests share no members; each builds its
// own models and temporary folders, so one can be run alone.
class TestSeriesData : public QObject {
    Q_OBJECT
private slots:
    void csvRoundTrip();
    void resultsWithTheFieldsDigits_data();
    void resultsWithTheFieldsDigits();
    void spreadsheetFilesRead_data();
    void spreadsheetFilesRead();
    void refusedFiles_data();
    void refusedFiles();
    void twoHundredRunsRead();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void csvExtension_data();
    void csvExtension();
    void modelAddsAndDropsOldest();
    void modelRemoveAndRestore_data();
    void modelRemoveAndRestore();
    void modelReplaceAndUndo();
    void modelFitIncluded();
    void sortModel_data();
    void sortModel();
    void fit_data();
    void fit();
    void slopeUnit_data();
    void slopeUnit();
    void fitText();
    void keptSeries();
    void damagedKeptFileSetAside();
    void keepFailsWithoutFolder();
    void notRegularFiles_data();
    void notRegularFiles();
    void identitiesKept();
    void twoSeriesShareOneFile();
    void deletedStaysDeletedAndUndoIsOwn();
    void unwritableKeepsChangesForLater();
    void curveSamples_data();
    void curveSamples();
};

void TestSeriesData::csvRoundTrip() {
    const std::vector<RunRecord> runs = Sample();
    const QByteArray file = Series::CsvFile(Pointers(runs));
    // The BOM tells a spreadsheet that the bytes are UTF-8; without it the titles with ä, µ or ⁶
    // may be read in the system's code page.
    QVERIFY(file.startsWith("\xEF\xBB\xBF"));
    QString error;
    const std::optional<std::vector<RunRecord>> read = Series::ParseCsv(file, error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(Fields(*read), Fields(runs));
    for (const RunRecord& r : *read) {
        // CsvFile was called without its second argument, so the file carries no identities and
        // the runs come back with Id 0. Speed samples are not part of the file. identitiesKept
        // covers the form that does carry the ids.
        QCOMPARE(r.Id, std::uint64_t(0));
        QVERIFY(r.Samples.empty());
    }
}

void TestSeriesData::resultsWithTheFieldsDigits_data() {
    QTest::addColumn<QStringList>("file");   // Zeit, v, E, r as a spreadsheet wrote them back
    QTest::addColumn<QStringList>("shown");  // as the table shows them
    // The digits asked for are two decimals for the time, three for v, two for E and four for r,
    // so "4" becomes "4,00" and "0,06" becomes "0,0600".
    QTest::newRow("zeros dropped") << QStringList{"0,9", "0,94", "4", "0,06"} << QStringList{"0,90", "0,940", "4,00", "0,0600"};
    QTest::newRow("as written") << QStringList{"0,90", "0,940", "4,00", "0,0621"}
                                << QStringList{"0,90", "0,940", "4,00", "0,0621"};
    // The digits are a minimum: a value with more of them is neither rounded nor cut.
    QTest::newRow("more digits kept") << QStringList{"0,9012", "0,9401", "4,0031", "0,06215"}
                                      << QStringList{"0,9012", "0,9401", "4,0031", "0,06215"};
    // Exponents, with either case of the letter, are written out and then filled up: 6,2E-2 is
    // 0,062 and shows as "0,0620". An empty radius stays empty and does not become 0,0000, as the
    // row after this shows.
    QTest::newRow("exponent") << QStringList{"9E-1", "1,2e0", "4", "6,2E-2"} << QStringList{"0,90", "1,200", "4,00", "0,0620"};
    QTest::newRow("no radius") << QStringList{"1", "1", "1", ""} << QStringList{"1,00", "1,000", "1,00", ""};
}

// Results read from a file show at least the digits the result fields give
// the program's own runs, which a spreadsheet's round trip drops.
void TestSeriesData::resultsWithTheFieldsDigits() {
    QFETCH(QStringList, file);
    QFETCH(QStringList, shown);
    std::vector<RunRecord> runs{Run(false, 560, 1600, 1, 24392, 9, "", "", "", "")};
    runs[0].Number = 1;
    runs[0].Time = file[0], runs[0].Speed = file[1], runs[0].Energy = file[2], runs[0].Radius = file[3];
    // The row without a radius also gets no field, the same pairing as the last run of Sample,
    // since a path has no radius without a field.
    if (file[3].isEmpty()) runs[0].FieldPosition = 0;
    QString error;
    const std::optional<std::vector<RunRecord>> read = Series::ParseCsv(Series::CsvFile(Pointers(runs)), error);
    QVERIFY2(read && read->size() == 1, qPrintable(error));
    const RunRecord& r = read->front();
    // The inner parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split it into several macro arguments.
    QCOMPARE((QStringList{r.Time, r.Speed, r.Energy, r.Radius}), shown);
}

void TestSeriesData::spreadsheetFilesRead_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("hasChanged");
    const QStringList lines = SampleLines();
    const QByteArray written = Series::CsvFile(Pointers(Sample()));
    // Applies a change to every line, the title line and the column titles included, as a
    // spreadsheet treats all rows alike when it saves. Rows that must leave some line alone edit a
    // copy of `lines` instead.
    const auto each = [&](const std::function<QString(const QString&)>& change) {
        QStringList changed;
        for (const QString& line : lines) changed << change(line);
        return changed;
    };

    // replace() works in place, so it is given a copy; `written` is used again for the next row.
    QTest::newRow("LF") << QByteArray(written).replace("\r\n", "\n") << true;
    QTest::newRow("no BOM") << written.mid(3) << true;
    // These bytes are not valid UTF-8, since the ä is a lone 0xE4 before an ASCII letter, and
    // there is no BOM, so the reader has to find the encoding itself. It must also know the column
    // titles with '?' or a look-alike in place of ⁶.
    QTest::newRow("Windows-1252, ? for what it lacks") << Cp1252(lines.join("\r\n")) << true;
    QTest::newRow("Windows-1252, best fit") << Cp1252(lines.join("\r\n"), {{QChar(0x2076), '6'}, {QChar(0x03C0), 'p'}})
                                            << true;
    QTest::newRow("every cell quoted")
        << Utf8(each([](const QString& l) { return Quoted(Cells(l)).join(';'); })) << true;
    // A first column of notes: quoted separators, quotes and line breaks in it
    // must not move the cells after it.
    QStringList noted = lines;
    noted[1] = "Notiz;" + noted[1];
    // Starts at 2, so the runs get a note while the title line stays as it is and the titles get
    // "Notiz" above. For k = 2 the cell reads as Lauf "2"; with a second line below it. All other
    // columns move one to the right, so they must be found by their titles and not by a fixed
    // position.
    for (int k = 2; k < noted.size(); ++k)
        noted[k] = QString("\"Lauf \"\"%1\"\";\r\nzweite Zeile\";").arg(k) + noted[k];
    QTest::newRow("quoted notes column") << Utf8(noted) << true;
    // Each line ends in one more, empty cell, titles included, so an untitled column must not
    // count as an error.
    QTest::newRow("trailing separator") << Utf8(each([](const QString& l) { return l + ';'; })) << true;
    QTest::newRow("no title line") << Utf8(lines.mid(1)) << true;
    QTest::newRow("blank lines between rows") << ("\r\n" + Utf8(lines, "\r\n\r\n")) << true;
    QTest::newRow("tab-separated") << Utf8(each([](const QString& l) { return QString(l).replace(';', '\t'); }))
                                   << true;
    // With ',' as the separator, decimal commas need quotes: 12,85 is written as "12,85" while 560
    // stays bare. The separator therefore has to be told from the file, and a comma within quotes
    // must stay part of the number.
    QTest::newRow("comma-separated") << Utf8(each([](const QString& l) {
        QStringList cells = Cells(l);
        for (QString& c : cells)
            if (c.contains(',')) c = Quoted({c}).first();
        return cells.join(',');
    })) << true;
    QStringList old = each([](const QString& l) {
        QStringList cells = Cells(l);
        // A line too short to have this column is left as it is, since removeAt needs an index
        // within the list.
        if (cells.size() > Series::Changed) cells.removeAt(Series::Changed);
        return cells.join(';');
    });
    QTest::newRow("version 1.0.0, no verändert column") << Utf8(old) << false;
    // As a spreadsheet on Windows saves it: all of the above at once.
    QTest::newRow("1252, quoted, trailing ;, LF, no title line")
        << Cp1252(each([](const QString& l) { return Quoted(Cells(l)).join(';') + ';'; }).mid(1).join('\n') + '\n')
        << true;
}

// Files a spreadsheet may make of a written one read as the same runs.
void TestSeriesData::spreadsheetFilesRead() {
    QFETCH(QByteArray, file);
    QFETCH(bool, hasChanged);
    std::vector<RunRecord> runs = Sample();
    // One cell carries both flags ("ja" or "ja, einbezogen"), so a file without that column loses
    // both, and its runs read as unchanged.
    if (!hasChanged)
        for (RunRecord& r : runs) r.Changed = r.FitIncluded = false;
    QString error;
    const std::optional<std::vector<RunRecord>> read = Series::ParseCsv(file, error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(Fields(*read), Fields(runs));
}

void TestSeriesData::refusedFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    const QStringList lines = SampleLines();
    // The sample with one cell of run `run` (written on line run + 3) replaced.
    const auto damaged = [&](int run, int column, const QString& text) {
        QStringList changed = lines;
        QStringList cells = Cells(changed[run + 2]);
        cells[column] = text;
        changed[run + 2] = cells.join(';');
        return Utf8(changed);
    };

    QTest::newRow("empty") << QByteArray() << "Die Datei ist leer.";
    // Spaces, tabs and line ends alone count as empty, so the user is not told that such a file
    // belongs to another program.
    QTest::newRow("blank") << QByteArray(" \r\n\t\r\n") << "Die Datei ist leer.";
    QTest::newRow("foreign") << QByteArray("Zeit in s;Weg in m\r\n1;2\r\n")
                             << "Die Datei ist keine Messreihe des Zyklotrons.";
    QStringList missing = lines;
    QStringList titles = Cells(missing[1]);
    // Only the titles lose the column and the rows keep all their cells. The refusal names the
    // file and not a row, so the titles have to be checked before any run is read.
    titles.removeAt(Series::Energy);
    missing[1] = titles.join(';');
    QTest::newRow("titles without E") << Utf8(missing) << "Die Datei ist keine Messreihe des Zyklotrons.";
    QTest::newRow("negative time") << damaged(0, Series::Time, "-1,5")
                                   << "Zeile 3: -1,5 liegt in der Spalte „Zeit in µs“ außerhalb von 0 bis ∞.";
    QTest::newRow("negative energy") << damaged(1, Series::Energy, "-2")
                                     << "Zeile 4: -2 liegt in der Spalte „E in keV“ außerhalb von 0 bis ∞.";
    // The upper bound itself is valid: run 1 of the sample has 1200 V and is read in the other
    // tests.
    QTest::newRow("voltage 1300") << damaged(2, Series::Voltage, "1300")
                                  << "Zeile 5: 1300 liegt in der Spalte „U in V“ außerhalb von 0 bis 1200.";
    QTest::newRow("field 0,5 T") << damaged(0, Series::Field, "0,5")
                                 << "Zeile 3: 0,5 liegt in der Spalte „B in T“ außerhalb von 0 bis 0,4.";
    // 5 MHz is within a proton's range, not a helium nucleus'.
    QTest::newRow("helium at 5 MHz") << damaged(1, Series::Frequency, "5")
                                     << "Zeile 4: 5 liegt in der Spalte „f in MHz“ außerhalb von 0,1 bis 3,0701.";
    // A text that is no valid value gets „…“ and "nicht gültig", while a readable number out of
    // range is quoted bare with the range. The rows here keep the two messages apart.
    QTest::newRow("Elektron") << damaged(0, Series::Particle, "Elektron")
                              << "Zeile 3: „Elektron“ ist in der Spalte „Teilchen“ nicht gültig.";
    QTest::newRow("verändert vielleicht") << damaged(3, Series::Changed, "vielleicht")
                                          << "Zeile 6: „vielleicht“ ist in der Spalte „verändert“ nicht gültig.";
    QTest::newRow("number not a number") << damaged(0, Series::Number, "eins")
                                         << "Zeile 3: „eins“ ist in der Spalte „Nr.“ nicht gültig.";
    // The row's own line: after a cell over two lines and a blank line.
    QStringList spread = lines;
    spread[1] += ";Notiz";
    spread[2] += ";\"zwei\r\nZeilen\"\r\n";
    QStringList cells = Cells(spread[3]);
    cells[Series::Voltage] = "1300";
    spread[3] = cells.join(';');
    QTest::newRow("row after a two-line cell and a blank line")
        << Utf8(spread) << "Zeile 6: 1300 liegt in der Spalte „U in V“";

    // Beyond a double: read as a finite long double, it would turn into
    // infinity (and the fitted line into NaN) on its way to the chart.
    QTest::newRow("time 1e400") << damaged(0, Series::Time, "1e400")
                                << "Zeile 3: „1e400“ ist in der Spalte „Zeit in µs“ nicht gültig.";
    // 2e308 lies just above the largest double, about 1.8e308, so this checks the limit close by
    // where 1e400 is far beyond it.
    QTest::newRow("speed 2e308") << damaged(1, Series::Speed, "2e308")
                                 << "Zeile 4: „2e308“ ist in der Spalte „v in 10⁶ m/s“ nicht gültig.";
    // Being a finite double is checked before the range: -1e400 is reported as not valid and not
    // as below a lower bound, unlike the -1,5 above.
    QTest::newRow("radius -1e400") << damaged(0, Series::Radius, "-1e400")
                                           << "Zeile 3: „-1e400“ ist in der Spalte „r in m“ nicht gültig.";
    // A file whose writing ended after the passages of its last run.
    QStringList cut = lines;
    // Passages is column 11 counted from 0, so mid(0, 12) keeps 12 of the 17 cells. The row must
    // be refused even though the cells that remain are all valid.
    cut.last() = Cells(cut.last()).mid(0, Series::Passages + 1).join(';');
    QTest::newRow("last row cut after the passages")
        << (Utf8(cut).chopped(2)) << "Zeile 6 ist unvollständig: 12 von 17 Spalten.";
    QStringList shortRow = lines;
    shortRow[3] = Cells(shortRow[3]).mid(0, 3).join(';');
    QTest::newRow("row of three cells") << Utf8(shortRow) << "Zeile 4 ist unvollständig: 3 von 17 Spalten.";

    // Copies of one valid run, all numbered 1. Repeated numbers are allowed, so the count is the
    // one thing left to refuse. twoHundredRunsRead is the other side of this limit.
    const std::vector<RunRecord> many(Series::MaxRuns + 1, Sample()[0]);
    QTest::newRow("201 runs") << Series::CsvFile(Pointers(many)) << "Die Datei hat mehr als 200 Läufe.";
}

void TestSeriesData::refusedFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!Series::ParseCsv(file, error));
    // Compared with contains because some rows give only the beginning of the message, such as the
    // one for the row after a two-line cell.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestSeriesData::twoHundredRunsRead() {
    // As many runs as are allowed, each with the number 2, must be read in full, with no run
    // merged or numbered anew because of the repeats.
    const std::vector<RunRecord> many(Series::MaxRuns, Sample()[1]);
    QString error;
    const std::optional<std::vector<RunRecord>> read = Series::ParseCsv(Series::CsvFile(Pointers(many)), error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(Fields(*read), Fields(many));
}

void TestSeriesData::fileSizeLimit_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    const QByteArray good = Series::CsvFile(Pointers(Sample()));
    // Padded with blank lines: a file that would read well but for its size.
    QTest::newRow("at the limit") << good << Series::MaxFileBytes << "";
    // The size is rounded up to whole KB: one byte over 512 KB is shown as 513. Rounded down, the
    // message would call 512 KB too large and name 512 KB as the limit.
    QTest::newRow("one byte over") << good << Series::MaxFileBytes + 1
                                   << "Die Datei ist mit 513 KB zu groß für eine Messreihe (höchstens 512 KB).";
    // The content alone would be refused as empty, so the message about the size shows that the
    // size is checked first. qint64(16) keeps the product in the type of the column, which Qt Test
    // requires to match exactly.
    QTest::newRow("16 MB of blank lines") << QByteArray() << qint64(16) * 1024 * 1024
                                          << "Die Datei ist mit 16384 KB zu groß";
}

void TestSeriesData::fileSizeLimit() {
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("reihe.csv");
    // Fills the file up to exactly `size` bytes with line ends, which read as blank lines. The
    // head must not be longer than `size`, or the count would be negative.
    QVERIFY(WriteFile(path, head + QByteArray(size - head.size(), '\n')));
    QString error;
    const std::optional<std::vector<RunRecord>> read = Series::ReadCsvFile(path, error);
    // An empty reason marks a row whose file must be read. contains("") is true for any text, so
    // such a row could not be checked through the message.
    if (reason.isEmpty()) {
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(Fields(*read), Fields(Sample()));
    } else {
        QVERIFY(!read);
        QVERIFY2(error.contains(reason), qPrintable(error));
    }
}

void TestSeriesData::csvExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension") << "/tmp/reihe" << "/tmp/reihe.csv";
    QTest::newRow("csv") << "/tmp/reihe.csv" << "/tmp/reihe.csv";
    // An extension the user typed is kept and .csv is not added after it.
    QTest::newRow("other extension") << "/tmp/reihe.txt" << "/tmp/reihe.txt";
    // The dot is looked for in the file name alone. Searching the whole path would take ".b/reihe"
    // for an extension and add nothing.
    QTest::newRow("dot in the folder only") << "/tmp/a.b/reihe" << "/tmp/a.b/reihe.csv";
}

void TestSeriesData::csvExtension() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(Series::WithCsvExtension(path), expected);
}

// Each Add is one inserted row, numbered and identified; the 201st drops
// the oldest.
void TestSeriesData::modelAddsAndDropsOldest() {
    Series::SeriesModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &Series::SeriesModel::Changed);
    for (int k = 0; k < Series::MaxRuns; ++k) {
        // Add tells whether an old run had to go, so it is false until the series is full. The
        // sample's own numbers 1, 2, 1, 3 are not kept; the model counts on by itself, as checked
        // below.
        QVERIFY(!model.Add(Sample()[k % 4]));
        QCOMPARE(inserted.size(), 1);
        // The arguments of rowsInserted are the parent, the first and the last row, so [1] and [2]
        // are both k for one row added at the end. The spy is cleared in each pass, so its size
        // stays 1.
        QCOMPARE(inserted[0][1].toInt(), k);
        QCOMPARE(inserted[0][2].toInt(), k);
        inserted.clear();
    }
    QCOMPARE(changed.size(), Series::MaxRuns);
    for (int k = 0; k < Series::MaxRuns; ++k) {
        QCOMPARE(model.Runs()[k].Number, k + 1);
        QCOMPARE(model.Runs()[k].Id, std::uint64_t(k + 1));
    }
    // A helium nucleus goes in while the run dropped, the first of the sample, is a proton, so the
    // Helium check below can tell the new run from the old.
    QVERIFY(model.Add(Sample()[1]));
    QCOMPARE(model.rowCount(), Series::MaxRuns);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 0);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), Series::MaxRuns - 1);
    // A reset would have made attached views lose their selection and scroll position. The full
    // series drops row 0 and then adds at row 199, so it never holds more than 200 runs.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model.Dropped(), 1);
    QCOMPARE(model.Runs().front().Number, 2);
    QCOMPARE(model.Runs().back().Number, Series::MaxRuns + 1);
    // The id of the dropped run is not given to the new one, which has 201. Something that still
    // holds id 1 finds nothing and not another run.
    QVERIFY(!model.Find(1));
    QCOMPARE(model.Find(Series::MaxRuns + 1)->Helium, true);
}

void TestSeriesData::modelRemoveAndRestore_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("first") << QList<int>{0};
    QTest::newRow("last") << QList<int>{4};
    QTest::newRow("two apart") << QList<int>{1, 3};
    QTest::newRow("every other") << QList<int>{0, 2, 4};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("none") << QList<int>{};
}

// Removed rows come back where they stood, with their ids and numbers.
void TestSeriesData::modelRemoveAndRestore() {
    QFETCH(QList<int>, rows);
    Series::SeriesModel model;
    for (int k = 0; k < 5; ++k) model.Add(Sample()[k % 4]);
    const QStringList before = Fields(model.Runs());
    std::vector<std::uint64_t> all, ids;
    for (const RunRecord& r : model.Runs()) all.push_back(r.Id);
    // Asked for in any order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) ids.push_back(all[*row]);

    QSignalSpy changed(&model, &Series::SeriesModel::Changed);
    std::vector<Series::SeriesModel::Removed> removed = model.Remove(ids);
    QCOMPARE(int(removed.size()), rows.size());
    for (int k = 0; k < rows.size(); ++k) {
        // Remove returns the runs by rising row, whatever the order asked for, and Row is the
        // place before anything was removed. For rows 1 and 3 it says 1 and 3, although the second
        // stands at 2 once the first is gone. Put back in this order, each run lands on its old
        // row.
        QCOMPARE(removed[k].Row, rows[k]);
        QCOMPARE(removed[k].Run.Id, all[rows[k]]);
    }
    QCOMPARE(model.rowCount(), 5 - rows.size());
    for (const RunRecord& r : model.Runs()) QVERIFY(std::find(ids.begin(), ids.end(), r.Id) == ids.end());

    model.Restore(std::move(removed));
    // One signal for Remove and one for Restore, however many runs each moves. With nothing to
    // remove neither sends any, so an empty selection does not count as a change.
    QCOMPARE(changed.size(), rows.isEmpty() ? 0 : 2);
    std::vector<std::uint64_t> after;
    for (const RunRecord& r : model.Runs()) after.push_back(r.Id);
    QCOMPARE(after, all);
    QCOMPARE(Fields(model.Runs()), before);
}

// Opening a file replaces the runs; the same call with the runs it returned
// undoes it. Runs added after go on from the highest number.
void TestSeriesData::modelReplaceAndUndo() {
    Series::SeriesModel model;
    for (int k = 0; k < 3; ++k) model.Add(Sample()[k]);
    const QStringList before = Fields(model.Runs());

    std::vector<RunRecord> opened = Sample();
    // The highest number is now 7 with only four runs, so the run added below shows whether
    // numbering goes on from the highest number (8) or from the count (5).
    opened[3].Number = 7;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    std::vector<RunRecord> old = model.Replace(opened);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(Fields(old), before);
    QCOMPARE(Fields(model.Runs()), Fields(opened));
    std::vector<std::uint64_t> ids;
    for (const RunRecord& r : model.Runs()) {
        // The ids 1 to 3 belong to the runs that were replaced. They must not be used again,
        // because the undo below brings those runs back with the same ids.
        QVERIFY(r.Id > 3);
        QVERIFY(std::find(ids.begin(), ids.end(), r.Id) == ids.end());
        ids.push_back(r.Id);
    }
    model.Add(Sample()[0]);
    QCOMPARE(model.Runs().back().Number, 8);

    // Returns the four opened runs and the one added after, so this step could be undone in turn.
    // `old` is moved from and must not be used after this.
    const std::vector<RunRecord> undone = model.Replace(std::move(old));
    QCOMPARE(undone.size(), std::size_t(5));
    QCOMPARE(Fields(model.Runs()), before);
    // Runs that already have an id keep it in Replace; only runs that come without one are given a
    // new one.
    for (int k = 0; k < 3; ++k) QCOMPARE(model.Runs()[k].Id, std::uint64_t(k + 1));
}

// Only changed runs have the choice; the cell shows it.
void TestSeriesData::modelFitIncluded() {
    Series::SeriesModel model;
    for (const RunRecord& r : Sample()) model.Add(r);
    std::vector<std::uint64_t> ids;
    for (const RunRecord& r : model.Runs()) ids.push_back(r.Id);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    model.SetFitIncluded(ids, true);
    // All four ids are passed, but only row 1 changes: rows 0 and 3 are unchanged runs without the
    // choice, and row 2 was included already. A cell that stays the same sends no signal.
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0][0].value<QModelIndex>(), model.index(1, Series::Changed));
    QCOMPARE(model.index(1, Series::Changed).data().toString(), QString("ja, einbezogen"));
    QVERIFY(!model.Runs()[0].FitIncluded && !model.Runs()[3].FitIncluded);
    // InFit is not the same as FitIncluded: an unchanged run counts for the fit with FitIncluded
    // false, as the last check of this test shows. Code that selects runs for the line has to ask
    // InFit.
    QVERIFY(model.Runs()[1].InFit() && model.Runs()[2].InFit());

    model.SetFitIncluded({ids[2]}, false);
    QCOMPARE(model.index(2, Series::Changed).data().toString(), QString("ja"));
    QVERIFY(!model.Runs()[2].InFit());
    QVERIFY(model.Runs()[0].InFit());
}

void TestSeriesData::sortModel_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("expected");
    // Sorted as text, "10" would come before "2" and "9".
    QTest::newRow("numbers up") << int(Series::Number) << Qt::AscendingOrder << QStringList{"1", "2", "9", "10"};
    QTest::newRow("numbers down") << int(Series::Number) << Qt::DescendingOrder << QStringList{"10", "9", "2", "1"};
    QTest::newRow("empty radius after numbers")
        << int(Series::Radius) << Qt::AscendingOrder << QStringList{"0,0597", "0,0598", "0,0599", ""};
    QTest::newRow("texts") << int(Series::Particle) << Qt::AscendingOrder
                           << QStringList{"Helium-Kern", "Proton", "Proton", "Proton"};
}

void TestSeriesData::sortModel() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, expected);
    std::vector<RunRecord> runs = Sample();
    // Replaces the sample's 1, 2, 1, 3, so that no number occurs twice, the order by value differs
    // from the order by text, and the runs do not start out sorted.
    const int numbers[] = {9, 10, 1, 2};
    for (int k = 0; k < 4; ++k) runs[k].Number = numbers[k];
    Series::SeriesModel model;
    model.Replace(runs);
    Series::SortModel sorted;
    sorted.setSourceModel(&model);
    // Sorting needs the model's own sort role; the default is the display role, where a number is
    // text. The shown texts are still read through the display role below.
    sorted.setSortRole(Series::SeriesModel::SortRole);
    sorted.sort(column, order);
    QStringList shown;
    for (int row = 0; row < sorted.rowCount(); ++row) shown << sorted.index(row, column).data().toString();
    QCOMPARE(shown, expected);
}

void TestSeriesData::fit_data() {
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::newRow("no points") << QList<double>{} << QList<double>{} << false << 0.0 << 0.0;
    QTest::newRow("one point") << QList<double>{1} << QList<double>{2} << false << 0.0 << 0.0;
    // A vertical line has no slope: the spread of x, by which the slope is divided, is 0.
    QTest::newRow("all x equal") << QList<double>{3, 3, 3} << QList<double>{1, 2, 3} << false << 0.0 << 0.0;
    QTest::newRow("two points") << QList<double>{1, 3} << QList<double>{5, 11} << true << 3.0 << 2.0;
    // By hand: the means are 1.5 and 2.5, the products of the deviations sum to 4 and the squares
    // of those in x to 5, so the slope is 4 / 5 = 0.8 and the intercept 2.5 - 0.8 · 1.5 = 1.3.
    QTest::newRow("scattered") << QList<double>{0, 1, 2, 3} << QList<double>{1, 3, 2, 4} << true << 0.8 << 1.3;
    // 1/U over the slider's range: small x close together.
    // Sums beyond a double's range: no line rather than NaN or a slope of 0.
    QTest::newRow("x too large to square") << QList<double>{1e200, 2e200, 3e200} << QList<double>{1, 2, 3} << false
                                           << 0.0 << 0.0;
    // All the values are finite, but the slope would be 3.4e308, above the largest double of about
    // 1.8e308. The result has to be checked as well as the points.
    QTest::newRow("slope beyond a double") << QList<double>{0, 1} << QList<double>{-1.7e308, 1.7e308} << false << 0.0
                                           << 0.0;
    // The x values lie less than 0.0001 apart and the points are exactly on a line. Sums of plain
    // squares would nearly cancel each other and lose digits that the limit of 1e-9 below asks
    // for.
    QTest::newRow("x close together") << QList<double>{1.0 / 1200, 1.0 / 1100, 1.0 / 1000}
                                      << QList<double>{0.09 + 910.4 / 1200, 0.09 + 910.4 / 1100, 0.09 + 910.4 / 1000}
                                      << true << 910.4 << 0.09;
}

void TestSeriesData::fit() {
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(bool, found);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    const std::optional<Series::Line> line = Series::Fit({x.begin(), x.end()}, {y.begin(), y.end()});
    QCOMPARE(bool(line), found);
    if (!line) return;
    // The slope is compared relative to its size and the intercept by an absolute limit. A row
    // with a found line needs an expected slope other than 0, because the limit would be 0 and the
    // comparison is strict. The 17 digits in the message tell any two doubles apart.
    QVERIFY2(std::abs(line->Slope - slope) < 1e-9 * std::abs(slope), qPrintable(QString::number(line->Slope, 'g', 17)));
    QVERIFY2(std::abs(line->Intercept - intercept) < 1e-9, qPrintable(QString::number(line->Intercept, 'g', 17)));
}

void TestSeriesData::slopeUnit_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("unit");
    // Dividing by 1/V multiplies by V, so µs over 1/V gives µs·V.
    QTest::newRow("t over 1/U") << int(Series::Time) << int(Series::InverseVoltage) << "µs·V";
    QTest::newRow("t over U") << int(Series::Time) << int(Series::Voltage) << "µs/V";
    QTest::newRow("n over 1/U") << int(Series::Passages) << int(Series::InverseVoltage) << "V";
    QTest::newRow("E over n") << int(Series::Energy) << int(Series::Passages) << "keV";
    QTest::newRow("n over U") << int(Series::Passages) << int(Series::Voltage) << "1/V";
    // A unit that is itself a quotient or product is put in parentheses, because µs/10⁶ m/s could
    // be read in more than one way.
    QTest::newRow("t over v") << int(Series::Time) << int(Series::Speed) << "µs/(10⁶ m/s)";
    // Neither column has a unit, so the text is empty and not "1".
    QTest::newRow("n over Nr.") << int(Series::Passages) << int(Series::Number) << "";
}

void TestSeriesData::slopeUnit() {
    QFETCH(int, y);
    QFETCH(int, x);
    QFETCH(QString, unit);
    QCOMPARE(Series::SlopeUnit(y, x), unit);
}

void TestSeriesData::fitText() {
    // In Line the intercept comes first and the slope second, while the text names the slope
    // first. The intercept has the unit of y, the slope the unit from SlopeUnit.
    QCOMPARE(Series::FitText({0.09, 910.4}, Series::Time, Series::InverseVoltage),
             QString("Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs"));
    // 2.00004 is shown as 2, without trailing zeros, and where a unit is empty no space is left
    // before the comma.
    QCOMPARE(Series::FitText({-1.5, 2.00004}, Series::Passages, Series::Number),
             QString("Steigung 2, Achsenabschnitt -1,5"));
}

void TestSeriesData::keptSeries() {
    QTemporaryDir dir;
    const QString path = dir.filePath("neu/messreihe.csv");
    // Starts with old text to show that LoadKept clears the note when there is nothing to report.
    // A missing file is the normal first start: no runs, no note, and reading creates neither file
    // nor folder.
    QString note = "alt";
    QVERIFY(Series::LoadKept(path, note).empty());
    QVERIFY(note.isEmpty());
    QVERIFY(!QFileInfo::exists(path));

    QString error;
    const std::vector<RunRecord> runs = Sample();
    // The folder "neu" does not exist yet, so Keep has to create it.
    QVERIFY2(Series::Keep(path, Pointers(runs), error), qPrintable(error));
    QCOMPARE(Fields(Series::LoadKept(path, note)), Fields(runs));
    QVERIFY(note.isEmpty());
    // Written again over the old file.
    const std::vector<RunRecord> one = {runs[1]};
    QVERIFY2(Series::Keep(path, Pointers(one), error), qPrintable(error));
    QCOMPARE(Fields(Series::LoadKept(path, note)), Fields(one));
    // Nothing else is left in the folder after two writes, neither a temporary file nor a backup.
    QCOMPARE(QDir(dir.filePath("neu")).entryList(QDir::Files), QStringList{"messreihe.csv"});
}

// A kept file that cannot be read is set aside, never deleted, not even a
// second one within the same second.
void TestSeriesData::damagedKeptFileSetAside() {
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv");
    // One file is no series at all. The other has every title and cell in place but an invalid
    // particle, so it fails only when its runs are read. Both must be set aside in the same way.
    const QList<QByteArray> damaged = {"kaputt", Utf8(SampleLines()).replace("Proton", "Elektron")};
    for (const QByteArray& bytes : damaged) {
        QVERIFY(WriteFile(path, bytes));
        QString note;
        QVERIFY(Series::LoadKept(path, note).empty());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY2(note.contains("konnte nicht gelesen werden") && note.contains("liegt jetzt unter") &&
                     note.contains("Die Messreihe beginnt leer."),
                 qPrintable(note));
    }
    const QStringList aside = QDir(dir.path()).entryList({"messreihe-unlesbar-*.csv"}, QDir::Files, QDir::Name);
    QCOMPARE(aside.size(), 2);
    QList<QByteArray> kept;
    for (const QString& name : aside) kept << ReadAll(dir.filePath(name));
    // The content is compared as sorted lists, because the names of the files set aside need not
    // sort in the order in which they were made.
    std::sort(kept.begin(), kept.end());
    QList<QByteArray> expected = damaged;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(kept, expected);
}

void TestSeriesData::keepFailsWithoutFolder() {
    QTemporaryDir dir;
    // A file where the folder would have to be.
    QVERIFY(WriteFile(dir.filePath("datei"), "x"));
    QString error;
    QVERIFY(!Series::Keep(dir.filePath("datei/unter/messreihe.csv"), Pointers(Sample()), error));
    QVERIFY2(error.contains("kann nicht angelegt werden"), qPrintable(error));
    // The file in the way is the user's own and must be unchanged after the attempt.
    QCOMPARE(ReadAll(dir.filePath("datei")), QByteArray("x"));
}

void TestSeriesData::notRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "fifo" << "keine gewöhnliche Datei";
    QTest::newRow("folder") << "folder" << "ein Ordner, keine Datei";
    QTest::newRow("device") << "device" << "keine gewöhnliche Datei";
}

// A pipe, a folder or a device where a series is read (opened, or kept at
// start): refused at once, never opened (a pipe would block until a writer
// came), and left where it is.
void TestSeriesData::notRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath("messreihe.csv");
    if (kind == "fifo") {
#ifdef Q_OS_WIN
        QSKIP("no named pipes in the file system on Windows");
#else
        // The mode 0600 lets the owner read and write, so a refusal cannot come from missing
        // permissions. encodeName turns the path into the bytes the file system uses.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
    }
    if (kind == "folder") QVERIFY(QDir().mkdir(path));
    if (kind == "device") {
#ifdef Q_OS_WIN
        QSKIP("no devices in the file system on Windows");
#endif
        // The checks below then aim at the device itself, and nothing is created in the temporary
        // folder.
        path = "/dev/null";
    }
    QString error;
    QVERIFY(!Series::ReadCsvFile(path, error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QString note;
    QVERIFY(Series::LoadKept(path, note).empty());
    QVERIFY2(note.contains("konnte nicht gelesen werden") && note.contains(reason) &&
                 note.contains("wird nicht gespeichert"),
             qPrintable(note));
    QVERIFY(QFileInfo::exists(path));
    // Kept in memory only: nothing is written over it.
    Series::SeriesModel model;
    Series::KeptSeries kept(model);
    // LoadKept above moved nothing, so KeepIn meets the same thing at the path and returns the
    // same note. The empty Path that follows is the sign that this series has no file.
    QCOMPARE(kept.KeepIn(path), note);
    QVERIFY(kept.Path().isEmpty());
    // A change succeeds without a file: it goes into the model and there is nothing to write.
    QVERIFY(kept.Change([](std::vector<RunRecord>& runs) { runs.push_back(Sample()[0]); }));
    QCOMPARE(model.rowCount(), 1);
    // isFile is false for a pipe, a folder and a device alike, so it would turn true if a regular
    // file had been put in their place.
    QVERIFY(!QFileInfo(path).isFile());
}

// The kept file carries each run's identity, so windows that share it know
// a run for the same one; read as a spreadsheet, it is the same table.
void TestSeriesData::identitiesKept() {
    std::vector<RunRecord> runs = Sample();
    for (RunRecord& r : runs) r.Id = Series::NewId();
    QVERIFY(runs[0].Id != runs[1].Id);
    QString error;
    // The second argument adds the identities to the file. ParseCsv reads both forms without being
    // told which one it gets.
    const std::optional<std::vector<RunRecord>> read = Series::ParseCsv(Series::CsvFile(Pointers(runs), true), error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(Fields(*read), Fields(runs));
    for (std::size_t k = 0; k < runs.size(); ++k) QCOMPARE((*read)[k].Id, runs[k].Id);
    // Runs kept without identities (by earlier versions) get the same one in every window.
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv");
    QVERIFY(WriteFile(path, Series::CsvFile(Pointers(Sample()))));
    QString note;
    // Two loads stand for two windows starting on the same file. A NewId for each run at each load
    // would give one run two identities, and each window would take the other's runs for different
    // ones.
    const std::vector<RunRecord> first = Series::LoadKept(path, note), second = Series::LoadKept(path, note);
    QCOMPARE(first.size(), Sample().size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        QVERIFY(first[k].Id != 0);
        QCOMPARE(second[k].Id, first[k].Id);
    }
}

namespace {

// The voltage serves as a label: the tests give each run its own, and Voltages then shows which
// runs a model holds and in which order. It must stay within the valid 0 to 1200, since the runs
// are read back from the file.
RunRecord Measured(int voltage) {
    RunRecord r = Sample()[0];
    r.Voltage = voltage;
    return r;
}

QList<int> Voltages(const Series::SeriesModel& model) {
    QList<int> v;
    for (const RunRecord& r : model.Runs()) v << r.Voltage;
    return v;
}

QList<int> Numbers(const Series::SeriesModel& model) {
    QList<int> n;
    for (const RunRecord& r : model.Runs()) n << r.Number;
    return n;
}

}  // namespace

// Two windows' series on one file, recording in turn: every run is in the
// file and in both, each once, numbered on; none is lost as the last writer
// wins.
void TestSeriesData::twoSeriesShareOneFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("daten/messreihe.csv");
    // The models are declared first, so they are destroyed after the KeptSeries built on them.
    Series::SeriesModel a, b;
    Series::KeptSeries keptA(a), keptB(b);
    QCOMPARE(keptA.KeepIn(path), QString());
    QCOMPARE(keptB.KeepIn(path), QString());
    QList<int> all;
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(keptA.Record(Measured(100 + k)), 0);
        // No events are processed between the two calls, so neither side has been told of the
        // other's write. Each Record must therefore take in what the file holds before it writes,
        // or it would drop the run just added by the other.
        QCOMPARE(keptB.Record(Measured(200 + k)), 0);
        all << 100 + k << 200 + k;
    }
    // Compared without waiting, since b recorded last and took in the file while doing so. a has
    // not heard of that run yet and needs the event loop, which QTRY_COMPARE keeps running until
    // the values match or its time is up.
    QCOMPARE(Voltages(b), all);
    // The other follows the file by itself.
    QTRY_COMPARE(Voltages(a), all);
    QCOMPARE(Numbers(a), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QString note;
    std::vector<RunRecord> onDisk = Series::LoadKept(path, note);
    QCOMPARE(onDisk.size(), std::size_t(10));
    // The ids in the file are those in the model, which is how a run is known as the same one in
    // both windows.
    for (std::size_t k = 0; k < onDisk.size(); ++k) QCOMPARE(onDisk[k].Id, a.Runs()[k].Id);
    // The samples stay with the window that measured its run.
    RunRecord sampled = Measured(300);
    sampled.Samples = {{0, 0}, {1e-6f, 1e6f}};
    keptA.Record(sampled);
    QTRY_COMPARE(b.rowCount(), 11);
    QCOMPARE(a.Runs().back().Samples.size(), std::size_t(2));
    QVERIFY(b.Runs().back().Samples.empty());
    // This makes a take in a file that has no samples. Its run at index 10 must keep the ones
    // already in memory, so they have to be carried over to the run with the same identity.
    keptB.Record(Measured(301));
    QTRY_COMPARE(a.rowCount(), 12);
    QCOMPARE(a.Runs()[10].Samples.size(), std::size_t(2));
}

// A run deleted in one window does not come back from the other; undone
// there, it comes back in both, and the other's later runs stay.
void TestSeriesData::deletedStaysDeletedAndUndoIsOwn() {
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv");
    Series::SeriesModel a, b;
    Series::KeptSeries keptA(a), keptB(b);
    keptA.KeepIn(path);
    keptB.KeepIn(path);
    keptA.Record(Measured(100));
    keptA.Record(Measured(101));
    keptB.Record(Measured(200));
    // b recorded last and so holds 100, 101 and 200; index 1 is the run with 101, which a
    // measured. The id is valid in both windows.
    const std::uint64_t gone = b.Runs()[1].Id;
    // Both changes share the removed run through this pointer. They capture it and the id by
    // value, so neither refers to a local variable of this function, however long a change is
    // held.
    auto removed = std::make_shared<std::vector<RunRecord>>();
    keptA.Change([gone, removed](std::vector<RunRecord>& runs) {
        // The run is looked for by its id and not by its row, because runs from the other window
        // may have moved the rows.
        for (auto r = runs.begin(); r != runs.end(); ++r)
            if (r->Id == gone) {
                removed->push_back(*r);
                // erase makes the iterator invalid, so the loop has to be left before its next
                // ++r.
                runs.erase(r);
                return;
            }
    });
    QCOMPARE(Voltages(a), (QList<int>{100, 200}));
    QTRY_COMPARE(Voltages(b), (QList<int>{100, 200}));
    keptB.Record(Measured(201));
    // b writes the whole series here, and the deleted run must not return through its copy.
    QCOMPARE(Voltages(b), (QList<int>{100, 200, 201}));
    QTRY_COMPARE(Voltages(a), (QList<int>{100, 200, 201}));
    // Puts the same record back, old id included, at index 1 between 100 and 200. b must take it
    // in again although it has seen that id disappear. The 201 recorded in the meantime stays,
    // because the undo changes the current runs and does not bring back an old list.
    keptA.Change([removed](std::vector<RunRecord>& runs) { runs.insert(runs.begin() + 1, removed->front()); });
    QTRY_COMPARE(Voltages(b), (QList<int>{100, 101, 200, 201}));
    QString note;
    QCOMPARE(Series::LoadKept(path, note).size(), std::size_t(4));
}

// Where the file cannot be written, the changes are shown and kept; the next
// change that can be written brings them all into the file.
void TestSeriesData::unwritableKeepsChangesForLater() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("daten");
    const QString path = folder + "/messreihe.csv";
    Series::SeriesModel model;
    Series::KeptSeries kept(model);
    kept.KeepIn(path);
    QVERIFY(kept.Record(Measured(100)) == 0 && !kept.Unkept());
    // A file where the folder must be, the folder moved away for the time.
    QVERIFY(QDir().rename(folder, folder + "-weg"));
    QVERIFY(WriteFile(folder, "x"));
    QSignalSpy failed(&kept, &Series::KeptSeries::KeepingFailed);
    kept.Record(Measured(101));
    kept.Record(Measured(102));
    // Two changes fail but the signal comes once, when keeping first fails, so the user is not
    // told again with each run. Unkept stays true until a write succeeds.
    QCOMPARE(failed.size(), 1);
    QVERIFY(kept.Unkept());
    QVERIFY2(kept.Error().contains(QDir::toNativeSeparators(dir.path())) &&
                 kept.Error().contains("kann nicht angelegt werden"),
             qPrintable(kept.Error()));
    QCOMPARE(Voltages(model), (QList<int>{100, 101, 102}));
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + "-weg", folder));
    // Retry writes the waiting changes without a new one. The file then holds 100, which it had
    // before, followed by 101 and 102.
    QVERIFY(kept.Retry());
    QVERIFY(!kept.Unkept() && kept.Error().isEmpty());
    QString note;
    const std::vector<RunRecord> onDisk = Series::LoadKept(path, note);
    QCOMPARE(onDisk.size(), std::size_t(3));
    QCOMPARE(onDisk[0].Voltage, 100);
    QCOMPARE(onDisk[2].Voltage, 102);
}

void TestSeriesData::curveSamples_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("one fewer than kept") << Series::CurvePoints - 1;
    QTest::newRow("as many as kept") << Series::CurvePoints;
    QTest::newRow("one more than kept") << Series::CurvePoints + 1;
    QTest::newRow("a full run") << SampleCapacity;
}

// Up to CurvePoints kept as they are; more thinned evenly to exactly
// CurvePoints, the first and the last kept.
void TestSeriesData::curveSamples() {
    QFETCH(int, count);
    std::vector<SpeedSample> samples(count);
    // The speed carries the index, so the difference of two kept speeds is the number of samples
    // between them. Whole numbers are exact in a float up to 16777216, and 1e5 plus the count has
    // to stay below that for the steps to come out right.
    for (int k = 0; k < count; ++k) samples[k] = {k * 1e-9, 1e5 + k};
    const std::vector<CurveSample> kept = Series::CurveSamples(samples.data(), count);
    QCOMPARE(int(kept.size()), std::min(count, Series::CurvePoints));
    // front() and back() on an empty vector are undefined, so the count of 0 ends here.
    if (count == 0) return;
    QCOMPARE(kept.front().Speed, float(samples.front().Speed));
    QCOMPARE(kept.back().Speed, float(samples.back().Speed));
    // Starts above the largest possible step, count - 1, so the first step always replaces it.
    int least = count, most = 0;
    for (std::size_t k = 1; k < kept.size(); ++k) {
        const int step = int(kept[k].Speed - kept[k - 1].Speed);
        least = std::min(least, step);
        most = std::max(most, step);
    }
    if (kept.size() > 1) {
        // A step of at least 1 means that no sample is kept twice and that the order holds. Steps
        // that differ by at most 1 mean even thinning: with one sample more than CurvePoints, a
        // single step is 2 and the others are 1.
        QVERIFY(least >= 1);
        QVERIFY2(most - least <= 1, qPrintable(QString("steps %1 to %2").arg(least).arg(most)));
    }
}

// Starts a QCoreApplication, so no display is needed, yet there is an event loop, which the tests
// with two series need to hear of changes to the file. The .moc is included below because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSeriesData)
#include "tst_seriesdata.moc"
