#include "ui/PageScaler.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

PageScaler::PageScaler(QWidget* window, QScrollArea* scroller, QWidget* page)
    : QObject(window), window_(window), scroller_(scroller), page_(page) {
    scene_ = new QGraphicsScene(this);
    proxy_ = new QGraphicsProxyWidget;
    scene_->addItem(proxy_);
    view_ = new QGraphicsView(scene_, window);
    view_->setObjectName("PageView");
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setBackgroundBrush(scroller->viewport()->palette().window());
    // Pictures smoothed, text antialiased; no antialiasing of edges, which
    // would leave light seams between neighbouring widgets.
    view_->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    view_->setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    view_->hide();
    if (auto* grid = qobject_cast<QGridLayout*>(window->layout())) grid->addWidget(view_, 0, 0);
    window->installEventFilter(this);

    // Window shortcuts: neither key types anything, so the text fields lose nothing.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), window);
    connect(fullScreen, &QShortcut::activated, this, &PageScaler::ToggleFullScreen);
    auto* fit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), window);
    connect(fit, &QShortcut::activated, this, [this] { SetFitting(!fitting_); });
}

double PageScaler::FitScale(int width, int height, int pageWidth, int pageHeight) {
    return std::max(1.0, std::min(double(width) / pageWidth, double(height) / pageHeight));
}

void PageScaler::SetFitting(bool fitting) {
    fitting_ = fitting;
    Update(window_->size());
}

void PageScaler::ToggleFullScreen() { window_->setWindowState(window_->windowState() ^ Qt::WindowFullScreen); }

QPoint PageScaler::MapToWindow(const QWidget* widget, QPoint point) const {
    const QPoint onPage = widget->mapTo(page_, point);
    if (!embedded_) return page_->mapTo(window_, onPage);
    const QPoint inView = view_->mapFromScene(proxy_->mapToScene(QPointF(onPage) + QPointF(0.5, 0.5)));
    return view_->viewport()->mapTo(window_, inView);
}

bool PageScaler::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) Update(static_cast<QResizeEvent*>(event)->size());
    if (event->type() == QEvent::WindowStateChange) Update(window_->size());
    // The embedded page is a top-level widget of its own: it is shown only
    // while its window is.
    // Scaled, the window paints at most once a frame: a run asks for a
    // repaint at every event pass, about every millisecond, and a scaled
    // repaint costs several times one at the page's own size (at 1, the
    // window paints as it always has). What is due waits in the window's
    // dirty region for the next frame.
    if (event->type() == QEvent::UpdateRequest && embedded_) {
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
    if (event->type() == QEvent::Show) proxy_->show();
    if (event->type() == QEvent::Hide) proxy_->hide();
    return QObject::eventFilter(watched, event);
}

void PageScaler::Update(QSize area) {
    // A maximised window can take itself for taller than its screen (its
    // restored height is); the page fits what is seen of it.
    if (window_->isMaximized() && window_->screen()) {
        const QSize frame = window_->frameGeometry().size() - window_->size();
        area = area.boundedTo(window_->screen()->availableGeometry().size() - frame);
    }
    const double scale = fitting_ ? FitScale(area.width(), area.height(), page_->width(), page_->height()) : 1;
    if (scale > 1) {
        if (!embedded_) Embed();
        if (scale != scale_) view_->setTransform(QTransform::fromScale(scale, scale));
    } else if (embedded_) {
        Release();
    }
    scale_ = scale;
}

QWidget* PageScaler::FocusOnPage() const {
    // Embedded, the page's focus widget has the keys while the view has the focus.
    if (embedded_) return view_->hasFocus() ? page_->focusWidget() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus && page_->isAncestorOf(focus) ? focus : nullptr;
}

// Moves the page from the scroll area into the view, keeping the focus.
void PageScaler::Embed() {
    QWidget* focus = FocusOnPage();
    scroller_->takeWidget();
    proxy_->setWidget(page_);
    embedded_ = true;
    view_->setTransform(QTransform());
    scene_->setSceneRect(proxy_->geometry());
    view_->show();
    scroller_->hide();
    if (focus) {
        view_->setFocus();
        focus->setFocus();
    }
}

void PageScaler::Release() {
    QWidget* focus = FocusOnPage();
    proxy_->setWidget(nullptr);
    scroller_->setWidget(page_);
    embedded_ = false;
    scroller_->show();
    view_->hide();
    if (focus) focus->setFocus();
}
