#pragma once
// The residence screens of a county office (and of its charters): one row per county and district
// of residence of the pupils. Unlike a district's residence screens, the lines of a span close
// when the district of residence teaches no grade of it (lowest grade above 8 closes the
// elementary lines, highest below 9 the high-school lines); the blocked boxes keep their values.
#include <string>
#include <vector>

#include "screens/district/residence_screen.h"

namespace corvanta::screens {

// The residence header of the county-office forms: captions at 240, names of school districts only.
ResidenceHeader coeResidenceHeader();

// The enabling rule of the blockable lines: `elementary` columns close when the context's lowest
// grade is above 8, `high` columns when its highest is below 9, and open again otherwise.
EnablingRule residenceBlockingRule(std::vector<std::string> elementary, std::vector<std::string> high);

class CoeResidenceScreen : public ResidenceScreen {
    Q_OBJECT
public:
    using ResidenceScreen::ResidenceScreen;

    // The grade span of the district of residence (a school district of the report year, else of
    // any year; none: 0 to 0; a Null lowest 0, a Null highest 12) into the context, then the
    // pages' enabling. Ids of 0 or less change nothing.
    void ApplyGradeSpan(int32_t resCounty, int32_t resDistrict) override;
};

}  // namespace corvanta::screens
