#include "toolkit/DecimalDigits.h"

#include <cstdio>
#include <cstdlib>

namespace DecimalDigits {

Decimal Round(long double v, int significant) {
    // The process locale may make the decimal point ',' here (QApplication
    // sets it from the environment); only the digits and the exponent are read.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, v);
    Decimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits += *p;
    }
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

std::string Fixed(long double v, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    const Decimal d = Round(v, 12);
    const int intDigits = d.exponent + 1;
    if (intDigits > 12) return {};

    // Integer and fraction digits of the 12-digit value.
    const bool belowOne = intDigits <= 0;
    const std::string intPart = belowOne ? std::string(1, '0') : d.digits.substr(0, intDigits);
    std::string frac = belowOne ? std::string(-intDigits, '0') + d.digits : d.digits.substr(intDigits);
    if (int(frac.size()) < decimals + 1) frac.append(decimals + 1 - frac.size(), '0');
    const bool roundUp = frac[decimals] >= '5';  // half away from zero on the magnitude
    frac.resize(decimals);

    std::string all = intPart + frac;
    if (roundUp) {
        int i = int(all.size()) - 1;
        for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
        if (i >= 0)
            ++all[i];
        else
            all.insert(all.begin(), '1');
    }
    const std::size_t intLen = all.size() - decimals;
    std::size_t firstNonZero = 0;
    while (firstNonZero + 1 < intLen && all[firstNonZero] == '0') ++firstNonZero;

    std::string out;
    if (d.negative && all.find_first_not_of('0') != std::string::npos) out += '-';
    out.append(all, firstNonZero, intLen - firstNonZero);
    if (decimals > 0) {
        out += separator;
        out.append(all, intLen, std::string::npos);
    }
    return out;
}

}  // namespace DecimalDigits
