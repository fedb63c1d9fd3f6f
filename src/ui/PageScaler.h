#pragma once

// The page fitted to the window: by default the page is zoomed to the largest
// size at which the whole of it fits the window (down to MinimumZoom; below
// that it scrolls), centred, the band around it in the window's grey. Every
// control stays an ordinary child widget of the window at every zoom (the
// toolkit lays them out, see toolkit/Zoom.h). Also the window's presentation
// keys, F11 (full screen) and Ctrl+0 (fit the window / the page's own size),
// and, while zoomed, its paint rate: at most one repaint a frame.

#include <QElapsedTimer>
#include <QObject>

class QScrollArea;
class QWidget;

class PageScaler : public QObject {
    Q_OBJECT
public:
    static constexpr double MinimumZoom = 0.6;

    // `scroller` holds `page` and fills `window` (its layout's only cell).
    PageScaler(QWidget* window, QScrollArea* scroller, QWidget* page);

    // The zoom for a window area of `width` x `height` holding a page of
    // `pageWidth` x `pageHeight`: the largest at which it fits, never below
    // MinimumZoom.
    static double FitScale(int width, int height, int pageWidth, int pageHeight);

    // Fitting the window (the default), or the page at its own size.
    bool Fitting() const { return fitting_; }
    void SetFitting(bool fitting);
    // A fixed zoom, not following the window (Ctrl+0 and fitting leave it).
    void SetZoom(double zoom);
    double Scale() const { return scale_; }

    void ToggleFullScreen();

signals:
    // The page's zoom changed (after the page is laid out at it): for the
    // windows beside the page, which take the same zoom.
    void ScaleChanged(double scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update(QSize area);

    QWidget* window_;
    QScrollArea* scroller_;
    QWidget* page_;
    // Zoomed, repaints of the window come at most this often.
    static constexpr qint64 FrameMs = 16;
    QElapsedTimer sincePaint_;
    bool paintDue_ = false;
    bool fitting_ = true;
    double fixed_ = 1;  // the zoom while not fitting
    double scale_ = 1;
};
