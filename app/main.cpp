#include <QApplication>

#include "core/single_instance.h"
#include "core/startup.h"
#include "mainwin/program_windows.h"
#include "printing/program_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");
    corvanta::printing::installPrintingServices();
    corvanta::installProgramWindows();
    int rc = 0;
    if (corvanta::Main()) rc = QApplication::exec();
    corvanta::Utilities::EndApp();
    return rc;
}
