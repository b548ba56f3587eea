#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");
    QMessageBox::information(nullptr, "Corvanta", "Corvanta is being built: start-up and logon come next.");
    return 0;
}
