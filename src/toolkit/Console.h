#pragma once

// A Windows program built for the window subsystem starts without a console,
// so --help and --version would print nowhere. Started from a command prompt
// it takes over that prompt's console for what is not already redirected to
// a file or a pipe. Does nothing on other systems.

class QString;

namespace Console {

void AttachToParent();
// Lets go of the console once the command line is answered, with its code
// page as it was: the running window has none.
void Detach();

// Writes text to standard output (or to standard error), as UTF-8 where the
// system's 8-bit text is not something else; false when there is nowhere to
// write it: a Windows program started without console or redirection.
bool Write(const QString& text, bool error = false);

}  // namespace Console
