#pragma once
// frmCS_BA: the charter basic aid supplement (state form 50, table CS_BA), a residence screen of
// a charter school: one row per county and district of residence of the charter's pupils, keyed
// by the charter's own school. It computes nothing: a save keys the row and the form itself. Its
// edit check waits for the charter's block grant form (form 45) of the same year and period to
// have passed its own check since its last change; the screen reminds the user of that once per
// opening.
#include "core/global_param.h"
#include "engines/interface/params.h"
#include "screens/district/residence_screen.h"

namespace corvanta::screens {

// The logon district whose users check the supplement without the block grant prerequisite.
inline constexpr int32_t kBlockGrantExemptLogonDistrict = 67041;

inline constexpr const char* kBlockGrantNotice =
    "If you change any of the Attendance Charter School Block Grant data, \r\n"
    "you must revalidate Basic Aid Supplement Charter School";

ResidenceScreenSpec csBaSpec();

// The block grant prerequisite of the supplement's edit check for the context's charter, year
// and period; a refusal is told to the user. True when the check may run.
bool BlockGrantCheckRequired(const GlobalParam& context);

class CsBaScreen : public ResidenceScreen {
    Q_OBJECT
public:
    explicit CsBaScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

protected:
    void setNewRowKey(Recordset& rs) override;
    bool calculateRows() override { return true; }  // every line is entered: no engine runs
    Params* engineParams() override;
    bool editCheckAllowed() override;
    void showEvent(QShowEvent* event) override;

private:
    Params params_;
    bool noticeShown_ = false;
};

// Registers the screen under its form name "CS_BA".
void registerCsBaScreen();

}  // namespace corvanta::screens
