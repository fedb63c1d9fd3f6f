#pragma once

// Where the keyboard focus is, shown on every background: a light line
// outside a dark one (Zoom::PaintFocusMark), as wide as the zoom makes 2 px.

#include <QColor>

class QWidget;

namespace FocusMarks {

// The mark around the control while it has the keyboard focus, for controls
// whose style shows no focus of its own.
void AddRing(QWidget* control, QColor light, QColor dark);

// One mark, `light` outside `dark`, around whichever control in `page` has
// the focus, once the keyboard has moved the focus in the window (as Qt's
// styles draw their focus marks), so a window used by mouse alone looks as
// designed. Controls with a ring of their own keep it instead.
void MarkKeyboardFocus(QWidget* page, QColor light, QColor dark);

}  // namespace FocusMarks
