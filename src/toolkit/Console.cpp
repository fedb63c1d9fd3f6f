#include "toolkit/Console.h"

#include <QByteArray>
#include <QString>

#ifdef _WIN32

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace Console {

namespace {

// The console the process is attached to, one per process.
UINT consoleCodePage = 0;
bool attached = false;

void RestoreCodePage() {
    if (consoleCodePage != 0) SetConsoleOutputCP(consoleCodePage);
    consoleCodePage = 0;
}

// A file or a pipe given by the caller (a script, QProcess) stays where it is.
bool Redirected(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void AttachToParent() {
    const bool out = Redirected(STD_OUTPUT_HANDLE);
    const bool err = Redirected(STD_ERROR_HANDLE);
    // With a console attached Qt's command-line parser writes its answers
    // instead of showing them in a message box.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    attached = true;
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
    // The program's 8-bit text is UTF-8 (its manifest says so); the console
    // shows it as such until the program ends, then the prompt has its own
    // code page back.
    if (!out || !err) {
        const UINT codePage = GetConsoleOutputCP();
        if (codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
            consoleCodePage = codePage;
            std::atexit(RestoreCodePage);
        }
    }
}

void Detach() {
    if (!attached) return;
    std::fflush(stdout);
    std::fflush(stderr);
    RestoreCodePage();
    // The window is not tied to the prompt: closing it or Ctrl+C there no
    // longer ends the program without its own close.
    FreeConsole();
    attached = false;
}

namespace {

bool CanWrite(bool error) { return Redirected(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE); }

// The console (see AttachToParent), pipes and files all take UTF-8.
QByteArray Encoded(const QString& text) { return text.toUtf8(); }

}  // namespace

}  // namespace Console

#else

#include <cstdio>

namespace Console {

void AttachToParent() {}
void Detach() {}

namespace {

bool CanWrite(bool) { return true; }

QByteArray Encoded(const QString& text) { return text.toLocal8Bit(); }

}  // namespace

}  // namespace Console

#endif

namespace Console {

bool Write(const QString& text, bool error) {
    if (!CanWrite(error)) return false;
    FILE* stream = error ? stderr : stdout;
    std::fputs(Encoded(text).constData(), stream);
    std::fflush(stream);
    return true;
}

}  // namespace Console
