#include "printing/report_factory.h"

#include <QString>
#include <map>

#include "core/error_handler.h"
#include "core/qt_text.h"
#include "printing/layouts/blank_layouts.h"
#include "printing/layouts/certification_layouts.h"
#include "printing/layouts/county_layouts.h"
#include "printing/layouts/entry_layouts.h"
#include "printing/layouts/selpa_layouts.h"
#include "printing/layouts/special_layouts.h"
#include "printing/layouts/summary_layouts.h"
#include "printing/layouts/worksheet_layouts.h"

namespace corvanta::printing {

namespace {


std::map<std::string, LayoutBuilder>& builders() {
    static std::map<std::string, LayoutBuilder> b;
    return b;
}

// Report name (upper case) to layout name, in the factory's order of comparison.
struct NameToLayout {
    const char* report;
    const char* layout;  // empty: nothing
};
constexpr NameToLayout kReports[] = {
    {"ROCPSCHOOL", "rptRocpSchool"},
    {"BRL_SD_CSP_NEW", "rptBRL_SD_CSP_NEW"},
    {"BRL_SD_NSES_ADASUMMARY_11", "rptBRL_SD_NSES_ADASUMMARY_11"},
    {"BRL_SD_NSES_ADA", "rptBRL_SD_NSES_ADA"},
    {"BRL_SD_NSHS_ADA", "rptBRL_SD_NSHS_ADA"},
    {"BRL_SD_NSCHS_ADA", "rptBRL_SD_NSCHS_ADA"},
    {"ATT_SD", "rptATT_SD"},
    {"ATT_SD_BS", "rptATT_SD_BS"},
    {"ATT_SD_SUPP", "rptATT_SD_SUPP"},
    {"EDS_CS", "rptEDS_CS"},
    {"ATT_CS_BG_U", "rptATT_CS_BG_U_11"},
    {"ATT_CS_RL", "rptATT_CS_RL"},
    {"SE_SDCOE_ROCPH", "rptSE_SDCOE_ROCPH"},
    {"GATE", "rptGATE"},
    {"CS_BA", "rptCS_BA"},
    {"HIGHRISKYOUTH", "rptHighRiskYouth"},
    {"ATTCOECHCCSE", "rptAttCoeCHCcSe"},
    {"SCICS", "rptSciCs"},
    {"ATTCSBGCOE", "rptAttCsBgCoe"},
    {"ATTCSBGCOEADA", "rptAttCoeBgADA"},
    {"ATTCOECCSE", "rptAttCoeCcSe"},
    {"SENPSLCIREPORT", "rptSeNpsLciReport"},
    {"SENPSLCIESTIMATEREPORT", "rptSeNpsLciMainSummary"},
    {"SENPSLCIESTIMATEREPORTSUMMARY2", "rptSeNpsLciEstimateSummary2"},
    {"TAX", ""},
    {"RPTCERTPAGE", "rptCertPage"},
    {"TOLVLEANOTES", "rptTolvLeaNotes"},
    {"INFANTFUNDINGJUSTIFICATION", "rptInfantFundingJustification"},
    {"INFANTFUNDINGTRANSFER", "rptInfantFundingTransfer"},
    {"INFANTFUNDINGALLOCATIONDATA", "rptInfantFundingAllocation"},
};
// The ROC/P district, NPS/LCI and cost pool forms have layouts (rptRocpDistrict, rptSeNpsLci,
// rptSeCostPool) that no print makes: their names give nothing, so that their screens' Print says
// "Not yet implemented". The NPS/LCI screen's Summary prints its own layout.

}  // namespace

LayoutBuilder registerLayout(const std::string& layoutName, LayoutBuilder builder) {
    auto& b = builders();
    const std::string key = upperText(layoutName);
    LayoutBuilder old;
    if (auto it = b.find(key); it != b.end()) {
        old = std::move(it->second);
        b.erase(it);
    }
    if (builder) b.emplace(key, std::move(builder));
    return old;
}

std::unique_ptr<Report> makeLayout(const std::string& layoutName) {
    auto& b = builders();
    auto it = b.find(upperText(layoutName));
    if (it == b.end()) return nullptr;
    return std::make_unique<Report>(it->second());
}

std::string layoutNameFor(const std::string& reportName) {
    const std::string name = upperText(reportName);
    for (const auto& r : kReports)
        if (name == r.report) return r.layout;
    return {};
}

std::unique_ptr<Report> GetReport(const std::string& reportName) {
    const std::string layout = layoutNameFor(reportName);
    if (layout.empty()) return nullptr;
    std::unique_ptr<Report> report;
    Trap t("modMain", "GetReport");
    t.step([&] { report = makeLayout(layout); });
    return report;
}

void registerBuiltInLayouts() {
    for (const auto& [name, builder] : entryLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : countyLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : specialLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : certificationLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : summaryLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : selpaLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : blankLayouts()) registerLayout(name, builder);
    for (const auto& [name, builder] : worksheetLayouts()) registerLayout(name, builder);
}

}  // namespace corvanta::printing
