/*
 * Packs a Value into 64 bits and a tag, and turns the pair back into a Value or binds it straight
 * to a statement. Small values lie in the bits themselves; longer texts and wide decimals lie on
 * the heap with the bits as their pointer, so the tag alone says how to read the bits and whether
 * something must be freed. Copying the pair copies no heap data: one holder must release it, once.
 * PackedOriginals keeps such cells for changed fields, sorted by field number.
 */
#include "engines/interface/packed_cells.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// A small decimal holds its mantissa in bits 0 to 55, its scale in bits 56 to 60 and its sign in
// bit 61. store and loadOther must agree on this layout.
constexpr unsigned kSmallDecimalBits = 56;
constexpr uint64_t kSmallDecimalMask = (uint64_t{1} << kSmallDecimalBits) - 1;
constexpr uint64_t kSmallDecimalSign = uint64_t{1} << 61;
// Eight bytes less the one that holds the length.
constexpr size_t kShortTextMax = 7;

// A heap text: its length, then its bytes.
struct HeapText {
    uint32_t size;
    char data[1];
};

HeapText* heapTextOf(uint64_t bits) { return reinterpret_cast<HeapText*>(static_cast<uintptr_t>(bits)); }
Decimal* heapDecimalOf(uint64_t bits) { return reinterpret_cast<Decimal*>(static_cast<uintptr_t>(bits)); }

uint64_t bitsOfDouble(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

double doubleOfBits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

}  // namespace

namespace packed {

// Overwrites bits and tag without freeing what they held, so a cell with heap data must be
// released first. The same holds for store.
void storeText(uint64_t& bits, CellTag& tag, const char* text, size_t size) {
    if (size <= kShortTextMax) {
        // The zero fill leaves no stray bytes behind a short text: "abc" is 03 61 62 63 and four
        // zeros.
        unsigned char buf[8] = {};
        buf[0] = static_cast<unsigned char>(size);
        if (size) std::memcpy(buf + 1, text, size);
        std::memcpy(&bits, buf, sizeof bits);
        tag = CellTag::ShortText;
        return;
    }
    if (size > std::numeric_limits<uint32_t>::max()) throw DbError("A text of more than 4 GB cannot be kept in a recordset.");
    // One block for the length, the text and a terminator. It comes from ::operator new, so
    // releaseHeap must give it back through ::operator delete.
    auto* t = static_cast<HeapText*>(::operator new(offsetof(HeapText, data) + size + 1));
    t->size = static_cast<uint32_t>(size);
    std::memcpy(t->data, text, size);
    t->data[size] = '\0';
    bits = reinterpret_cast<uintptr_t>(t);
    tag = CellTag::Text;
}

void store(uint64_t& bits, CellTag& tag, const Value& v) {
    switch (v.type()) {
        case VType::Empty: bits = 0; tag = CellTag::Empty; return;
        case VType::Null: bits = 0; tag = CellTag::Null; return;
        case VType::Boolean: bits = v.boolean() ? 1 : 0; tag = CellTag::Boolean; return;
        // Widened with its sign, so that bind can pass the bits on as a 64-bit integer: -5 stays
        // -5.
        case VType::Integer: bits = static_cast<uint64_t>(static_cast<int64_t>(v.integer())); tag = CellTag::Integer; return;
        case VType::Long: storeLong(bits, tag, v.longValue()); return;
        case VType::Double: storeDouble(bits, tag, v.dbl()); return;
        case VType::Currency: bits = static_cast<uint64_t>(v.currency().scaled); tag = CellTag::Currency; return;
        case VType::Date: bits = bitsOfDouble(v.date().serial); tag = CellTag::Date; return;
        case VType::Decimal: {
            const Decimal& d = v.decimal();
            const unsigned __int128 m = d.mantissa();
            if (m <= kSmallDecimalMask) {
                // -12.34 has mantissa 1234 and scale 2: 1234 in the low bits, 2 shifted up by 56,
                // and the sign bit set. A mantissa of 2^56 or more goes to the heap instead.
                bits = static_cast<uint64_t>(m) | (static_cast<uint64_t>(d.scale()) << kSmallDecimalBits) |
                       (d.negative() ? kSmallDecimalSign : 0);
                tag = CellTag::SmallDecimal;
            } else {
                bits = reinterpret_cast<uintptr_t>(new Decimal(d));
                tag = CellTag::WideDecimal;
            }
            return;
        }
        case VType::String: storeText(bits, tag, v.str().data(), v.str().size()); return;
    }
}

// Builds a Value of its own from the cell; texts and wide decimals are copied, and the cell still
// owns its heap data.
Value loadOther(uint64_t bits, CellTag tag) {
    switch (tag) {
        case CellTag::Empty: return Value();
        case CellTag::Null: return Value::null();
        case CellTag::Boolean: return Value(bits != 0);
        case CellTag::Integer: return Value(static_cast<int16_t>(static_cast<int64_t>(bits)));
        case CellTag::Long: return Value(static_cast<int32_t>(static_cast<int64_t>(bits)));
        case CellTag::Double: return Value(doubleOfBits(bits));
        case CellTag::Currency: return Value(Currency{static_cast<int64_t>(bits)});
        case CellTag::Date: return Value(Date{doubleOfBits(bits)});
        case CellTag::SmallDecimal:
            // The mask 31 keeps the five scale bits and drops the sign bit just above them.
            return Value(Decimal::fromParts(bits & kSmallDecimalMask, static_cast<int>((bits >> kSmallDecimalBits) & 31),
                                            (bits & kSmallDecimalSign) != 0));
        case CellTag::WideDecimal: return Value(*heapDecimalOf(bits));
        case CellTag::ShortText: {
            char buf[8];
            std::memcpy(buf, &bits, sizeof buf);
            return Value(std::string(buf + 1, static_cast<unsigned char>(buf[0])));
        }
        case CellTag::Text: {
            const HeapText* t = heapTextOf(bits);
            return Value(std::string(t->data, t->size));
        }
    }
    return Value();
}

// Frees by the way each form was allocated; other tags own nothing. Bits and tag are left as they
// were, so the caller must not use or release them again.
void releaseHeap(uint64_t bits, CellTag tag) {
    if (tag == CellTag::Text) ::operator delete(heapTextOf(bits));
    else if (tag == CellTag::WideDecimal) delete heapDecimalOf(bits);
}

// Binds the common types without building a Value first. Currency, dates and decimals take the
// default branch, where bindValue decides their stored form.
void bind(sqlite3_stmt* st, int index, uint64_t bits, CellTag tag) {
    switch (tag) {
        case CellTag::Empty:
        case CellTag::Null: sqlite3_bind_null(st, index); return;
        case CellTag::Boolean: sqlite3_bind_int(st, index, bits ? -1 : 0); return;
        case CellTag::Integer:
        case CellTag::Long: sqlite3_bind_int64(st, index, static_cast<int64_t>(bits)); return;
        case CellTag::Double: sqlite3_bind_double(st, index, doubleOfBits(bits)); return;
        case CellTag::ShortText: {
            char buf[8];
            std::memcpy(buf, &bits, sizeof buf);
            // SQLite must copy here, since buf ends with this block.
            sqlite3_bind_text(st, index, buf + 1, static_cast<unsigned char>(buf[0]), SQLITE_TRANSIENT);
            return;
        }
        case CellTag::Text: {
            const HeapText* t = heapTextOf(bits);
            sqlite3_bind_text(st, index, t->data, static_cast<int>(t->size), SQLITE_TRANSIENT);
            return;
        }
        default: bindValue(st, index, load(bits, tag)); return;
    }
}

}  // namespace packed

// A binary search, which relies on cells_ being sorted by field. The pointer, null where the field
// has no cell, holds only until cells are next added or released.
const PackedCell* PackedOriginals::find(int field) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), field,
                                     [](const PackedCell& c, int f) { return c.field < f; });
    return it != cells_.end() && it->field == field ? &*it : nullptr;
}

// Adds a cell in field order and takes over its heap data, which releaseAll frees. It does not
// look for a cell of the same field, so the caller must know there is none.
void PackedOriginals::addElsewhere(const PackedCell& cell) {
    // A row that changes one field mostly changes a few: room for them at once.
    if (cells_.capacity() == 0) cells_.reserve(4);
    // Fields mostly change in field order: the common case appends.
    if (cells_.empty() || cells_.back().field < cell.field) {
        cells_.push_back(cell);
        return;
    }
    // With fields 2 and 5 held, field 3 goes in before 5, which keeps the order find needs.
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), cell.field,
                                     [](const PackedCell& c, int f) { return c.field < f; });
    cells_.insert(at, cell);
}

// Frees the heap data of each cell before the list is emptied. Up to a capacity of 8 the room is
// kept for the next changes; beyond it the swap is needed, as clear would keep the memory.
void PackedOriginals::releaseAll() {
    for (auto& c : cells_) packed::release(c.bits, c.tag);
    // A row that changed many fields gives its room back: a written recordset keeps no more than
    // a read one, however wide its last batch was.
    if (cells_.capacity() > 8) std::vector<PackedCell>().swap(cells_);
    else cells_.clear();
}

}  // namespace corvanta
