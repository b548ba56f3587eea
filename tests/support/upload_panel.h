#pragma once
// The upload window's settings panel driven as a user would, and a look for a secret in the files
// of a folder: shared by the tests with and without a keyring.
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace corvanta::testing {

// Opens the settings panel, types the password into its box and confirms it.
void savePanelPassword(QWidget& uploadWindow, const std::string& password);
// The password the settings panel shows; the panel is closed again without a change.
QString panelPassword(QWidget& uploadWindow);
// The files under the folder, hidden and system ones included, whose bytes hold the text.
QStringList filesHolding(const std::string& folder, const std::string& text);

}  // namespace corvanta::testing
