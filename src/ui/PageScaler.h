#pragma once

// The fixed page filling a larger window: above its own size the page is
// shown in a graphics view, scaled up with its proportions kept, so that
// widget texts are drawn at the scale and pictures are smoothed; at its own
// size or below it sits in the scroll area as designed, untouched. The page
// keeps its designer geometry either way. Embedded in the view, the page is
// a top-level widget of its own: find its controls through the page, and
// while the view has the focus, the page's focusWidget() has the keys.
// Also the window's presentation keys, F11 (full screen) and Ctrl+0 (fit
// the window / the page's own size), and, while scaled, its paint rate: at
// most one repaint a frame.

#include <QElapsedTimer>
#include <QObject>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QScrollArea;
class QWidget;

class PageScaler : public QObject {
    Q_OBJECT
public:
    // `scroller` holds `page` and fills `window` (its layout's only cell).
    PageScaler(QWidget* window, QScrollArea* scroller, QWidget* page);

    // The scale for a window area of `width` x `height` holding a page of
    // `pageWidth` x `pageHeight`: the largest that fits, never below 1.
    static double FitScale(int width, int height, int pageWidth, int pageHeight);

    // Fitting the window (the default), or the page at its own size.
    bool Fitting() const { return fitting_; }
    void SetFitting(bool fitting);
    double Scale() const { return scale_; }
    // The view the page is shown in while it is scaled; hidden otherwise.
    QGraphicsView* View() const { return view_; }
    // Maps a point of `widget` (on the page) to the window, as the user sees it.
    QPoint MapToWindow(const QWidget* widget, QPoint point) const;

    void ToggleFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update(QSize area);
    QWidget* FocusOnPage() const;
    void Embed();
    void Release();

    QWidget* window_;
    QScrollArea* scroller_;
    QWidget* page_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    QGraphicsProxyWidget* proxy_;
    // Scaled, repaints of the window come at most this often.
    static constexpr qint64 FrameMs = 16;
    QElapsedTimer sincePaint_;
    bool paintDue_ = false;
    bool fitting_ = true;
    bool embedded_ = false;
    double scale_ = 1;
};
