#pragma once

// The page's zoom. Every control remembers the rectangle (in its parent) and
// the font it was designed with; Apply lays the page out again with each
// control at its designed rectangle and font times the zoom, so the style
// draws it natively at that size and it stays an ordinary child widget of the
// window (focus, keys, menus and screen readers see it where it is drawn).
// Edges are rounded, not sizes, and where they lie on the page, so
// neighbouring controls, and a control and the one holding it, meet without
// seams. Fonts round down, and a line edit's text margins and font follow
// the room it has for text, so texts stay whole.
// Pictures and drawing surfaces keep their designed bitmaps and only paint
// them scaled.
//
// The main page's zoom is the program's: what the program opens outside the
// page (menus, tooltips, message boxes, file dialogs, other windows) takes it
// too, through the style and the fonts of those popups.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QPainter;
class QStyle;
class QWidget;

namespace Zoom {

// The zoom the page holding `control` is laid out at (1 before any Apply);
// for a widget on no page (a popup, a dialog, another window) the program's.
double Of(const QWidget* control);

// The program's zoom: 1 until SetProgram.
double Program();
// Sets the program's zoom: menus, tooltips and dialogs take their font at
// zoom 1 times `z` (controls keep the fonts given them), and the style sizes
// frames, margins and icons off any page by it.
void SetProgram(double z);

// Makes `page` a page of the `designed` size at zoom 1: controls made on it
// are made at zoom 1 whatever the program's zoom, until Apply.
void MakePage(QWidget* page, const QSize& designed);

// A designed length, or coordinate, at zoom `z`.
int Scaled(int v, double z);
// A designed rectangle at zoom `z`, each edge rounded on its own.
QRect Scaled(const QRect& r, double z);
// A font at zoom `z` (pixel sizes stay whole pixels, rounded down).
QFont Scaled(const QFont& f, double z);
// A rectangle designed in `control`'s coordinates, at the zoom of its page,
// each edge rounded where it lies on the page: as the page's controls are.
QRect Inside(const QWidget* control, const QRect& designed);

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

// `base` with the lengths it fixes in pixels (frames, margins, spacings,
// indicators, icons, scroll bars, menu items) at the zoom of the widget
// asked about (Of), or the program's when none is named.
QStyle* MakeStyle(QStyle* base);

// The keyboard focus mark: a light line outside a dark one, so it shows on
// light and dark controls and grounds alike. Its width at zoom `z`, and
// the mark painted just inside `outer`.
int FocusMarkWidth(double z);
void PaintFocusMark(QPainter& p, const QRect& outer, double z, QColor light, QColor dark);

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
