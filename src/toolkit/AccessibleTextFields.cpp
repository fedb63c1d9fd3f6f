// Text fields: the read-only results, the fields to type in, and the
// read-only plain texts for the ear.

#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Widgets.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Accessibility::Internal {
namespace {

// A read-only one-line field (a result): its text without the selection
// that Tab gives it to the eye. Orca would speak the selection as
// "ausgewählt" going in and its end going out, and takes the selection's
// and caret's events, which come ahead of the focus, for the focus itself,
// without speaking it.
constexpr const char* SpokenTextProperty = "zykSpokenText";

class ReadingInterface : public FixedTextInterface {
public:
    explicit ReadingInterface(QWidget* w) : FixedTextInterface(w, QAccessible::EditableText) {}
    QAccessible::State state() const override {
        QAccessible::State s = FixedTextInterface::state();
        s.readOnly = true;
        return s;
    }

protected:
    // Blanks alone are no reading: a screen reader would say an empty utterance.
    QString Whole() const override {
        const QString spoken = widget()->property(SpokenTextProperty).toString();
        if (!spoken.isEmpty()) return spoken;
        const QString text = static_cast<QLineEdit*>(widget())->text();
        return text.trimmed().isEmpty() ? QString() : text;
    }
    QString Said(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Whole() : QAccessibleWidget::text(t);
    }
};

// A text for the ear (the information page, the keyboard help): read-only
// plain text, read line by line with the caret. Qt's own interface places
// every line of a plain text edit on its first, so a screen reader's review
// by lines (Orca's flat review) hears them all as one line.
class ReadingTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadingTextInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    using QAccessibleWidget::text;

    QAccessible::State state() const override {
        QAccessible::State s = AsSeen(QAccessibleWidget::state(), widget());
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QStringList actionNames() const override { return IfSeen(QAccessibleWidget::actionNames(), widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor c = Edit()->textCursor();
        const bool has = selectionIndex == 0 && c.hasSelection();
        *startOffset = has ? c.selectionStart() : 0;
        *endOffset = has ? c.selectionEnd() : 0;
    }
    int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override {
        QTextCursor c = Edit()->textCursor();
        c.clearSelection();
        Edit()->setTextCursor(c);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor c = Edit()->textCursor();
        c.setPosition(Clamped(startOffset));
        c.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        Edit()->setTextCursor(c);
    }
    int cursorPosition() const override { return Edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = Edit()->textCursor();
        c.setPosition(Clamped(position));
        Edit()->setTextCursor(c);
    }
    QString text(int startOffset, int endOffset) const override {
        return Whole().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Whole().size()); }
    // Where the character is laid out, from the caret's place before it and
    // after it (or its advance, at a line's end).
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return QRect();
        QTextCursor c(Edit()->document());
        c.setPosition(offset);
        const QRect before = Edit()->cursorRect(c);
        c.setPosition(offset + 1);
        const QRect after = Edit()->cursorRect(c);
        const int width = after.top() == before.top() ? after.left() - before.left()
                                                       : Edit()->fontMetrics().horizontalAdvance(Whole().at(offset));
        const QRect r(before.left(), before.top(), std::max(width, 1), before.height());
        return QRect(Edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Edit()->viewport()->mapFromGlobal(point);
        if (!Edit()->viewport()->rect().contains(local)) return -1;
        return Edit()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int, int) override {}  // all of it shows
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    // The document's characters as they are (no-break spaces too), a line
    // break between its paragraphs.
    QString Whole() const {
        return Edit()->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// A text field as Qt presents it, but with its text in one run of text
// attributes: Qt 6.4 gives each character an empty run, and Orca, which
// reads a line up to the end of its last run, drops the last character
// ("1,7" for "1,72", "0,09 µ" for "0,09 µs").
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit LineEditInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State s = AsSeen(QAccessibleWidget::state(), widget());
        s.readOnly = Field()->isReadOnly();
        s.editable = !s.readOnly;
        s.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }
    QStringList actionNames() const override { return IfSeen(QAccessibleWidget::actionNames(), widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && s.isEmpty()) s = Field()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!Field()->isReadOnly())
            Field()->setText(text);
    }

    // ---- text
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Field()->hasSelectedText()) return;
        *startOffset = Field()->selectionStart();
        *endOffset = *startOffset + int(Field()->selectedText().size());
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) Field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }
    // Where the character is drawn, from the font's advances (the text laid
    // out unscrolled in the field's text area).
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return QRect();
        const QFontMetrics metrics(Field()->font());
        const QRect area = Field()->contentsRect().marginsRemoved(Field()->textMargins());
        const int whole = metrics.horizontalAdvance(shown);
        int left = area.left();
        if (Field()->alignment() & Qt::AlignRight)
            left = area.right() + 1 - whole;
        else if (Field()->alignment() & Qt::AlignHCenter)
            left = area.left() + (area.width() - whole) / 2;
        left += metrics.horizontalAdvance(shown.left(offset));
        const QRect r(left, area.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), area.height());
        return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = widget()->mapFromGlobal(point);
        return widget()->rect().contains(local) ? Field()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Field()->setCursorPosition(endIndex);
        Field()->setCursorPosition(startIndex);
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // ---- editing
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Field()->isReadOnly()) return;
        Field()->setText(Field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
    // What the field shows: its text, or a password's dots.
    QString Shown() const { return Field()->displayText(); }
};

}  // namespace

QAccessibleInterface* TextFieldFamily(const QString& className, QWidget* w) {
    if (className == QLatin1String("QPlainTextEdit") && static_cast<QPlainTextEdit*>(w)->isReadOnly())
        return new ReadingTextInterface(w);
    if (className == QLatin1String("QLineEdit") || className == QLatin1String(EditField::staticMetaObject.className())) {
        if (static_cast<QLineEdit*>(w)->isReadOnly()) return new ReadingInterface(w);
        return new LineEditInterface(w);
    }
    return nullptr;
}

}  // namespace Accessibility::Internal

namespace Accessibility {

using namespace Internal;

// Set with the shown text, whose own change is told: a screen reader asks
// for the words as it reads the field.
void SetSpokenText(QWidget* field, const QString& text) { field->setProperty(SpokenTextProperty, text); }

}  // namespace Accessibility
