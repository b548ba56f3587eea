#pragma once
// Rules that compare the values of one data row, as tables the rule sets hand to one walker.
#include <deque>
#include <string>
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/validate/error_rows.h"

namespace corvanta::validate {

enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// An operand's figure as the cells hold it: a Long, a Double, a sum of Double columns (first as
// the plain sum of the doubles and the sum of their sizes, then, where that cannot decide, exact:
// `exact` over 10^places), or Null. Other values (texts, dates, Empty cells, Decimals, sums beyond
// 64 bits, ...) take the general comparison of values.
struct Figure {
    enum class Kind : uint8_t { Null, Long, Double, Sum, Exact } kind = Kind::Null;
    int32_t whole = 0;
    int places = 0;
    double dbl = 0;
    double size = 0;  // a Sum: the sum of its terms' sizes
    int64_t exact = 0;
};

// One side of a comparison: a column of the row, the plain addition of several columns, or a
// fixed value. A column converts from its name, so `{"ClassADA", Cmp::Gt, ...}` compares that column.
class Operand {
public:
    Operand(const char* name) : columns_{FieldKey(name)} {}         // NOLINT: a column by its name
    Operand(std::string name) : columns_{FieldKey(std::move(name))} {}  // NOLINT
    static Operand column(std::string name) { return Operand(std::move(name)); }
    static Operand constant(Value v);
    // The columns added in the order given, exactly in base ten (10.1 + 20.2 is 30.3, as typed),
    // so that a line equal to the sum of the lines it covers passes; Null when any of them is.
    static Operand sum(std::vector<std::string> names);

    // The operand's value on the current row; every column named is read. The names are resolved
    // once per shape of the rows they are read in.
    Value valueIn(const Recordset& row) const;
    // The same value read straight from the row's cells when it is a figure (a Long, a Double, a
    // sum of Doubles or Null), without a Value built; false for anything else.
    bool figureIn(const Recordset::StoredRow& row, Figure& out) const;
    // A Sum figure of this operand made exact; false when it has more places or digits than the
    // exact sum holds.
    bool exactSum(const Recordset::StoredRow& row, Figure& out) const;

    // How a walker of rule tables reads this operand in the rows of one shape: a fixed figure, one
    // column, a sum of columns (their indexes appended to `columns`), or the general way (a value
    // other than a figure, or a column the rows lack, whose error the general way raises).
    struct Plan {
        enum class Kind : uint8_t { General, Fixed, Column, Sum } kind = Kind::General;
        bool null = false;  // a fixed Null
        double fixed = 0;
        int first = 0, count = 0;  // a column's index; a sum's first index in `columns` and count
    };
    Plan planIn(const Recordset& rs, std::vector<int>& columns) const;

private:
    Operand() = default;
    std::vector<FieldKey> columns_;
    Value fixed_;
    bool sum_ = false;
    // A fixed value that is a figure, as figureIn answers it, taken once.
    bool fixedIsFigure_ = false;
    Figure fixedFigure_;
};

// A whole number as a fixed operand: `{"HIGH_REGSCHL_CONT", Cmp::Eq, Number(0)}`.
inline Operand Number(int32_t n) { return Operand::constant(Value(n)); }

// How the left side's value is taken: as it is, or converted to a date (failing on Null or on
// a text that is no date).
enum class Take { AsIs, AsDate };

// `left cmp right`; a comparison with Null is false.
struct Term {
    Operand left;
    Cmp cmp;
    Operand right;
    Take take = Take::AsIs;
};

uint64_t NewRuleSerial();

// A rule fails when every one of its terms holds. Rules are not changed once made.
struct RowRule {
    ErrorLine line;
    std::vector<Term> when;
    std::string message;
    // Tells this rule from every other one made (a copy is the same rule): a rule table is
    // prepared once per recordset shape and known again by its rules' serials.
    uint64_t serial = NewRuleSerial();
};

// Rules made at run time (one set per track, say) keep the texts their lines point to here.
class RuleTexts {
public:
    const char* keep(std::string text) { return texts_.emplace_back(std::move(text)).c_str(); }

private:
    std::deque<std::string> texts_;  // a deque never moves what it holds
};

struct MadeRules {
    MadeRules() = default;
    MadeRules(MadeRules&&) = default;
    MadeRules(const MadeRules&) = delete;  // the copied rules would point into the original's texts
    RuleTexts texts;
    std::vector<RowRule> rules;
};

bool Fails(const Recordset& row, const RowRule& rule);

enum class Walk { AllRules, FirstFailing };

// Checks the current row of `currentValues` with `rules` in order; each failing rule adds its row
// with the keys of that data row and whatever `decorate` adds. FirstFailing stops after the first.
void CheckRow(Recordset& currentValues, Recordset& errors, const std::vector<RowRule>& rules, Walk walk,
              const Decorate& decorate = {});

}  // namespace corvanta::validate
