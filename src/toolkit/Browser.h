#pragma once

// The program in a web browser (Qt for WebAssembly). There a handler runs
// inside the browser's own callback, and the browser paints and delivers
// input only when the program hands control back to it. The program can
// hand it back from deep inside a handler (asyncify), but only one such
// suspension may be in flight: input that arrives during one is therefore
// delivered by the program's own next event pass, where handlers nest as on
// the desktop. Elsewhere everything here does nothing.

#include <QString>
#include <QStringList>

class QObject;

namespace Browser {

#ifdef Q_OS_WASM
constexpr bool InBrowser = true;
#else
constexpr bool InBrowser = false;
#endif

// Input and timers that arrive while the program is suspended wait for its
// next event pass; a finger's long press opens the context menu (a touch
// screen has no right button). Installed once on the application.
void PrepareInput(QObject* application);

// True when about a frame has passed since the browser last had control.
bool FrameDue();

// Hands control to the browser until it has painted its next frame (or
// input has arrived), then processes what is pending.
void YieldFrame();

// The page's title.
void SetPageTitle(const QString& title);

// Marks the moment the window is first on screen, for the page's figures.
void NoteShown();

// Files the program keeps between starts (its settings, the series) live in
// the page's memory, which a reload empties: they are kept in the browser's
// local storage under their names. RestoreKeptFiles writes them back into
// memory (before anything reads them); KeepFiles then stores each again
// whenever it has changed (needs the application object).
void RestoreKeptFiles(const QStringList& paths);
void KeepFiles(const QStringList& paths);

// The key under which a kept file is stored (the page reads the settings').
QString StorageKey(const QString& path);

}  // namespace Browser
