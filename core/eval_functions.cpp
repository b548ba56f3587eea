// The evaluator's 30 built-in functions, one table, and the reading of their arguments.
#include <cmath>
#include <cstring>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QString>

#include "core/eval.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// The function list as the old class built it: one text walked field by field.
constexpr const char* kFunctionText =
    "INT^FIX^ABS^ATN^COS^EXP^LOG^RND^SGN^SIN^SQR^TAN^CHR^VAL^LEN^"
    "DATE^NOW^TIME^CURDIR^STR^FORMAT^INSTR^STRING^COUNTCHR^IIF^ASC^RUP^MYROUND^CDATE^CSTR";

// Numeric functions give Null for Null, as the old ones did.
Value numeric(const Value& v, const std::function<double(double)>& fn) {
    // Null is passed back before CDbl sees it. The callers' lambdas use NAN to report an argument
    // outside their domain, so LOG of 0 ends as an invalid procedure call and not as the overflow
    // an infinite result raises. EXP of 1000 is infinite and does overflow.
    if (v.isNull()) return v;
    const double r = fn(CDbl(v));
    if (std::isnan(r)) throwInvalidProcedureCall();
    if (std::isinf(r)) throwOverflow();
    return Value(r);
}

// Text is turned into a Double before Int or Fix gets it; a value of another type is handed over
// unconverted.
Value wholeOf(const Value& v, Value (*fn)(const Value&)) {
    if (v.isNull()) return v;
    return fn(v.isString() ? Value(CDbl(v)) : v);
}

// One character of the ANSI code page as text (the Latin-1 range of it).
std::string charText(int32_t code) {
    // Codes 128 to 255 go through QChar and come out as UTF-8, so one character can take two
    // bytes: 233 gives the bytes C3 A9.
    if (code < 0 || code > 255) throwInvalidProcedureCall();
    if (code < 128) return std::string(1, static_cast<char>(code));
    return QString(QChar(static_cast<char16_t>(code))).toStdString();
}

// The reverse of charText: the UTF-8 text is decoded first, so a two-byte character gives its one
// code. A character above 255 gives 63, the code of "?".
int16_t firstCode(const std::string& s) {
    if (s.empty()) throwInvalidProcedureCall();
    const QString q = QString::fromStdString(s);
    const char16_t u = q.isEmpty() ? 0 : q.at(0).unicode();
    return static_cast<int16_t>(u <= 255 ? u : '?');
}

// The leading space holds the place of a minus sign: 5 gives " 5" and -5 gives "-5". RUP also uses
// this text, to look for a decimal point.
std::string strOf(const Value& v) {
    const double d = CDbl(v);
    const std::string t = doubleText(d);
    return d >= 0 ? " " + t : t;
}

Date today() {
    const QDate d = QDate::currentDate();
    return Date::fromParts(d.year(), d.month(), d.day());
}

}  // namespace

// Token leaves pos just after the "^" it stopped at, so each call continues where the last one
// ended: "INT" is read from 1 and leaves pos at 5. After the last name pos is past the end of the
// text, which ends the loop.
Eval::Eval() {
    const std::string text = kFunctionText;
    int16_t pos = 1;
    while (static_cast<size_t>(pos) < text.size()) functions_.push_back(Token(text, 0, "^", pos));
}

// The table is built anew on each call, but its bodies are lambdas that read their arguments only
// when run, so just the matching function evaluates anything. The name is compared exactly and
// must come in upper case. A new function needs a row here and its name in kFunctionText.
Value Eval::EvalFunc(const std::string& args, const std::string& name, bool& failed) {
    auto one = [&] { return nested(args, failed); };
    auto arg = [&](int16_t no, bool required) { return nested(GetArg(args, no, required, name), failed); };

    struct Function {
        const char* name;
        std::function<Value()> body;
    };
    const Function table[] = {
        {"INT", [&] { return wholeOf(one(), &Int); }},
        {"FIX", [&] { return wholeOf(one(), &Fix); }},
        {"ABS", [&] { return numeric(one(), [](double d) { return std::fabs(d); }); }},
        {"ATN", [&] { return numeric(one(), [](double d) { return std::atan(d); }); }},
        {"COS", [&] { return numeric(one(), [](double d) { return std::cos(d); }); }},
        {"EXP", [&] { return numeric(one(), [](double d) { return std::exp(d); }); }},
        {"LOG", [&] { return numeric(one(), [](double d) { return d > 0 ? std::log(d) : NAN; }); }},
        {"RND", [&] { const Value v = one(); return Value(static_cast<double>(rnd(v.isEmpty() ? 1.0 : CDbl(v)))); }},
        {"SGN", [&] {
             // The argument is evaluated once and kept, because an expression may hold an
             // assignment that must not run twice.
             const Value v = one();
             if (v.isNull()) return v;
             const double d = CDbl(v);
             return Value(static_cast<int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
         }},
        {"SIN", [&] { return numeric(one(), [](double d) { return std::sin(d); }); }},
        {"SQR", [&] { return numeric(one(), [](double d) { return d >= 0 ? std::sqrt(d) : NAN; }); }},
        {"TAN", [&] { return numeric(one(), [](double d) { return std::tan(d); }); }},
        {"CHR", [&] { return Value(charText(CLng(one()))); }},
        {"VAL", [&] { return Value(Val(textOf(one()))); }},
        {"LEN", [&] { return Value(static_cast<int32_t>(QString::fromStdString(textOf(one())).size())); }},
        {"DATE", [&] { return Value(today()); }},
        {"NOW", [&] {
             // Date and time come from a single reading of the clock, so they cannot fall on two
             // sides of midnight.
             const QDateTime n = QDateTime::currentDateTime();
             return Value(Date::fromParts(n.date().year(), n.date().month(), n.date().day(), n.time().hour(),
                                          n.time().minute(), n.time().second()));
         }},
        {"TIME", [&] {
             // 30 December 1899 is day zero of this date type, so the value holds only the time of
             // day.
             const QTime t = QTime::currentTime();
             return Value(Date::fromParts(1899, 12, 30, t.hour(), t.minute(), t.second()));
         }},
        {"CURDIR", [&] { return Value(QDir::currentPath().toStdString()); }},
        {"STR", [&] { return Value(strOf(one())); }},
        {"FORMAT", [&] {
             // The value is evaluated as an expression, but the pattern is taken as written, less
             // its quotes, and may be left out.
             const Value v = arg(1, true);
             return Value(Format(v, StripQuotes(GetArg(args, 2, false, name))));
         }},
        {"INSTR", [&] {
             const std::string sought = textOf(arg(2, true));  // the second is taken first
             const std::string text = textOf(arg(1, true));
             // The position found counts from 0 and the result from 1, with 0 for not found: "l"
             // in "hello" is found at 2 and gives 3.
             const size_t at = text.find(sought);
             return Value(static_cast<int32_t>(at == std::string::npos ? 0 : at + 1));
         }},
        {"STRING", [&] {
             // A count of 0 gives an empty text, yet the second argument must still not be empty.
             const int32_t count = CLng(arg(1, true));
             const std::string text = textOf(arg(2, true));
             if (count < 0 || text.empty()) throwInvalidProcedureCall();
             return Value(std::string(static_cast<size_t>(count), text[0]));
         }},
        {"COUNTCHR", [&] {
             const std::string text = textOf(arg(1, true));
             const std::string sought = textOf(arg(2, true));
             int32_t start = 1;
             return Value(CountChr(text, sought, start));
         }},
        {"IIF", [&] {
             // Null counts as false. Only the chosen branch is evaluated, so an assignment in the
             // other one has no effect.
             const Value cond = arg(1, true);
             const bool yes = !cond.isNull() && CBool(cond);
             return arg(yes ? 2 : 3, false);
         }},
        {"ASC", [&] { return Value(firstCode(textOf(one()))); }},
        {"RUP", [&] {
             // Rounds up by adding 1 to the whole part when the number's text shows a decimal
             // point: 2.1 gives 2 + 1 = 3, while 2 stays 2.
             const Value v = one();
             const Value whole = wholeOf(v, &Int);
             return strOf(v).find('.') != std::string::npos ? whole + Value(static_cast<int16_t>(1)) : whole;
         }},
        {"MYROUND", [&] {
             const Value v = arg(1, true);
             const int places = CInt(arg(2, true));
             if (places < 0 || places > 20) throwInvalidProcedureCall();
             // The small addition lifts a value lying on a half above it before Round decides:
             // 1.125 to 2 places becomes 1.1251 and gives 1.13.
             return Round(Value(CDbl(v) + 1.0 / std::pow(10.0, places + 2)), places);
         }},
        {"CDATE", [&] { return Value(CDate(Value(args))); }},
        {"CSTR", [&] { return Value(CStr(one())); }},
    };
    for (const auto& fn : table)
        if (name == fn.name) return fn.body();
    throwInvalidProcedureCall();
}

// Splits at commas, then joins pieces until parentheses and quotes balance. For "a,b",2 the first
// piece is "a with one quote, so the comma Token consumed is put back and the next piece completes
// "a,b" as argument 1. Arguments count from 1, and reading stops at the one wanted, so an unclosed
// argument after it raises nothing.
std::string Eval::GetArg(const std::string& args, int16_t argNo, bool required, const std::string& name) {
    int16_t pos = 1;
    int16_t count = 0;
    std::string current;
    bool open = false;
    bool found = false;
    auto tally = [&](char ch) {
        int32_t start = 1;
        return CountChr(current, std::string(1, ch), start);
    };
    while (static_cast<size_t>(pos) <= args.size()) {
        current += Token(args, 0, ",", pos);
        if (tally('(') != tally(')') || tally('"') % 2 == 1) {
            current += ",";
            open = true;
            continue;
        }
        open = false;
        ++count;
        if (count == argNo) {
            found = true;
            break;
        }
        current.clear();
    }
    // Still open here means the text ran out inside an argument. It was not counted yet, hence
    // count + 1 in the message.
    if (open)
        throw VbError(vberr::InvalidProcedureCall,
                      name + " error  ( \" ) in Argument ( " + std::to_string(count + 1) + " )");
    const std::string result = found ? current : std::string();
    if (result.empty() && required)
        throw VbError(vberr::InvalidProcedureCall,
                      name + " Argument ( " + std::to_string(argNo) + " ) not given");
    return result;
}

// The old generator: a 24-bit linear congruence; a negative argument reseeds from its bits, 0
// repeats the last number, anything else gives the next one.
float Eval::rnd(double arg) {
    // Returns the last number without moving the seed; before any draw that is 0.
    if (arg == 0.0) return rndLast_;
    if (arg < 0.0) {
        const float f = static_cast<float>(arg);
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        // The top byte of the single's bits is added to the low 24, so sign and exponent count
        // too: -1 is BF800000 and seeds 8000BF. The step below still runs, so the same negative
        // argument gives the same number each time.
        rndSeed_ = (bits + (bits >> 24)) & 0xFFFFFFu;
    }
    // The product may wrap at 32 bits without harm, since only the low 24 bits are kept.
    rndSeed_ = (rndSeed_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    // A 24-bit seed fits a float exactly, so the result is at least 0 and stays below 1.
    rndLast_ = static_cast<float>(rndSeed_) / 16777216.0f;
    return rndLast_;
}

}  // namespace corvanta
