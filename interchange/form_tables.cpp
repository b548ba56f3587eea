/*
 * Answers two questions from fixed lists: which child tables accompany a form, and whether a form
 * belongs to the district-wide group. Both pass the name through upper first, so list entries must
 * be written in capitals to match.
 */
#include "interchange/form_tables.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace corvanta::interchange {

std::string upper(std::string text) {
    // Taking unsigned char matters: toupper is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

const std::vector<std::string>& childTables(const std::string& formName) {
    static const std::map<std::string, std::vector<std::string>> children = {
        {"ATTCOE", {"AECOE"}},
        {"SCICS", {"SCICSTRACK"}},
        {"ATTCSBGCOE", {"ATTCSBGCOEADA"}},
        {"INFANTFUNDING", {"INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER"}},
        {"GATE", {"GATE_ALL"}},
    };
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<std::string> none;
    auto it = children.find(upper(formName));
    return it == children.end() ? none : it->second;
}

bool inDistrictWideGroup(const std::string& formName) {
    // The small-school forms, the GATE pupil counts, the ROC/P forms of small schools and the SELPA
    // allocations.
    static const char* const districtWide[] = {"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA",
                                               "BRL_SD_NSHS_ADA", "GATE_ALL",         "ROCPSCHOOL",
                                               "SELPAADAALLOC",  "SPEDTAXALLOC"};
    const std::string name = upper(formName);
    return std::any_of(std::begin(districtWide), std::end(districtWide), [&](const char* d) { return name == d; });
}

}  // namespace corvanta::interchange
