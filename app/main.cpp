#include <QApplication>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/single_instance.h"
#include "core/startup.h"
#include "core/whole_file.h"
#include "core/window_placement.h"
#include "interchange/working_copy.h"
#include "mainwin/program_windows.h"
#include "printing/program_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");
    corvanta::ignoreBrokenPipes();
    corvanta::installWindowPlacement();
    // Working copies of certified imports that were killed: never more than one start behind.
    corvanta::interchange::removeStaleWorkingCopies();
    corvanta::printing::installPrintingServices();
    corvanta::installProgramWindows();
    int rc = 0;
    switch (corvanta::Main()) {
    case corvanta::StartOutcome::Running: rc = QApplication::exec(); break;
    case corvanta::StartOutcome::Ended: break;
    // A start-up that ended on its fatal message tells whoever started the program.
    case corvanta::StartOutcome::Failed: rc = 1; break;
    }
    // However the program ends, the database file alone holds every change.
    corvanta::ignoreErrors([] { corvanta::closeDatabase(); });
    corvanta::Utilities::EndApp();
    return rc;
}
