// The printer's page metrics, for breaking long lines before printing. The
// desktop program installs the real printer's; the default is a fixed-pitch
// page of 80 columns on which every octet is one column wide. Tests install
// fakes.
#pragma once

#include <functional>
#include <string_view>

namespace vendral::platform {

struct PrinterPage {
    // Width of the printable page.
    std::function<double()> PageWidth;
    // Width a text takes on the page in the printer's current font, in the
    // page width's units. A platform without a printer may throw from either;
    // the error reaches the caller.
    std::function<double(std::string_view)> TextWidth;
};

// Replaces the metrics; a member left empty falls back to the default's.
void InstallPrinterPage(PrinterPage page);

double PrinterPageWidth();
double PrinterTextWidth(std::string_view text);

}  // namespace vendral::platform
