#include "mainwin/applicability.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

// A fact that may be missing. A test on a missing fact is Null, and the tests combine in
// three-valued logic; a condition that ends Null is not met.
enum class Tri { False, True, Null };

Tri operator&&(Tri a, Tri b) {
    if (a == Tri::False || b == Tri::False) return Tri::False;
    if (a == Tri::Null || b == Tri::Null) return Tri::Null;
    return Tri::True;
}

Tri operator||(Tri a, Tri b) {
    if (a == Tri::True || b == Tri::True) return Tri::True;
    if (a == Tri::Null || b == Tri::Null) return Tri::Null;
    return Tri::False;
}

template <class T, class U> Tri isOneOf(const std::optional<T>& fact, const std::vector<U>& values) {
    if (!fact) return Tri::Null;
    return std::find(values.begin(), values.end(), *fact) != values.end() ? Tri::True : Tri::False;
}

// The three facts of the charter school's directory row.
struct CharterFacts {
    std::optional<int32_t> type;         // CHARTER_TYPE
    std::optional<int32_t> fillFlag;     // CS_BA_CHARTER_FILL_BY_DIST: 0 or -1
    std::optional<std::string> funding;  // CharterFundingType, compared with regard to case
};

// "Excluded when the type is one of `types` and (when given) the funding type one of `funding`."
struct Exclusion {
    std::vector<int32_t> types;
    std::vector<std::string> funding;
};

struct CharterRule {
    const char* formName;
    std::vector<std::string> districtTypes;  // tested first, as a whole text; empty: not tested
    std::vector<int32_t> fillFlags;
    std::vector<int32_t> types;
    std::vector<Exclusion> exclusions;
};

// Eligibility (district type, fill flag, type), then the exclusions by type and funding type.
const std::vector<CharterRule>& charterRules() {
    static const std::vector<CharterRule> rules = {
        {"EDS_CS", {}, {0}, {1, 2, 3, 4, 5, 6, 7}, {{{2, 3, 4, 6}, {"N", "X"}}}},
        {"CS_BA", {}, {0, -1}, {2, 3, 4, 6}, {{{1, 7}, {}}, {{2, 3, 4, 6}, {"N", "X"}}}},
        {"ATT_CS_RL", {}, {0}, {2, 3, 4, 6}, {{{1, 2, 3, 4, 7}, {}}, {{6}, {"L", "D", "X"}}}},
        {"ATT_CS_BG_U", {"UNIFIED", "HIGH", "ELEMENTARY"}, {0}, {2, 3, 4, 6}, {{{1, 7}, {}}, {{2, 3, 4, 6}, {"N", "X"}}}},
        {"ATTCOECHCCSE", {}, {0}, {1, 5}, {{{2, 3, 4, 6, 7}, {}}}},
        {"SCICS", {}, {0}, {1, 5}, {{{2, 3, 4, 6, 7}, {}}}},
        {"ATTCSBGCOE", {}, {0}, {1, 5, 7}, {{{2, 3, 4, 6}, {}}}},
    };
    return rules;
}

bool applies(const CharterRule& rule, const CharterFacts& facts, const std::string& districtType) {
    if (!rule.districtTypes.empty() &&
        std::find(rule.districtTypes.begin(), rule.districtTypes.end(), districtType) == rule.districtTypes.end())
        return false;
    if ((isOneOf(facts.fillFlag, rule.fillFlags) && isOneOf(facts.type, rule.types)) != Tri::True) return false;
    Tri excluded = Tri::False;
    for (const Exclusion& e : rule.exclusions) {
        Tri clause = isOneOf(facts.type, e.types);
        if (!e.funding.empty()) clause = clause && isOneOf(facts.funding, e.funding);
        excluded = excluded || clause;
    }
    return excluded == Tri::False;
}

template <class T> std::optional<T> fact(const Value& v);
template <> std::optional<int32_t> fact(const Value& v) {
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return CLng(v);
}
template <> std::optional<std::string> fact(const Value& v) {
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return textOf(v);
}

// The eleven district forms an all-charter district reports.
const std::vector<std::string> kAllCharterDistrictForms = {
    "ATT_SD",          "ATT_SD_BS",      "ATT_SD_SUPP", "BRL_SD_CSP_NEW", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
    "BRL_SD_NSCHS_ADA", "SE_SDCOE_ROCPH", "GATE",        "HIGHRISKYOUTH",  "ROCPSCHOOL"};

constexpr int32_t kAnnual = 3;

}  // namespace

std::string upperName(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsCharterFormApplicable(const std::string& formName, const GlobalParam& g) {
    const std::string name = upperName(formName);
    const auto& rules = charterRules();
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const CharterRule& r) { return name == r.formName; });
    auto rs = gAdoUtils().Conn().query(
        "select school_id, CHARTER_TYPE, CS_BA_CHARTER_FILL_BY_DIST, CharterFundingType from QEL_LEAS "
        "where lea_type = 4 and charter_id = 'Y' and fiscal_year = ? and county_id = ? and SCHOOL_DISTRICT_ID = ? "
        "and school_id = ? and stat_type = 'OPEN'",
        {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId)});
    if (rs->eof() || rule == rules.end()) return false;
    const CharterFacts facts{fact<int32_t>(rs->value("CHARTER_TYPE")), fact<int32_t>(rs->value("CS_BA_CHARTER_FILL_BY_DIST")),
                             fact<std::string>(rs->value("CharterFundingType"))};
    return applies(*rule, facts, g.DistrictType);
}

bool IsDistrictAttendanceFormApplicable(const std::string& formName, const GlobalParam& g) {
    if (!g.AllCharterDistrict) return true;
    const std::string name = upperName(formName);
    return std::find(kAllCharterDistrictForms.begin(), kAllCharterDistrictForms.end(), name) !=
           kAllCharterDistrictForms.end();
}

bool IsSmallSchoolFormApplicable(const std::string& /*formName*/, const GlobalParam& g) {
    // The directory is read at every period; its answer counts at the Annual period only.
    auto rs = gAdoUtils().Conn().query(
        "select SCHOOL_DISTRICT_ID from QEL_LEAS where lea_type = 3 and fiscal_year = ? and county_id = ? "
        "and SCHOOL_DISTRICT_ID = ? and stat_type = 'OPEN' and MigrantPopulation = -1",
        {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID)});
    return !(g.ReportPeriod == kAnnual && rs->eof());
}

}  // namespace corvanta
