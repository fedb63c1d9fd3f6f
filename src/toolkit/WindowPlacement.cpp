/*
 * Moves and shrinks window rectangles so that the frame, not just the client area, lies on the
 * screen's available area. The fit adds the frame margins to the client rectangle, clamps the
 * result and takes the margins off again, since setGeometry expects client coordinates.
 * KeepOnScreen does this once, then leaves an event filter that repeats it on show and state
 * changes.
 */
#include "toolkit/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Toolkit {

QRect FitIntoArea(const QRect& bounds, const QRect& area) {
    const int w = std::min(bounds.width(), area.width()), h = std::min(bounds.height(), area.height());
    // Shrinking first keeps the upper bound from falling below the lower, as std::clamp requires.
    // With an area 1920 wide from 0, a width of 400 at x 1800 moves to 1520.
    const int x = std::clamp(bounds.x(), area.x(), area.x() + area.width() - w);
    const int y = std::clamp(bounds.y(), area.y(), area.y() + area.height() - h);
    return {x, y, w, h};
}

QMargins FrameMargins(const QWidget* window) {
    const QRect client = window->geometry(), frame = window->frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QRect PlaceOnScreen(QWidget* window, const QRect& place, const QMargins& frame, const QScreen* screen) {
    // Grown to the minimum before the fit, so a smaller screen still has the last word on r.
    QRect r(place.topLeft(), place.size().expandedTo(window->minimumSizeHint()));
    if (screen)
        r = FitIntoArea(r.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
    window->setGeometry(r);
    return r;
}

QSize RoomOnScreen(const QWidget* window, QSize fallback) {
    if (!window->screen()) return fallback;
    const QSize frame = window->frameGeometry().size() - window->size();
    return window->screen()->availableGeometry().size() - frame;
}

namespace {

void FitToScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect client = window->geometry();
    const QMargins border = FrameMargins(window);
    const QRect fitted = FitIntoArea(client.marginsAdded(border), screen->availableGeometry()).marginsRemoved(border);
    if (fitted != client) window->setGeometry(fitted);
}

// Fits its window again when it is shown, or restored, in its normal state.
// A window manager places a restored window itself, after the state change,
// and only then does the window know its frame: so the fit is repeated once
// the window has settled.
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) && Normal(window)) {
            FitToScreen(window);
            for (int ms : {0, 250})
                QTimer::singleShot(ms, window, [window] {
                    // Checked again, as the window may have been maximised or minimised meanwhile.
                    if (Normal(window)) FitToScreen(window);
                });
        }
        return false;
    }

private:
    static bool Normal(const QWidget* window) {
        return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
};

}  // namespace

void KeepOnScreen(QWidget* window) {
    FitToScreen(window);
    // The window owns the filter, which goes with it.
    window->installEventFilter(new ScreenKeeper(window));
}

}  // namespace Toolkit
