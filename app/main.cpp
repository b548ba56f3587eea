#include <QApplication>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/session_bus.h"
#include "core/single_instance.h"
#include "core/startup.h"
#include "mainwin/program_setup.h"

int main(int argc, char** argv) {
    corvanta::startNoSessionBusInAnotherUsersHome();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");
    corvanta::setUpProgram();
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
