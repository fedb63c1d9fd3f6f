// The series kept between starts as a teacher meets it: two windows that
// record in turn into one kept series, and a data folder that cannot be
// written (read-only, full, a file in the way), said in the main window.

#include "Fixture.h"

#include "series/Csv.h"
#include "series/SeriesStore.h"
#include "ui/SeriesWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

// Whether the test may mount small file systems of its own: as root, in a
// mount namespace of the test alone (made before any thread starts), where
// a read-only or a full folder is real even for root, whom file modes do not stop.
bool OwnMounts = false;

QList<int> Voltages(const TForm1& form) {
    QList<int> v;
    for (const RunRecord& r : form.Runs.Runs()) v << r.Voltage;
    return v;
}

QList<int> KeptVoltages(const QString& path) {
    QString note;
    QList<int> v;
    for (const RunRecord& r : Series::LoadKept(path, note)) v << r.Voltage;
    return v;
}

void RunAt(TForm1& form, int voltage) {
    form.ScrollBar2->setValue(voltage);
    form.Button6->click();
}

SeriesWindow* SeriesOf(TForm1& form) {
    form.ShowSeries();
    return form.SeriesView;
}

// Clicks `button` on the next message box that has it, and reports its text.
void Answer(QObject* context, QMessageBox::StandardButton button, QString* text = nullptr) {
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(button)) return;
        if (text) *text = box->text();
        timer->stop();
        timer->deleteLater();
        box->button(button)->click();
    });
    timer->start();
}

// Answers every warning box with OK while it lives, counting them.
class Boxes : public QObject {
public:
    Boxes() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(QMessageBox::Ok) || box->icon() != QMessageBox::Warning) return;
            Texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }
    QStringList Texts;

private:
    QTimer timer_;
};

// A data folder that can be made unwritable and written again.
class Folder {
public:
    enum Kind { ReadOnly, Full, FileInTheWay };

    Folder(Kind kind, const QString& path) : kind_(kind), path_(path) {}
    ~Folder() {
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
#endif
        if (kind_ == ReadOnly && !OwnMounts) QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Why it cannot be done here, or empty.
    QString Prepare() {
        QDir().mkpath(path_);
#ifdef Q_OS_WIN
        // Its folders have no write permission to take, and a watched folder cannot be moved.
        return QStringLiteral("not on Windows");
#endif
        if (kind_ == FileInTheWay) return {};
        if (kind_ == Full && !OwnMounts) return QStringLiteral("a full folder needs a small file system of its own (root)");
#ifdef Q_OS_LINUX
        // Root writes into a folder without write permission (in a chroot,
        // where it cannot have mounts of its own).
        if (kind_ == ReadOnly && !OwnMounts && ::geteuid() == 0)
            return QStringLiteral("a read-only folder stops root only as a file system of its own");
#endif
#ifdef Q_OS_LINUX
        if (OwnMounts) {
            if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, "size=256k") != 0)
                return QStringLiteral("tmpfs not mounted");
            mounted_ = true;
        }
#endif
        return {};
    }
    void Break() {
        switch (kind_) {
        case ReadOnly: SetReadOnly(true); break;
        case Full: {
            QFile filler(path_ + "/füllung");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {}
            break;
        }
        case FileInTheWay:
            QVERIFY(QDir().rename(path_, path_ + "-weg"));
            QVERIFY(QFile(path_).open(QIODevice::WriteOnly));
            break;
        }
    }
    void Mend() {
        switch (kind_) {
        case ReadOnly: SetReadOnly(false); break;
        case Full: QVERIFY(QFile::remove(path_ + "/füllung")); break;
        case FileInTheWay:
            QVERIFY(QFile::remove(path_));
            QVERIFY(QDir().rename(path_ + "-weg", path_));
            break;
        }
    }

private:
    void SetReadOnly(bool on) {
#ifdef Q_OS_LINUX
        if (OwnMounts) {
            QCOMPARE(::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                             MS_REMOUNT | (on ? MS_RDONLY : 0), "size=256k"),
                     0);
            return;
        }
#endif
        QVERIFY(QFile(path_).setPermissions(on ? QFile::ReadOwner | QFile::ExeOwner
                                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    Kind kind_;
    QString path_;
    bool mounted_ = false;
};

}  // namespace

class TestKeeping : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(UseEmptyHome()); }
    void twoWindowsRecordInTurn();
    void deletedInOneStaysDeleted();
    void clearedAndUndoneInOne();
    void addedAsOneStep();
    void addedUpToTheBound();
    void pipeAtTheKeptPlace();
    void unwritableFolderSaid_data();
    void unwritableFolderSaid();
};

// Two windows open at once, recording in turn, then both closed: the next
// start has every run once, numbered on.
void TestKeeping::twoWindowsRecordInTurn() {
    QTemporaryDir dir;
    const QString path = dir.filePath("daten/messreihe.csv");
    {
        auto a = MakeForm(), b = MakeForm();
        QCOMPARE(a->KeepSeriesIn(path), QString());
        QCOMPARE(b->KeepSeriesIn(path), QString());
        for (int k = 0; k < 3; ++k) {
            RunAt(*a, 300 + 100 * k);
            RunAt(*b, 350 + 100 * k);
        }
        const QList<int> all{300, 350, 400, 450, 500, 550};
        QCOMPARE(Voltages(*b), all);
        // The other window shows them too, in its table.
        QTRY_COMPARE(Voltages(*a), all);
        QCOMPARE(SeriesOf(*a)->Table->model()->rowCount(), 6);
    }
    auto next = MakeForm();
    QCOMPARE(next->KeepSeriesIn(path), QString());
    QCOMPARE(Voltages(*next), (QList<int>{300, 350, 400, 450, 500, 550}));
    QList<int> numbers;
    for (const RunRecord& r : next->Runs.Runs()) numbers << r.Number;
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6}));
}

// A run deleted in one window is gone from the other and does not come back
// with the other's next run; the deleting window's undo brings it back to both.
void TestKeeping::deletedInOneStaysDeleted() {
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv");
    auto a = MakeForm(), b = MakeForm();
    a->KeepSeriesIn(path);
    b->KeepSeriesIn(path);
    RunAt(*a, 300);
    RunAt(*b, 400);
    RunAt(*a, 500);
    QTRY_COMPARE(Voltages(*b), (QList<int>{300, 400, 500}));
    SeriesWindow* w = SeriesOf(*a);
    w->Table->sortByColumn(Series::Number, Qt::AscendingOrder);
    w->Table->selectRow(1);  // the other window's run
    w->DeleteChosen();
    QCOMPARE(Voltages(*a), (QList<int>{300, 500}));
    QTRY_COMPARE(Voltages(*b), (QList<int>{300, 500}));
    RunAt(*b, 600);
    QCOMPARE(Voltages(*b), (QList<int>{300, 500, 600}));
    QTRY_COMPARE(Voltages(*a), (QList<int>{300, 500, 600}));
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 500, 600}));
    // The other window has nothing to undo; this one takes back its own step.
    SeriesWindow* other = SeriesOf(*b);
    QVERIFY(!other->Undo->canUndo());
    w->UndoButton->click();
    QCOMPARE(Voltages(*a), (QList<int>{300, 400, 500, 600}));
    QTRY_COMPARE(Voltages(*b), (QList<int>{300, 400, 500, 600}));
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 400, 500, 600}));
    // Each run's curve stays with the window that measured it, also through a deletion undone.
    w->Table->selectRow(0);
    w->DeleteChosen();
    w->UndoButton->click();
    QCOMPARE(Voltages(*a), (QList<int>{300, 400, 500, 600}));
    for (int k : {0, 2}) QVERIFY(!a->Runs.Runs()[k].Samples.empty());
    QVERIFY(b->Runs.Runs()[0].Samples.empty());
    QVERIFY(!b->Runs.Runs()[1].Samples.empty());
}

// "Alle löschen" in one window, a run in the other, undone in the first:
// the runs it cleared come back before the other's new one.
void TestKeeping::clearedAndUndoneInOne() {
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv");
    auto a = MakeForm(), b = MakeForm();
    a->KeepSeriesIn(path);
    b->KeepSeriesIn(path);
    RunAt(*a, 300);
    RunAt(*b, 400);
    SeriesWindow* w = SeriesOf(*a);
    QTRY_COMPARE(Voltages(*a), (QList<int>{300, 400}));
    Answer(w, QMessageBox::Yes);
    w->ClearButton->click();
    QTRY_VERIFY(b->Runs.Runs().empty());
    RunAt(*b, 500);
    QTRY_COMPARE(Voltages(*a), (QList<int>{500}));
    w->UndoButton->click();
    QCOMPARE(Voltages(*a), (QList<int>{300, 400, 500}));
    QTRY_COMPARE(Voltages(*b), (QList<int>{300, 400, 500}));
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 400, 500}));
    // Its own run comes back with its curve.
    QVERIFY(!a->Runs.Runs()[0].Samples.empty());
}

namespace {

// Numbered 1, as in a file put together by hand.
RunRecord NumberedOne(int voltage) {
    RunRecord r = Fed(voltage, 17);
    r.Number = 1;
    return r;
}

// A series file of runs at `voltages`, all numbered 1 as a file put together by hand may be.
void WriteSeries(const QString& path, const QList<int>& voltages) {
    std::vector<RunRecord> runs;
    for (int u : voltages) runs.push_back(NumberedOne(u));
    std::vector<const RunRecord*> all;
    for (const RunRecord& r : runs) all.push_back(&r);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Series::CsvFile(all));
}

}  // namespace

// "Hinzufügen …" appends a file's runs to the kept series, numbered on, as
// one step that Ctrl+Z takes back; the other window sees both.
void TestKeeping::addedAsOneStep() {
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv"), other = dir.filePath("andere.csv");
    WriteSeries(other, {700, 800, 900});
    auto a = MakeForm(), b = MakeForm();
    a->KeepSeriesIn(path);
    b->KeepSeriesIn(path);
    RunAt(*a, 300);
    RunAt(*b, 400);
    SeriesWindow* w = SeriesOf(*a);
    QTRY_COMPARE(Voltages(*a), (QList<int>{300, 400}));
    Heard heard(w);
    QVERIFY(w->AddFrom(other));
    QCOMPARE(heard.Sentences().last(), QString("3 Läufe hinzugefügt, rückgängig mit Strg+Z"));
    QCOMPARE(Voltages(*a), (QList<int>{300, 400, 700, 800, 900}));
    QList<int> numbers;
    for (const RunRecord& r : a->Runs.Runs()) numbers << r.Number;
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 400, 700, 800, 900}));
    QTRY_COMPARE(Voltages(*b), (QList<int>{300, 400, 700, 800, 900}));
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Voltages(*a), (QList<int>{300, 400}));
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 400}));
    QTRY_COMPARE(Voltages(*b), (QList<int>{300, 400}));
    // A file that is no series changes nothing.
    QString said;
    Answer(w, QMessageBox::Ok, &said);
    QVERIFY(!w->AddFrom(dir.path()));
    QVERIFY2(said.contains("Ordner"), qPrintable(said));
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 400}));
}

// Up to the 200 runs the series keeps: the rest are left out, and the window
// says how many.
void TestKeeping::addedUpToTheBound() {
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv"), other = dir.filePath("andere.csv");
    WriteSeries(other, {700, 800, 900, 1000});
    auto form = MakeForm();
    form->KeepSeriesIn(path);
    form->Kept.Change([](std::vector<RunRecord>& runs) {
        for (int k = 0; k < Series::MaxRuns - 2; ++k) {
            runs.push_back(NumberedOne(100));
            runs.back().Id = Series::NewId();
            runs.back().Number = k + 1;
        }
    });
    SeriesWindow* w = SeriesOf(*form);
    QString said;
    Answer(w, QMessageBox::Ok, &said);
    QVERIFY(w->AddFrom(other));
    QCOMPARE(said, QString("2 Läufe hinzugefügt; 2 Läufe passten nicht mehr hinein, denn die Messreihe fasst "
                           "höchstens 200 Läufe."));
    QCOMPARE(form->Runs.rowCount(), Series::MaxRuns);
    QCOMPARE(Voltages(*form).mid(Series::MaxRuns - 3), (QList<int>{100, 700, 800}));
    QCOMPARE(KeptVoltages(path).size(), Series::MaxRuns);
    w->UndoButton->click();
    QCOMPARE(KeptVoltages(path).size(), Series::MaxRuns - 2);
}

// A pipe where the kept file belongs: the window starts at once (opened, it
// would wait for a writer), says so, keeps its runs only while it is open,
// and says that at each run's end and at closing.
void TestKeeping::pipeAtTheKeptPlace() {
#ifdef Q_OS_WIN
    QSKIP("no named pipes in the file system on Windows");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath("messreihe.csv");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    auto form = MakeForm();
    const QString note = form->KeepSeriesIn(path);
    QVERIFY2(note.contains("keine gewöhnliche Datei") && note.contains("wird nicht gespeichert"), qPrintable(note));
    Heard heard(form.get());
    RunAt(*form, 300);
    QVERIFY2(heard.Sentences().last().contains("Der Lauf ist nicht aufbewahrt: „messreihe.csv“ lässt sich weder lesen "
                                               "noch ersetzen"),
             qPrintable(heard.Sentences().join('\n')));
    QCOMPARE(Voltages(*form), QList<int>{300});
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    QString question;
    Answer(form.get(), QMessageBox::Discard, &question);
    form->close();
    QVERIFY2(question.contains("anderswo gespeichert"), qPrintable(question));
    QTRY_VERIFY(!form->isVisible());
#endif
}

void TestKeeping::unwritableFolderSaid_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("closing");
    QTest::newRow("read-only") << int(Folder::ReadOnly) << "Keine Schreibrechte" << int(QMessageBox::Save);
    QTest::newRow("full") << int(Folder::Full) << "Kein Platz auf dem Datenträger" << int(QMessageBox::Discard);
    QTest::newRow("a file in the way") << int(Folder::FileInTheWay)
                                       << "Der Ordner fehlt und kann nicht angelegt werden" << int(QMessageBox::Save);
}

// Where the series cannot be kept, the main window says so at once, naming
// the folder and the reason: a message box the first time, then at the end
// of each run. The runs stay in the window; the next change that can be
// written keeps them all. Closing with runs not kept asks first.
void TestKeeping::unwritableFolderSaid() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QFETCH(int, closing);
    QTemporaryDir dir;
    const QString folder = dir.filePath("daten");
    const QString path = folder + "/messreihe.csv";
    Folder data(Folder::Kind(kind), folder);
    if (const QString why = data.Prepare(); !why.isEmpty()) QSKIP(qPrintable(why));
    auto form = MakeForm();
    QCOMPARE(form->KeepSeriesIn(path), QString());
    RunAt(*form, 300);
    QCOMPARE(KeptVoltages(path), QList<int>{300});

    Boxes boxes;
    Heard heard(form.get());
    data.Break();
    RunAt(*form, 400);
    QTRY_COMPARE(boxes.Texts.size(), 1);
    QVERIFY2(boxes.Texts[0].contains(QString("„%1“").arg(QDir::toNativeSeparators(folder))) &&
                 boxes.Texts[0].contains(reason),
             qPrintable(boxes.Texts[0]));
    QVERIFY2(heard.Sentences().last().endsWith("Der Lauf ist nicht aufbewahrt: " + reason),
             qPrintable(heard.Sentences().join('\n')));
    RunAt(*form, 500);
    QVERIFY2(heard.Sentences().last().endsWith("Der Lauf ist nicht aufbewahrt: " + reason),
             qPrintable(heard.Sentences().join('\n')));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.Texts.size(), 1);  // once, not at every run
    QCOMPARE(Voltages(*form), (QList<int>{300, 400, 500}));
    SeriesWindow* w = SeriesOf(*form);
    QVERIFY(w->Note->isVisible());
    QVERIFY2(w->Note->text().contains(reason), qPrintable(w->Note->text()));

    // Written again: every run is kept, nothing said.
    data.Mend();
    RunAt(*form, 600);
    QCOMPARE(KeptVoltages(path), (QList<int>{300, 400, 500, 600}));
    QVERIFY(!heard.Sentences().last().contains("nicht aufbewahrt"));
    QVERIFY(w->Note->isHidden());

    // Failing again is said again; closing asks, and "Abbrechen" keeps the window.
    data.Break();
    RunAt(*form, 700);
    QTRY_COMPARE(boxes.Texts.size(), 2);
    QString question;
    Answer(form.get(), QMessageBox::Cancel, &question);
    form->close();
    QVERIFY2(question.contains(reason) && question.contains("anderswo gespeichert"), qPrintable(question));
    QVERIFY(form->isVisible());
    QVERIFY(!form->CloseAllowed);
    QCOMPARE(Voltages(*form), (QList<int>{300, 400, 500, 600, 700}));

    const QString elsewhere = dir.filePath("gerettet.csv");
    Answer(form.get(), QMessageBox::StandardButton(closing));
    if (closing == QMessageBox::Save) AnswerFileDialog(form.get(), elsewhere);
    form->close();
    QTRY_VERIFY(!form->isVisible());
    if (closing == QMessageBox::Save) {
        QString error;
        const std::optional<std::vector<RunRecord>> saved = Series::ReadCsvFile(elsewhere, error);
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(saved->size(), std::size_t(5));
    } else {
        QVERIFY(!QFileInfo::exists(elsewhere));
    }
}

int main(int argc, char** argv) {
#ifdef Q_OS_LINUX
    // Mounts made here are the test's alone and go with it.
    OwnMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
#endif
    QApplication app(argc, argv);
    TestKeeping test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keeping.moc"
