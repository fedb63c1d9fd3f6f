#pragma once

// What the toolkit's accessible interfaces share, one family to a file
// (Accessible*.cpp): what the window attaches to a control, whether the user
// sees it, the read-only text several families build on, and the function
// by which each family answers the factory. Internal to those files; the
// window uses Accessibility.h.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace Accessibility::Internal {

// ---------------------------------------------------------------- what the window attaches

// Kept as children of the control they describe, so they go with it.
class ValueSource : public QObject {
    Q_OBJECT
public:
    ValueSource(QObject* control, std::function<QString(int)> text) : QObject(control), Text(std::move(text)) {}
    std::function<QString(int)> Text;
};

class PictureText : public QObject {
    Q_OBJECT
public:
    PictureText(QObject* picture, QString text) : QObject(picture), Text(std::move(text)) {}
    QString Text;
};

template <class T>
T* Attached(const QObject* control) {
    return control->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

void Notify(QObject* control, QAccessible::Event kind);

// "value text. description", either part may be missing.
QString Joined(const QString& value, const QString& description);

// ---------------------------------------------------------------- seen or not

// What the user cannot see (hidden, beyond the page's edge, under an open
// overlay) is not showing and offers no action to a screen reader.
bool Seen(QWidget* w);
QAccessible::State AsSeen(QAccessible::State s, QWidget* w);
QStringList IfSeen(const QStringList& actions, QWidget* w);

// ---------------------------------------------------------------- read-only texts

// A read-only text shown whole, without caret or selection: each of its
// characters stands where the control does. A control offering one says
// what its text is and, if it differs from Qt's, its name, value and
// description.
class FixedTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    FixedTextInterface(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QAccessible::State state() const override { return AsSeen(QAccessibleWidget::state(), widget()); }
    QStringList actionNames() const override { return IfSeen(QAccessibleWidget::actionNames(), widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && HasText()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override { return Said(t); }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Whole().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Whole().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

protected:
    virtual bool HasText() const { return true; }
    virtual QString Whole() const = 0;
    virtual QString Said(QAccessible::Text t) const { return QAccessibleWidget::text(t); }
};

// ---------------------------------------------------------------- the families

// Each family gives the interface of a control of its classes, or null
// (Qt's own then, or another family's).

// Push buttons, check boxes, radio buttons; checkable tool buttons
// (AccessibleButtons.cpp).
QAccessibleInterface* ButtonFamily(const QString& className, QWidget* w);
// Sliders standing on their own, the up-down spinners (AccessibleSliders.cpp).
QAccessibleInterface* SliderFamily(const QString& className, QWidget* w);
// Read-only results, fields to type in, read-only plain texts for the ear
// (AccessibleTextFields.cpp).
QAccessibleInterface* TextFieldFamily(const QString& className, QWidget* w);
// Pictures and drawing surfaces, labels (AccessibleFixedTexts.cpp).
QAccessibleInterface* FixedTextFamily(const QString& className, QWidget* w);
// Drop-down lists (AccessibleChoices.cpp).
QAccessibleInterface* ChoiceFamily(const QString& className, QWidget* w);
// The program's own windows, panels and plain containers
// (AccessibleWindows.cpp). It takes any plain widget, so it is asked last.
QAccessibleInterface* WindowFamily(const QString& className, QWidget* w);
// The window's notice and its utterances (AccessibleAnnouncements.cpp).
QAccessibleInterface* SentenceFamily(const QString& className, QWidget* w);

// The filter of what reaches a screen reader (AccessibleEventFilter.cpp).
void Filter(QAccessibleEvent* event);

}  // namespace Accessibility::Internal
