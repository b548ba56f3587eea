#pragma once
// The five lines told when a print finds no printer installed, joined by CR LF: the layouts'
// printer check, the print commands' own check and the status window's Print. The first step
// sends the user to the printer settings of the system the program runs on.
namespace corvanta {

inline constexpr const char* kNoPrinterMessage =
    "Cannot print due to a problem with the current printer setup.\r\n"
    "Try one or more of the following:\r\n"
    "*Check the printer by printing a test page from the system's printer settings.\r\n"
    "*Make sure the printer is turned on and online.\r\n"
    "*Reinstall the printer driver.";

}  // namespace corvanta
