// What a screen reader hears of the runs: the end of a run, where a run
// stands, and the descriptions of the views that tell the last run's outcome.
// German is the source language; every sentence is whole, so a translation
// can order its words.

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Numbers.h"
#include "ui/Form1.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The texts share the context of the controls' spoken texts.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(SpokenTexts)
};

QString NoResult() { return Words::tr("Noch kein Ergebnis; es erscheint bei Pause und am Ende eines Laufs."); }

QString Reading(const QLineEdit* field) { return field->text().trimmed(); }

QString Tenths(long double v) { return Numbers::FormatFixed(v, 1); }

// A description that stays the same sends no event: a screen reader would
// hear of every view at each update of the results.
void Describe(QWidget* w, const QString& description) {
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

}  // namespace

void TForm1::AnnounceRunEnd(bool dropped) {
    // In the same sentence: a second announcement would replace the first.
    QString said = dropped ? Words::tr("Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 "
                                       "Kiloelektronenvolt verlassen. Die Messreihe ist voll; ihr ältester Lauf "
                                       "wurde entfernt")
                                 .arg(Reading(Edit5), Reading(Edit6))
                           : Words::tr("Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 "
                                       "Kiloelektronenvolt verlassen")
                                 .arg(Reading(Edit5), Reading(Edit6));
    // Until keeping works again, each run says it is not kept.
    if (Kept.Unkept()) said += QStringLiteral(". ") + Words::tr("Der Lauf ist nicht aufbewahrt: %1").arg(Kept.Reason());
    Accessibility::Announce(this, said);
}

QString TForm1::RunStatus() const {
    if (RunDepth == 0) return Words::tr("Kein Lauf");
    // The state is up to date wherever a key is handled: the run writes its
    // values back before every pass through the events and before the hold.
    const SimulationState& s = State;
    const long double speed = Model::Speed(s);
    const QString time = Numbers::FormatFixed(s.SimTime * 1000000, 2);
    const QString energy = Numbers::FormatFixed(Model::KineticEnergyKeV(s.Mass, speed), 2);
    const QString radius = Tenths(std::sqrt(s.Pos.x * s.Pos.x + s.Pos.y * s.Pos.y) * 100);
    const QString passages = s.GapPassages == 1 ? Words::tr("1 Spaltdurchgang")
                                                : Words::tr("%1 Spaltdurchgänge").arg(s.GapPassages);
    return s.Paused ? Words::tr("Angehalten bei %1 Mikrosekunden, %2, %3 Kiloelektronenvolt, Radius %4 Zentimeter")
                          .arg(time, passages, energy, radius)
                    : Words::tr("Lauf bei %1 Mikrosekunden, %2, %3 Kiloelektronenvolt, Radius %4 Zentimeter")
                          .arg(time, passages, energy, radius);
}

void TForm1::DescribeViews() {
    const QString speed = Reading(Edit1), energy = Reading(Edit6), time = Reading(Edit5), radius = Reading(Edit7);
    // A field with a reading is heard by its name, with the unit, and its
    // text: a description would say the reading again.
    for (QLineEdit* field : {Edit1, Edit6, Edit5, Edit7})
        Describe(field, Reading(field).isEmpty() ? NoResult() : QString());

    // The fields hold a reading after a pause or at the end of a run.
    const bool hasReading = !time.isEmpty();
    const bool left = !Model::InsideRim(State);
    QString outcome;
    if (hasReading && left)
        outcome = ' ' + Words::tr("Letzter Lauf: Das Teilchen hat das Zyklotron nach %1 Mikrosekunden mit %2 "
                                  "Kiloelektronenvolt und %3 Millionen Metern pro Sekunde verlassen.")
                            .arg(time, energy, speed);
    else if (hasReading)
        outcome = ' ' + Words::tr("Angehalten nach %1 Mikrosekunden, bei %2 Kiloelektronenvolt und %3 Millionen "
                                  "Metern pro Sekunde.")
                            .arg(time, energy, speed);
    if (hasReading && !radius.isEmpty())
        outcome += ' ' + Words::tr("Krümmungsradius der Bahn zuletzt %1 Meter.").arg(radius);
    if (RunDepth > 0 && !State.Paused)
        outcome += ' ' + Words::tr("Ein Lauf ist im Gang; Alt+A sagt, wo er steht.");

    Describe(PaintBox1,
             Words::tr("Draufsicht auf die beiden D-förmigen Elektroden des Zyklotrons, Radius 6 Zentimeter, mit dem "
                       "Beschleunigungsspalt dazwischen; während eines Laufs zeichnet sich die Bahn des "
                       "Teilchens ein, ein roter Punkt zeigt das Teilchen.") +
                 outcome);

    QString trace = Words::tr(
        "Wechselspannung an den Elektroden über der Zeit, wie auf einem Oszilloskop, in Abschnitten von 2,5 "
        "Mikrosekunden; weiße Streifen zeigen, wann das Teilchen im Beschleunigungsspalt ist.");
    if (!Panel20->isHidden()) trace += ' ' + Words::tr("Zurzeit verdeckt; „einblenden“ zeigt sie.");
    if (hasReading && left)
        trace += ' ' + Words::tr("Der letzte Lauf dauerte %1 Mikrosekunden.").arg(time);
    else if (hasReading)
        trace += ' ' + Words::tr("Angehalten nach %1 Mikrosekunden.").arg(time);
    // What the white marks show the eye: where in the voltage's period the
    // particle crosses the gap, at the peak or off it, pushed or braked.
    if (const VoltageTrace::GapVoltages gap = Trace.NotedGapVoltages(); hasReading && gap.Passages > 0) {
        const auto percent = [](double part) {
            const QString p = Numbers::FormatInt(Model::RoundEven(std::fabs(part) * 100));
            return part * 100 <= -0.5 ? Words::tr("minus %1").arg(p) : p;
        };
        trace += ' ' + (gap.Passages == 1
                            ? Words::tr("Beim Spaltdurchgang lagen im Mittel %1 Prozent der Scheitelspannung in "
                                        "Flugrichtung an.")
                                  .arg(percent(gap.Mean))
                            : Words::tr("In den Spaltdurchgängen lagen im Mittel %1 Prozent der Scheitelspannung in "
                                        "Flugrichtung an, beim ersten %2, beim letzten %3 Prozent.")
                                  .arg(percent(gap.Mean), percent(gap.First), percent(gap.Last)));
        if (gap.First < 0 || gap.Last < 0 || gap.Mean < 0)
            trace += ' ' + Words::tr("Negativ heißt: gegen die Flugrichtung, das Teilchen wird gebremst.");
    }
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

    QString speed = Words::tr("Geschwindigkeit des Teilchens über der Zeit; Zeitachse bis %1 Mikrosekunden, "
                              "Geschwindigkeitsachse bis %2 Millionen Meter pro Sekunde.")
                        .arg(Tenths(timeSpan), Tenths(speedSpan));
    QString energy = Words::tr("Kinetische Energie des Teilchens über der Zeit; Zeitachse bis %1 Mikrosekunden, "
                               "Energieachse bis %2 Kiloelektronenvolt.")
                         .arg(Tenths(energyTimeSpan))
                         .arg(energySpan);
    if (count < 1) {
        speed += ' ' + Words::tr("Noch keine Messwerte, also keine Kurve.");
        energy += ' ' + Words::tr("Noch keine Messwerte, also keine Kurve.");
    } else {
        const SpeedSample& last = s.Samples[count];
        double top = 0;
        for (int k = 1; k <= count; ++k) top = std::max(top, s.Samples[k].Speed);
        const QString end = Numbers::FormatFixed(last.Time * 1e6L, 2);
        speed += ' ' + Words::tr("Die Kurve aus %1 Messwerten reicht bis %2 Mikrosekunden; die Geschwindigkeit ist "
                                 "dort %3 und höchstens %4 Millionen Meter pro Sekunde.")
                           .arg(count)
                           .arg(end, Numbers::FormatFixed(last.Speed / 1e6L, 3), Numbers::FormatFixed(top / 1e6L, 3));
        energy += ' ' + Words::tr("Die Kurve aus %1 Messwerten reicht bis %2 Mikrosekunden; die Energie ist dort "
                                  "%3 und höchstens %4 Kiloelektronenvolt.")
                            .arg(count)
                            .arg(end, Numbers::FormatFixed(keV(last.Speed), 2), Numbers::FormatFixed(keV(top), 2));
        const long double endTime = last.Time * 1e6L;
        const QString beyond = ' ' + Words::tr("Sie reicht über den Ausschnitt hinaus.");
        if (endTime > timeSpan || top / 1e6L > speedSpan) speed += beyond;
        if (endTime > energyTimeSpan || keV(top) > energySpan) energy += beyond;
        // The staircase: each gap passage a step, the field does no work in
        // between. Off resonance some passages brake it.
        if (const int n = s.GapPassages; n > 0) {
            bool falls = false;
            double most = 0;
            for (int k = 1; k <= count && !falls; ++k) {
                falls = s.Samples[k].Speed < most * (1 - 1e-3);
                most = std::max(most, s.Samples[k].Speed);
            }
            // One sentence for each case, so that a translation words each whole.
            const QString speedSteps =
                n == 1 ? (falls ? Words::tr("1 Spaltdurchgang: dabei steigt oder fällt die Geschwindigkeit in einer "
                                            "Stufe, von %1 auf %2 Millionen Meter pro Sekunde.")
                                : Words::tr("1 Spaltdurchgang: dabei steigt die Geschwindigkeit in einer Stufe an, von "
                                            "%1 auf %2 Millionen Meter pro Sekunde."))
                       : (falls ? Words::tr("%1 Spaltdurchgänge: bei jedem steigt oder fällt die Geschwindigkeit in "
                                            "einer Stufe, von %2 auf %3 Millionen Meter pro Sekunde.")
                                : Words::tr("%1 Spaltdurchgänge: bei jedem steigt die Geschwindigkeit in einer Stufe "
                                            "an, von %2 auf %3 Millionen Meter pro Sekunde."));
            const QString energySteps =
                n == 1 ? (falls ? Words::tr("1 Spaltdurchgang: dabei steigt oder fällt die Energie in einer Stufe, "
                                            "von %1 auf %2 Kiloelektronenvolt.")
                                : Words::tr("1 Spaltdurchgang: dabei steigt die Energie in einer Stufe an, von %1 auf "
                                            "%2 Kiloelektronenvolt."))
                       : (falls ? Words::tr("%1 Spaltdurchgänge: bei jedem steigt oder fällt die Energie in einer "
                                            "Stufe, von %2 auf %3 Kiloelektronenvolt.")
                                : Words::tr("%1 Spaltdurchgänge: bei jedem steigt die Energie in einer Stufe an, von "
                                            "%2 auf %3 Kiloelektronenvolt."));
            const SpeedSample& first = s.Samples[1];
            const QString fromSpeed = Numbers::FormatFixed(first.Speed / 1e6L, 3);
            const QString toSpeed = Numbers::FormatFixed(last.Speed / 1e6L, 3);
            const QString fromEnergy = Numbers::FormatFixed(keV(first.Speed), 2);
            const QString toEnergy = Numbers::FormatFixed(keV(last.Speed), 2);
            const QString passages = Numbers::FormatInt(n);
            speed += ' ' + (n == 1 ? speedSteps.arg(fromSpeed, toSpeed) : speedSteps.arg(passages, fromSpeed, toSpeed));
            energy += ' ' + (n == 1 ? energySteps.arg(fromEnergy, toEnergy)
                                    : energySteps.arg(passages, fromEnergy, toEnergy));
        }
    }
    Describe(Image4, speed);
    Describe(Image7, energy);
}
