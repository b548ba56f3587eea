#include "mainwin/program_setup.h"

#include "core/alt_keys.h"
#include "core/whole_file.h"
#include "core/window_placement.h"
#include "dialogs/window_input.h"
#include "interchange/working_copy.h"
#include "mainwin/program_windows.h"
#include "printing/program_services.h"

namespace corvanta {

void setUpProgram() {
    ignoreBrokenPipes();
    ignoreFileSizeLimitSignal();
    installWindowPlacement();
    installInputWithoutWindowManager();
    installAltKeyFilter();
    // Working copies of certified imports that were killed: never more than one start behind.
    interchange::removeStaleWorkingCopies();
    printing::installPrintingServices();
    installProgramWindows();
}

}  // namespace corvanta
