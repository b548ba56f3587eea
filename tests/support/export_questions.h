#pragma once
// The export's questionnaire (frmQuestions), answered as a user who has verified the logon's frame.
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace corvanta::testing {

// Yes to each verification of the logon's frame the questionnaire shows (which enables OK), then a
// click on `button`. Answers false, touching nothing, for any other modal window.
inline bool answerExportQuestions(QWidget* modal, const char* button = "cmdOK") {
    if (modal->objectName() != "frmQuestions") return false;
    for (const char* verify : {"Option1", "Option4", "Option5", "Option9", "Option8"})
        if (auto* yes = modal->findChild<QRadioButton*>(verify); yes && yes->isVisible()) yes->click();
    modal->findChild<QPushButton*>(button)->click();
    return true;
}

}  // namespace corvanta::testing
