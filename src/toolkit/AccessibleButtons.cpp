// Push buttons, check boxes, radio buttons and checkable tool buttons.

#include "toolkit/AccessibleInterfaces.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace Accessibility::Internal {
namespace {

// Push buttons, check boxes and radio buttons as Qt describes them, seen or not.
class ButtonInterface : public QAccessibleWidget {
public:
    // The role is fixed here, once, from the widget's type; RoleOf is static because it runs
    // before the base object exists.
    explicit ButtonInterface(QWidget* w) : QAccessibleWidget(w, RoleOf(w)) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = Button()->isCheckable();
        s.checked = Button()->isChecked();
        // Qt counts a partially checked box as checked too, so both flags are set and the mixed
        // one tells it from a full tick.
        if (auto* box = qobject_cast<QCheckBox*>(Button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = Button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(Button()); push && push->isDefault()) s.defaultButton = true;
        // An unseen button keeps its other flags and only gains the invisible one.
        return AsSeen(s, widget());
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        // A name set for accessibility wins; only without one does the label serve, stripped of
        // its mnemonic mark, so "&Start" is read as "Start".
        if (t == QAccessible::Name && s.isEmpty()) s = QString(Button()->text()).remove(QLatin1Char('&'));
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // The button's own action goes in front of those Qt offers. A radio button is checkable
        // but offers press, since a second press does not untick it. A disabled button adds
        // nothing.
        if (Button()->isEnabled())
            names.prepend(Button()->isCheckable() && role() != QAccessible::RadioButton ? toggleAction()
                                                                                         : pressAction());
        return IfSeen(names, widget());
    }
    void doAction(const QString& name) override {
        // Checked again here, because a screen reader may act on names it fetched while the button
        // was still seen.
        if (!Seen(widget())) return;
        // Either name triggers the button, whichever was offered; other names, and both of these
        // on a disabled button, go to Qt's handling.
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
    // The cast holds because ButtonFamily makes this interface only for three classes derived from
    // QAbstractButton.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A checkable tool button. Grouped exclusively it is one of a set of radio
// buttons (Qt would call it a check box, which can be unticked alone).
class ToggleButtonInterface : public QAccessibleWidget {
public:
    explicit ToggleButtonInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

    // Asked anew on each call, so a later change of autoExclusive is followed; the role given to
    // the constructor is not what gets reported.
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
        // Unlike animateClick above, click runs the connected handlers before this call returns.
        if (Button()->isEnabled() && (name == pressAction() || name == toggleAction()))
            Button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

}  // namespace

QAccessibleInterface* ButtonFamily(const QString& className, QWidget* w) {
    // The class name is tested first, which makes the cast valid. Whether the button is checkable
    // is read only now, when the interface is made.
    if (className == QLatin1String("QToolButton") && static_cast<QToolButton*>(w)->isCheckable())
        return new ToggleButtonInterface(w);
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
        className == QLatin1String("QRadioButton"))
        return new ButtonInterface(w);
    // Null passes the widget on to the next family in Factory, as happens with a tool button that
    // is not checkable.
    return nullptr;
}

}  // namespace Accessibility::Internal
