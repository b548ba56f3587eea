/*
 * Performs decimal arithmetic, parsing and printing on plain integers, so that rounding works on
 * decimal digits and not on binary fractions. Wide results are built exactly in a U256 and handed
 * to normalize, which cuts them to 96 bits and 28 places and finishes through fromParts. Addition,
 * subtraction and comparison first try a 128-bit path through alignSmall and turn to U256 when it
 * declines. parse feeds its digits, scale and a flag for lost nonzero digits into the same
 * normalize. Signs travel apart from the magnitudes, and a zero is stored without one.
 */
#include "engines/interface/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

using u128 = unsigned __int128;
constexpr u128 kLimit = u128(1) << 96;  // mantissas stay below this

// A 256-bit unsigned integer, just wide enough for a product of two mantissas or a mantissa
// scaled by 10^28, so no result is lost before it is rounded back into 96 bits.
struct U256 {
    uint64_t w[4] = {0, 0, 0, 0};  // least significant first

    U256() = default;
    explicit U256(u128 v) {
        w[0] = static_cast<uint64_t>(v);
        w[1] = static_cast<uint64_t>(v >> 64);
    }
    // Schoolbook multiplication in 64-bit limbs. The step cannot overflow: (2^64-1)^2 plus two
    // further values of at most 2^64-1 is exactly 2^128-1.
    static U256 product(u128 a, u128 b) {
        const uint64_t x[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
        const uint64_t y[2] = {static_cast<uint64_t>(b), static_cast<uint64_t>(b >> 64)};
        U256 r;
        for (int i = 0; i < 2; ++i) {
            u128 carry = 0;
            for (int j = 0; j < 2; ++j) {
                const u128 t = u128(x[i]) * y[j] + r.w[i + j] + carry;
                r.w[i + j] = static_cast<uint64_t>(t);
                carry = t >> 64;
            }
            // No earlier row has written this limb, so the carry is stored rather than added.
            r.w[i + 2] = static_cast<uint64_t>(carry);
        }
        return r;
    }
    bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    bool odd() const { return (w[0] & 1) != 0; }
    u128 low128() const { return (u128(w[1]) << 64) | w[0]; }

    // A carry out of the top limb is dropped, so callers must keep the product below 2^256. The
    // largest use here, a 96-bit mantissa times 10^29, needs under 200 bits, and the 70 digits of
    // parse need under 240.
    void mulSmall(uint64_t m) {
        u128 carry = 0;
        for (auto& limb : w) {
            const u128 t = u128(limb) * m + carry;
            limb = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
    }
    void mulPow10(int k) {
        // 10^19 is the largest power of ten that fits in 64 bits. For k = 28 this multiplies by
        // 10^19 once and the code below by 10^9.
        for (; k >= 19; k -= 19) mulSmall(10000000000000000000ULL);
        uint64_t p = 1;
        for (; k > 0; --k) p *= 10;
        mulSmall(p);
    }
    uint64_t divSmall(uint64_t d) {  // returns the remainder
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            // rem is below d, so the quotient of each step fits in one limb. d must not be zero.
            const u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint64_t>(rem);
    }
    void add(const U256& o) {
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 t = u128(w[i]) + o.w[i] + carry;
            w[i] = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
    }
    void sub(const U256& o) {  // requires *this >= o
        uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const uint64_t a = w[i];
            const uint64_t r = a - o.w[i] - borrow;
            // With equal limbs a pending borrow still wraps the result to 2^64-1, so it has to be
            // passed on to the next limb.
            borrow = (a < o.w[i] || (a == o.w[i] && borrow)) ? 1 : 0;
            w[i] = r;
        }
    }
    friend int cmp(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
};

enum class Mode { HalfEven, HalfAway, TowardZero, Floor };

// Removes the `count` lowest decimal digits of a magnitude, rounding by `mode`. `sticky` says
// that nonzero digits below those were already dropped.
void dropDigits(U256& m, int count, Mode mode, bool negative, bool sticky = false) {
    if (count <= 0) return;
    uint64_t last = 0;
    // Digits leave from the lowest up, so `last` ends as the highest dropped digit and `sticky`
    // tells whether anything nonzero lay below it. Dropping two digits of 12345 leaves 123 with
    // last = 4, so it stays 123; 12350 leaves last = 5 with nothing below, and the odd 123 becomes
    // 124.
    for (int i = 0; i < count; ++i) {
        sticky = sticky || last != 0;
        last = m.divSmall(10);
    }
    bool up = false;
    switch (mode) {
    case Mode::HalfEven: up = last > 5 || (last == 5 && (sticky || m.odd())); break;
    case Mode::HalfAway: up = last >= 5; break;
    case Mode::TowardZero: up = false; break;
    case Mode::Floor: up = negative && (last != 0 || sticky); break;
    }
    if (up) m.add(U256(1));
}

// Brings any exact result into range: scale 0..28 and mantissa below 2^96, dropping digits with
// half-to-even rounding; error 6 when the integer part alone does not fit.
Decimal normalize(U256 m, int scale, bool negative, bool sticky = false) {
    if (scale < 0) {
        if (!m.isZero()) {
            // A nonzero value times 10^30 or more cannot fit, so it is refused before multiplying;
            // that also keeps the product within 256 bits.
            if (!m.fits96() || scale < -29) throwOverflow();
            m.mulPow10(-scale);
            if (!m.fits96()) throwOverflow();
        }
        scale = 0;
    }
    int drop = std::max(0, scale - Decimal::MaxScale);
    {
        // The probe finds how many digits must go before anything is rounded. Rounding once over
        // all of them matters: cutting to 28 places first and then again to 96 bits could turn a
        // value just under a half into an exact half and round it the wrong way.
        U256 probe = m;
        for (int i = 0; i < drop; ++i) probe.divSmall(10);
        while (!probe.fits96() && scale - drop > 0) {
            probe.divSmall(10);
            ++drop;
        }
    }
    dropDigits(m, drop, Mode::HalfEven, negative, sticky);
    scale -= drop;
    if (!m.fits96()) {
        // Rounding carried into a 97th bit (or the integer part is too large).
        if (scale == 0) throwOverflow();
        // A carry that lands on 2^96 is cured by giving up one more place, which brings the
        // mantissa back into range.
        return normalize(m, scale, negative);
    }
    // Scale and mantissa are in range here, so fromParts stores them and does not call normalize
    // again.
    return Decimal::fromParts(m.low128(), scale, negative);
}

std::string digitsOf(u128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v != 0) {
        s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}

// Both magnitudes at the larger of the two scales.
void align(const Decimal& a, const Decimal& b, U256& x, U256& y, int& scale) {
    scale = std::max(a.scale(), b.scale());
    x = U256(a.mantissa());
    y = U256(b.mantissa());
    // The factor is at most 10^28, so an aligned mantissa stays far below 2^256.
    x.mulPow10(scale - a.scale());
    y.mulPow10(scale - b.scale());
}

// The common case in 128 bits: both mantissas below 2^64 and scales at most 9 apart, so the
// aligned magnitudes stay below 2^94 and their sum below 2^96, where nothing needs rounding.
constexpr uint64_t kSmallPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// On false the outputs are not usable and the caller must align in U256. For 1.5 and 0.25 the gap
// is -1, so x goes from 15 to 150, y stays 25 and scale is 2.
bool alignSmall(const Decimal& a, const Decimal& b, u128& x, u128& y, int& scale) {
    x = a.mantissa();
    y = b.mantissa();
    if ((x >> 64) != 0 || (y >> 64) != 0) return false;
    const int gap = a.scale() - b.scale();
    if (gap > 9 || gap < -9) return false;
    if (gap >= 0) {
        scale = a.scale();
        y *= kSmallPow10[gap];
    } else {
        scale = b.scale();
        x *= kSmallPow10[-gap];
    }
    return true;
}

// Subtraction is addition with the sign of b turned over. Equal signs add the magnitudes;
// otherwise the smaller is taken from the larger, whose sign wins. 1.5 - 2.25 aligns to 150 and
// 225 with different signs and gives 75 at scale 2, negative: -0.75.
Decimal addSigned(const Decimal& a, const Decimal& b, bool negateB) {
    const bool na = a.negative();
    const bool nb = negateB ? !b.negative() && !b.isZero() : b.negative();
    {
        u128 x = 0, y = 0;
        int scale = 0;
        if (alignSmall(a, b, x, y, scale)) {
            if (na == nb) return Decimal::fromParts(x + y, scale, na);
            return x >= y ? Decimal::fromParts(x - y, scale, na) : Decimal::fromParts(y - x, scale, nb);
        }
    }
    U256 x, y;
    int scale = 0;
    align(a, b, x, y, scale);
    if (na == nb) {
        x.add(y);
        return normalize(x, scale, na);
    }
    if (cmp(x, y) >= 0) {
        x.sub(y);
        return normalize(x, scale, na);
    }
    y.sub(x);
    return normalize(y, scale, nb);
}

Decimal rounded(const Decimal& d, int places, Mode mode) {
    if (places < 0) throwInvalidProcedureCall();
    // A value that already has no more than `places` places comes back unchanged; no zeros are
    // added.
    if (places >= d.scale()) return d;
    U256 m(d.mantissa());
    dropDigits(m, d.scale() - places, mode, d.negative());
    return normalize(m, places, d.negative());
}

}  // namespace

Decimal::Decimal(int64_t v)
    : scale_(0), neg_(v < 0) {
    // Negating the smallest int64_t directly would overflow. Adding 1 first gives 2^63-1 after
    // negation, and the last 1 is added in 128 bits.
    setMantissa(v < 0 ? u128(-(v + 1)) + 1 : u128(v));
}

// Takes any 128-bit mantissa and any scale; what is out of range goes through normalize, which
// rounds or raises the overflow error.
Decimal Decimal::fromParts(unsigned __int128 mantissa, int scale, bool negative) {
    if (scale < 0 || scale > MaxScale || mantissa >= kLimit) return normalize(U256(mantissa), scale, negative);
    Decimal d;
    d.setMantissa(mantissa);
    d.scale_ = static_cast<uint8_t>(scale);
    d.neg_ = negative && mantissa != 0;
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [&](size_t k) { return k < n && (text[k] == ' ' || text[k] == '\t'); };
    while (blank(i)) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

    // Up to 70 significant digits are kept (more than any rounding needs); the rest only tell
    // whether something nonzero lay below.
    constexpr int kKeep = 70;
    U256 m;
    int kept = 0, beyond = 0, fraction = 0;
    bool sticky = false, anyDigit = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (point) ++fraction;
        // Leading zeros take none of the 70 kept digits but still count as fraction places: "0.05"
        // gives m = 5 and fraction = 2.
        if (kept == 0 && c == '0') continue;
        if (kept < kKeep) {
            m.mulSmall(10);
            m.add(U256(u128(c - '0')));
            ++kept;
        } else {
            ++beyond;
            sticky = sticky || c != '0';
        }
    }
    if (!anyDigit) return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNeg = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) expNeg = text[i++] == '-';
        // An exponent letter must be followed by at least one digit, so "1E" and "1E+" are not
        // numbers.
        if (i >= n || text[i] < '0' || text[i] > '9') return std::nullopt;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
        if (expNeg) exponent = -exponent;
    }
    while (blank(i)) ++i;
    if (i != n) return std::nullopt;

    if (m.isZero()) return Decimal();
    // Each digit past the kept 70 leaves m ten times too small, which lowers the scale by one.
    // "12.5E3" has m = 125, fraction 1 and exponent 3, so scale is -2 and normalize makes 12500.
    long scale = static_cast<long>(fraction) - beyond - exponent;
    // Far below the last place the value rounds to zero; far above it cannot fit.
    if (scale > MaxScale + kKeep + 2) return Decimal();
    if (scale < -40) throwOverflow();
    return normalize(m, static_cast<int>(scale), negative, sticky);
}

Decimal Decimal::fromDouble(double d) {
    if (!std::isfinite(d)) throwOverflow();
    uint64_t whole = 0;
    int places = 0;
    if (fewPlaces(d, whole, places)) return fromParts(whole, places, d < 0);
    char buf[40];
    // Reached when the value needs more than six places or 15 digits: one third becomes
    // "0.333333333333333". The text may carry an exponent, which parse accepts.
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    const auto parsed = parse(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
    if (!parsed) throwOverflow();
    return *parsed;
}

double Decimal::toDouble() const {
    // Going through text lets from_chars round once, to the nearest Double; dividing the mantissa
    // by a power of ten in floating point could round several times.
    const std::string s = toString();
    double d = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

std::string Decimal::toString() const {
    std::string digits = digitsOf(mantissa());
    if (scale_ > 0) {
        // Pads so that a digit stands before the point: mantissa 5 at scale 2 becomes "005" and
        // then "0.05".
        if (digits.size() <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale_, 1, '.');
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    return negative() ? "-" + digits : digits;
}

Decimal Decimal::round(int places) const { return rounded(*this, places, Mode::HalfEven); }
Decimal Decimal::roundHalfAway(int places) const { return rounded(*this, places, Mode::HalfAway); }
Decimal Decimal::truncated() const { return rounded(*this, 0, Mode::TowardZero); }
Decimal Decimal::floor() const { return rounded(*this, 0, Mode::Floor); }

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.neg_ = !neg_ && !isZero();
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return addSigned(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return addSigned(a, b, true); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    // The scales add up to at most 56, and normalize brings the product back to 28 places. 1.5 *
    // 0.25 is 375 at scale 3, or 0.375.
    return normalize(U256::product(a.mantissa(), b.mantissa()), a.scale_ + b.scale_, a.negative() != b.negative());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.isZero()) throwDivisionByZero();
    if (a.isZero()) return Decimal();
    const u128 divisor = b.mantissa();
    u128 q = a.mantissa() / divisor;
    u128 r = a.mantissa() % divisor;
    // Long division. The scale can start as low as -28, and then digits are produced even with no
    // remainder, until it reaches 0. For 1 / 8, q runs 0, 1, 12, 125 while r runs 1, 2, 4, 0,
    // giving 0.125 at scale 3.
    int scale = a.scale_ - b.scale_;
    // Generate fraction digits while the remainder is not zero and another digit still fits.
    while ((r != 0 || scale < 0) && scale < Decimal::MaxScale) {
        const u128 r10 = r * 10;
        const u128 next = q * 10 + r10 / divisor;
        if (next >= kLimit) break;
        q = next;
        r = r10 % divisor;
        ++scale;
    }
    if (r != 0) {
        // The remainder against half the divisor decides the rounding, a tie going to the even
        // digit. The increment may bring q to 2^96, which normalize then handles.
        const u128 twice = r * 2;
        if (twice > divisor || (twice == divisor && (q & 1) != 0)) ++q;
    }
    return normalize(U256(q), scale, a.negative() != b.negative());
}

int compare(const Decimal& a, const Decimal& b) {
    // With the signs settled here, the rest compares magnitudes of equal sign and reverses the
    // answer for negatives: -2 against -3 compares 2 with 3, gets -1 and returns 1. Differing
    // scales do not matter, so 1.50 equals 1.5.
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    if (a.sign() == 0) return 0;
    {
        u128 x = 0, y = 0;
        int scale = 0;
        if (alignSmall(a, b, x, y, scale)) {
            const int c = x < y ? -1 : (y < x ? 1 : 0);
            return a.negative() ? -c : c;
        }
    }
    U256 x, y;
    int scale = 0;
    align(a, b, x, y, scale);
    const int c = cmp(x, y);
    return a.negative() ? -c : c;
}

}  // namespace corvanta
