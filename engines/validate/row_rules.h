#pragma once
// Rules that compare the values of one data row, as tables the rule sets hand to one walker.
#include <string>
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/validate/error_rows.h"

namespace corvanta::validate {

enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// The right side of a comparison: another column of the row, or a fixed value.
struct Operand {
    static Operand column(std::string name) { return Operand{std::move(name), Value()}; }
    static Operand constant(Value v) { return Operand{std::string(), std::move(v)}; }
    std::string columnName;
    Value fixed;
};

// How the left column's value is taken: as it is, or converted to a date (failing on Null or on
// a text that is no date).
enum class Take { AsIs, AsDate };

// `column cmp operand`; a comparison with Null is false.
struct Term {
    std::string column;
    Cmp cmp;
    Operand operand;
    Take take = Take::AsIs;
};

// A rule fails when every one of its terms holds.
struct RowRule {
    ErrorLine line;
    std::vector<Term> when;
    std::string message;
};

bool Holds(const Recordset& row, const Term& term);
bool Fails(const Recordset& row, const RowRule& rule);

enum class Walk { AllRules, FirstFailing };

// Checks the current row of `currentValues` with `rules` in order; each failing rule adds its row
// with the keys of that data row and whatever `decorate` adds. FirstFailing stops after the first.
void CheckRow(Recordset& currentValues, Recordset& errors, const std::vector<RowRule>& rules, Walk walk,
              const Decorate& decorate = {});

}  // namespace corvanta::validate
