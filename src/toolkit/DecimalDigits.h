#pragma once

// The decimal digits of a long double and the fixed-point rounding the
// result fields use, on the standard library alone: the program's number
// texts and the Qt-free reference runs (tools/refruns) share this one copy.

#include <string>

namespace DecimalDigits {

// A finite value in decimal scientific form: digits d0 d1 d2 ... meaning
// d0.d1d2... * 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// v rounded to `significant` digits from its exact binary value.
Decimal Round(long double v, int significant);

// Finite v rounded to 12 significant digits, then to `decimals` places with
// halves away from zero, at least one digit before the separator,
// zero-padded ("0,500"). Empty when v has more than 12 integer digits.
std::string Fixed(long double v, int decimals, char separator);

}  // namespace DecimalDigits
