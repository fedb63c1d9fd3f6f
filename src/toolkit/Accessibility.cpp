#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Focus.h"

#include <QAccessible>
#include <QWidget>

// The interfaces themselves live one family to a file (Accessible*.cpp);
// here are what they share and the factory that asks each family in turn.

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
    for (auto family : {SliderFamily, ButtonFamily, FixedTextFamily, SentenceFamily, TextFieldFamily, ChoiceFamily,
                        WindowFamily})
        if (QAccessibleInterface* found = family(className, w)) return found;
    return nullptr;
}

}  // namespace

namespace Accessibility {

void Install() {
    QAccessible::installFactory(Factory);
    QAccessible::installUpdateHandler(Filter);
}

}  // namespace Accessibility
