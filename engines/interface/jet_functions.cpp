// The old database dialect's functions, registered on every connection so that queries keep
// their meaning: Nz, UCase, LCase, Mid, Left, Right, Len, Trim, LTrim, RTrim, CDbl, CLng, CInt,
// CStr, Str, Val, Hex, Space, Chr, Int, Fix, Format. Left and Right are words of SQLite's grammar, so
// queries call them quoted: "Left"(NAME, 3).
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// Turns one SQLite argument into a Value by its storage class. Text and blobs share the default
// branch, so a blob is read as text.
Value fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return Value::null();
        case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
        default: {
            // The text is asked for before its byte count, because sqlite3_value_text may convert
            // the value and the count must be that of the converted form. The count, not a
            // terminator, sets the length, so embedded NULs stay.
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v))));
        }
    }
}

// Hands a result back in one of SQLite's own types. Currency and Decimal go out as doubles, so
// digits beyond a double's precision are lost on the way. Empty and Null both become NULL.
void toSqlite(sqlite3_context* ctx, const Value& v) {
    switch (v.type()) {
        case VType::Empty:
        case VType::Null: sqlite3_result_null(ctx); break;
        // True is -1 in the old dialect, not SQLite's 1, so a comparison with -1 holds.
        case VType::Boolean: sqlite3_result_int(ctx, v.boolean() ? -1 : 0); break;
        case VType::Integer: sqlite3_result_int(ctx, v.integer()); break;
        case VType::Long: sqlite3_result_int(ctx, v.longValue()); break;
        case VType::Double: sqlite3_result_double(ctx, v.dbl()); break;
        case VType::Currency: sqlite3_result_double(ctx, v.currency().toDouble()); break;
        case VType::Decimal: sqlite3_result_double(ctx, v.decimal().toDouble()); break;
        case VType::Date: {
            const std::string t = v.date().toIso();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; t is gone at the end of this
            // block.
            sqlite3_result_text(ctx, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case VType::String:
            sqlite3_result_text(ctx, v.str().c_str(), static_cast<int>(v.str().size()), SQLITE_TRANSIENT);
            break;
    }
}

// Code points of a UTF-8 text, for the character-counting functions.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 110 is two bytes, 1110 three, 11110 four. A
        // stray byte counts as one character of its own value, so malformed text never stops the
        // loop.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, which keeps the reads
        // below inside s.
        if (i + static_cast<size_t>(len) > s.size()) len = 1;
        // The mask strips the length bits from the lead byte. For C3 A9 len is 2, the mask 1F
        // leaves 3, and the next byte adds its low six bits: (3 << 6) | 29 hex = E9.
        char32_t cp = len == 1 ? c : static_cast<char32_t>(c & (0x7F >> len));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The inverse of decode for well-formed text: E9 becomes C0 | 3 and 80 | 29 hex, so C3 A9 again. A
// stray byte of 80 hex or more that decode took as a character comes out as two bytes.
std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

using Fn = Value (*)(int argc, const Value* args);

// One SQL function: the name queries call it by, the argument counts it takes, and a captureless
// lambda that computes it. The lambda may read a[1] or a[2] only after checking argc, unless
// minArgs covers it.
struct Entry {
    const char* name;
    int minArgs;
    int maxArgs;
    Fn fn;
};

bool anyNull(int argc, const Value* a) {
    for (int i = 0; i < argc; ++i)
        if (a[i].isNull()) return true;
    return false;
}

std::string caseMapped(const std::string& s, bool toUpper) {
    std::string r = s;
    // Works byte by byte. The casts to unsigned char are needed because toupper and tolower are
    // undefined for negative values, which bytes of multi-byte characters would be where char is
    // signed.
    for (auto& c : r) c = static_cast<char>(toUpper ? std::toupper(static_cast<unsigned char>(c))
                                                     : std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Strips blanks only; tabs and line ends stay. The b < e and e > b tests stop a text of nothing
// but blanks at the empty string.
std::string trimmed(const std::string& s, bool left, bool right) {
    size_t b = 0, e = s.size();
    if (left) while (b < e && s[b] == ' ') ++b;
    if (right) while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// Registration passes SQLite the address of each entry, so the table must outlive every
// connection; its static storage sees to that. An entry replaces a SQLite built-in of the same
// name and argument count only: Trim with one argument is this one, while SQLite's two-argument
// trim remains.
const Entry kFunctions[] = {
    {"Nz", 1, 2, [](int argc, const Value* a) { return a[0].isNull() ? (argc > 1 ? a[1] : Value("")) : a[0]; }},
    {"UCase", 1, 1, [](int, const Value* a) { return a[0].isNull() ? a[0] : Value(caseMapped(textOf(a[0]), true)); }},
    {"LCase", 1, 1, [](int, const Value* a) { return a[0].isNull() ? a[0] : Value(caseMapped(textOf(a[0]), false)); }},
    {"Trim", 1, 1, [](int, const Value* a) { return a[0].isNull() ? a[0] : Value(trimmed(textOf(a[0]), true, true)); }},
    {"LTrim", 1, 1, [](int, const Value* a) { return a[0].isNull() ? a[0] : Value(trimmed(textOf(a[0]), true, false)); }},
    {"RTrim", 1, 1, [](int, const Value* a) { return a[0].isNull() ? a[0] : Value(trimmed(textOf(a[0]), false, true)); }},
    {"Len", 1, 1, [](int, const Value* a) {
         return a[0].isNull() ? a[0] : Value(static_cast<int32_t>(decode(textOf(a[0])).size()));
     }},
    {"Mid", 2, 3, [](int argc, const Value* a) {
         // A Null in any argument gives Null before the numbers are converted or checked.
         if (anyNull(argc, a)) return a[0].isNull() ? a[0] : Value::null();
         const auto s = decode(textOf(a[0]));
         const int32_t start = CLng(a[1]);
         if (start < 1) throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
         // A start past the end is no error and gives an empty text. It must be caught before the
         // subtraction below, which would wrap around for a start well past the end.
         if (static_cast<size_t>(start) > s.size()) return Value("");
         size_t len = s.size() - static_cast<size_t>(start - 1);
         if (argc > 2) {
             const int32_t n = CLng(a[2]);
             if (n < 0) throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
             // Mid of "abcdef" from 3 for 2: start - 1 is 2, four characters remain, the smaller
             // of 4 and 2 is taken, and the result is "cd". A length beyond the end takes what is
             // left.
             len = std::min(len, static_cast<size_t>(n));
         }
         return Value(encode(s.substr(static_cast<size_t>(start - 1), len)));
     }},
    {"Left", 2, 2, [](int argc, const Value* a) {
         if (anyNull(argc, a)) return Value::null();
         const auto s = decode(textOf(a[0]));
         const int32_t n = CLng(a[1]);
         // Checked before the cast to size_t, where a negative count would turn into a huge one
         // and return the whole text.
         if (n < 0) throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
         return Value(encode(s.substr(0, std::min(s.size(), static_cast<size_t>(n)))));
     }},
    {"Right", 2, 2, [](int argc, const Value* a) {
         if (anyNull(argc, a)) return Value::null();
         const auto s = decode(textOf(a[0]));
         const int32_t n = CLng(a[1]);
         if (n < 0) throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
         const size_t k = std::min(s.size(), static_cast<size_t>(n));
         // Right of "abcdef" for 2 starts at 6 - 2 = 4 and gives "ef". As k is capped at the
         // text's size, a larger count gives the whole text instead of wrapping around.
         return Value(encode(s.substr(s.size() - k)));
     }},
    {"CDbl", 1, 1, [](int, const Value* a) { return Value(CDbl(a[0])); }},
    {"CLng", 1, 1, [](int, const Value* a) { return Value(CLng(a[0])); }},
    {"CInt", 1, 1, [](int, const Value* a) { return Value(CInt(a[0])); }},
    {"CStr", 1, 1, [](int, const Value* a) { return Value(CStr(a[0])); }},
    {"Str", 1, 1, [](int, const Value* a) {
         if (a[0].isNull()) return a[0];
         // The old Str: a leading blank holds the place of the sign of a non-negative number.
         const double d = CDbl(a[0]);
         // A text argument is written anew from the number it converts to; other types keep their
         // own text form.
         std::string t = textOf(a[0].isString() ? Value(d) : a[0]);
         return Value(d >= 0 ? " " + t : t);
     }},
    {"Val", 1, 1, [](int, const Value* a) { return Value(Val(textOf(a[0]))); }},
    {"Hex", 1, 1, [](int, const Value* a) {
         if (a[0].isNull()) return a[0];
         char buf[16];
         // Through uint32_t a negative number shows its two's complement: -1 gives FFFFFFFF, 255
         // gives FF. Eight digits and the terminator are the most buf has to hold.
         std::snprintf(buf, sizeof buf, "%X", static_cast<uint32_t>(CLng(a[0])));
         return Value(std::string(buf));
     }},
    {"Space", 1, 1, [](int, const Value* a) {
         if (a[0].isNull()) return a[0];
         const int32_t n = CLng(a[0]);
         if (n < 0) throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
         return Value(std::string(static_cast<size_t>(n), ' '));
     }},
    {"Chr", 1, 1, [](int, const Value* a) {
         const int32_t n = CLng(a[0]);
         if (n < 0 || n > 255) throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
         // Single-byte code page: Latin-1 code points.
         return Value(encode(std::u32string(1, static_cast<char32_t>(n))));
     }},
    {"Int", 1, 1, [](int, const Value* a) { return Int(a[0]); }},
    {"Fix", 1, 1, [](int, const Value* a) { return Fix(a[0]); }},
    {"Format", 1, 2, [](int argc, const Value* a) {
         // Format itself answers "" for Null; in a query the Null is passed on instead.
         if (a[0].isNull()) return Value::null();
         Value v = a[0];
         // Dates come out of the database as ISO text: format them as dates.
         if (v.isString()) {
             Date d;
             // Text that does not parse as an ISO date stays text.
             if (Date::parseIso(v.str(), d)) v = Value(d);
         }
         return Value(Format(v, argc > 1 ? textOf(a[1]) : std::string()));
     }},
};

// The one callback SQLite calls for all the functions; the user data says which entry is meant.
// argc lies between the entry's minArgs and maxArgs, because only those counts are registered.
void dispatch(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* e = static_cast<const Entry*>(sqlite3_user_data(ctx));
    std::vector<Value> args;
    args.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(fromSqlite(argv[i]));
    // A C++ exception must not pass through SQLite's C frames. It ends here as an SQL error led by
    // the function's name, and the statement fails with that text.
    try {
        toSqlite(ctx, e->fn(argc, args.data()));
    } catch (const std::exception& ex) {
        const std::string msg = std::string(e->name) + ": " + ex.what();
        // SQLite copies the message, so the local string may go.
        sqlite3_result_error(ctx, msg.c_str(), -1);
    }
}

}  // namespace

void Database::registerFunctions() {
    for (const Entry& e : kFunctions) {
        // SQLite looks functions up by name and argument count, so Mid is registered twice, for 2
        // and for 3; a query with another count fails when it is prepared. The deterministic flag
        // promises the same result for the same arguments, so a function that reads a clock or
        // other state must not join the table under it.
        for (int n = e.minArgs; n <= e.maxArgs; ++n)
            sqlite3_create_function_v2(db_, e.name, n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, const_cast<Entry*>(&e),
                                       dispatch, nullptr, nullptr, nullptr);
    }
}

}  // namespace corvanta
