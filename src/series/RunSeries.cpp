/*
 * Derives a run's table cells, chart values and theory from its stored settings and result texts,
 * and fits a straight line through pairs of such values. A column number ties it together: it
 * indexes one constant table of names and units, and selects the case in Text and Value, which
 * otherwise work on the record alone. Text falls back on Value for the columns it has no case for,
 * and Value reads the measured results back out of their texts. Fit knows nothing of columns; the
 * fit texts join its line with the units of the two columns it was made from. Nothing here keeps
 * state between calls, but the wording follows the translators installed at that moment.
 */
#include "series/RunSeries.h"

#include "simulation/Model.h"
#include "toolkit/Numbers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

long double RunRecord::Mass() const { return Helium ? Model::Helium.Mass : Model::Proton.Mass; }
long double RunRecord::Charge() const { return Helium ? Model::Helium.Charge : Model::Proton.Charge; }

namespace Series {

namespace {

// Enough digits for the lesson's comparisons, as the measurement tables.
constexpr int Digits = 6;

// Gives the free functions below a tr() that looks up in the context "Series", the same one the
// table's texts are marked for.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Series)
};

// Names that are symbols or formulas ("U", "f_res = qB/(2πm)") are the same
// in every language and have no translation; the rest are looked up in the
// context "Series".
struct ColumnInfo {
    const char* name;
    // UTF-8, and empty rather than null where the column has no unit.
    const char* unit;
    const char* spoken;  // the title for the ear, where the written one is a formula
};

// Indexed by Column, so the rows must stand in the enum's order. A row missing at the end would
// still compile and leave null pointers, which SpokenTitle dereferences. QT_TRANSLATE_NOOP only
// marks a text for extraction; the translation happens when Name or SpokenTitle asks for it.
const ColumnInfo Columns[AllColumnCount] = {
    {QT_TRANSLATE_NOOP("Series", "Nr."), "", QT_TRANSLATE_NOOP("Series", "Nummer")},
    {QT_TRANSLATE_NOOP("Series", "Teilchen"), "", ""},
    {"U", "V", QT_TRANSLATE_NOOP("Series", "Spannung in Volt")},
    {"B", "T", QT_TRANSLATE_NOOP("Series", "Magnetfeld in Tesla")},
    {QT_TRANSLATE_NOOP("Series", "Feldrichtung"), "", ""},
    {"f", "MHz", QT_TRANSLATE_NOOP("Series", "Frequenz in Megahertz")},
    {QT_TRANSLATE_NOOP("Series", "verändert"), "", QT_TRANSLATE_NOOP("Series", "während des Laufs verändert")},
    {QT_TRANSLATE_NOOP("Series", "Zeit"), "µs", QT_TRANSLATE_NOOP("Series", "Zeit in Mikrosekunden")},
    {"v", "10⁶ m/s", QT_TRANSLATE_NOOP("Series", "Geschwindigkeit in Millionen Meter pro Sekunde")},
    {"E", "keV", QT_TRANSLATE_NOOP("Series", "Energie in Kiloelektronenvolt")},
    {"r", "m", QT_TRANSLATE_NOOP("Series", "Krümmungsradius in Meter")},
    {QT_TRANSLATE_NOOP("Series", "Spaltdurchgänge n"), "", ""},
    {QT_TRANSLATE_NOOP("Series", "Umläufe"), "", ""},
    {"f_res = qB/(2πm)", "MHz", QT_TRANSLATE_NOOP("Series", "Resonanzfrequenz in Megahertz")},
    {"E(R) = (qBR)²/(2m)", "keV", QT_TRANSLATE_NOOP("Series", "Energie am Rand der Duanten in Kiloelektronenvolt")},
    {"E/n", "keV", QT_TRANSLATE_NOOP("Series", "Energie je Spaltdurchgang in Kiloelektronenvolt")},
    {"q·U", "keV", QT_TRANSLATE_NOOP("Series", "q mal U in Kiloelektronenvolt")},
    {"1/U", "1/V", QT_TRANSLATE_NOOP("Series", "eins durch U in eins durch Volt")},
    {"1/B", "1/T", QT_TRANSLATE_NOOP("Series", "eins durch B in eins durch Tesla")},
    {"U·n", "V", QT_TRANSLATE_NOOP("Series", "U mal n in Volt")},
};

// Turns a result field's text back into a number. Text that cannot be read, infinities and NaN
// give no value, so the callers pass on an empty result instead of a false number.
std::optional<double> Parsed(const QString& text) {
    long double v;
    // Beyond a double's range the conversion would be undefined.
    if (!Numbers::TryParse(text, v) || !std::isfinite(v) ||
        std::fabs(v) > static_cast<long double>(std::numeric_limits<double>::max()))
        return std::nullopt;
    return static_cast<double>(v);
}

QString Rounded(long double v) { return Numbers::FormatSignificant(v, Digits); }

}  // namespace

QString InWindowLanguage(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}

// The context plays no part, as the source text is itself the German one; it is decoded as UTF-8
// for its umlauts and symbols.
QString InGerman(const char*, const char* source) { return QString::fromUtf8(source); }

// The two-argument arg() fills both places in one pass, so a percent sign inside the name could
// not be mistaken for a placeholder.
QString WithUnit(const QString& name, const QString& unit, const Translation& in) {
    return unit.isEmpty() ? name : in("Series", QT_TRANSLATE_NOOP("Series", "%1 in %2")).arg(name, unit);
}

QString Title(int column, const Translation& in) { return WithUnit(Name(column, in), Unit(column), in); }

// The column is not checked: it must lie from 0 to below AllColumnCount, here as in Unit and
// SpokenTitle.
QString Name(int column, const Translation& in) { return in("Series", Columns[column].name); }

QString Unit(int column) { return QString::fromUtf8(Columns[column].unit); }

// Columns with an empty spoken text are those whose written title is already plain words, such as
// "Teilchen", and use that title.
QString SpokenTitle(int column) {
    const ColumnInfo& c = Columns[column];
    return *c.spoken ? InWindowLanguage("Series", c.spoken) : Title(column);
}

int ResultDecimals(int column) {
    switch (column) {
    case Time: return 2;
    case Speed: return 3;
    case Energy: return 2;
    case Radius: return 4;
    default: return 0;
    }
}

// The three columns left out are the ones for which Value has no number whatever the run.
bool IsNumeric(int column) { return column != Particle && column != Direction && column != Changed; }

QString ParticleText(bool helium, const Translation& in) {
    return helium ? in("Series", QT_TRANSLATE_NOOP("Series", "Helium-Kern"))
                  : in("Series", QT_TRANSLATE_NOOP("Series", "Proton"));
}

// Only the sign counts, and 0 reads as out of the plane.
QString DirectionText(int fieldSign, const Translation& in) {
    return fieldSign < 0 ? in("Series", QT_TRANSLATE_NOOP("Series", "in die Ebene"))
                         : in("Series", QT_TRANSLATE_NOOP("Series", "aus der Ebene"));
}

// The inclusion mark is ignored for an unchanged run, which belongs to the fit anyway.
QString ChangedText(bool changed, bool included, const Translation& in) {
    if (!changed) return {};
    return included ? in("Series", QT_TRANSLATE_NOOP("Series", "ja, einbezogen"))
                    : in("Series", QT_TRANSLATE_NOOP("Series", "ja"));
}

// Computed in hertz, then divided by a million. FieldSign does not enter, so the field's direction
// leaves the result unchanged.
long double ResonanceFrequencyMHz(const RunRecord& r) {
    return (r.Charge() * r.Field()) / (Model::TwoPi * r.Mass()) / 1000000;
}

// The momentum at the rim is p = qBR and the energy p²/(2m), without relativistic correction. As p
// enters squared, doubling the field gives four times the energy.
long double RimEnergyKeV(const RunRecord& r) {
    const long double p = (r.Charge() * r.Field()) * static_cast<long double>(Model::RimRadius);
    return p * p / (2 * r.Mass()) / Model::ElectronVoltKilo;
}

long double ChargeTimesVoltageKeV(const RunRecord& r) { return r.Charge() * r.Voltage / Model::ElectronVoltKilo; }

double SampleSpeed(const CurveSample& s) { return s.Speed / 1000000.0; }

double SampleEnergy(const RunRecord& r, const CurveSample& s) {
    return static_cast<double>(Model::KineticEnergyKeV(r.Mass(), s.Speed));
}

std::vector<CurveSample> CurveSamples(const SpeedSample* samples, int count) {
    std::vector<CurveSample> kept;
    if (count <= 0) return kept;
    const int n = std::min(count, CurvePoints);
    kept.reserve(n);
    // Evenly over the run, the first and the last sample included.
    for (int k = 0; k < n; ++k) {
        // With 2000 samples, k = 1 takes index 1999 / 999 = 2 and k = 999 takes 1999, the last.
        // The step is at least 1 here, so no sample is taken twice; shorter runs are copied one to
        // one. The 64-bit product keeps k * (count - 1) from overflowing an int in runs of more
        // than about two million samples.
        const SpeedSample& s = n == count ? samples[k] : samples[std::int64_t(k) * (count - 1) / (CurvePoints - 1)];
        kept.push_back({float(s.Time), float(s.Speed)});
    }
    return kept;
}

// The four measured results are returned as stored, so the table repeats the result fields digit
// for digit; the other numbers are formatted here.
QString Text(const RunRecord& r, int column) {
    switch (column) {
    case Number: return Numbers::FormatInt(r.Number);
    case Particle: return ParticleText(r.Helium);
    case Voltage: return Numbers::FormatInt(r.Voltage);
    case Field: return Numbers::FormatGeneral(r.Field());
    case Direction: return DirectionText(r.FieldSign);
    case Frequency: return Numbers::FormatGeneral(static_cast<long double>(r.FrequencyPosition) / 10000.0L);
    case Changed: return ChangedText(r.Changed, r.FitIncluded);
    case Time: return r.Time;
    case Speed: return r.Speed;
    case Energy: return r.Energy;
    case Radius: return r.Radius;
    case Passages: return Numbers::FormatInt(r.Passages);
    // Two gap passages make one turn, so 7 passages read as 3.5 turns.
    case Turns: return Numbers::FormatGeneral(r.Passages / 2.0L);
    case ResonanceFrequency: return Rounded(ResonanceFrequencyMHz(r));
    case RimEnergy: return Rounded(RimEnergyKeV(r));
    case ChargeTimesVoltage: return Rounded(ChargeTimesVoltageKeV(r));
    default: break;
    }
    // Reached by the energy per passage and the chart-only columns; a missing value becomes an
    // empty cell.
    const std::optional<double> v = Value(r, column);
    return v ? Rounded(*v) : QString();
}

// Must agree with Text on what a column means. Measured results carry only the precision of their
// texts, since no finer number is stored.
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
        // A run without passages has no energy per passage; dividing would give infinity or NaN.
        if (!e || r.Passages == 0) return std::nullopt;
        return *e / r.Passages;
    }
    case InverseVoltage:
        if (r.Voltage == 0) return std::nullopt;
        return 1.0 / r.Voltage;
    case InverseField:
        // Tests the integer position, which is exactly zero when the field is.
        if (r.FieldPosition == 0) return std::nullopt;
        return 1.0 / static_cast<double>(r.Field());
    // Widened before multiplying, so that the product cannot overflow an int.
    case VoltageTimesPassages: return double(r.Voltage) * r.Passages;
    default: return std::nullopt;
    }
}

// Cells are joined without quoting, so the separator must not occur in them: a comma would split
// "ja, einbezogen". The last line gets its line end too, and an empty list gives the titles alone.
// The pointers must not be null.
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

std::optional<Line> Fit(const std::vector<double>& x, const std::vector<double>& y) {
    // Values beyond the shorter list have no partner and are ignored.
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
    // For x = 1, 2, 3 and y = 3, 5, 7 the means are 2 and 5, sxx = 2 and sxy = 4, giving slope 2
    // and intercept 5 - 2 * 2 = 1. Equal x make sxx zero: such a line would be vertical and has no
    // slope.
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // Sums beyond a double's range give no line, not a wrong one.
    if (sxx == 0 || !std::isfinite(sxx) || !std::isfinite(sxy)) return std::nullopt;
    Line line;
    line.Slope = sxy / sxx;
    line.Intercept = my - line.Slope * mx;
    // Finite sums can still overflow in the quotient, when sxx is tiny beside sxy.
    if (!std::isfinite(line.Slope) || !std::isfinite(line.Intercept)) return std::nullopt;
    return line;
}

bool DifferentX(const std::vector<double>& x) {
    // An empty list gives false without calling front(), as the lambda then never runs.
    return std::any_of(x.begin(), x.end(), [&](double v) { return v != x.front(); });
}

QString SlopeUnit(int y, int x) {
    const QString yu = Unit(y), xu = Unit(x);
    if (xu.isEmpty()) return yu;
    // Over a reciprocal the unit multiplies: µs over 1/V is µs·V.
    if (xu.startsWith(QStringLiteral("1/"))) {
        // Drops the "1/", so keV over 1/T becomes keV·T.
        const QString inverse = xu.mid(2);
        return yu.isEmpty() ? inverse : yu + QChar(0x00B7) + inverse;
    }
    // A compound unit needs brackets to stay whole below the stroke: MHz/(10⁶ m/s).
    const QString over = xu.contains(' ') || xu.contains(QChar(0x00B7)) ? '(' + xu + ')' : xu;
    return (yu.isEmpty() ? QStringLiteral("1") : yu) + '/' + over;
}

// The columns must be given in the order y, x. The intercept is a value of y, at x = 0, and so
// takes y's unit alone.
QString FitText(const Line& line, int y, int x) {
    const auto withUnit = [](const QString& number, const QString& unit) {
        return unit.isEmpty() ? number : number + ' ' + unit;
    };
    return Words::tr("Steigung %1, Achsenabschnitt %2")
        .arg(withUnit(Numbers::FormatSignificant(line.Slope, 4), SlopeUnit(y, x)),
             withUnit(Numbers::FormatSignificant(line.Intercept, 4), Unit(y)));
}

QString SpokenUnit(int column) {
    // Each unit of the columns, as a speech server should say it.
    static const std::pair<const char*, const char*> Said[]{
        {"V", QT_TRANSLATE_NOOP("Series", "Volt")},
        {"T", QT_TRANSLATE_NOOP("Series", "Tesla")},
        {"MHz", QT_TRANSLATE_NOOP("Series", "Megahertz")},
        {"µs", QT_TRANSLATE_NOOP("Series", "Mikrosekunden")},
        {"10⁶ m/s", QT_TRANSLATE_NOOP("Series", "Millionen Meter pro Sekunde")},
        {"keV", QT_TRANSLATE_NOOP("Series", "Kiloelektronenvolt")},
        {"m", QT_TRANSLATE_NOOP("Series", "Meter")},
        {"1/V", QT_TRANSLATE_NOOP("Series", "eins durch Volt")},
        {"1/T", QT_TRANSLATE_NOOP("Series", "eins durch Tesla")},
    };
    const QString unit = Unit(column);
    for (const auto& [symbol, words] : Said)
        if (unit == QString::fromUtf8(symbol)) return InWindowLanguage("Series", words);
    // A symbol without an entry is returned as written, so a new unit in Columns needs one above.
    // The empty unit also ends here and stays empty, which SpokenSlopeUnit relies on.
    return unit;
}

QString SpokenSlopeUnit(int y, int x) {
    const QString yu = SpokenUnit(y), xu = SpokenUnit(x);
    if (xu.isEmpty()) return yu;
    // Over a reciprocal the unit multiplies, as in SlopeUnit.
    if (Unit(x).startsWith(QStringLiteral("1/"))) {
        // Only two columns have a reciprocal unit, so whatever is not InverseVoltage is
        // InverseField; another reciprocal column would need its own case.
        const QString inverse = SpokenUnit(x == InverseVoltage ? Voltage : Field);
        return yu.isEmpty() ? inverse : InWindowLanguage("Series", QT_TRANSLATE_NOOP("Series", "%1 mal %2")).arg(yu, inverse);
    }
    return yu.isEmpty() ? InWindowLanguage("Series", QT_TRANSLATE_NOOP("Series", "eins pro %1")).arg(xu)
                        : InWindowLanguage("Series", QT_TRANSLATE_NOOP("Series", "%1 pro %2")).arg(yu, xu);
}

QString SpokenFitText(const Line& line, int y, int x) {
    const auto withUnit = [](const QString& number, const QString& unit) {
        return unit.isEmpty() ? number : number + ' ' + unit;
    };
    // The same source text as in FitText, so both share one translation and differ only in the
    // units.
    return Words::tr("Steigung %1, Achsenabschnitt %2")
        .arg(withUnit(Numbers::FormatSignificant(line.Slope, 4), SpokenSlopeUnit(y, x)),
             withUnit(Numbers::FormatSignificant(line.Intercept, 4), SpokenUnit(y)));
}

}  // namespace Series
