#pragma once
// frmGate: the GATE participation screen (form table Gate). The LEA certifies its participation by
// ticking the one box of its page; Save refuses an unticked box, stores the LEA's own row (school 0)
// and, since the form has no edit check of its own, records it as checked without errors at the
// same moment. No engine is called. A county office on its own data also answers for its county's
// charter-school rows: they count in its key and record count, its Delete removes them, and its
// button "C&harter School" opens the charter-school list (frmGateCharter).
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

ScreenConfig gateConfig();
// The page "Gate Participation".
PageSpec gateParticipationPage();

class GateScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit GateScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

    // "C&harter School": the charter-school list, modally; nothing is reloaded afterwards.
    void cmdCharter_Click();

protected:
    bool calculateRows() override { return true; }
    bool bSaveRecord() override;
    bool RunCalculation() override;

private:
    void deleteRecord();
    void showHelp();
    bool participationTicked() const;
};

// Registers the screen under its form name "GATE".
void registerGateScreen();

}  // namespace corvanta::screens
