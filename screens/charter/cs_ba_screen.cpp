#include "screens/charter/cs_ba_screen.h"

#include <algorithm>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/cs_ba_page.h"

namespace corvanta::screens {

namespace {

const char* const kCannotCheck = "\r\nCannot process edit check(s) now.";
const char* const kNoBlockGrant = "No records in Attendance Charter School Block Grant.";
const char* const kNonResidentNotChecked =
    "Attendance Charter School Block Grant with non resident data has not passed the edit check process.";
const char* const kNpsLciNotChecked =
    "Attendance Charter School Block Grant with NPS/LCI ADA has not passed the edit check process.";

// The block grant record types: 1 the charter's ADA (with NPS/LCI), 11 its non-resident ADA.
constexpr int32_t kResidentType = 1, kNonResidentType = 11;

bool blank(const Value& v) { return v.isNull() || v.isEmpty(); }

void csBaRefuse(const std::string& firstLine) {
    ShowWaitMsg(std::string());
    MessageService::information(firstLine + kCannotCheck);
}

}  // namespace

ResidenceScreenSpec csBaSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmCS_BA";
    s.config.table = "CS_BA";
    s.config.module = "CS_BA";
    s.config.kind = RecordKind::Multi;
    s.header = csBaHeader();
    s.config.pages = {{"ctlCS_BA_11", "ADA", 77, residencePageMaker(csBaPage, s.header)}};
    s.hiddenFileItems = {{"mnuSep0", "-", ""},
                         {"mnuFile_ImportAscii", "&Import ASCII", "Ctrl+I"},
                         {"mnuFile_ExportAscii", "Expor&t ASCII", "Ctrl+T"}};
    s.gradeSpan = false;  // the lines open by the period alone
    return s;
}

bool BlockGrantCheckRequired(const GlobalParam& g) {
    if (g.LogonDistrictID == kBlockGrantExemptLogonDistrict) return true;
    auto rs = gAdoUtils().Conn().query(
        "select A.LAST_EDIT_CHECK_DATE, A.NUM_ERROR, A.NUM_RECORD, A.LAST_MODIFIED_DATE, B.TYPE "
        "from LEA_FORMS_STATUS as A inner join ATT_CS_BG_U as B on A.FISCAL_YEAR = B.FISCAL_YEAR and "
        "A.PERIOD_ID = B.PERIOD_ID and A.COUNTY_ID = B.COUNTY_ID and A.SCHOOL_DISTRICT_ID = B.SCHOOL_DISTRICT_ID and "
        "A.SCHOOL_ID = B.SCHOOL_ID where A.FORM_NO = 45 and A.FISCAL_YEAR = ? and A.PERIOD_ID = ? and "
        "A.COUNTY_ID = ? and A.SCHOOL_DISTRICT_ID = ? and A.SCHOOL_ID = ? order by B.TYPE",
        {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId)});
    if (!rs || rs->eof()) {
        csBaRefuse(kNoBlockGrant);
        return false;
    }
    // A block grant form that counts no record has nothing to have checked.
    const Value records = rs->value("NUM_RECORD");
    if (blank(records) || CDbl(records) <= 0) return true;

    std::string type = g.DistrictType;
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    const bool unified = type == "UNIFIED";
    const int32_t wanted = unified ? kNonResidentType : kResidentType;
    const char* const message = unified ? kNonResidentNotChecked : kNpsLciNotChecked;
    while (!rs->eof() && CLng(rs->value("TYPE")) != wanted) rs->moveNext();
    if (rs->eof()) {
        csBaRefuse(message);
        return false;
    }
    const Value checked = rs->value("LAST_EDIT_CHECK_DATE"), errors = rs->value("NUM_ERROR"),
                modified = rs->value("LAST_MODIFIED_DATE");
    // Warnings do not hold the supplement back; errors, a missing check or a later change do.
    // Each value is tested for blank before it is converted: a form saved but never checked has no check date.
    auto stale = [&] { return !blank(modified) && CDate(checked).serial < CDate(modified).serial; };
    if (blank(checked) || blank(errors) || CDbl(errors) > 0 || stale()) {
        csBaRefuse(message);
        return false;
    }
    return true;
}

CsBaScreen::CsBaScreen(QWidget* parent) : ResidenceScreen(csBaSpec(), parent) {}

void CsBaScreen::load(const GlobalParam& context) {
    ResidenceScreen::load(context);
    trap(moduleName(), "Form_Load",
         [&] { setWindowTitle(windowTitle() + " \\ " + QString::fromStdString(GParam().SchoolName)); });
}

void CsBaScreen::setNewRowKey(Recordset& rs) {
    ResidenceScreen::setNewRowKey(rs);
    // The rows of a charter carry its own school.
    rs.setValue("SCHOOL_ID", Value(GParam().SchoolId));
}

Params* CsBaScreen::engineParams() {
    params_.Add("DistrictType", Value(GParam().DistrictType));
    params_.Add("LogonDistrictID", Value(GParam().LogonDistrictID));
    return &params_;
}

bool CsBaScreen::editCheckAllowed() { return BlockGrantCheckRequired(GParam()); }

void CsBaScreen::showEvent(QShowEvent* event) {
    // The reminder comes once per opening, before the prompt for a first record.
    if (!noticeShown_) {
        noticeShown_ = true;
        MessageService::information(kBlockGrantNotice);
    }
    ResidenceScreen::showEvent(event);
}

void registerCsBaScreen() {
    registerScreen("CS_BA", [](QWidget* parent) { return std::make_unique<CsBaScreen>(parent); });
}

}  // namespace corvanta::screens
