#ifndef PROGRAMSTART_H
#define PROGRAMSTART_H

class core;

// The program's start-up as main() runs it, the single-instance gate aside:
// registers the compiled-in pictures, adds the plug-ins folder beside the
// executable to the library path, installs the Russian translations (owned
// by the application, a missing one logged) and shows the main window at its
// first rectangle under the header style. The caller owns the window; the
// delayed initialisation (finalInit) is left to the caller.
core *start_program();

#endif // PROGRAMSTART_H
