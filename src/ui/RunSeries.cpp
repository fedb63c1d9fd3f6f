/*
 * Keeps the list of recorded runs and turns each record into table cells, numbers to calculate
 * with and a CSV file that can be read back. Text and Value answer for the same columns, one as
 * shown and one as a double, and share the formulas of the derived quantities. The table and the
 * file take titles and cells from the same functions, so the title row written is the one demanded
 * on reading. Fit lays a straight line through pairs of values.
 */
#include "ui/RunSeries.h"

#include "simulation/Model.h"
#include "toolkit/Numbers.h"

#include <algorithm>
#include <cmath>

#ifndef ZYK_VERSION
#define ZYK_VERSION "?"
#endif

long double RunRecord::Mass() const { return Helium ? Model::Helium.Mass : Model::Proton.Mass; }
long double RunRecord::Charge() const { return Helium ? Model::Helium.Charge : Model::Proton.Charge; }

namespace Series {

namespace {

// ParseCsv compares only this beginning of the first line, so a file written under another
// ZYK_VERSION is still accepted.
const QString FileTitle = QStringLiteral("Messreihe aus Zyklotron ");
// These four texts are both written to the file and compared on reading; after a change, files
// saved with the former wording are refused.
const QString ProtonText = QStringLiteral("Proton");
const QString HeliumText = QStringLiteral("Helium-Kern");
const QString OutText = QStringLiteral("aus der Ebene");
const QString IntoText = QStringLiteral("in die Ebene");

// Enough digits for the lesson's comparisons, as the measurement tables.
constexpr int Digits = 6;

struct ColumnInfo {
    const char* name;
    const char* unit;
};

// Indexed by the column constants, so the rows must stand in their order. TableText uses only the
// first ColumnCount of them, and a changed name or unit changes the title row that ParseCsv
// expects.
const ColumnInfo Columns[AllColumnCount] = {
    {"Nr.", ""},
    {"Teilchen", ""},
    {"U", "V"},
    {"B", "T"},
    {"Feldrichtung", ""},
    {"f", "MHz"},
    {"Zeit", "µs"},
    {"v", "10⁶ m/s"},
    {"E", "keV"},
    {"r", "m"},
    {"Spaltdurchgänge n", ""},
    {"Umläufe", ""},
    {"f_res = qB/(2πm)", "MHz"},
    {"E(R) = (qBR)²/(2m)", "keV"},
    {"E/n", "keV"},
    {"q·U", "keV"},
    {"1/U", "1/V"},
    {"1/B", "1/T"},
    {"U·n", "V"},
};

std::optional<double> Parsed(const QString& text) {
    long double v;
    if (!Numbers::TryParse(text, v)) return std::nullopt;
    return static_cast<double>(v);
}

QString Rounded(long double v) { return Numbers::FormatSignificant(v, Digits); }

}  // namespace

QString Title(int column) {
    const ColumnInfo& c = Columns[column];
    const QString name = QString::fromUtf8(c.name);
    return *c.unit ? name + QStringLiteral(" in ") + QString::fromUtf8(c.unit) : name;
}

QString Unit(int column) { return QString::fromUtf8(Columns[column].unit); }

bool IsNumeric(int column) { return column != Particle && column != Direction; }

// Hertz brought to MHz; a proton at 0.4 T gives about 6.1.
long double ResonanceFrequencyMHz(const RunRecord& r) {
    return (r.Charge() * r.Field()) / (Model::TwoPi * r.Mass()) / 1000000;
}

// p = qBR is the momentum on a circle of the rim's radius; p²/(2m) is then the energy, without
// relativity.
long double RimEnergyKeV(const RunRecord& r) {
    const long double p = (r.Charge() * r.Field()) * static_cast<long double>(Model::RimRadius);
    return p * p / (2 * r.Mass()) / Model::ElectronVoltKilo;
}

// A proton at 1000 V gives about 1 keV.
long double ChargeTimesVoltageKeV(const RunRecord& r) { return r.Charge() * r.Voltage / Model::ElectronVoltKilo; }

double SampleSpeed(const SpeedSample& s) { return s.Speed / 1000000; }

double SampleEnergy(const RunRecord& r, const SpeedSample& s) {
    const long double v = s.Speed;
    return static_cast<double>(((r.Mass() * 0.5L) * v) * v / Model::ElectronVoltKilo);
}

// The results are the texts recorded with the run, so their digits stay as they were; the derived
// quantities are rounded to Digits. A column without a case of its own goes through Value and is
// empty where that has no number.
QString Text(const RunRecord& r, int column) {
    switch (column) {
    case Number: return Numbers::FormatInt(r.Number);
    case Particle: return r.Helium ? HeliumText : ProtonText;
    case Voltage: return Numbers::FormatInt(r.Voltage);
    case Field: return Numbers::FormatGeneral(r.Field());
    case Direction: return r.FieldSign < 0 ? IntoText : OutText;
    // Positions count in steps of 0.0001 MHz: 60981 becomes 6.0981.
    case Frequency: return Numbers::FormatGeneral(static_cast<long double>(r.FrequencyPosition) / 10000.0L);
    case Time: return r.Time;
    case Speed: return r.Speed;
    case Energy: return r.Energy;
    case Radius: return r.Radius;
    case Passages: return Numbers::FormatInt(r.Passages);
    // Two gap passages make one turn, so 7 passages are 3.5 turns.
    case Turns: return Numbers::FormatGeneral(r.Passages / 2.0L);
    case ResonanceFrequency: return Rounded(ResonanceFrequencyMHz(r));
    case RimEnergy: return Rounded(RimEnergyKeV(r));
    case ChargeTimesVoltage: return Rounded(ChargeTimesVoltageKeV(r));
    default: break;
    }
    const std::optional<double> v = Value(r, column);
    return v ? Rounded(*v) : QString();
}

// Empty where the quantity does not exist: a divisor of zero, or a result text that is not a
// number. The results are parsed from their recorded text, so calculations use the rounded figures
// shown in the table.
std::optional<double> Value(const RunRecord& r, int column) {
    switch (column) {
    case Number: return r.Number;
    case Voltage: return r.Voltage;
    case Field: return static_cast<double>(r.Field());
    case Frequency: return r.FrequencyPosition / 10000.0;
    case Time: return Parsed(r.Time);
    case Speed: return Parsed(r.Speed);
    case Energy: return Parsed(r.Energy);
    case Radius: return Parsed(r.Radius);
    case Passages: return r.Passages;
    case Turns: return r.Passages / 2.0;
    case ResonanceFrequency: return static_cast<double>(ResonanceFrequencyMHz(r));
    case RimEnergy: return static_cast<double>(RimEnergyKeV(r));
    case ChargeTimesVoltage: return static_cast<double>(ChargeTimesVoltageKeV(r));
    case EnergyPerPassage: {
        const std::optional<double> e = Parsed(r.Energy);
        if (!e || r.Passages == 0) return std::nullopt;
        return *e / r.Passages;
    }
    case InverseVoltage:
        if (r.Voltage == 0) return std::nullopt;
        return 1.0 / r.Voltage;
    case InverseField:
        if (r.FieldPosition == 0) return std::nullopt;
        return 1.0 / static_cast<double>(r.Field());
    case VoltageTimesPassages: return double(r.Voltage) * r.Passages;
    default: return std::nullopt;
    }
}

// The list gives the number, whatever the record held before. Beyond MaxRuns the oldest runs go,
// and only these count as dropped, not those taken out by Remove.
void RunList::Add(RunRecord r) {
    r.Number = next_++;
    runs_.push_back(std::move(r));
    while (runs_.size() > MaxRuns) {
        runs_.pop_front();
        ++dropped_;
    }
}

void RunList::Remove(const std::vector<int>& numbers) {
    std::erase_if(runs_, [&](const RunRecord& r) {
        return std::find(numbers.begin(), numbers.end(), r.Number) != numbers.end();
    });
}

// next_ stays, so numbering goes on after the cleared runs.
void RunList::Clear() {
    runs_.clear();
    dropped_ = 0;
}

// The runs keep their own numbers, and the next one follows the largest: after 3, 7 and 5 comes 8,
// after an empty list 1. MaxRuns is not applied here; ParseCsv refuses longer lists itself.
void RunList::Replace(std::vector<RunRecord> runs) {
    runs_.assign(std::make_move_iterator(runs.begin()), std::make_move_iterator(runs.end()));
    dropped_ = 0;
    next_ = 1;
    for (const RunRecord& r : runs_) next_ = std::max(next_, r.Number + 1);
}

// The result points into the list, so it must not be used once that run is removed, dropped or
// replaced.
const RunRecord* RunList::Find(int number) const {
    for (const RunRecord& r : runs_)
        if (r.Number == number) return &r;
    return nullptr;
}

// Cells are joined without quoting, so none may contain the separator. Without runs the result is
// the title row alone, which ParseCsv uses for its comparison.
QString TableText(const std::vector<const RunRecord*>& runs, QChar separator, const QString& lineEnd) {
    QStringList titles;
    for (int c = 0; c < ColumnCount; ++c) titles << Title(c);
    QString text = titles.join(separator) + lineEnd;
    for (const RunRecord* r : runs) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) cells << Text(*r, c);
        text += cells.join(separator) + lineEnd;
    }
    return text;
}

QByteArray CsvFile(const std::vector<const RunRecord*>& runs) {
    const QString lineEnd = QStringLiteral("\r\n");
    // A German spreadsheet opens it with the numbers in columns and µ intact.
    return "\xEF\xBB\xBF" + (FileTitle + QStringLiteral(ZYK_VERSION) + lineEnd + TableText(runs, ';', lineEnd)).toUtf8();
}

// All or nothing: the first fault fills error and no runs are returned. On success error is left
// untouched.
std::optional<std::vector<RunRecord>> ParseCsv(const QByteArray& data, QString& error) {
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    // Lines may end in CRLF or LF. Empty lines at the end are dropped, while one between runs
    // fails the column count below.
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) {
        error = QStringLiteral("Die Datei ist leer.");
        return std::nullopt;
    }
    // The title row must match exactly; only then may the cells be picked by column constant.
    if (!lines[0].startsWith(FileTitle) || lines.size() < 2 ||
        lines[1] != TableText({}, ';', QString())) {
        error = QStringLiteral("Die Datei ist keine Messreihe des Zyklotrons.");
        return std::nullopt;
    }
    std::vector<RunRecord> runs;
    for (int k = 2; k < lines.size(); ++k) {
        const QString where = QStringLiteral("Zeile %1: ").arg(k + 1);
        const QStringList cells = lines[k].split(';');
        if (cells.size() != ColumnCount) {
            error = where + QStringLiteral("%1 statt %2 Spalten.").arg(cells.size()).arg(int(ColumnCount));
            return std::nullopt;
        }
        // The range is tested before the cast, so the value fits an int. The limit of 1 << 30 for
        // the run number also leaves room for the + 1 in Replace.
        const auto whole = [&](int column, int low, int high, int& out) {
            long double v;
            if (!Numbers::TryParse(cells[column], v) || v != std::floor(v) || v < low || v > high) return false;
            out = int(v);
            return true;
        };
        // Turns a value back into its slider position: 0.3999 gives 3999, the rounding absorbing a
        // product that lands slightly beside the whole number.
        const auto position = [&](int column, int high, int& out) {
            long double v;
            if (!Numbers::TryParse(cells[column], v) || v < 0 || v * 10000 > high) return false;
            out = int(Model::RoundEven(v * 10000));
            return true;
        };
        RunRecord r;
        int bad = -1;
        // The chain stops at the first bad cell; the helpers fill the record as they test.
        if (!whole(Number, 1, 1 << 30, r.Number)) bad = Number;
        else if (cells[Particle] != ProtonText && cells[Particle] != HeliumText) bad = Particle;
        else if (!whole(Voltage, 0, Model::VoltageMaximum, r.Voltage)) bad = Voltage;
        else if (!position(Field, Model::FieldMaximum, r.FieldPosition)) bad = Field;
        else if (cells[Direction] != OutText && cells[Direction] != IntoText) bad = Direction;
        else if (!position(Frequency, 1 << 30, r.FrequencyPosition)) bad = Frequency;
        else if (!whole(Passages, 0, 1 << 30, r.Passages)) bad = Passages;
        // Derived cells are checked but not stored: Text and Value work them out again from the
        // settings and results, so editing one in the file has no effect.
        if (bad < 0) {
            // The results as text, and the derived columns: numbers (the
            // radius is empty without a field, E/n without passages).
            for (int c = Time; c < ColumnCount && bad < 0; ++c) {
                if (c == Passages) continue;
                const bool mayBeEmpty = c == Radius || c == EnergyPerPassage;
                if (!(mayBeEmpty && cells[c].isEmpty()) && !Numbers::IsNumber(cells[c])) bad = c;
            }
        }
        if (bad >= 0) {
            // One arg call takes both texts, so a "%2" inside the bad cell is not itself replaced.
            error = where + QString::fromUtf8("„%1“ ist in der Spalte „%2“ nicht gültig.").arg(cells[bad], Title(bad));
            return std::nullopt;
        }
        r.Helium = cells[Particle] == HeliumText;
        r.FieldSign = cells[Direction] == IntoText ? -1 : 1;
        // Kept as text, so saving the series again writes the same digits.
        r.Time = cells[Time];
        r.Speed = cells[Speed];
        r.Energy = cells[Energy];
        r.Radius = cells[Radius];
        runs.push_back(std::move(r));
    }
    if (runs.size() > MaxRuns) {
        error = QStringLiteral("Die Datei hat mehr als %1 Läufe.").arg(MaxRuns);
        return std::nullopt;
    }
    return runs;
}

// Least squares over as many pairs as the shorter list has. For x = 1, 2, 3 and y = 2, 4, 6 the
// means are 2 and 4, sxx is 2 and sxy is 4: slope 2, intercept 0.
std::optional<Line> Fit(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) return std::nullopt;
    // About the means, which keeps the sums small.
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // With every x the same, as for runs at one voltage, no slope exists and the division would be
    // by zero.
    if (sxx == 0) return std::nullopt;
    Line line;
    line.Slope = sxy / sxx;
    line.Intercept = my - line.Slope * mx;
    return line;
}

}  // namespace Series
