#include "toolkit/Console.h"

#ifdef _WIN32

#include <windows.h>

#include <cstdio>

namespace Console {

namespace {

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
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace Console

#else

namespace Console {

void AttachToParent() {}

}  // namespace Console

#endif
