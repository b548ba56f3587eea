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

Operand Operand::constant(Value v) {
    Operand o;
    o.fixed_ = std::move(v);
    return o;
}

Operand Operand::sum(std::vector<std::string> names) {
    Operand o;
    for (std::string& name : names) o.columns_.emplace_back(std::move(name));
    o.sum_ = true;
    return o;
}

Value Operand::valueIn(const Recordset& row) const {
    if (columns_.empty()) return fixed_;
    if (!sum_) return row.value(columns_.front());
    // Figures (Doubles) add as Decimals without the general addition's checks; from the first
    // other value on, the general addition takes over with the sum so far.
    Decimal figures(0);
    for (auto it = columns_.begin(); it != columns_.end(); ++it) {
        const Value v = row.value(*it);
        if (v.type() == VType::Double) {
            figures = figures + Decimal::fromDouble(v.dbl());
            continue;
        }
        Value total = Value(figures) + v;
        while (++it != columns_.end()) total = total + row.value(*it);
        return total;
    }
    return Value(figures);
}

bool Holds(const Recordset& row, const Term& term) {
    Value left = term.left.valueIn(row);
    if (term.take == Take::AsDate) left = Value(CDate(left));
    const Value right = term.right.valueIn(row);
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
