#pragma once
// The importing user's scope, one definition for every file from outside that writes LEA rows (the
// certified import and the ASCII import): the rows that logon could have typed through the program
// itself, that is an LEA that the logon's LEA lists offer in any category the logon may switch to,
// and a form that the entry-screen launcher opens for that LEA in that category. The main window
// builds it from its own LEA lists and launcher rules and installs the maker here; without one,
// nothing is in scope.
//
// A row outside the scope refuses the whole file with ImportRefusal, whose text names the row's
// LEA and form; the windows show that text and nothing is written.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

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
    virtual ~ImportScope() = default;
    // The LEA is offered by one of the logon's LEA lists.
    virtual bool offersLea(int32_t county, int32_t district, int32_t school) = 0;
    // The launcher opens the form (catalogue FORM_NO) for the LEA in a category that lists it.
    virtual bool opensForm(int32_t county, int32_t district, int32_t school, int32_t formNo) = 0;
};

// Makes the scope of the logon context (the logon LEA, user group, year and period).
using ImportScopeMaker = std::function<std::unique_ptr<ImportScope>(const GlobalParam& logon)>;
void setImportScopeMaker(ImportScopeMaker maker);
std::unique_ptr<ImportScope> importScopeFor(const GlobalParam& logon);

// The LEA a row of the table is typed for: the district (school 0) for the tables that belong to a
// district as a whole and for the GATE form, whose charter rows the district or county office
// enters, and for the funding models and ROC/P revenue of a district's small schools; the row's own
// LEA otherwise.
int32_t scopeSchoolOf(const std::string& table, int32_t school);

// "Import process cannot be completed. ..." naming the LEA (its directory name and codes) and the
// form (its display name, or the table's name for a table of no form).
std::string outOfScopeText(Database& program, int32_t year, int32_t county, int32_t district, int32_t school,
                           const std::string& form);
// The same for a row whose LEA is not open in the LEA directory of the fiscal year.
std::string notInDirectoryText(int32_t county, int32_t district, int32_t school, const std::string& form);
// The same start for a value that its column cannot take; `what` says which and why.
std::string refusedValueText(const std::string& what);

// The start of every refusal text, as the import's other refusals begin.
inline constexpr const char* kImportCannotComplete = "Import process cannot be completed. ";

}  // namespace corvanta::interchange
