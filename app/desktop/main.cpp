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

// The build passes the project's version; this marks a build that did not.
#ifndef VENDRAL_VERSION
#define VENDRAL_VERSION "(unknown version)"
#endif

namespace {

// Output that never reached its reader (a full disk, a closed output) is no
// success, whatever the program had to say, and the user is told.
int StatusAfterOutput(bool written, int status) {
    if (written) return status;
    std::cerr << "vendral: the output could not be written\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments go to our own rules only: FLTK's option parser would
    // take "-i" (iconic) and others for itself.
    const vendral::ArgumentCheck check = vendral::CheckArguments(argc, argv);
    switch (check.request) {
    case vendral::ProgramRequest::Help:
        std::cout << vendral::UsageText(VENDRAL_VERSION) << std::flush;
        return StatusAfterOutput(!std::cout.fail(), 0);
    case vendral::ProgramRequest::Version:
        std::cout << "vendral " << VENDRAL_VERSION << std::endl;
        return StatusAfterOutput(!std::cout.fail(), 0);
    case vendral::ProgramRequest::Refused:
        std::cerr << "vendral: " << check.problem << "\nUsage: vendral [-i SETTINGS-FILE]; vendral --help tells more\n";
        return 2;
    case vendral::ProgramRequest::Run:
        break;
    }
    const std::string commandLine = vendral::JoinCommandLine(argc, argv);
#if VENDRAL_WITH_FLTK
    if (vendral::OpenFltkDisplay()) {
        vendral::FltkWindowSystem windows;
        return vendral::RunVendral(windows, commandLine);
    }
#endif
    vendral::TerminalWindowSystem windows(std::cin, std::cout, std::cerr);
    const int status = vendral::RunVendral(windows, commandLine);
    return StatusAfterOutput(windows.OutputWritten(), status);
}
