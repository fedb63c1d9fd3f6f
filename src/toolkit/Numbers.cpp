#include "toolkit/Numbers.h"

#include "toolkit/DecimalDigits.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Numbers {

namespace {

using DecimalDigits::Decimal;

Decimal ToDecimal(long double v, int significant) { return DecimalDigits::Round(v, significant); }

QString NonFinite(long double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The decimal separator of the window's language; one per process, as the
// language it follows is.
char decimalSeparator = ',';

}  // namespace

void SetDecimalSeparator(QChar separator) { decimalSeparator = separator == u'.' ? '.' : ','; }

QChar DecimalSeparator() { return QLatin1Char(decimalSeparator); }

QString FormatGeneral(long double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return QStringLiteral("0");  // also -0

    Decimal d = ToDecimal(v, 15);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int n = int(d.digits.size());

    std::string out;
    if (d.negative) out += '-';
    if (d.exponent >= -5 && d.exponent <= 14) {
        if (d.exponent >= 0) {
            const int intDigits = d.exponent + 1;
            if (n <= intDigits) {
                out += d.digits;
                out.append(intDigits - n, '0');
            } else {
                out += d.digits.substr(0, intDigits);
                out += decimalSeparator;
                out += d.digits.substr(intDigits);
            }
        } else {
            out += '0';
            out += decimalSeparator;
            out.append(-d.exponent - 1, '0');
            out += d.digits;
        }
    } else {
        out += d.digits[0];
        if (n > 1) {
            out += decimalSeparator;
            out += d.digits.substr(1);
        }
        out += 'E';
        out += std::to_string(d.exponent);  // '-' only when negative
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString FormatFixed(long double v, int decimals) {
    if (!std::isfinite(v)) return FormatGeneral(v);
    const std::string out = DecimalDigits::Fixed(v, decimals, decimalSeparator);
    if (out.empty()) return FormatGeneral(v);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString FormatSignificant(long double v, int significant) {
    if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
    const Decimal d = ToDecimal(v, significant);
    const QString digits = QString::fromStdString(d.digits);
    QString whole, fraction;
    if (d.exponent >= 0) {
        whole = digits.left(d.exponent + 1).leftJustified(d.exponent + 1, u'0');
        fraction = digits.mid(d.exponent + 1);
    } else {
        whole = QStringLiteral("0");
        fraction = QString(-d.exponent - 1, u'0') + digits;
    }
    while (fraction.endsWith(u'0')) fraction.chop(1);
    QString text = (d.negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty()) text += DecimalSeparator() + fraction;
    return text;
}

QString FormatInt(long long v) { return QString::number(v); }

bool TryParse(const QString& text, long double& value) { return TryParse(text, DecimalSeparator(), value); }

bool TryParse(const QString& text, QChar separator, long double& value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };

    // Check the whole grammar first: strtold would also take hex, inf, nan
    // and a point as decimal separator.
    std::string ascii;
    // strtold reads the decimal point of the current C locale (',' on a
    // German machine), so the comma becomes whatever that locale uses.
    // Windows has no uselocale to switch one thread to "C".
    const char* const point = std::localeconv()->decimal_point;
    while (at(i) == u' ') ++i;
    if (at(i) == u'+' || at(i) == u'-') ascii += char(text[i++].unicode());
    ascii += '0';  // so that "," and ",5" still give strtold a digit
    bool mantissaDigits = false;
    while (IsDigit(at(i))) {
        ascii += char(text[i++].unicode());
        mantissaDigits = true;
    }
    if (at(i) == separator) {
        ascii += point;
        ++i;
        while (IsDigit(at(i))) ascii += char(text[i++].unicode());
    } else if (!mantissaDigits) {
        return false;
    }
    if (at(i) == u'E' || at(i) == u'e') {
        ++i;
        std::string exponent = "e";
        if (at(i) == u'+' || at(i) == u'-') exponent += char(text[i++].unicode());
        bool exponentDigits = false;
        while (IsDigit(at(i))) {
            exponent += char(text[i++].unicode());
            exponentDigits = true;
        }
        if (exponentDigits) ascii += exponent;  // a bare "E" or "E+" means E0
    }
    while (at(i) == u' ') ++i;
    if (i != n) return false;

    char* end = nullptr;
    const long double result = std::strtold(ascii.c_str(), &end);
    if (end != ascii.c_str() + ascii.size()) return false;
    // Overflow gives infinity; underflow (0 or a denormal) is accepted.
    if (std::isinf(result)) return false;
    value = result;
    return true;
}

}  // namespace Numbers
