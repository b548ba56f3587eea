/*
 * Composes the banner from the application's global state at each call, so a print made after a
 * mode change carries the new mode; printBanner() extends programModeLine().
 */
#include "printing/print_banner.h"

#include "core/app_state.h"
#include "core/prior_year.h"
#include "core/qt_text.h"

namespace corvanta::printing {

QString programModeLine() {
    const GlobalParam& g = app().gGlobalParam;
    QString text = q(programTitle());
    if (g.ReconciliationMode || g.ForecastingMode) text += " - " + q(app().gForecastingCaption);
    return text;
}

QString printBanner() {
    QString text = programModeLine();
    if (correctionPeriodChecked()) text += " - Corrections";
    return text;
}

}  // namespace corvanta::printing
