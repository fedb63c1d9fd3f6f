// What a screen reader hears: German names and descriptions of the controls,
// values with their units, tooltips on the controls that show no word for
// what they do, and descriptions of the views that tell the last run's outcome.

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Focus.h"
#include "toolkit/FocusMarks.h"
#include "toolkit/Numbers.h"
#include "ui/Form1.h"
#include "ui/pictures/Pictures.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The focus mark: white shows on the grey and teal grounds, black on the
// white fields, the light orbit face and the buttons.
const QColor FocusLight(255, 255, 255);
const QColor FocusDark(0, 0, 0);

const char* const NoResult = "Noch kein Ergebnis; es erscheint bei Pause und am Ende eines Laufs.";

QString Reading(const QLineEdit* field) { return field->text().trimmed(); }

QString Tenths(long double v) { return Numbers::FormatFixed(v, 1); }

// A description that stays the same sends no event: a screen reader would
// hear of every view at each update of the results.
void Describe(QWidget* w, const QString& description) {
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

// The parameter fields say what the error mark next to them says, and a
// screen reader hears it once as the entry turns invalid (Qt 6.4 has no
// invalid-entry state to set on the field), and once as it is valid again;
// during a run it hears that the run goes on with the value it had. A value
// the field's handler brought into range is said as set.
// Returns what sets the description anew, for a range that changes.
std::function<void()> DescribeParameterField(const TForm1& form, QLineEdit* field, const QLabel* mark,
                                             std::function<QString()> description, const QString& unit,
                                             std::function<long double()> most) {
    const auto invalid = std::make_shared<bool>(false);
    const auto describe = [=] {
        field->setAccessibleDescription(mark->isHidden() ? description()
                                                         : QString::fromUtf8("Falscheingabe: keine gültige Zahl. ") +
                                                               description());
    };
    const auto update = [=, &form](const QString& typed) {
        describe();
        if (!mark->isHidden() && !*invalid) {
            QString said = QString::fromUtf8("Ungültige Eingabe: %1 ist keine gültige Zahl").arg(field->text());
            if (form.RunDepth > 0) said += QString::fromUtf8("; der Lauf geht mit dem bisherigen Wert weiter");
            Accessibility::Announce(field, said);
        } else if (mark->isHidden() && *invalid && !field->text().isEmpty()) {
            Accessibility::Announce(field, QString::fromUtf8("Eingabe wieder gültig: %1 %2").arg(field->text(), unit));
        }
        *invalid = !mark->isHidden();
        // Connected after the field's handler: a text it replaced arrives
        // here once the replacement has been handled.
        long double was = 0, is = 0;
        if (typed != field->text() && Numbers::TryParse(typed, was) && Numbers::TryParse(field->text(), is) &&
            was != is && (was < 0 || was > most()))
            Accessibility::Announce(field, QString::fromUtf8("%1 liegt außerhalb des Bereichs: auf %2 %3 gesetzt")
                                               .arg(typed, field->text(), unit));
    };
    // Connected after the field's handler, which shows or hides the mark.
    QObject::connect(field, &QLineEdit::textChanged, field, update);
    update(field->text());
    return describe;
}

}  // namespace

void TForm1::DescribeControls() {
    const auto u8 = [](const char* s) { return QString::fromUtf8(s); };
    const auto name = [](QWidget* w, const QString& text) { w->setAccessibleName(text); };

    // Heard with the window's title as the program starts.
    setAccessibleDescription(u8("Simulation eines Zyklotrons. F1 öffnet die Tastaturhilfe."));

    // ---- parameters
    name(ScrollBar2, "Beschleunigungsspannung");
    name(ScrollBar3, "Magnetfeld");
    name(ScrollBar4, "Zyklotronfrequenz");
    name(ScrollBar1, "Simulationsgeschwindigkeit");
    Accessibility::SetValueText(ScrollBar2, [](int p) { return Numbers::FormatInt(p) + " Volt"; });
    Accessibility::SetValueText(ScrollBar3, [](int p) { return Numbers::FormatGeneral(p / 10000.0L) + " Tesla"; });
    Accessibility::SetValueText(ScrollBar4,
                                [](int p) { return Numbers::FormatGeneral(p / 10000.0L) + " Megahertz"; });
    Accessibility::SetValueText(ScrollBar1, [](int p) { return Numbers::FormatInt(p) + " von 1000"; });
    ScrollBar2->setAccessibleDescription("Scheitelwert der Wechselspannung an den Elektroden, 0 bis 1200 Volt");
    ScrollBar3->setAccessibleDescription(u8("Stärke des Magnetfelds, 0 bis 0,4 Tesla"));
    ScrollBar4->setAccessibleDescription("Frequenz der Wechselspannung an den Elektroden");
    ScrollBar1->setAccessibleDescription("Tempo der Darstellung: 1000 ist am schnellsten, 0 am langsamsten");

    name(Edit2, "Beschleunigungsspannung in Volt");
    name(Edit3, "Magnetfeld in Tesla");
    name(Edit4, "Zyklotronfrequenz in Megahertz");
    DescribeParameterField(
        *this, Edit2, Label23, [] { return QString("0 bis 1200"); }, "Volt", [] { return Model::VoltageMaximum; });
    DescribeParameterField(
        *this, Edit3, Label24, [] { return QString("0 bis 0,4, mit Dezimalkomma"); }, "Tesla", [] { return 0.4L; });
    // Typed, at most 6 MHz; for helium nuclei the slider's lower maximum.
    const auto frequencyMost = [this] { return std::min(6.0L, ScrollBar4->maximum() / 10000.0L); };
    const auto describeFrequency = DescribeParameterField(
        *this, Edit4, Label25,
        [frequencyMost] {
            return QString("0,1 bis %1, mit Dezimalkomma").arg(Numbers::FormatGeneral(frequencyMost()));
        },
        "Megahertz", [this] { return ScrollBar4->maximum() / 10000.0L; });
    connect(ScrollBar4, &QScrollBar::rangeChanged, this, describeFrequency);
    // What the buttons that compute a setting set, and a frequency that a
    // particle's lower maximum brings down (its slider is clamped right
    // after its range shrinks).
    connect(Button12, &QPushButton::clicked, this, [this] {
        Accessibility::Announce(this, QString::fromUtf8("Magnetfeld auf %1 Tesla gesetzt").arg(Edit3->text()));
    });
    connect(Button13, &QPushButton::clicked, this, [this] {
        Accessibility::Announce(this, QString::fromUtf8("Frequenz auf %1 Megahertz gesetzt").arg(Edit4->text()));
    });
    connect(ScrollBar4, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (ScrollBar4->value() <= maximum) return;
        const QString most = Numbers::FormatGeneral(maximum / 10000.0L);
        Accessibility::Announce(this, QString::fromUtf8("Frequenz auf %1 Megahertz gesetzt, das Höchste für %2")
                                          .arg(most, RadioButton2->isChecked() ? QString::fromUtf8("Helium-Kerne") : QString::fromUtf8("Protonen")));
    });

    name(SpeedButton1, "Magnetfeld aus der Zeichenebene heraus");
    name(SpeedButton2, "Magnetfeld in die Zeichenebene hinein");
    SpeedButton1->setToolTip("Richtet das Magnetfeld aus der Zeichenebene heraus (Pfeiltasten: Richtung wechseln)");
    SpeedButton2->setToolTip("Richtet das Magnetfeld in die Zeichenebene hinein (Pfeiltasten: Richtung wechseln)");
    name(Button12, "Optimales Magnetfeld berechnen");
    name(Button13, "Optimale Frequenz berechnen");
    Button12->setToolTip("Berechnet das Magnetfeld, zu dem die eingestellte Frequenz die Zyklotronfrequenz ist");
    Button13->setToolTip("Berechnet die Zyklotronfrequenz zum eingestellten Magnetfeld");
    name(Button1, "Beschleunigungsspannung auf null");
    name(Button3, "Magnetfeld auf null");
    Button1->setAccessibleDescription("Nicht sichtbar: setzt die Spannung auf null und startet einen Lauf");
    Button3->setAccessibleDescription("Nicht sichtbar: setzt das Magnetfeld auf null und startet einen Lauf");

    name(RadioButton1, "Protonen");
    name(RadioButton2, "Helium-Kerne");
    RadioButton1->setAccessibleDescription("Teilchen mit der Masse und der Ladung eines Protons");
    RadioButton2->setAccessibleDescription("Teilchen mit etwa vier Protonenmassen und zwei Elementarladungen");

    // ---- run
    name(Button6, "START");
    name(Button14, "Pause");
    name(Button15, "Weiter");
    name(Button7, u8("Löschen"));
    name(Button4, "Info");
    name(CheckBox1, "Bahnkurve zeichnen");
    Button6->setAccessibleDescription("Startet einen Lauf mit den eingestellten Werten");
    Button14->setAccessibleDescription("Hält den Lauf an und zeigt die Ergebnisse");
    Button15->setAccessibleDescription("Setzt den angehaltenen Lauf fort");
    Button7->setAccessibleDescription("Beendet den Lauf und leert Bahn, Spannungskurve und Ergebnisse");
    Button4->setAccessibleDescription(u8("Öffnet die Informationsseite"));
    CheckBox1->setAccessibleDescription("Zeichnet die Bahn des Teilchens in die Draufsicht");
    // Only the button's own click: START clears too, and says that it starts.
    connect(Button7, &QPushButton::clicked, this,
            [this] { Accessibility::Announce(this, QString::fromUtf8("Lauf gelöscht")); });

    // ---- results
    name(Edit1, "Geschwindigkeit in Millionen Metern pro Sekunde");
    name(Edit6, "Kinetische Energie in Kiloelektronenvolt");
    name(Edit5, "Zeit in Mikrosekunden");
    name(Edit7, u8("Krümmungsradius in Metern"));
    name(Button9, "t-v und t-E Diagramme");
    Button9->setAccessibleDescription(u8("Öffnet die Diagramme der Geschwindigkeit und der Energie über der Zeit"));

    // ---- trace
    name(Button18, "Spannungskurve ausblenden");
    name(Button19, "Spannungskurve einblenden");

    // ---- diagrams
    name(Button5, u8("Diagramme schließen"));
    struct Zoom {
        UpDown* control;
        const char* axis;     // "t-Achse des t-v-Diagramms"
        const char* larger;   // what zooming in shows
        const char* smaller;  // what zooming out shows
    };
    const Zoom zooms[]{
        {UpDown2, "t-Achse des t-v-Diagramms", "kürzerer Zeitabschnitt", "längerer Zeitabschnitt"},
        {UpDown1, "v-Achse des t-v-Diagramms", "kleinerer Geschwindigkeitsbereich", "größerer Geschwindigkeitsbereich"},
        {UpDown3, "t-Achse des t-E-Diagramms", "kürzerer Zeitabschnitt", "längerer Zeitabschnitt"},
        {UpDown4, "E-Achse des t-E-Diagramms", "kleinerer Energiebereich", "größerer Energiebereich"},
    };
    for (const Zoom& z : zooms) {
        const QString axis = u8(z.axis);
        name(z.control, "Zoom der " + axis);
        z.control->setAccessibleDescription(u8("Pfeiltaste rechts vergrößert, links verkleinert"));
        // A larger position gives a shorter axis: the right arrow zooms in.
        name(z.control->RightArrow(), axis + u8(" vergrößern"));
        name(z.control->LeftArrow(), axis + " verkleinern");
        z.control->RightArrow()->setToolTip(axis + u8(" vergrößern: ") + u8(z.larger) + " (Pfeiltaste rechts)");
        z.control->LeftArrow()->setToolTip(axis + " verkleinern: " + u8(z.smaller) + " (Pfeiltaste links)");
    }
    const auto timeAxis = [](int p) {
        return QString("Stufe %1 von 10: Zeitachse bis %2 Mikrosekunden").arg(p).arg(Tenths((11 - p) * 0.8L));
    };
    Accessibility::SetValueText(UpDown2, timeAxis);
    Accessibility::SetValueText(UpDown3, timeAxis);
    Accessibility::SetValueText(UpDown1, [](int p) {
        return QString("Stufe %1 von 10: Geschwindigkeitsachse bis %2 Millionen Meter pro Sekunde")
            .arg(p)
            .arg(Tenths((11 - p) * 0.4L));
    });
    Accessibility::SetValueText(UpDown4, [](int p) {
        return QString("Stufe %1 von 8: Energieachse bis %2 Kiloelektronenvolt").arg(p).arg(5 * (9 - p));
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
    name(Button8, u8("Zurück"));
    Button8->setAccessibleDescription(u8("Schließt die Informationsseite"));
    name(Image5, "Bild der Informationsseite");
    name(InfoText, "Informationsseite: Das Zyklotron");
    InfoText->setAccessibleDescription(u8("Pfeiltasten: Zeile für Zeile lesen; Esc: zurück"));

    // ---- groups
    name(Panel1, "Einstellungen");
    name(Panel6, "Teilchenart");
    name(Panel3, "Ablauf");
    name(Panel2, "Ergebnisse");
    name(Panel20, "Abdeckung der Spannungskurve");
    name(Panel5, "Diagramme");
    name(Panel7, "Zoom des t-v-Diagramms");
    name(Panel8, "Zoom des t-E-Diagramms");
    name(Panel4, "Informationsseite");

    // ---- pictures
    name(PaintBox1, "Bahn des Teilchens im Zyklotron");
    name(PaintBox2, "Spannungskurve");
    name(Image4, "t-v-Diagramm");
    name(Image7, "t-E-Diagramm");
    name(Image2, "Die Elektroden des Zyklotrons von oben");
    name(Image8, "Raster der Spannungskurve");
    name(Image12, "Linke Elektrode: Pluspol");
    name(Image14, "Rechte Elektrode: Minuspol");
    name(Image11, "Linke Elektrode: Minuspol");
    name(Image13, "Rechte Elektrode: Pluspol");
    // The signs change with the voltage, many times a second during a run.
    for (QWidget* signs : {static_cast<QWidget*>(Panel16), static_cast<QWidget*>(Panel18)})
        Accessibility::SetQuiet(signs);
    name(Image3, "Das Magnetfeld zeigt aus der Zeichenebene heraus");
    name(Image10, "Das Magnetfeld zeigt in die Zeichenebene hinein");
    name(Image6, "Masse gleich der Protonenmasse");
    name(Image15, "Masse etwa vier Protonenmassen");
    name(Image1, u8("10⁶"));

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

void TForm1::AnnounceRunEnd(bool dropped) {
    QString text = QString::fromUtf8("Das Teilchen hat das Zyklotron nach %1 µs mit %2 keV verlassen")
                       .arg(Reading(Edit5), Reading(Edit6));
    // In the same sentence: a second announcement would replace the first.
    if (dropped)
        text += QString::fromUtf8(". Die Messreihe ist voll; ihr ältester Lauf wurde entfernt");
    Accessibility::Announce(this, text);
}

void TForm1::DescribeViews() {
    const QString speed = Reading(Edit1), energy = Reading(Edit6), time = Reading(Edit5), radius = Reading(Edit7);
    // A field with a reading is heard by its name, with the unit, and its
    // text: a description would say the reading again.
    for (QLineEdit* field : {Edit1, Edit6, Edit5, Edit7})
        Describe(field, Reading(field).isEmpty() ? QString::fromUtf8(NoResult) : QString());

    // The fields hold a reading after a pause or at the end of a run.
    const bool hasReading = !time.isEmpty();
    const bool left = !Model::InsideRim(State);
    QString outcome;
    if (hasReading && left)
        outcome = QString(" Letzter Lauf: Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 "
                          "Kiloelektronenvolt und %3 Millionen Metern pro Sekunde verlassen.")
                      .arg(time, energy, speed);
    else if (hasReading)
        outcome = QString(" Angehalten nach %1 Mikrosekunden, bei %2 Kiloelektronenvolt und %3 Millionen Metern "
                          "pro Sekunde.")
                      .arg(time, energy, speed);
    if (hasReading && !radius.isEmpty())
        outcome += QString::fromUtf8(" Krümmungsradius der Bahn zuletzt %1 Meter.").arg(radius);

    Describe(PaintBox1,
        QString::fromUtf8("Draufsicht auf die beiden D-förmigen Elektroden des Zyklotrons, Radius 6 cm, mit dem "
                          "Beschleunigungsspalt dazwischen; während eines Laufs zeichnet sich die Bahn des "
                          "Teilchens ein, ein roter Punkt zeigt das Teilchen.") +
        outcome);

    QString trace = QString::fromUtf8(
        "Wechselspannung an den Elektroden über der Zeit, wie auf einem Oszilloskop, in Abschnitten von 2,5 "
        "Mikrosekunden; weiße Streifen zeigen, wann das Teilchen im Beschleunigungsspalt ist.");
    if (!Panel20->isHidden()) trace += QString::fromUtf8(" Zurzeit verdeckt; „einblenden“ zeigt sie.");
    if (hasReading && left)
        trace += QString(" Der letzte Lauf dauerte %1 Mikrosekunden.").arg(time);
    else if (hasReading)
        trace += QString(" Angehalten nach %1 Mikrosekunden.").arg(time);
    Describe(PaintBox2, trace);
    // The diagrams are drawn from the samples whether they are open or not.
    DescribeDiagrams();
}

void TForm1::DescribeDiagrams() {
    const SimulationState& s = State;
    const int count = s.SampleCount - 1;  // the samples 1..count, as the diagrams draw them
    const long double timeSpan = (11 - UpDown2->Position()) * 0.8L, speedSpan = (11 - UpDown1->Position()) * 0.4L;
    const long double energyTimeSpan = (11 - UpDown3->Position()) * 0.8L;
    const int energySpan = 5 * (9 - UpDown4->Position());
    const auto keV = [&s](double v) { return Model::KineticEnergyKeV(s.Mass, v); };

    QString speed = QString("Geschwindigkeit des Teilchens über der Zeit; Zeitachse bis %1 Mikrosekunden, "
                            "Geschwindigkeitsachse bis %2 Millionen Meter pro Sekunde. ")
                        .arg(Tenths(timeSpan), Tenths(speedSpan));
    QString energy = QString::fromUtf8("Kinetische Energie des Teilchens über der Zeit; Zeitachse bis %1 "
                                       "Mikrosekunden, Energieachse bis %2 Kiloelektronenvolt. ")
                         .arg(Tenths(energyTimeSpan))
                         .arg(energySpan);
    if (count < 1) {
        speed += "Noch keine Messwerte, also keine Kurve.";
        energy += "Noch keine Messwerte, also keine Kurve.";
    } else {
        const SpeedSample& last = s.Samples[count];
        double top = 0;
        for (int k = 1; k <= count; ++k) top = std::max(top, s.Samples[k].Speed);
        const QString end = Numbers::FormatFixed(last.Time * 1e6L, 2);
        speed += QString::fromUtf8("Die Kurve aus %1 Messwerten reicht bis %2 Mikrosekunden; die Geschwindigkeit ist "
                                   "dort %3 und höchstens %4 Millionen Meter pro Sekunde.")
                     .arg(count)
                     .arg(end, Numbers::FormatFixed(last.Speed / 1e6L, 3), Numbers::FormatFixed(top / 1e6L, 3));
        energy += QString::fromUtf8("Die Kurve aus %1 Messwerten reicht bis %2 Mikrosekunden; die Energie ist dort "
                                    "%3 und höchstens %4 Kiloelektronenvolt.")
                      .arg(count)
                      .arg(end, Numbers::FormatFixed(keV(last.Speed), 2), Numbers::FormatFixed(keV(top), 2));
        const long double endTime = last.Time * 1e6L;
        if (endTime > timeSpan || top / 1e6L > speedSpan) speed += " Sie reicht über den Ausschnitt hinaus.";
        if (endTime > energyTimeSpan || keV(top) > energySpan) energy += " Sie reicht über den Ausschnitt hinaus.";
        // The staircase: each gap passage a step, the field does no work in
        // between. Off resonance some passages brake it.
        if (const int n = s.GapPassages; n > 0) {
            bool falls = false;
            double most = 0;
            for (int k = 1; k <= count && !falls; ++k) {
                falls = s.Samples[k].Speed < most * (1 - 1e-3);
                most = std::max(most, s.Samples[k].Speed);
            }
            const QString passages = n == 1 ? QString::fromUtf8(" 1 Spaltdurchgang: dabei ")
                                            : QString::fromUtf8(" %1 Spaltdurchgänge: bei jedem ").arg(n);
            const QString change = falls ? QString::fromUtf8("steigt oder fällt %1 in einer Stufe, von %2 auf %3")
                                         : QString::fromUtf8("steigt %1 in einer Stufe an, von %2 auf %3");
            const SpeedSample& first = s.Samples[1];
            speed += passages + change.arg(QString::fromUtf8("die Geschwindigkeit"),
                                           Numbers::FormatFixed(first.Speed / 1e6L, 3),
                                           Numbers::FormatFixed(last.Speed / 1e6L, 3)) +
                     QString::fromUtf8(" Millionen Meter pro Sekunde.");
            energy += passages + change.arg(QString::fromUtf8("die Energie"), Numbers::FormatFixed(keV(first.Speed), 2),
                                            Numbers::FormatFixed(keV(last.Speed), 2)) +
                      QString::fromUtf8(" Kiloelektronenvolt.");
        }
    }
    Describe(Image4, speed);
    Describe(Image7, energy);
}
