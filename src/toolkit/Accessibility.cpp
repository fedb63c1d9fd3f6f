#include "toolkit/Accessibility.h"

#include "toolkit/Browser.h"
#include "toolkit/Focus.h"
#include "toolkit/Widgets.h"
#include "toolkit/Zoom.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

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

void Notify(QObject* control, QAccessible::Event kind) {
    QAccessibleEvent event(control, kind);
    QAccessible::updateAccessibility(&event);
}

// "value text. description", either part may be missing.
QString Joined(const QString& value, const QString& description) {
    if (value.isEmpty()) return description;
    if (description.isEmpty()) return value;
    return value + ". " + description;
}

// ---------------------------------------------------------------- interfaces

constexpr const char* ReadElsewhereProperty = "zykReadElsewhere";

// What the user cannot see (hidden, beyond the page's edge, under an open
// overlay) is not showing and offers no action to a screen reader.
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

// Push buttons, check boxes and radio buttons as Qt describes them, seen or not.
class ButtonInterface : public QAccessibleWidget {
public:
    explicit ButtonInterface(QWidget* w) : QAccessibleWidget(w, RoleOf(w)) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = Button()->isCheckable();
        s.checked = Button()->isChecked();
        if (auto* box = qobject_cast<QCheckBox*>(Button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = Button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(Button()); push && push->isDefault()) s.defaultButton = true;
        return AsSeen(s, widget());
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = QString(Button()->text()).remove(QLatin1Char('&'));
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled())
            names.prepend(Button()->isCheckable() && role() != QAccessible::RadioButton ? toggleAction()
                                                                                         : pressAction());
        return IfSeen(names, widget());
    }
    void doAction(const QString& name) override {
        if (!Seen(widget())) return;
        if (Button()->isEnabled() && (name == pressAction() || name == toggleAction()))
            // Later, as Qt does: a run started here must not hold up the
            // screen reader's call.
            Button()->animateClick();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    static QAccessible::Role RoleOf(QWidget* w) {
        if (qobject_cast<QCheckBox*>(w)) return QAccessible::CheckBox;
        if (qobject_cast<QRadioButton*>(w)) return QAccessible::RadioButton;
        return QAccessible::PushButton;
    }
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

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

// A checkable tool button. Grouped exclusively it is one of a set of radio
// buttons (Qt would call it a check box, which can be unticked alone).
class ToggleButtonInterface : public QAccessibleWidget {
public:
    explicit ToggleButtonInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

    QAccessible::Role role() const override {
        return Button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = Button()->isCheckable();
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return AsSeen(s, widget());
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = Button()->text();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled()) names.prepend(Button()->autoExclusive() ? pressAction() : toggleAction());
        return IfSeen(names, widget());
    }
    void doAction(const QString& name) override {
        if (!Seen(widget())) return;
        if (Button()->isEnabled() && (name == pressAction() || name == toggleAction()))
            Button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

// A picture or drawing surface. A picture of text offers that text; its
// characters are pixels of the picture, which stands for each.
class PictureInterface : public FixedTextInterface {
public:
    explicit PictureInterface(QWidget* w) : FixedTextInterface(w, QAccessible::Graphic) {}

protected:
    bool HasText() const override { return Source(); }
    QString Whole() const override {
        const PictureText* source = Source();
        return source ? source->Text : QString();
    }
    QString Said(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && s.isEmpty()) s = Whole();
        return s;
    }

private:
    const PictureText* Source() const { return Attached<PictureText>(widget()); }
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

// "S&ortieren nach:" as it reads, "&&" as the one '&' it shows.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// A label as Qt presents it (static text, its buddy's label), but not seen
// while an overlay covers it, nor when its words are read in a text that
// lies over it.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State s = AsSeen(QAccessibleWidget::state(), widget());
        if (widget()->property(ReadElsewhereProperty).toBool()) s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !s.isEmpty()) return s;
        const QString shown = Label()->text();
        const bool rich = Label()->textFormat() == Qt::RichText ||
                          (Label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
        if (rich) return QTextDocumentFragment::fromHtml(shown).toPlainText();
        // A label with a buddy shows its '&' as the Alt key's underline: a
        // screen reader would read "S und ortieren nach".
        return Label()->buddy() ? WithoutMnemonic(shown) : shown;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        if (Label()->buddy() && (match & QAccessible::Labelled))
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(Label()->buddy()))
                rels.append({buddy, QAccessible::Labelled});
        return rels;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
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

// A window of the program: a frame with its title as name.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = widget()->windowTitle();
        return s;
    }
};

// The program's own top-level windows: plain widgets made windows (Qt's
// dialogs, menus and message boxes have interfaces of their own).
bool IsPlainWindow(const QWidget* w, const QString& className) {
    return w->isWindow() && className == QLatin1String(w->metaObject()->className()) &&
           w->metaObject()->superClass() == &QWidget::staticMetaObject;
}

bool IsStandalone(const QWidget* scrollBar) {
    const QWidget* container = scrollBar->parentWidget();
    return !(container && qobject_cast<const QAbstractScrollArea*>(container->parentWidget()));
}

// A container whose children lie on each other: a later child lies in front,
// so the control at a point is the last one there that can be seen (Qt's
// default answers the first, which on the page is its background). Under an
// open overlay it is not showing, nor is anything in it.
class StackInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override { return AsSeen(QAccessibleWidget::state(), widget()); }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
};

constexpr const char* SentenceProperty = "zykSentence";

// One sentence as a screen reader is told it: an object of its own, so that
// a screen reader that is behind with its events neither drops it as
// outdated by the next sentence nor reads the next sentence's words for it.
// A notification in the notice, a status bar: Orca speaks a status bar's
// notification without its role, so the sentence is heard alone.
class Utterance : public QWidget {
    Q_OBJECT
public:
    Utterance(QWidget* notice, const QString& sentence) : QWidget(notice) {
        setFocusPolicy(Qt::NoFocus);
        hide();
        setProperty(SentenceProperty, sentence);
    }
};

// The window's notice: never shown, so nothing a user sees or reaches by
// Tab; its name is the sentence a screen reader was told last. Sentences
// that come close together (a run's start and its end at top speed) are
// told one by one, Spacing apart, each by an utterance of its own; the last
// few stay, for a screen reader that reads them late.
class Notice : public QWidget {
    Q_OBJECT
public:
    static constexpr int SpacingMs = 600;
    static constexpr int KeptUtterances = 8;

    explicit Notice(QWidget* window) : QWidget(window) {
        setObjectName("Ansage");
        setFocusPolicy(Qt::NoFocus);
        hide();
        next_.setSingleShot(true);
        connect(&next_, &QTimer::timeout, this, &Notice::TellNext);
    }

    void Say(const QString& sentence) {
        emit Spoken(sentence);
        waiting_ << sentence;
        if (!next_.isActive()) TellNext();
    }

signals:
    void Spoken(const QString& sentence);

private:
    void TellNext() {
        if (waiting_.isEmpty()) return;
        if (told_.isValid() && told_.elapsed() < SpacingMs) {
            next_.start(int(SpacingMs - told_.elapsed()));
            return;
        }
        const QString sentence = waiting_.takeFirst();
        told_.start();
        setProperty(SentenceProperty, sentence);
        auto* utterance = new Utterance(this, sentence);
        utterances_ << utterance;
        while (utterances_.size() > KeptUtterances) delete utterances_.takeFirst();
        Notify(utterance, QAccessible::ObjectShow);
        if (!waiting_.isEmpty()) next_.start(SpacingMs);
    }

    QStringList waiting_;
    QElapsedTimer told_;
    QTimer next_;
    QList<QPointer<Utterance>> utterances_;
};

// The notice and its utterances, named by their sentence.
class SentenceInterface : public QAccessibleWidget {
public:
    SentenceInterface(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->property(SentenceProperty).toString();
        return QString();
    }
};

// Installed after Qt's own factory, so asked first.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("QScrollBar") && IsStandalone(w)) return new SliderInterface(w);
    if (className == QLatin1String(UpDown::staticMetaObject.className())) return new SpinnerInterface(w);
    if (className == QLatin1String("QToolButton") && static_cast<QToolButton*>(w)->isCheckable())
        return new ToggleButtonInterface(w);
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
        className == QLatin1String("QRadioButton"))
        return new ButtonInterface(w);
    if (className == QLatin1String(PictureControl::staticMetaObject.className()) ||
        className == QLatin1String(PaintBox::staticMetaObject.className()))
        return new PictureInterface(w);
    if (className == QLatin1String(Panel::staticMetaObject.className()))
        return new StackInterface(w, QAccessible::Grouping);
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new SentenceInterface(w, QAccessible::StatusBar);
    if (className == QLatin1String(Utterance::staticMetaObject.className()))
        return new SentenceInterface(w, QAccessible::Notification);
    if (className == QLatin1String("QPlainTextEdit") && static_cast<QPlainTextEdit*>(w)->isReadOnly())
        return new ReadingTextInterface(w);
    if (className == QLatin1String("QLineEdit") || className == QLatin1String(EditField::staticMetaObject.className())) {
        if (static_cast<QLineEdit*>(w)->isReadOnly()) return new ReadingInterface(w);
        return new LineEditInterface(w);
    }
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(w)->isEditable()) {
        SpeakChoices(static_cast<QComboBox*>(w));
        return new ComboInterface(w);
    }
    if (className == QLatin1String("QLabel") && !static_cast<QLabel*>(w)->pixmap().isNull()) return nullptr;
    if (className == QLatin1String("QLabel")) return new LabelInterface(w);
    if (IsPlainWindow(w, className)) return new WindowInterface(w);
    if (className == QLatin1String("QWidget")) return new StackInterface(w);
    return nullptr;
}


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

void Filter(QAccessibleEvent* event) {
    if (!Accessibility::Passes(event)) return;
    // Passed on to the platform, which gets every event while no handler is
    // set; whatever handler was set (a test's, calling this one) is set again.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

}  // namespace

namespace Accessibility {

void Install() {
    QAccessible::installFactory(Factory);
    QAccessible::installUpdateHandler(Filter);
}

bool Passes(const QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::ValueChanged && SpokenAsText(event->object())) return false;
    const bool textEvent = type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved;
    if (textEvent && (ReadingOnly(event->object()) || TakingFocus(event->object()))) return false;
    if (type == QAccessible::TextSelectionChanged && LeftBehind(event->object())) return false;
    return !((type == QAccessible::ObjectShow || type == QAccessible::ObjectHide) && InQuiet(event->object()));
}

void Announce(QWidget* inWindow, const QString& sentence) {
    QWidget* window = inWindow->window();
    auto* notice = window->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) notice = new Notice(window);
    notice->Say(sentence);
}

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

void SetPictureText(QWidget* picture, const QString& text) {
    delete Attached<PictureText>(picture);
    new PictureText(picture, text);
    Notify(picture, QAccessible::DescriptionChanged);
}

void SetQuiet(QWidget* control) { control->setProperty(QuietProperty, true); }

// Set with the shown text, whose own change is told: a screen reader asks
// for the words as it reads the field.
void SetSpokenText(QWidget* field, const QString& text) { field->setProperty(SpokenTextProperty, text); }

void SetReadElsewhere(QWidget* label) {
    label->setProperty(ReadElsewhereProperty, true);
    // A state change is told by its own event, which says what changed (a
    // plain event of that type stops a debug build of Qt).
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent told(label, changed);
    QAccessible::updateAccessibility(&told);
}

}  // namespace Accessibility

#include "Accessibility.moc"
