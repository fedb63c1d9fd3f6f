#include "ui/PageScaler.h"

#include "toolkit/WindowPlacement.h"
#include "toolkit/Zoom.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

PageScaler::PageScaler(QWidget* window, QScrollArea* scroller, QWidget* page)
    : QObject(window), window_(window), scroller_(scroller), page_(page) {
    window->installEventFilter(this);
    // The page's zoom is the program's: what it opens outside the page takes it too.
    Zoom::SetProgram(scale_);

    // Window shortcuts: neither key types anything, so the text fields lose nothing.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), window);
    connect(fullScreen, &QShortcut::activated, this, &PageScaler::ToggleFullScreen);
    auto* fit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), window);
    connect(fit, &QShortcut::activated, this, [this] { SetFitting(!fitting_); });
}

double PageScaler::FitScale(int width, int height, int pageWidth, int pageHeight) {
    return std::max(MinimumZoom, std::min(double(width) / pageWidth, double(height) / pageHeight));
}

void PageScaler::SetFitting(bool fitting) {
    fitting_ = fitting;
    fixed_ = 1;
    Update(window_->size());
}

void PageScaler::SetZoom(double zoom) {
    fitting_ = false;
    fixed_ = zoom;
    Update(window_->size());
}

void PageScaler::ToggleFullScreen() { window_->setWindowState(window_->windowState() ^ Qt::WindowFullScreen); }

bool PageScaler::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    // The window's size as it is now, not the one the event brings: as a
    // window manager maximises a window that is still being mapped, the
    // event of an earlier size can come after the window has its last one,
    // and no other follows.
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) Update(window_->size());
    // Zoomed, the window paints at most once a frame: a run asks for a
    // repaint at every event pass, about every millisecond, and a scaled
    // repaint costs several times one at the page's own size (at 1, the
    // window paints as it always has). What is due waits in the window's
    // dirty region for the next frame.
    if (event->type() == QEvent::UpdateRequest && scale_ != 1) {
        const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : FrameMs;
        if (since < FrameMs) {
            if (!paintDue_) {
                paintDue_ = true;
                QTimer::singleShot(int(FrameMs - since), this, [this] {
                    paintDue_ = false;
                    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
                });
            }
            return true;
        }
        sincePaint_.start();
    }
    return QObject::eventFilter(watched, event);
}

void PageScaler::Update(QSize area) {
    // A maximised window can take itself for taller than its screen (its
    // restored height is); the page fits what is seen of it.
    if (window_->isMaximized()) area = area.boundedTo(Toolkit::RoomOnScreen(window_, area));
    const QSize designed = Zoom::Designed(page_).size();
    const double scale = fitting_ ? FitScale(area.width(), area.height(), designed.width(), designed.height()) : fixed_;
    if (scale == scale_) return;
    scale_ = scale;
    Zoom::Apply(page_, scale);
    Zoom::SetProgram(scale);
    emit ScaleChanged(scale);
}
