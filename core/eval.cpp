// The evaluator: a scan steered by the set of token kinds that may come next turns the text into
// a flat term list (operands at even, operators at odd places); groups, function arguments, the
// operand of NOT and statements before ";" are nested evaluations on the same object. A reduction
// then applies the operator of highest priority to its neighbours until one value remains.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/eval.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// A failure of the evaluator's own, with its text.
struct EvalFailure {
    std::string text;
};
[[noreturn]] void fail(std::string text) { throw EvalFailure{std::move(text)}; }

// Nested evaluations deeper than this fail as the old stack did, instead of ending the program.
constexpr int kMaxDepth = 500;
constexpr size_t kMaxLength = 32767;

// The expected set: which kinds of token may come next.
enum Expect : unsigned {
    N = 1u << 0,  // a number
    A = 1u << 1,  // a word or a comparison sign
    f = 1u << 2,  // a name other than an operator word
    v = 1u << 3,  // a comparison sign or an operator word
    Q = 1u << 4,  // a "text" or #date# literal
    H = 1u << 5,  // an opening bracket
    Z = 1u << 6,  // operator characters
    o = 1u << 7,  // a one-character infix operator
    p = 1u << 8,  // ++ or --
    R = 1u << 9,  // a name only before an assignment operator
    X = 1u << 10, // the end
};

namespace after {
constexpr unsigned start = N | A | f | Q | H | Z | p;
constexpr unsigned number = A | v | Z | o | X;
constexpr unsigned literal = Z | o | A | v | X;
constexpr unsigned group = A | v | X | Z | o;
constexpr unsigned constant = A | o | v | X | Z;
constexpr unsigned variable = Z | p | o | A | f | v | R | X;
constexpr unsigned prefixedVariable = Z | o | A | v | f | R | X;
constexpr unsigned postfix = Z | o | X | A | v;
constexpr unsigned comparison = Z | p | A | f | N | H | Q;
constexpr unsigned plusMinus = A | f | N | H | Q | Z | p;
constexpr unsigned infix = A | f | N | H | Q;
constexpr unsigned prefix = A | f;
constexpr unsigned function = H;
constexpr unsigned notOperand = X;
}  // namespace after

// Operator words and comparison signs, four characters each, and the code of each slot.
constexpr std::string_view kWordSlots = "=   MOD OR  AND <>  <=  >=  <   >   XOR IMP EQV ";
constexpr std::string_view kWordCodes = "=~$@%{;<>#[]";
// The priority of an operator code is its place in this text (0 when absent).
constexpr std::string_view kPriorities = "[]#$@?;{><%=:&+-~\\*/|^";
constexpr std::string_view kOperatorChars = "+-:=*\\/^&";
constexpr std::string_view kAssignments[] = {"+=", "-=", "*=", "/=", "\\=", "^=", ":=", "&="};
constexpr std::string_view kConstants[] = {"TRUE", "FALSE", "NOW", "DATE", "TIME", "CURDIR"};

int priority(char code) {
    const size_t at = kPriorities.find(code);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool isAssignment(std::string_view s) {
    for (auto a : kAssignments)
        if (s == a) return true;
    return false;
}

char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// One element of the term list: an operand value, a variable reference ("~NAME" with an optional
// mark "~++", "~--", "~+!", "~-!") or an operator code.
struct Term {
    enum Kind { Operand, Ref, Op } kind = Operand;
    Value value;
    std::string text;  // the reference or the operator
};

std::string refName(const std::string& ref) {
    int16_t pos = 1;
    return Eval::Token(ref, 1, "~", pos);
}

std::string refMark(const std::string& ref) {
    const size_t second = ref.find('~', 1);
    return second == std::string::npos ? std::string() : ref.substr(second);
}

// Logical on booleans, bitwise on numbers.
Value logical(char code, const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value::null();
    auto apply = [code](int64_t x, int64_t y) -> int64_t {
        switch (code) {
        case '@': return x & y;
        case '$': return x | y;
        case '#': return x ^ y;
        case ']': return ~(x ^ y);
        default: return ~x | y;  // '[' implication
        }
    };
    if (a.type() == VType::Boolean && b.type() == VType::Boolean)
        return Value(apply(a.boolean() ? -1 : 0, b.boolean() ? -1 : 0) != 0);
    return Value(static_cast<int32_t>(apply(CLng(a), CLng(b))));
}

Value power(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value::null();
    const double x = CDbl(a), y = CDbl(b);
    if ((x == 0.0 && y < 0.0) || (x < 0.0 && y != std::floor(y))) throwInvalidProcedureCall();
    const double r = std::pow(x, y);
    if (!std::isfinite(r)) throwOverflow();
    return Value(r);
}

Value applyOperator(char code, const Value& l, const Value& r) {
    switch (code) {
    case '[': case ']': case '#': case '$': case '@': return logical(code, l, r);
    case ';': return ge(l, r);
    case '{': return le(l, r);
    case '>': return gt(l, r);
    case '<': return lt(l, r);
    case '%': return ne(l, r);
    case '=': return eq(l, r);
    case '&': return concat(l, r);
    case '+': return l + r;
    case '-': return l - r;
    case '~': return mod(l, r);
    case '\\': return intDiv(l, r);
    case '*': return l * r;
    case '/': return l / r;
    case '^': return power(l, r);
    default: return l;  // the filler of a lone operand
    }
}

Value negate(const Value& v) {
    if (v.isNull()) return v;
    if (v.type() == VType::Boolean) return Value(!v.boolean());
    return Value(static_cast<int32_t>(~CLng(v)));
}

}  // namespace

Value Eval::nested(std::string_view expression, bool& failed) {
    Value v = EvalExpr(expression);
    if (error_) failed = true;  // an earlier failure survives later successful groups
    return v;
}

Value Eval::EvalExpr(std::string_view expression, const std::vector<EvalItem>& pairs) {
    error_ = false;
    errDescription_.clear();
    if (depth_ >= kMaxDepth) {
        error_ = true;
        errDescription_ = "Out of stack space";
        return Value();
    }
    ++depth_;
    Value result;
    try {
        result = evaluate(expression, pairs);
    } catch (const EvalFailure& e) {
        error_ = true;
        errDescription_ = e.text;
        result = Value();
    } catch (const VbError& e) {
        error_ = true;
        errDescription_ = e.description();
        result = Value();
    } catch (const std::exception& e) {
        error_ = true;
        errDescription_ = e.what();
        result = Value();
    }
    --depth_;
    return result;
}

Value Eval::evaluate(std::string_view expression, const std::vector<EvalItem>& pairs) {
    // Trim spaces at both ends.
    size_t b = 0, e = expression.size();
    while (b < e && expression[b] == ' ') ++b;
    while (e > b && expression[e - 1] == ' ') --e;
    const std::string text(expression.substr(b, e - b));
    if (text.empty()) return Value();
    if (text.size() > kMaxLength) throwOverflow();
    if (pairs.size() >= 2) {
        EvalList list;
        list.allocated = true;
        list.items = pairs;
        SetVarPairs(list);
    }

    const size_t len = text.size();
    unsigned expect = after::start;
    std::vector<Term> terms;
    bool minus = false;          // a minus sign waits for the next number or group
    std::string prefixMark;      // "~+!" or "~-!" waits for the next variable
    std::string functionName;    // a function name waits for its brackets
    bool comparison = false;     // the expression holds a comparison or logical operator
    bool nestedFailed = false;
    size_t statementStart = 0;
    size_t i = 0;  // 0-based position of the next character

    auto has = [&](unsigned bits) { return (expect & bits) == bits; };
    auto at = [&](size_t k) { return k < len ? up(text[k]) : ' '; };
    auto appendValue = [&](Value val) { terms.push_back(Term{Term::Operand, std::move(val), {}}); };
    auto appendOp = [&](std::string code) { terms.push_back(Term{Term::Op, Value(), std::move(code)}); };
    // The numeric test of a group or function value: numbers become doubles, a pending minus
    // sign negates them.
    auto appendGroupValue = [&](Value val) {
        if (IsNumeric(val)) {
            double d = CDbl(val);
            if (minus) d = d == 0.0 ? 0.0 : -d;
            val = Value(d);
        }
        minus = false;
        appendValue(std::move(val));
    };

    while (i < len) {
        while (i < len && text[i] == ' ') ++i;
        if (i >= len) break;
        const char c = at(i);

        // a. Statement separator: the statement is evaluated for its assignments.
        if (c == ';') {
            nested(std::string_view(text).substr(statementStart, i - statementStart), nestedFailed);
            ++i;
            statementStart = i;
            expect = after::start;
            terms.clear();
            continue;
        }

        // b. Number: "." and "," are both decimal points.
        if (has(N) && std::string_view("0123456789.,").find(c) != std::string_view::npos) {
            std::string digits = minus ? "-" : "";
            while (i < len && std::string_view("0123456789.,").find(text[i]) != std::string_view::npos) {
                digits += text[i] == ',' ? '.' : text[i];
                ++i;
            }
            appendValue(Value(CDbl(Value(digits))));
            minus = false;
            expect = after::number;
            continue;
        }

        // c. Word: a name, an operator word or a comparison sign.
        if (has(A) && (IsAlpha(c) || c == '<' || c == '=' || c == '>')) {
            std::string word;
            if (has(v)) {
                while (i < len && (text[i] == '<' || text[i] == '=' || text[i] == '>')) word += text[i++];
            }
            if (word.empty() && IsAlpha(c)) {
                while (i < len && (IsAlpha(text[i]) || std::isdigit(static_cast<unsigned char>(text[i])))) word += up(text[i++]);
            }
            if (word.empty()) fail(std::string(1, c) + "   NOT Expected!!");

            std::string slot = word.substr(0, 4);
            slot.resize(4, ' ');
            size_t found = std::string_view::npos;
            for (size_t k = 0; k < kWordCodes.size(); ++k)
                if (kWordSlots.substr(4 * k, 4) == slot) found = k;
            if (found != std::string_view::npos) {
                if (!has(v)) fail("No comparison Operand expected\n" + word);
                appendOp(std::string(1, kWordCodes[found]));
                if (word != "MOD") comparison = true;
                expect = after::comparison;
                continue;
            }
            if (!has(f)) fail("No Function Or MemVar Expected\n" + word);

            if (word == "NOT") {
                // NOT applies to everything that follows it.
                appendValue(negate(nested(std::string_view(text).substr(i), nestedFailed)));
                i = len;
                expect = after::notOperand;
                comparison = true;
                continue;
            }
            bool constant = false;
            for (auto k : kConstants) constant = constant || word == k;
            if (constant) {
                if (word == "TRUE" || word == "FALSE") {
                    appendValue(Value(word == "TRUE"));
                    minus = false;
                } else {
                    appendGroupValue(EvalFunc(std::string(), word, nestedFailed));
                }
                expect = after::constant;
                continue;
            }
            if (std::find(functions_.begin(), functions_.end(), word) != functions_.end()) {
                functionName = word;
                expect = after::function;
                continue;
            }
            // A variable: stored already, or about to be assigned.
            size_t k = i;
            while (k < len && text[k] == ' ') ++k;
            const bool assigned = isAssignment(std::string_view(text).substr(k, std::min<size_t>(2, len - k)));
            const EvalItem stored = GetMemVar("~" + word);
            if (!assigned && (has(R) || (stored.value.isEmpty() && !stored.isList())))
                fail("Function Or Memvar NOT declared\n( " + word + " )");
            terms.push_back(Term{Term::Ref, Value(), "~" + word + prefixMark});
            if (prefixMark.empty()) {
                expect = after::variable;
            } else {
                prefixMark.clear();
                expect = after::prefixedVariable;
            }
            continue;
        }

        // d. Operator characters.
        if (has(Z) && kOperatorChars.find(c) != std::string_view::npos && i + 1 < len) {
            std::string op(1, c);
            if (kOperatorChars.find(text[i + 1]) != std::string_view::npos) op += text[i + 1];
            if (op == "-+" || op == "+-") op.resize(1);
            if (has(p) && (op == "++" || op == "--")) {
                i += 2;
                if (!terms.empty() && terms.size() % 2 == 1 && terms.back().kind == Term::Ref) {
                    terms.back().text += "~" + op;
                    expect = after::postfix;
                } else {
                    prefixMark = std::string("~") + op[0] + "!";
                    expect = after::prefix;
                }
                continue;
            }
            if (op == "--" && !minus && i + 2 < len) {
                minus = true;
                i += 1;  // the second "-" is read again
                continue;
            }
            if (isAssignment(op) && i + 2 < len) {
                appendOp(op);
                i += 2;
                expect = after::infix;
                continue;
            }
            if (op.size() == 1 && has(o)) {
                appendOp(op);
                i += 1;
                expect = (op == "+" || op == "-") ? after::plusMinus : after::infix;
                continue;
            }
            if (op == "-" && !minus) {
                minus = true;
                i += 1;
                continue;
            }
            fail(op + " NOT Expected!!");
        }

        // e. Text literal, as written; f. date literal.
        if (has(Q) && (c == '"' || c == '#')) {
            const size_t close = text.find(c, i + 1);
            if (close == std::string::npos)
                fail(c == '"' ? "String Not Completed!\n( \" ) " : "String Not Completed!\n( # ) ");
            const std::string body = text.substr(i + 1, close - i - 1);
            if (c == '#') {
                appendValue(Value(CDate(Value(body))));
            } else if (!body.empty() && body[0] == '~') {
                // A text that begins with "~" is read as a variable reference.
                terms.push_back(Term{Term::Ref, Value(), "~" + std::string(body.substr(1))});
            } else {
                appendValue(Value(body));
            }
            i = close + 1;
            expect = after::literal;
            continue;
        }

        // g. Bracketed group or function arguments.
        if (has(H) && c == '(') {
            int depth = 0;
            size_t k = i;
            for (; k < len; ++k) {
                if (text[k] == '(') ++depth;
                else if (text[k] == ')' && --depth == 0) break;
            }
            if (k >= len) fail("Different Number of Brackets");
            const std::string inner = text.substr(i + 1, k - i - 1);
            Value val;
            if (!functionName.empty()) {
                const std::string name = std::move(functionName);
                functionName.clear();
                val = EvalFunc(inner, name, nestedFailed);
            } else {
                val = nested(inner, nestedFailed);
            }
            appendGroupValue(std::move(val));
            i = k + 1;
            expect = after::group;
            continue;
        }

        // h. Anything else.
        if (expect == after::function) fail("Brackets Expected");
        if (c == '\'') break;  // the rest is a comment
        if (c == '-' && !minus) {
            minus = true;
            ++i;
            continue;
        }
        fail(std::string(1, c) + "   Not Expected");
    }

    if (!has(X)) fail("Error in Expression");
    if (terms.size() == 1) {
        appendOp("XX");
        appendValue(Value(std::string()));
    }

    // Reduction.
    auto storedUnder = [&](const Term& t) -> Value {
        if (t.kind != Term::Ref) return t.value;
        return GetMemVar(t.text).value;  // a reference with a mark is stored under no key: empty
    };
    auto resolve = [&](const Term& t, const Term& other, bool left) -> Value {
        if (t.kind != Term::Ref) return t.value;
        const std::string key = "~" + refName(t.text);
        const std::string mark = refMark(t.text);
        EvalItem item = GetMemVar(key);
        if (item.isList()) throwTypeMismatch();
        Value val = item.value;
        if (mark == "~++" || mark == "~+!") SetMemVar(key, val + Value(static_cast<int16_t>(1)));
        if (mark == "~--" || mark == "~-!") SetMemVar(key, val - Value(static_cast<int16_t>(1)));
        if (mark == "~+!" || mark == "~-!") val = GetMemVar(key).value;
        if (val.isEmpty()) {
            SetMemVar(key, Value(static_cast<int16_t>(0)));
            const Value o = storedUnder(other);
            val = left ? ZeroOf(o) : ZeroOf(ZeroOf(o));
        }
        return val;
    };
    while (terms.size() > 1) {
        int best = 1;
        size_t chosen = 1;
        for (size_t k = 1; k < terms.size(); k += 2) {
            const std::string& op = terms[k].text;
            const int pr = priority(op.empty() ? ' ' : op[0]);
            if (op.size() == 2 && pr > best) {
                best = 13;
                chosen = k;
            } else if ((pr == 16 && best == 15) || (pr == 20 && best == 19)) {
                best = pr;  // "+" with "-" and "*" with "/" are one level, left to right
            } else if (pr > best) {
                best = pr;
                chosen = k;
            }
        }
        const Term& lt = terms[chosen - 1];
        const Term& rt = terms[chosen + 1];
        const std::string op = terms[chosen].text;
        const Value right = resolve(rt, lt, false);
        const Value left = resolve(lt, rt, true);
        const std::string target = lt.kind == Term::Ref ? "~" + refName(lt.text) : std::string();
        Value result;
        if (op == ":" || op == ":=") {
            result = right;
            if (!target.empty()) SetMemVar(target, right);
        } else {
            result = applyOperator(op.size() == 1 || isAssignment(op) ? op[0] : '\0', left, right);
            if (isAssignment(op) && !target.empty()) SetMemVar(target, result);
        }
        terms[chosen - 1] = Term{Term::Operand, std::move(result), {}};
        terms.erase(terms.begin() + static_cast<long>(chosen), terms.begin() + static_cast<long>(chosen) + 2);
    }

    Value result = terms.front().value;
    if (returnBoolean_ && comparison) result = Value(isTrue(ne(result, Value(static_cast<int16_t>(0)))));
    if (nestedFailed) {
        // A failed group, argument or statement fails the whole evaluation, which still
        // returns the value it computed.
        error_ = true;
        errDescription_ = "Error In Expression";
    }
    return result;
}

bool Eval::IsAlpha(char c) {
    const char u = up(c);
    return u >= 'A' && u <= 'Z';
}

Value Eval::ZeroOf(const Value& val) {
    switch (val.type()) {
    case VType::Long:
    case VType::Double:
    case VType::Currency: return Value(0.0);
    case VType::Date: return Value(Date{0.0});
    case VType::String: return Value(std::string());
    case VType::Boolean: return Value(false);
    default: return Value("0");
    }
}

std::string Eval::StripQuotes(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    int32_t newLen = -1;
    const std::string cut = FixSize(s.substr(b, e - b), newLen, " ");
    return cut.size() > 1 ? cut.substr(1) : std::string();
}

}  // namespace corvanta
