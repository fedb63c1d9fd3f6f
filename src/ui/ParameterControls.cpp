// Voltage, field strength and direction, frequency and particle kind.
// Slider, text field and state agree through handlers that call each other:
// every change of a slider position or a field text fires that control's
// change handler at once, nested, and the order of the steps decides how
// each chain ends.

#include "simulation/Model.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "ui/Form1.h"

#include <cmath>

namespace {

const QColor WindowColour(255, 255, 255);
const QColor MarkColour(255, 255, 0);

// Half a unit in the last place above the largest double: from here on a
// value rounds to infinity when it is stored as a double (the tie goes to
// the even neighbour, which is infinity). Values just above DBL_MAX but
// below this still store as DBL_MAX.
constexpr long double DoubleOverflow = 0x1.fffffffffffff8p+1023L;

// The value of a text the program wrote or that has passed the number test.
long double ValueOf(const QLineEdit* edit) {
    long double v = 0;
    Numbers::TryParse(edit->text(), v);
    return v;
}

// A parameter's slider and its text field: the field's value times `Scale`
// is the slider's position, and `Mark` is the field's "Falscheingabe" mark.
struct SliderField {
    QScrollBar* Slider;
    QLineEdit* Field;
    long double Scale;
    QLabel* Mark;
};

}  // namespace

// Shared validation of the three parameter fields. Returns false where the
// handler stops early (empty text, not a number, overflow).
static bool CheckField(TForm1& form, QLineEdit* field, QLabel* mark) {
    const QString text = field->text();
    if (text.isEmpty()) {
        Controls::SetEditColor(field, WindowColour);
        mark->hide();
        form.State.InputInvalid = false;
        return false;
    }
    long double value = 0;
    if (!Numbers::TryParse(text, value)) {
        Controls::SetEditColor(field, MarkColour);
        mark->show();
        form.State.InputInvalid = true;
        return false;
    }
    if (std::fabs(value) >= DoubleOverflow) {
        // A number beyond double range: the handler is abandoned, nothing changes.
        Toolkit::ShowErrorBox(TForm1::tr("Gleitkommaüberlauf"));
        return false;
    }
    return true;
}

static void AcceptField(TForm1& form, const SliderField& control) {
    Controls::SetEditColor(control.Field, WindowColour);
    control.Mark->hide();
    form.State.InputInvalid = false;
    control.Slider->setValue(Model::RoundToInt(ValueOf(control.Field) * control.Scale));
}

// What each field's handler does with its text: checked (an empty text, one
// that is not a number, or one beyond double range ends it here); corrected
// by the field's own `corrections`, then below 0 to "0" (each write runs the
// handler again, nested, and each test reads the text afresh); accepted, so
// the slider moves to it and its handler writes the state and the text back.
template <class Corrections>
static void TakeField(TForm1& form, const SliderField& control, Corrections corrections) {
    if (!CheckField(form, control.Field, control.Mark)) return;
    corrections();
    if (ValueOf(control.Field) < 0) control.Field->setText("0");
    AcceptField(form, control);
}

void TForm1::ScrollBar2Change() {
    State.VoltageAmplitude = Model::VoltageFromPosition(ScrollBar2->value());
    Edit2->setText(Numbers::FormatInt(Model::RoundEven(State.VoltageAmplitude)));
    NoteSettingsChange();
}

void TForm1::ScrollBar3Change() {
    State.Field = Model::FieldFromPosition(ScrollBar3->value(), State.FieldSign);
    Edit3->setText(Numbers::FormatGeneral(std::fabs(State.Field)));
    State.Omega = Model::OmegaFromPosition(ScrollBar4->value());
    NoteSettingsChange();
}

void TForm1::ScrollBar4Change() {
    const bool outer = frequencyTextFromSlider_;
    frequencyTextFromSlider_ = true;
    Edit4->setText(Numbers::FormatGeneral(ScrollBar4->value() / 10000.0L));
    frequencyTextFromSlider_ = outer;
    State.Field = Model::FieldFromPosition(ScrollBar3->value(), State.FieldSign);
    State.Omega = Model::OmegaFromPosition(ScrollBar4->value());
    NoteSettingsChange();
}

void TForm1::Edit2Change() {
    TakeField(*this, {ScrollBar2, Edit2, 1, Label23}, [this] {
        if (ValueOf(Edit2) > Model::VoltageMaximum) Edit2->setText("1200");
    });
}

void TForm1::Edit3Change() {
    const bool afterAutoComma = autoComma_;
    autoComma_ = false;
    // The decimal separator of the window's language: the comma in German.
    const QString zeroComma = QStringLiteral("0") + Numbers::DecimalSeparator();
    // A comma typed right after the automatic one adds nothing.
    if (afterAutoComma && Edit3->text() == zeroComma + Numbers::DecimalSeparator()) {
        Edit3->setText(zeroComma);
        return;
    }
    TakeField(*this, {ScrollBar3, Edit3, 10000, Label24}, [this, &zeroComma] {
        // The comma is a typing aid for a typed or pasted 0; a 0 that a
        // deletion left stays, so the comma can be deleted.
        if (Edit3->text() == "0" && !Edit3->LastChangeWasDeletion()) {
            Edit3->setText(zeroComma);
            Edit3->setCursorPosition(Edit3->text().size());
            autoComma_ = true;
        }
        if (ValueOf(Edit3) > 0.4L) {
            Edit3->setText(zeroComma + u'4');
            Edit3->setCursorPosition(Edit3->text().size());
        }
    });
}

void TForm1::Edit4Change() {
    TakeField(*this, {ScrollBar4, Edit4, 10000, Label25}, [this] {
        if (!frequencyTextFromSlider_ && ValueOf(Edit4) > 6) Edit4->setText("6");
    });
}

void TForm1::SpeedButton1Click() {
    State.FieldSign = +1;
    State.Field = Model::FieldFromPosition(ScrollBar3->value(), State.FieldSign);
    Panel14->show();
    Panel15->hide();
    NoteSettingsChange();
}

void TForm1::SpeedButton2Click() {
    State.FieldSign = -1;
    State.Field = Model::FieldFromPosition(ScrollBar3->value(), State.FieldSign);
    Panel15->show();
    Panel14->hide();
    NoteSettingsChange();
}

static void SelectParticle(TForm1& form, const Model::Species& species) {
    Model::SelectSpecies(form.State, species);
    form.State.Field = Model::FieldFromPosition(form.ScrollBar3->value(), form.State.FieldSign);
    form.ScrollBar4->setMaximum(species.FrequencyMaximum);  // may move the slider, nested
    form.State.Omega = Model::OmegaFromPosition(form.ScrollBar4->value());
    form.NoteSettingsChange();
}

void TForm1::RadioButton1Click() { SelectParticle(*this, Model::Proton); }

void TForm1::RadioButton2Click() { SelectParticle(*this, Model::Helium); }

void TForm1::Button13Click() {
    State.Omega = State.Charge / State.Mass * std::fabs(State.Field);
    ScrollBar4->setValue(Model::RoundToInt(State.Omega / Model::ResonanceDivisor));
}

void TForm1::Button12Click() {
    State.Field = State.FieldSign * State.Omega / (State.Charge / State.Mass);
    ScrollBar3->setValue(Model::RoundToInt(std::fabs(State.Field) * 10000));
}

void TForm1::Button1Click() {
    ScrollBar2->setValue(0);
    RunSimulation();
}

void TForm1::Button3Click() {
    ScrollBar3->setValue(0);
    RunSimulation();
}
