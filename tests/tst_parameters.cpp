// The parameter controls through the real window: typing, pasting, slider
// moves, direction and particle buttons, the two "optimal" buttons, the
// unseen "Null" buttons, changes during a run, and a fuzz over all of it.

#include "Measures.h"
#include "Fixture.h"

#include "simulation/Model.h"
#include "toolkit/Numbers.h"

#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int Voltage = 0, Strength = 1, Frequency = 2;

const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// The model's conversions and constants, written out independently of its code.
constexpr long double TwoPi = 6.283185307179586477L;
long double FieldOf(int sign, int p) { return static_cast<long double>(sign * p) / 10000.0L; }
long double OmegaOf(int p) { return (static_cast<long double>(p) * TwoPi) * 100.0L; }
constexpr long double ProtonMass = 1.672621924e-27L, ProtonCharge = 1.602176634e-19L;
constexpr long double HeliumMass = 6.644657336e-27L, HeliumCharge = 3.204353268e-19L;
// The smallest magnitude that no longer fits a double: half an ulp above DBL_MAX.
constexpr long double DoubleOverflow = 0x1.fffffffffffff8p+1023L;

struct Param {
    QLineEdit* Edit;
    QScrollBar* Slider;
    QLabel* Mark;
    long double Scale;
};

Param ParamOf(const TForm1& f, int which) {
    switch (which) {
    case Voltage: return {f.Edit2, f.ScrollBar2, f.Label23, 1};
    case Strength: return {f.Edit3, f.ScrollBar3, f.Label24, 10000};
    default: return {f.Edit4, f.ScrollBar4, f.Label25, 10000};
    }
}

// The number test, written out once more as the oracle:
// blanks, sign, digits [comma digits] or comma [digits], exponent, blanks,
// and a value within the range of the extended type.
bool ReadNumber(const QString& text, long double* value = nullptr) {
    static const QRegularExpression grammar(
        QStringLiteral("^ *([+-]?)([0-9]*)(?:,([0-9]*))?(?:[Ee]([+-]?[0-9]*))? *$"));
    const QRegularExpressionMatch m = grammar.match(text);
    if (!m.hasMatch()) return false;
    if (m.captured(2).isEmpty() && !text.contains(u',')) return false;  // needs digits or the comma
    QString c = m.captured(1) + "0" + m.captured(2) + QString::fromLatin1(std::localeconv()->decimal_point) +
                m.captured(3) + "0";
    const QString exponent = m.captured(4);
    if (exponent.size() > (exponent.startsWith(u'+') || exponent.startsWith(u'-') ? 1 : 0)) c += "e" + exponent;
    const QByteArray ascii = c.toLatin1();
    char* end = nullptr;
    const long double v = std::strtold(ascii.constData(), &end);
    if (end != ascii.constData() + ascii.size() || std::isinf(v)) return false;
    if (value) *value = v;
    return true;
}

bool NotANumber(const QString& text) { return !text.isEmpty() && !ReadNumber(text); }

bool Overflows(const QString& text) {
    long double v;
    return ReadNumber(text, &v) && std::fabs(v) >= DoubleOverflow;
}

bool MarkShown(const Param& p) { return !p.Mark->isHidden(); }
bool Yellowed(const Param& p) { return Controls::EditColor(p.Edit) == Yellow; }

// Where the state disagrees with the sliders, the direction buttons and the
// particle buttons; empty when all agree.
QString StateMismatch(const TForm1& f) {
    QStringList out;
    const SimulationState& s = f.State;
    const int p2 = f.ScrollBar2->value(), p3 = f.ScrollBar3->value(), p4 = f.ScrollBar4->value();
    if (s.VoltageAmplitude != p2) out << QString("VoltageAmplitude %1 for slider %2").arg(double(s.VoltageAmplitude)).arg(p2);
    if (s.Field != FieldOf(s.FieldSign, p3)) out << QString("Field %1 for slider %2").arg(double(s.Field)).arg(p3);
    if (s.Omega != OmegaOf(p4)) out << QString("Omega %1 for slider %2").arg(double(s.Omega), 0, 'f', 4).arg(p4);
    const bool helium = f.RadioButton2->isChecked();
    if (helium == f.RadioButton1->isChecked()) out << "not exactly one particle selected";
    if (s.Mass != (helium ? HeliumMass : ProtonMass) || s.Charge != (helium ? HeliumCharge : ProtonCharge))
        out << "mass or charge not those of the selected particle";
    if (f.ScrollBar4->maximum() != (helium ? 30701 : 60981)) out << QString("frequency maximum %1").arg(f.ScrollBar4->maximum());
    const bool outOfPlane = s.FieldSign == +1;
    if (!(s.FieldSign == 1 || s.FieldSign == -1)) out << "FieldSign neither +1 nor -1";
    if (f.SpeedButton1->isChecked() != outOfPlane || f.SpeedButton2->isChecked() == outOfPlane)
        out << "direction buttons disagree";
    if (f.Panel14->isHidden() == outOfPlane || f.Panel15->isHidden() != outOfPlane)
        out << "direction indicator disagrees";
    for (QScrollBar* b : {f.ScrollBar2, f.ScrollBar3, f.ScrollBar4})
        if (b->value() < b->minimum() || b->value() > b->maximum()) out << "slider out of range";
    if (f.ScrollBar2->minimum() != 0 || f.ScrollBar2->maximum() != 1200 || f.ScrollBar3->minimum() != 0 ||
        f.ScrollBar3->maximum() != 4000 || f.ScrollBar4->minimum() != 1000)
        out << "slider range changed";
    return out.join("; ");
}

// A whole number from the environment into `value`, which keeps its default
// when the variable is not set; false when the text is no such number.
bool FromEnvironment(const char* name, quint64 max, quint64* value) {
    if (!qEnvironmentVariableIsSet(name)) return true;
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).trimmed().toULongLong(&ok);
    if (!ok || v > max) return false;
    *value = v;
    return true;
}


QString Describe(const QString& text) { return '"' + (text.size() > 40 ? text.left(37) + "..." : text) + '"'; }

void SelectAll(QLineEdit* edit) { QTest::keySequence(edit, QKeySequence::SelectAll); }

void Paste(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
}

// Runs `action` from the window's next event processing after `ms`; a
// timer still pending when the window goes is dropped with it, so the
// action's references to the test's locals never outlive them.
void Later(TForm1& form, std::function<void()> action, int ms = 1) {
    QTimer::singleShot(ms, &form, std::move(action));
}

// Answers every message box while it lives and remembers the last one.
class BoxWatch {
public:
    struct Seen {
        bool Active = true;
        int Count = 0;
        QString Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        int Buttons = 0;
    };
    BoxWatch() { Poll(seen_); }
    ~BoxWatch() { seen_->Active = false; }
    const Seen& operator*() const { return *seen_; }
    const Seen* operator->() const { return seen_.get(); }

private:
    static void Poll(const std::shared_ptr<Seen>& s) {
        if (!s->Active) return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++s->Count;
            s->Text = box->text();
            s->Icon = box->icon();
            s->Buttons = int(box->buttons().size());
            box->done(0);
        }
        QTimer::singleShot(1, [s] { Poll(s); });
    }
    std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
};

// What one step of typing or pasting should leave behind.
struct Step {
    QString Text;
    int Slider;
    bool Marked = false;
    int Caret = -1;  // checked where the handlers place the caret
};
using Steps = QList<Step>;

// How a row's input reaches the field: typed key by key into the emptied
// field (the first step is the emptying), pasted over the whole field in one
// step, or typed key by key, the first key replacing the whole selected field.
constexpr int Typed = 0, Pasted = 1, OverAll = 2;

}  // namespace

Q_DECLARE_METATYPE(Steps)

namespace QTest {
// Enough digits to tell neighbouring extended values apart in a failure message.
template <>
inline char* toString(const long double& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return qstrdup(buf);
}
}  // namespace QTest

class TestParameters : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void editing_data();
    void editing();
    void overflowBox_data();
    void overflowBox();
    void sliders_data();
    void sliders();
    void markedFieldAndTheOthers();
    void directionButtons();
    void particleKind();
    void resonantFrequency_data();
    void resonantFrequency();
    void resonantField_data();
    void resonantField();
    void nullButtons();
    void changesDuringRun_data();
    void changesDuringRun();
    void fuzz();
    void fuzzLengthAndSeedFromEnvironment();
};

// Each row types its keys one by one or pastes its text (see Entry).
void TestParameters::typing_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("helium");
    QTest::addColumn<int>("start");  // slider position before, -1: as at start-up
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("entry");
    QTest::addColumn<Steps>("steps");

    QTest::newRow("voltage 1500") << Voltage << false << -1 << "1500" << Typed
                                  << Steps{{"", 560}, {"1", 1}, {"15", 15}, {"150", 150}, {"1200", 1200}};
    QTest::newRow("voltage -5") << Voltage << false << -1 << "-5" << Typed
                                << Steps{{"", 560}, {"-", 560, true}, {"0", 0}};
    QTest::newRow("voltage 12,7") << Voltage << false << -1 << "12,7" << Typed
                                  << Steps{{"", 560}, {"1", 1}, {"12", 12}, {"12,", 12}, {"13", 13}};
    QTest::newRow("voltage 12,5") << Voltage << false << -1 << "12,5" << Typed
                                  << Steps{{"", 560}, {"1", 1}, {"12", 12}, {"12,", 12}, {"12,5", 12}};
    QTest::newRow("voltage with point") << Voltage << false << -1 << "1.5" << Typed
                                        << Steps{{"", 560}, {"1", 1}, {"1.", 1, true}, {"1.5", 1, true}};
    QTest::newRow("voltage blanks and plus") << Voltage << false << 7 << " +7 " << Typed
                                             << Steps{{"", 7}, {" ", 7, true}, {" +", 7, true}, {" +7", 7},
                                                      {" +7 ", 7}};
    QTest::newRow("voltage rewritten by its slider") << Voltage << false << -1 << " +7" << Typed
                                                     << Steps{{"", 560}, {" ", 560, true}, {" +", 560, true},
                                                              {"7", 7}};
    QTest::newRow("voltage two commas") << Voltage << false << -1 << "1,," << Typed
                                        << Steps{{"", 560}, {"1", 1}, {"1,", 1}, {"1,,", 1, true}};
    QTest::newRow("voltage exponent") << Voltage << false << -1 << "1,5E3" << Pasted << Steps{{"1200", 1200}};
    QTest::newRow("voltage beyond extended") << Voltage << false << -1 << "1E5000" << Pasted
                                             << Steps{{"1E5000", 560, true}};
    QTest::newRow("voltage negative zero") << Voltage << false << 0 << "-0" << Pasted << Steps{{"-0", 0}};

    QTest::newRow("field 0") << Strength << false << -1 << "0" << Typed << Steps{{"", 1600}, {"0,", 0, false, 2}};
    QTest::newRow("field 0 then 5") << Strength << false << -1 << "05" << Typed
                                    << Steps{{"", 1600}, {"0,", 0, false, 2}, {"0,4", 4000, false, 3}};
    QTest::newRow("field -1") << Strength << false << -1 << "-1" << Typed
                              << Steps{{"", 1600}, {"-", 1600, true}, {"0,", 0, false, 2}};
    QTest::newRow("field 0,12345 pasted") << Strength << false << -1 << "0,12345" << Pasted
                                          << Steps{{"0,1234", 1234}};
    // The comma comes with the 0: typing 0 gives "0,".
    QTest::newRow("field 0,12345 typed") << Strength << false << -1 << "012345" << Typed
                                         << Steps{{"", 1600}, {"0,", 0, false, 2}, {"0,1", 1000}, {"0,12", 1200},
                                                  {"0,123", 1230}, {"0,1234", 1234}, {"0,12345", 1234}};
    QTest::newRow("field lone comma") << Strength << false << -1 << "," << Pasted << Steps{{"0,", 0, false, 2}};
    // The comma the user types after the automatic one adds nothing.
    QTest::newRow("field 0,25 typed") << Strength << false << -1 << "0,25" << Typed
                                      << Steps{{"", 1600}, {"0,", 0, false, 2}, {"0,", 0, false, 2},
                                               {"0,2", 2000}, {"0,25", 2500}};
    QTest::newRow("field 0,4 typed") << Strength << false << -1 << "0,4" << Typed
                                     << Steps{{"", 1600}, {"0,", 0, false, 2}, {"0,", 0, false, 2}, {"0,4", 4000}};
    QTest::newRow("field 0,,1 typed") << Strength << false << -1 << "0,,1" << Typed
                                      << Steps{{"", 1600}, {"0,", 0, false, 2}, {"0,", 0, false, 2},
                                               {"0,,", 0, true}, {"0,,1", 0, true}};
    // Replacing a selection is typing too: the comma comes as in the empty field.
    QTest::newRow("field 0 over 0,16") << Strength << false << -1 << "0" << OverAll << Steps{{"0,", 0, false, 2}};
    QTest::newRow("field 0 over 0,4") << Strength << false << 4000 << "0" << OverAll
                                      << Steps{{"0,", 0, false, 2}};
    QTest::newRow("field 03 over 0,16") << Strength << false << -1 << "03" << OverAll
                                        << Steps{{"0,", 0, false, 2}, {"0,3", 3000, false, 3}};
    QTest::newRow("field 0 pasted over 0,16") << Strength << false << -1 << "0" << Pasted
                                              << Steps{{"0,", 0, false, 2}};

    QTest::newRow("frequency 7") << Frequency << false << -1 << "7" << Typed << Steps{{"", 24392}, {"6", 60000}};
    QTest::newRow("frequency 6,05") << Frequency << false << -1 << "6,05" << Typed
                                    << Steps{{"", 24392}, {"6", 60000}, {"6,", 60000}, {"6,0", 60000}, {"6", 60000}};
    QTest::newRow("frequency 6,0981 pasted") << Frequency << false << -1 << "6,0981" << Pasted << Steps{{"6", 60000}};
    QTest::newRow("frequency 0") << Frequency << false << -1 << "0" << Typed << Steps{{"", 24392}, {"0,1", 1000}};
    QTest::newRow("frequency 0 at minimum") << Frequency << false << 1000 << "0" << Typed
                                            << Steps{{"", 1000}, {"0", 1000}};
    QTest::newRow("frequency -1") << Frequency << false << -1 << "-1" << Typed
                                  << Steps{{"", 24392}, {"-", 24392, true}, {"0,1", 1000}};
    QTest::newRow("helium frequency 5") << Frequency << true << -1 << "5" << Typed
                                        << Steps{{"", 24392}, {"3,0701", 30701}};
    QTest::newRow("helium frequency 5 at maximum") << Frequency << true << 30701 << "5" << Typed
                                                   << Steps{{"", 30701}, {"5", 30701}};
}

void TestParameters::typing() {
    QFETCH(int, which);
    QFETCH(bool, helium);
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, entry);
    QFETCH(Steps, steps);
    QCOMPARE(steps.size(), entry == Pasted ? 1 : int(input.size()) + (entry == Typed));

    auto form = MakeForm();
    const Param p = ParamOf(*form, which);
    if (helium) QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    if (start >= 0) p.Slider->setValue(start);
    p.Edit->setFocus();

    auto check = [&](int i, const QString& action) {
        const Step& s = steps[i];
        QStringList out;
        if (p.Edit->text() != s.Text) out << "text " + Describe(p.Edit->text()) + ", expected " + Describe(s.Text);
        if (s.Caret >= 0 && p.Edit->cursorPosition() != s.Caret)
            out << QString("caret %1, expected %2").arg(p.Edit->cursorPosition()).arg(s.Caret);
        if (p.Slider->value() != s.Slider) out << QString("slider %1, expected %2").arg(p.Slider->value()).arg(s.Slider);
        if (MarkShown(p) != s.Marked) out << QString("error mark shown: %1").arg(MarkShown(p));
        if (Yellowed(p) != s.Marked) out << QString("yellow: %1").arg(Yellowed(p));
        // What the user sees: the background a few pixels inside the right edge.
        const QImage shot = p.Edit->grab().toImage();
        const QColor seen = shot.pixelColor(shot.width() - 5, shot.height() / 2);
        if (seen != (s.Marked ? Yellow : White)) out << "painted background " + seen.name();
        if (form->State.InputInvalid != s.Marked) out << QString("InputInvalid %1").arg(form->State.InputInvalid);
        const QString state = StateMismatch(*form);
        if (!state.isEmpty()) out << state;
        QVERIFY2(out.isEmpty(), qPrintable(action + ": " + out.join("; ")));
    };

    SelectAll(p.Edit);
    if (entry == Pasted) {
        Paste(p.Edit, input);
        check(0, "after pasting " + Describe(input));
        return;
    }
    if (entry == Typed) {
        QTest::keyClick(p.Edit, Qt::Key_Delete);
        check(0, "after emptying");
        if (QTest::currentTestFailed()) return;
    }
    for (qsizetype i = 0; i < input.size(); ++i) {
        QTest::keyClick(p.Edit, input[i].toLatin1());
        check(int(i) + (entry == Typed), "after typing " + Describe(input.left(i + 1)));
        if (QTest::currentTestFailed()) return;
    }
}

// Editing inside a number: where the slider writes back the very text the
// field holds, the caret, the selection and the undo history stay as they
// are. Each row pastes its start text (none: the start-up text), puts the
// caret, and presses its keys ("Del", "BS", "Undo", "ShiftEnd" selecting to
// the end, or characters).
void TestParameters::editing_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("slider");

    QTest::newRow("voltage: Delete after the 5, then 8") << Voltage << "" << 1 << QStringList{"Del", "8"} << "580"
                                                         << 2 << 580;
    QTest::newRow("voltage: Backspace after the 6, then 8") << Voltage << "" << 2 << QStringList{"BS", "8"}
                                                            << "580" << 2 << 580;
    QTest::newRow("voltage: undo the 8") << Voltage << "" << 1 << QStringList{"Del", "8", "Undo"} << "50" << 1
                                         << 50;
    QTest::newRow("voltage: undo all") << Voltage << "" << 1 << QStringList{"Del", "8", "Undo", "Undo"} << "560"
                                       << 1 << 560;
    QTest::newRow("frequency: Delete after 2,4, then 5") << Frequency << "" << 3 << QStringList{"Del", "5"}
                                                         << "2,4592" << 4 << 24592;
    QTest::newRow("frequency: Backspace after 2,43, then 5") << Frequency << "" << 4 << QStringList{"BS", "5"}
                                                             << "2,4592" << 4 << 24592;
    QTest::newRow("field: Delete after 0,1, then 2") << Strength << "" << 3 << QStringList{"Del", "2"} << "0,12" << 4
                                                     << 1200;
    // The 0 a deletion leaves stays a 0, so the comma can go.
    QTest::newRow("field: Backspace on 0,") << Strength << "0," << 2 << QStringList{"BS"} << "0" << 1 << 0;
    QTest::newRow("field: Backspace twice on 0,") << Strength << "0," << 2 << QStringList{"BS", "BS"} << "" << 0
                                                  << 0;
    QTest::newRow("field: Backspace on 0,4") << Strength << "0,4" << 3 << QStringList{"BS", "BS", "BS"} << "" << 0
                                             << 0;
    QTest::newRow("field: select ,16 and Delete") << Strength << "" << 1 << QStringList{"ShiftEnd", "Del"} << "0"
                                                  << 1 << 0;
}

void TestParameters::editing() {
    QFETCH(int, which);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(int, caretAfter);
    QFETCH(int, slider);

    auto form = MakeForm();
    const Param p = ParamOf(*form, which);
    p.Edit->setFocus();
    if (!start.isEmpty()) {
        SelectAll(p.Edit);
        Paste(p.Edit, start);
        QCOMPARE(p.Edit->text(), start);
    }
    p.Edit->setCursorPosition(caret);
    for (const QString& key : keys) {
        if (key == "Del")
            QTest::keyClick(p.Edit, Qt::Key_Delete);
        else if (key == "BS")
            QTest::keyClick(p.Edit, Qt::Key_Backspace);
        else if (key == "Undo")
            QTest::keySequence(p.Edit, QKeySequence::Undo);
        else if (key == "ShiftEnd")
            QTest::keyClick(p.Edit, Qt::Key_End, Qt::ShiftModifier);
        else
            QTest::keyClick(p.Edit, key[0].toLatin1());
    }
    QCOMPARE(p.Edit->text(), text);
    QCOMPARE(p.Edit->cursorPosition(), caretAfter);
    QCOMPARE(p.Slider->value(), slider);
    QVERIFY(!MarkShown(p));
    QVERIFY(!form->State.InputInvalid);
    QCOMPARE(StateMismatch(*form), QString());
}

// A pasted number beyond the range of a double opens the error box and
// abandons the handler: the field's mark, InputInvalid, the slider and the
// state stay as they were. Just below that range the number is corrected.
void TestParameters::overflowBox_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("before");  // 0: all normal, 1: this field marked, 2: another field marked last
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("box");

    const char* names[] = {"voltage", "field", "frequency"};
    for (int which : {Voltage, Strength, Frequency}) {
        QTest::addRow("%s normal", names[which]) << which << 0 << "1E400" << true;
        QTest::addRow("%s marked", names[which]) << which << 1 << "1E400" << true;
        QTest::addRow("%s, other marked", names[which]) << which << 2 << "-1E400" << true;
    }
    QTest::newRow("voltage at the overflow") << Voltage << 0 << "1,79769313486231580793729E308" << true;
    QTest::newRow("voltage just below") << Voltage << 0 << "1,7976931348623158E308" << false;
    QTest::newRow("field just below") << Strength << 1 << "-1,7976931348623158E308" << false;
}

void TestParameters::overflowBox() {
    QFETCH(int, which);
    QFETCH(int, before);
    QFETCH(QString, pasted);
    QFETCH(bool, box);

    auto form = MakeForm();
    const Param p = ParamOf(*form, which);
    if (before == 1) {
        SelectAll(p.Edit);
        Paste(p.Edit, "x");
    } else if (before == 2) {
        const Param other = ParamOf(*form, (which + 1) % 3);
        SelectAll(other.Edit);
        Paste(other.Edit, "x");
    }
    QCOMPARE(form->State.InputInvalid, before != 0);
    const bool marked = MarkShown(p);
    const int slider = p.Slider->value();
    const SimulationState s = form->State;

    BoxWatch watch;
    SelectAll(p.Edit);
    Paste(p.Edit, pasted);

    if (!box) {
        QCOMPARE(watch->Count, 0);
        QCOMPARE(p.Edit->text(), which == Voltage ? "1200" : "0,");
        QCOMPARE(form->State.InputInvalid, false);
        QVERIFY(!MarkShown(p));
        return;
    }
    QCOMPARE(watch->Count, 1);
    QCOMPARE(watch->Text, QString::fromUtf8("Gleitkommaüberlauf"));
    QCOMPARE(watch->Icon, QMessageBox::Critical);
    QCOMPARE(watch->Buttons, 1);
    QCOMPARE(p.Edit->text(), pasted);
    QCOMPARE(MarkShown(p), marked);
    QCOMPARE(Yellowed(p), marked);
    QCOMPARE(form->State.InputInvalid, before != 0);
    QCOMPARE(p.Slider->value(), slider);
    QCOMPARE(form->State.VoltageAmplitude, s.VoltageAmplitude);
    QCOMPARE(form->State.Field, s.Field);
    QCOMPARE(form->State.Omega, s.Omega);
}

// Slider keys, and which state each slider handler writes: a field or an
// angular frequency left exact by an "optimal" button survives the sliders
// that do not write it and is replaced by those that do.
void TestParameters::sliders_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("helium");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("exact");  // 0: none, 12: exact Field, 13: exact Omega, left by that button
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepsExact");

    QTest::newRow("voltage right") << Voltage << false << 1 << 0 << int(Qt::Key_Right) << 561 << "561" << false;
    QTest::newRow("voltage page down") << Voltage << false << 1 << 0 << int(Qt::Key_PageDown) << 570 << "570" << false;
    QTest::newRow("voltage end") << Voltage << false << 1 << 0 << int(Qt::Key_End) << 1200 << "1200" << false;
    QTest::newRow("voltage home") << Voltage << false << 1 << 0 << int(Qt::Key_Home) << 0 << "0" << false;
    QTest::newRow("field page down into the plane") << Strength << false << -1 << 0 << int(Qt::Key_PageDown) << 1620
                                                  << "0,162" << false;
    QTest::newRow("field end") << Strength << false << 1 << 0 << int(Qt::Key_End) << 4000 << "0,4" << false;
    QTest::newRow("field home") << Strength << false << 1 << 0 << int(Qt::Key_Home) << 0 << "0," << false;
    QTest::newRow("field home into the plane") << Strength << false << -1 << 0 << int(Qt::Key_Home) << 0 << "0,"
                                               << false;
    QTest::newRow("frequency end") << Frequency << false << 1 << 0 << int(Qt::Key_End) << 60981 << "6,0981" << false;
    QTest::newRow("frequency home") << Frequency << false << 1 << 0 << int(Qt::Key_Home) << 1000 << "0,1" << false;
    QTest::newRow("helium frequency end") << Frequency << true << 1 << 0 << int(Qt::Key_End) << 30701 << "3,0701"
                                          << false;
    QTest::newRow("voltage keeps exact field") << Voltage << false << 1 << 12 << int(Qt::Key_Left) << 559 << "559"
                                               << true;
    QTest::newRow("voltage keeps exact omega") << Voltage << false << 1 << 13 << int(Qt::Key_Left) << 559 << "559"
                                               << true;
    QTest::newRow("field keeps no exact omega") << Strength << false << 1 << 13 << int(Qt::Key_Right) << 1601
                                                << "0,1601" << false;
    QTest::newRow("frequency keeps no exact field") << Frequency << false << -1 << 12 << int(Qt::Key_Left) << 24391
                                                    << "2,4391" << false;
}

void TestParameters::sliders() {
    QFETCH(int, which);
    QFETCH(bool, helium);
    QFETCH(int, sign);
    QFETCH(int, exact);
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(bool, keepsExact);

    auto form = MakeForm();
    const Param p = ParamOf(*form, which);
    if (helium) QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    if (sign < 0) QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    if (exact == 12) QTest::mouseClick(form->Button12, Qt::LeftButton);
    if (exact == 13) QTest::mouseClick(form->Button13, Qt::LeftButton);
    const long double exactValue = exact == 12 ? form->State.Field : form->State.Omega;
    if (exact) {
        QVERIFY(exact == 12 ? exactValue != FieldOf(sign, 1600) : exactValue != OmegaOf(24392));
    }

    p.Slider->setFocus();
    QTest::keyClick(p.Slider, Qt::Key(key));
    QCOMPARE(p.Slider->value(), position);
    QCOMPARE(p.Edit->text(), text);
    QVERIFY(!MarkShown(p));
    QCOMPARE(form->State.InputInvalid, false);
    if (keepsExact) {
        QCOMPARE(exact == 12 ? form->State.Field : form->State.Omega, exactValue);
    } else {
        const QString mismatch = StateMismatch(*form);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

void TestParameters::markedFieldAndTheOthers() {
    auto form = MakeForm();
    const Param field = ParamOf(*form, Strength), voltage = ParamOf(*form, Voltage);
    field.Edit->setFocus();
    QTest::keyClick(field.Edit, Qt::Key_End);
    QTest::keyClick(field.Edit, 'x');
    QCOMPARE(field.Edit->text(), "0,16x");
    QVERIFY(MarkShown(field));
    QVERIFY(form->State.InputInvalid);

    // A valid voltage clears InputInvalid; the field keeps its mark.
    voltage.Edit->setFocus();
    SelectAll(voltage.Edit);
    QTest::keyClicks(voltage.Edit, "700");
    QCOMPARE(form->State.VoltageAmplitude, 700.0L);
    QVERIFY(!form->State.InputInvalid);
    QVERIFY(MarkShown(field));
    QVERIFY(Yellowed(field));

    // START runs: no message box, the run starts and is then ended.
    bool boxShown = false, running = false;
    std::function<void()> watchRun = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->done(0);
        } else if (form->RunDepth == 0) {
            Later(*form, watchRun);  // START's own reset processes events before the run
        } else {
            running = true;
            form->Button7->click();
        }
    };
    Later(*form, watchRun);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QVERIFY(!boxShown);
    QVERIFY(running);
    QCOMPARE(form->State.Field, FieldOf(1, 1600));

    // Moving the field slider writes a valid text and clears the mark.
    QTest::keyClick(field.Slider, Qt::Key_Right);
    QCOMPARE(field.Edit->text(), "0,1601");
    QVERIFY(!MarkShown(field));
    QVERIFY(!Yellowed(field));
}

void TestParameters::directionButtons() {
    auto form = MakeForm();
    const SimulationState& s = form->State;
    const long double omega = s.Omega;

    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(s.FieldSign, -1);
    QCOMPARE(s.Field, FieldOf(-1, 1600));
    QVERIFY(form->SpeedButton2->isChecked() && !form->SpeedButton1->isChecked());
    QVERIFY(!form->Panel15->isHidden() && form->Panel14->isHidden());
    QCOMPARE(form->Edit3->text(), "0,16");
    QCOMPARE(s.Omega, omega);

    // An exact field from the optimal button is set again from the slider by
    // clicking the button that is already down.
    QTest::mouseClick(form->Button12, Qt::LeftButton);
    QVERIFY(s.Field < 0 && s.Field != FieldOf(-1, 1600));
    QCOMPARE(form->ScrollBar3->value(), 1600);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QVERIFY(form->SpeedButton2->isChecked() && !form->SpeedButton1->isChecked());
    QCOMPARE(s.FieldSign, -1);
    QCOMPARE(s.Field, FieldOf(-1, 1600));

    // The resonant frequency does not depend on the direction, and the
    // direction buttons leave the angular frequency alone.
    QTest::mouseClick(form->Button13, Qt::LeftButton);
    QCOMPARE(QString::number(double(s.Omega), 'f', 2), "15326133.05");
    const long double exactOmega = s.Omega;
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QCOMPARE(s.FieldSign, 1);
    QCOMPARE(s.Field, FieldOf(1, 1600));
    QVERIFY(!form->Panel14->isHidden() && form->Panel15->isHidden());
    QCOMPARE(s.Omega, exactOmega);
    QCOMPARE(form->Edit3->text(), "0,16");
}

void TestParameters::particleKind() {
    auto form = MakeForm();
    const SimulationState& s = form->State;
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QTest::keyClick(form->ScrollBar4, Qt::Key_End);
    QCOMPARE(form->Edit4->text(), "6,0981");

    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    QVERIFY(form->RadioButton2->isChecked() && !form->RadioButton1->isChecked());
    QCOMPARE(form->ScrollBar4->value(), 30701);
    QCOMPARE(form->Edit4->text(), "3,0701");
    QString mismatch = StateMismatch(*form);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(s.Field < 0);

    // Back to protons: the frequency stays where it is; nothing of helium remains.
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    QCOMPARE(form->ScrollBar4->value(), 30701);
    QCOMPARE(form->Edit4->text(), "3,0701");
    mismatch = StateMismatch(*form);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Clicking the selected particle again does nothing: an exact field or
    // angular frequency from an optimal button survives it; the other
    // particle replaces both by the sliders' values.
    form->ScrollBar4->setValue(24392);
    QTest::mouseClick(form->Button12, Qt::LeftButton);
    const long double exactField = s.Field;
    QVERIFY(exactField != FieldOf(-1, 1600));
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    QCOMPARE(s.Field, exactField);
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    QCOMPARE(s.Field, FieldOf(-1, 1600));
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    QTest::mouseClick(form->Button13, Qt::LeftButton);
    const long double exactOmega = s.Omega;
    QVERIFY(exactOmega != OmegaOf(24392));
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    QCOMPARE(s.Omega, exactOmega);
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    QCOMPARE(form->ScrollBar4->value(), 24392);
    QCOMPARE(s.Omega, OmegaOf(24392));
}

void TestParameters::resonantFrequency_data() {
    QTest::addColumn<bool>("helium");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("fieldPos");
    QTest::addColumn<int>("frequencyPos");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("omega");  // rad/s, two decimals
    QTest::addColumn<QString>("text");

    QTest::newRow("protons at start") << false << 1 << 1600 << 24392 << 24392 << "15326133.05" << "2,4392";
    QTest::newRow("protons into the plane") << false << -1 << 1600 << 24392 << 24392 << "15326133.05" << "2,4392";
    QTest::newRow("helium at 0.16 T") << true << 1 << 1600 << 24392 << 12280 << "7715751.56" << "1,228";
    QTest::newRow("protons at 0.4 T") << false << 1 << 4000 << 24392 << 60981 << "38315492.32" << "6,0981";
    QTest::newRow("helium at 0.4 T") << true << 1 << 4000 << 24392 << 30701 << "19290007.21" << "3,0701";
    QTest::newRow("zero field") << false << 1 << 0 << 24392 << 1000 << "628318.53" << "0,1";
    QTest::newRow("zero field at minimum") << false << 1 << 0 << 1000 << 1000 << "0.00" << "0,1";
}

void TestParameters::resonantFrequency() {
    QFETCH(bool, helium);
    QFETCH(int, sign);
    QFETCH(int, fieldPos);
    QFETCH(int, frequencyPos);
    QFETCH(int, position);
    QFETCH(QString, omega);
    QFETCH(QString, text);

    auto form = MakeForm();
    if (helium) QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    if (sign < 0) QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    form->ScrollBar3->setValue(fieldPos);
    form->ScrollBar4->setValue(frequencyPos);
    QTest::mouseClick(form->Button13, Qt::LeftButton);
    QCOMPARE(form->ScrollBar4->value(), position);
    QCOMPARE(QString::number(double(form->State.Omega), 'f', 2), omega);
    QCOMPARE(form->Edit4->text(), text);
    QCOMPARE(form->State.Field, FieldOf(sign, fieldPos));
}

void TestParameters::resonantField_data() {
    QTest::addColumn<bool>("helium");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("fieldPos");
    QTest::addColumn<int>("frequencyPos");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("field");  // tesla, nine decimals
    QTest::addColumn<QString>("text");

    // The slider moves, so the field becomes the slider's.
    QTest::newRow("protons at largest frequency") << false << 1 << 1600 << 60981 << 4000 << "0.400000000" << "0,4";
    QTest::newRow("helium at largest frequency") << true << 1 << 1600 << 30701 << 4000 << "0.400000000" << "0,4";
    // The slider stays, so the exact resonant field remains.
    QTest::newRow("protons, slider already at 4000") << false << 1 << 4000 << 60981 << 4000 << "0.400001667"
                                                     << "0,4";
    QTest::newRow("helium into the plane, slider at 4000") << true << -1 << 4000 << 30701 << 4000
                                                           << "-0.400004236" << "0,4";
    QTest::newRow("start values") << false << 1 << 1600 << 24392 << 1600 << "0.159998043" << "0,16";
}

void TestParameters::resonantField() {
    QFETCH(bool, helium);
    QFETCH(int, sign);
    QFETCH(int, fieldPos);
    QFETCH(int, frequencyPos);
    QFETCH(int, position);
    QFETCH(QString, field);
    QFETCH(QString, text);

    auto form = MakeForm();
    if (helium) QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    if (sign < 0) QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    form->ScrollBar3->setValue(fieldPos);
    form->ScrollBar4->setValue(frequencyPos);
    QTest::mouseClick(form->Button12, Qt::LeftButton);
    QCOMPARE(form->ScrollBar3->value(), position);
    QCOMPARE(QString::number(double(form->State.Field), 'f', 9), field);
    QCOMPARE(form->Edit3->text(), text);
    QCOMPARE(form->State.Omega, OmegaOf(frequencyPos));
}

// The "Null" buttons lie beyond their panel's edge, so Tab passes them by.
// Clicked, they set their slider to 0 and run at once, without START's
// reset, flags and input check.
void TestParameters::nullButtons() {
    auto form = MakeForm();
    SimulationState& s = form->State;
    BoxWatch watch;
    // Each follows its field in the Tab order, which goes on past it.
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->SpeedButton1));
    QTest::keyClick(form->SpeedButton1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit2));
    form->Button12->setFocus();
    QTest::keyClick(form->Button12, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->ScrollBar4));
    QTest::keyClick(form->ScrollBar4, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button12));

    // Voltage zero: the slider moves, and the particle never does; Löschen ends the run.
    bool running = false;
    Later(
        *form,
        [&] {
            running = form->RunDepth > 0;
            form->Button7->click();
        },
        50);
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QVERIFY(running);
    QCOMPARE(form->RunDepth, 0);
    QCOMPARE(form->ScrollBar2->value(), 0);
    QCOMPARE(form->Edit2->text(), "0");
    QCOMPARE(s.VoltageAmplitude, 0.0L);
    QCOMPARE(s.Pos.x, 0.0L);
    QCOMPARE(s.Pos.y, 0.005L);
    QVERIFY(s.Cleared);  // left by that Löschen; the next "Null" run keeps it

    // Field strength zero, slider already there, and a frequency text that is
    // not a number: the run starts anyway, and the particle leaves straight.
    form->ScrollBar2->setValue(560);
    form->ScrollBar3->setValue(0);
    QCOMPARE(form->Edit3->text(), "0,");
    form->Edit4->setFocus();
    SelectAll(form->Edit4);
    QTest::keyClick(form->Edit4, 'x');
    QVERIFY(s.InputInvalid);
    QTest::keyClick(form->Button3, Qt::Key_Space);
    QCOMPARE(watch->Count, 0);
    QVERIFY(s.InputInvalid);
    QVERIFY(s.Cleared);
    QCOMPARE(form->Edit4->text(), "x");
    QVERIFY(!form->Edit1->text().trimmed().isEmpty());  // the readouts of a run that reached the rim
    SimulationState bare;
    bare.FieldSign = 1;
    Model::SelectSpecies(bare, Model::Proton);
    Model::InitRun(bare, 560, 0, 24392);
    const std::int64_t steps = Model::BareRun(bare, 100000000);
    QCOMPARE(std::llrint(s.SimTime / Model::TimeStep), steps);
    QCOMPARE(s.Pos.x, bare.Pos.x);
    QCOMPARE(s.Pos.y, 0.005L);
}

// A change during a run acts from the next step. Every step processes
// events, so a timer lands at the start of a known step; the same run is
// replayed with the bare model, the same change applied at that step.
void TestParameters::changesDuringRun_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("field reversed") << 0;
    QTest::newRow("voltage to maximum") << 1;
    QTest::newRow("helium nuclei") << 2;
}

void TestParameters::changesDuringRun() {
    QFETCH(int, change);
    auto form = MakeForm();
    form->Gate.Enabled = false;
    SimulationState& s = form->State;

    // The second event pass of a step comes after its update, when n is a
    // multiple of 500; act only in the pass at the start of a step.
    auto atStepStart = [&](std::int64_t* n) {
        *n = std::llrint(s.SimTime / Model::TimeStep);
        return form->RunDepth > 0 && *n % 500 != 0;
    };
    std::int64_t changedAt = -1, snapAt = -1;
    Vec2 posAtChange, velAtChange, snapPos, snapVel;
    // Half a revolution and more after the change, so that the particle has crossed the gap.
    std::function<void()> snap = [&] {
        std::int64_t n;
        if (form->RunDepth == 0) return;  // the run has reached the rim first
        if (!atStepStart(&n) || n < changedAt + 200000) return Later(*form, snap);
        snapAt = n;
        snapPos = s.Pos;
        snapVel = s.Vel;
        form->Button7->click();
    };
    std::function<void()> act = [&] {
        std::int64_t n;
        if (!atStepStart(&n) || n < 20000) return Later(*form, act);
        changedAt = n;
        posAtChange = s.Pos;
        velAtChange = s.Vel;
        if (change == 0) QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
        if (change == 1) QTest::keyClick(form->ScrollBar2, Qt::Key_End);
        if (change == 2) QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
        form->Gate.Enabled = true;  // the rest of the run at full speed
        Later(*form, snap);
    };
    Later(*form, act, 10);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QVERIFY(changedAt >= 0);
    QCOMPARE(form->RunDepth, 0);

    SimulationState bare;
    bare.FieldSign = 1;
    Model::SelectSpecies(bare, Model::Proton);
    Model::InitRun(bare, 560, 1600, 24392);
    QCOMPARE(Model::BareRun(bare, changedAt), changedAt);
    QCOMPARE(bare.Pos.x, posAtChange.x);
    QCOMPARE(bare.Pos.y, posAtChange.y);
    QCOMPARE(bare.Vel.x, velAtChange.x);
    QCOMPARE(bare.Vel.y, velAtChange.y);
    SimulationState unchanged = bare;
    if (change == 0) {
        bare.FieldSign = -1;
        bare.Field = FieldOf(-1, 1600);
    } else if (change == 1) {
        bare.VoltageAmplitude = 1200;
    } else {
        Model::SelectSpecies(bare, Model::Helium);
    }

    auto continueTo = [](SimulationState& st, std::int64_t from, std::int64_t to) {
        std::int64_t n = from;
        while (n < to && Model::InsideRim(st)) Model::BareStep(st, n++);
        return n;
    };
    Vec2 pos = snapPos, vel = snapVel;
    std::int64_t at = snapAt;
    if (snapAt < 0) {
        // The run reached the rim before the snapshot: compare its end.
        at = std::llrint(s.SimTime / Model::TimeStep);
        pos = s.Pos;
        vel = s.Vel;
        QVERIFY(!Model::InsideRim(s));
    }
    QCOMPARE(continueTo(bare, changedAt, at), at);
    if (snapAt < 0) QVERIFY(!Model::InsideRim(bare));
    QCOMPARE(pos.x, bare.Pos.x);
    QCOMPARE(pos.y, bare.Pos.y);
    QCOMPARE(vel.x, bare.Vel.x);
    QCOMPARE(vel.y, bare.Vel.y);
    continueTo(unchanged, changedAt, at);
    QVERIFY(unchanged.Pos.x != bare.Pos.x || unchanged.Pos.y != bare.Pos.y);
}

// Random typing, pasting, slider moves, direction and particle switches over
// the three fields. The seed and the number of inputs come from
// ZYK_FUZZ_SEED and ZYK_FUZZ_INPUTS (scripts/soak.sh); the seed is printed. After every keystroke, paste or move: a field is marked
// exactly when its text is not a number (or, after an overflow box, as it
// was); InputInvalid follows the field validated last; sliders stay in
// range; the state agrees with the sliders; a field holding a number agrees
// with its slider (clamped into its range).
void TestParameters::fuzz() {
    quint64 seed = 20240611, rounds = 6000;
    QVERIFY2(FromEnvironment("ZYK_FUZZ_SEED", 0xffffffffu, &seed), "ZYK_FUZZ_SEED: a whole number below 2^32");
    QVERIFY2(FromEnvironment("ZYK_FUZZ_INPUTS", 1'000'000'000, &rounds), "ZYK_FUZZ_INPUTS: a whole number");
    qInfo("fuzz: seed %llu, %llu inputs", seed, rounds);
    auto form = MakeForm();
    TForm1& f = *form;
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };

    auto randomText = [&]() -> QString {
        static const QString alphabet = QStringLiteral("0123456789012345678901234567890,,,..++--EEe    axZ");
        QString t;
        if (chance(30)) {  // number-shaped, sometimes huge or tiny
            if (chance(30)) t += chance(50) ? "-" : "+";
            for (int i = pick(chance(10) ? 400 : 4); i >= 0; --i) t += QChar('0' + pick(10));
            if (chance(60)) {
                t += ',';
                for (int i = pick(chance(10) ? 80 : 5); i > 0; --i) t += QChar('0' + pick(10));
            }
            if (chance(40)) t += "E" + QString(chance(30) ? "-" : "") + QString::number(pick(chance(50) ? 6000 : 20));
            return t;
        }
        for (int i = pick(chance(5) ? 200 : 8); i >= 0; --i) t += alphabet[pick(int(alphabet.size()))];
        return t;
    };

    const Param params[] = {ParamOf(f, Voltage), ParamOf(f, Strength), ParamOf(f, Frequency)};
    struct Track {
        QString OverflowText;  // the text left by an abandoned handler, until the text changes
        bool OverflowMark = false;
        bool FreeOfSlider = false;  // the frequency text after a particle switch left it alone
    } track[3];
    int lastChanged = -1, changes = 0;
    for (int i = 0; i < 3; ++i)
        connect(params[i].Edit, &QLineEdit::textChanged, &f, [&, i](const QString& text) {
            lastChanged = i;
            ++changes;
            if (text != track[i].OverflowText) track[i].OverflowText.clear();
            if (i == Frequency) track[i].FreeOfSlider = false;
        });
    bool expectedInvalid = f.State.InputInvalid;
    BoxWatch watch;
    int inputs = 0, keystrokes = 0, overflows = 0;
    QString action;

    // One user action on field `which` (-1: none), with the text it will produce if known.
    auto perform = [&](int which, const QString& result, const std::function<void()>& act) {
        const bool overflow = which >= 0 && Overflows(result);
        const bool markBefore = which >= 0 && MarkShown(params[which]);
        const int boxesBefore = watch->Count, changesBefore = changes;
        act();
        if (watch->Count != boxesBefore + (overflow ? 1 : 0))
            return QString("%1 error boxes, expected %2").arg(watch->Count - boxesBefore).arg(overflow ? 1 : 0);
        if (overflow) {
            ++overflows;
            track[which].OverflowText = result;
            track[which].OverflowMark = markBefore;
            if (watch->Text != QString::fromUtf8("Gleitkommaüberlauf")) return "error box text " + watch->Text;
        } else if (changes != changesBefore) {
            expectedInvalid = NotANumber(params[lastChanged].Edit->text());
        }
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            const Param& p = params[i];
            const QString text = p.Edit->text();
            const bool stale = !track[i].OverflowText.isEmpty();
            const bool mark = stale ? track[i].OverflowMark : NotANumber(text);
            if (MarkShown(p) != mark || Yellowed(p) != mark)
                out << QString("field %1 %2: mark %3, yellow %4").arg(i).arg(Describe(text)).arg(MarkShown(p)).arg(Yellowed(p));
            long double v;
            if (!stale && !track[i].FreeOfSlider && ReadNumber(text, &v)) {
                const long double r = std::clamp(std::nearbyint(v * p.Scale), (long double)p.Slider->minimum(),
                                                 (long double)p.Slider->maximum());
                if (r != p.Slider->value())
                    out << QString("field %1 %2 with its slider at %3").arg(i).arg(Describe(text)).arg(p.Slider->value());
            }
        }
        if (f.State.InputInvalid != expectedInvalid) out << QString("InputInvalid %1").arg(f.State.InputInvalid);
        const QString state = StateMismatch(f);
        if (!state.isEmpty()) out << state;
        return out.join("; ");
    };
    auto insertion = [](QLineEdit* e, const QString& s) {
        QString t = e->text();
        if (e->hasSelectedText())
            return t.replace(e->selectionStart(), e->selectedText().size(), s);
        return t.insert(e->cursorPosition(), s);
    };

    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < int(rounds); ++round) {
        const int which = pick(3);
        const Param& p = params[which];
        const int kind = pick(100);
        if (kind < 45) {  // typing, sometimes into the emptied field
            const QString text = randomText();
            p.Edit->setFocus();
            if (chance(40)) {
                SelectAll(p.Edit);
                action = QString("round %1: emptying field %2").arg(round).arg(which);
                const QString err = perform(which, QString(), [&] { QTest::keyClick(p.Edit, Qt::Key_Delete); });
                QVERIFY2(err.isEmpty(), qPrintable(action + ": " + err));
            }
            for (QChar c : text) {
                action = QString("round %1: typing '%2' into field %3 holding %4")
                             .arg(round).arg(c).arg(which).arg(Describe(p.Edit->text()));
                const QString err = perform(which, insertion(p.Edit, QString(c)),
                                            [&] { QTest::keyClick(p.Edit, c.toLatin1()); });
                QVERIFY2(err.isEmpty(), qPrintable(action + ": " + err));
                ++keystrokes;
            }
        } else if (kind < 75) {  // pasting, over all of it or at the caret
            QString text = randomText();
            if (chance(10)) text = QStringList{"1E400", "-1E400", "1E4932", "1E5000", "0,0000001E400"}[pick(5)];
            p.Edit->setFocus();
            if (chance(60)) SelectAll(p.Edit);
            QGuiApplication::clipboard()->setText(text);
            action = QString("round %1: pasting %2 into field %3 holding %4")
                         .arg(round).arg(Describe(text), QString::number(which), Describe(p.Edit->text()));
            const QString err = perform(which, insertion(p.Edit, text),
                                        [&] { QTest::keySequence(p.Edit, QKeySequence::Paste); });
            QVERIFY2(err.isEmpty(), qPrintable(action + ": " + err));
        } else if (kind < 95) {  // slider move: a key, or the program setting a position
            static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = keys[pick(6)];
            const int target = p.Slider->minimum() - 50 + pick(p.Slider->maximum() - p.Slider->minimum() + 100);
            const bool byKey = chance(50);
            action = QString("round %1: slider %2 %3").arg(round).arg(which).arg(byKey ? QString("key %1").arg(key) : QString("to %1").arg(target));
            const QString err = perform(-1, QString(), [&] {
                if (byKey) QTest::keyClick(p.Slider, key);
                else p.Slider->setValue(target);
            });
            QVERIFY2(err.isEmpty(), qPrintable(action + ": " + err));
        } else {  // direction or particle
            QAbstractButton* buttons[] = {f.SpeedButton1, f.SpeedButton2, f.RadioButton1, f.RadioButton2};
            QAbstractButton* b = buttons[pick(4)];
            const QString before = f.Edit4->text();
            action = QString("round %1: clicking %2").arg(round).arg(b->objectName().isEmpty() ? QString::number(quintptr(b)) : b->objectName());
            const QString err = perform(-1, QString(), [&] {
                QTest::mouseClick(b, Qt::LeftButton);
                if ((b == f.RadioButton1 || b == f.RadioButton2) && f.Edit4->text() == before)
                    track[Frequency].FreeOfSlider = true;
            });
            QVERIFY2(err.isEmpty(), qPrintable(action + ": " + err));
        }
        ++inputs;
        if (round % 50 == 0) QCoreApplication::processEvents();
    }
    qInfo("fuzz: seed %llu, %d inputs, %d keystrokes, %d overflow boxes, %lld ms, peak memory %lld kB", seed,
          inputs, keystrokes, overflows, static_cast<long long>(clock.elapsed()), PeakMemoryKb());
}

// The fuzz in a process of its own, told its seed and length: it follows
// them and says so, and the same seed gives the same inputs.
void TestParameters::fuzzLengthAndSeedFromEnvironment() {
    auto run = [](const QString& seed, const QString& inputs) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZYK_FUZZ_SEED", seed);
        env.insert("ZYK_FUZZ_INPUTS", inputs);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Text: Windows ends the lines with CR LF.
        child.start(QCoreApplication::applicationFilePath(), {"fuzz"}, QIODevice::ReadWrite | QIODevice::Text);
        const bool finished = child.waitForFinished(120000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        return std::make_pair(finished && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, output);
    };
    static const QRegularExpression summary("fuzz: seed (\\d+), (\\d+) inputs, (\\d+) keystrokes, (\\d+) overflow");
    QStringList summaries;
    for (const QString seed : {"4711", "4711", "815"}) {
        const auto [code, output] = run(seed, "40");
        QVERIFY2(code == 0, qPrintable(output));
        QVERIFY2(output.contains("fuzz: seed " + seed + ", 40 inputs\n"), qPrintable(output));
        const QRegularExpressionMatch m = summary.match(output);
        QVERIFY2(m.hasMatch(), qPrintable(output));
        QCOMPARE(m.captured(1), seed);
        QCOMPARE(m.captured(2), "40");
        summaries << m.captured(3) + " keystrokes, " + m.captured(4) + " overflows";
    }
    QCOMPARE(summaries[1], summaries[0]);
    QVERIFY(summaries[2] != summaries[0]);

    const auto [code, output] = run("forty", "40");
    QVERIFY(code != 0);
    QVERIFY2(output.contains("ZYK_FUZZ_SEED"), qPrintable(output));
}

QTEST_MAIN(TestParameters)
#include "tst_parameters.moc"
