#pragma once
// The cells of a recordset, packed: each cell is an 8-byte payload and a 1-byte tag, kept in two
// arrays, so that a table of figures costs about what its doubles cost. The payload holds the
// value itself for every fixed-size type, a text of up to seven bytes and a Decimal whose
// mantissa fits 56 bits; a longer text or a wider Decimal lives on the heap and the payload points
// to it. A cell owns what it points to: release() frees it, and a cell moved elsewhere (into the
// values kept from before a change) takes it along.
#include <cstdint>
#include <vector>

#include "engines/interface/value.h"

struct sqlite3_stmt;

namespace corvanta {

enum class CellTag : uint8_t {
    Empty,
    Null,
    Boolean,
    Integer,
    Long,
    Double,
    Currency,
    Date,
    SmallDecimal,  // mantissa below 2^56, scale and sign in the payload's high bits
    WideDecimal,   // a Decimal on the heap
    ShortText,     // up to seven bytes in the payload, the length in its low byte
    Text,          // a length and the bytes on the heap
};

namespace packed {

// The cell for a value; the caller releases whatever the cell held before.
void store(uint64_t& bits, CellTag& tag, const Value& v);
inline void storeDouble(uint64_t& bits, CellTag& tag, double d) {
    static_assert(sizeof(double) == sizeof(uint64_t));
    __builtin_memcpy(&bits, &d, sizeof d);
    tag = CellTag::Double;
}
inline void storeLong(uint64_t& bits, CellTag& tag, int32_t l) {
    bits = static_cast<uint64_t>(static_cast<int64_t>(l));
    tag = CellTag::Long;
}
// The payload of a Double or a Long cell.
inline double doubleOf(uint64_t bits) {
    double d;
    __builtin_memcpy(&d, &bits, sizeof d);
    return d;
}
inline int32_t longOf(uint64_t bits) { return static_cast<int32_t>(static_cast<int64_t>(bits)); }
// A text of `size` bytes.
void storeText(uint64_t& bits, CellTag& tag, const char* text, size_t size);
// The value of a cell: the fixed-size types inline (a read of a figure builds no more than its
// Value), the rest out of line.
Value loadOther(uint64_t bits, CellTag tag);
inline Value load(uint64_t bits, CellTag tag) {
    switch (tag) {
        case CellTag::Double: return Value(doubleOf(bits));
        case CellTag::Long: return Value(longOf(bits));
        case CellTag::Integer: return Value(static_cast<int16_t>(static_cast<int64_t>(bits)));
        case CellTag::Boolean: return Value(bits != 0);
        case CellTag::Null: return Value::null();
        default: return loadOther(bits, tag);
    }
}
// Frees what the cell points to (nothing for an inline cell) and leaves it Empty.
void releaseHeap(uint64_t bits, CellTag tag);
inline void release(uint64_t& bits, CellTag& tag) {
    if (tag == CellTag::Text || tag == CellTag::WideDecimal) releaseHeap(bits, tag);
    bits = 0;
    tag = CellTag::Empty;
}
// Binds the cell to a statement parameter as bindValue binds its value.
void bind(sqlite3_stmt* st, int index, uint64_t bits, CellTag tag);

}  // namespace packed

// One cell outside the arrays: a value kept from before a change.
struct PackedCell {
    uint64_t bits = 0;
    int32_t field = 0;
    CellTag tag = CellTag::Null;
};

// The values from before the changes of one row, in field order; frees them when dropped.
class PackedOriginals {
public:
    PackedOriginals() = default;
    PackedOriginals(PackedOriginals&& o) noexcept : cells_(std::move(o.cells_)) { o.cells_.clear(); }
    PackedOriginals& operator=(PackedOriginals&& o) noexcept {
        if (this != &o) {
            releaseAll();
            cells_ = std::move(o.cells_);
            o.cells_.clear();
        }
        return *this;
    }
    PackedOriginals(const PackedOriginals&) = delete;
    PackedOriginals& operator=(const PackedOriginals&) = delete;
    ~PackedOriginals() { releaseAll(); }

    bool empty() const { return cells_.empty(); }
    void reserve(size_t n) { cells_.reserve(n); }
    size_t size() const { return cells_.size(); }
    const PackedCell& operator[](size_t i) const { return cells_[i]; }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }
    // The kept value of `field`, or nullptr when the field has not changed.
    const PackedCell* find(int field) const;
    // Keeps `cell` (taking over what it points to) for a field not yet changed. Fields mostly
    // change in field order, into room kept for them: that case appends inline.
    [[gnu::always_inline]] void add(const PackedCell& cell) { add(cell.bits, cell.field, cell.tag); }
    // The same for a cell given by its parts, each stored where it goes (a cell built aside and
    // copied whole would wait for its parts to be written first).
    [[gnu::always_inline]] void add(uint64_t bits, int32_t field, CellTag tag) {
        if (cells_.size() < cells_.capacity() && (cells_.empty() || cells_.back().field < field)) {
            PackedCell& c = cells_.emplace_back();
            c.bits = bits;
            c.field = field;
            c.tag = tag;
        } else {
            addElsewhere(PackedCell{bits, field, tag});
        }
    }
    // Frees every kept value.
    void releaseAll();
    // Hands every kept value back to the caller, who now owns what they point to.
    std::vector<PackedCell> takeAll() {
        std::vector<PackedCell> out = std::move(cells_);
        cells_.clear();
        return out;
    }

private:
    void addElsewhere(const PackedCell& cell);
    std::vector<PackedCell> cells_;
};

}  // namespace corvanta
