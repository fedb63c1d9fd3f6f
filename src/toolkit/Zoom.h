#pragma once

// The page's zoom. Every control remembers the rectangle (in its parent) and
// the font it was designed with; Apply lays the page out again with each
// control at its designed rectangle and font times the zoom, so the style
// draws it natively at that size and it stays an ordinary child widget of the
// window (focus, keys, menus and screen readers see it where it is drawn).
// Edges are rounded, not sizes, so neighbouring controls meet without seams.
// Pictures and drawing surfaces keep their designed bitmaps and only paint
// them scaled.

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QStyle;
class QWidget;

namespace Zoom {

// The zoom the page holding `control` is laid out at (1 before any Apply).
double Of(const QWidget* control);

// A designed length, or coordinate, at zoom `z`.
int Scaled(int v, double z);
// A designed rectangle at zoom `z`, each edge rounded on its own.
QRect Scaled(const QRect& r, double z);
// A font at zoom `z` (pixel sizes stay whole pixels).
QFont Scaled(const QFont& f, double z);

// Records `control`'s designed rectangle and places it at the current zoom.
void Place(QWidget* control, const QRect& designed);
// Records `control`'s designed font and sets it at the current zoom.
void SetFont(QWidget* control, const QFont& designed);
// The rectangle `control` was designed with (its geometry if none was recorded).
QRect Designed(const QWidget* control);

// Has `window`, a window of its own that its layouts size, and every widget
// in it taken for zoom `z` (Of answers z): for a window that follows the page.
void SetWindowZoom(QWidget* window, double z);

// Runs `relayout` with the zoom after each Apply, after every control is
// placed: for placements computed from what the zoom changes (font metrics).
// The hook lives as long as `owner`.
void OnZoom(QWidget* owner, std::function<void(double zoom)> relayout);

// Lays out `page` and every control on it at zoom `z`; the page takes its
// designed size times `z`.
void Apply(QWidget* page, double z);

// `base` with the indicators of radio buttons and check boxes, whose size the
// style fixes, at the zoom of the page that holds them.
QStyle* MakeStyle(QStyle* base);

// Lays the page out at zoom 1 while it lives, and at the zoom it had again
// after, with no paint in between: for pictures taken at the designed size.
class DesignedSize {
public:
    explicit DesignedSize(QWidget* page);
    ~DesignedSize();
    DesignedSize(const DesignedSize&) = delete;
    DesignedSize& operator=(const DesignedSize&) = delete;

private:
    QWidget* page_;
    double zoom_;
    // The scroll area's bars, which may move while the page is larger.
    QPoint scrolled_;
};

}  // namespace Zoom
