#pragma once
// frmEDS_CS: the educationally disadvantaged pupils of a charter school (table EDS_CS), the
// single-record kind of the host. The form has no rule set: a save keys the row and the form and
// records the form as checked with no findings at the time of the save; Check/Save stays disabled.
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

ScreenConfig edsCsConfig();

class EdsCsScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit EdsCsScreen(QWidget* parent = nullptr);
    void load(const GlobalParam& context) override;

protected:
    bool calculateRows() override { return true; }  // both counts are entered: no engine runs
};

// Registers the screen under its form name "EDS_CS".
void registerEdsCsScreen();

}  // namespace corvanta::screens
