// vendral: name a file of MARC records, choose Perform, read which character
// set the file uses. A real window when a display can be opened, the terminal
// form otherwise.
#include <iostream>

#include "app/CommandLine.h"
#include "app/VendralShell.h"
#include "app/platform/TerminalWindow.h"

#if VENDRAL_WITH_FLTK
#include "app/desktop/FltkWindow.h"
#endif

int main(int argc, char** argv) {
    // The arguments go to our own -i rule only: FLTK's option parser would
    // take "-i" (iconic) and others for itself.
    const std::string commandLine = vendral::JoinCommandLine(argc, argv);
#if VENDRAL_WITH_FLTK
    if (vendral::OpenFltkDisplay()) {
        vendral::FltkWindowSystem windows;
        return vendral::RunVendral(windows, commandLine);
    }
#endif
    vendral::TerminalWindowSystem windows(std::cin, std::cout);
    return vendral::RunVendral(windows, commandLine);
}
