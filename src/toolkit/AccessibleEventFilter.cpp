// The filter of what reaches a screen reader.

#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Widgets.h"

#include <QAbstractSlider>
#include <QLineEdit>

namespace Accessibility::Internal {
namespace {

// A slider whose value is spoken as text reports no value change: it offers
// no number, and its step is announced.
bool SpokenAsText(const QObject* o) {
    return qobject_cast<const QAbstractSlider*>(o) && Attached<ValueSource>(o);
}

// A read-only field's selection and caret are the eye's alone.
bool ReadingOnly(const QObject* o) {
    const auto* field = qobject_cast<const QLineEdit*>(o);
    return field && field->isReadOnly();
}

// A field the focus has left lets go of its selection (the whole text that
// Tab selected); a screen reader would say so after the next control's name.
bool LeftBehind(const QObject* o) {
    const auto* field = qobject_cast<const QLineEdit*>(o);
    return field && !field->hasFocus() && !field->hasSelectedText();
}

// A field taking the focus selects its text (for Tab) before Qt tells of the
// focus: a screen reader would say the text and "selected" ahead of the
// field's name, then again with it.
bool TakingFocus(const QObject* o) {
    const auto* field = qobject_cast<const EditField*>(o);
    return field && field->TakingFocus();
}

constexpr const char* QuietProperty = "zykQuiet";

// Whether `o` lies in a control whose showing and hiding is kept quiet.
bool InQuiet(const QObject* o) {
    for (; o; o = o->parent())
        if (o->property(QuietProperty).toBool()) return true;
    return false;
}

}  // namespace

void Filter(QAccessibleEvent* event) {
    if (!Accessibility::Passes(event)) return;
    // Passed on to the platform, which gets every event while no handler is
    // set; whatever handler was set (a test's, calling this one) is set again.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

}  // namespace Accessibility::Internal

namespace Accessibility {

using namespace Internal;

bool Passes(const QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::ValueChanged && SpokenAsText(event->object())) return false;
    const bool textEvent = type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved;
    if (textEvent && (ReadingOnly(event->object()) || TakingFocus(event->object()))) return false;
    if (type == QAccessible::TextSelectionChanged && LeftBehind(event->object())) return false;
    return !((type == QAccessible::ObjectShow || type == QAccessible::ObjectHide) && InQuiet(event->object()));
}

void SetQuiet(QWidget* control) { control->setProperty(QuietProperty, true); }

}  // namespace Accessibility
