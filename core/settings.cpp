/*
 * Loads and stores the data folder and report period through the shared state of app(), expands
 * fiscal-year markers in captions, and holds the two dialogs that screens open without knowing who
 * installed them. The period lives twice, as stored text in gPeriodSetting and as a number in
 * ReportPeriod: ReadSettings sets both, and SaveSettings must find them in step. ReportYear has to
 * be set before ReadSettings, which may build the default folder from it.
 */
#include "core/settings.h"

#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

// The period number a stored "Period" text stands for, or 0 when the text is none of the
// program's period texts (a hand-edited or damaged settings file): that counts as nothing stored.
int32_t periodOfSetting(const std::string& text) {
    // Nothing stored means period 1; 0 is kept for damaged text, which ReadSettings also wipes
    // from gPeriodSetting.
    if (text.empty()) return 1;
    if (text == "PY_P2") return 2;
    if (text == "PY_ANNUAL") return 3;
    double number = 0;
    if (!parseNumber(text, number)) return 0;
    // Rounding comes before the range check: "2.5" gives 2, while "3.5" rounds to 4 and is
    // refused.
    const double rounded = roundHalfEven(number);
    return rounded >= 1 && rounded <= 3 ? static_cast<int32_t>(rounded) : 0;
}

std::string replaceAll(std::string text, const std::string& marker, const std::string& replacement) {
    // The search resumes behind the inserted text, so a replacement that holds the marker cannot
    // loop. The marker must not be empty, as it would match forever.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size()))
        text.replace(at, marker.size(), replacement);
    return text;
}

// Replaces the marker by the text that `format` makes of the year, under the procedure's trap.
std::string replaceYear(const char* procedure, const std::string& text, const Value& year, const char* marker,
                        const std::function<std::string(int32_t)>& format) {
    // Starts as the unchanged text, which stays the answer if converting the year fails before the
    // assignment.
    std::string result = text;
    trap("modMain", procedure, [&] { result = replaceAll(text, marker, format(CInt(year))); });
    return result;
}

PrinterSetupDialog& printerSetupDialog() {
    static PrinterSetupDialog dialog;
    return dialog;
}

FormNoteDialog& formNoteDialog() {
    static FormNoteDialog dialog;
    return dialog;
}

}  // namespace

void ReadSettings() {
    auto& ctx = app().gGlobalParam;
    trap("modMain", "ReadSettings",
         [&] {
             app().gPeriodSetting = readSetting("Period");
             const int32_t period = periodOfSetting(app().gPeriodSetting);
             if (period == 0) app().gPeriodSetting.clear();
             ctx.ReportPeriod = period == 0 ? 1 : period;
         },
         [&] { ctx.BasePath = readSetting("BasePath"); },
         [&] {
             // Runs after the period is loaded because SaveSettings writes both settings; earlier
             // it would overwrite the stored period. For 2003 the default is "/KVR-QEL/FY2003".
             if (!ctx.BasePath.empty()) return;
             ctx.BasePath = kDefaultBasePathPrefix + std::to_string(ctx.ReportYear);
             SaveSettings();
         });
}

void SaveSettings() {
    const SettingsSavedTogether one;
    trap("modMain", "SaveSettings", [] { writeSetting("BasePath", app().gGlobalParam.BasePath); },
         [] {
             // These two texts win over ReportPeriod, so code that changes the period must update
             // gPeriodSetting too. Any other text is stored as the number: "2.4" comes back as
             // "2".
             const std::string& setting = app().gPeriodSetting;
             writeSetting("Period", setting == "PY_P2" || setting == "PY_ANNUAL"
                                        ? setting
                                        : std::to_string(app().gGlobalParam.ReportPeriod));
         });
}

std::string getPeriodText() {
    auto& ctx = app().gGlobalParam;
    trap("modMain", "getPeriodText", [&] {
        switch (ctx.ReportPeriod) {
            case 1: ctx.PeriodText = "P-1"; break;
            case 2: ctx.PeriodText = "P-2"; break;
            case 3: ctx.PeriodText = "Annual"; break;
            default: ctx.PeriodText.clear(); break;
        }
    });
    return ctx.PeriodText;
}

std::string ReplaceFYTextCurrent(const std::string& text, const Value& year) {
    return replaceYear("ReplaceFYTextCurrent", text, year, "$year$", [](int32_t y) {
        // 1999 gives "1999 - 00". The length check keeps substr from throwing on a one-digit year.
        const std::string next = std::to_string(y + 1);
        return std::to_string(y) + " - " + (next.size() > 2 ? next.substr(2, 2) : std::string());
    });
}

std::string ReplaceFYTextPrevious(const std::string& text, const Value& year) {
    return replaceYear("ReplaceFYTextPrevious", text, year, "$pyear$",
                       [](int32_t y) { return std::to_string(y - 1) + " - " + std::to_string(y); });
}

std::string ReplaceFYTextPriorPrior(const std::string& text, const Value& year) {
    return replaceYear("ReplaceFYTextPriorPrior", text, year, "$ppyear$",
                       [](int32_t y) { return std::to_string(y - 2) + " - " + std::to_string(y - 1); });
}

PrinterSetupDialog setPrinterSetupDialog(PrinterSetupDialog dialog) {
    // The old dialog is handed back so that the caller can reinstall it later.
    PrinterSetupDialog old = std::move(printerSetupDialog());
    printerSetupDialog() = std::move(dialog);
    return old;
}

void ShowPrinterSetup() {
    trap("modMain", "ShowPrinterSetup", [] {
        // Calling an empty std::function throws, so with no dialog installed this does nothing.
        if (printerSetupDialog()) printerSetupDialog()();
    });
}

FormNoteDialog setFormNoteDialog(FormNoteDialog dialog) {
    FormNoteDialog old = std::move(formNoteDialog());
    formNoteDialog() = std::move(dialog);
    return old;
}

void ShowFormNote(GlobalParam& context) {
    trap("modMain", "ShowFormNote", [&] {
        // The dialog gets the caller's own context, not a copy, so its changes reach the caller.
        if (formNoteDialog()) formNoteDialog()(context);
    });
}

}  // namespace corvanta
