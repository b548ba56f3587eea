#include "engines/validate/row_rules.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "engines/interface/convert.h"

namespace corvanta::validate {

namespace {

constexpr int64_t kTensOfPlaces[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// The largest figure (exclusive) an exact sum takes; beyond it the general addition does.
constexpr double kExactLimit = 1e15;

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
inline bool exactOfDouble(double d, int64_t& exact, int& places) {
    uint64_t whole = 0;
    if (!Decimal::fewPlaces(d, whole, places)) return false;  // whole < 10^15
    exact = d < 0 ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
    return true;
}

// `exact` over 10^from as a whole number of 10^-to (to >= from); false beyond 64 bits.
bool rescaled(int64_t exact, int from, int to, int64_t& out) {
    return !__builtin_mul_overflow(exact, kTensOfPlaces[to - from], &out);
}

template <typename T>
inline int threeWayOf(T x, T y) { return x < y ? -1 : (y < x ? 1 : 0); }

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

// A sum against a figure, decided by their doubles where these lie too far apart for the exact
// comparison to differ: each Double's exact (15-digit) value is within 5 x 10^-15 of its size,
// and adding a few doubles errs by no more than about 10^-15 of the sizes added, so a gap of
// 10^-12 of the sizes leaves the order certain. Nearer figures (a line equal to the sum of its
// lines) are compared exactly. False when it cannot decide.
[[gnu::always_inline]] inline bool apart(double x, double xSize, double y, double ySize, int& result) {
    const double gap = x - y;
    if (!(__builtin_fabs(gap) > 1e-12 * (xSize + ySize) + 1e-26)) return false;
    result = gap < 0 ? -1 : 1;
    return true;
}

// Two figures of a term, a sum among them, so decided; false when they cannot be.
bool sumsDecide(const Figure& a, const Figure& b, int& result) {
    auto asDouble = [](const Figure& f, double& value, double& size) {
        switch (f.kind) {
            case Figure::Kind::Long: value = f.whole; size = __builtin_fabs(value); return true;
            case Figure::Kind::Double: value = f.dbl; size = __builtin_fabs(value); return size < kExactLimit;
            case Figure::Kind::Sum: value = f.dbl; size = f.size; return true;
            default: return false;
        }
    };
    double x = 0, y = 0, xSize = 0, ySize = 0;
    return asDouble(a, x, xSize) && asDouble(b, y, ySize) && apart(x, xSize, y, ySize, result);
}

inline bool holdsFor(int result, Cmp cmp) {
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
    o.fixedIsFigure_ = figureOfValue(o.fixed_, o.fixedFigure_);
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

// Inline into the comparison: rule sets read figures by the hundred per row.
[[gnu::always_inline]] inline bool Operand::figureIn(const Recordset::StoredRow& row, Figure& out) const {
    if (fixedIsFigure_) {
        out = fixedFigure_;
        return true;
    }
    if (columns_.empty()) return false;
    const Recordset& rs = row.recordset();
    if (!sum_) return figureOfCell(row.at(columns_.front().indexIn(rs)), out);
    // A sum of Doubles below 10^15, as doubles; a figure beyond, Null or of another type takes
    // the general addition, as the exact sum would.
    double sum = 0, size = 0;
    for (const FieldKey& column : columns_) {
        const Recordset::StoredCell cell = row.at(column.indexIn(rs));
        if (cell.tag != CellTag::Double) return false;
        const double d = packed::doubleOf(cell.bits);
        if (!(__builtin_fabs(d) < kExactLimit)) return false;
        sum += d;
        size += __builtin_fabs(d);
    }
    out.kind = Figure::Kind::Sum;
    out.dbl = sum;
    out.size = size;
    return true;
}

bool Operand::exactSum(const Recordset::StoredRow& row, Figure& out) const {
    if (out.kind != Figure::Kind::Sum) return true;
    // As valueIn adds figures, each Double taken as a Decimal and the sum exact, in whole numbers
    // of the largest places.
    const Recordset& rs = row.recordset();
    int64_t sum = 0;
    int places = 0;
    for (const FieldKey& column : columns_) {
        const Recordset::StoredCell cell = row.at(column.indexIn(rs));
        int64_t exact = 0;
        int p = 0;
        if (!exactOfDouble(packed::doubleOf(cell.bits), exact, p)) return false;
        if (p > places) {
            if (__builtin_mul_overflow(sum, kTensOfPlaces[p - places], &sum)) return false;
            places = p;
        } else if (p < places && __builtin_mul_overflow(exact, kTensOfPlaces[places - p], &exact)) {
            return false;
        }
        if (__builtin_add_overflow(sum, exact, &sum)) return false;
    }
    out.kind = Figure::Kind::Exact;
    out.exact = sum;
    out.places = places;
    return true;
}

Operand::Plan Operand::planIn(const Recordset& rs, std::vector<int>& columns) const {
    Plan plan;
    if (fixedIsFigure_) {
        plan.kind = Plan::Kind::Fixed;
        plan.null = fixedFigure_.kind == Figure::Kind::Null;
        plan.fixed = fixedFigure_.kind == Figure::Kind::Long ? fixedFigure_.whole : fixedFigure_.dbl;
        return plan;
    }
    if (columns_.empty() || (!sum_ && columns_.size() != 1)) return plan;
    const size_t first = columns.size();
    for (const FieldKey& column : columns_) {
        const int index = rs.fieldIndex(column.text());
        if (index < 0) {
            columns.resize(first);
            return plan;
        }
        columns.push_back(index);
    }
    plan.kind = sum_ ? Plan::Kind::Sum : Plan::Kind::Column;
    plan.first = sum_ ? static_cast<int>(first) : columns[first];
    plan.count = static_cast<int>(columns.size() - first);
    if (!sum_) columns.resize(first);
    return plan;
}

uint64_t NewRuleSerial() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {

// The term on a row whose cells are at hand (`cells` null: the row has none current, and every
// read takes the general way with its errors).
bool holds(const Recordset& row, const Recordset::StoredRow* cells, const Term& term) {
    if (cells && term.take == Take::AsIs) {
        // Figures compare straight from the cells; the general comparison below gives the same answer.
        Figure left, right;
        int result = 0;
        if (term.left.figureIn(*cells, left) && term.right.figureIn(*cells, right)) {
            if (left.kind == Figure::Kind::Null || right.kind == Figure::Kind::Null) return false;
            if (left.kind != Figure::Kind::Sum && right.kind != Figure::Kind::Sum) {
                if (compareFigures(left, right, result)) return holdsFor(result, term.cmp);
            } else if (sumsDecide(left, right, result) ||
                       (term.left.exactSum(*cells, left) && term.right.exactSum(*cells, right) &&
                        compareFigures(left, right, result))) {
                return holdsFor(result, term.cmp);
            }
        }
    }
    Value left = term.left.valueIn(row);
    if (term.take == Take::AsDate) left = Value(CDate(left));
    const Value right = term.right.valueIn(row);
    return isTrue(compare(left, term.cmp, right));
}

}  // namespace

bool Fails(const Recordset& row, const RowRule& rule) {
    // Every term is evaluated, as the old And did: a term that cannot be read fails the rule set
    // even when an earlier term is false. The row's cells are found once for all its terms.
    bool all = true;
    if (!row.hasCurrentRow()) {
        for (const Term& term : rule.when) all = holds(row, nullptr, term) && all;
        return all;
    }
    const Recordset::StoredRow cells = row.storedRow();
    for (const Term& term : rule.when) all = holds(row, &cells, term) && all;
    return all;
}

namespace {

// A rule table prepared for the rows of one shape: each term's operands as plans, so that a row's
// figures are read by index and compared without the general machinery. A term that is not of
// figures (dates, texts, a column the rows lack) keeps the general way, read from the rule table
// being walked: the prepared table holds nothing of the table it was prepared from.
struct PreparedTerm {
    Operand::Plan left, right;
    Cmp cmp;
    bool general;
};

struct PreparedTable {
    uint64_t shape = 0;
    std::vector<uint64_t> serials;  // each rule's, to know the table again
    struct Rule {
        uint32_t first, end;  // its terms
        bool general;         // a term of it takes the general way
    };
    std::vector<Rule> byRule;
    std::vector<PreparedTerm> terms;
    std::vector<int> columns;           // the sums' columns
};

PreparedTable prepare(const std::vector<RowRule>& rules, const Recordset& rs) {
    PreparedTable t;
    t.shape = rs.shape()->serial;
    for (const RowRule& rule : rules) {
        t.serials.push_back(rule.serial);
        const auto first = static_cast<uint32_t>(t.terms.size());
        for (const Term& term : rule.when) {
            PreparedTerm p{term.left.planIn(rs, t.columns), term.right.planIn(rs, t.columns), term.cmp, false};
            p.general = term.take != Take::AsIs || p.left.kind == Operand::Plan::Kind::General ||
                        p.right.kind == Operand::Plan::Kind::General;
            t.terms.push_back(p);
        }
        bool anyGeneral = false;
        for (size_t i = first; i < t.terms.size(); ++i) anyGeneral = anyGeneral || t.terms[i].general;
        t.byRule.push_back({first, static_cast<uint32_t>(t.terms.size()), anyGeneral});
    }
    return t;
}

// The tables this thread walked, prepared for the shape it walked them in, known again by their
// rules' serials alone: a copy of a table holds the same rules and is prepared the same, wherever
// it lies. Shared, so that a walk keeps its table whatever a nested walk does.
std::shared_ptr<const PreparedTable> preparedFor(const std::vector<RowRule>& rules, const Recordset& rs) {
    thread_local std::vector<std::shared_ptr<const PreparedTable>> tables;
    const uint64_t shape = rs.shape()->serial;
    for (const auto& t : tables) {
        if (t->shape != shape || t->serials.size() != rules.size()) continue;
        bool same = true;
        for (size_t i = 0; i < rules.size() && same; ++i) same = t->serials[i] == rules[i].serial;
        if (same) return t;
    }
    if (tables.size() >= 64) tables.clear();  // tables of rules made and freed call after call
    return tables.emplace_back(std::make_shared<const PreparedTable>(prepare(rules, rs)));
}

// A planned operand's figure as a double, and for a sum the size that bounds its rounding (its
// terms' sizes added). False where the general way must decide: a cell of another type, a sum's
// term not a Double below 10^15.
[[gnu::always_inline]] inline bool planned(const Operand::Plan& p, const PreparedTable& t,
                                           const Recordset::StoredRow& row, double& value, double& size,
                                           bool& null) {
    switch (p.kind) {
        case Operand::Plan::Kind::Fixed:
            null = p.null;
            value = p.fixed;
            return true;
        case Operand::Plan::Kind::Column: {
            const Recordset::StoredCell cell = row.at(p.first);
            switch (cell.tag) {
                case CellTag::Double: value = packed::doubleOf(cell.bits); break;
                case CellTag::Long: value = packed::longOf(cell.bits); break;
                case CellTag::Null: null = true; return true;
                default: return false;
            }
            return true;
        }
        case Operand::Plan::Kind::Sum: {
            double sum = 0, total = 0;
            for (int i = 0; i < p.count; ++i) {
                const Recordset::StoredCell cell = row.at(t.columns[static_cast<size_t>(p.first + i)]);
                if (cell.tag != CellTag::Double) return false;
                const double d = packed::doubleOf(cell.bits);
                if (!(__builtin_fabs(d) < kExactLimit)) return false;
                sum += d;
                total += __builtin_fabs(d);
            }
            value = sum;
            size = total;
            return true;
        }
        case Operand::Plan::Kind::General: break;
    }
    return false;
}

// A prepared term as holds() answers it: plain figures compared as doubles, a sum decided by its
// double where the exact comparison cannot differ (as sumsDecide), anything else the general way.
[[gnu::always_inline]] inline bool holdsPrepared(const PreparedTerm& p, const Term& term, const PreparedTable& t,
                                                 const Recordset& rs, const Recordset::StoredRow& row) {
    double x = 0, y = 0, xSize = 0, ySize = 0;
    bool xNull = false, yNull = false;
    if (p.general || !planned(p.left, t, row, x, xSize, xNull) || !planned(p.right, t, row, y, ySize, yNull))
        return holds(rs, &row, term);
    if (xNull || yNull) return false;
    const bool leftSum = p.left.kind == Operand::Plan::Kind::Sum, rightSum = p.right.kind == Operand::Plan::Kind::Sum;
    if (!leftSum && !rightSum) return holdsFor(threeWayOf(x, y), p.cmp);
    if (!leftSum) xSize = __builtin_fabs(x);
    if (!rightSum) ySize = __builtin_fabs(y);
    // A figure beside a sum decides only below 10^15 (as sumsDecide takes it; a Long always is).
    const bool inRange = (leftSum || xSize < kExactLimit) && (rightSum || ySize < kExactLimit);
    int result = 0;
    if (inRange && apart(x, xSize, y, ySize, result)) return holdsFor(result, p.cmp);
    return holds(rs, &row, term);
}

}  // namespace

void CheckRow(Recordset& currentValues, Recordset& errors, const std::vector<RowRule>& rules, Walk walk,
              const Decorate& decorate) {
    const std::shared_ptr<const PreparedTable> table =
        currentValues.hasCurrentRow() ? preparedFor(rules, currentValues) : nullptr;
    std::optional<Recordset::StoredRow> row;
    if (table) row.emplace(currentValues.storedRow());
    for (size_t r = 0; r < rules.size(); ++r) {
        const RowRule& rule = rules[r];
        bool fails = true;
        if (row) {
            // Every term is evaluated, as Fails does, where a term may fail to be read; terms of
            // figures only are read without fail, so the first that does not hold ends the rule.
            const PreparedTable::Rule& prepared = table->byRule[r];
            for (uint32_t i = prepared.first; i < prepared.end && (fails || prepared.general); ++i) {
                const Term& term = rule.when[i - prepared.first];
                fails = holdsPrepared(table->terms[i], term, *table, currentValues, *row) && fails;
            }
        } else {
            fails = Fails(currentValues, rule);
        }
        if (!fails) continue;
        RaiseError(errors, rule.line, rule.message, currentValues, decorate);
        if (walk == Walk::FirstFailing) return;
        // The error row's writers may have moved the data row: the current row is found again.
        row.reset();
        if (table && currentValues.hasCurrentRow()) row.emplace(currentValues.storedRow());
    }
}

}  // namespace corvanta::validate
