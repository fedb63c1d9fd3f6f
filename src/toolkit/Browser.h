#pragma once

// The program in a web browser (Qt for WebAssembly). There a handler runs
// inside the browser's own callback, and the browser paints and delivers
// input only when the program hands control back to it. The program can
// hand it back from deep inside a handler (asyncify), but only one such
// suspension may be in flight: input that arrives during one is therefore
// delivered by the program's own next event pass, where handlers nest as on
// the desktop. Elsewhere everything here does nothing.

#include <QString>

class QObject;

namespace Browser {

#ifdef Q_OS_WASM
constexpr bool InBrowser = true;
#else
constexpr bool InBrowser = false;
#endif

// Input and timers that arrive while the program is suspended wait for its
// next event pass. Installed once on the application.
void DeferInputWhileSuspended(QObject* application);

// True when about a frame has passed since the browser last had control.
bool FrameDue();

// Hands control to the browser until it has painted its next frame (or
// input has arrived), then processes what is pending.
void YieldFrame();

// The page's title.
void SetPageTitle(const QString& title);

// Marks the moment the window is first on screen, for the page's figures.
void NoteShown();

}  // namespace Browser
