#include "engines/validate/row_rules.h"

#include <algorithm>
#include <utility>

#include "engines/interface/convert.h"

namespace corvanta::validate {

// An operand's figure as the cells hold it: a Long, a Double, an exact sum of Double columns
// (`exact` over 10^places), or Null. Other values (texts, dates, Empty cells, Decimals, sums
// beyond 64 bits, ...) take the general comparison of values.
struct Figure {
    enum class Kind : uint8_t { Null, Long, Double, Exact } kind = Kind::Null;
    int32_t whole = 0;
    int places = 0;
    double dbl = 0;
    int64_t exact = 0;
};

namespace {

constexpr int64_t kTensOfPlaces[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

bool figureOfCell(Recordset::StoredCell cell, Figure& out) {
    switch (cell.tag) {
        case CellTag::Double:
            out.kind = Figure::Kind::Double;
            out.dbl = packed::doubleOf(cell.bits);
            return true;
        case CellTag::Long:
            out.kind = Figure::Kind::Long;
            out.whole = packed::longOf(cell.bits);
            return true;
        case CellTag::Null: out.kind = Figure::Kind::Null; return true;
        default: return false;
    }
}

bool figureOfValue(const Value& v, Figure& out) {
    switch (v.type()) {
        case VType::Long:
            out.kind = Figure::Kind::Long;
            out.whole = v.longValue();
            return true;
        case VType::Double:
            out.kind = Figure::Kind::Double;
            out.dbl = v.dbl();
            return true;
        case VType::Null: out.kind = Figure::Kind::Null; return true;
        default: return false;
    }
}

// A Double as the old conversion to a Decimal takes it, when that has at most six places.
bool exactOfDouble(double d, int64_t& exact, int& places) {
    uint64_t whole = 0;
    if (!Decimal::fewPlaces(d, whole, places)) return false;  // whole < 10^15
    exact = d < 0 ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
    return true;
}

// `exact` over 10^from as a whole number of 10^-to (to >= from); false beyond 64 bits.
bool rescaled(int64_t exact, int from, int to, int64_t& out) {
    return !__builtin_mul_overflow(exact, kTensOfPlaces[to - from], &out);
}

// Adds `exact` over 10^places to the sum, at the larger of the two places; false beyond 64 bits.
bool addExact(Figure& sum, int64_t exact, int places) {
    if (places > sum.places) {
        if (!rescaled(sum.exact, sum.places, places, sum.exact)) return false;
        sum.places = places;
    }
    int64_t term = 0;
    return rescaled(exact, places, sum.places, term) && !__builtin_add_overflow(sum.exact, term, &sum.exact);
}

template <typename T>
int threeWayOf(T x, T y) { return x < y ? -1 : (y < x ? 1 : 0); }

// Two figures neither of them Null, compared as the old comparison compares numbers: Longs
// exactly, a Double with a Double or a Long as doubles, an exact sum with anything exactly in base
// ten. False when that needs more places or more digits (the general comparison knows those cases).
bool compareFigures(const Figure& a, const Figure& b, int& result) {
    if (a.kind == Figure::Kind::Exact || b.kind == Figure::Kind::Exact) {
        Figure x{Figure::Kind::Exact}, y{Figure::Kind::Exact};
        for (auto [from, to] : {std::pair{&a, &x}, std::pair{&b, &y}}) {
            if (from->kind == Figure::Kind::Exact) *to = *from;
            else if (from->kind == Figure::Kind::Long) to->exact = from->whole;
            else if (!exactOfDouble(from->dbl, to->exact, to->places)) return false;
        }
        const int places = std::max(x.places, y.places);
        int64_t left = 0, right = 0;
        if (!rescaled(x.exact, x.places, places, left) || !rescaled(y.exact, y.places, places, right)) return false;
        result = threeWayOf(left, right);
        return true;
    }
    if (a.kind == Figure::Kind::Long && b.kind == Figure::Kind::Long) {
        result = threeWayOf(a.whole, b.whole);
        return true;
    }
    const double x = a.kind == Figure::Kind::Long ? a.whole : a.dbl;
    const double y = b.kind == Figure::Kind::Long ? b.whole : b.dbl;
    result = threeWayOf(x, y);
    return true;
}

bool holdsFor(int result, Cmp cmp) {
    switch (cmp) {
        case Cmp::Eq: return result == 0;
        case Cmp::Ne: return result != 0;
        case Cmp::Lt: return result < 0;
        case Cmp::Le: return result <= 0;
        case Cmp::Gt: return result > 0;
        case Cmp::Ge: return result >= 0;
    }
    return false;
}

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

bool Operand::figureIn(const Recordset& row, Figure& out) const {
    if (columns_.empty()) return figureOfValue(fixed_, out);
    if (!sum_) return figureOfCell(row.storedCell(columns_.front().indexIn(row)), out);
    // As valueIn adds figures, each Double taken as a Decimal and the sum exact, in whole numbers
    // of the largest places.
    out = Figure{Figure::Kind::Exact};
    for (const FieldKey& column : columns_) {
        const Recordset::StoredCell cell = row.storedCell(column.indexIn(row));
        int64_t exact = 0;
        int places = 0;
        if (cell.tag != CellTag::Double || !exactOfDouble(packed::doubleOf(cell.bits), exact, places) ||
            !addExact(out, exact, places))
            return false;
    }
    return true;
}

bool Holds(const Recordset& row, const Term& term) {
    if (term.take == Take::AsIs) {
        // Figures compare straight from the cells; the general comparison below gives the same answer.
        Figure left, right;
        int result = 0;
        if (term.left.figureIn(row, left) && term.right.figureIn(row, right)) {
            if (left.kind == Figure::Kind::Null || right.kind == Figure::Kind::Null) return false;
            if (compareFigures(left, right, result)) return holdsFor(result, term.cmp);
        }
    }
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
