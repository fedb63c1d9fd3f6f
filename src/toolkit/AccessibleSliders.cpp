// Sliders and the up-down spinners, and the value texts they speak.

#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Browser.h"
#include "toolkit/Widgets.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace Accessibility::Internal {
namespace {

// A slider standing on its own (not the scroll bar of a scroll area). With a
// value text it is a slider of a physical quantity, else a plain scroll bar.
// A slider of a quantity offers no number: Orca speaks a slider's number
// bare, in English notation, ahead of anything else, and AT-SPI (Qt 6.4)
// carries no value text. Its text leads its description instead, and its
// actions step it as its keys do.
class SliderInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::ScrollBar) {}

    QAccessible::Role role() const override { return Source() ? QAccessible::Slider : QAccessible::ScrollBar; }
    QAccessible::State state() const override { return AsSeen(QAccessibleWidget::state(), widget()); }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Source()) names << increaseAction() << decreaseAction();
        return IfSeen(names, widget());
    }
    void doAction(const QString& name) override {
        if (!Seen(widget())) return;
        if (Source() && name == increaseAction())
            Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else if (Source() && name == decreaseAction())
            Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else
            QAccessibleWidget::doAction(name);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The browser's layer reads every slider's value (there is no Orca).
        if (t == QAccessible::ValueInterface && (!Source() || Browser::InBrowser))
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        const ValueSource* source = Source();
        if (t == QAccessible::Value) return source ? source->Text(Bar()->value()) : QString::number(Bar()->value());
        if (t == QAccessible::Description && source)
            return Joined(source->Text(Bar()->value()), QAccessibleWidget::text(t));
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Bar()->value(); }
    void setCurrentValue(const QVariant& value) override { Bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return Bar()->singleStep(); }

private:
    QAbstractSlider* Bar() const { return static_cast<QAbstractSlider*>(widget()); }
    const ValueSource* Source() const { return Attached<ValueSource>(widget()); }
};

// The horizontal up-down spinner: a spin box whose arrows are its children.
// With a value text, that text is what it shows to a screen reader: Orca
// speaks a spin box's text, where it would speak its bare number.
class SpinnerInterface : public FixedTextInterface, public QAccessibleValueInterface {
public:
    explicit SpinnerInterface(QWidget* w) : FixedTextInterface(w, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return FixedTextInterface::interface_cast(t);
    }

    QVariant currentValue() const override { return Spinner()->Position(); }
    // As the arrows do, so the window hears of the change.
    void setCurrentValue(const QVariant& value) override {
        const int target = std::clamp(value.toInt(), Spinner()->Min(), Spinner()->Max());
        Spinner()->StepBy(target - Spinner()->Position());
    }
    QVariant maximumValue() const override { return Spinner()->Max(); }
    QVariant minimumValue() const override { return Spinner()->Min(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        return IfSeen(QAccessibleWidget::actionNames() << increaseAction() << decreaseAction(), widget());
    }
    void doAction(const QString& name) override {
        if (!Seen(widget())) return;
        if (name == increaseAction())
            Spinner()->StepBy(1);
        else if (name == decreaseAction())
            Spinner()->StepBy(-1);
        else
            QAccessibleWidget::doAction(name);
    }

protected:
    bool HasText() const override { return Source(); }
    QString Whole() const override { return Said(QAccessible::Value); }
    QString Said(QAccessible::Text t) const override {
        const ValueSource* source = Source();
        const int p = Spinner()->Position();
        if (t == QAccessible::Value) return source ? source->Text(p) : QString::number(p);
        return QAccessibleWidget::text(t);
    }

private:
    UpDown* Spinner() const { return static_cast<UpDown*>(widget()); }
    const ValueSource* Source() const { return Attached<ValueSource>(widget()); }
};

bool IsStandalone(const QWidget* scrollBar) {
    const QWidget* container = scrollBar->parentWidget();
    return !(container && qobject_cast<const QAbstractScrollArea*>(container->parentWidget()));
}

}  // namespace

QAccessibleInterface* SliderFamily(const QString& className, QWidget* w) {
    if (className == QLatin1String("QScrollBar") && IsStandalone(w)) return new SliderInterface(w);
    if (className == QLatin1String(UpDown::staticMetaObject.className())) return new SpinnerInterface(w);
    return nullptr;
}

}  // namespace Accessibility::Internal

namespace Accessibility {

using namespace Internal;

void SetValueText(QWidget* control, std::function<QString(int position)> text) {
    delete Attached<ValueSource>(control);
    auto* source = new ValueSource(control, std::move(text));
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        // The description carries the value text, so it changes with the value.
        QObject::connect(slider, &QAbstractSlider::valueChanged, source, [slider, source](int position) {
            Notify(slider, QAccessible::DescriptionChanged);
            // Said on each key, as the value a screen reader would speak.
            if (slider->hasFocus()) Announce(slider, source->Text(position));
        });
        Notify(control, QAccessible::DescriptionChanged);
    } else if (auto* spinner = qobject_cast<UpDown*>(control)) {
        // A screen reader reads the new value text as the spinner's text.
        QObject::connect(spinner, &UpDown::Click, source, [spinner] {
            QAccessibleValueChangeEvent value(spinner, spinner->Position());
            QAccessible::updateAccessibility(&value);
        });
    }
}

}  // namespace Accessibility
