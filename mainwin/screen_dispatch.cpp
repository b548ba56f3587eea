#include "mainwin/screen_dispatch.h"

#include <algorithm>
#include <memory>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "mainwin/applicability.h"
#include "mainwin/openers.h"
#include "screens/framework/screen_registry.h"

namespace corvanta {

namespace {

// A test of a row: true when it holds. A test that cannot read the directory throws.
using Test = std::function<bool(DispatchInput&)>;

enum class Window { None, Screen, FundingModel };

struct DispatchRow {
    std::string formName;
    std::vector<Test> tests;
    Window window;
};

constexpr int32_t kCountyOffice = 2;
constexpr int32_t kSchoolDistrict = 3;
constexpr int32_t kLowestGradeOfClassSizePenalty = 8;
constexpr int32_t kCountyOfficeDistrictPrefix = 10;  // district codes of county offices begin with 10

// Whether an open directory row of the report year meets `where`; its parameters follow the year.
using Binder = std::function<std::vector<Value>(const GlobalParam&)>;
Test leaRow(std::string where, Binder bind) {
    return [where = std::move(where), bind = std::move(bind)](DispatchInput& in) {
        std::vector<Value> params{Value(in.context.ReportYear)};
        for (Value& v : bind(in.context)) params.push_back(std::move(v));
        return !gAdoUtils()
                    .Conn()
                    .query("select SCHOOL_DISTRICT_ID from QEL_LEAS where fiscal_year = ? and stat_type = 'OPEN' and " + where,
                           params)
                    ->eof();
    };
}

Binder district() {
    return [](const GlobalParam& g) { return std::vector<Value>{Value(g.DistrictID)}; };
}
Binder county() {
    return [](const GlobalParam& g) { return std::vector<Value>{Value(g.CountyID)}; };
}

Test districtTest() {
    return [](DispatchInput& in) { return IsDistrictAttendanceFormApplicable(in.formName, in.context); };
}
Test charterTest() {
    return [](DispatchInput& in) { return IsCharterFormApplicable(in.formName, in.context); };
}
Test smallSchoolTest() {
    return [](DispatchInput& in) { return IsSmallSchoolFormApplicable(in.formName, in.context); };
}

// The district type held in the context, as a whole text with regard to case.
Test districtTypeIn(std::vector<std::string> types) {
    return [types = std::move(types)](DispatchInput& in) {
        return std::find(types.begin(), types.end(), in.context.DistrictType) != types.end();
    };
}

// The district's grade span (missing grades count 0 and 12) and, for the class size penalty, its
// small-district flag; a district without a row keeps what the launch began with. Never refuses.
Test gradeFacts(bool withSmallDistrict) {
    return [withSmallDistrict](DispatchInput& in) {
        GlobalParam& g = in.context;
        auto rs = gAdoUtils().Conn().query(
            "select lowest_grade, highest_grade, SMALL_DISTRICT from QEL_LEAS where fiscal_year = ? "
            "and stat_type = 'OPEN' and lea_type = 3 and school_district_id = ?",
            {Value(g.ReportYear), Value(g.DistrictID)});
        if (rs->eof()) return true;
        g.GradeEditLow = CInt(Nz(rs->value("lowest_grade"), Value(int16_t{0})));
        g.GradeEditHigh = CInt(Nz(rs->value("highest_grade"), Value(int16_t{12})));
        if (withSmallDistrict) g.SmallDistrict = CLng(Nz(rs->value("SMALL_DISTRICT"), Value(int32_t{0}))) != 0;
        return true;
    };
}

Test lowestGradeAtMost(int32_t grade) {
    return [grade](DispatchInput& in) { return in.context.GradeEditLow <= grade; };
}

// Small ROC/P school ADA: a county office with a small ROC/P of a type other than 3, a district
// with a small ROC/P of type 2 or 3; no other user group.
Test rocpRule() {
    return [](DispatchInput& in) {
        const GlobalParam& g = in.context;
        if (g.UserGroup == kCountyOffice) return g.SmallRocp && g.RocpType != 3;
        if (g.UserGroup == kSchoolDistrict) return g.SmallRocp && (g.RocpType == 2 || g.RocpType == 3);
        return false;
    };
}

Test logonGroupIs(int32_t group) {
    return [group](DispatchInput& in) { return in.context.LogonUserGroup == group; };
}

// The current LEA is not a county office's: the first two digits of its district code are not 10.
Test notCountyOfficeDistrict() {
    return [](DispatchInput& in) {
        return Val(in.leaText("district_id").substr(0, 2)) != kCountyOfficeDistrictPrefix;
    };
}

// The SELPA of the current row is its own administrative unit.
Test selpaIsOwnUnit() {
    return [](DispatchInput& in) { return in.leaText("SELPA_AU_REGION") == in.leaText("SELPA_ID"); };
}

const std::vector<DispatchRow>& dispatchTable() {
    static const std::vector<DispatchRow> table = [] {
        const std::vector<std::string> elementary{"ELEM", "ELEMENTARY", "UNIFIED", "UNIF"};
        const std::vector<std::string> high{"HIGH", "UNIFIED", "UNIF"};
        std::vector<DispatchRow> rows = {
            {"BRL_SD_CSP_NEW", {districtTest(), gradeFacts(true), lowestGradeAtMost(kLowestGradeOfClassSizePenalty)}, Window::Screen},
            {"BRL_SD_NSES_ADA", {districtTest(), districtTypeIn(elementary), smallSchoolTest()}, Window::Screen},
            {"BRL_SD_NSHS_ADA", {districtTest(), districtTypeIn(high), smallSchoolTest()}, Window::Screen},
            {"BRL_SD_NSCHS_ADA", {districtTest(), districtTypeIn(high)}, Window::Screen},
            {"SMALL SCHOOL FUNDING MODEL", {districtTest(), districtTypeIn({"HIGH", "UNIFIED", "UNIF", "ELEM", "ELEMENTARY"})},
             Window::FundingModel},
            {"ATT_SD", {districtTest(), gradeFacts(false)}, Window::Screen},
            {"ATT_SD_BS", {districtTest(), leaRow("lea_type = 3 and is_basic_aid_CHOICE = -1 and school_district_id = ?", district())},
             Window::Screen},
            {"ATT_SD_SUPP", {districtTest(), leaRow("lea_type = 3 and school_district_id = ? and EXCEPTION_ATT_SUPP = -1", district())},
             Window::Screen},
            {"SE_SDCOE_ROCPH",
             {districtTest(),
              leaRow("DISTRICT_TYPE <> 'ELEMENTARY' and (lea_type = 2 or lea_type = 3) and school_district_id = ?", district())},
             Window::Screen},
            {"GATE", {districtTest()}, Window::Screen},
            {"HIGHRISKYOUTH",
             {districtTest(), leaRow("HighRiskYouth = -1 and (lea_type = 2 or lea_type = 3) and school_district_id = ?", district())},
             Window::Screen},
            {"ROCPSCHOOL", {districtTest(), rocpRule()}, Window::Screen},
        };
        for (const char* name : {"EDS_CS", "ATT_CS_BG_U", "ATT_CS_RL", "CS_BA", "ATTCSBGCOE", "SCICS", "ATTCOECHCCSE"})
            rows.push_back({name, {charterTest()}, Window::Screen});
        rows.push_back({"ATTCOE", {}, Window::None});
        rows.push_back({"ATTCOECCSE", {}, Window::Screen});
        for (const char* name : {"ROCPLOCAL", "COUNTYREVENUELIMITFORMO", "ROCPSCHOOLREVLOCAL", "CROSSCTYREVLT", "DISTRICTLIMITK12",
                                 "TAX", "TAXMISC"})
            rows.push_back({name, {}, Window::None});
        rows.push_back({"SPEDTAXALLOC", {leaRow("lea_type = 2 and selpaTax = -1 and county_id = ?", county())}, Window::None});
        rows.push_back({"SELPAADAALLOC",
                        {logonGroupIs(kCountyOffice), leaRow("lea_type = 2 and selpaada = -1 and county_id = ?", county())},
                        Window::None});
        rows.push_back({"SECOSTPOOL", {}, Window::Screen});
        rows.push_back({"SENPSLCI", {}, Window::Screen});
        rows.push_back({"SESNF", {notCountyOfficeDistrict()}, Window::None});
        rows.push_back({"INFANTFUNDING",
                        {selpaIsOwnUnit(), leaRow("lea_type = 5 and InfantProgram = -1 and SCHOOL_DISTRICT_ID = ? and county_id = ? "
                                                  "and school_id = ?",
                                                  [](const GlobalParam& g) {
                                                      return std::vector<Value>{Value(g.DistrictID), Value(g.CountyID),
                                                                                Value(g.SchoolId)};
                                                  })},
                        Window::Screen});
        return rows;
    }();
    return table;
}

}  // namespace

DispatchResult dispatchEntryScreen(DispatchInput& in) {
    using Kind = DispatchResult::Kind;
    DispatchResult result;
    const auto& table = dispatchTable();
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const DispatchRow& r) { return r.formName == in.formName; });
    if (row == table.end()) {
        result.kind = Kind::UnderProcess;
        return result;
    }
    // A test that could not read the directory is no answer: the launch stops instead of
    // opening a screen on facts nobody checked.
    for (const Test& test : row->tests) {
        try {
            if (!test(in)) {
                result.kind = Kind::NotApplicable;
                return result;
            }
        } catch (...) {
            int32_t number = 0;
            describeCurrentException(number, result.error);
            result.kind = Kind::LookupFailed;
            return result;
        }
    }
    switch (row->window) {
        case Window::None:
            result.kind = Kind::NothingToOpen;
            break;
        case Window::FundingModel: {
            const auto opener = mainWindowOpeners().fundingModel;
            if (!opener) {
                result.kind = Kind::UnderProcess;
                break;
            }
            result.kind = Kind::Open;
            GlobalParam* handed = &in.mainContext;
            result.show = [opener, handed] { opener(*handed); };
            break;
        }
        case Window::Screen: {
            if (!screens::isScreenRegistered(row->formName)) {
                result.kind = Kind::UnderProcess;
                break;
            }
            // A window that cannot be created opens nothing; the launch goes on as after a close.
            std::shared_ptr<screens::ScreenWindow> screen;
            ignoreErrors([&] { screen = screens::createScreen(row->formName, in.context, in.parent); });
            result.kind = screen ? Kind::Open : Kind::NothingToOpen;
            if (screen)
                result.show = [screen] {
                    // The main window stays disabled behind its modal screen; the screen does not.
                    screen->setEnabled(true);
                    screen->setModal(true);
                    screen->exec();
                };
            break;
        }
    }
    return result;
}

std::vector<std::string> dispatchedFormNames() {
    std::vector<std::string> names;
    for (const auto& row : dispatchTable()) names.push_back(row.formName);
    return names;
}

std::vector<std::string> formNamesWithWindows() {
    std::vector<std::string> names;
    for (const auto& row : dispatchTable())
        if (row.window != Window::None) names.push_back(row.formName);
    return names;
}

}  // namespace corvanta
