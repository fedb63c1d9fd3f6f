// What a screen reader and a keyboard-only user get from the real window:
// names, roles, values with units, the views' descriptions, the information
// page's text, the field direction and the diagram zoom by keyboard, the
// focus ring, and an error mark that can be read.

#include "Fixture.h"
#include "Measures.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Language.h"
#include "ui/pictures/Pictures.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <optional>
#include <cmath>

namespace {

QWidget* Focus() { return QApplication::focusWidget(); }

QAccessibleInterface* Interface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

QString Name(QObject* o) { return Interface(o)->text(QAccessible::Name); }
QString Description(QObject* o) { return Interface(o)->text(QAccessible::Description); }
QString ValueText(QObject* o) { return Interface(o)->text(QAccessible::Value); }

// Every interface below `root`, depth first.
void Walk(QAccessibleInterface* root, QList<QAccessibleInterface*>& found) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child) continue;
        found << child;
        Walk(child, found);
    }
}

// The role a control of the window must have.
QAccessible::Role ExpectedRole(QWidget* w) {
    if (qobject_cast<QScrollBar*>(w)) return QAccessible::Slider;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return QAccessible::EditableText;
    if (qobject_cast<QCheckBox*>(w)) return QAccessible::CheckBox;
    if (qobject_cast<QRadioButton*>(w)) return QAccessible::RadioButton;
    if (qobject_cast<UpDown*>(w)) return QAccessible::SpinBox;
    // The two field-direction buttons: one of them is always down.
    if (auto* b = qobject_cast<QToolButton*>(w); b && b->autoExclusive()) return QAccessible::RadioButton;
    // The views, Tab stops for their descriptions.
    if (qobject_cast<PaintBox*>(w) || qobject_cast<PictureControl*>(w)) return QAccessible::Graphic;
    return QAccessible::PushButton;
}

bool IsControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<UpDown*>(w) || w->focusPolicy() != Qt::NoFocus;
}

// Tab (or Shift+Tab) until `target` has the focus; false if it never comes.
bool TabTo(QWidget* target, bool backwards = false) {
    for (int i = 0; i < 60 && Focus() != target; ++i)
        QTest::keyClick(Focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    return Focus() == target;
}

// True when the two-pixel ring one pixel outside `control` is painted in `colour`.
bool RingShown(QWidget* control, QColor colour) {
    const QImage container = control->parentWidget()->grab().toImage();
    const QRect r = control->geometry();
    for (const QPoint p : {QPoint(r.left() - 2, r.center().y()), QPoint(r.right() + 2, r.center().y()),
                           QPoint(r.center().x(), r.top() - 2), QPoint(r.center().x(), r.bottom() + 2)})
        if (container.pixelColor(p) != colour) return false;
    return true;
}

const QString NoResult = QString::fromUtf8("Noch kein Ergebnis; es erscheint bei Pause und am Ende eines Laufs.");

// The window made and used in English, German again afterwards.
struct InEnglish {
    InEnglish() { Language::Use(Language::English); }
    ~InEnglish() { Language::Use(Language::German); }
};

// What a screen reader gets in English after the reference run: a text of
// the window ("" names the window itself).
QString EnglishText(TForm1& form, const QString& control, const QString& kind) {
    QWidget* w = control.isEmpty()        ? &form
                 : control == "HelpClose" ? form.HelpClose
                                          : form.findChild<QWidget*>(control);
    if (!w) return QStringLiteral("no control ") + control;
    if (kind == "name") return Name(w);
    if (kind == "description") return Description(w);
    if (kind == "value") return ValueText(w);
    if (kind == "tooltip") return w->toolTip();
    if (kind == "button") return static_cast<QAbstractButton*>(w)->text();
    QAccessibleTextInterface* text = Interface(w)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { AddZooms(); }
    void toolkitInterfaces();
    void oneWindowControlsWhereDrawn();
    void everyControlNamedOnce();
    void designedNames_data();
    void designedNames();
    void tooltipsWhereNoWordSays();
    void slidersReportUnits_data();
    void slidersReportUnits();
    void sliderStepsByActions();
    void zoomReportsAxis();
    void resultFieldsAndViewsAfterRun();
    void diagramsDescribeCurves();
    void diagramsTellTheSteps_data();
    void diagramsTellTheSteps();
    void informationPageText();
    void keyHelpIsOneText();
    void coveredIsNotShowing_data();
    void coveredIsNotShowing();
    void windowIsFrame();
    void fieldDirectionByKeyboard();
    void groupEnteredAtChecked_data();
    void groupEnteredAtChecked();
    void zoomByKeyboard_data();
    void zoomByKeyboard();
    void errorMarkReadable();
    void englishTexts_data();
    void englishTexts();
    void nothingGermanInEnglish();
    void noStrayLabelInAGroup_data();
    void noStrayLabelInAGroup();
    void spokenInWordsNotSymbols_data();
    void spokenInWordsNotSymbols();
};

// The toolkit's interfaces on their own: a slider without a value text is a
// plain scroll bar with a number; with one it is a slider that offers no
// number and steps by its actions; the spinner's actions step it as its
// arrows do.
void TestAccessibility::toolkitInterfaces() {
    Toolkit::PrepareApplication();
    Accessibility::Install();
    QWidget page;
    QScrollBar* bar = Controls::MakeSlider(&page, 0, 0, 100, 12, 0, 50, 42, 1, 5);
    QCOMPARE(Interface(bar)->role(), QAccessible::ScrollBar);
    QCOMPARE(ValueText(bar), QString("42"));
    QCOMPARE(Interface(bar)->valueInterface()->currentValue().toInt(), 42);
    Accessibility::SetValueText(bar, [](int p) { return QString("%1 Halbe").arg(p / 2.0); });
    QCOMPARE(Interface(bar)->role(), QAccessible::Slider);
    QCOMPARE(ValueText(bar), QString("21 Halbe"));
    QVERIFY(!Interface(bar)->valueInterface());

    auto* spinner = new UpDown(&page, 0, 20, 33, 17, 1, 3, 3);
    page.show();  // what cannot be seen offers no action
    Interface(bar)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(ValueText(bar), QString("21.5 Halbe"));
    int clicks = 0;
    connect(spinner, &UpDown::Click, [&clicks] { ++clicks; });
    QAccessibleActionInterface* actions = Interface(spinner)->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    actions->doAction(QAccessibleActionInterface::increaseAction());  // at the top: no change, no click
    QCOMPARE(clicks, 0);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(spinner->Position(), 2);
    QCOMPARE(clicks, 1);
    QCOMPARE(Interface(spinner)->childCount(), 2);  // the arrows

    // A text field's text is one run of attributes, which a screen reader
    // reads to its end; an editable one can be written through it.
    auto* field = new QLineEdit(QString::fromUtf8("0,09 µs"), &page);
    QAccessibleTextInterface* text = Interface(field)->textInterface();
    int start = -1, end = -1;
    text->attributes(3, &start, &end);
    QCOMPARE(QList<int>({start, end}), QList<int>({0, 7}));
    QCOMPARE(text->text(start, end), QString::fromUtf8("0,09 µs"));
    Interface(field)->editableTextInterface()->insertText(0, "=");
    QCOMPARE(field->text(), QString::fromUtf8("=0,09 µs"));
    field->setReadOnly(true);
    QVERIFY(Interface(field)->state().readOnly && !Interface(field)->state().editable);
    Interface(field)->editableTextInterface()->deleteText(0, 1);
    QCOMPARE(field->text(), QString::fromUtf8("=0,09 µs"));
}

// Every control on the page that a user can operate has a German name of its
// own and the role a screen reader announces for it.
// The application shows a screen reader one window, holding every control,
// and each control's extents are where it is drawn on the screen, so a
// control is found at a point where it is seen.
void TestAccessibility::oneWindowControlsWhereDrawn() {
    auto form = MakeForm(GlobalZoom());
    QAccessibleInterface* app = Interface(qApp);
    QCOMPARE(app->childCount(), 1);
    QAccessibleInterface* window = app->child(0);
    QCOMPARE(window->object(), static_cast<QObject*>(form.get()));
    QList<QAccessibleInterface*> all;
    Walk(window, all);
    for (QWidget* c : {static_cast<QWidget*>(form->Button6), static_cast<QWidget*>(form->ScrollBar2),
                       static_cast<QWidget*>(form->PaintBox1), static_cast<QWidget*>(form->Edit6)}) {
        QAccessibleInterface* i = Interface(c);
        QVERIFY(all.contains(i));
        const QRect drawn(c->mapToGlobal(QPoint(0, 0)), c->size());
        QCOMPARE(i->rect(), drawn);
        // Found where it is seen, going down from the window.
        QAccessibleInterface* at = window;
        while (QAccessibleInterface* child = at->childAt(drawn.center().x(), drawn.center().y())) at = child;
        QCOMPARE(at->object(), static_cast<QObject*>(c));
    }
}

void TestAccessibility::everyControlNamedOnce() {
    auto form = MakeForm(GlobalZoom());
    QAccessibleInterface* window = Interface(form.get());
    QVERIFY(window);
    QList<QAccessibleInterface*> all;
    Walk(window, all);
    QHash<QString, QString> owner;  // name -> designer name (or arrow of)
    int controls = 0;
    for (QAccessibleInterface* i : all) {
        auto* w = qobject_cast<QWidget*>(i->object());
        if (!w || !form->Page->isAncestorOf(w) || !IsControl(w)) continue;
        // The reading texts' own scroll bars, never shown.
        if (w->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())) continue;
        ++controls;
        const QString who = w->objectName().isEmpty() ? "arrow of " + w->parentWidget()->objectName() : w->objectName();
        const QString name = i->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(who + " has no name"));
        QVERIFY2(name != w->objectName(), qPrintable(who + " is named by its designer name"));
        QVERIFY2(!owner.contains(name), qPrintable(who + " shares the name \"" + name + "\" with " + owner[name]));
        owner.insert(name, who);
        QVERIFY2(i->role() == ExpectedRole(w), qPrintable(who + QString(" has role %1").arg(int(i->role()))));
    }
    // 4 sliders, 7 edit fields, 15 push buttons (one closes the keyboard
    // help), 2 direction buttons, the check box, 2 radio buttons, 4 zoom
    // spinners and their 8 arrows, and the orbit view and the diagrams (the
    // trace is a Tab stop only while it is not covered), and the texts of the
    // information page and the keyboard help.
    QCOMPARE(controls, 48);
}

void TestAccessibility::designedNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const char* rows[][2]{
        {"ScrollBar2", "Beschleunigungsspannung"},
        {"ScrollBar3", "Magnetfeld"},
        {"ScrollBar4", "Zyklotronfrequenz"},
        {"ScrollBar1", "Simulationsgeschwindigkeit"},
        {"Edit2", "Beschleunigungsspannung in Volt"},
        {"Edit3", "Magnetfeld in Tesla"},
        {"Edit4", "Zyklotronfrequenz in Megahertz"},
        {"Edit1", "Geschwindigkeit in Millionen Metern pro Sekunde"},
        {"Edit6", "Kinetische Energie in Kiloelektronenvolt"},
        {"Edit5", "Zeit in Mikrosekunden"},
        {"Edit7", "Krümmungsradius in Metern"},
        {"SpeedButton1", "Magnetfeld aus der Zeichenebene heraus"},
        {"SpeedButton2", "Magnetfeld in die Zeichenebene hinein"},
        {"Button12", "Optimales Magnetfeld berechnen"},
        {"Button13", "Optimale Frequenz berechnen"},
        {"CheckBox1", "Bahnkurve zeichnen"},
        {"UpDown2", "Zoom der t-Achse des t-v-Diagramms"},
        {"UpDown4", "Zoom der E-Achse des t-E-Diagramms"},
    };
    for (const auto& [control, name] : rows) QTest::newRow(control) << QString(control) << QString::fromUtf8(name);
}

void TestAccessibility::designedNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto form = MakeForm(GlobalZoom());
    QCOMPARE(Name(form->findChild<QWidget*>(control)), name);
}

// The controls without a word that says what they do explain it on hover,
// and the arrows say which way they zoom: a larger position is a shorter axis.
void TestAccessibility::tooltipsWhereNoWordSays() {
    auto form = MakeForm(GlobalZoom());
    for (QWidget* w : std::initializer_list<QWidget*>{form->SpeedButton1, form->SpeedButton2, form->Button12,
                                                      form->Button13})
        QVERIFY2(!w->toolTip().isEmpty(), qPrintable(w->objectName()));
    QVERIFY(form->SpeedButton1->toolTip().contains("heraus"));
    QVERIFY(form->Button13->toolTip().contains("Zyklotronfrequenz"));
    for (UpDown* z : {form->UpDown1, form->UpDown2, form->UpDown3, form->UpDown4}) {
        QVERIFY2(z->RightArrow()->toolTip().contains(QString::fromUtf8("vergrößern")), qPrintable(z->objectName()));
        QVERIFY2(z->LeftArrow()->toolTip().contains("verkleinern"), qPrintable(z->objectName()));
        QVERIFY(Name(z->RightArrow()).endsWith(QString::fromUtf8("vergrößern")));
        const int before = z->Position();
        z->RightArrow()->click();
        QCOMPARE(z->Position(), before + 1);
    }
    QCOMPARE(Name(form->UpDown3->LeftArrow()), QString("t-Achse des t-E-Diagramms verkleinern"));
    QCOMPARE(Description(form->Button12), form->Button12->toolTip());
}

void TestAccessibility::slidersReportUnits_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("voltage at start") << "ScrollBar2" << 560 << "560 Volt";
    QTest::newRow("field at start") << "ScrollBar3" << 1600 << "0,16 Tesla";
    QTest::newRow("frequency at start") << "ScrollBar4" << 24392 << "2,4392 Megahertz";
    QTest::newRow("frequency at its top") << "ScrollBar4" << 60981 << "6,0981 Megahertz";
    QTest::newRow("field none") << "ScrollBar3" << 0 << "0 Tesla";
    QTest::newRow("pacing") << "ScrollBar1" << 700 << "700 von 1000";
}

// A slider's value is its quantity with the unit, leading its description
// (AT-SPI carries no value text); it offers no number, which Orca would
// speak bare ahead of the text.
void TestAccessibility::slidersReportUnits() {
    QFETCH(QString, slider);
    QFETCH(int, position);
    QFETCH(QString, text);
    auto form = MakeForm(GlobalZoom());
    auto* bar = form->findChild<QScrollBar*>(slider);
    bar->setValue(position);
    QCOMPARE(ValueText(bar), text);
    QVERIFY2(Description(bar).startsWith(text + ". "), qPrintable(Description(bar)));
    QVERIFY(!Interface(bar)->valueInterface());
}

// A screen reader steps a slider as its arrow keys do, and the window follows.
void TestAccessibility::sliderStepsByActions() {
    auto form = MakeForm(GlobalZoom());
    Interface(form->ScrollBar3)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(form->ScrollBar3->value(), 1601);
    QCOMPARE(form->Edit3->text(), QString("0,1601"));
    Interface(form->ScrollBar4)->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(form->Edit4->text(), QString("2,4391"));
}

// A zoom spinner's value is the span its axis shows, and is its text, which
// Orca speaks for a spin box (its number alone says nothing); the
// description says what the keys do, not the span again.
void TestAccessibility::zoomReportsAxis() {
    auto form = MakeForm(GlobalZoom());
    QCOMPARE(ValueText(form->UpDown2), QString("Stufe 5 von 10: Zeitachse bis 4,8 Mikrosekunden"));
    for (UpDown* zoom : {form->UpDown1, form->UpDown2, form->UpDown3, form->UpDown4}) {
        QAccessibleTextInterface* text = Interface(zoom)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), ValueText(zoom));
        QCOMPARE(Description(zoom), QString::fromUtf8("Pfeiltaste rechts vergrößert, links verkleinert"));
    }
    QCOMPARE(ValueText(form->UpDown1),
             QString("Stufe 5 von 10: Geschwindigkeitsachse bis 2,4 Millionen Meter pro Sekunde"));
    QCOMPARE(ValueText(form->UpDown4), QString("Stufe 5 von 8: Energieachse bis 20 Kiloelektronenvolt"));
    QAccessibleValueInterface* v = Interface(form->UpDown3)->valueInterface();
    QVERIFY(v);
    v->setCurrentValue(10);  // as the arrows do: the diagrams are drawn
    QCOMPARE(form->UpDown3->Position(), 10);
    QVERIFY(form->Panel5->isVisible());
    QCOMPARE(ValueText(form->UpDown3), QString("Stufe 10 von 10: Zeitachse bis 0,8 Mikrosekunden"));
    QAccessibleTextInterface* text = Interface(form->UpDown3)->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), ValueText(form->UpDown3));
    QCOMPARE(v->maximumValue().toInt(), 10);
    QCOMPARE(Interface(form->UpDown4)->valueInterface()->maximumValue().toInt(), 8);
}

// The result fields read their reading, the unit in their name, and say
// nothing more; the orbit view and the trace tell the outcome of the run,
// and Löschen takes it back.
void TestAccessibility::resultFieldsAndViewsAfterRun() {
    auto form = MakeForm(GlobalZoom());
    for (QLineEdit* e : {form->Edit1, form->Edit5, form->Edit6, form->Edit7}) QCOMPARE(Description(e), NoResult);
    QVERIFY(!Description(form->PaintBox1).contains("Lauf:"));
    QVERIFY(Description(form->PaintBox1).contains("Elektroden"));
    QVERIFY(Description(form->PaintBox2).contains("Zurzeit verdeckt"));

    QTest::mouseClick(form->Button6, Qt::LeftButton);  // the reference run
    const std::pair<QLineEdit*, const char*> readings[]{
        {form->Edit1, "0,951"}, {form->Edit6, "4,73"}, {form->Edit5, "1,72"}, {form->Edit7, "0,0621"}};
    for (const auto& [field, reading] : readings) {
        QAccessibleTextInterface* text = Interface(field)->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QString(reading));
        QCOMPARE(Description(field), QString());
    }
    const QString orbit = Description(form->PaintBox1);
    QVERIFY2(orbit.contains(QString::fromUtf8("Letzter Lauf: Das Teilchen hat das Zyklotron nach 1,72 Mikrosekunden "
                                              "mit 4,73 Kiloelektronenvolt und 0,951 Millionen Metern pro Sekunde "
                                              "verlassen. Krümmungsradius der Bahn zuletzt 0,0621 Meter.")),
             qPrintable(orbit));
    QVERIFY(Description(form->PaintBox2).contains("Der letzte Lauf dauerte 1,72 Mikrosekunden."));
    form->Button19->click();
    QVERIFY(!Description(form->PaintBox2).contains("Zurzeit verdeckt"));

    form->Button7->click();
    for (QLineEdit* e : {form->Edit1, form->Edit5, form->Edit6, form->Edit7}) QCOMPARE(Description(e), NoResult);
    QVERIFY(!Description(form->PaintBox1).contains("Lauf:"));
    QVERIFY(!Description(form->PaintBox2).contains("dauerte"));
}

void TestAccessibility::diagramsDescribeCurves() {
    auto form = MakeForm(GlobalZoom());
    form->Button9->click();
    QVERIFY(Description(form->Image4).contains("Noch keine Messwerte"));
    QVERIFY(Description(form->Image7).contains("Energieachse bis 20 Kiloelektronenvolt"));
    form->Button5->click();
    QTest::mouseClick(form->Button6, Qt::LeftButton);  // the reference run: 1723 samples
    form->Button9->click();
    const QString speed = Description(form->Image4), energy = Description(form->Image7);
    QVERIFY2(speed.contains("Zeitachse bis 4,8 Mikrosekunden"), qPrintable(speed));
    QVERIFY2(speed.contains("Die Kurve aus 1723 Messwerten reicht bis 1,72 Mikrosekunden"), qPrintable(speed));
    QVERIFY2(energy.contains("Die Kurve aus 1723 Messwerten"), qPrintable(energy));
    QVERIFY(!speed.contains("hinaus"));
    // Zoomed in on time to 0,8 µs, the curve runs out of the picture.
    form->UpDown2->SetPosition(9);
    form->UpDown2->StepBy(1);
    QVERIFY(Description(form->Image4).contains("Zeitachse bis 0,8 Mikrosekunden"));
    QVERIFY(Description(form->Image4).contains(QString::fromUtf8("über den Ausschnitt hinaus")));
}

void TestAccessibility::diagramsTellTheSteps_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("energy");
    QTest::newRow("resonance") << "2,4392"
                               << QString::fromUtf8("9 Spaltdurchgänge: bei jedem steigt die Geschwindigkeit in einer "
                                                    "Stufe an, von 0,000 auf 0,951 Millionen Meter pro Sekunde.")
                               << QString::fromUtf8("9 Spaltdurchgänge: bei jedem steigt die Energie in einer Stufe an, "
                                                    "von 0,00 auf 4,73 Kiloelektronenvolt.");
    // Off resonance some passages brake the particle.
    QTest::newRow("2,6 MHz") << "2,6"
                             << QString::fromUtf8("32 Spaltdurchgänge: bei jedem steigt oder fällt die Geschwindigkeit "
                                                  "in einer Stufe, von 0,000 auf 0,723 Millionen Meter pro Sekunde.")
                             << QString::fromUtf8("32 Spaltdurchgänge: bei jedem steigt oder fällt die Energie in "
                                                  "einer Stufe, von 0,00 auf 2,73 Kiloelektronenvolt.");
}

// Beside the end and the top, the diagrams tell the staircase: how many gap
// passages, and how speed and energy change at them.
void TestAccessibility::diagramsTellTheSteps() {
    QFETCH(QString, frequency);
    QFETCH(QString, speed);
    QFETCH(QString, energy);
    auto form = MakeForm(GlobalZoom());
    form->Edit4->setText(frequency);
    form->Button6->click();
    QVERIFY2(Description(form->Image4).endsWith(speed), qPrintable(Description(form->Image4)));
    QVERIFY2(Description(form->Image7).endsWith(energy), qPrintable(Description(form->Image7)));
}

// The page's whole text, from the source the picture is drawn from.
void TestAccessibility::informationPageText() {
    auto form = MakeForm(GlobalZoom());
    QVERIFY(!form->InfoText->isVisible());
    // Opening the page gives its text the focus: read line by line with the
    // arrow keys, as a screen reader's caret does, and Esc goes back to Info.
    QVERIFY(TabTo(form->Button4));
    QTest::keyClick(form->Button4, Qt::Key_Space);
    QTRY_COMPARE(Focus(), static_cast<QWidget*>(form->InfoText));
    QAccessibleInterface* page = Interface(form->InfoText);
    QCOMPARE(page->role(), QAccessible::EditableText);
    QCOMPARE(page->text(QAccessible::Name), QString("Informationsseite: Das Zyklotron"));
    QVERIFY(page->state().readOnly && page->state().focusable && !page->state().invisible);
    QAccessibleTextInterface* text = page->textInterface();
    QVERIFY(text);
    const QString whole = Pictures::InfoPageText();
    QCOMPARE(text->text(0, text->characterCount()), whole);
    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             whole.section('\n', 0, 0).trimmed());
    QTest::keyClick(form->InfoText, Qt::Key_Down);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             whole.section('\n', 1, 1).trimmed());
    // Nothing of it shows to the eye: the picture holds the words.
    QCOMPARE(Interface(form->Image5)->role(), QAccessible::Graphic);
    QVERIFY(!Interface(form->Image5)->textInterface());
    QTest::keyClick(form->InfoText, Qt::Key_Escape);
    QTRY_VERIFY(!form->Panel4->isVisible());
    QCOMPARE(Focus(), static_cast<QWidget*>(form->Button4));
    for (QWidget* view : std::initializer_list<QWidget*>{form->PaintBox1, form->PaintBox2, form->Image4,
                                                         form->Image7}) {
        QCOMPARE(Interface(view)->role(), QAccessible::Graphic);
        QVERIFY2(!Description(view).isEmpty(), qPrintable(view->objectName()));
        QVERIFY(!Interface(view)->textInterface());
    }
}

// The keyboard help is one text, heard once: its title is its name alone
// (not its first line too, nor the name of the panel around it), its lines
// are no labels of their own to a screen reader, each lies below the one
// before (a review by lines reads them one by one), and its button says
// nothing more.
void TestAccessibility::keyHelpIsOneText() {
    auto form = MakeForm(GlobalZoom());
    QTest::keyClick(form.get(), Qt::Key_F1);
    QTRY_COMPARE(Focus(), static_cast<QWidget*>(form->HelpText));
    QAccessibleTextInterface* text = Interface(form->HelpText)->textInterface();
    QVERIFY(text);
    const QString whole = text->text(0, text->characterCount());
    QVERIFY(whole.startsWith("Tab, Umschalt+Tab"));
    QCOMPARE(Name(form->HelpText), QString("Tastaturhilfe"));
    QCOMPARE(Name(form->HelpPanel), QString());
    int top = text->characterRect(0).top();
    for (qsizetype at = whole.indexOf('\n'); at >= 0; at = whole.indexOf('\n', at + 1)) {
        const QRect line = text->characterRect(int(at) + 1);
        QVERIFY2(line.top() > top && line.height() > 0, qPrintable(whole.mid(at + 1, 20)));
        top = line.top();
    }
    QVERIFY(Description(form->HelpClose).isEmpty());
    for (QLabel* line : form->HelpPanel->findChildren<QLabel*>())
        QVERIFY2(Interface(line)->state().invisible, qPrintable(line->text()));
    QTest::keyClick(form->HelpText, Qt::Key_Escape);
    QTRY_VERIFY(!form->HelpPanel->isVisible());
}

// While an overlay is open, nothing it covers is showing to a screen reader,
// labels and containers included (a review of the screen would read them);
// closing it shows them again.
void TestAccessibility::coveredIsNotShowing_data() {
    QTest::addColumn<QString>("overlay");
    QTest::newRow("Hilfe") << "HelpPanel";
    QTest::newRow("Informationsseite") << "Panel4";
    QTest::newRow("Diagramme") << "Panel5";
}

void TestAccessibility::coveredIsNotShowing() {
    QFETCH(QString, overlay);
    auto form = MakeForm(GlobalZoom());
    QWidget* cover = overlay == "HelpPanel" ? form->HelpPanel : overlay == "Panel4" ? form->Panel4 : form->Panel5;
    const auto under = [&](QWidget* w) {
        return cover->geometry().contains(QRect(w->mapTo(form->Page, QPoint(0, 0)), w->size()));
    };
    // What a screen reader finds of the page beneath the overlay.
    QList<QAccessibleInterface*> all;
    Walk(Interface(form->Page), all);
    QList<QWidget*> beneath;
    for (QAccessibleInterface* i : all)
        if (auto* w = qobject_cast<QWidget*>(i->object());
            w && w != cover && !cover->isAncestorOf(w) && w->isVisible() && under(w) && !i->state().invisible)
            beneath << w;
    QVERIFY(beneath.size() > 20);
    QVERIFY(std::any_of(beneath.cbegin(), beneath.cend(), [](QWidget* w) { return qobject_cast<Panel*>(w); }));
    cover->show();
    QApplication::processEvents();
    for (QWidget* w : beneath) QVERIFY2(Interface(w)->state().invisible, qPrintable(Name(w) + " " + w->objectName()));
    cover->hide();
    for (QWidget* w : beneath) QVERIFY2(!Interface(w)->state().invisible, qPrintable(w->objectName()));
}

// The window is a frame named by its title, so "read title bar" has words.
void TestAccessibility::windowIsFrame() {
    auto form = MakeForm(GlobalZoom());
    QAccessibleInterface* window = Interface(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), form->windowTitle());
    QVERIFY(!form->windowTitle().isEmpty());
    QVERIFY(window->text(QAccessible::Description).contains("F1"));
}

// Shift+Tab from START reaches the field direction; the arrow keys reverse it.
void TestAccessibility::fieldDirectionByKeyboard() {
    auto form = MakeForm(GlobalZoom());
    QCOMPARE(Focus(), static_cast<QWidget*>(form->Button6));
    QVERIFY(TabTo(form->SpeedButton1, true));
    QVERIFY(RingShown(form->SpeedButton1, Qt::white));
    QTest::keyClick(Focus(), Qt::Key_Right);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->SpeedButton2));
    QVERIFY(form->SpeedButton2->isChecked() && !form->SpeedButton1->isChecked());
    QCOMPARE(form->State.FieldSign, -1);
    QCOMPARE(form->State.Field, -0.16L);
    QVERIFY(form->Panel15->isVisible() && !form->Panel14->isVisible());
    QVERIFY(Interface(form->SpeedButton2)->state().checked);
    QVERIFY(RingShown(form->SpeedButton2, Qt::white));
    QVERIFY(!RingShown(form->SpeedButton1, Qt::white));
    // One stop: Tab goes on to the field slider, Shift+Tab comes back to the
    // button that is down.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->ScrollBar3));
    QTest::keyClick(Focus(), Qt::Key_Backtab);
    QCOMPARE(Focus(), static_cast<QWidget*>(form->SpeedButton2));
    QTest::keyClick(Focus(), Qt::Key_Left);
    QCOMPARE(form->State.FieldSign, +1);
    QVERIFY(form->Panel14->isVisible() && !form->Panel15->isVisible());
}

// Tab and Shift+Tab into the direction buttons or the particle kinds land on
// the one that is down, whichever comes first on the way.
void TestAccessibility::groupEnteredAtChecked_data() {
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("field into the plane, Tab") << "SpeedButton2" << "Edit2" << false;
    QTest::newRow("field out of the plane, Shift+Tab") << "SpeedButton1" << "ScrollBar3" << true;
    QTest::newRow("helium, Tab") << "RadioButton2" << "Button13" << false;
    QTest::newRow("helium, Shift+Tab") << "RadioButton2" << "Button6" << true;
    QTest::newRow("protons, Shift+Tab") << "RadioButton1" << "Button6" << true;
}

void TestAccessibility::groupEnteredAtChecked() {
    QFETCH(QString, down);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    auto form = MakeForm(GlobalZoom());
    form->findChild<QAbstractButton*>(down)->click();
    form->findChild<QWidget*>(from)->setFocus();
    QTest::keyClick(Focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    QCOMPARE(Focus()->objectName(), down);
    // The group is one stop: the next key in the same direction leaves it.
    QTest::keyClick(Focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    QVERIFY(!qobject_cast<QAbstractButton*>(Focus()) || !qobject_cast<QAbstractButton*>(Focus())->autoExclusive());
}

// From START by keyboard alone: Tab to the diagrams button, open them with
// Space, Tab to a zoom spinner and zoom with an arrow key; both diagrams
// are redrawn.
void TestAccessibility::zoomByKeyboard_data() {
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<bool>("backwards");  // from "Schließen"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("t-v time in") << "UpDown2" << true << int(Qt::Key_Right) << 6;
    QTest::newRow("t-v speed out") << "UpDown1" << true << int(Qt::Key_Left) << 4;
    QTest::newRow("t-E time in") << "UpDown3" << false << int(Qt::Key_Up) << 6;
    QTest::newRow("t-E energy out") << "UpDown4" << false << int(Qt::Key_Down) << 4;
}

void TestAccessibility::zoomByKeyboard() {
    QFETCH(QString, spinner);
    QFETCH(bool, backwards);
    QFETCH(int, key);
    QFETCH(int, position);
    auto form = MakeForm(GlobalZoom());
    auto* zoom = form->findChild<UpDown*>(spinner);
    QTest::mouseClick(form->Button6, Qt::LeftButton);  // a run, so there are curves
    QVERIFY(TabTo(form->Button9));
    QTest::keyClick(Focus(), Qt::Key_Space);
    QVERIFY(form->Panel5->isVisible());
    QCOMPARE(Focus(), static_cast<QWidget*>(form->Button5));
    const QImage speed = form->Image4->Picture(), energy = form->Image7->Picture();
    QVERIFY(TabTo(zoom, backwards));
    QVERIFY(RingShown(zoom, Qt::white));
    QTest::keyClick(Focus(), Qt::Key(key));
    QCOMPARE(zoom->Position(), position);
    // The zoomed diagram changed; the other was drawn again as it was.
    const bool speedDiagram = zoom == form->UpDown1 || zoom == form->UpDown2;
    QCOMPARE(form->Image4->Picture() != speed, speedDiagram);
    QCOMPARE(form->Image7->Picture() != energy, !speedDiagram);
    QVERIFY(ValueText(zoom).startsWith(QString("Stufe %1 von").arg(position)));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QVERIFY(!RingShown(zoom, Qt::white));
}

// "Falscheingabe" reads at 4.5 : 1 or better on its panel, and a screen
// reader hears it with the field.
void TestAccessibility::errorMarkReadable() {
    auto form = MakeForm(GlobalZoom());
    const QColor panel = form->Panel1->palette().color(QPalette::Window);
    QCOMPARE(panel, QColor(65, 65, 65));
    for (QLabel* mark : {form->Label23, form->Label24, form->Label25}) {
        const QColor text = mark->palette().color(QPalette::WindowText);
        QVERIFY2(Contrast(text, panel) >= 4.5, qPrintable(QString::number(Contrast(text, panel))));
        QVERIFY(text.red() > text.green() && text.red() > text.blue());  // still a red
    }
    form->Edit2->setFocus();
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, "5x");
    QVERIFY(form->Label23->isVisible());
    QVERIFY(Description(form->Edit2).startsWith("Falscheingabe"));
    QTest::keyClick(form->Edit2, Qt::Key_Backspace);
    QVERIFY(!form->Label23->isVisible());
    QVERIFY(!Description(form->Edit2).contains("Falscheingabe"));
}

void TestAccessibility::englishTexts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");  // name, description, value, tooltip, button or text
    QTest::addColumn<bool>("run");      // after the reference run
    QTest::addColumn<QString>("text");
    QTest::newRow("window") << "" << "description" << false
                            << "Simulation of a cyclotron. F1 opens the keyboard help.";
    QTest::newRow("voltage slider") << "ScrollBar2" << "value" << false << "560 volts";
    QTest::newRow("field slider") << "ScrollBar3" << "value" << false << "0.16 tesla";
    QTest::newRow("frequency slider") << "ScrollBar4" << "value" << false << "2.4392 megahertz";
    QTest::newRow("pacing slider") << "ScrollBar1" << "value" << false << "1000 of 1000";
    QTest::newRow("field slider's description")
        << "ScrollBar3" << "description" << false
        << "0.16 tesla. Strength of the magnetic field, 0 to 0.4 tesla";
    QTest::newRow("frequency field") << "Edit4" << "description" << false << "0.1 to 6, with a decimal point";
    QTest::newRow("direction") << "SpeedButton2" << "tooltip" << false
                               << "Points the magnetic field into the plane (arrow keys: change the direction)";
    QTest::newRow("time zoom") << "UpDown2" << "value" << false << "Level 5 of 10: time axis up to 4.8 microseconds";
    QTest::newRow("energy zoom") << "UpDown4" << "value" << false
                                 << "Level 5 of 8: energy axis up to 20 kiloelectronvolts";
    QTest::newRow("speed zoom's name") << "UpDown1" << "name" << false << "Zoom of the v axis of the t-v diagram";
    QTest::newRow("result before a run")
        << "Edit6" << "description" << false << "No result yet; it appears at a pause and at the end of a run.";
    QTest::newRow("help's title") << "HelpText" << "name" << false << "Keyboard help";
    QTest::newRow("help's lines")
        << "HelpText" << "text" << false
        << "Tab, Shift+Tab: to the next, to the previous control\n"
           "Alt+S: START; Alt+P: Pause or Resume; Alt+L: Clear\n"
           "Alt+U, Alt+B, Alt+F: to the field of the voltage, the magnetic field, the frequency\n"
           "Alt+A: say where the run stands (time, gap passages, energy, radius)\n"
           "Arrow keys: move a slider (Page Up, Page Down: in large steps)\n"
           "Arrow keys: change the direction of the magnetic field, choose the particle\n"
           "Arrow keys: zoom the diagrams (Right zooms in, Left zooms out)\n"
           "Space, Enter: press a button, tick or untick a check box\n"
           "F11: full screen on and off\n"
           "Ctrl+0: fit the page to the window or show it at its own size\n"
           "Menu key: copy and save a picture or the measurements\n"
           "Esc: close the help, the information page or the diagrams\n"
           "Ctrl+M: open the measurement series (table of runs, diagrams); there Delete: delete the selected runs\n"
           "F1: open this help";
    QTest::newRow("help's button") << "HelpClose" << "button" << false << "Close";
    QTest::newRow("help's button's name") << "HelpClose" << "name" << false << "Close keyboard help";
    QTest::newRow("orbit view after the run")
        << "PaintBox1" << "description" << true
        << "Top view of the cyclotron's two D-shaped electrodes, the dees, radius 6 centimetres, with the accelerating gap "
           "between them; during a run the particle's orbit is drawn in, a red dot shows the particle. Last run: the "
           "particle left the cyclotron after 1.72 microseconds with 4.73 kiloelectronvolts and 0.951 million "
           "metres per second. Last radius of curvature of the orbit: 0.0621 metres.";
    QTest::newRow("trace after the run")
        << "PaintBox2" << "description" << true
        << QString::fromUtf8("Alternating voltage across the dees against time, as on an oscilloscope, in sections "
                             "of 2.5 microseconds; white stripes show when the particle is in the accelerating gap. "
                             "Covered at present; “show” reveals it. The last run took 1.72 microseconds. At the "
                             "gap passages the particle met on average 99 percent of the peak voltage along its "
                             "motion, at the first 99, at the last 99 percent.");
    QTest::newRow("t-v diagram after the run")
        << "Image4" << "description" << true
        << "Speed of the particle against time; time axis up to 4.8 microseconds, speed axis up to 2.4 million "
           "metres per second. The curve of 1723 measurements reaches 1.72 microseconds; the speed there is 0.951 "
           "and at most 0.951 million metres per second. 9 gap passages: at each the speed rises in one step, from "
           "0.000 to 0.951 million metres per second.";
    QTest::newRow("t-E diagram after the run")
        << "Image7" << "description" << true
        << "Kinetic energy of the particle against time; time axis up to 4.8 microseconds, energy axis up to 20 "
           "kiloelectronvolts. The curve of 1723 measurements reaches 1.72 microseconds; the energy there is 4.73 "
           "and at most 4.73 kiloelectronvolts. 9 gap passages: at each the energy rises in one step, from 0.00 to "
           "4.73 kiloelectronvolts.";
}

// In English a screen reader hears English, with decimal points.
void TestAccessibility::englishTexts() {
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(bool, run);
    QFETCH(QString, text);
    InEnglish english;
    auto form = MakeForm(GlobalZoom());
    if (run) form->Button6->click();
    QCOMPARE(EnglishText(*form, control, kind), text);
}

// In English nothing the window gives a screen reader of its own (names,
// descriptions, tooltips, value texts, the keyboard help) is German, nor
// writes a decimal comma, before a run, after it, off resonance and over
// the diagrams.
void TestAccessibility::nothingGermanInEnglish() {
    InEnglish english;
    auto form = MakeForm(GlobalZoom());
    static const QRegularExpression german(QStringLiteral(
        "[äöüßÄÖÜ]|\\b(der|die|das|des|dem|den|und|mit|von|bis|auf|ist|nicht|ein|eine|einer|noch|oder|nach|zum|im|"
        "Lauf|Teilchen|Bild|Messwerte?n?|Zeit|Geschwindigkeit|Energie|Elektroden?|Magnetfeld|Spannung\\w*|Achse|"
        "Stufe|Pfeiltasten?|Strg|Umschalt|Leertaste|Eingabetaste|Entf|Bahn|Ergebnisse|Diagramme|Millionen|Metern?|"
        "Sekunde|Mikrosekunden|Kiloelektronenvolt|Volt|Tesla|Megahertz|Zeichenebene)\\b|\\d,\\d"));
    QStringList found;
    const auto check = [&](const QString& stage) {
        QStringList texts{Name(form->HelpText), EnglishText(*form, "HelpText", "text"), form->HelpClose->text()};
        QList<QWidget*> widgets = form->findChildren<QWidget*>();
        widgets << form.get();
        for (QWidget* w : widgets) {
            texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
            if (qobject_cast<QScrollBar*>(w) || qobject_cast<UpDown*>(w)) texts << ValueText(w);
        }
        for (const QString& t : texts)
            if (t.contains(german)) found << stage + ": " + t;
    };
    check("start");
    form->Button6->click();
    form->Button9->click();
    check("after the run");
    form->Button5->click();
    form->Edit4->setText("2.6");
    form->Button6->click();
    form->Edit2->setText("x");
    check("off resonance, invalid voltage");
    for (const QString& t : found) qWarning().noquote() << t;
    QVERIFY2(found.isEmpty(), qPrintable(found.value(0)));
}

// Orca reads, after a group's name as the focus enters it, every label in it
// of three words or more that labels nothing ("Results panel. Radius of
// curvature"): in neither language does a group hold one a screen reader sees.
void TestAccessibility::noStrayLabelInAGroup_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
}

void TestAccessibility::noStrayLabelInAGroup() {
    QFETCH(bool, english);
    std::optional<InEnglish> inEnglish;
    if (english) inEnglish.emplace();
    auto form = MakeForm(GlobalZoom());
    QStringList stray;
    const std::function<void(QAccessibleInterface*, const QString&)> walk = [&](QAccessibleInterface* i,
                                                                            const QString& group) {
        for (int c = 0; c < i->childCount(); ++c) {
            QAccessibleInterface* child = i->child(c);
            if (!child || child->state().invisible) continue;
            const QString name = child->text(QAccessible::Name);
            if (child->role() == QAccessible::StaticText && !group.isEmpty() &&
                name.split(' ', Qt::SkipEmptyParts).size() >= 3 && child->relations(QAccessible::Labelled).isEmpty())
                stray << group + ": " + name;
            walk(child, child->role() == QAccessible::Grouping ? name : group);
        }
    };
    walk(Interface(form.get()), QString());
    form->Button9->click();  // the diagrams' groups, over the page
    walk(Interface(form.get()), QString());
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(" | ")));
}

// What a screen reader is told says units and formulas in words, not
// symbols that speech servers read as "hochgestellte 1" or leave out: the
// window's names, descriptions and values after a run with the diagrams
// open and the trace shown, every sentence told, and the information page's
// text; what is drawn keeps its symbols.
void TestAccessibility::spokenInWordsNotSymbols_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
}

void TestAccessibility::spokenInWordsNotSymbols() {
    QFETCH(bool, english);
    std::optional<InEnglish> inEnglish;
    if (english) inEnglish.emplace();
    auto form = MakeForm(GlobalZoom());
    Heard heard(form.get());
    form->Button19->click();
    form->Button6->click();
    form->Button14->click();  // a pause's sentence too
    form->Button15->click();
    form->Button9->click();
    QStringList said = heard.Sentences();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QAccessibleInterface* i = Interface(w);
        if (!i || i->state().invisible) continue;
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            if (!i->text(t).isEmpty()) said << w->objectName() + ": " + i->text(t);
    }
    said << form->InfoText->toPlainText().split('\n');
    QStringList symbols;
    for (const QString& s : said)
        for (const char* symbol : {"\u00B5", "\u00B7", "\u207B", "\u2076", "^", "_", "keV", "m/s", "1/"})
            if (s.contains(QString::fromUtf8(symbol))) symbols << s;
    QVERIFY2(symbols.isEmpty(), qPrintable(symbols.join(" | ")));
    // Drawn as designed.
    QCOMPARE(form->Label3->text(), english ? QString("v  [10^6 m/s]") : QString("v  [10^6 m/s]"));
    QCOMPARE(form->Label19->text(), QString::fromUtf8("\u03BC"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
