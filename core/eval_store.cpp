// The evaluator's variable store and its list and text utilities.
#include <algorithm>
#include <cctype>

#include "core/eval.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

[[noreturn]] void subscriptOutOfRange() { throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range"); }

// A list standing as a key reads as empty text, which matches no stored key, since those begin
// with "~".
std::string keyText(const EvalItem& item) { return item.isList() ? std::string() : textOf(item.value); }

}  // namespace

// An empty initializer leaves the list unallocated, the same state as one that never received an
// element.
EvalList::EvalList(std::initializer_list<EvalItem> init) : allocated(init.size() > 0), items(init) {}

// --- the store -----------------------------------------------------------------------------

EvalItem Eval::GetMemVar(const std::string& key) const {
    // keys_ and values_ run in parallel: the index of the key is the index of its value. An
    // unknown name gives an Empty item. A list is returned by its shared pointer, so the caller
    // holds the same list as the store.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keyText(keys_.items[i]) == key) return values_.items[i];
    return EvalItem();
}

void Eval::SetMemVar(const std::string& key, const EvalItem& value) {
    // A key without the "~" prefix is ignored without an error, so callers add it themselves.
    if (key.empty() || key[0] != '~') return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keyText(keys_.items[i]) == key) {
            // Assigning again replaces the value in place, which keeps the order of first
            // assignment.
            values_.items[i] = value;
            return;
        }
    }
    // Both lists must grow together, or the values no longer line up with their names.
    aAdd(keys_, Value(key));
    aAdd(values_, value);
}

// A list where a name is expected is read as pairs of its own and takes one place; a list after a
// name is stored whole as that name's value.
void Eval::SetVarPairs(const EvalList& pairs) {
    size_t i = 0;
    while (i < pairs.size()) {
        const EvalItem& item = pairs.items[i];
        if (item.isList()) {
            SetVarPairs(*item.list);
            ++i;
            continue;
        }
        // Pairs before the failing one stay stored: for "a", 1, "b" the variable A is set and then
        // the error is raised.
        if (i + 1 >= pairs.size()) subscriptOutOfRange();
        SetMemVar("~" + upperAscii(textOf(item.value)), pairs.items[i + 1]);
        i += 2;
    }
}

void Eval::ClearMemVars() {
    // Fresh lists are unallocated again, so VarNames fails after this as it does on a new object.
    keys_ = EvalList();
    values_ = EvalList();
}

void Eval::setVarNamesAndValues(const EvalTable& table) {
    for (const auto& row : table) {
        if (row[0].isList()) continue;  // a name that is a list cannot be read as text: skipped
        // When a name occurs twice, in whatever letter case, the later row's value wins.
        SetMemVar("~" + upperAscii(textOf(row[0].value)), row[1]);
    }
}

EvalTable Eval::VarNamesAndValues() const {
    // An empty store has no upper bound; the failing step is skipped and row 0 stays empty.
    EvalTable table(std::max<size_t>(keys_.size(), 1));
    for (size_t i = 0; i < keys_.size(); ++i) {
        // substr(1) drops the "~", which SetMemVar guarantees is there.
        table[i][0] = Value(keyText(keys_.items[i]).substr(1));
        table[i][1] = values_.items[i];
    }
    return table;
}

EvalList Eval::VarValues() const { return values_; }

EvalList Eval::VarNames() const {
    if (!keys_.allocated) subscriptOutOfRange();
    EvalList names;
    for (const auto& k : keys_.items) aAdd(names, Value(keyText(k).substr(1)));
    return names;
}

void Eval::setVarAndVal1D(const EvalList& pairs) { SetVarPairs(pairs); }

EvalList Eval::VarAndVal1D() const {
    EvalList out;
    // Set by hand, because resizing items does not mark the list as allocated. Names take the even
    // places and values the odd ones, so two variables fill 0 to 3; an empty store gives two Empty
    // elements.
    out.allocated = true;
    out.items.resize(2 * std::max<size_t>(keys_.size(), 1));
    for (size_t i = 0; i < keys_.size(); ++i) {
        out.items[2 * i] = Value(keyText(keys_.items[i]).substr(1));
        out.items[2 * i + 1] = values_.items[i];
    }
    return out;
}

// --- list and text utilities -----------------------------------------------------------------

void Eval::aAdd(EvalList& list, EvalItem what) {
    list.allocated = true;
    list.items.push_back(std::move(what));
}

void Eval::aDel(EvalList& list, int32_t begin, const int32_t& howMany) {
    // The first failure ends the member: the list may be left shifted but not shrunk.
    if (!list.allocated) return;
    // 64-bit arithmetic keeps begin + howMany from overflowing. Deleting 2 from index 1 of a, b,
    // c, d moves d to index 1, and the resize then leaves a, d.
    const int64_t ub = static_cast<int64_t>(list.size()) - 1;
    int64_t to = begin;
    for (int64_t from = static_cast<int64_t>(begin) + howMany; from <= ub; ++from, ++to) {
        if (to < 0 || to > ub || from < 0) return;
        list.items[static_cast<size_t>(to)] = list.items[static_cast<size_t>(from)];
    }
    const int64_t newUb = ub - howMany;
    if (newUb < 0 || newUb > ub) return;  // bounds (0, -1) or a growth cannot be set
    list.items.resize(static_cast<size_t>(newUb + 1));
}

std::string Eval::FixSize(const std::string& s, int32_t& newLen, const std::string& appendChr) {
    const int64_t len = static_cast<int64_t>(s.size());
    // Taken before newLen is rewritten below, so a negative length only cuts and never pads.
    const int64_t fill = std::max<int64_t>(static_cast<int64_t>(newLen) - len, 0);
    // A negative length drops that many characters from the end, and the caller gets the resulting
    // length back: -2 on "hello" sets newLen to 3 and gives "hel".
    if (newLen < 0) newLen = static_cast<int32_t>(len + newLen);
    if (newLen <= 0) return std::string();
    if (fill > 0 && appendChr.empty()) throwInvalidProcedureCall();
    std::string out = s.substr(0, static_cast<size_t>(newLen));
    // Only the first character of appendChr is used: "ab" to 5 with "*-" gives "ab***".
    out.append(static_cast<size_t>(fill), fill > 0 ? appendChr[0] : ' ');
    return out;
}

// Fields count from 0 starting at startPos, which itself counts from 1; delimiters is matched as
// one whole text, not as a set of characters. Field 1 of "a^b^c" from 1 gives "b" and moves
// startPos to 5, just past the closing "^". When the text runs out, startPos ends one past its
// length, which callers use to stop their loops.
std::string Eval::Token(const std::string& s, const int16_t& field, const std::string& delimiters, int16_t& startPos) {
    if (startPos < 1) startPos = 1;
    const size_t dlen = delimiters.size();
    int count = 0;
    std::string result;
    size_t i = static_cast<size_t>(startPos);
    for (; i <= s.size();) {
        if (count > field) break;
        if (s.compare(i - 1, dlen, delimiters) == 0 && i - 1 + dlen <= s.size()) {
            ++count;
            i += dlen;  // an empty delimiter counts at the same place until the count passes the field
            continue;
        }
        if (count == field) result += s[i - 1];
        ++i;
    }
    if (i > 32767) throwOverflow();  // the position is a 16-bit integer
    startPos = static_cast<int16_t>(i);
    return result;
}

int32_t Eval::CountChr(const std::string& s, const std::string& chrs, int32_t& startPos) {
    // A start below 1 is corrected in the caller's variable too, but unlike Token this does not
    // move it on past what was read.
    if (startPos < 1) startPos = 1;
    if (chrs.empty()) return 0;  // nothing to count: an empty text is found nowhere
    int32_t count = 0;
    size_t i = static_cast<size_t>(startPos) - 1;
    while (i + chrs.size() <= s.size()) {
        if (s.compare(i, chrs.size(), chrs) == 0) {
            ++count;
            // Skipping the whole match means overlaps are not counted: "aa" is found once in
            // "aaa".
            i += chrs.size();
        } else {
            ++i;
        }
    }
    return count;
}

// Gives the index of the first equal element, from 0. A comparison that raises an error ends the
// search with -1, even if a later element would match.
int32_t Eval::aFind(const EvalList& list, const Value& x) {
    if (!list.allocated) return -1;
    try {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.items[i].isList()) return -1;  // a list does not compare: the member ends
            if (isTrue(eq(x, list.items[i].value))) return static_cast<int32_t>(i);
        }
    } catch (const VbError&) {
        return -1;
    }
    return -1;
}

Value Eval::tUbound(const EvalList& list) {
    // An unallocated list gives -1 where a list of one element gives 0, so a loop from 0 to the
    // result runs no times.
    if (!list.allocated) return Value(static_cast<int16_t>(-1));
    return Value(static_cast<int32_t>(list.size()) - 1);
}

// Assigns and also hands the value back, so an assignment can stand inside a larger expression.
EvalItem Eval::InLine(EvalItem& x, const EvalItem& y) {
    x = y;
    return y;
}

}  // namespace corvanta
