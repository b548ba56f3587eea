#include "screens/box_digits.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "screens/charter/att_coe_bg_ada_page.h"
#include "screens/charter/att_coe_ch_cc_se_screen.h"
#include "screens/charter/att_cs_bg_coe_pages.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/att_cs_rl_pages.h"
#include "screens/charter/cs_ba_page.h"
#include "screens/charter/eds_cs_page.h"
#include "screens/county/att_coe_cc_se_screen.h"
#include "screens/county/rocp_handicapped_screen.h"
#include "screens/county/sci_cs_pages.h"
#include "screens/district/att_sd_bs_pages.h"
#include "screens/district/att_sd_pages.h"
#include "screens/district/att_sd_supp_pages.h"
#include "screens/district/rocp_district_screen.h"
#include "screens/district/rocp_school_page.h"
#include "screens/district/small_school_forms.h"
#include "screens/selpa/cost_pool_screen.h"
#include "screens/selpa/gate_screen.h"
#include "screens/selpa/high_risk_youth_pages.h"
#include "screens/selpa/infant_pages.h"
#include "screens/selpa/nps_lci_screen.h"

namespace corvanta::screens {

namespace {

// The pages of each entry screen whose boxes are bound by name to the columns of its form table.
// Pages whose boxes stand for other rows (the infant funding's allocations and transfers, the days
// of operation) take the boxes' default width, as does every column no page lists.
struct TablePages {
    std::string table;
    std::vector<std::function<PageSpec()>> pages;
};

std::vector<TablePages> entryScreenPages() {
    std::vector<TablePages> tables = {
        {"ATT_SD", {attSdRegularAdaPage, attSdRocpAdultPage, attSdSupplementalPage, attSdOtherPage}},
        {"ATT_SD_BS", {attSdBsRegularAdaPage, attSdBsRocpAdultPage}},
        {"ATT_SD_SUPP", {attSdSuppRegularAdaPage, attSdSuppRocpAdultPage}},
        {"RocpSchool", {rocpSchoolPageSpec}},
        {"RocpDistrict", {rocpDistrictPageSpec}},
        {"ATTCSBGCOE", {attCsBgCoeSectionAPage, attCsBgCoeHoursPage}},
        {"ATTCSBGCOEADA", {attCoeBgAdaPage}},
        {"ATT_CS_BG_U", {attCsBgUSectionAPage, attCsBgUSectionBPage, attCsBgUHoursPage}},
        {"ATT_CS_RL", {attCsRlSectionAPage, attCsRlHoursPage}},
        {"ATTCOECHCCSE", {attCoeChCcSePage}},
        {"CS_BA", {csBaPage}},
        {"EDS_CS", {edsCsPage}},
        {"ATTCOECCSE", {attCoeCcSePage}},
        {"SE_SDCOE_ROCPH", {rocpHandicappedPage}},
        {"SCICS", {sciCsSectionAPage, sciCsSectionBPage, sciCsSectionCPage}},
        {"HighRiskYouth", {highRiskFirstTimeOffendersPage, highRiskTransitioningYouthPage}},
        {"Gate", {gateParticipationPage}},
        {"InfantFunding", {infantEntitlementPage}},
        {"SeCostPool", {costPoolPageSpec}},
        {"SeNpsLci", {npsLciPageSpec}},
    };
    for (const SmallSchoolForm& form : smallSchoolForms())
        tables.push_back({form.table, {[&form] { return smallSchoolPageSpec(form); }}});
    return tables;
}

std::string columnKey(const std::string& table, const std::string& column) {
    return QString::fromStdString(table + "." + column).toUpper().toStdString();
}

// Built once: every numeric box bound to a column, its widest width.
const std::map<std::string, int>& digitsOfColumns() {
    static const std::map<std::string, int> digits = [] {
        std::map<std::string, int> out;
        for (const TablePages& t : entryScreenPages())
            for (const auto& page : t.pages)
                for (const FieldSpec& f : page().fields) {
                    if (f.kind != FieldKind::Numeric || f.name.rfind("txt", 0) != 0) continue;
                    int& d = out[columnKey(t.table, f.column())];
                    d = std::max(d, f.digits);
                }
        return out;
    }();
    return digits;
}

}  // namespace

std::optional<int> boxDigits(const std::string& table, const std::string& column) {
    const auto& digits = digitsOfColumns();
    const auto it = digits.find(columnKey(table, column));
    if (it == digits.end()) return std::nullopt;
    return it->second;
}

}  // namespace corvanta::screens
