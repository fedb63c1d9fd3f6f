#pragma once

// A Windows program built for the window subsystem starts without a console,
// so --help and --version would print nowhere. Started from a command prompt
// it takes over that prompt's console for what is not already redirected to
// a file or a pipe. Does nothing on other systems.

namespace Console {

void AttachToParent();

}  // namespace Console
