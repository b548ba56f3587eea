#pragma once
// What the check of an ASCII table file tests beyond its shape: each key value as it is staged
// against the LEA directory (the LEA named must be open this fiscal year, in the current county and
// of the kind the form is for), and then the staged rows as a whole (codes, period, year, county,
// dates and the directories the rows name). Both are tables of rules, each rule with what it asks in
// plain words, which a refusal names; file values only ever enter a lookup as bound parameters.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {
class Database;
class Recordset;
}  // namespace corvanta

namespace corvanta::interchange::ascii {

// The context of one check, read from the global context when the check starts.
struct AsciiScope {
    int32_t county = 0;
    int32_t district = 0;
    int32_t year = 0;
    int32_t period = 0;
    int32_t userGroup = 0;
};

// The first group's table name as the file spells it, and in upper case.
struct AsciiTable {
    std::string name;
    std::string upper;
};
AsciiTable asciiTable(const std::string& name);

// A set of table names: "ATT_SD*" is compared with the name as the file spells it, letter case
// included; a name without the mark with the upper-case name.
using AsciiTableSet = std::span<const char* const>;
bool inTableSet(const AsciiTable& table, AsciiTableSet set);

// A lookup: column = value conditions, all of which one row of the table must meet. A Null id
// cannot be looked up: the lookup raises "Invalid use of Null" and the check is refused.
using AsciiConditions = std::vector<std::pair<const char*, Value>>;
bool rowFound(Database& db, const char* table, const AsciiConditions& conditions);
// The same in the LEA directory, among the open LEAs of the current fiscal year.
bool openLeaFound(Database& db, const AsciiScope& scope, AsciiConditions conditions);

// The figure columns: the columns whose digits before the decimal point the import limits.
bool isFigureColumn(const Recordset& rs, int index);

// A value of the record line being checked, by column name, as the file gives it ("" when empty or
// when the table has no such column).
using AsciiLineValue = std::function<std::string(const char* column)>;

// The value checks of one run. They remember the line district, the resident county and the
// resident district from one value to the next, for the whole run.
class AsciiValueChecks {
public:
    AsciiValueChecks(Database& db, const AsciiScope& scope, AsciiTable table);
    // What the first check the value fails asks, in plain words ("must be ..."); nothing when it
    // passes them all. `row` is the staged row so far (the record line's earlier values), `lineValue`
    // any value of the line. A lookup that cannot run (an id that is no whole number, a Null) fails
    // its check.
    std::optional<std::string> fault(const std::string& column, const std::string& value, const Recordset& row,
                                     const AsciiLineValue& lineValue);

    struct Remembered {
        int32_t lineDistrict = 0;
        int32_t resCounty = 0;
        int32_t resDistrict = 0;
    };

private:
    Database& db_;
    AsciiScope scope_;
    AsciiTable table_;
    Remembered remembered_;
};

// A staged-row rule that refused the group: what it asks, in plain words, and the 0-based place
// among the staged rows of the row it refused (-1: the group as a whole).
struct AsciiRuleFault {
    std::string asks;
    int row = -1;
};

// The staged-row rules, in their order: the first that fails, or nothing when all pass. A lookup
// that cannot run (a Null id) fails its rule.
std::optional<AsciiRuleFault> stagedRowsFault(Database& db, const AsciiScope& scope, const AsciiTable& table,
                                              Recordset& staged);

}  // namespace corvanta::interchange::ascii
