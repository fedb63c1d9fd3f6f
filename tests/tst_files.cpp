// The files service: what it refuses to read or write by path, whole writes,
// and its dialogs on the desktop (real modal file dialogs, answered as a
// user would).

#include "Fixture.h"
#include "toolkit/Files.h"
#include "ui/ExportMenus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Checks the Files functions against real files, folders and named pipes created in a temporary
// folder for each test. Table rows name a kind of path, Make creates it, and the test compares the
// refusal, size and bytes that come back from reading, writing or opening it. Tests with a dialog
// or message box arrange the answer first, then make the call that shows it, and check the outcome
// once that call has returned. The last test goes through the main form's export instead of
// calling the service directly. The metatype declaration lets refusals travel as a test table
// column.
Q_DECLARE_METATYPE(Files::Refusal)

namespace {

// Small enough for the rows to build files of exactly 1000 and 1001 bytes. It is a qint64 because
// the "size" columns are, and QtTest checks the type of each value streamed into a row.
constexpr qint64 Limit = 1000;

// Truncates what was there; a failed open or a short write gives false.
bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty one, so callers compare with
// bytes that are not empty.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes `kind` at `path`: "fifo", "folder", or a file of `size` bytes.
bool Make(const QString& kind, const QString& path, qint64 size = 0) {
    if (kind == "fifo") {
#ifdef Q_OS_WIN
        return false;
#else
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    }
    if (kind == "folder") return QDir().mkdir(path);
    // Every other kind ends here as a regular file. The uniform 'x' filling lets a test rebuild
    // the expected bytes from the size alone.
    return Put(path, QByteArray(size, 'x'));
}

}  // namespace

// QtTest finds a test's table by name, so each _data slot must keep the name of its test plus that
// suffix.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(UseEmptyHome()); }
    void readRefuses_data();
    void readRefuses();
    void writeRefusesWhatIsNoFile_data();
    void writeRefusesWhatIsNoFile();
    void writeWholeOrNothing();
    void saveAsksWithTheFiltersExtension();
    void openGivesTheBytesOrTheRefusal_data();
    void openGivesTheBytesOrTheRefusal();
    void savingOverAPipeIsReported();
};

void TestFiles::readRefuses_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<Files::Refusal>("refusal");
    QTest::newRow("empty") << "file" << qint64(0) << Files::Refusal::None;
    // The bound is inclusive: 1000 bytes are read, 1001 are refused.
    QTest::newRow("at the limit") << "file" << Limit << Files::Refusal::None;
    QTest::newRow("one byte over") << "file" << Limit + 1 << Files::Refusal::TooLarge;
    QTest::newRow("folder") << "folder" << qint64(0) << Files::Refusal::Folder;
    // Opened, a pipe would wait for a writer for ever.
    QTest::newRow("pipe") << "fifo" << qint64(0) << Files::Refusal::NotRegular;
    QTest::newRow("missing") << "none" << qint64(0) << Files::Refusal::Unreadable;
}

void TestFiles::readRefuses() {
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(Files::Refusal, refusal);
#ifdef Q_OS_WIN
    if (kind == "fifo") QSKIP("no named pipes in the file system on Windows");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("f.csv");
    // For "none" nothing is created, so the path stays missing.
    if (kind != "none") QVERIFY(Make(kind, path, size));
    const Files::Bytes read = Files::Read(path, Limit);
    QCOMPARE(read.Problem, refusal);
    // Success follows from the refusal, not from the data: the empty file converts to true
    // although its Data is empty.
    QCOMPARE(bool(read), refusal == Files::Refusal::None);
    // A refused file hands over no bytes at all, not even the first 1000 of 1001.
    QCOMPARE(read.Data, refusal == Files::Refusal::None ? QByteArray(size, 'x') : QByteArray());
    // The size is reported for a refused file too: 1001 next to an empty Data.
    if (kind == "file") QCOMPARE(read.Size, size);
    // The system's words, as a sentence.
    if (refusal == Files::Refusal::Unreadable) QVERIFY2(read.Reason.endsWith('.'), qPrintable(read.Reason));
    // An upload comes read; it is held to the same bound.
    if (kind == "file") QCOMPARE(Files::Take(QByteArray(size, 'x'), Limit).Problem, refusal);
}

void TestFiles::writeRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "Ordner";
    // Renamed over, the pipe would become a file.
    QTest::newRow("pipe") << "fifo" << QString::fromUtf8("keine gewöhnliche Datei");
}

void TestFiles::writeRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    if (kind == "fifo") QSKIP("no named pipes in the file system on Windows");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("f.csv");
    QVERIFY(Make(kind, path));
    QString why;
    QVERIFY(!Files::Write(path, "data", &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    const QFileInfo info(path);
    // Existing without being a regular file means that the folder or pipe was not replaced.
    QVERIFY(info.exists() && !info.isFile());
    // Without QDir::System the listing would leave out the pipe. The single entry also shows that
    // no visible temporary file stayed beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"f.csv"});
}

// A write replaces the file at once; one that cannot happen leaves nothing.
void TestFiles::writeWholeOrNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.csv");
    // The old text is longer on purpose: overwritten in place without truncating, it would read
    // "new and longer" afterwards.
    QVERIFY(Put(path, "old and longer"));
    QVERIFY(Files::Write(path, "new"));
    QCOMPARE(Content(path), QByteArray("new"));
    QString why;
    const QString missing = dir.filePath("missing/f.csv");
    QVERIFY(!Files::Write(missing, "new", &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
    // Also shows that the failed write did not create the folder "missing" on the way.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"f.csv"});
}

// The dialog offers the name in the start folder; a name typed without an
// extension gets the filter's; cancelled, nothing is written.
void TestFiles::saveAsksWithTheFiltersExtension() {
    QWidget window;
    window.show();
    QTemporaryDir dir;
    QString suggested;
    AnswerFileDialog(&window, dir.filePath("bild"), &suggested);
    const Files::Saved saved = Files::Save(&window, "Bild speichern", "Zyklotron-Bahn.png", "PNG-Bilder (*.png)", "png",
                                           Files::Folder::Pictures);
    QCOMPARE(suggested, QDir(Files::StartFolder(Files::Folder::Pictures)).filePath("Zyklotron-Bahn.png"));
    QCOMPARE(saved.Result, Files::Saved::Written);
    // The answer "bild" has no extension, so "*.png" in the filter makes it "bild.png", and the
    // returned path is the completed one.
    QCOMPARE(saved.Path, dir.filePath("bild.png"));
    QCOMPARE(Content(saved.Path), QByteArray("png"));
    QVERIFY(!QFileInfo::exists(dir.filePath("bild")));

    // An empty answer stands for cancelling the dialog.
    AnswerFileDialog(&window, QString());
    const Files::Saved cancelled = Files::Save(&window, "Messwerte speichern", "Zyklotron-Messwerte.csv",
                                               "CSV-Dateien (*.csv)", "csv");
    QCOMPARE(cancelled.Result, Files::Saved::Cancelled);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"bild.png"});
}

void TestFiles::openGivesTheBytesOrTheRefusal_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<Files::Refusal>("refusal");
    QTest::newRow("file") << "file" << qint64(10) << Files::Refusal::None;
    QTest::newRow("too large") << "file" << Limit + 1 << Files::Refusal::TooLarge;
    // The refusal in this row is never compared, as the test returns early when nothing was
    // chosen.
    QTest::newRow("cancelled") << "none" << qint64(0) << Files::Refusal::None;
}

void TestFiles::openGivesTheBytesOrTheRefusal() {
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(Files::Refusal, refusal);
    QWidget window;
    window.show();
    QTemporaryDir dir;
    const QString path = dir.filePath("reihe.csv");
    if (kind != "none") QVERIFY(Make(kind, path, size));
    AnswerFileDialog(&window, kind == "none" ? QString() : path);
    // Tells a callback that was never called from one called with an empty result.
    std::optional<std::pair<QString, Files::Bytes>> got;
    // Writes to a local by reference and is checked right after Open returns, so the callback has
    // to run before that.
    Files::Open(&window, "Messreihe öffnen", "CSV-Dateien (*.csv)", Limit,
                [&got](const QString& name, const Files::Bytes& read) { got.emplace(name, read); });
    // A refused file still reaches the callback, with its refusal, its size of 1001 and no data;
    // only cancelling skips the call.
    QCOMPARE(got.has_value(), kind != "none");
    if (!got) return;
    QCOMPARE(got->first, path);
    QCOMPARE(got->second.Problem, refusal);
    QCOMPARE(got->second.Size, size);
    QCOMPARE(got->second.Data, refusal == Files::Refusal::None ? QByteArray(size, 'x') : QByteArray());
}

// What the user sees when the chosen place holds no file: a message box
// naming the path and why, and the pipe left as it was.
void TestFiles::savingOverAPipeIsReported() {
#ifdef Q_OS_WIN
    QSKIP("no named pipes in the file system on Windows");
#endif
    auto form = MakeForm();
    QTemporaryDir dir;
    const QString path = dir.filePath("messwerte.csv");
    QVERIFY(Make("fifo", path));
    QString text, title;
    // Has to come before the save, which brings up the box; text and title are compared straight
    // after it.
    AnswerMessageBox(form.get(), &text, &title);
    QVERIFY(!form->Export->SaveMeasurementsTo(path));
    QCOMPARE(title, QString("Messwerte speichern"));
    QCOMPARE(text, QString::fromUtf8("Die Datei „%1“ konnte nicht gespeichert werden.\n\nDas ist keine gewöhnliche "
                                     "Datei, sondern etwa eine Pipe oder ein Gerät.")
                       .arg(QDir::toNativeSeparators(path)));
    // Had a finished file been renamed over the pipe, isFile() would be true here.
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
