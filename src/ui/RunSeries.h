#pragma once

// The lesson's measurement series: one record per run that reached the rim,
// with its parameters, its results as the result fields showed them, its gap
// passages and its stored samples; the theory beside each run; the table's
// columns, the CSV file and the least-squares line. Plain code, no widgets.

#include "simulation/SimulationState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

struct RunRecord {
    int Number = 0;  // counted from 1 over the series' life, so rows keep their names
    bool Helium = false;
    int Voltage = 0;          // V, the voltage slider's position
    int FieldPosition = 0;    // field slider position: tesla x 10000
    int FieldSign = 1;        // +1 out of the plane, -1 into it
    int FrequencyPosition = 0;  // frequency slider position: MHz x 10000
    // The result fields' texts.
    QString Time, Speed, Energy, Radius;
    int Passages = 0;
    // The run's stored samples, for its v(t) and E(t) curves; empty for runs
    // read from a file.
    std::vector<SpeedSample> Samples;

    long double Mass() const;
    long double Charge() const;
    long double Field() const { return static_cast<long double>(FieldPosition) / 10000.0L; }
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

// Title with unit ("Zeit in µs"), and the unit alone ("" when none).
QString Title(int column);
QString Unit(int column);
// Whether the column holds numbers (a chart can use it).
bool IsNumeric(int column);

// The cell's text, with the decimal comma; empty where there is no value.
QString Text(const RunRecord& r, int column);
// The cell's number, when it has one.
std::optional<double> Value(const RunRecord& r, int column);

// Theory beside the measurement.
long double ResonanceFrequencyMHz(const RunRecord& r);  // qB / (2 pi m)
long double RimEnergyKeV(const RunRecord& r);           // (qBR)^2 / (2m) at the dees' radius
long double ChargeTimesVoltageKeV(const RunRecord& r);  // q U

// The samples' speed in 10^6 m/s and kinetic energy in keV, as the result
// fields compute them.
double SampleSpeed(const SpeedSample& s);
double SampleEnergy(const RunRecord& r, const SpeedSample& s);

// The runs of the lesson, oldest first, at most MaxRuns.
class RunList {
public:
    // Adds a run, numbered after the last one; the oldest goes when full.
    void Add(RunRecord r);
    // Removes the runs with these numbers.
    void Remove(const std::vector<int>& numbers);
    void Clear();
    // Replaces everything with runs read from a file.
    void Replace(std::vector<RunRecord> runs);

    const std::deque<RunRecord>& Runs() const { return runs_; }
    const RunRecord* Find(int number) const;
    // Runs removed because the series was full, since it was last emptied.
    int Dropped() const { return dropped_; }

private:
    std::deque<RunRecord> runs_;
    int next_ = 1;
    int dropped_ = 0;
};

// The table as text: titles, then one line per run, cells by `separator`.
QString TableText(const std::vector<const RunRecord*>& runs, QChar separator, const QString& lineEnd);
// The CSV file: UTF-8 with a byte-order mark, semicolons, a first line naming
// the program and its version, the titles, the rows.
QByteArray CsvFile(const std::vector<const RunRecord*>& runs);
// Reads a file CsvFile wrote. On failure returns nothing and a German
// sentence saying what is wrong.
std::optional<std::vector<RunRecord>> ParseCsv(const QByteArray& data, QString& error);

// The least-squares straight line y = a + b x.
struct Line {
    double Intercept = 0;
    double Slope = 0;
};
// Needs two points with different x.
std::optional<Line> Fit(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace Series
