#pragma once
// frmATT_SD: the district attendance screen (form table ATT_SD, one row per district, fiscal year
// and period), the single-record kind of the entry-screen host.
#include <memory>

#include "screens/framework/entry_form.h"

namespace corvanta::screens {

// The screen's table, pages and bar.
ScreenConfig attSdConfig();

class AttSdScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit AttSdScreen(QWidget* parent = nullptr);

protected:
    // The ROC/P and adult page moves on into its fields only for a district with high-school grades.
    bool pageEntrySendsTab(int pageIndex) override;
};

// Registers the screen under its form name "ATT_SD".
void registerAttSdScreen();

}  // namespace corvanta::screens
