// Drop-down lists: their choice offered in words, and said when a key
// changes it.

#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace Accessibility::Internal {
namespace {

// What a drop-down list shows, as it is said: the current item's spoken
// text (Qt::AccessibleTextRole, "eins durch U in eins durch Volt" for
// "1/U in 1/V") or else its text.
QString SpokenChoice(const QComboBox* box) {
    const QString spoken = box->currentData(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? box->currentText() : spoken;
}

// A drop-down list (a combo box that cannot be typed in): named by its name
// or its label, its choice offered as its value and as a read-only text.
// Qt 6.4 on Linux makes the shown text its name and offers no text, and
// Orca then reads the label and the role but no value at all.
class ComboInterface : public FixedTextInterface {
public:
    explicit ComboInterface(QWidget* w) : FixedTextInterface(w, QAccessible::ComboBox) {}

    // The list of choices, as Qt has it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override {
        return IfSeen({showMenuAction(), pressAction()}, widget());
    }
    void doAction(const QString& name) override {
        if (!Seen(widget()) || (name != showMenuAction() && name != pressAction())) return;
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QString Whole() const override { return SpokenChoice(Box()); }
    QString Said(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Whole() : QAccessibleWidget::text(t);
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

constexpr const char* ChoiceSpokenProperty = "zykChoiceSpoken";

// A choice changed by a key while the list is closed is said, once: Qt's
// own event for it is a name change, which Orca ignores for a combo box, and
// a selection change of a box that offers no selection. Set up when a
// screen reader first asks for the box, which it does as the box gets the
// focus.
void SpeakChoices(QComboBox* box) {
    if (box->property(ChoiceSpokenProperty).toBool()) return;
    box->setProperty(ChoiceSpokenProperty, true);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
        // A choice made in the open list is read there.
        if (box->hasFocus() && !box->view()->isVisible()) Accessibility::Announce(box, SpokenChoice(box));
    });
}

}  // namespace

QAccessibleInterface* ChoiceFamily(const QString& className, QWidget* w) {
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(w)->isEditable()) {
        SpeakChoices(static_cast<QComboBox*>(w));
        return new ComboInterface(w);
    }
    return nullptr;
}

}  // namespace Accessibility::Internal
