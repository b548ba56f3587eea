#include "interchange/import_scope.h"

#include <iomanip>
#include <sstream>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/form_tables.h"

namespace corvanta::interchange {

namespace {

ImportScopeMaker& scopeMaker() {
    static ImportScopeMaker maker;
    return maker;
}

// Nothing is in scope when no main window has installed its lists.
class EmptyScope : public ImportScope {
public:
    bool offersLea(int32_t, int32_t, int32_t) override { return false; }
    bool opensForm(int32_t, int32_t, int32_t, int32_t) override { return false; }
};

std::string textOrEmpty(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// "07-61004-0000000": county, district and school as the directory's codes.
std::string leaCode(int32_t county, int32_t district, int32_t school) {
    std::ostringstream code;
    code << std::setfill('0') << std::setw(2) << county << "-" << std::setw(5) << district << "-" << std::setw(7)
         << school;
    return code.str();
}

}  // namespace

void setImportScopeMaker(ImportScopeMaker maker) { scopeMaker() = std::move(maker); }

std::unique_ptr<ImportScope> importScopeFor(const GlobalParam& logon) {
    if (!scopeMaker()) return std::make_unique<EmptyScope>();
    return scopeMaker()(logon);
}

int32_t scopeSchoolOf(const std::string& table, int32_t school) {
    const std::string t = upper(table);
    // The funding model and the ROC/P revenue of a district's small schools belong to the district's
    // own forms.
    return isDistrictWide(t) || t == "GATE" || t == "COUNTYMODEL" || t == "ROCPSCHOOLREVLOCAL" ? 0 : school;
}

std::string outOfScopeText(Database& program, int32_t year, int32_t county, int32_t district, int32_t school,
                           const std::string& form) {
    const std::string code = leaCode(county, district, school);
    std::string lea;
    try {
        auto rs = program.query("SELECT SCHOOL_DISTRICT_NAME, SCHOOL_NAME FROM QEL_LEAS WHERE FISCAL_YEAR = ? AND "
                                "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? LIMIT 1",
                                {Value(year), Value(county), Value(district), Value(school)});
        if (!rs->eof()) lea = textOrEmpty(rs->value(school == 0 ? 0 : 1));
    } catch (...) {
        // The codes alone still name the row.
    }
    const std::string who = lea.empty() ? "LEA " + code : lea + " (" + code + ")";
    return std::string(kImportCannotComplete) + "The import file holds " + form + " data of " + who +
           ", which your logon cannot enter.";
}

std::string notInDirectoryText(int32_t county, int32_t district, int32_t school, const std::string& form) {
    return std::string(kImportCannotComplete) + "The import file holds " + form + " data of LEA " +
           leaCode(county, district, school) + ", which is not open in the LEA directory of the fiscal year.";
}

std::string refusedValueText(const std::string& what) { return std::string(kImportCannotComplete) + what; }

}  // namespace corvanta::interchange
