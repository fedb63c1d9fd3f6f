#include "toolkit/Focus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

FocusKeeper::FocusKeeper(QWidget* page) : QObject(page), page_(page) {
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus) designed_.insert(w, w->focusPolicy());
    Update();
}

void FocusKeeper::AddOverlay(QWidget* overlay, QWidget* entry, QWidget* back) {
    overlays_.append({overlay, entry, back, {}});
    overlay->installEventFilter(this);
    Update();
}

// The part of a control not clipped away by its containers, in page coordinates.
static QRect VisibleRect(QWidget* control, QWidget* page) {
    QRect r(control->mapTo(page, QPoint(0, 0)), control->size());
    for (QWidget* p = control->parentWidget(); p && p != page; p = p->parentWidget())
        r &= QRect(p->mapTo(page, QPoint(0, 0)), p->size());
    return r & page->rect();
}

// The page's direct child that holds `w` (or `w` itself).
static QWidget* TopOf(QWidget* w, QWidget* page) {
    while (w->parentWidget() && w->parentWidget() != page) w = w->parentWidget();
    return w;
}

bool FocusKeeper::Covered(QWidget* control) const {
    const QRect r = VisibleRect(control, page_);
    if (r.isEmpty()) return true;  // beyond its container's edge: never seen
    const QObjectList& stack = page_->children();  // back to front
    const qsizetype below = stack.indexOf(TopOf(control, page_));
    for (const Overlay& o : overlays_) {
        if (o.Panel->isHidden() || o.Panel == control || o.Panel->isAncestorOf(control)) continue;
        if (stack.indexOf(o.Panel) > below && o.Panel->geometry().contains(r)) return true;
    }
    return false;
}

void FocusKeeper::Update() {
    for (auto it = designed_.cbegin(); it != designed_.cend(); ++it) {
        const Qt::FocusPolicy policy = Covered(it.key()) ? Qt::NoFocus : it.value();
        if (it.key()->focusPolicy() != policy) it.key()->setFocusPolicy(policy);
    }
    // Text fields keep Qt's own accessible interface, which calls them
    // showing whenever they are not hidden: under an open overlay, where no
    // one sees them anyway, they are hidden, and shown again as it closes.
    for (auto it = designed_.cbegin(); it != designed_.cend(); ++it) {
        auto* field = qobject_cast<QLineEdit*>(it.key());
        if (!field) continue;
        const bool covered = Covered(field);
        if (covered && !field->isHidden()) {
            field->hide();
            hiddenFields_.insert(field);
        } else if (!covered && hiddenFields_.remove(field)) {
            field->show();
        }
    }
    // A screen reader keeps what it was told of each object's showing, and
    // would read what an overlay covers in its review of the screen: it is
    // told as the page's parts go under an overlay and come out again (what
    // lies in a part goes with it).
    for (QObject* child : page_->children()) {
        auto* part = qobject_cast<QWidget*>(child);
        if (!part || part->isHidden()) continue;
        const bool covered = Covered(part);
        if (covered == coveredParts_.contains(part)) continue;
        if (covered)
            coveredParts_.insert(part);
        else
            coveredParts_.remove(part);
        QAccessibleEvent told(part, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&told);
    }
}

bool FocusKeeper::Seen(QWidget* control) const { return control->isVisible() && !Covered(control); }

const FocusKeeper* FocusKeeper::Of(const QWidget* control) {
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (auto* keeper = p->findChild<FocusKeeper*>(QString(), Qt::FindDirectChildrenOnly)) return keeper;
    return nullptr;
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    for (Overlay& o : overlays_) {
        // Only the overlay's own showing and hiding counts, not the window's.
        if (o.Panel != watched || o.Panel->isHidden() != (event->type() == QEvent::Hide)) continue;
        QWidget* focus = QApplication::focusWidget();
        if (event->type() == QEvent::Show) o.Opener = focus;
        Update();
        if (event->type() == QEvent::Show) {
            // Opened over the focused control: the focus follows the user's eye.
            if (focus && designed_.contains(focus) && focus->focusPolicy() == Qt::NoFocus) o.Entry->setFocus();
        } else if (focus && o.Panel->isAncestorOf(focus)) {
            // Sent before Qt moves the focus on by itself.
            if (QWidget* back = o.Back ? o.Back : o.Opener.data()) back->setFocus();
        }
    }
    return false;
}

namespace {

class GroupEntry : public QObject {
    Q_OBJECT
public:
    explicit GroupEntry(QAbstractButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || button_->isChecked()) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return false;
        for (QAbstractButton* other : button_->parentWidget()->findChildren<QAbstractButton*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (other != button_ && other->autoExclusive() && other->isChecked() && other->isVisible()) {
                other->setFocus(reason);
                // Kept from the button: it would claim the group's Tab stop.
                return true;
            }
        }
        return false;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void EnterGroupAtChecked(QAbstractButton* button) { new GroupEntry(button); }

#include "Focus.moc"
