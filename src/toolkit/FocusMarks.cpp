#include "toolkit/FocusMarks.h"

#include "toolkit/Zoom.h"

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>

namespace {

// ---------------------------------------------------------------- focus ring

// Paints the ring on the control's container, under the control, so the ring
// is no widget of its own and nothing a screen reader or a focus chain sees.
class FocusRing : public QObject {
    Q_OBJECT
public:
    FocusRing(QWidget* control, QColor light, QColor dark)
        : QObject(control), control_(control), light_(light), dark_(dark) {
        control->installEventFilter(this);
        control->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* container = control_->parentWidget();
        if (watched == control_) {
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
                container->update(Ring());
        } else if (watched == container && event->type() == QEvent::Paint && control_->hasFocus()) {
            // The container's background is painted already; its own paint
            // event (a panel's bevel) follows and leaves the ring alone.
            QPainter p(container);
            Zoom::PaintFocusMark(p, Ring(), Zoom::Of(control_), light_, dark_);
        }
        return false;
    }

private:
    QRect Ring() const {
        const int d = Zoom::FocusMarkWidth(Zoom::Of(control_));
        return control_->geometry().adjusted(-d, -d, d, d);
    }
    QWidget* control_;
    QColor light_, dark_;
};

// A focus frame (which Qt keeps out of the accessible tree) stacked with the
// focused control, following it as it moves and resizes with the zoom. The
// style makes its margin, where it paints, as wide as the mark.
class KeyboardFocusFrame : public QFocusFrame {
public:
    KeyboardFocusFrame(QWidget* page, QColor light, QColor dark)
        : QFocusFrame(page), page_(page), light_(light), dark_(dark) {
        setFocusPolicy(Qt::NoFocus);
        hide();  // until the keyboard moves the focus
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Zoom::PaintFocusMark(p, rect(), Zoom::Of(this), light_, dark_);
    }

private:
    void Follow(QWidget* now) {
        const bool mark = now && page_->isAncestorOf(now) &&
                          now->window()->testAttribute(Qt::WA_KeyboardFocusChange) && !now->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
        setWidget(mark ? now : nullptr);
    }
    QWidget* page_;
    QColor light_, dark_;
};

}  // namespace

namespace FocusMarks {

void AddRing(QWidget* control, QColor light, QColor dark) { new FocusRing(control, light, dark); }

void MarkKeyboardFocus(QWidget* page, QColor light, QColor dark) { new KeyboardFocusFrame(page, light, dark); }

}  // namespace FocusMarks

#include "FocusMarks.moc"
