/*
 * Builds a default state, carries over what outlives a logon and moves the result over the live
 * one, so a field not named here falls back to its default. The two period functions meet in
 * gPeriodRead: one fills it, the next fresh start uses it up.
 */
#include "core/logon_afresh.h"

#include <utility>

namespace corvanta {

GlobalParam contextForLogon(const GlobalParam& current) {
    GlobalParam fresh;
    fresh.ReportYear = current.ReportYear;
    fresh.ReportPeriod = current.ReportPeriod;
    fresh.PeriodText = current.PeriodText;
    fresh.FiscalYearText = current.FiscalYearText;
    fresh.BasePath = current.BasePath;
    fresh.ReconciliationMode = current.ReconciliationMode;
    fresh.ForecastingMode = current.ForecastingMode;
    return fresh;
}

void startLogonAfresh(AppState& state) {
    AppState fresh;
    fresh.gGlobalParam = contextForLogon(state.gGlobalParam);
    // Swapped rather than copied: a secret's entry keeps its place for whoever holds it.
    std::swap(fresh.gVersionText, state.gVersionText);
    fresh.gProcessID = state.gProcessID;
    std::swap(fresh.gPeriodSetting, state.gPeriodSetting);
    // Must follow the context copy and the swap above, since it overwrites the logon's own period
    // that both brought along.
    if (state.gPeriodRead) {
        fresh.gPeriodSetting = state.gPeriodRead->setting;
        fresh.gGlobalParam.ReportPeriod = state.gPeriodRead->period;
        fresh.gGlobalParam.PeriodText = state.gPeriodRead->text;
    }
    fresh.gPriorYearMode = state.gPriorYearMode;
    std::swap(fresh.gForecastingCaption, state.gForecastingCaption);
    fresh.printerOrientation = state.printerOrientation;
    std::swap(fresh.programFolderOverride, state.programFolderOverride);
    std::swap(fresh.secrets, state.secrets);
    state = std::move(fresh);
}

void setLogonPeriod(AppState& state, const std::string& setting, int32_t period) {
    GlobalParam& g = state.gGlobalParam;
    // Only the first call saves: with period 1 read, setting 2 and then 3 still keeps 1.
    if (!state.gPeriodRead) state.gPeriodRead = PeriodHeld{state.gPeriodSetting, g.ReportPeriod, g.PeriodText};
    state.gPeriodSetting = setting;
    g.ReportPeriod = period;
}

}  // namespace corvanta
