// What a screen reader speaks beyond the controls' names: one sentence when a
// run starts, pauses, continues and ends, the sliders' values with their units
// on each key, an entry turning invalid, a result field once; and the keys a
// keyboard user can discover: F1's help, Esc closing what lies over the page.

#include "Fixture.h"
#include "Measures.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Language.h"
#include "ui/SeriesWindow.h"
#include "views/SeriesChart.h"

#include <QAccessible>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QWidget* Focus() { return QApplication::focusWidget(); }

QAccessibleInterface* Interface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// The window's notice, made with its first announcement.
QWidget* Notice(TForm1& form) { return form.findChild<QWidget*>("Ansage", Qt::FindDirectChildrenOnly); }

// The last sentence told, as a screen reader reads it: the notice's last
// child; none before the first.
QAccessibleInterface* LastTold(TForm1& form) {
    QAccessibleInterface* notice = Interface(Notice(form));
    return notice->childCount() > 0 ? notice->child(notice->childCount() - 1) : nullptr;
}

// The name of the last sentence told, or nothing.
QString LastToldName(TForm1& form) {
    QAccessibleInterface* told = LastTold(form);
    return told ? told->text(QAccessible::Name) : QString();
}

// The weakest contrast, against the container's colour, of what is drawn two
// pixels outside the middle of each edge of `control`.
double MarkContrast(QWidget* control) {
    const QImage container = control->parentWidget()->grab().toImage();
    const QColor ground = control->parentWidget()->palette().color(QPalette::Window);
    const QRect r = control->geometry();
    double weakest = 100;
    for (const QPoint p : {QPoint(r.left() - 2, r.center().y()), QPoint(r.right() + 2, r.center().y()),
                           QPoint(r.center().x(), r.top() - 2), QPoint(r.center().x(), r.bottom() + 2)})
        weakest = std::min(weakest, Contrast(container.pixelColor(p), ground));
    return weakest;
}

bool TabTo(QWidget* target, bool backwards = false) {
    for (int i = 0; i < 60 && Focus() != target; ++i)
        QTest::keyClick(Focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    return Focus() == target;
}

// The window made and used in English, German again afterwards.
struct InEnglish {
    InEnglish() { Language::Use(Language::English); }
    ~InEnglish() { Language::Use(Language::German); }
};

}  // namespace

class TestHeard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddZooms(); }
    void runAnnounced();
    void closeSentencesToldOneByOne();
    void pauseAndContinueAnnounced();
    void pauseByKeyboardFocusGoesStraightOn();
    void sliderKeySpeaksValueWithUnit_data();
    void sliderKeySpeaksValueWithUnit();
    void invalidEntryAnnouncedOnce();
    void resultFieldHeardOnce_data();
    void resultFieldHeardOnce();
    void consequencesAnnounced_data();
    void consequencesAnnounced();
    void treeShowsWhatTheEyeSees_data();
    void treeShowsWhatTheEyeSees();
    void focusMarkOnEveryStop();
    void viewsDescribedAndReachable();
    void helpByF1_data();
    void helpByF1();
    void escapeClosesOverlays_data();
    void escapeClosesOverlays();
    void heardInEnglish_data();
    void heardInEnglish();
    void refusalSaysWhere_data();
    void refusalSaysWhere();
    void validAgainAsTheRunStarts();
    void lessonKeys_data();
    void lessonKeys();
    void lessonKeysActOnWhatIsSeen();
    void runCanBeAskedAbout();
    void traceSaysWhereTheGapIsCrossed_data();
    void traceSaysWhereTheGapIsCrossed();
    void tableReadByRun();
    void chartPointsAsNumbers();
    void includeSaysWhatItDid();
};

// The reference run: said once as it starts and once as it ends, with its
// outcome; each sentence is a notification in the notice, a status bar,
// which a screen reader reads by its name (Orca without the role).
void TestHeard::runAnnounced() {
    auto form = MakeForm(GlobalZoom());
    Heard heard(form.get());
    QTest::keyClick(form->Button6, Qt::Key_Space);
    QCOMPARE(heard.Sentences(),
             QStringList({"Lauf gestartet",
                          QString::fromUtf8("Das Teilchen hat das Zyklotron nach 1,72 Mikrosekunden mit 4,73 "
                                            "Kiloelektronenvolt verlassen")}));
    QAccessibleInterface* notice = Interface(Notice(*form));
    QCOMPARE(notice->role(), QAccessible::StatusBar);
    QTRY_COMPARE(notice->text(QAccessible::Name), heard.Sentences().last());
    QTRY_COMPARE(LastToldName(*form), heard.Sentences().last());
    QCOMPARE(LastTold(*form)->role(), QAccessible::Notification);
    // Nothing anyone sees or reaches by Tab.
    QVERIFY(notice->state().invisible);
    QCOMPARE(Notice(*form)->focusPolicy(), Qt::NoFocus);

    QTest::keyClick(form->Button7, Qt::Key_Space);
    QCOMPARE(heard.Sentences().last(), QString::fromUtf8("Lauf gelöscht"));
    QCOMPARE(heard.Sentences().size(), 3);
}

// A screen reader reads the notice's name after the event: sentences that
// come close together (a run's start and end at top speed) are told one at a
// time, each by an utterance of its own, so neither replaces the other.
void TestHeard::closeSentencesToldOneByOne() {
    auto form = MakeForm(GlobalZoom());
    QVERIFY(!Notice(*form));  // nothing said yet
    form->ScrollBar1->setValue(1000);
    QTest::keyClick(form->Button6, Qt::Key_Space);
    const QString end =
        QString::fromUtf8("Das Teilchen hat das Zyklotron nach 1,72 Mikrosekunden mit 4,73 Kiloelektronenvolt verlassen");
    QTRY_COMPARE(Interface(Notice(*form))->text(QAccessible::Name), end);
    // The utterances, in the order they were told (children keep the order made).
    QStringList told;
    for (QWidget* w : Notice(*form)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("zykSentence").isValid()) told << w->property("zykSentence").toString();
    QCOMPARE(told, QStringList({"Lauf gestartet", end}));
}

// What an action changed beyond the control it was done on is said, once.
void TestHeard::consequencesAnnounced_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("optimales Magnetfeld") << "Button12" << QStringList{"Magnetfeld auf 0,16 Tesla gesetzt"};
    QTest::newRow("optimale Frequenz") << "Button13" << QStringList{"Frequenz auf 2,4392 Megahertz gesetzt"};
    QTest::newRow("Helium-Kerne bei 5 MHz")
        << "helium" << QStringList{QString::fromUtf8("Frequenz auf 3,0701 Megahertz gesetzt, das Höchste für Helium-Kerne")};
    QTest::newRow("99999 V eingefügt")
        << "paste" << QStringList{QString::fromUtf8("99999 liegt außerhalb des Bereichs: auf 1200 Volt gesetzt")};
    QTest::newRow("wieder gültig") << "again"
                                   << QStringList{QString::fromUtf8("Ungültige Eingabe: 5x ist keine gültige Zahl"),
                                                  QString::fromUtf8("Eingabe wieder gültig: 500 Volt")};
    // Emptied first, as by Backspace over the wrong entry, then typed anew.
    // Said as the field is left, with the whole number typed, not its first digit.
    QTest::newRow("wieder gültig nach leerem Feld")
        << "again after empty"
        << QStringList{QString::fromUtf8("Ungültige Eingabe: x ist keine gültige Zahl"),
                       QString::fromUtf8("Eingabe wieder gültig: 50 Volt")};
}

void TestHeard::consequencesAnnounced() {
    QFETCH(QString, action);
    QFETCH(QStringList, said);
    auto form = MakeForm(GlobalZoom());
    if (action == "helium") form->ScrollBar4->setValue(50000);
    Heard heard(form.get());
    if (action == "helium")
        form->RadioButton2->click();
    else if (action == "paste")
        form->Edit2->setText("99999");
    else if (action == "again") {
        form->Edit2->setFocus();
        form->Edit2->setText("5x");
        form->Edit2->setText("500");
        form->ScrollBar2->setFocus();
    } else if (action == "again after empty") {
        form->Edit2->setFocus();
        form->Edit2->selectAll();
        QTest::keyClick(form->Edit2, Qt::Key_X);
        QTest::keyClick(form->Edit2, Qt::Key_Backspace);
        QTest::keyClicks(form->Edit2, "50");
        QTest::keyClick(form->Edit2, Qt::Key_Tab);
    } else
        form->findChild<QPushButton*>(action)->click();
    QCOMPARE(heard.Sentences(), said);
    // The frequency field's range follows the particle.
    QCOMPARE(form->Edit4->accessibleDescription(),
             action == "helium" ? "0,1 bis 3,0701, mit Dezimalkomma" : "0,1 bis 6, mit Dezimalkomma");
}

void TestHeard::pauseAndContinueAnnounced() {
    auto form = MakeForm(GlobalZoom());
    Heard heard(form.get());
    // Pause at an event pass of the run, continue at the next.
    form->Gate.Enabled = false;
    WhileRunning(*form, [&] {
        form->Button14->click();
        Soon(form.get(), [&] {
            form->Button15->click();
            // The rest of the run at the usual cadence: under Wine a pass per step takes minutes.
            form->Gate.Enabled = true;
        });
    });
    form->Button6->click();
    const QStringList s = heard.Sentences();
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0], QString("Lauf gestartet"));
    QVERIFY2(QRegularExpression(QString::fromUtf8("^Angehalten bei \\d+,\\d\\d Mikrosekunden$")).match(s[1]).hasMatch(),
             qPrintable(s[1]));
    QCOMPARE(s[2], QString("Lauf fortgesetzt"));
    QVERIFY(s[3].startsWith("Das Teilchen hat das Zyklotron nach 1,72"));
}

// Space on Pause hands the focus to Weiter and back, with no stop between
// (it went through "Bahnkurve zeichnen", the next in the Tab order).
void TestHeard::pauseByKeyboardFocusGoesStraightOn() {
    auto form = MakeForm(GlobalZoom());
    QList<QWidget*> focused;
    const auto record = [&](QWidget*, QWidget* now) { focused << now; };
    form->Gate.Enabled = false;
    WhileRunning(*form, [&] {
        form->Button14->setFocus(Qt::TabFocusReason);
        const auto connection = connect(qApp, &QApplication::focusChanged, form.get(), record);
        QTest::keyClick(form->Button14, Qt::Key_Space);
        QCOMPARE(focused, QList<QWidget*>{form->Button15});
        QTest::keyClick(form->Button15, Qt::Key_Space);
        QCOMPARE(focused, (QList<QWidget*>{form->Button15, form->Button14}));
        disconnect(connection);
        form->Gate.Enabled = true;  // the rest of the run at the usual cadence
    });
    form->Button6->click();
    QCOMPARE(focused.size(), 2);
}

void TestHeard::sliderKeySpeaksValueWithUnit_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("voltage") << "ScrollBar2" << "561 Volt";
    QTest::newRow("field") << "ScrollBar3" << "0,1601 Tesla";
    QTest::newRow("frequency") << "ScrollBar4" << "2,4393 Megahertz";
}

// Each arrow key is heard as the quantity with its unit, alone: a
// notification in a status bar, whose role Orca leaves unsaid, and no value
// change of the slider's own, which it would speak as a bare number. A
// change made while the slider has no focus (a value typed into its field)
// is not announced.
void TestHeard::sliderKeySpeaksValueWithUnit() {
    QFETCH(QString, slider);
    QFETCH(QString, spoken);
    auto form = MakeForm(GlobalZoom());
    auto* bar = form->findChild<QScrollBar*>(slider);
    QVERIFY(TabTo(bar));
    Heard heard(form.get());
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(heard.Sentences(), QStringList{spoken});
    QCOMPARE(Interface(bar)->text(QAccessible::Value), spoken);
    QTRY_COMPARE(LastToldName(*form), spoken);
    QCOMPARE(LastTold(*form)->role(), QAccessible::Notification);
    QCOMPARE(LastTold(*form)->parent()->role(), QAccessible::StatusBar);
    QAccessibleValueChangeEvent number(bar, bar->value());
    QVERIFY(!Accessibility::Passes(&number));
    form->Edit3->setFocus();
    bar->setValue(bar->value() - 1);
    QCOMPARE(heard.Sentences().size(), 1);
}

// An x in the voltage field: heard once that the entry is invalid, not again
// for the next wrong character; valid again heard once, as the field is left
// (not at the keystroke that made it valid), and invalid again, heard again.
void TestHeard::invalidEntryAnnouncedOnce() {
    auto form = MakeForm(GlobalZoom());
    Heard heard(form.get());
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_X);
    QCOMPARE(heard.Sentences(), QStringList{QString::fromUtf8("Ungültige Eingabe: 560x ist keine gültige Zahl")});
    QTest::keyClick(form->Edit2, Qt::Key_Y);
    QCOMPARE(heard.Sentences().size(), 1);
    QTest::keyClick(form->Edit2, Qt::Key_Backspace);
    QTest::keyClick(form->Edit2, Qt::Key_Backspace);
    QCOMPARE(heard.Sentences().size(), 1);
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QCOMPARE(heard.Sentences().last(), QString::fromUtf8("Eingabe wieder gültig: 560 Volt"));
    QCOMPARE(heard.Sentences().size(), 2);
    // Left once more, nothing more to say.
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QCOMPARE(heard.Sentences().size(), 2);
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_End);
    QTest::keyClick(form->Edit2, Qt::Key_Z);
    QCOMPARE(heard.Sentences().size(), 3);
}

void TestHeard::resultFieldHeardOnce_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("run");
    QTest::newRow("speed, first round") << "Edit1" << false;
    QTest::newRow("time, first round") << "Edit5" << false;
    QTest::newRow("speed after the run") << "Edit1" << true;
    QTest::newRow("radius after the run") << "Edit7" << true;
}

// A result field reached by Tab keeps the selection Tab gives it to the
// eye, but not for the ear: a screen reader is told of its focus, on the
// first round as after a run, and of no selection or caret (Orca takes
// those, coming ahead of the focus, for the focus without speaking it, and
// speaks the selection going in and its end going out); it is heard by its
// name, which holds the unit, and its reading, once.
void TestHeard::resultFieldHeardOnce() {
    QFETCH(QString, field);
    QFETCH(bool, run);
    auto form = MakeForm(GlobalZoom());
    auto* edit = form->findChild<QLineEdit*>(field);
    if (run) QTest::keyClick(form->Button6, Qt::Key_Space);
    QVERIFY(TabTo(edit));
    const QString reading = edit->text().trimmed();
    QCOMPARE(reading.isEmpty(), !run);
    QCOMPARE(edit->hasSelectedText(), !edit->text().isEmpty());  // as the eye sees it
    QAccessibleTextSelectionEvent selected(edit, edit->selectionStart(), edit->selectionEnd());
    QAccessibleTextCursorEvent caret(edit, edit->cursorPosition());
    QAccessibleEvent focused(edit, QAccessible::Focus);
    QVERIFY(!Accessibility::Passes(&selected) && !Accessibility::Passes(&caret));
    QVERIFY(Accessibility::Passes(&focused));
    QAccessibleInterface* i = Interface(edit);
    QAccessibleTextInterface* text = i->textInterface();
    QCOMPARE(text->selectionCount(), 0);
    // Blanks alone (the speed field's start) are no reading: no empty utterance.
    QCOMPARE(text->text(0, text->characterCount()), run ? edit->text() : QString());
    QVERIFY(i->state().readOnly);
    QCOMPARE(i->text(QAccessible::Description),
             run ? QString() : QString::fromUtf8("Noch kein Ergebnis; es erscheint bei Pause und am Ende eines Laufs."));
    // A field that is typed into tells its selection and caret, but not the
    // selection Tab makes as it takes the focus (told ahead of the focus, it
    // was heard before the field's name and again with it), nor, as the
    // focus leaves it, the selection it lets go of.
    QList<bool> tabSelectionPasses;
    const auto connection = connect(form->Edit2, &QLineEdit::selectionChanged, this, [&] {
        QAccessibleTextSelectionEvent selection(form->Edit2, form->Edit2->selectionStart(),
                                                form->Edit2->selectionEnd());
        tabSelectionPasses << Accessibility::Passes(&selection);
    });
    QVERIFY(TabTo(form->Edit2));
    disconnect(connection);
    QVERIFY(form->Edit2->hasSelectedText());
    QCOMPARE(tabSelectionPasses, QList<bool>{false});
    QTest::keyClick(form->Edit2, Qt::Key_End, Qt::ShiftModifier);
    QAccessibleTextSelectionEvent typed(form->Edit2, 0, 3);
    QVERIFY(Accessibility::Passes(&typed));
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QVERIFY(!form->Edit2->hasFocus() && !form->Edit2->hasSelectedText());
    QAccessibleTextSelectionEvent letGo(form->Edit2, -1, -1);
    QVERIFY(!Accessibility::Passes(&letGo));
}

void TestHeard::treeShowsWhatTheEyeSees_data() {
    QTest::addColumn<QString>("overlay");  // opened by this button first, or none
    QTest::addColumn<QStringList>("unseen");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("page") << QString() << QStringList{"Button1", "Button3", "Button18"}
                          << QStringList{"Button6", "ScrollBar2", "PaintBox1", "Button19", "SpeedButton1"};
    QTest::newRow("diagrams") << "Button9"
                              << QStringList{"Button6", "ScrollBar2", "PaintBox1", "SpeedButton1", "CheckBox1",
                                             "RadioButton1", "Edit2", "Edit1"}
                              << QStringList{"Button5", "UpDown1", "Image4", "Button19"};
    QTest::newRow("information page") << "Button4"
                                      << QStringList{"Button6", "Button9", "Button19", "UpDown1", "Edit4", "Edit7"}
                                      << QStringList{"Button8", "Image5"};
    QTest::newRow("trace shown") << "Button19" << QStringList{"Button19", "Button1"}
                                 << QStringList{"Button18", "PaintBox2"};
}

// What lies beyond the page's edge, under an open overlay or is hidden is
// not showing and offers no action; what can be seen is and does.
void TestHeard::treeShowsWhatTheEyeSees() {
    QFETCH(QString, overlay);
    QFETCH(QStringList, unseen);
    QFETCH(QStringList, seen);
    auto form = MakeForm(GlobalZoom());
    if (!overlay.isEmpty()) form->findChild<QPushButton*>(overlay)->click();
    for (const QString& name : unseen) {
        QAccessibleInterface* i = Interface(form->findChild<QWidget*>(name));
        QVERIFY2(i->state().invisible, qPrintable(name));
        QVERIFY2(!i->actionInterface() || i->actionInterface()->actionNames().isEmpty(), qPrintable(name));
    }
    for (const QString& name : seen) {
        QAccessibleInterface* i = Interface(form->findChild<QWidget*>(name));
        QVERIFY2(!i->state().invisible, qPrintable(name));
    }
    // A press offered to the unseen "Null" button anyway does not start.
    Interface(form->Button1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!form->Button1->isDown());
}

// Tab once round the window: every stop shows a mark of at least 3 : 1
// around it, the read-only result fields too; used by mouse alone, none.
void TestHeard::focusMarkOnEveryStop() {
    auto form = MakeForm(GlobalZoom());
    QWidget* start = Focus();
    QCOMPARE(start, static_cast<QWidget*>(form->Button6));
    QVERIFY(MarkContrast(start) < 3);
    int stops = 0;
    do {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        QWidget* f = Focus();
        const QString name = f->accessibleName().isEmpty() ? f->objectName() : f->accessibleName();
        QVERIFY2(MarkContrast(f) >= 3, qPrintable(name));
    } while (Focus() != start && ++stops < 60);
    QCOMPARE(Focus(), start);
}

// As a run ends every view tells of it, the closed diagrams too, and Tab
// reaches each where it can be seen: the orbit view and the trace after the
// results and the diagrams button, each diagram after its zoom.
void TestHeard::viewsDescribedAndReachable() {
    auto form = MakeForm(GlobalZoom());
    QTest::mouseClick(form->Button6, Qt::LeftButton);  // the reference run: 1723 samples
    QVERIFY(!form->Panel5->isVisible());
    for (QWidget* diagram : {static_cast<QWidget*>(form->Image4), static_cast<QWidget*>(form->Image7)}) {
        const QString d = Interface(diagram)->text(QAccessible::Description);
        QVERIFY2(d.contains("Die Kurve aus 1723 Messwerten"), qPrintable(d));
    }
    QVERIFY(TabTo(form->Button9));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->PaintBox1));
    QVERIFY(Interface(Focus())->text(QAccessible::Description).contains("Letzter Lauf"));
    QVERIFY(MarkContrast(Focus()) >= 3);
    // The covered trace is no stop; shown, it is the next.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->Button19));
    form->Button19->click();
    QVERIFY(TabTo(form->PaintBox1));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->PaintBox2));
    QVERIFY(Interface(Focus())->text(QAccessible::Description).contains("Der letzte Lauf dauerte 1,72"));
    form->Button9->click();
    QVERIFY(TabTo(form->Image4));
    QVERIFY(TabTo(form->Image7));
}

void TestHeard::helpByF1_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("START") << "Button6";
    QTest::newRow("field slider") << "ScrollBar3";
    QTest::newRow("result field") << "Edit5";
}

// F1 opens the help over the page wherever the focus is; its one control
// carries the keys as text; Esc (or its button) closes it and the focus
// returns to where it came from.
void TestHeard::helpByF1() {
    QFETCH(QString, from);
    auto form = MakeForm(GlobalZoom());
    auto* start = form->findChild<QWidget*>(from);
    QVERIFY(TabTo(start));
    QVERIFY(!form->HelpPanel->isVisible());
    QTest::keyClick(Focus(), Qt::Key_F1);
    QVERIFY(form->HelpPanel->isVisible());
    // The help's text has the focus, heard once, line by line.
    QCOMPARE(Focus(), static_cast<QWidget*>(form->HelpText));
    QCOMPARE(Interface(form->HelpText)->text(QAccessible::Name), QString("Tastaturhilfe"));
    QAccessibleTextInterface* text = Interface(form->HelpText)->textInterface();
    const QString keys = text->text(0, text->characterCount());
    for (const char* key : {"Tab", "Umschalt+Tab", "Pfeiltasten", "Leertaste", "Eingabetaste", "F11", "Strg+0",
                            "Kontextmenü-Taste", "Esc", "F1"})
        QVERIFY2(keys.contains(QString::fromUtf8(key)), key);
    // Nothing beneath it takes the focus: Tab goes between the text and its button.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->HelpClose));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->HelpText));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QVERIFY(!form->HelpPanel->isVisible());
    QCOMPARE(Focus(), start);

    QTest::keyClick(Focus(), Qt::Key_F1);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QVERIFY(!form->HelpPanel->isVisible());
    QCOMPARE(Focus(), start);
}

void TestHeard::escapeClosesOverlays_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("overlay");
    QTest::newRow("information page") << "Button4" << "Panel4";
    QTest::newRow("diagrams") << "Button9" << "Panel5";
}

void TestHeard::escapeClosesOverlays() {
    QFETCH(QString, opener);
    QFETCH(QString, overlay);
    auto form = MakeForm(GlobalZoom());
    auto* button = form->findChild<QWidget*>(opener);
    auto* panel = form->findChild<QWidget*>(overlay);
    QVERIFY(TabTo(button));
    QTest::keyClick(Focus(), Qt::Key_Space);
    QVERIFY(panel->isVisible());
    // The help over it closes first, then the overlay itself.
    QTest::keyClick(Focus(), Qt::Key_F1);
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QVERIFY(!form->HelpPanel->isVisible() && panel->isVisible());
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(Focus(), button);
    // With nothing over the page Esc does nothing.
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QCOMPARE(Focus(), button);
}

void TestHeard::heardInEnglish_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("reference run")
        << "START"
        << QStringList{"Run started", "The particle left the cyclotron after 1.72 microseconds with 4.73 kiloelectronvolts"};
    QTest::newRow("cleared") << "Button7" << QStringList{"Run cleared"};
    QTest::newRow("invalid entry") << "x" << QStringList{"Invalid entry: 560x is not a valid number"};
    QTest::newRow("valid again") << "again"
                                 << QStringList{"Invalid entry: 5x is not a valid number", "Entry valid again: 500 volts"};
    QTest::newRow("out of range") << "paste" << QStringList{"99999 is out of range: set to 1200 volts"};
    QTest::newRow("optimal field") << "Button12" << QStringList{"Magnetic field set to 0.16 tesla"};
    QTest::newRow("optimal frequency") << "Button13" << QStringList{"Frequency set to 2.4392 megahertz"};
    QTest::newRow("helium nuclei at 5 MHz")
        << "helium" << QStringList{"Frequency set to 3.0701 megahertz, the highest for helium nuclei"};
    QTest::newRow("field slider's key") << "slider" << QStringList{"0.1601 tesla"};
}

// In English a screen reader hears English sentences, with decimal points.
void TestHeard::heardInEnglish() {
    QFETCH(QString, action);
    QFETCH(QStringList, said);
    InEnglish english;
    auto form = MakeForm(GlobalZoom());
    if (action == "helium") form->ScrollBar4->setValue(50000);
    if (action == "slider") QVERIFY(TabTo(form->ScrollBar3));
    Heard heard(form.get());
    if (action == "START") {
        QTest::keyClick(form->Button6, Qt::Key_Space);
    } else if (action == "x") {
        form->Edit2->setFocus();
        QTest::keyClick(form->Edit2, Qt::Key_X);
    } else if (action == "again") {
        form->Edit2->setFocus();
        form->Edit2->setText("5x");
        form->Edit2->setText("500");
        form->ScrollBar2->setFocus();
    } else if (action == "paste") {
        form->Edit2->setText("99999");
    } else if (action == "helium") {
        form->RadioButton2->click();
    } else if (action == "slider") {
        QTest::keyClick(form->ScrollBar3, Qt::Key_Right);
    } else {
        form->findChild<QPushButton*>(action)->click();
    }
    QCOMPARE(heard.Sentences(), said);
}

// START refuses a wrong entry: the box shows its designed words, a screen
// reader hears which field holds what, and the focus waits in that field
// when the box closes, wherever it was before.
void TestHeard::refusalSaysWhere_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("voltage") << "Edit2" << "abc"
                             << "Falsche Eingabe. Beschleunigungsspannung: abc ist keine Zahl. Nach OK steht der Fokus "
                                "in diesem Feld";
    QTest::newRow("field") << "Edit3" << "0,1x"
                           << "Falsche Eingabe. Magnetfeld: 0,1x ist keine Zahl. Nach OK steht der Fokus in diesem Feld";
    QTest::newRow("frequency") << "Edit4" << "2..4"
                               << "Falsche Eingabe. Zyklotronfrequenz: 2..4 ist keine Zahl. Nach OK steht der Fokus in "
                                  "diesem Feld";
}

void TestHeard::refusalSaysWhere() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, spoken);
    auto form = MakeForm(GlobalZoom());
    auto* edit = form->findChild<QLineEdit*>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QVERIFY(form->State.InputInvalid);
    QVERIFY(TabTo(form->Button6));
    QString shown, heardOfIt;
    auto* timer = new QTimer(form.get());
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, timer, [&, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->stop();
        shown = box->text();
        heardOfIt = Interface(box->findChild<QLabel*>("qt_msgbox_label"))->text(QAccessible::Name);
        box->button(QMessageBox::Ok)->click();
    });
    timer->start();
    QTest::keyClick(form->Button6, Qt::Key_Space);
    QCOMPARE(shown, QString("   Falsche Eingabe. Eingabe wiederholen"));
    QCOMPARE(heardOfIt, spoken);
    // The window's focus, which it has again as it is active again (the
    // offscreen platform does not activate it by itself).
    QCOMPARE(form->focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(form->RunDepth, 0);
}

// A wrong entry set right while the focus stays in the field is said valid
// as START (here its key) starts the run, once, with the value typed, ahead
// of the run's start: not at the first digit that made it valid.
void TestHeard::validAgainAsTheRunStarts() {
    auto form = MakeForm(GlobalZoom());
    Heard heard(form.get());
    QTest::keyClick(form.get(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->Edit2));
    QTest::keyClicks(form->Edit2, "x");
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, "280");
    QCOMPARE(heard.Sentences(), QStringList{QString::fromUtf8("Ungültige Eingabe: x ist keine gültige Zahl")});
    QTest::keyClick(form->Edit2, Qt::Key_S, Qt::AltModifier);
    const QStringList said = heard.Sentences();
    QCOMPARE(said.size(), 4);
    QCOMPARE(said[1], QString::fromUtf8("Eingabe wieder gültig: 280 Volt"));
    QCOMPARE(said[2], QString("Lauf gestartet"));
    QVERIFY(said[3].startsWith("Das Teilchen hat das Zyklotron nach"));
    QCOMPARE(form->ScrollBar2->value(), 280);
    // The focus stayed in the field; leaving it now says nothing more.
    QCOMPARE(Focus(), static_cast<QWidget*>(form->Edit2));
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QCOMPARE(heard.Sentences().size(), 4);
}

// The lesson's keys act from wherever the focus is, and F1's help names them.
void TestHeard::lessonKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("speed slider") << "ScrollBar1";
    QTest::newRow("result field") << "Edit5";
    QTest::newRow("frequency field") << "Edit4";
}

void TestHeard::lessonKeys() {
    QFETCH(QString, from);
    auto form = MakeForm(GlobalZoom());
    auto* start = form->findChild<QWidget*>(from);
    const auto fromStart = [&](Qt::Key key) {
        start->setFocus();
        QTest::keyClick(Focus(), key, Qt::AltModifier);
    };
    for (const auto& [key, field] : {std::pair<Qt::Key, QLineEdit*>{Qt::Key_U, form->Edit2},
                                     {Qt::Key_B, form->Edit3},
                                     {Qt::Key_F, form->Edit4}}) {
        fromStart(key);
        QCOMPARE(Focus(), static_cast<QWidget*>(field));
        QVERIFY(field->hasSelectedText());  // typed over, as after Tab
    }
    // START, then Löschen.
    Heard heard(form.get());
    fromStart(Qt::Key_S);
    QCOMPARE(heard.Sentences().first(), QString("Lauf gestartet"));
    QCOMPARE(form->Runs.rowCount(), 1);
    fromStart(Qt::Key_L);
    QCOMPARE(heard.Sentences().last(), QString::fromUtf8("Lauf gelöscht"));
    // Pause and Weiter within a run that goes on until Löschen.
    form->ScrollBar2->setValue(0);
    bool paused = false, continued = false;
    WhileRunning(*form, [&] {
        fromStart(Qt::Key_P);
        paused = form->State.Paused && form->Button15->isVisible();
        Soon(form.get(), [&] {  // inside the hold
            fromStart(Qt::Key_P);
            continued = !form->State.Paused && form->Button14->isVisible();
            Soon(form.get(), [&] { fromStart(Qt::Key_L); }, 20);
        }, 20);
    });
    form->Button6->click();
    QVERIFY(paused);
    QVERIFY(continued);
    QCOMPARE(form->RunDepth, 0);
    // The help names every one of them.
    QAccessibleTextInterface* text = Interface(form->HelpText)->textInterface();
    const QString keys = text->text(0, text->characterCount());
    for (const char* key : {"Alt+S", "Alt+P", "Alt+L", "Alt+U", "Alt+B", "Alt+F", "Alt+A"})
        QVERIFY2(keys.contains(QString::fromUtf8(key)), key);
    // No caption shows a key's letter.
    for (QAbstractButton* b : form->Page->findChildren<QAbstractButton*>()) QVERIFY(!b->text().contains('&'));
}

// Under the information page or the help the page's controls take no key.
void TestHeard::lessonKeysActOnWhatIsSeen() {
    auto form = MakeForm(GlobalZoom());
    form->Button4->click();
    QCOMPARE(Focus(), static_cast<QWidget*>(form->InfoText));
    for (Qt::Key key : {Qt::Key_U, Qt::Key_S, Qt::Key_B}) QTest::keyClick(Focus(), key, Qt::AltModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->InfoText));
    QCOMPARE(form->Runs.rowCount(), 0);
    form->Button8->click();
    QTest::keyClick(Focus(), Qt::Key_F1);
    QTest::keyClick(Focus(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(form->Runs.rowCount(), 0);
}

// Alt+A says where the run stands while it goes and in a pause, and that
// there is none otherwise; the orbit view's description says a run is going.
void TestHeard::runCanBeAskedAbout() {
    auto form = MakeForm(GlobalZoom());
    Heard heard(form.get());
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(heard.Sentences(), QStringList{"Kein Lauf"});
    QVERIFY(!Interface(form->PaintBox1)->text(QAccessible::Description).contains("im Gang"));
    const QRegularExpression going(QString::fromUtf8(
        "^Lauf bei \\d+,\\d\\d Mikrosekunden, \\d+ Spaltdurchg(ang|änge), \\d+,\\d\\d Kiloelektronenvolt, "
        "Radius \\d,\\d Zentimeter$"));
    const QRegularExpression paused(QString::fromUtf8(
        "^Angehalten bei (\\d+,\\d\\d) Mikrosekunden, \\d+ Spaltdurchg(ang|änge), \\d+,\\d\\d "
        "Kiloelektronenvolt, Radius \\d,\\d Zentimeter$"));
    QString whileGoing, inPause, described;
    form->Gate.Enabled = false;
    WhileRunning(*form, [&] {
        described = Interface(form->PaintBox1)->text(QAccessible::Description);
        QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
        whileGoing = heard.Sentences().last();
        form->Button14->click();
        Soon(form.get(), [&] {  // inside the hold
            QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
            inPause = heard.Sentences().last();
            form->Button15->click();
            form->Gate.Enabled = true;
        });
    });
    form->Button6->click();
    QVERIFY2(described.contains("Ein Lauf ist im Gang; Alt+A sagt, wo er steht."), qPrintable(described));
    QVERIFY2(going.match(whileGoing).hasMatch(), qPrintable(whileGoing));
    const QRegularExpressionMatch p = paused.match(inPause);
    QVERIFY2(p.hasMatch(), qPrintable(inPause));
    // The pause's time is the time field's.
    QVERIFY(heard.Sentences().contains(QString("Angehalten bei %1 Mikrosekunden").arg(p.captured(1))));
    QVERIFY(!Interface(form->PaintBox1)->text(QAccessible::Description).contains("im Gang"));
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(heard.Sentences().last(), QString("Kein Lauf"));
}

// The trace's description says what its white marks show the eye: at which
// part of the peak voltage the particle crossed the gap, pushed along (at
// resonance near the peak) or braked (far off it).
void TestHeard::traceSaysWhereTheGapIsCrossed_data() {
    QTest::addColumn<int>("frequency");  // slider position
    QTest::addColumn<int>("least");      // the mean's range, in percent
    QTest::addColumn<int>("most");
    QTest::newRow("at resonance") << 24392 << 90 << 100;
    QTest::newRow("far off resonance") << 40000 << -100 << 60;
}

void TestHeard::traceSaysWhereTheGapIsCrossed() {
    QFETCH(int, frequency);
    QFETCH(int, least);
    QFETCH(int, most);
    auto form = MakeForm(GlobalZoom());
    form->ScrollBar4->setValue(frequency);
    form->Button19->click();  // the trace shown, as its description is read
    const auto description = [&] { return Interface(form->PaintBox2)->text(QAccessible::Description); };
    QVERIFY(!description().contains("Scheitelspannung"));
    // Ended by Löschen if it never leaves: the pause's description says it too.
    form->Gate.Enabled = false;
    QString inPause;
    WhileRunning(*form, [&] {
        Soon(form.get(), [&] {
            form->Button14->click();
            Soon(form.get(), [&] {
                inPause = description();
                form->Gate.Enabled = true;
                form->Button15->click();
            });
        }, 50);
    });
    form->Button6->click();
    QVERIFY2(inPause.contains("Prozent der Scheitelspannung in Flugrichtung"), qPrintable(inPause));
    const QString d = description();
    static const QRegularExpression said(QString::fromUtf8(
        "In den Spaltdurchgängen lagen im Mittel (minus )?(\\d+) Prozent der Scheitelspannung in Flugrichtung an, "
        "beim ersten (minus )?\\d+, beim letzten (minus )?\\d+ Prozent\\."));
    const QRegularExpressionMatch m = said.match(d);
    QVERIFY2(m.hasMatch(), qPrintable(d));
    const int mean = (m.captured(1).isEmpty() ? 1 : -1) * m.captured(2).toInt();
    QVERIFY2(mean >= least && mean <= most, qPrintable(d));
    // Braking is explained where a part is negative.
    QCOMPARE(d.contains("gebremst"), d.contains("minus"));
    // Löschen empties it with the results.
    form->Button7->click();
    QVERIFY(!description().contains("Scheitelspannung"));
}

// The series table is read by run: each row's header names its run, its
// particle and voltage, also sorted otherwise; entering the table says the
// row and column of its cursor; choosing rows says how many are chosen.
void TestHeard::tableReadByRun() {
    auto form = MakeForm(GlobalZoom());
    form->Runs.Add(Fed(560, 9, "1,72"));
    form->Runs.Add(Fed(280, 9, "3,34"));
    form->Runs.Add(Fed(1120, 9, "0,94"));
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w);
    Heard heard(w);
    const auto rowHeader = [&](int row) {
        QAccessibleInterface* cell = Interface(w->Table)->tableInterface()->cellAt(row, 2);
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->rowHeaderCells();
        const QString name = headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name);
        // Qt makes these anew on each call and leaves them to the caller, who
        // can free them only through the registry.
        for (QAccessibleInterface* h : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(h));
        return name;
    };
    QCOMPARE(rowHeader(0), QString("Lauf 1, Proton, 560 Volt"));
    QCOMPARE(rowHeader(1), QString("Lauf 2, Proton, 280 Volt"));
    // Orca reads a row's cells, not its header, as Up and Down move: the
    // first cell says the run, the others their text.
    QAccessibleTableInterface* table = Interface(w->Table)->tableInterface();
    QCOMPARE(table->cellAt(1, Series::Number)->text(QAccessible::Name), QString("Lauf 2, Proton, 280 Volt"));
    QCOMPARE(table->cellAt(1, Series::Voltage)->text(QAccessible::Name), QString("280"));
    QVERIFY(!w->Table->verticalHeader()->isVisible());  // nothing of it shows
    // Sorted, each header stays with its run.
    w->Table->sortByColumn(Series::Voltage, Qt::DescendingOrder);
    QCOMPARE(w->Sorted->headerData(0, Qt::Vertical, Qt::AccessibleTextRole).toString(),
             QString("Lauf 3, Proton, 1120 Volt"));
    QCOMPARE(w->Sorted->headerData(2, Qt::Vertical, Qt::AccessibleTextRole).toString(),
             QString("Lauf 2, Proton, 280 Volt"));
    w->Table->sortByColumn(Series::Number, Qt::AscendingOrder);

    w->SortColumn->setFocus();
    for (int i = 0; i < 10 && Focus() != w->Table; ++i) QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(w->Table));
    QCOMPARE(heard.Sentences(), QStringList{"Zeile 1 von 3: Lauf 1, Proton, 560 Volt; Spalte Nummer: 1"});
    // Moving the cursor chooses nothing: nothing new to say.
    QTest::keyClick(w->Table, Qt::Key_Down);
    QTest::keyClick(w->Table, Qt::Key_Down);
    QCOMPARE(heard.Sentences().size(), 1);
    QTest::keyClick(w->Table, Qt::Key_Space);
    QCOMPARE(heard.Sentences().last(), QString("1 Lauf gewählt"));
    QTest::keyClick(w->Table, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(heard.Sentences().last(), QString("2 Läufe gewählt"));
    QTest::keyClick(w->Table, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(heard.Sentences().last(), QString("3 Läufe gewählt"));
    w->Table->clearSelection();
    QCOMPARE(heard.Sentences().last(), QString("Kein Lauf gewählt: es zählen alle Läufe"));
    // Back into the table: where the cursor now is.
    w->SortColumn->setFocus();
    QTest::keyClick(w->SortColumn, Qt::Key_Tab, Qt::NoModifier);
    for (int i = 0; i < 10 && Focus() != w->Table; ++i) QTest::keyClick(Focus(), Qt::Key_Tab);
    QVERIFY2(heard.Sentences().last().startsWith("Zeile 2 von 3: Lauf 2, Proton, 280 Volt; Spalte"),
             qPrintable(heard.Sentences().last()));
}

// The chart of time over 1/U says its titles and the line's slope in words,
// and offers its points as numbers, each with its distance from the line.
void TestHeard::chartPointsAsNumbers() {
    auto form = MakeForm(GlobalZoom());
    form->Runs.Add(Fed(560, 9, "1,72"));
    form->Runs.Add(Fed(280, 9, "3,34"));
    form->Runs.Add(Fed(1120, 9, "0,94"));
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w);
    Heard heard(w);
    w->FitLine->setChecked(true);
    w->PlotButton->click();
    const QString d = w->Chart->Description();
    QCOMPARE(heard.Sentences().last(), d);
    QVERIFY2(d.startsWith("Zeit in Mikrosekunden über eins durch U in eins durch Volt, 3 Messpunkte, "
                          "Ausgleichsgerade: Steigung "),
             qPrintable(d));
    QVERIFY2(d.contains(" Mikrosekunden mal Volt, Achsenabschnitt "), qPrintable(d));
    static const QRegularExpression point(QString::fromUtf8(
        "Lauf (\\d): x ([0-9,]+), y ([0-9,]+), ([0-9,]+) (über|unter) der Geraden"));
    QStringList runs;
    for (auto it = point.globalMatch(d); it.hasNext();) runs << it.next().captured(1);
    QCOMPARE(runs, (QStringList{"1", "2", "3"}));
    QVERIFY2(d.contains("Lauf 2: x 0,003571, y 3,34, "), qPrintable(d));
    for (const char* symbol : {"\u00B5", "\u00B7", "1/"}) QVERIFY2(!d.contains(QString::fromUtf8(symbol)), symbol);
    // What is drawn and shown keeps its symbols; the line's result field
    // gives a screen reader its words.
    QVERIFY(w->FitResult->text().contains(QString::fromUtf8("\u00B5s\u00B7V")));
    QAccessibleTextInterface* result = Interface(w->FitResult)->textInterface();
    const QString heardOfResult = result->text(0, result->characterCount());
    QVERIFY2(heardOfResult.startsWith("Steigung ") && heardOfResult.contains(" Mikrosekunden mal Volt, "),
             qPrintable(heardOfResult));
    QCOMPARE(Interface(w->FitResult)->text(QAccessible::Value), heardOfResult);
    // Without a line, the points alone.
    w->FitLine->setChecked(false);
    QVERIFY2(w->Chart->Description().contains("Lauf 3: x 0,0008929, y 0,94"), qPrintable(w->Chart->Description()));
}

// "Veränderte einbeziehen" says what it did, and also that it had nothing to do.
void TestHeard::includeSaysWhatItDid() {
    auto form = MakeForm(GlobalZoom());
    form->Runs.Add(Fed(560, 9, "1,72"));
    SeriesWindow* w = OpenWithKeys(*form);
    QVERIFY(w);
    Heard heard(w);
    w->IncludeButton->click();
    QCOMPARE(heard.Sentences(),
             QStringList{QString::fromUtf8("Keiner der gewählten Läufe wurde während des Laufs verändert: nichts "
                                           "einzubeziehen")});
    RunRecord changed = Fed(280, 9, "3,34");
    changed.Changed = true;
    form->Runs.Add(changed);
    w->IncludeButton->click();
    QCOMPARE(heard.Sentences().last(),
             QString::fromUtf8("1 Lauf mit veränderten Einstellungen in die Ausgleichsgerade einbezogen"));
    QVERIFY(form->Runs.Runs()[1].FitIncluded);
    w->IncludeButton->click();
    QCOMPARE(heard.Sentences().last(),
             QString::fromUtf8("1 Lauf mit veränderten Einstellungen aus der Ausgleichsgerade herausgenommen"));
    QVERIFY(!form->Runs.Runs()[1].FitIncluded);
}

QTEST_MAIN(TestHeard)
#include "tst_heard.moc"
