#include "engines/validate/row_rules.h"

#include "engines/interface/convert.h"

namespace corvanta::validate {

namespace {

Value compare(const Value& a, Cmp cmp, const Value& b) {
    switch (cmp) {
        case Cmp::Eq: return eq(a, b);
        case Cmp::Ne: return ne(a, b);
        case Cmp::Lt: return lt(a, b);
        case Cmp::Le: return le(a, b);
        case Cmp::Gt: return gt(a, b);
        case Cmp::Ge: return ge(a, b);
    }
    return Value::null();
}

}  // namespace

bool Holds(const Recordset& row, const Term& term) {
    Value left = row.value(term.column);
    if (term.take == Take::AsDate) left = Value(CDate(left));
    const Value right = term.operand.columnName.empty() ? term.operand.fixed : row.value(term.operand.columnName);
    return isTrue(compare(left, term.cmp, right));
}

bool Fails(const Recordset& row, const RowRule& rule) {
    // Every term is evaluated, as the old And did: a term that cannot be read fails the rule set
    // even when an earlier term is false.
    bool all = true;
    for (const Term& term : rule.when) all = Holds(row, term) && all;
    return all;
}

void CheckRow(Recordset& currentValues, Recordset& errors, const std::vector<RowRule>& rules, Walk walk,
              const Decorate& decorate) {
    for (const RowRule& rule : rules) {
        if (!Fails(currentValues, rule)) continue;
        RaiseError(errors, rule.line, rule.message, currentValues, decorate);
        if (walk == Walk::FirstFailing) return;
    }
}

}  // namespace corvanta::validate
