/*
 * Pins down how numbers are written and read with a decimal comma, in long double precision. The
 * _data tables supply rows to the test of the same name, and the reading table serves twice: once
 * in the locale the program starts with and once while CommaLocale has switched the C library to a
 * comma. That second run also writes back each number it has read, so formatting and parsing meet
 * there. The locale is shared by the whole process, so a CommaLocale must end before tests that
 * expect "C" run.
 */
#include <QtTest>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "toolkit/Numbers.h"

// Lets the test tables store long double as a column type and QFETCH take it out again without a
// detour through double.
Q_DECLARE_METATYPE(long double)

namespace {

// Enough digits to tell neighbouring 80-bit values apart in a failure message.
QByteArray Show(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

// Sets the C library to a locale whose decimal point is ',', as QApplication
// does on a German machine, and back to "C" at the end of the scope.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252", "German"}) {
            // setlocale switches at once when it knows the name, so a locale with another decimal
            // point is already in force when it is rejected; the next name or the "C" after the
            // loop replaces it.
            if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void formatGeneral_data();
    void formatGeneral();
    void formatFixed_data();
    void formatFixed();
    void tryParse_data();
    void tryParse();
    void underCommaLocale_data();
    void underCommaLocale();
};

void TestNumbers::formatGeneral_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("quotient 0,16") << 1600.0L / 10000 << "0,16";
    QTest::newRow("quotient 2,4392") << 24392 / 10000.0L << "2,4392";
    QTest::newRow("0,4") << 0.4L << "0,4";
    QTest::newRow("0,1") << 0.1L << "0,1";
    QTest::newRow("6,0981") << 6.0981L << "6,0981";
    QTest::newRow("from double") << (long double)3.0701 << "3,0701";
    QTest::newRow("integer") << 560.0L << "560";
    QTest::newRow("0,0001") << (long double)0.0001 << "0,0001";
    QTest::newRow("smallest fixed") << (long double)1e-5 << "0,00001";
    QTest::newRow("below fixed") << (long double)1e-6 << "1E-6";
    QTest::newRow("exponent mantissa") << 1.5e-6L << "1,5E-6";
    QTest::newRow("negative exponent") << -2.5e-7L << "-2,5E-7";
    QTest::newRow("large exponent") << 1e20L << "1E20";
    QTest::newRow("15 integer digits") << 999999999999999.0L << "999999999999999";
    QTest::newRow("16 integer digits") << 1e15L << "1E15";
    // Rounding to 15 digits comes before the choice of notation: 999999999999999.9 becomes
    // 1000000000000000, which has 16 integer digits and so takes an exponent.
    QTest::newRow("rounds to 16 integer digits") << 999999999999999.9L << "1E15";
    QTest::newRow("rounded to 15 digits") << (long double)123456789012345678.0 << "1,23456789012346E17";
    QTest::newRow("one third") << 1 / 3.0L << "0,333333333333333";
    QTest::newRow("two thirds") << 2 / 3.0L << "0,666666666666667";
    QTest::newRow("negative") << -12.75L << "-12,75";
    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    // This row and the next hold the limits of the 80-bit format; a long double of another format
    // has other limits.
    QTest::newRow("denormal") << LDBL_TRUE_MIN << "3,64519953188247E-4951";
    QTest::newRow("largest") << LDBL_MAX << "1,18973149535723E4932";
}

void TestNumbers::formatGeneral() {
    QFETCH(long double, value);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::FormatGeneral(value), expected);
}

void TestNumbers::formatFixed_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("padded") << 0.5L << 3 << "0,500";
    QTest::newRow("down") << 0.9514526L << 3 << "0,951";
    QTest::newRow("up") << 4.725317L << 2 << "4,73";
    QTest::newRow("down 2") << 1.72252L << 2 << "1,72";
    QTest::newRow("leading zeros kept") << 0.062080L << 4 << "0,0621";
    QTest::newRow("zero") << 0.0L << 2 << "0,00";
    QTest::newRow("integer") << 40.0L << 2 << "40,00";
    QTest::newRow("product 0,6") << (6 * 0.1L) * 1 << 1 << "0,6";
    QTest::newRow("product 4,8") << (6 * 0.1L) * 8 << 1 << "4,8";
    QTest::newRow("half up") << 0.0005L << 3 << "0,001";
    QTest::newRow("half away from zero") << -0.0005L << 3 << "-0,001";
    // -0.0004 rounds to zero at three decimals and then drops its sign, whereas -0.0005 above
    // rounds away from zero and keeps it.
    QTest::newRow("no negative zero") << -0.0004L << 3 << "0,000";
    QTest::newRow("negative zero") << -0.0L << 1 << "0,0";
    // 1.005 and 9.995 lie just below the half in binary; 12 digits restore it.
    QTest::newRow("half after 12 digits") << -1.005L << 2 << "-1,01";
    QTest::newRow("carry into integer") << 9.995L << 2 << "10,00";
    QTest::newRow("no decimals") << 2.5L << 0 << "3";
    QTest::newRow("no decimals negative") << -2.5L << 0 << "-3";
    QTest::newRow("more decimals than digits") << 0.1L << 20 << "0,10000000000000000000";
    QTest::newRow("12 integer digits") << 123456789012.0L << 2 << "123456789012,00";
    // With 13 integer digits the two decimals asked for are dropped, and 1e20 below turns to an
    // exponent, the same text that formatGeneral_data expects for it.
    QTest::newRow("13 integer digits") << 1234567890123.0L << 2 << "1234567890123";
    QTest::newRow("huge") << 1e20L << 2 << "1E20";
}

void TestNumbers::formatFixed() {
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::FormatFixed(value, decimals), expected);
}

void TestNumbers::tryParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<long double>("expected");

    const long double no = 0;
    QTest::newRow("integer") << "560" << true << 560.0L;
    QTest::newRow("decimal") << "2,4392" << true << 2.4392L;
    QTest::newRow("blanks") << "  12,5 " << true << 12.5L;
    QTest::newRow("minus") << "-5" << true << -5.0L;
    QTest::newRow("plus comma") << "+,5" << true << 0.5L;
    QTest::newRow("trailing comma") << "0," << true << 0.0L;
    // A comma alone is enough of a number and gives 0, but a sign alone or an exponent alone, as
    // in "E5", is refused further down.
    QTest::newRow("comma only") << "," << true << 0.0L;
    QTest::newRow("minus zero") << "-0" << true << 0.0L;
    QTest::newRow("exponent") << "1,5E-3" << true << 1.5e-3L;
    QTest::newRow("lower e") << "-2e+2" << true << -200.0L;
    QTest::newRow("bare E") << "1E" << true << 1.0L;
    QTest::newRow("E with sign only") << "1e+" << true << 1.0L;
    QTest::newRow("comma bare E") << ",E-" << true << 0.0L;
    QTest::newRow("beyond double") << "1E400" << true << 1e400L;
    // Too small becomes 0 and still counts as a number, while too large, as in "1E5000", is
    // refused.
    QTest::newRow("underflow") << "1E-5000" << true << 0.0L;
    QTest::newRow("zero huge exponent") << "0E99999999999999999999" << true << 0.0L;
    // Lies less than half a step above LDBL_MAX and so rounds down to it; the next row lies more
    // than half a step above and is refused.
    QTest::newRow("largest") << "1,18973149535723176505E4932" << true << LDBL_MAX;
    QTest::newRow("rounds past largest") << "1,1897314953572317651E4932" << false << no;
    QTest::newRow("overflow") << "1E5000" << false << no;
    QTest::newRow("negative overflow") << "-1E5000" << false << no;
    QTest::newRow("huge exponent") << "1E99999999999999999999" << false << no;

    // Long digit strings: exactly half between 1 and the next value rounds
    // to even; one more digit far out tips it up.
    const QString half = "1,0000000000000000000542101086242752217003726400434970855712890625"
                         + QString(3000, u'0');
    QTest::newRow("long exact half") << half << true << 1.0L;
    // The last 1 follows 3000 zeros, so a reader that keeps only a limited number of digits would
    // take this for the exact half and return 1.
    QTest::newRow("long above half") << half + "1" << true << 1.0L + std::ldexp(1.0L, -63);
    // The 1 stands at decimal place 4001, so it is worth 1E-4001, and the exponent 4001 brings it
    // back to 1.
    QTest::newRow("long fraction") << "0," + QString(4000, u'0') + "1E4001" << true << 1.0L;
    QTest::newRow("long integer overflow") << QString(5000, u'9') << false << no;

    QTest::newRow("empty") << "" << false << no;
    QTest::newRow("sign only") << "-" << false << no;
    QTest::newRow("plus only") << "+" << false << no;
    QTest::newRow("blanks only") << "   " << false << no;
    QTest::newRow("two commas") << "1,2,3" << false << no;
    QTest::newRow("point") << "0.5" << false << no;
    QTest::newRow("thousands point") << "1.000" << false << no;
    QTest::newRow("inner blank") << "1 000" << false << no;
    QTest::newRow("exponent only") << "E5" << false << no;
    QTest::newRow("word") << "abc" << false << no;
    QTest::newRow("trailing letter") << "5a" << false << no;
    QTest::newRow("double sign") << "--5" << false << no;
    QTest::newRow("double exponent") << "1E5E" << false << no;
    QTest::newRow("comma in exponent") << "1E5,5" << false << no;
    QTest::newRow("tab before") << "\t5" << false << no;
    QTest::newRow("tab after") << "5\t" << false << no;
    QTest::newRow("no-break space") << QString(QChar(0x00A0)) + "5" << false << no;
    QTest::newRow("arabic digit") << QString(QChar(0x0661)) << false << no;
    // strtold would read this and the next two rows as numbers.
    QTest::newRow("hex") << "0x10" << false << no;
    QTest::newRow("inf") << "inf" << false << no;
    QTest::newRow("nan") << "nan" << false << no;
}

void TestNumbers::tryParse() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(long double, expected);

    // A refused text must leave the caller's variable as it was; 42 is expected in no row, so a
    // stray write shows.
    const long double untouched = 42.0L;
    long double value = untouched;
    QCOMPARE(Numbers::TryParse(text, value), isNumber);
    QCOMPARE(Numbers::IsNumber(text), isNumber);
    const long double want = isNumber ? expected : untouched;
    QVERIFY2(value == want, "got " + Show(value) + ", expected " + Show(want));
}

// The same texts read, and the numbers written back, while the C library's
// decimal point is ','.
void TestNumbers::underCommaLocale_data() {
    // The temporary lives only to the end of the condition, so "C" is back before the rows are
    // built; a skip here skips the whole test.
    if (!CommaLocale().active()) QSKIP("no locale with a decimal comma is installed here");
    tryParse_data();
}

void TestNumbers::underCommaLocale() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(long double, expected);

    const CommaLocale comma;
    QVERIFY(comma.active());
    long double value = 42.0L;
    QCOMPARE(Numbers::TryParse(text, value), isNumber);
    if (!isNumber) return;
    QVERIFY2(value == expected, "got " + Show(value) + ", expected " + Show(expected));
    long double again = 0;
    QVERIFY(Numbers::TryParse(Numbers::FormatGeneral(value), again));
    // FormatGeneral keeps 15 digits, so the value read back may differ: LDBL_MAX returns as
    // 1,18973149535723E4932, slightly smaller. The texts are compared instead of the numbers.
    QCOMPARE(Numbers::FormatGeneral(again), Numbers::FormatGeneral(value));
    // Looks for a stray point and not for a comma, since very large values come without decimals.
    QVERIFY(!Numbers::FormatFixed(value, 3).contains(u'.'));
}

// No application object is made, since creating one can set the C library to the system's locale;
// the program therefore starts in "C".
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
