/*
 * Registers factories under screen keys; the two lambdas here build a screen and its specification
 * only when called, so settings are read at opening, not at registration.
 */
#include "screens/county/county_screens.h"

#include "screens/county/att_coe_cc_se_screen.h"
#include "screens/county/rocp_handicapped_screen.h"
#include "screens/county/sci_cs_screen.h"

namespace corvanta::screens {

void registerCountyScreens() {
    registerScreen("ATTCOECCSE",
                   [](QWidget* parent) { return std::make_unique<CoeResidenceScreen>(attCoeCcSeSpec(), parent); });
    registerScreen("SE_SDCOE_ROCPH", [](QWidget* parent) { return std::make_unique<RocpHandicappedScreen>(parent); });
    registerSciCsScreen();
}

}  // namespace corvanta::screens
