/*
 * Gathers the registrations of the SELPA entry screens and the infant units page in one function,
 * so that its caller needs none of the single screens' headers.
 */
#include "screens/selpa/selpa_screens.h"

#include "screens/selpa/cost_pool_screen.h"
#include "screens/selpa/gate_screen.h"
#include "screens/selpa/high_risk_youth_screen.h"
#include "screens/selpa/infant_screen.h"
#include "screens/selpa/infant_units_page.h"
#include "screens/selpa/nps_lci_screen.h"

namespace corvanta::screens {

void registerSelpaScreens() {
    registerHighRiskYouthScreen();
    registerGateScreen();
    registerInfantFundingScreen();
    registerInfantUnitsPage();
    registerCostPoolScreen();
    registerNpsLciScreen();
}

}  // namespace corvanta::screens
