#pragma once

// Where a window lies on its screen: its frame's margins, a place moved and
// shrunk onto the screen's available area with the frame, and keeping it
// there when it is shown or restored. Every window of the program is placed
// through these, so a screen that changed between two starts, or a smaller
// one, never hides part of a window.

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace Toolkit {

// The bounds moved into the area, and shrunk to it where they are larger.
QRect FitIntoArea(const QRect& bounds, const QRect& area);

// The window's frame around its client area (nothing before the window
// system has given it a frame).
QMargins FrameMargins(const QWidget* window);

// Gives the window the client rectangle `place`, at least its minimum size,
// moved and shrunk so that it lies whole, with `frame` around it, on the
// available area of `screen` (as it is, without a screen). Gives the
// rectangle set.
QRect PlaceOnScreen(QWidget* window, const QRect& place, const QMargins& frame, const QScreen* screen);

// The largest client size the window can have on its screen with its frame;
// `fallback` where it has no screen.
QSize RoomOnScreen(const QWidget* window, QSize fallback);

// Keeps a window with its frame within the available area of its screen:
// its present bounds at once, and again whenever it is shown or restored
// without being maximised.
void KeepOnScreen(QWidget* window);

}  // namespace Toolkit
