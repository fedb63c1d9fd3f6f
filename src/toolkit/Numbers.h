#pragma once

// Number texts as the window writes and reads them: with the decimal
// separator of its language (the comma in German, the point in English),
// whatever the machine's locale; no thousands separators.

#include <QString>

namespace Numbers {

// The decimal separator written and read: ',' (the default) or '.'.
void SetDecimalSeparator(QChar separator);
QChar DecimalSeparator();

// Shortest text of v with at most 15 significant digits, trailing zeros
// dropped ("0,16", "2,4392", "0"); exponent form "1,5E-6" / "1E20" only
// below 0.00001 or with more than 15 integer digits.
QString FormatGeneral(long double v);

// v rounded to 12 significant digits, then to `decimals` places (halves away
// from zero), at least one digit before the comma, zero-padded ("0,500").
// More than 12 integer digits falls back to FormatGeneral.
QString FormatFixed(long double v, int decimals);

// v rounded to `significant` digits, written without exponent, trailing
// zeros dropped ("1,722", "0,0000207324", "0"). For tables of measurements.
QString FormatSignificant(long double v, int significant);

// Decimal digits of an integer, with a leading '-' when negative.
QString FormatInt(long long v);

// The number test: optional blanks, optional sign, digits [comma digits] or
// comma [digits], optional exponent (E/e, optional sign, optional digits),
// optional blanks, and a value within the range of the 80-bit extended type.
// On success stores the value. The empty text is not a number.
bool TryParse(const QString& text, long double& value);
// The same with another decimal separator (for files of either language).
bool TryParse(const QString& text, QChar separator, long double& value);

inline bool IsNumber(const QString& text) {
    long double v;
    return TryParse(text, v);
}

}  // namespace Numbers
