#pragma once

// Application services the program is written against: event processing from
// inside a handler, waiting for the next event, the message boxes, the
// built-in fonts and translations. A window's place on its screen is
// WindowPlacement's.

#include <QEvent>
#include <QFont>
#include <QString>

class QWidget;

namespace Toolkit {

// Family names of the built-in fonts.
inline const char* const SansFamily = "Liberation Sans";
inline const char* const SerifFamily = "Liberation Serif";

// Before the application object is made: a screen scaled by a fraction
// (125 %, 150 %) gets a whole device pixel ratio, the nearest below (175 % and
// more round up). The page zooms itself to fit the window in device pixels,
// where every edge falls on a pixel; at a fractional ratio Qt would round
// each control's edges apart, dropping borders and leaving seams. The style
// then takes the screen for 96 DPI: the zoom grows its marks with the page.
void PrepareScreenScaling();

// Registers the built-in fonts, the style, the default window font (11 px
// sans-serif) and Qt's built-in German translation. Safe to call more than
// once; needs a QApplication.
void PrepareApplication();

// A font of the built-in sans-serif (or serif) face at a pixel height.
QFont SansFont(int pixelHeight, bool bold = false);
QFont SerifFont(int pixelHeight, bool bold = false, bool italic = false);

// Dispatches every pending event and returns when none is left.
void ProcessMessages();

// Whether an event is what the window system delivers of a hand: a mouse
// button, a move of the mouse, the wheel, or a key.
bool IsPointerOrKey(QEvent::Type type);

// Sleeps until at least one event arrives, then dispatches what is pending.
void WaitForNextEvent();

// The modal message box: text, title, one OK button, no icon; `spoken`, when
// given, is what a screen reader hears of its text instead of the words shown.
void ShowMessageBox(const QString& text, const QString& title, const QString& spoken = QString());

// The general error box: one OK button, error icon.
void ShowErrorBox(const QString& text);

// A warning with text and title, one OK button, warning icon.
void ShowWarningBox(const QString& text, const QString& title);

}  // namespace Toolkit
