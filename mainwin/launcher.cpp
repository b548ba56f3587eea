#include "mainwin/launcher.h"

#include <optional>
#include <tuple>

#include <QCoreApplication>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "dialogs/correction_reason_dialog.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "mainwin/applicability.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "mainwin/screen_dispatch.h"

namespace corvanta {

namespace {

constexpr int32_t kCharterSchool = 4;
constexpr int kSelectionColumn = 0;
constexpr int kCorrectedColumn = 2;
constexpr int kRecordSelector = -1;

void letLauncherEventsRun(int times = 1) {
    for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

bool missing(const Value& v) { return v.isNull() || v.isEmpty(); }

// A field of the row; Empty when the row has no such field or no current row.
Value cell(const Recordset& rs, const char* column) {
    Value v;
    ignoreErrors([&] { v = rs.value(column); });
    return v;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string leaText(MainWindow& w, const char* column) { return w.dgLEA->currentText(column).toStdString(); }

// Makes a row of the entry-screen list current, in the grid and in its recordset.
void makeFormRowCurrent(MainWindow& w, int row) {
    w.rsForm->setAbsolutePosition(row + 1);
    w.dgForms->setCurrentRowIndex(row);
}

// The entry-screen category in use, by the user group and the checked LEA-category item.
std::optional<std::string> categoryInUse(MainWindow& w) {
    struct Rule {
        int32_t userGroup;
        const char* item;
        const char* category;
    };
    static const Rule rules[] = {{2, "mnuLEA_COE_Attendance", "A"}, {2, "mnuLEA_COE_Revenue", "R"}, {7, "mnuTAX_SD", "T"},
                                 {3, "mnuLEA_SD_Attendance", "A"},  {3, "mnuLEA_SD_Revenue", "R"},  {4, "mnuLEA_Charter_Attendance", "CA"},
                                 {5, "mnuSELPA", "S"}};
    const int32_t group = app().gGlobalParam.UserGroup;
    for (const Rule& r : rules)
        if (group == r.userGroup && w.menus().checked(r.item)) return std::string(r.category);
    return std::nullopt;
}

// ---------------------------------------------------------------- selection column

void toggleSelection(MainWindow& w, Trap& t) {
    bool stop = false;
    t.step([] { letLauncherEventsRun(); });
    t.step([&] { makeFormRowCurrent(w, w.dgFormsRowValue); });
    t.step([&] { stop = !w.rsForm || w.rsForm->absolutePosition() < 1; });
    if (stop || t.left()) return;
    t.step([&] {
        const std::string selected = textOf(w.rsForm->value("SELECTED"));
        // Any other value is left as it is.
        if (selected != "Yes" && selected != "No") return;
        w.rsForm->setValue("SELECTED", Value(selected == "Yes" ? "No" : "Yes"));
        w.rsForm->update();
    });
    t.step([&] {
        app().gSavedGridPositions[1] = static_cast<int16_t>(w.rsForm->absolutePosition());
        w.refresh_dgForms();
    });
}

// ---------------------------------------------------------------- corrected column

void correctionReason(MainWindow& w, Trap& t) {
    auto& a = app();
    auto& g = a.gGlobalParam;
    bool stop = false;
    t.step([] { letLauncherEventsRun(); });
    t.step([&] { makeFormRowCurrent(w, w.dgFormsRowValue); });
    t.step([&] {
        const Value records = cell(*w.rsForm, "NUM_RECORD");
        // A form without data has no correction to justify.
        stop = missing(records) || CLng(records) == 0 || w.rsForm->absolutePosition() < 1;
    });
    if (stop || t.left()) return;
    t.step([&] {
        if (textOf(w.rsForm->value("CORRECTED")) != "Yes") return;
        a.gPyCorrectionNote = textOf(w.rsForm->value("PY_CORRECTION_NOTE"));
        a.gPyReasonCode = CInt(Nz(w.rsForm->value("PY_REASON_CODE"), Value(int16_t{0})));
    });
    t.step([&] {
        a.gSavedGridPositions[1] = static_cast<int16_t>(w.rsForm->absolutePosition());
        a.gPyFormNo = CInt(w.rsForm->value("FORM_NO"));
    });
    t.step([] { showCorrectionReasonDialog(); });
    t.step([] { ShowWaitMsg("Please wait..."); });
    t.step([&] {
        w.Refresh_Forms_By_Category();
        w.refresh_dgForms();
    });
    // The LEA counts as corrected while any of its forms of the year and period does.
    t.step([&] {
        ApplyCorrectedLeaRule(g.ReportYear, g.ReportPeriod, g.CountyID, g.DistrictID, CLng(Val(leaText(w, "school_id"))));
    });
    t.step([&] { w.RefreshLEAs(); });
    t.step([&] {
        if (const auto category = categoryInUse(w)) w.refreshForms(std::nullopt, *category);
    });
    t.step([&] { w.refresh_dgForms(); });
    t.step([&] { w.RefreshTopandBottomGrid(false); });
    t.step([&] { w.SyncRS2SavedValues(); });
    t.step([] { ShowWaitMsg(""); });
}

// ---------------------------------------------------------------- record selector: the launch

// The grade span and size that the dispatch works out afresh for the district forms; a district
// without a directory row has the whole span.
void resetGradeFacts(GlobalParam& g) {
    g.GradeEditLow = 0;
    g.GradeEditHigh = 12;
    g.SmallDistrict = false;
}

// The main window usable again and the normal pointer, then the launch's message.
void endWithMessage(MainWindow& w, const std::string& text, MsgIcon icon, bool closeWaitWindow) {
    w.setEnabled(true);
    if (closeWaitWindow) ShowWaitMsg("");
    Utilities::ScreenMouseEnabled(true);
    MessageService::show(text, MsgButtons::OK, icon);
}

using LeaKey = std::tuple<int32_t, int32_t, int32_t>;

std::optional<LeaKey> currentLeaKey(MainWindow& w) {
    std::optional<LeaKey> key;
    ignoreErrors([&] {
        if (!w.rsDist || w.rsDist->absolutePosition() < 1) return;
        key = LeaKey{CLng(w.rsDist->value("COUNTY_ID")), CLng(w.rsDist->value("DISTRICT_ID")), CLng(w.rsDist->value("SCHOOL_ID"))};
    });
    return key;
}

// Back to the LEA row of before the launch: found by its keys, as the lists may have been rebuilt;
// by its row number when it is no longer listed.
void restoreLeaRow(MainWindow& w, const std::optional<LeaKey>& key, int row) {
    if (!w.rsDist) return;
    int target = row + 1;
    if (key) {
        const int stood = w.rsDist->absolutePosition();
        for (w.rsDist->moveFirst(); !w.rsDist->eof(); w.rsDist->moveNext())
            if (currentLeaKey(w) == key) {
                target = w.rsDist->absolutePosition();
                break;
            }
        if (stood >= 1) w.rsDist->setAbsolutePosition(stood);
    }
    if (target < 1 || target > w.rsDist->recordCount()) return;
    if (w.rsDist->absolutePosition() != target) w.moveLeaTo(target);
    // The row is selected again as well as current.
    w.dgLEA->setCurrentRowIndex(target - 1);
}

void launch(MainWindow& w) {
    auto& a = app();
    GlobalParam& g = a.gGlobalParam;
    // A launch reports no run-time error: a step that fails is passed over. Whatever happens, the
    // main window is usable again when it ends.
    struct Reenable {
        MainWindow& w;
        ~Reenable() {
            ignoreErrors([&] {
                if (!w.isEnabled()) w.setEnabled(true);
            });
        }
    } reenable{w};

    ignoreErrors([&] { w.setEnabled(false); });
    ignoreErrors([&] { a.gSavedGridPositions[1] = static_cast<int16_t>(w.rsForm->absolutePosition()); });
    copyFormRow(*w.rsForm, g);
    if (g.formname.empty()) {
        w.setEnabled(true);
        return;
    }
    const std::string formName = upperName(g.formname);

    resetGradeFacts(g);
    DispatchResult result;
    try {
        readDistrictFacts(g);
    } catch (...) {
        int32_t number = 0;
        describeCurrentException(number, result.error);
        result.kind = DispatchResult::Kind::LookupFailed;
    }
    if (result.kind != DispatchResult::Kind::LookupFailed) {
        DispatchInput in{formName, g, w.GParam, [&w](const std::string& column) { return leaText(w, column.c_str()); }, &w};
        ignoreErrors([&] { result = dispatchEntryScreen(in); });
    }

    using Kind = DispatchResult::Kind;
    switch (result.kind) {
        case Kind::UnderProcess:
            // Nothing opens and nothing is refreshed; the wait window is left as it is.
            endWithMessage(w, g.FormDisplayName + kUnderProcessText, MsgIcon::Information, false);
            return;
        case Kind::NotApplicable:
            endWithMessage(w,
                           kNotApplicableText + leaText(w, g.UserGroup == kCharterSchool ? "school_name" : "district_name"),
                           MsgIcon::Information, true);
            return;
        case Kind::LookupFailed:
            endWithMessage(w, std::string(kLookupFailedText) + "\r\n" + result.error, MsgIcon::Exclamation, true);
            return;
        case Kind::Open:
        case Kind::NothingToOpen:
            break;
    }

    const int leaRow = w.dgLEA->currentRowIndex();
    const std::optional<LeaKey> leaKey = currentLeaKey(w);
    if (result.show) {
        ignoreErrors(result.show);
        // The launch held the only reference to the screen: it goes away now that it has closed.
        result.show = nullptr;
    }
    ignoreErrors([] {
        ShowWaitMsg("Please wait...");
        Utilities::Time_Process();
        ShowWaitMsg("");
    });
    letLauncherEventsRun(2);
    ignoreErrors([&] { w.RefreshTopandBottomGrid(true); });
    letLauncherEventsRun(2);
    ignoreErrors([&] {
        w.setEnabled(true);
        takeBackInput(w);
        w.dgLEA->setFocus();
    });
    ignoreErrors([&] { restoreLeaRow(w, leaKey, leaRow); });
    // The user goes on in the list the screen was opened from.
    ignoreErrors([&] {
        if (w.dgForms->rows().rowCount() > 0) w.dgForms->setFocus();
    });
    letLauncherEventsRun(2);
}

}  // namespace

int32_t certKeyFromText(const std::string& text) {
    const std::string digits = trimmed(text);
    uint32_t key = 0;
    uint32_t place = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const char c = *it;
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        key += digit * place;
        place *= 16;
    }
    // Eight digits are a 32-bit two's-complement number.
    return static_cast<int32_t>(key);
}

void copyFormRow(const Recordset& row, GlobalParam& g) {
    auto text = [&](const char* column) {
        const Value v = cell(row, column);
        return missing(v) ? std::string() : textOf(v);
    };
    // A value that is missing or does not convert gives the field's empty value.
    auto number = [&](const char* column) {
        int32_t n = 0;
        ignoreErrors([&] {
            const Value v = cell(row, column);
            if (!missing(v)) n = CLng(v);
        });
        return n;
    };
    auto count = [&](const char* column) {
        int16_t n = 0;
        ignoreErrors([&] {
            const Value v = cell(row, column);
            if (!missing(v)) n = CInt(v);
        });
        return n;
    };
    auto date = [&](const char* column) {
        Date d;
        ignoreErrors([&] {
            const Value v = cell(row, column);
            if (!missing(v)) d = CDate(v);
        });
        return d;
    };
    g.formname = text("FORM_NAME");
    g.FormDisplayTitle = text("FORM_TITLE1");
    g.FormDisplayName = text("FORM_DISPLAY_NAME");
    g.FormNo = number("FORM_NO");
    g.LastModifiedDate = date("LAST_MODIFIED_DATE");
    g.EditCheckDate = date("LAST_EDIT_CHECK_DATE");
    g.NumError = count("NUM_ERROR");
    g.NumRecord = count("NUM_RECORD");
    g.NumWarning = count("NUM_WARNING");
    g.CertKey = certKeyFromText(text("CERTIFICATE_NUMBER"));
}

void readDistrictFacts(GlobalParam& g) {
    g.AllCharterDistrict = false;
    g.RocpId = 0;
    g.RocpType = 0;
    g.SmallRocp = false;
    g.AttCoeBlockRocp = false;
    // For a charter school this is the row of the district or county office whose code it carries.
    auto rs = gAdoUtils().Conn().query(
        "select AllCharterDistrict, Rocp, Rocp_Type, Rocp_Small, ExceptionAttCoe from QEL_LEAS where fiscal_year = ? "
        "and (lea_type = 2 or lea_type = 3) and stat_type = 'OPEN' and school_district_id = ?",
        {Value(g.ReportYear), Value(g.DistrictID)});
    if (rs->eof()) return;
    auto number = [&](const char* column) {
        const Value v = rs->value(column);
        return missing(v) ? 0 : CLng(v);
    };
    g.AllCharterDistrict = number("AllCharterDistrict") == -1;
    g.RocpId = number("Rocp");
    g.RocpType = number("Rocp_Type");
    g.SmallRocp = number("Rocp_Small") == 1;  // 1, not -1: the column counts, it is no yes/no flag
    g.AttCoeBlockRocp = number("ExceptionAttCoe") != 0;
}

void dgFormsClick(MainWindow& w) {
    GlobalParam& g = app().gGlobalParam;
    Trap t("frmMain", "dgForms_Click");
    bool stop = false;
    t.step([&] { stop = w.dgForms->currentRowIndex() < 0 || w.dgFormsRowValue < 0 || !w.rsForm; });
    if (stop || t.left()) return;
    // A charter-school list needs its charter school picked, whatever the column.
    t.step([&] {
        if (g.UserGroup != kCharterSchool || !trimmed(g.SchoolName).empty()) return;
        stop = true;
        MessageService::information(kReselectLeaText);
        ShowWaitMsg("");
        takeBackInput(w);
    });
    if (stop || t.left()) return;
    switch (w.dgFormsColValue) {
        case kSelectionColumn: toggleSelection(w, t); break;
        case kCorrectedColumn: correctionReason(w, t); break;
        case kRecordSelector: launch(w); break;
        default: break;
    }
}

void installEntryScreenLauncher() { setEntryScreenLauncher(dgFormsClick); }

}  // namespace corvanta
