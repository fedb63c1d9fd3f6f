// The series window's chart: one column over another with a line fitted
// per particle, or the chosen runs' curves over time.

#include "ui/SeriesWindow.h"

#include "toolkit/Accessibility.h"
#include "ui/Form1.h"
#include "ui/SeriesParts.h"
#include "views/SeriesChart.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <initializer_list>

using namespace SeriesParts;

namespace {


// The particles' names in the plural, as the page's choice has them.
QString Particles(bool helium) { return helium ? SeriesWindow::tr("Helium-Kerne") : SeriesWindow::tr("Protonen"); }

// The settings that are not on an axis of the chart and differ between the
// runs of one fitted line ("B", "U und f").
QString Differing(const std::vector<const RunRecord*>& runs, int xc, int yc) {
    const auto onAxis = [xc, yc](std::initializer_list<int> columns) {
        return std::find(columns.begin(), columns.end(), xc) != columns.end() ||
               std::find(columns.begin(), columns.end(), yc) != columns.end();
    };
    const auto differs = [&runs](auto get) {
        for (const RunRecord* r : runs)
            if (get(*r) != get(*runs.front())) return true;
        return false;
    };
    QStringList names;
    if (!onAxis({Series::Voltage, Series::InverseVoltage, Series::ChargeTimesVoltage, Series::VoltageTimesPassages}) &&
        differs([](const RunRecord& r) { return r.Voltage; }))
        names << QStringLiteral("U");
    if (!onAxis({Series::Field, Series::InverseField, Series::ResonanceFrequency, Series::RimEnergy}) &&
        differs([](const RunRecord& r) { return r.FieldPosition; }))
        names << QStringLiteral("B");
    if (differs([](const RunRecord& r) { return r.FieldSign; })) names << SeriesWindow::tr("die Feldrichtung");
    if (!onAxis({Series::Frequency}) && differs([](const RunRecord& r) { return r.FrequencyPosition; }))
        names << QStringLiteral("f");
    if (names.size() <= 1) return names.join(QString());
    const QString last = names.takeLast();
    //: The last of several settings: "U, B und f".
    return SeriesWindow::tr("%1 und %2").arg(names.join(QStringLiteral(", ")), last);
}

}  // namespace

void SeriesWindow::DescribeFitResult() {
    // Its text is read as its value; an empty field says how it is filled.
    //: Alt+G and Alt+Z are the keys of "Ausgleichs&gerade" and "&Zeichnen".
    const QString how = tr("Noch keine Ausgleichsgerade: „Ausgleichsgerade“ ankreuzen (Alt+G) und zeichnen (Alt+Z).");
    FitResult->setAccessibleDescription(FitResult->text().isEmpty() ? how : QString());
}

void SeriesWindow::Redraw() {
    if (drawn_ == Drawn::Plot) Plot();
    if (drawn_ == Drawn::Curves) PlotCurves();
}

void SeriesWindow::FillPlot(SeriesChart& chart, QString& fitText, QString& spokenFit,
                            std::optional<Series::Line>& first) const {
    const int xc = XAxis->currentData().toInt(), yc = YAxis->currentData().toInt();
    first.reset();
    fitText.clear();
    spokenFit.clear();
    if (form_.Runs.Runs().empty()) {
        chart.ShowMessage(tr("Noch keine Läufe: Das Diagramm zeigt die Läufe, sobald der erste den Rand erreicht hat."));
        return;
    }
    const std::vector<std::uint64_t> ids = ChosenIds();
    // One set of points, and one line, per particle.
    struct Group {
        std::vector<QPointF> in, out;
        std::vector<QString> inNames, outNames;  // for the ear
        std::vector<double> xs, ys;
        std::vector<const RunRecord*> fitted;
    } groups[2];
    int changed = 0;
    const bool fitting = FitLine->isChecked();
    for (const RunRecord* r : Chosen()) {
        const std::optional<double> x = Series::Value(*r, xc), y = Series::Value(*r, yc);
        if (!x || !y) continue;
        Group& g = groups[r->Helium ? 1 : 0];
        // A run whose settings changed during it belongs to none of them.
        const QString name = tr("Lauf %1").arg(r->Number);
        if (fitting && !r->InFit()) {
            ++changed;
            g.out.emplace_back(*x, *y);
            g.outNames.push_back(name);
            continue;
        }
        g.in.emplace_back(*x, *y);
        g.inNames.push_back(name);
        g.xs.push_back(*x);
        g.ys.push_back(*y);
        g.fitted.push_back(r);
    }
    const bool both = !(groups[0].in.empty() && groups[0].out.empty()) && !(groups[1].in.empty() && groups[1].out.empty());
    std::optional<Series::Line> lines[2];
    if (fitting)
        for (int h : {0, 1}) lines[h] = Series::Fit(groups[h].xs, groups[h].ys);
    const bool anyLine = lines[0] || lines[1];
    first = lines[0] ? lines[0] : lines[1];

    std::vector<SeriesChart::PointSet> sets;
    QStringList lineTexts, spokenTexts;
    int lineless = 0;  // runs of a particle without a line beside another's
    for (int h : {0, 1}) {
        Group& g = groups[h];
        if (g.in.empty() && g.out.empty()) continue;
        SeriesChart::PointSet set;
        // One kind of run alone is named as before: "Läufe".
        set.Name = both ? Particles(h == 1) : tr("Läufe");
        set.Color = SeriesChart::Color(h == 1 ? 2 : 0);
        set.Hollow = std::move(g.out);
        set.HollowNames = std::move(g.outNames);
        if (lines[h]) {
            set.Fit = SeriesChart::Line{lines[h]->Intercept, lines[h]->Slope};
            // The line in its particle's colour; of one kind alone, as before.
            if (both) set.FitColor = set.Color;
            else set.FitColor = SeriesChart::Color(1);
            set.FitName = both ? tr("Gerade %1").arg(Particles(h == 1)) : tr("Ausgleichsgerade");
            QString text = Series::FitText(*lines[h], yc, xc);
            QString spoken = Series::SpokenFitText(*lines[h], yc, xc);
            if (both) {
                text = tr("%1: %2").arg(Particles(h == 1), text);
                spoken = tr("%1: %2").arg(Particles(h == 1), spoken);
            }
            const QString differing = Differing(g.fitted, xc, yc);
            //: Settings off the axes that differ between the runs of one line: "auch B verschieden".
            if (!differing.isEmpty()) {
                text = tr("%1, auch %2 verschieden").arg(text, differing);
                spoken = tr("%1, auch %2 verschieden").arg(spoken, differing);
            }
            lineTexts << text;
            spokenTexts << spoken;
            set.Points = std::move(g.in);
            set.PointNames = std::move(g.inNames);
        } else if (anyLine) {
            lineless += int(g.in.size());
            set.Hollow.insert(set.Hollow.end(), g.in.begin(), g.in.end());
            set.HollowNames.insert(set.HollowNames.end(), g.inNames.begin(), g.inNames.end());
        } else {
            set.Points = std::move(g.in);
            set.PointNames = std::move(g.inNames);
        }
        sets.push_back(std::move(set));
    }

    // What the line leaves out, and over which runs it goes.
    QStringList notes;
    if (!ids.empty())
        notes << (ids.size() == 1 ? tr("über 1 gewählten Lauf") : tr("über %1 gewählte Läufe").arg(ids.size()));
    if (changed > 0) notes << tr("ohne %1 mit während des Laufs veränderten Einstellungen").arg(RunsText(changed));
    if (lineless > 0)
        //: Runs of a particle too few for a line of their own, beside another particle's line.
        notes << tr("ohne %1 eines Teilchens ohne eigene Gerade").arg(RunsText(lineless));
    const auto withNotes = [&notes](const QString& text) {
        return notes.isEmpty() ? text : tr("%1 (%2)").arg(text, notes.join(QStringLiteral(", ")));
    };
    QString chartFit;
    if (fitting) {
        // A line through numbers too large for it is not drawn, and its
        // text shows none of them.
        const bool tooLarge = !anyLine && (Series::DifferentX(groups[0].xs) || Series::DifferentX(groups[1].xs));
        fitText = withNotes(anyLine    ? lineTexts.join(QStringLiteral("; "))
                            : tooLarge ? tr("Keine Ausgleichsgerade: Die Werte sind zu groß, um sie zu berechnen.")
                                       : tr("Für eine Ausgleichsgerade braucht es zwei Läufe mit verschiedenen x-Werten."));
        spokenFit = anyLine ? withNotes(spokenTexts.join(QStringLiteral("; "))) : QString();
        chartFit = anyLine    ? fitText
                   : tooLarge ? withNotes(tr("keine Ausgleichsgerade, die Werte sind zu groß, um sie zu berechnen"))
                              : withNotes(tr("keine Ausgleichsgerade, dafür braucht es zwei Läufe mit verschiedenen "
                                             "x-Werten"));
    } else if (!ids.empty()) {
        chartFit = withNotes(tr("ohne Ausgleichsgerade"));
    }
    //: The chart's title: y over x.
    QString title = tr("%1 über %2").arg(Series::Title(yc), Series::Title(xc));
    //: The chart's title when rows are chosen.
    if (!ids.empty())
        title = ids.size() == 1 ? tr("%1, 1 gewählter Lauf").arg(title) : tr("%1, %2 gewählte Läufe").arg(title).arg(ids.size());
    // The same in words for the ear, with the points as numbers.
    chart.SpeakPointsAs(Series::SpokenTitle(xc), Series::SpokenTitle(yc), anyLine ? spokenFit : chartFit);
    chart.ShowPointSets(title, Series::Title(xc), Series::Title(yc), std::move(sets), chartFit);
}

void SeriesWindow::Plot() {
    if (drawn_ != Drawn::Plot) Keep(Kept::Shows, 0);
    drawn_ = Drawn::Plot;
    QString fitText, spokenFit;
    FillPlot(*Chart, fitText, spokenFit, LastFit);
    FitResult->setText(fitText);
    FitResult->setCursorPosition(0);
    Accessibility::SetSpokenText(FitResult, spokenFit);
    DescribeFitResult();
}

bool SeriesWindow::FillCurves(SeriesChart& chart) const {
    const bool energy = CurveKind->currentIndex() == 1;
    std::vector<SeriesChart::Curve> curves;
    for (const RunRecord* r : Chosen()) {
        if (r->Samples.empty()) continue;  // read from a file: no samples
        SeriesChart::Curve curve;
        curve.Name = tr("Lauf %1: %2, %3 V").arg(r->Number).arg(Series::Text(*r, Series::Particle)).arg(r->Voltage);
        curve.SpokenName =
            tr("Lauf %1: %2, %3 Volt").arg(r->Number).arg(Series::Text(*r, Series::Particle)).arg(r->Voltage);
        curve.Points.reserve(r->Samples.size());
        for (const CurveSample& s : r->Samples)
            curve.Points.emplace_back(s.Time * 1e6, energy ? Series::SampleEnergy(*r, s) : Series::SampleSpeed(s));
        curves.push_back(std::move(curve));
    }
    if (curves.empty() && !form_.Runs.Runs().empty()) {
        chart.ShowMessage(tr("Keine Verläufe: Läufe aus einer Datei haben keine Messwerte über der Zeit. Verläufe gibt "
                             "es für die Läufe, die seit dem Start des Programms gemessen wurden."));
        return false;
    }
    const bool any = !curves.empty();
    const QString yUnit = energy ? QStringLiteral("keV") : QString::fromUtf8("10⁶ m/s");
    // The units of the curves' ends as they are said, in words.
    chart.ShowCurves(energy ? tr("Kinetische Energie über der Zeit") : tr("Geschwindigkeit über der Zeit"),
                     Series::WithUnit(QStringLiteral("t"), QString::fromUtf8("µs")),
                     Series::WithUnit(energy ? QStringLiteral("E") : QStringLiteral("v"), yUnit),
                     Series::SpokenUnit(Series::Time), Series::SpokenUnit(energy ? Series::Energy : Series::Speed),
                     std::move(curves));
    return any;
}

void SeriesWindow::PlotCurves() {
    if (drawn_ != Drawn::Curves) Keep(Kept::Shows, 1);
    drawn_ = Drawn::Curves;
    LastFit.reset();
    FitResult->clear();
    Accessibility::SetSpokenText(FitResult, QString());
    DescribeFitResult();
    FillCurves(*Chart);
}
