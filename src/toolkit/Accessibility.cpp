#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Focus.h"
#include "toolkit/Widgets.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

// The interfaces themselves live one family to a file (Accessible*.cpp);
// here are what they share and the factory that picks one for a control.

namespace Accessibility::Internal {

void Notify(QObject* control, QAccessible::Event kind) {
    QAccessibleEvent event(control, kind);
    QAccessible::updateAccessibility(&event);
}

QString Joined(const QString& value, const QString& description) {
    if (value.isEmpty()) return description;
    if (description.isEmpty()) return value;
    return value + ". " + description;
}

bool Seen(QWidget* w) {
    if (!w->isVisible()) return false;
    const FocusKeeper* keeper = FocusKeeper::Of(w);
    return !keeper || keeper->Seen(w);
}

QAccessible::State AsSeen(QAccessible::State s, QWidget* w) {
    if (!Seen(w)) s.invisible = true;
    return s;
}

QStringList IfSeen(const QStringList& actions, QWidget* w) { return Seen(w) ? actions : QStringList(); }

}  // namespace Accessibility::Internal

namespace {

using namespace Accessibility::Internal;

// Installed after Qt's own factory, so asked first.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("QScrollBar") && IsStandalone(w)) return MakeSlider(w);
    if (className == QLatin1String(UpDown::staticMetaObject.className())) return MakeSpinner(w);
    if (className == QLatin1String("QToolButton") && static_cast<QToolButton*>(w)->isCheckable())
        return MakeToggleButton(w);
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
        className == QLatin1String("QRadioButton"))
        return MakeButton(w);
    if (className == QLatin1String(PictureControl::staticMetaObject.className()) ||
        className == QLatin1String(PaintBox::staticMetaObject.className()))
        return MakePicture(w);
    if (className == QLatin1String(Panel::staticMetaObject.className()))
        return MakeStack(w, QAccessible::Grouping);
    if (QAccessibleInterface* sentence = MakeSentence(className, w)) return sentence;
    if (className == QLatin1String("QPlainTextEdit") && static_cast<QPlainTextEdit*>(w)->isReadOnly())
        return MakeReadingText(w);
    if (className == QLatin1String("QLineEdit") || className == QLatin1String(EditField::staticMetaObject.className())) {
        if (static_cast<QLineEdit*>(w)->isReadOnly()) return MakeReading(w);
        return MakeLineEdit(w);
    }
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(w)->isEditable()) {
        SpeakChoices(static_cast<QComboBox*>(w));
        return MakeCombo(w);
    }
    if (className == QLatin1String("QLabel") && !static_cast<QLabel*>(w)->pixmap().isNull()) return nullptr;
    if (className == QLatin1String("QLabel")) return MakeLabel(w);
    if (IsPlainWindow(w, className)) return MakeWindow(w);
    if (className == QLatin1String("QWidget")) return MakeStack(w);
    return nullptr;
}

}  // namespace

namespace Accessibility {

void Install() {
    QAccessible::installFactory(Factory);
    QAccessible::installUpdateHandler(Filter);
}

}  // namespace Accessibility
