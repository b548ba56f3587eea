#pragma once
// The importing user's scope, one definition for every file from outside that writes LEA rows (the
// certified import and the ASCII import): the certified import's own test per logon group, applied
// to every row of every group (an ASCII file's child groups and a certified file's merged tables
// included), with the form's LEA level. It does not ask whether the launcher would open the form
// for the LEA (a charter's funding type, who fills a supplement): the export does not ask that
// either, and every file the program writes for a logon comes back for that logon.
//
//   county office (2, and 8)  rows of its county; of another county only a SELPA form of a county
//                             whose LEAs its SELPA serves; a SELPA form of its own county only of its
//                             own district code, or, as a SELPA administrative unit, of any district
//                             its SELPA serves
//   county charters (6)       as a county office, for the charter schools of its county only
//   district (3)              rows of its county and district; a district that fills its charters'
//                             basic aid supplement also their supplement rows under the county
//                             office's district code; as a SELPA administrative unit, SELPA forms of
//                             the LEAs of its regions
//   charter school (4)        rows of its county, district and school
//   SELPA (5)                 SELPA forms only: of its own LEA, and of the LEAs of its region
//   county auditor (7)        the auditor's form of its county
//
// The form's LEA level: a charter form's rows are keyed to a school, the district and county forms'
// rows to a district as a whole (school 0); SELPA forms to the SELPA's own key. A row of a table that
// belongs to a district as a whole (the certified district-wide group, the GATE form, the funding
// models and ROC/P revenue of small schools) is typed for its district, except under a SELPA form,
// whose rows stay the SELPA's.
//
// The tables that belong to no form and that the certified import merges (answers, funding models,
// contacts) take what the logon's own export carries: the county auditor its own answers as auditor
// and its county's funding models; every other group the rows of the LEAs it may send some form for.
// (The form notes travel with their groups, whose LEAs the forms' test takes.)
//
// A row outside the scope refuses the whole file with ImportRefusal, whose text names the row's
// LEA and form; the windows show that text and nothing is written.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "core/global_param.h"

namespace corvanta {
class Database;
}

namespace corvanta::interchange {

// A file refused for a reason the user can act on; the text is the whole message.
class ImportRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImportScope {
public:
    // The logon: LogonUserGroup, bSelpaAu, AURegion and ReportYear, and the LEA the import is made
    // for (CountyID, DistrictID, SchoolId). Reads the LEA directory once; the program database
    // also names the LEAs of the refusals.
    ImportScope(Database& program, const GlobalParam& logon);

    // The LEA may be imported for the form (catalogue FORM_NO) at the LEA's own key: a status row
    // or a certified file's group.
    bool holds(int32_t county, int32_t district, int32_t school, int32_t formNo) const;

    // A row of the form's table, typed for the form, is the logon's to send; otherwise throws
    // ImportRefusal naming the typed LEA and the form (`form`, its display name). `holder` names
    // what holds the row: "The import file", or a line of an ASCII group.
    void requireFormRow(const std::string& table, int32_t county, int32_t district, int32_t school, int32_t formNo,
                        const std::string& form, const std::string& holder = kWholeFile) const;

    // A row of a merged table (TolvLeaNotes, COUNTYMODEL, ImportContactInfo) is one the logon's
    // own export can carry; `type` is the answers' kind of certifier (TYPE). Otherwise throws
    // ImportRefusal naming the row's LEA and the table.
    void requireMergedRow(const std::string& table, int32_t county, int32_t district, int32_t school,
                          const std::string& type) const;

    static constexpr const char* kWholeFile = "The import file";

private:
    using Lea = std::tuple<int32_t, int32_t, int32_t>;
    enum class Level { District, Charter, Selpa };

    // The school a row of the table is typed for under the form (see the form's LEA level above).
    int32_t typedSchool(const std::string& table, int32_t school, int32_t formNo) const;
    bool holdsMerged(const std::string& table, const Lea& lea, const std::string& type) const;
    // Without a form: the LEA is one the logon may send some form for.
    bool leaInScope(const Lea& lea, std::optional<int32_t> formNo) const;
    bool selpaForm(std::optional<int32_t> formNo) const;
    Level levelOf(int32_t formNo) const;

    Database* program_;
    int32_t year_ = 0;
    int32_t group_ = 0;
    bool selpaAu_ = false;
    int32_t county_ = 0, district_ = 0, school_ = 0;
    // County office: the counties its SELPA serves, whether it is a SELPA administrative unit, and
    // the districts of its county that another county's unit serves.
    std::set<int32_t> allowedCounties_;
    bool countyIsAu_ = false;
    std::set<int32_t> outsideDistricts_;
    // The county's charter schools (county charters group).
    std::set<Lea> countyCharters_;
    // District filling its charters' supplement: the county office's district code, else 0.
    int32_t supplementOffice_ = 0;
    // SELPA and SELPA administrative unit: the LEAs of its regions.
    std::set<Lea> regionLeas_;
    // The catalogue: each form's category.
    std::map<int32_t, std::string> categories_;
};

// The county office's district code under which the export writes the basic aid supplement rows
// of a district that fills its charters' supplement; 0 when the district fills none; nothing when
// it fills one but its county has no county office in the directory.
std::optional<int32_t> supplementOfficeOf(Database& program, int32_t county, int32_t district);
// The district code of the county's county office in the LEA directory; nothing when it has none.
std::optional<int32_t> countyOfficeOf(Database& program, int32_t county);

// "Import process cannot be completed. ..." naming the LEA (its directory name and codes) and the
// form (its display name, or the table's name for a table of no form).
// `holder` names what holds the row, as in ImportScope::requireFormRow.
std::string outOfScopeText(Database& program, int32_t year, int32_t county, int32_t district, int32_t school,
                           const std::string& form, const std::string& holder = ImportScope::kWholeFile);
// The same for a row whose LEA is not open in the LEA directory of the fiscal year.
std::string notInDirectoryText(int32_t county, int32_t district, int32_t school, const std::string& form);
// The same start for a value that its column cannot take; `what` says which and why.
std::string refusedValueText(const std::string& what);

// The start of every refusal text, as the import's other refusals begin.
inline constexpr const char* kImportCannotComplete = "Import process cannot be completed. ";

}  // namespace corvanta::interchange
