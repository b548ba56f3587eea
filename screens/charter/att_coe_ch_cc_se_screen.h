#pragma once
// The charter community school and special-education ADA screen (form 47, table ATTCOECHCCSE):
// one row per county and district of residence of a charter's pupils, keyed by the charter's own
// school. Seven programs, each followed by its classroom-based part (lines ), and the
// totals, which the calculation writes. No line opens or closes by grade span.
#include "screens/district/residence_screen.h"

namespace corvanta::screens {

PageSpec attCoeChCcSePage();
ResidenceScreenSpec attCoeChCcSeSpec();

class CharterResidenceScreen : public ResidenceScreen {
    Q_OBJECT
public:
    using ResidenceScreen::ResidenceScreen;
    // The page has no enabling by grade span.
    void ApplyGradeSpan(int32_t, int32_t) override {}

protected:
    // A new row belongs to the charter: its SCHOOL_ID is the context's school.
    void setNewRowKey(Recordset& rs) override;
};

void registerAttCoeChCcSeScreen();

}  // namespace corvanta::screens
