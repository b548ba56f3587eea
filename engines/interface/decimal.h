#pragma once
// The old 96-bit decimal: an unsigned integer mantissa below 2^96, a scale 0..28 and a sign.
// Add, subtract and multiply are exact while the result fits; results needing more digits are
// rounded half to even, as the old decimal arithmetic did. Overflow raises error 6.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(int64_t v);  // NOLINT: integers convert exactly
    static Decimal fromParts(unsigned __int128 mantissa, int scale, bool negative);  // throws on overflow
    // Parses "[-]digits[.digits][E[+-]n]"; rounds half to even past 28 places. nullopt when not a number.
    static std::optional<Decimal> parse(std::string_view text);
    // The old conversion of a Double: through its 15-significant-digit text.
    static Decimal fromDouble(double d);
    // The common case of that conversion without a Decimal built: a Double whose 15-digit text has
    // at most six places is the whole number `whole` (below 10^15) over 10^places, with the sign
    // of `d`. False for any other Double.
    static bool fewPlaces(double d, uint64_t& whole, int& places) {
        // When d times 10^k (k up to 6) is a whole number below 10^15, d lies within a sixth of a
        // unit of its 15th digit from that number over 10^k, so its 15-digit text is that number,
        // with its trailing zeros left out. (Inline: rules and calculations convert figures by the
        // hundred; NaN fails every comparison.)
        static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        const double magnitude = __builtin_fabs(d);
        if (!(magnitude < 1e15)) return false;
        for (int k = 0; k < 7; ++k) {
            const double scaled = magnitude * kTens[k];
            if (scaled >= 1e15) return false;
            // Below 10^15 a whole number converts to an integer and back unchanged.
            const auto candidate = static_cast<int64_t>(scaled);
            if (static_cast<double>(candidate) != scaled) continue;
            whole = static_cast<uint64_t>(candidate);
            places = k;
            while (places > 0 && whole % 10 == 0) {
                whole /= 10;
                --places;
            }
            return true;
        }
        return false;
    }

    unsigned __int128 mantissa() const { return (static_cast<unsigned __int128>(hi_) << 64) | lo_; }
    int scale() const { return scale_; }
    bool negative() const { return neg_ && !isZero(); }
    bool isZero() const { return lo_ == 0 && hi_ == 0; }
    int sign() const { return isZero() ? 0 : (neg_ ? -1 : 1); }

    double toDouble() const;
    // Plain text: "-" when negative, no exponent, trailing zeros after the point left out.
    std::string toString() const;
    // Rounded to `places` (0..28) half to even, or half away from zero.
    Decimal round(int places) const;
    Decimal roundHalfAway(int places) const;
    Decimal truncated() const;  // toward zero, scale 0
    Decimal floor() const;      // toward minus infinity, scale 0

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);  // error 11 on zero divisor
    friend int compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return compare(a, b) < 0; }

private:
    // The 96-bit mantissa in two words rather than one 128-bit integer, so that a Decimal (and every
    // value that can hold one) needs only 8-byte alignment and 16 bytes.
    void setMantissa(unsigned __int128 m) {
        lo_ = static_cast<uint64_t>(m);
        hi_ = static_cast<uint32_t>(m >> 64);
    }
    uint64_t lo_ = 0;
    uint32_t hi_ = 0;
    uint8_t scale_ = 0;
    bool neg_ = false;
};

}  // namespace corvanta
