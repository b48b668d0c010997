/*
 * Keeps the installed metrics in a function-local static. Each query uses its member when set, and
 * otherwise 80 columns or one column per octet.
 */
#include "text/PrinterPage.h"

#include <utility>

namespace vendral::platform {

namespace {
constexpr double kFixedPitchColumns = 80;

PrinterPage& Installed() {
    static PrinterPage page;
    return page;
}
}  // namespace

void InstallPrinterPage(PrinterPage page) { Installed() = std::move(page); }

double PrinterPageWidth() {
    return Installed().PageWidth ? Installed().PageWidth() : kFixedPitchColumns;
}

double PrinterTextWidth(std::string_view text) {
    return Installed().TextWidth ? Installed().TextWidth(text) : static_cast<double>(text.size());
}

}  // namespace vendral::platform
