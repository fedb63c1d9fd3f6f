#pragma once

// What screen readers learn about the toolkit's controls beyond Qt's
// defaults: sliders and spinners report their value as the window means it
// (a quantity with its unit), the grouped direction buttons are a radio
// group, panels are groups, pictures are graphics and can offer the text they
// show, drop-down lists report their choice in words and say a choice changed
// by a key, text fields are read to their last character.

#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace Accessibility {

// Installs the interfaces and the filter of what reaches a screen reader.
// Call it before the controls are made: a screen reader that is already
// listening asks for them while they are built.
void Install();

// Whether an event reaches a screen reader: not a number change of a slider
// whose value is spoken as text, not the selection or caret of a read-only
// field (the eye's alone), not the showing and hiding of a quiet control.
bool Passes(const QAccessibleEvent* event);

// The text a slider (QScrollBar) or an UpDown reports as its value, made
// from the position. A slider then offers no number (Orca would speak it
// bare) and steps by its actions; AT-SPI carries no value texts, so the text
// leads its description. An UpDown shows the text as its own.
void SetValueText(QWidget* control, std::function<QString(int position)> text);

// Speaks `sentence` once through a screen reader: a notification in the
// window's notice (a status bar that no one sees) takes it as its name and
// reports itself shown, which Orca speaks, without a role. Qt 6.4 has no
// announcement event.
void Announce(QWidget* inWindow, const QString& sentence);

// The whole text a picture shows, offered as its text and its description.
void SetPictureText(QWidget* picture, const QString& text);

// A control that shows and hides itself many times a second (the dee signs
// during a run): its showing and hiding, and its children's, send a screen
// reader no events, which would bury what is said (its state is still read).
void SetQuiet(QWidget* control);

// The text a read-only field gives a screen reader in place of the one it
// shows, where that has symbols ("µs·V") and this their words; empty, the
// shown one again.
void SetSpokenText(QWidget* field, const QString& text);

// A label whose words a screen reader reads in a text lying over it: the
// label stays out of its view, so they are not heard twice.
void SetReadElsewhere(QWidget* label);

}  // namespace Accessibility
