// Taking results out: the right-click menus on the views, the diagrams and
// the results, what they put on the clipboard, and saving to files.

#include "Fixture.h"

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Widgets.h"
#include "toolkit/Language.h"
#include "toolkit/Numbers.h"
#include "ui/ExportMenus.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QWindow>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

using Area = ExportMenus::Area;

QWidget* AreaWidget(TForm1& form, Area area) {
    switch (area) {
    case ExportMenus::Orbit: return form.PaintBox1;
    case ExportMenus::Trace: return form.PaintBox2;
    case ExportMenus::SpeedDiagram: return form.Image4;
    case ExportMenus::EnergyDiagram: return form.Image7;
    default: return form.Panel2;
    }
}

// Right-clicks the middle of an area through the window system, as the user
// does, and returns the menu that opened.
QMenu* RightClick(TForm1& form, QWidget* target, QPoint at = {}) {
    if (at.isNull()) at = target->rect().center();
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, target->mapTo(&form, at));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList Entries(const QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    return texts;
}

QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Triggers an entry of the area's menu and closes the menu.
void Choose(TForm1& form, Area area, const QString& text) {
    QMenu* menu = RightClick(form, AreaWidget(form, area));
    QVERIFY(menu);
    QAction* entry = Entry(menu, text);
    QVERIFY2(entry, qPrintable(text));
    menu->close();
    entry->trigger();
}

// What the user sees of an area: the window's own pixels there.
QImage Seen(TForm1& form, Area area) {
    QWidget* w = AreaWidget(form, area);
    return form.grab(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

QString Line(const TForm1& form, int k, QChar sep) {
    const SpeedSample& s = form.State.Samples[k];
    const long double v = s.Speed;
    return Numbers::FormatSignificant(s.Time * 1e6L, 6) + sep + Numbers::FormatSignificant(v / 1000000, 6) + sep +
           Numbers::FormatSignificant(((form.State.Mass * 0.5L) * v) * v / 1.6021766e-16L, 6);
}

// The window made and used in English, German again afterwards.
struct InEnglish {
    InEnglish() { Language::Use(Language::English); }
    ~InEnglish() { Language::Use(Language::German); }
};

const QString Header = QString::fromUtf8("Zeit in µs\tGeschwindigkeit in 10⁶ m/s\tKinetische Energie in keV");
const QString SavePicture = QString::fromUtf8("Bild speichern …");
const QString SaveTable = QString::fromUtf8("Messwerte speichern …");

}  // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddZooms(); }
    void initTestCase();
    void menus_data();
    void menus();
    void picturesAreWhatIsShown_data();
    void picturesAreWhatIsShown();
    void measurementsAndReadings();
    void saving_data();
    void saving();
    void failedSaveLeavesNoFile_data();
    void failedSaveLeavesNoFile();
    void duringRun();
    void fileDialogTitlesWhole();
    void copiedDiagramsHoldLastLabel_data();
    void copiedDiagramsHoldLastLabel();
    void contextMenuKey();
    void numberTexts_data();
    void numberTexts();
    void englishExport_data();
    void englishExport();
};

void TestExport::initTestCase() { QVERIFY(UseEmptyHome()); }

void TestExport::menus_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("enabled");
    const QStringList picture{"Bild kopieren", SavePicture};
    const QStringList diagram{"Bild kopieren", SavePicture, "Messwerte kopieren", SaveTable};
    QTest::newRow("orbit view") << int(ExportMenus::Orbit) << false << picture << 2;
    QTest::newRow("trace, covered") << int(ExportMenus::Trace) << false << picture << 2;
    QTest::newRow("t-v before any run") << int(ExportMenus::SpeedDiagram) << false << diagram << 2;
    QTest::newRow("t-E before any run") << int(ExportMenus::EnergyDiagram) << false << diagram << 2;
    QTest::newRow("t-v after a run") << int(ExportMenus::SpeedDiagram) << true << diagram << 4;
    QTest::newRow("t-E after a run") << int(ExportMenus::EnergyDiagram) << true << diagram << 4;
    QTest::newRow("results panel") << int(ExportMenus::Results) << false << QStringList{"Ergebnisse kopieren"} << 1;
}

// Each area has its menu; before any run there are no measurements to take.
void TestExport::menus() {
    QFETCH(int, area);
    QFETCH(bool, afterRun);
    QFETCH(QStringList, entries);
    QFETCH(int, enabled);
    auto form = MakeForm(GlobalZoom());
    if (afterRun) form->Button6->click();
    if (area == ExportMenus::SpeedDiagram || area == ExportMenus::EnergyDiagram) form->Button9->click();
    QMenu* menu = RightClick(*form, AreaWidget(*form, Area(area)));
    QVERIFY(menu);
    QCOMPARE(Entries(menu), entries);
    int on = 0;
    for (QAction* a : menu->actions()) on += a->isEnabled() && !a->isSeparator();
    QCOMPARE(on, enabled);
    menu->close();
}

void TestExport::picturesAreWhatIsShown_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("uncover");
    QTest::newRow("orbit view") << int(ExportMenus::Orbit) << false;
    QTest::newRow("trace covered") << int(ExportMenus::Trace) << false;
    QTest::newRow("trace shown") << int(ExportMenus::Trace) << true;
    QTest::newRow("t-v diagram") << int(ExportMenus::SpeedDiagram) << false;
    QTest::newRow("t-E diagram") << int(ExportMenus::EnergyDiagram) << false;
}

// "Bild kopieren" puts exactly the area's pixels on the clipboard, as the
// page shows them at its own size (whatever the zoom), without the buttons
// lying on the trace.
void TestExport::picturesAreWhatIsShown() {
    QFETCH(int, area);
    QFETCH(bool, uncover);
    auto form = MakeForm(GlobalZoom());
    if (uncover) form->Button19->click();
    form->Button6->click();
    if (area == ExportMenus::SpeedDiagram || area == ExportMenus::EnergyDiagram) {
        form->Button9->click();
        form->UpDown2->StepBy(2);  // a zoom other than the first
    }
    Choose(*form, Area(area), "Bild kopieren");
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    form->Scaler->SetZoom(1);
    QCOMPARE(copied.size(), AreaWidget(*form, Area(area))->size());
    QWidget* button = uncover ? form->Button18 : form->Button19;
    if (area == ExportMenus::Trace) button->hide();
    QCOMPARE(copied, Seen(*form, Area(area)));
}

// The table: a header and one line per stored sample, as the readouts
// compute; the readings with their names and units.
void TestExport::measurementsAndReadings() {
    auto form = MakeForm(GlobalZoom());
    form->Button6->click();
    form->Button9->click();
    Choose(*form, ExportMenus::EnergyDiagram, "Messwerte kopieren");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 1723);
    QCOMPARE(lines.first(), Header);
    QCOMPARE(lines[1], Line(*form, 1, '\t'));
    QCOMPARE(lines[1].section('\t', 0, 0), "0");
    QCOMPARE(lines.last(), Line(*form, 1723, '\t'));
    QVERIFY(lines.last().startsWith("1,722"));
    // The last speed and energy agree with the readouts to their decimals.
    QCOMPARE(lines.last().section('\t', 1, 1).left(5), "0,951");
    QCOMPARE(lines.last().section('\t', 2, 2).left(3), "4,7");  // 4,73 at the rim, a few hundred steps on
    // Neighbouring samples stay distinct.
    for (int k = 2; k < lines.size(); ++k) QVERIFY(lines[k] != lines[k - 1]);

    form->Button5->click();
    Choose(*form, ExportMenus::Results, "Ergebnisse kopieren");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("Geschwindigkeit\t0,951\t10⁶ m/s\nkinetische Energie\t4,73\tkeV\nZeit\t1,72\tµs\n"
                               "Krümmungsradius\t0,0621\tm\n"));
    // The result fields' own menu offers the readings too.
    QMenu* menu = RightClick(*form, form->Edit6);
    QVERIFY(menu);
    QVERIFY(Entry(menu, "Ergebnisse kopieren"));
    menu->close();
}

void TestExport::saving_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("orbit picture") << int(ExportMenus::Orbit) << SavePicture << "Zyklotron-Bahn.png";
    QTest::newRow("t-v picture") << int(ExportMenus::SpeedDiagram) << SavePicture << "Zyklotron-t-v-Diagramm.png";
    QTest::newRow("measurements") << int(ExportMenus::SpeedDiagram) << SaveTable << "Zyklotron-Messwerte.csv";
}

// A save writes what a copy would put on the clipboard; pictures as PNG,
// measurements as CSV with semicolons, UTF-8 with a byte-order mark.
void TestExport::saving() {
    QFETCH(int, area);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    auto form = MakeForm(GlobalZoom());
    form->Button6->click();
    if (area == ExportMenus::SpeedDiagram) form->Button9->click();
    QTemporaryDir dir;
    const QString path = dir.filePath("out-" + name);
    QString suggested;
    AnswerFileDialog(form.get(), path, &suggested);
    Choose(*form, Area(area), entry);
    QCOMPARE(QFileInfo(suggested).fileName(), name);
    QVERIFY(QFile::exists(path));
    if (entry == SavePicture) {
        form->Scaler->SetZoom(1);  // pictures are saved at the page's own size
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), Seen(*form, Area(area)));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 1723);
    QCOMPARE(lines.first(), QString(Header).replace('\t', ';'));
    QCOMPARE(lines.last(), Line(*form, 1723, ';'));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).size() == 1);  // no temporary file left
}

// A folder that cannot take the file: a message box that names the cause
// in a German sentence, and no file, not even part of one. The drives are
// real: small or read-only tmpfs mounts where the test may mount (as root,
// like CI), skipped elsewhere.
void TestExport::failedSaveLeavesNoFile_data() {
    QTest::addColumn<QString>("folder");  // a folder under a fresh one: "missing", "locked", "full", "read-only"
    QTest::addColumn<QString>("reason");  // the sentence after the message, empty: the system's
    QTest::newRow("folder missing") << "missing" << QString::fromUtf8("Den Ordner „%1“ gibt es nicht.");
#ifdef _WIN32
    // Windows has no permission bits to take away and no tmpfs to mount.
    QTest::newRow("a file in the folder's place") << "blocked" << QString::fromUtf8("Den Ordner „%1“ gibt es nicht.");
#else
    QTest::newRow("no permission") << "locked" << "Es fehlt die Berechtigung, hier zu speichern.";
    QTest::newRow("disk full") << "full" << "Auf dem Datenträger ist kein Platz mehr.";
    QTest::newRow("read-only") << "read-only" << QString::fromUtf8("Der Datenträger ist schreibgeschützt.");
    // /proc takes no new files from anyone.
    QTest::newRow("system folder") << "/proc" << QString();
#endif
}

void TestExport::failedSaveLeavesNoFile() {
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Someone else than root must reach the folder.
    const QFile::Permissions readable =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), readable | QFile::WriteOwner));
    if (!folder.startsWith('/')) folder = dir.filePath(folder);
#ifdef _WIN32
    if (folder.endsWith("blocked")) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
#else
    const bool root = geteuid() == 0;

    struct Mounted {
        QByteArray where;
        ~Mounted() {
            if (!where.isEmpty()) umount2(where.constData(), MNT_DETACH);
        }
    } mounted;
    if (folder.endsWith("full") || folder.endsWith("read-only")) {
        if (!root) QSKIP("mounting a small or read-only tmpfs needs root");
        QVERIFY(QDir().mkdir(folder));
        const QByteArray where = QFile::encodeName(folder);
        const unsigned long flags = folder.endsWith("read-only") ? MS_RDONLY : 0;
        if (mount("tmpfs", where.constData(), "tmpfs", flags, "size=16k,mode=0755") != 0)
            QSKIP(qPrintable("cannot mount a tmpfs here: " + QString::fromLocal8Bit(strerror(errno))));
        mounted.where = where;
    }
    // Permissions do not stop root: it saves as nobody then.
    struct User {
        bool switched = false;
        ~User() {
            if (switched) (void)setresuid(0, 0, 0);
        }
    } user;
    if (folder.endsWith("locked")) {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, readable));
    }
#endif

    auto form = MakeForm(GlobalZoom());
    form->Button6->click();
    QVERIFY(form->State.SampleCount > 1000);  // more than the small drive holds
    const QString path = folder + "/Zyklotron-Messwerte.csv";
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerMessageBox(form.get(), &text, nullptr, &icon);
#ifndef _WIN32
    if (folder.endsWith("locked") && root) {
        QVERIFY(setresuid(65534, 65534, 0) == 0);
        user.switched = true;
    }
#endif
    const bool saved = form->Export->SaveMeasurementsTo(path);
#ifndef _WIN32
    if (user.switched) {
        QVERIFY(setresuid(0, 0, 0) == 0);
        user.switched = false;
    }
#endif
    QVERIFY(!saved);
    const QString message = QString::fromUtf8("Die Datei „%1“ konnte nicht gespeichert werden.\n\n").arg(QDir::toNativeSeparators(path));
    QVERIFY2(text.startsWith(message), qPrintable(text));
    if (!reason.isEmpty()) {
        QCOMPARE(text, message + (reason.contains("%1") ? reason.arg(QDir::toNativeSeparators(folder)) : reason));
    } else {
        QVERIFY2(text.endsWith('.') && !text.contains("Unbekannt"), qPrintable(text));
    }
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder).entryList({"Zyklotron-Messwerte*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// During a run the menu opens without stopping it, and takes what has been
// stored so far.
void TestExport::duringRun() {
    auto form = MakeForm(GlobalZoom());
    form->ScrollBar2->setValue(0);  // the run goes on until Löschen
    long double openedAt = -1, laterAt = -1;
    int lines = -1, storedThen = -1;
    // The menu opens once there are samples to take (its entries are
    // enabled as it opens), however slowly the machine starts the run.
    std::function<void()> open = [&] {
        if (form->State.SampleCount < 3) {
            Soon(form.get(), open, 5);
            return;
        }
        form->Button9->click();
        QMenu* menu = RightClick(*form, form->Image4);
        if (!menu) return;
        openedAt = form->State.SimTime;
        Soon(form.get(), [&, menu] {
            laterAt = form->State.SimTime;
            QAction* copy = Entry(menu, "Messwerte kopieren");
            menu->close();
            storedThen = form->State.SampleCount - 1;
            if (copy) copy->trigger();
            lines = int(QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts).size());
            form->Button7->click();
        }, 50);
    };
    Soon(form.get(), open, 20);
    form->Button6->click();
    QVERIFY(openedAt >= 0);
    QVERIFY(laterAt > openedAt);  // the run went on with the menu open
    QVERIFY(storedThen > 1);
    QCOMPARE(lines, 1 + storedThen);
}

// The context-menu key, pressed through the window system, opens its menu at
// the focused control: a result field's own menu with the readings, else one
// menu with every area that can be seen.
QMenu* PressMenuKey(TForm1& form) {
    // As the window system hands the key to the window (the offscreen
    // platform has no key for it); the window finds the focused control.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(form.windowHandle(), &key);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

bool AtFocusedControl(const QMenu* menu) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size()).contains(menu->pos());
}

void TestExport::contextMenuKey() {
    auto form = MakeForm(GlobalZoom());
    form->Button6->setFocus();
    QMenu* menu = PressMenuKey(*form);
    QVERIFY(menu);
    QVERIFY(AtFocusedControl(menu));
    QCOMPARE(Entries(menu), (QStringList{"Bahn", "Spannungsverlauf", "Ergebnisse kopieren"}));
    menu->close();
    form->Edit6->setFocus();
    menu = PressMenuKey(*form);
    QVERIFY(menu);
    QVERIFY(AtFocusedControl(menu));
    QVERIFY(Entries(menu).size() >= 3);  // the field's own entries (copy, select all)
    QCOMPARE(Entries(menu).mid(Entries(menu).size() - 2),
             (QStringList{"Ergebnisse kopieren", QString::fromUtf8("Messreihe …")}));
    menu->close();
    form->Button9->click();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button5));
    menu = PressMenuKey(*form);
    QVERIFY(menu);
    QCOMPARE(Entries(menu), (QStringList{"Spannungsverlauf", "t-v-Diagramm", "t-E-Diagramm"}));
    QCOMPARE(Entries(Entry(menu, "t-v-Diagramm")->menu()),
             (QStringList{"Bild kopieren", SavePicture, "Messwerte kopieren", SaveTable}));
    menu->close();
}

void TestExport::numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 1722.0 << "1722";
    QTest::newRow("six digits") << 1.7225249 << "1,72252";
    QTest::newRow("small") << 2.07324478e-5 << "0,0000207324";
    QTest::newRow("trailing zeros go") << 0.5 << "0,5";
    QTest::newRow("large") << 12345678.0 << "12345700";
    QTest::newRow("negative") << -0.25 << "-0,25";
}

void TestExport::numberTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Numbers::FormatSignificant(value, 6), text);
}

void TestExport::englishExport_data() {
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("text");
    QTest::newRow("menu key") << "menu key" << "Orbit|Voltage trace|Copy results";
    QTest::newRow("orbit view's menu") << "orbit" << QString::fromUtf8("Copy picture|Save picture…");
    QTest::newRow("diagram's menu") << "diagram"
                                    << QString::fromUtf8("Copy picture|Save picture…|Copy measurements|Save measurements…");
    QTest::newRow("result field's menu") << "field" << QString::fromUtf8("Copy results|Measurement series…");
    QTest::newRow("readings") << "readings"
                              << QString::fromUtf8("Speed\t0.951\t10⁶ m/s\nKinetic energy\t4.73\tkeV\nTime\t1.72\tµs\n"
                                                   "Radius of curvature\t0.0621\tm\n");
    QTest::newRow("measurements copied")
        << "copied" << QString::fromUtf8("Time in µs\tSpeed in 10⁶ m/s\tKinetic energy in keV|1.722\t0.951");
    QTest::newRow("measurements saved")
        << "saved" << QString::fromUtf8("Time in µs,Speed in 10⁶ m/s,Kinetic energy in keV|1.722,0.951");
    QTest::newRow("file name offered") << "offered" << "Zyklotron-measurements.csv";
    QTest::newRow("failed save") << "failed"
                                 << QString::fromUtf8("Save measurements|The file “%2” could "
                                                      "not be saved.\n\nThe folder “%1” does not exist.");
}

// In English the menus, the clipboard and the files speak English and write
// decimal points; the file's columns are separated by commas then.
void TestExport::englishExport() {
    QFETCH(QString, taken);
    QFETCH(QString, text);
    InEnglish english;
    auto form = MakeForm(GlobalZoom());
    form->Button6->click();
    QString got;
    // The header and, of the last line, its time and the speed's first digits.
    const auto table = [](const QString& whole, const QString& lineEnd, QChar separator) {
        const QStringList lines = whole.split(lineEnd, Qt::SkipEmptyParts);
        const QString last = lines.last();
        return lines.first() + u'|' + last.section(separator, 0, 0) + separator +
               last.section(separator, 1, 1).left(5);
    };
    if (taken == "menu key") {
        QMenu* menu = form->Export->MenuFor(ExportMenus::None, form.get());
        got = Entries(menu).join(u'|');
        delete menu;
    } else if (taken == "orbit" || taken == "diagram" || taken == "field") {
        if (taken == "diagram") form->Button9->click();
        QWidget* target = taken == "orbit" ? static_cast<QWidget*>(form->PaintBox1)
                          : taken == "diagram" ? static_cast<QWidget*>(form->Image4)
                                               : static_cast<QWidget*>(form->Edit6);
        QMenu* menu = RightClick(*form, target);
        QVERIFY(menu);
        const QStringList entries = Entries(menu);
        got = (taken == "field" ? entries.mid(entries.size() - 2) : entries).join(u'|');
        menu->close();
    } else if (taken == "readings") {
        Choose(*form, ExportMenus::Results, "Copy results");
        got = QGuiApplication::clipboard()->text();
    } else if (taken == "copied") {
        form->Button9->click();
        Choose(*form, ExportMenus::SpeedDiagram, "Copy measurements");
        got = table(QGuiApplication::clipboard()->text(), "\n", u'\t');
    } else if (taken == "saved") {
        QTemporaryDir dir;
        const QString path = dir.filePath("measurements.csv");
        QVERIFY(form->Export->SaveMeasurementsTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        got = table(QString::fromUtf8(file.readAll().mid(3)), "\r\n", u',');
    } else if (taken == "offered") {
        form->Button9->click();
        QString suggested;
        AnswerFileDialog(form.get(), QString(), &suggested);
        Choose(*form, ExportMenus::SpeedDiagram, QString::fromUtf8("Save measurements…"));
        got = QFileInfo(suggested).fileName();
    } else if (taken == "failed") {
        QTemporaryDir dir;
        const QString file = dir.filePath("missing/Zyklotron-measurements.csv");
        text = text.arg(QDir::toNativeSeparators(dir.filePath("missing")), QDir::toNativeSeparators(file));
        QString message, title;
        AnswerMessageBox(form.get(), &message, &title);
        QVERIFY(!form->Export->SaveMeasurementsTo(file));
        got = title + u'|' + message;
    }
    QCOMPARE(got, text);
}

// Qt's file dialog shows each of its list's column titles whole, at the
// window's zoom and on a 3840 x 2160 screen, the first time and the next.
void TestExport::fileDialogTitlesWhole() {
    for (double zoom : {GlobalZoom(), 2.84}) {
        auto form = MakeForm(zoom);
        for (int time = 0; time < 2; ++time) {
            QStringList cut;
            bool seen = false;
            auto* timer = new QTimer(form.get());
            timer->setInterval(5);
            QObject::connect(timer, &QTimer::timeout, timer, [&cut, &seen, timer] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible()) return;
                timer->stop();
                timer->deleteLater();
                for (QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
                    if (!header->isVisible() || !header->model()) continue;
                    seen = true;
                    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                    for (int i = 0; i < header->count(); ++i) {
                        const QString title = header->model()->headerData(i, header->orientation()).toString();
                        const int needed = header->fontMetrics().horizontalAdvance(title) + margins;
                        if (!header->isSectionHidden(i) && header->sectionSize(i) < needed)
                            cut << QString("%1 (%2 of %3)").arg(title).arg(header->sectionSize(i)).arg(needed);
                    }
                }
                dialog->reject();
            });
            timer->start();
            form->Export->SavePicture(ExportMenus::Orbit);
            QVERIFY(seen);
            QVERIFY2(cut.isEmpty(), qPrintable(QString("zoom %1: %2").arg(zoom).arg(cut.join(", "))));
        }
    }
}

void TestExport::copiedDiagramsHoldLastLabel_data() {
    QTest::addColumn<int>("area");
    QTest::newRow("t-v") << int(ExportMenus::SpeedDiagram);
    QTest::newRow("t-E") << int(ExportMenus::EnergyDiagram);
}

// A copied diagram holds its time axis's last label whole, "0,8" at the
// finest time scale: as it is written on a picture wide enough for it, and
// clear of the picture's right edge.
void TestExport::copiedDiagramsHoldLastLabel() {
    QFETCH(int, area);
    auto form = MakeForm(GlobalZoom());
    form->Button6->click();
    form->Button9->click();
    UpDown* timeScale = area == ExportMenus::SpeedDiagram ? form->UpDown2 : form->UpDown3;
    timeScale->StepBy(timeScale->Max());
    Choose(*form, Area(area), "Bild kopieren");
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.width(), 470);

    QImage wide(copied.width() + 40, copied.height(), QImage::Format_RGB32);
    wide.fill(Qt::white);
    Canvas c(&wide);
    c.Font = Toolkit::SansFont(11);
    c.TextOut(452, 456, QStringLiteral("0,8"));
    int right = -1;
    for (int x = 440; x < wide.width(); ++x)
        for (int y = 454; y < wide.height(); ++y)
            if (qGray(wide.pixel(x, y)) < 200) right = std::max(right, x);
    QVERIFY2(right >= 452 && right < copied.width() - 1, qPrintable(QString("the label ends at column %1").arg(right)));
    for (int x = 440; x < copied.width(); ++x)
        for (int y = 454; y < copied.height(); ++y)
            QVERIFY2(copied.pixel(x, y) == wide.pixel(x, y), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
