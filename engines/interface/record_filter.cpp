/*
 * Turns a filter text into a tree of conditions, evaluates that tree against rows, and reads a
 * sort text into keys. The constructor runs parseOr, parseAnd and parsePrimary over one Lexer
 * whose position they share. Field names become indexes while parsing, so an unknown name fails
 * before a row is read. matches() then walks the tree and fetches field values through the getter.
 * compareForFilter orders two values for the filter and the sort alike, but sortCompare settles
 * Nulls and mixed kinds before it calls it.
 */
#include "engines/interface/record_filter.h"

#include <cctype>
#include <string>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

constexpr int kBadFilter = 3001;  // "Arguments are of the wrong type, are out of acceptable range, ..."

[[noreturn]] void badFilter(std::string_view text, const std::string& why) {
    throw VbError(kBadFilter, "The filter \"" + std::string(text) + "\" cannot be used: " + why + ".");
}

int compareNoCase(const std::string& a, const std::string& b) {
    const std::string ua = upperAscii(a), ub = upperAscii(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

bool isNumeric(const Value& v) {
    switch (v.type()) {
        case VType::Boolean:
        case VType::Integer:
        case VType::Long:
        case VType::Double:
        case VType::Currency:
        case VType::Decimal:
        case VType::Date: return true;
        default: return false;
    }
}

// Compares two non-null values; numbers with numbers (a numeric text reads as a number), texts without case.
int compareForFilter(const Value& a, const Value& b) {
    const bool an = isNumeric(a), bn = isNumeric(b);
    if (an && bn) {
        // A Decimal on either side takes both sides to Decimal, so that its digits are not rounded
        // to a double; a Date takes part as its serial number.
        if (a.type() == VType::Decimal || b.type() == VType::Decimal) {
            const int c = compare(CDec(a.type() == VType::Date ? Value(a.date().serial) : a),
                                  CDec(b.type() == VType::Date ? Value(b.date().serial) : b));
            return c;
        }
        const double x = a.type() == VType::Date ? a.date().serial : CDbl(a);
        const double y = b.type() == VType::Date ? b.date().serial : CDbl(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (an != bn) {
        const Value& text = an ? b : a;
        double d;
        if (parseNumber(textOf(text), d)) {
            // x stands for a and y for b, whichever of the two was the text: with a = "10" and b =
            // 9, x is 10 and y is 9, and the result is 1.
            const double x = an ? (a.type() == VType::Date ? a.date().serial : CDbl(a)) : d;
            const double y = an ? d : (b.type() == VType::Date ? b.date().serial : CDbl(b));
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return an ? -1 : 1;  // a number sorts before any other text
    }
    return compareNoCase(textOf(a), textOf(b));
}

// LIKE with * or % for any run and _ or ? for one character, without regard to case.
bool likeMatch(std::string_view s, std::string_view p) {
    // The pattern must cover the whole text: "Smith" matches "Sm*" but not "mit".
    if (p.empty()) return s.empty();
    const char c = p.front();
    if (c == '*' || c == '%') {
        // Tries each length for the run, from none (i = 0) to the whole rest (i = size): "abc"
        // against "*c" matches at i = 2.
        for (size_t i = 0; i <= s.size(); ++i)
            if (likeMatch(s.substr(i), p.substr(1))) return true;
        return false;
    }
    if (s.empty()) return false;
    if (c == '_' || c == '?' || std::toupper(static_cast<unsigned char>(c)) == std::toupper(static_cast<unsigned char>(s.front())))
        return likeMatch(s.substr(1), p.substr(1));
    return false;
}

enum class FilterOp { Eq, Ne, Lt, Gt, Le, Ge, Like };

// Reads tokens from the front of the text on demand, skipping white space before each. i_ never
// passes the end of t_, which the size subtraction in keyword() relies on.
class Lexer {
public:
    explicit Lexer(std::string_view t) : t_(t) {}
    void skip() {
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    }
    bool atEnd() {
        skip();
        return i_ >= t_.size();
    }
    char peek() {
        skip();
        return i_ < t_.size() ? t_[i_] : '\0';
    }
    // `k` has to be given in upper case, since only the text is folded. The position moves only on
    // a match, so a caller can try one word and go on to something else.
    bool keyword(std::string_view k) {
        skip();
        if (t_.size() - i_ < k.size()) return false;
        if (upperAscii(t_.substr(i_, k.size())) != k) return false;
        const size_t after = i_ + k.size();
        // The word must end here, or a field called ORDERS would be read as OR followed by DERS.
        if (after < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[after])) || t_[after] == '_')) return false;
        i_ = after;
        return true;
    }
    bool punct(char c) {
        skip();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    std::string identifier() {
        skip();
        // In brackets a name may hold spaces or be a word such as AND; it runs to the first
        // closing bracket.
        if (i_ < t_.size() && t_[i_] == '[') {
            const auto end = t_.find(']', i_);
            if (end == std::string_view::npos) badFilter(t_, "a field name in brackets is not closed");
            std::string name(t_.substr(i_ + 1, end - i_ - 1));
            i_ = end + 1;
            return name;
        }
        const size_t start = i_;
        while (i_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '_' || t_[i_] == '.')) ++i_;
        if (start == i_) badFilter(t_, "a field name is missing");
        return std::string(t_.substr(start, i_ - start));
    }
    FilterOp op() {
        skip();
        if (keyword("LIKE")) return FilterOp::Like;
        // The two-character operators are tried before the single ones; otherwise "<=" would be
        // read as "<" and the "=" left for the value.
        auto two = t_.substr(i_, 2);
        if (two == "<>") { i_ += 2; return FilterOp::Ne; }
        if (two == "<=") { i_ += 2; return FilterOp::Le; }
        if (two == ">=") { i_ += 2; return FilterOp::Ge; }
        if (i_ < t_.size()) {
            switch (t_[i_]) {
                case '=': ++i_; return FilterOp::Eq;
                case '<': ++i_; return FilterOp::Lt;
                case '>': ++i_; return FilterOp::Gt;
            }
        }
        badFilter(t_, "a comparison operator is missing");
    }
    Value literal() {
        skip();
        if (i_ >= t_.size()) badFilter(t_, "a value is missing");
        const char c = t_[i_];
        if (c == '\'' || c == '"') {
            std::string out;
            ++i_;
            while (true) {
                if (i_ >= t_.size()) badFilter(t_, "a text value is not closed");
                if (t_[i_] == c) {
                    // A doubled quote stands for one quote in the text: 'O''Brien' gives O'Brien.
                    // The other kind of quote needs no doubling.
                    if (i_ + 1 < t_.size() && t_[i_ + 1] == c) {
                        out += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                out += t_[i_++];
            }
            return Value(out);
        }
        if (c == '#') {
            const auto end = t_.find('#', i_ + 1);
            if (end == std::string_view::npos) badFilter(t_, "a date value is not closed");
            const std::string text(t_.substr(i_ + 1, end - i_ - 1));
            i_ = end + 1;
            try {
                return Value(CDate(Value(text)));
            } catch (const VbError&) {
                badFilter(t_, "\"" + text + "\" is not a date");
            }
        }
        // Only the bare word is Null; 'NULL' in quotes has already been returned above as a text.
        if (keyword("NULL")) return Value::null();
        const size_t start = i_;
        // Signs and letters are taken along, so that -5 and 1E+5 each arrive at parseNumber in one
        // piece.
        while (i_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '.' || t_[i_] == '-' ||
                                  t_[i_] == '+'))
            ++i_;
        const std::string text(t_.substr(start, i_ - start));
        double d;
        if (!parseNumber(text, d)) badFilter(t_, "\"" + text + "\" is not a value");
        if (auto dec = Decimal::parse(text)) {
            // A whole number that fits 32 bits becomes a Long and the rest stay Double: 12 gives a
            // Long, 12.5 and 3000000000 a Double.
            if (dec->scale() == 0 && d >= -2147483648.0 && d <= 2147483647.0) return Value(static_cast<int32_t>(d));
        }
        return Value(d);
    }

private:
    std::string_view t_;
    size_t i_ = 0;
};

}  // namespace

// And and Or use left and right, which the parser sets before the node is used and eval() follows
// unchecked; Compare uses field, op and literal.
struct RecordFilter::Node {
    enum Kind { And, Or, Compare } kind = Compare;
    std::unique_ptr<Node> left, right;
    int field = -1;
    FilterOp op = FilterOp::Eq;
    Value literal;

    bool eval(const FieldGetter& get) const {
        switch (kind) {
            case And: return left->eval(get) && right->eval(get);
            case Or: return left->eval(get) || right->eval(get);
            case Compare: break;
        }
        const Value v = get(field);
        const bool vNull = v.isNull() || v.isEmpty();
        // Against a literal Null only = and <> have a meaning, "is Null" and "is not Null"; with
        // another operator no row matches.
        if (literal.isNull()) {
            if (op == FilterOp::Eq) return vNull;
            if (op == FilterOp::Ne) return !vNull;
            return false;
        }
        // A Null field fails every comparison with a value, <> included: City <> 'Rome' leaves out
        // the rows whose City is Null.
        if (vNull) return false;
        if (op == FilterOp::Like) return likeMatch(textOf(v), textOf(literal));
        const int c = compareForFilter(v, literal);
        switch (op) {
            case FilterOp::Eq: return c == 0;
            case FilterOp::Ne: return c != 0;
            case FilterOp::Lt: return c < 0;
            case FilterOp::Gt: return c > 0;
            case FilterOp::Le: return c <= 0;
            case FilterOp::Ge: return c >= 0;
            case FilterOp::Like: break;
        }
        return false;
    }
};

namespace {

using NodePtr = std::unique_ptr<RecordFilter::Node>;

NodePtr parseOr(Lexer& lx, std::string_view text, const FieldResolver& resolve);

NodePtr parsePrimary(Lexer& lx, std::string_view text, const FieldResolver& resolve) {
    // A parenthesis starts again at the lowest level, so in (a = 1 OR b = 2) AND c = 3 the OR is
    // settled inside the AND.
    if (lx.punct('(')) {
        NodePtr inner = parseOr(lx, text, resolve);
        if (!lx.punct(')')) badFilter(text, "a parenthesis is not closed");
        return inner;
    }
    auto n = std::make_unique<RecordFilter::Node>();
    n->kind = RecordFilter::Node::Compare;
    const std::string name = lx.identifier();
    n->field = resolve(name);
    n->op = lx.op();
    n->literal = lx.literal();
    return n;
}

NodePtr parseAnd(Lexer& lx, std::string_view text, const FieldResolver& resolve) {
    NodePtr left = parsePrimary(lx, text, resolve);
    // Chains lean to the left: a AND b AND c becomes And(And(a, b), c). An OR is not consumed here
    // and ends the chain, which makes AND bind tighter.
    while (lx.keyword("AND")) {
        auto n = std::make_unique<RecordFilter::Node>();
        n->kind = RecordFilter::Node::And;
        n->left = std::move(left);
        n->right = parsePrimary(lx, text, resolve);
        left = std::move(n);
    }
    return left;
}

NodePtr parseOr(Lexer& lx, std::string_view text, const FieldResolver& resolve) {
    NodePtr left = parseAnd(lx, text, resolve);
    while (lx.keyword("OR")) {
        auto n = std::make_unique<RecordFilter::Node>();
        n->kind = RecordFilter::Node::Or;
        n->left = std::move(left);
        n->right = parseAnd(lx, text, resolve);
        left = std::move(n);
    }
    return left;
}

}  // namespace

RecordFilter::RecordFilter(std::string_view text, const FieldResolver& resolve) {
    Lexer lx(text);
    root_ = parseOr(lx, text, resolve);
    // parseOr stops at the first token it cannot use, so without this check "a = 1 b = 2" would
    // pass as a = 1 alone.
    if (!lx.atEnd()) badFilter(text, "unexpected text after the condition");
}

RecordFilter::~RecordFilter() = default;

bool RecordFilter::matches(const FieldGetter& get) const { return root_->eval(get); }

std::vector<SortKey> parseSortKeys(std::string_view text, const FieldResolver& resolve) {
    std::vector<SortKey> keys;
    size_t start = 0;
    // The <= gives an empty text or the part after a trailing comma its own turn, where it is
    // refused as naming no field.
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string part(text.substr(start, comma - start));
        // Trim and split off ASC / DESC.
        auto b = part.find_first_not_of(' ');
        auto e = part.find_last_not_of(' ');
        if (b == std::string::npos) throw VbError(kBadFilter, "The sort order \"" + std::string(text) + "\" names no field.");
        part = part.substr(b, e - b + 1);
        bool desc = false;
        const std::string up = upperAscii(part);
        // The word is looked for together with the space before it, so that a field called DESC or
        // PRICEDESC keeps its whole name.
        if (up.size() > 5 && up.compare(up.size() - 5, 5, " DESC") == 0) {
            desc = true;
            part = part.substr(0, part.size() - 5);
        } else if (up.size() > 4 && up.compare(up.size() - 4, 4, " ASC") == 0) {
            part = part.substr(0, part.size() - 4);
        }
        e = part.find_last_not_of(' ');
        part = part.substr(0, e + 1);
        if (part.size() > 2 && part.front() == '[' && part.back() == ']') part = part.substr(1, part.size() - 2);
        keys.push_back({resolve(part), desc});
        start = comma + 1;
    }
    return keys;
}

int sortCompare(const Value& a, const Value& b) {
    const bool an = a.isNull() || a.isEmpty(), bn = b.isNull() || b.isEmpty();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const bool aNum = isNumeric(a), bNum = isNumeric(b);
    // A number goes before a text even when the text reads as a number. Leaving that to
    // compareForFilter would break the order the sort needs: 9 < "10" as numbers, "10" < "9" as
    // texts, yet "9" equals 9.
    if (aNum != bNum) return aNum ? -1 : 1;
    return compareForFilter(a, b);
}

}  // namespace corvanta
