#pragma once
// Value: the old Variant. Empty, Null, Boolean, Integer (16-bit), Long (32-bit), Double,
// Currency (64-bit, four places), Decimal, Date and String, with the old arithmetic:
// Null propagates, Empty counts as 0 (or ""), integers widen on overflow, Decimal and
// Currency outrank Double, and a comparison involving Null is never true.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "engines/interface/decimal.h"

namespace corvanta {

enum class VType : uint8_t { Empty, Null, Boolean, Integer, Long, Double, Currency, Decimal, Date, String };

// Currency: a 64-bit integer count of ten-thousandths.
struct Currency {
    int64_t scaled = 0;
    static Currency fromDouble(double d);  // rounded half to even to four places; error 6 out of range
    static Currency fromDecimal(const Decimal& d);
    double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
    Decimal toDecimal() const {
        // The magnitude in unsigned arithmetic, so that the most negative count converts too.
        const auto wide = static_cast<unsigned __int128>(scaled);
        return Decimal::fromParts(scaled < 0 ? 0 - wide : wide, 4, scaled < 0);
    }
    friend bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
};

// Date: days since 30 December 1899 with the time of day as the fraction (the old serial date).
struct Date {
    double serial = 0.0;
    // Months, days and times out of their ranges roll over as the old DateSerial/TimeSerial did;
    // error 6 outside 1 January 100 .. 31 December 9999.
    static Date fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A serial checked against that range (error 6 outside it).
    static Date fromSerial(double serial);
    // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" (the database's form); nullopt-like: returns false on bad text.
    static bool parseIso(std::string_view text, Date& out);
    std::string toIso() const;  // "YYYY-MM-DD HH:MM:SS"
    // Before 30 December 1899 the serial's fraction counts as time forward from the day (-1.25 is
    // 29 December 1899 06:00). The time is rounded to the nearest second.
    void parts(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
    friend bool operator==(Date a, Date b) { return a.serial == b.serial; }
};

class Value {
public:
    Value() = default;  // Empty
    Value(bool b) : v_(b) {}                       // NOLINT
    Value(int16_t i) : v_(i) {}                    // NOLINT
    Value(int32_t l) : v_(l) {}                    // NOLINT
    Value(int64_t l);                              // NOLINT: Long when it fits, else Double
    Value(double d) : v_(d) {}                     // NOLINT
    Value(Currency c) : v_(c) {}                   // NOLINT
    Value(const Decimal& d) : v_(d) {}             // NOLINT
    Value(Date d) : v_(d) {}                       // NOLINT
    Value(std::string s) : v_(std::move(s)) {}     // NOLINT
    Value(const char* s) : v_(std::string(s)) {}   // NOLINT
    Value(std::string_view s) : v_(std::string(s)) {}  // NOLINT

    static Value null() { Value v; v.v_ = NullTag{}; return v; }
    static Value empty() { return Value(); }

    VType type() const { return static_cast<VType>(v_.index()); }
    bool isNull() const { return type() == VType::Null; }
    bool isEmpty() const { return type() == VType::Empty; }
    bool isString() const { return type() == VType::String; }
    // Boolean, Integer, Long, Double, Currency, Decimal (the types that add as numbers).
    bool isNumberType() const;
    // The old TypeName: "Empty", "Null", "Boolean", "Integer", "Long", "Double", "Currency", "Decimal", "Date", "String".
    const char* typeName() const;

    // The stored payload, unconverted. Caller checks type() first.
    bool boolean() const { return std::get<bool>(v_); }
    int16_t integer() const { return std::get<int16_t>(v_); }
    int32_t longValue() const { return std::get<int32_t>(v_); }
    double dbl() const { return std::get<double>(v_); }
    Currency currency() const { return std::get<Currency>(v_); }
    const Decimal& decimal() const { return std::get<Decimal>(v_); }
    Date date() const { return std::get<Date>(v_); }
    const std::string& str() const { return std::get<std::string>(v_); }

    // Same type and same payload (not the old comparison, which converts).
    bool identical(const Value& o) const;

private:
    struct EmptyTag { bool operator==(const EmptyTag&) const = default; };
    struct NullTag { bool operator==(const NullTag&) const = default; };
    std::variant<EmptyTag, NullTag, bool, int16_t, int32_t, double, Currency, Decimal, Date, std::string> v_;
};

// A recordset holds one value per cell: no cell may force 16-byte alignment on the others.
static_assert(alignof(Value) == 8 && sizeof(Value) <= 40);

// The old arithmetic on values.
Value operator+(const Value& a, const Value& b);
Value operator-(const Value& a, const Value& b);
Value operator*(const Value& a, const Value& b);
Value operator/(const Value& a, const Value& b);
Value operator-(const Value& a);
Value intDiv(const Value& a, const Value& b);  // the old "\"
Value mod(const Value& a, const Value& b);     // the old "Mod"
Value concat(const Value& a, const Value& b);  // the old "&": Null and Empty give ""; Null & Null is Null

// The old comparison: Null when either side is Null, else a Boolean. Numbers compare as numbers,
// texts as texts (binary), a number with a numeric text as numbers; a number is below any other text.
// Empty equals 0 and "". A Decimal against a Double compares exactly, the Double taken as a Decimal
// through its 15-digit text (as doubles when it lies outside the Decimal's range).
// compareValues answers Null when either side is Null, else True with result <0, 0 or >0.
Value compareValues(const Value& a, const Value& b, int& result);
Value eq(const Value& a, const Value& b);
Value ne(const Value& a, const Value& b);
Value lt(const Value& a, const Value& b);
Value le(const Value& a, const Value& b);
Value gt(const Value& a, const Value& b);
Value ge(const Value& a, const Value& b);
// True only when the old comparison is True (so any comparison with Null is false, as an If sees it).
inline bool isTrue(const Value& v) { return v.type() == VType::Boolean && v.boolean(); }
inline bool operator==(const Value& a, const Value& b) { return isTrue(eq(a, b)); }
inline bool operator!=(const Value& a, const Value& b) { return isTrue(ne(a, b)); }
inline bool operator<(const Value& a, const Value& b) { return isTrue(lt(a, b)); }
inline bool operator<=(const Value& a, const Value& b) { return isTrue(le(a, b)); }
inline bool operator>(const Value& a, const Value& b) { return isTrue(gt(a, b)); }
inline bool operator>=(const Value& a, const Value& b) { return isTrue(ge(a, b)); }

// The type and the text of a value ("Double 30.75", "String \"No\"", "Null"), so that a failed
// comparison in a test shows the value (GoogleTest finds it by this name).
void PrintTo(const Value& v, std::ostream* os);

}  // namespace corvanta
