// What a screen reader hears of the controls: names and descriptions,
// values with their units, tooltips on the controls that show no word for
// what they do, and what the parameter fields say as an entry turns invalid
// and valid again. What follows each run is said in SpokenRuns.cpp.
// German is the source language; every sentence is whole, so a translation
// can order its words.

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Focus.h"
#include "toolkit/FocusMarks.h"
#include "toolkit/Numbers.h"
#include "ui/Form1.h"
#include "ui/pictures/Pictures.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The texts' own context, apart from the window's other texts.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(SpokenTexts)
};

// The focus mark: white shows on the grey and teal grounds, black on the
// white fields, the light orbit face and the buttons.
const QColor FocusLight(255, 255, 255);
const QColor FocusDark(0, 0, 0);

// The settings' values as they are said.
QString Volts(const QString& value) { return Words::tr("%1 Volt").arg(value); }
QString Teslas(const QString& value) { return Words::tr("%1 Tesla").arg(value); }
QString Megahertz(const QString& value) { return Words::tr("%1 Megahertz").arg(value); }

QString Tenths(long double v) { return Numbers::FormatFixed(v, 1); }

// Whether a field that was wrong holds a number again that has not been
// said: it is said as the field is left or a run starts, with the value
// that then holds, not at the first valid keystroke ("2" of "280").
constexpr const char* ValidAgainProperty = "zykValidAgain";

// Says that `field` is valid again, if that is still to be said.
void TellValidAgain(QLineEdit* field, QString (*withUnit)(const QString&)) {
    if (!field->property(ValidAgainProperty).toBool()) return;
    field->setProperty(ValidAgainProperty, false);
    Accessibility::Announce(field, Words::tr("Eingabe wieder gültig: %1").arg(withUnit(field->text())));
}

// Tells the field's valid value as the focus leaves it.
class ValidAgainOnLeaving : public QObject {
public:
    ValidAgainOnLeaving(QLineEdit* field, QString (*withUnit)(const QString&))
        : QObject(field), field_(field), withUnit_(withUnit) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) TellValidAgain(field_, withUnit_);
        return false;
    }

private:
    QLineEdit* field_;
    QString (*withUnit_)(const QString&);
};

// The parameter fields say what the error mark next to them says, and a
// screen reader hears it once as the entry turns invalid (Qt 6.4 has no
// invalid-entry state to set on the field), and once as it holds a valid
// number again (also after being emptied in between) and is left or a run
// starts; during a run it hears that the run goes on with the value it had.
// A value the field's handler brought into range is said as set.
// Returns what sets the description anew, for a range that changes.
std::function<void()> DescribeParameterField(const TForm1& form, QLineEdit* field, const QLabel* mark,
                                             std::function<QString()> description,
                                             QString (*withUnit)(const QString&), std::function<long double()> most) {
    const auto invalid = std::make_shared<bool>(false);
    const auto describe = [=] {
        field->setAccessibleDescription(mark->isHidden()
                                            ? description()
                                            : Words::tr("Falscheingabe: keine gültige Zahl. %1").arg(description()));
    };
    const auto update = [=, &form](const QString& typed) {
        describe();
        if (!mark->isHidden() && !*invalid) {
            field->setProperty(ValidAgainProperty, false);
            Accessibility::Announce(
                field, form.RunDepth > 0 ? Words::tr("Ungültige Eingabe: %1 ist keine gültige Zahl; der Lauf geht mit "
                                                     "dem bisherigen Wert weiter")
                                               .arg(field->text())
                                         : Words::tr("Ungültige Eingabe: %1 ist keine gültige Zahl").arg(field->text()));
        } else if (mark->isHidden() && *invalid && !field->text().isEmpty()) {
            field->setProperty(ValidAgainProperty, true);
        }
        // An emptied field is not yet valid again: the next number is.
        *invalid = !mark->isHidden() || (*invalid && field->text().isEmpty());
        // Connected after the field's handler: a text it replaced arrives
        // here once the replacement has been handled.
        long double was = 0, is = 0;
        if (typed != field->text() && Numbers::TryParse(typed, was) && Numbers::TryParse(field->text(), is) &&
            was != is && (was < 0 || was > most()))
            Accessibility::Announce(field, Words::tr("%1 liegt außerhalb des Bereichs: auf %2 gesetzt")
                                               .arg(typed, withUnit(field->text())));
    };
    // Connected after the field's handler, which shows or hides the mark.
    QObject::connect(field, &QLineEdit::textChanged, field, update);
    new ValidAgainOnLeaving(field, withUnit);
    update(field->text());
    return describe;
}

}  // namespace

void TForm1::DescribeControls() {
    const auto name = [](QWidget* w, const QString& text) { w->setAccessibleName(text); };

    // Heard with the window's title as the program starts.
    setAccessibleDescription(Words::tr("Simulation eines Zyklotrons. F1 öffnet die Tastaturhilfe."));

    // ---- parameters
    name(ScrollBar2, Words::tr("Beschleunigungsspannung"));
    name(ScrollBar3, Words::tr("Magnetfeld"));
    name(ScrollBar4, Words::tr("Zyklotronfrequenz"));
    name(ScrollBar1, Words::tr("Simulationsgeschwindigkeit"));
    Accessibility::SetValueText(ScrollBar2, [](int p) { return Volts(Numbers::FormatInt(p)); });
    Accessibility::SetValueText(ScrollBar3, [](int p) { return Teslas(Numbers::FormatGeneral(p / 10000.0L)); });
    Accessibility::SetValueText(ScrollBar4, [](int p) { return Megahertz(Numbers::FormatGeneral(p / 10000.0L)); });
    Accessibility::SetValueText(ScrollBar1,
                                [](int p) { return Words::tr("%1 von 1000").arg(Numbers::FormatInt(p)); });
    ScrollBar2->setAccessibleDescription(
        Words::tr("Scheitelwert der Wechselspannung an den Elektroden, 0 bis 1200 Volt"));
    ScrollBar3->setAccessibleDescription(Words::tr("Stärke des Magnetfelds, 0 bis 0,4 Tesla"));
    ScrollBar4->setAccessibleDescription(Words::tr("Frequenz der Wechselspannung an den Elektroden"));
    ScrollBar1->setAccessibleDescription(
        Words::tr("Tempo der Darstellung: 1000 ist am schnellsten, 0 am langsamsten"));

    name(Edit2, Words::tr("Beschleunigungsspannung in Volt"));
    name(Edit3, Words::tr("Magnetfeld in Tesla"));
    name(Edit4, Words::tr("Zyklotronfrequenz in Megahertz"));
    DescribeParameterField(
        *this, Edit2, Label23, [] { return Words::tr("0 bis 1200"); }, Volts, [] { return Model::VoltageMaximum; });
    DescribeParameterField(
        *this, Edit3, Label24, [] { return Words::tr("0 bis 0,4, mit Dezimalkomma"); }, Teslas,
        [] { return 0.4L; });
    // Typed, at most 6 MHz; for helium nuclei the slider's lower maximum.
    const auto frequencyMost = [this] { return std::min(6.0L, ScrollBar4->maximum() / 10000.0L); };
    const auto describeFrequency = DescribeParameterField(
        *this, Edit4, Label25,
        [frequencyMost] {
            return Words::tr("0,1 bis %1, mit Dezimalkomma").arg(Numbers::FormatGeneral(frequencyMost()));
        },
        Megahertz, [this] { return ScrollBar4->maximum() / 10000.0L; });
    connect(ScrollBar4, &QScrollBar::rangeChanged, this, describeFrequency);
    // What the buttons that compute a setting set, and a frequency that a
    // particle's lower maximum brings down (its slider is clamped right
    // after its range shrinks).
    connect(Button12, &QPushButton::clicked, this, [this] {
        Accessibility::Announce(this, Words::tr("Magnetfeld auf %1 Tesla gesetzt").arg(Edit3->text()));
    });
    connect(Button13, &QPushButton::clicked, this, [this] {
        Accessibility::Announce(this, Words::tr("Frequenz auf %1 Megahertz gesetzt").arg(Edit4->text()));
    });
    connect(ScrollBar4, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (ScrollBar4->value() <= maximum) return;
        const QString most = Numbers::FormatGeneral(maximum / 10000.0L);
        Accessibility::Announce(
            this, RadioButton2->isChecked()
                      ? Words::tr("Frequenz auf %1 Megahertz gesetzt, das Höchste für Helium-Kerne").arg(most)
                      : Words::tr("Frequenz auf %1 Megahertz gesetzt, das Höchste für Protonen").arg(most));
    });

    name(SpeedButton1, Words::tr("Magnetfeld aus der Zeichenebene heraus"));
    name(SpeedButton2, Words::tr("Magnetfeld in die Zeichenebene hinein"));
    SpeedButton1->setToolTip(
        Words::tr("Richtet das Magnetfeld aus der Zeichenebene heraus (Pfeiltasten: Richtung wechseln)"));
    SpeedButton2->setToolTip(
        Words::tr("Richtet das Magnetfeld in die Zeichenebene hinein (Pfeiltasten: Richtung wechseln)"));
    name(Button12, Words::tr("Optimales Magnetfeld berechnen"));
    name(Button13, Words::tr("Optimale Frequenz berechnen"));
    Button12->setToolTip(
        Words::tr("Berechnet das Magnetfeld, zu dem die eingestellte Frequenz die Zyklotronfrequenz ist"));
    Button13->setToolTip(Words::tr("Berechnet die Zyklotronfrequenz zum eingestellten Magnetfeld"));
    name(Button1, Words::tr("Beschleunigungsspannung auf null"));
    name(Button3, Words::tr("Magnetfeld auf null"));
    Button1->setAccessibleDescription(Words::tr("Nicht sichtbar: setzt die Spannung auf null und startet einen Lauf"));
    Button3->setAccessibleDescription(
        Words::tr("Nicht sichtbar: setzt das Magnetfeld auf null und startet einen Lauf"));

    name(RadioButton1, Words::tr("Protonen"));
    name(RadioButton2, Words::tr("Helium-Kerne"));
    RadioButton1->setAccessibleDescription(Words::tr("Teilchen mit der Masse und der Ladung eines Protons"));
    RadioButton2->setAccessibleDescription(
        Words::tr("Teilchen mit etwa vier Protonenmassen und zwei Elementarladungen"));

    // ---- run
    name(Button6, Words::tr("START"));
    name(Button14, Words::tr("Pause"));
    name(Button15, Words::tr("Weiter"));
    name(Button7, Words::tr("Löschen"));
    name(Button4, Words::tr("Info"));
    name(CheckBox1, Words::tr("Bahnkurve zeichnen"));
    Button6->setAccessibleDescription(Words::tr("Startet einen Lauf mit den eingestellten Werten"));
    Button14->setAccessibleDescription(Words::tr("Hält den Lauf an und zeigt die Ergebnisse"));
    Button15->setAccessibleDescription(Words::tr("Setzt den angehaltenen Lauf fort"));
    Button7->setAccessibleDescription(Words::tr("Beendet den Lauf und leert Bahn, Spannungskurve und Ergebnisse"));
    Button4->setAccessibleDescription(Words::tr("Öffnet die Informationsseite"));
    CheckBox1->setAccessibleDescription(Words::tr("Zeichnet die Bahn des Teilchens in die Draufsicht"));
    // Only the button's own click: START clears too, and says that it starts.
    connect(Button7, &QPushButton::clicked, this, [this] { Accessibility::Announce(this, Words::tr("Lauf gelöscht")); });

    // ---- results
    name(Edit1, Words::tr("Geschwindigkeit in Millionen Metern pro Sekunde"));
    name(Edit6, Words::tr("Kinetische Energie in Kiloelektronenvolt"));
    name(Edit5, Words::tr("Zeit in Mikrosekunden"));
    name(Edit7, Words::tr("Krümmungsradius in Metern"));
    name(Button9, Words::tr("t-v und t-E Diagramme"));
    Button9->setAccessibleDescription(Words::tr("Öffnet die Diagramme der Geschwindigkeit und der Energie über der Zeit"));

    // ---- trace
    name(Button18, Words::tr("Spannungskurve ausblenden"));
    name(Button19, Words::tr("Spannungskurve einblenden"));

    // ---- diagrams
    name(Button5, Words::tr("Diagramme schließen"));
    struct Zoom {
        UpDown* control;
        const char* axis;     // "t-Achse des t-v-Diagramms"
        const char* larger;   // what zooming in shows
        const char* smaller;  // what zooming out shows
    };
    const Zoom zooms[]{
        {UpDown2, QT_TRANSLATE_NOOP("SpokenTexts", "t-Achse des t-v-Diagramms"),
         QT_TRANSLATE_NOOP("SpokenTexts", "kürzerer Zeitabschnitt"),
         QT_TRANSLATE_NOOP("SpokenTexts", "längerer Zeitabschnitt")},
        {UpDown1, QT_TRANSLATE_NOOP("SpokenTexts", "v-Achse des t-v-Diagramms"),
         QT_TRANSLATE_NOOP("SpokenTexts", "kleinerer Geschwindigkeitsbereich"),
         QT_TRANSLATE_NOOP("SpokenTexts", "größerer Geschwindigkeitsbereich")},
        {UpDown3, QT_TRANSLATE_NOOP("SpokenTexts", "t-Achse des t-E-Diagramms"),
         QT_TRANSLATE_NOOP("SpokenTexts", "kürzerer Zeitabschnitt"),
         QT_TRANSLATE_NOOP("SpokenTexts", "längerer Zeitabschnitt")},
        {UpDown4, QT_TRANSLATE_NOOP("SpokenTexts", "E-Achse des t-E-Diagramms"),
         QT_TRANSLATE_NOOP("SpokenTexts", "kleinerer Energiebereich"),
         QT_TRANSLATE_NOOP("SpokenTexts", "größerer Energiebereich")},
    };
    const auto translated = [](const char* text) { return QCoreApplication::translate("SpokenTexts", text); };
    for (const Zoom& z : zooms) {
        const QString axis = translated(z.axis);
        name(z.control, Words::tr("Zoom der %1").arg(axis));
        z.control->setAccessibleDescription(Words::tr("Pfeiltaste rechts vergrößert, links verkleinert"));
        // A larger position gives a shorter axis: the right arrow zooms in.
        name(z.control->RightArrow(), Words::tr("%1 vergrößern").arg(axis));
        name(z.control->LeftArrow(), Words::tr("%1 verkleinern").arg(axis));
        z.control->RightArrow()->setToolTip(
            Words::tr("%1 vergrößern: %2 (Pfeiltaste rechts)").arg(axis, translated(z.larger)));
        z.control->LeftArrow()->setToolTip(
            Words::tr("%1 verkleinern: %2 (Pfeiltaste links)").arg(axis, translated(z.smaller)));
    }
    const auto timeAxis = [](int p) {
        return Words::tr("Stufe %1 von 10: Zeitachse bis %2 Mikrosekunden").arg(p).arg(Tenths((11 - p) * 0.8L));
    };
    Accessibility::SetValueText(UpDown2, timeAxis);
    Accessibility::SetValueText(UpDown3, timeAxis);
    Accessibility::SetValueText(UpDown1, [](int p) {
        return Words::tr("Stufe %1 von 10: Geschwindigkeitsachse bis %2 Millionen Meter pro Sekunde")
            .arg(p)
            .arg(Tenths((11 - p) * 0.4L));
    });
    Accessibility::SetValueText(UpDown4, [](int p) {
        return Words::tr("Stufe %1 von 8: Energieachse bis %2 Kiloelektronenvolt").arg(p).arg(5 * (9 - p));
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{SpeedButton1, SpeedButton2, RadioButton1,
                                                                       RadioButton2})
        EnterGroupAtChecked(b);
    for (QWidget* c : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton2),
                       static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(UpDown2),
                       static_cast<QWidget*>(UpDown3), static_cast<QWidget*>(UpDown4)})
        FocusMarks::AddRing(c, FocusLight, FocusDark);
    // Every other Tab stop: Qt's blue frame is 1.9 : 1 on the grey, and the
    // read-only result fields show none at all.
    FocusMarks::MarkKeyboardFocus(Page, FocusLight, FocusDark);

    // ---- information page
    name(Button8, Words::tr("Zurück"));
    Button8->setAccessibleDescription(Words::tr("Schließt die Informationsseite"));
    name(Image5, Words::tr("Bild der Informationsseite"));
    name(InfoText, Words::tr("Informationsseite: Das Zyklotron"));
    InfoText->setAccessibleDescription(Words::tr("Pfeiltasten: Zeile für Zeile lesen; Esc: zurück"));

    // ---- groups
    name(Panel1, Words::tr("Einstellungen"));
    name(Panel6, Words::tr("Teilchenart"));
    name(Panel3, Words::tr("Ablauf"));
    name(Panel2, Words::tr("Ergebnisse"));
    name(Panel20, Words::tr("Abdeckung der Spannungskurve"));
    name(Panel5, Words::tr("Diagramme"));
    name(Panel7, Words::tr("Zoom des t-v-Diagramms"));
    name(Panel8, Words::tr("Zoom des t-E-Diagramms"));
    name(Panel4, Words::tr("Informationsseite"));

    // The captions and units drawn beside the controls say what the
    // controls' names say already. Orca reads the labels of a group that
    // label nothing as the focus enters it (those of three words or more:
    // "Radius of curvature"), after the group's name.
    for (QLabel* caption : {Label9, Label10, Label6, Label7, Label8, Label11, Label22, Label26, Label15, Label16,
                            Label18, Label19, Label20, Label21, Label17, Label28, Label29, Label5, Label1, Label13,
                            Label12, Label4, Label3, Label14, Label30, Label27, Label31, Label32, Label33})
        Accessibility::SetReadElsewhere(caption);

    // ---- pictures
    name(PaintBox1, Words::tr("Bahn des Teilchens im Zyklotron"));
    name(PaintBox2, Words::tr("Spannungskurve"));
    name(Image4, Words::tr("t-v-Diagramm"));
    name(Image7, Words::tr("t-E-Diagramm"));
    name(Image2, Words::tr("Die Elektroden des Zyklotrons von oben"));
    name(Image8, Words::tr("Raster der Spannungskurve"));
    name(Image12, Words::tr("Linke Elektrode: Pluspol"));
    name(Image14, Words::tr("Rechte Elektrode: Minuspol"));
    name(Image11, Words::tr("Linke Elektrode: Minuspol"));
    name(Image13, Words::tr("Rechte Elektrode: Pluspol"));
    // The signs change with the voltage, many times a second during a run.
    for (QWidget* signs : {static_cast<QWidget*>(Panel16), static_cast<QWidget*>(Panel18)})
        Accessibility::SetQuiet(signs);
    name(Image3, Words::tr("Das Magnetfeld zeigt aus der Zeichenebene heraus"));
    name(Image10, Words::tr("Das Magnetfeld zeigt in die Zeichenebene hinein"));
    name(Image6, Words::tr("Masse gleich der Protonenmasse"));
    name(Image15, Words::tr("Masse etwa vier Protonenmassen"));
    // The units drawn beside the fields and on the diagrams' axes, in
    // words: a screen reader reviewing the page reads them.
    name(Image1, Words::tr("Millionen"));
    name(Label16, Words::tr("Meter pro Sekunde"));
    name(Label19, Words::tr("Mikro"));
    name(Label17, Words::tr("Sekunden"));
    name(Label21, Words::tr("Kiloelektronenvolt"));
    name(Label29, Words::tr("Meter"));
    name(Label11, Words::tr("Megahertz"));
    name(Label3, Words::tr("v in Millionen Metern pro Sekunde"));
    name(Label13, Words::tr("Energie in Kiloelektronenvolt"));
    name(Label4, Words::tr("Zeit in Mikrosekunden"));
    name(Label12, Words::tr("Zeit in Mikrosekunden"));

    // The views' descriptions follow the result fields (filled at a pause and
    // at the end of a run, emptied by START and Löschen: the readouts describe
    // the views once they are all written), the trace cover and the drawing
    // of the diagrams.
    connect(Button18, &QPushButton::clicked, this, [this] { DescribeViews(); });
    connect(Button19, &QPushButton::clicked, this, [this] { DescribeViews(); });
    connect(Button9, &QPushButton::clicked, this, [this] { DescribeDiagrams(); });
    DescribeViews();
    DescribeDiagrams();
}

QLineEdit* TForm1::RefusedField() const {
    for (const auto& [field, mark] : {std::pair<QLineEdit*, QLabel*>{Edit2, Label23}, {Edit3, Label24}, {Edit4, Label25}})
        if (!mark->isHidden()) return field;
    return nullptr;
}

QString TForm1::RefusalSpoken() const {
    QLineEdit* field = RefusedField();
    if (!field) return QString();
    const QString setting = field == Edit2 ? Words::tr("Beschleunigungsspannung")
                            : field == Edit3 ? Words::tr("Magnetfeld")
                                             : Words::tr("Zyklotronfrequenz");
    //: What a screen reader hears of the box that refuses START: the field and its content.
    return Words::tr("Falsche Eingabe. %1: %2 ist keine Zahl. Nach OK steht der Fokus in diesem Feld")
        .arg(setting, field->text());
}

void TForm1::TellEntriesValidAgain() {
    TellValidAgain(Edit2, Volts);
    TellValidAgain(Edit3, Teslas);
    TellValidAgain(Edit4, Megahertz);
}