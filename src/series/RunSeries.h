#pragma once

// The lesson's measurement series as data: one record per run that reached
// the rim, with the settings it started with, its results as the result
// fields showed them, its gap passages and a compact copy of its samples;
// the theory beside each run; the table's columns and text; the
// least-squares line. Qt Core only.

#include "simulation/SimulationState.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A sample kept for a run's curve: single precision is plenty for a drawn
// curve and halves what 200 runs of 1000 samples take.
struct CurveSample {
    float Time = 0;   // s
    float Speed = 0;  // m/s
};

// What a run was started with: the slider positions and choices at START.
struct RunSettings {
    bool Helium = false;
    int Voltage = 0;            // V, the voltage slider's position
    int FieldPosition = 0;      // field slider position: tesla x 10000
    int FieldSign = 1;          // +1 out of the plane, -1 into it
    int FrequencyPosition = 0;  // frequency slider position: MHz x 10000

    bool operator==(const RunSettings&) const = default;
};

struct RunRecord : RunSettings {
    // Identity in the series, never reused while the program runs; "Nr." is
    // only a column and may repeat in a file put together by hand.
    std::uint64_t Id = 0;
    int Number = 0;
    // A setting changed while the run went on: its results do not belong to
    // the settings above, so the fitted line leaves it out unless asked.
    bool Changed = false;
    bool FitIncluded = false;
    // The result fields' texts.
    QString Time, Speed, Energy, Radius;
    int Passages = 0;
    // At most CurvePoints of the run's samples, evenly taken, the last
    // included: enough for a chart, for its v(t) and E(t) curves; empty for
    // runs read from a file.
    std::vector<CurveSample> Samples;

    long double Mass() const;
    long double Charge() const;
    long double Field() const { return static_cast<long double>(FieldPosition) / 10000.0L; }
    bool InFit() const { return !Changed || FitIncluded; }
};

namespace Series {

// What a column holds; the last ones are not shown in the table but can be
// chosen for the chart.
enum Column {
    Number,
    Particle,
    Voltage,
    Field,
    Direction,
    Frequency,
    Changed,
    Time,
    Speed,
    Energy,
    Radius,
    Passages,
    Turns,
    ResonanceFrequency,
    RimEnergy,
    EnergyPerPassage,
    ChargeTimesVoltage,
    ColumnCount,  // the table's columns end here
    InverseVoltage = ColumnCount,
    InverseField,
    VoltageTimesPassages,
    AllColumnCount
};

constexpr int MaxRuns = 200;
constexpr int CurvePoints = 1000;

// A text of the program in some language: the translation of `source` in
// `context`, or `source` itself where there is none. Files are read in every
// language there is, whichever the window speaks.
using Translation = std::function<QString(const char* context, const char* source)>;
// The window's language, through the installed translators.
QString InWindowLanguage(const char* context, const char* source);
// The program's own German, the source of every translation.
QString InGerman(const char* context, const char* source);

// Title with unit ("Zeit in µs"), the unit alone ("" when none), and the
// title in words for the ear ("Resonanzfrequenz in Megahertz"), in the
// window's language unless another is asked for.
QString Title(int column, const Translation& in = InWindowLanguage);
QString Name(int column, const Translation& in = InWindowLanguage);  // the title without its unit ("Zeit")
QString Unit(int column);
QString SpokenTitle(int column);
// A quantity's symbol or name with its unit, as the titles join them ("t in µs").
QString WithUnit(const QString& name, const QString& unit, const Translation& in = InWindowLanguage);
// The decimals the result fields write a result column with (Zeit 2, v 3,
// E 2, r 4); 0 for other columns.
int ResultDecimals(int column);
// Whether the column holds numbers (a chart can use it).
bool IsNumeric(int column);

// The cell's text, with the language's decimal separator; empty where there
// is no value.
QString Text(const RunRecord& r, int column);
// The cell's number, when it has one.
std::optional<double> Value(const RunRecord& r, int column);

// The particle's and the field direction's cells ("Proton", "in die Ebene").
QString ParticleText(bool helium, const Translation& in = InWindowLanguage);
QString DirectionText(int fieldSign, const Translation& in = InWindowLanguage);
// The "verändert" cell: empty, "ja", or "ja, einbezogen".
QString ChangedText(bool changed, bool included, const Translation& in = InWindowLanguage);

// Theory beside the measurement, from the settings the run started with.
long double ResonanceFrequencyMHz(const RunRecord& r);  // qB / (2 pi m)
long double RimEnergyKeV(const RunRecord& r);           // (qBR)^2 / (2m) at the dees' radius
long double ChargeTimesVoltageKeV(const RunRecord& r);  // q U

// The samples' speed in 10^6 m/s and kinetic energy in keV, as the result
// fields compute them.
double SampleSpeed(const CurveSample& s);
double SampleEnergy(const RunRecord& r, const CurveSample& s);
// At most CurvePoints of `samples`, evenly taken, first and last kept.
std::vector<CurveSample> CurveSamples(const SpeedSample* samples, int count);

// The table as text: titles, then one line per run, cells by `separator`.
QString TableText(const std::vector<const RunRecord*>& runs, QChar separator, const QString& lineEnd);

// The least-squares straight line y = a + b x.
struct Line {
    double Intercept = 0;
    double Slope = 0;
};
// Needs two points with different x; gives none either where the numbers
// are too large for a line to be computed (its slope would not be finite).
std::optional<Line> Fit(const std::vector<double>& x, const std::vector<double>& y);
// Whether at least two of `x` differ: then only the numbers' size keeps Fit from a line.
bool DifferentX(const std::vector<double>& x);
// The slope's unit, y's over x's ("µs·V" for µs over 1/V; "" when none).
QString SlopeUnit(int y, int x);
// "Steigung 910,4 µs·V, Achsenabschnitt 0,09 µs"
QString FitText(const Line& line, int y, int x);
// A column's unit in words, for the ear ("Mikrosekunden", "eins durch Volt"; "" when none).
QString SpokenUnit(int column);
// The slope's unit in words ("Mikrosekunden mal Volt").
QString SpokenSlopeUnit(int y, int x);
// The line's result in words: "Steigung 910,4 Mikrosekunden mal Volt, Achsenabschnitt 0,09 Mikrosekunden"
QString SpokenFitText(const Line& line, int y, int x);

}  // namespace Series
