/*
 * Holds rows in memory, moves a current position over them and keeps each change until it is
 * written or cancelled. rows_ holds the rows, view_ lists the indexes of the visible ones in
 * display order, and pos_ is a place in view_. The setters go through cellForWrite, which keeps
 * the old value in the row's changes; writing, cancelling and accepting a row work from those.
 * Moving off a row calls leaveRow, which writes it in Immediate mode, while in Batch mode the
 * changes wait for submit. Names are resolved by the shape, which several recordsets can share.
 */
#include "engines/interface/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/record_filter.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

// Counts characters of UTF-8 by leaving out the continuation bytes (10xxxxxx): "é" is the bytes C3
// A9 and counts as 1.
size_t textLength(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

[[noreturn]] void noCurrentRecord() {
    throw VbError(vberr::NoCurrentRecord,
                  "Either BOF or EOF is True, or the current record has been deleted. "
                  "Requested operation requires a current record.");
}

[[noreturn]] void itemNotFound(std::string_view name) {
    throw VbError(vberr::ItemNotFound,
                  "Item cannot be found in the collection corresponding to the requested name or ordinal. (" +
                      std::string(name) + ")");
}

}  // namespace

struct Recordset::FilterExpr : RecordFilter {
    using RecordFilter::RecordFilter;
};

// ---------------------------------------------------------------- FieldRef

FieldRef::operator Value() const { return rs_.value(index_); }
Value FieldRef::value() const { return rs_.value(index_); }
// Writes to the row that is current now, which after a move is not the one that was current when
// the reference was made.
FieldRef& FieldRef::operator=(const Value& v) {
    rs_.setValue(index_, v);
    return *this;
}
const FieldInfo& FieldRef::info() const { return rs_.field(index_); }
const std::string& FieldRef::name() const { return rs_.field(index_).name; }

// ---------------------------------------------------------------- shape

namespace {

constexpr uint64_t kBytes01 = 0x0101010101010101ull;

// Eight bytes of a name with the ASCII letters a-z in upper case, all eight at once.
inline uint64_t upperEight(uint64_t x) {
    // With bit 7 masked off, no addition carries into the next byte. For 'b' (0x62) the first sum
    // is 0x81 and the second 0x67, so only the first has its high bit and the byte loses 0x20,
    // giving 'B'. For '{' (0x7B) both have it and the byte stays. Bytes of 0x80 and above are kept
    // out by ~x.
    const uint64_t low7 = x & (0x7F * kBytes01);
    const uint64_t atLeastA = low7 + (0x80 - 'a') * kBytes01;    // high bit: byte >= 'a'
    const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kBytes01;   // high bit: byte > 'z'
    const uint64_t lower = atLeastA & ~pastZ & ~x & (0x80 * kBytes01);
    return x - (lower >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

// The name's bytes from `at`, eight (or what is left, zero-filled) as one word.
inline uint64_t wordAt(std::string_view s, size_t at) {
    uint64_t w = 0;
    const size_t left = s.size() - at;
    if (left >= 8) {
        std::memcpy(&w, s.data() + at, 8);
        return w;
    }
    // Byte by byte, so that nothing past the end of the name is read; the first byte goes into the
    // lowest bits.
    for (size_t i = 0; i < left; ++i) w |= static_cast<uint64_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return w;
}

inline uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Whether `name` in upper case is `upper` (of the same size), eight bytes at a time; the last
// eight bytes are read overlapping the ones before, so that no byte is read alone.
inline bool isUpperOf(std::string_view name, const std::string& upper) {
    const size_t n = name.size();
    if (n < 8) {
        for (size_t i = 0; i < n; ++i) {
            const char c = name[i];
            if ((c >= 'a' && c <= 'z' ? c - 32 : c) != upper[i]) return false;
        }
        return true;
    }
    for (size_t i = 0; i + 8 <= n; i += 8)
        if (upperEight(load8(name.data() + i)) != load8(upper.data() + i)) return false;
    // For a name of 11 bytes the loop has checked bytes 0 to 7, and this read checks 3 to 10.
    return upperEight(load8(name.data() + n - 8)) == load8(upper.data() + n - 8);
}

}  // namespace

// Folds case exactly as NameEqual does, which the map needs: names that are equal must have the
// same hash. The size goes in as well, since the last word is filled up with zeros.
size_t RecordsetShape::NameHash::operator()(std::string_view name) const {
    uint64_t h = 1469598103934665603ull ^ name.size();
    for (size_t i = 0; i < name.size(); i += 8) h = (h ^ upperEight(wordAt(name, i))) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

bool RecordsetShape::NameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i += 8)
        if (upperEight(wordAt(a, i)) != upperEight(wordAt(b, i))) return false;
    return true;
}

namespace {
// The first shape gets serial 1, so that 0 belongs to no shape.
std::atomic<uint64_t> gShapeSerials{0};
}

RecordsetShape::RecordsetShape(std::vector<FieldInfo> f)
    : fields(std::move(f)), serial(gShapeSerials.fetch_add(1, std::memory_order_relaxed) + 1) {
    byName.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) byName.emplace(fields[i].name, static_cast<int>(i));
    upperNames_.reserve(fields.size());
    for (const FieldInfo& field : fields) {
        std::string& up = upperNames_.emplace_back(field.name);
        for (char& c : up) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    // Room for about four places of each name (the same name is often spelled in several places).
    unsigned bits = 5;
    while ((size_t{1} << bits) < fields.size() * 4 && bits < 16) ++bits;
    // The number of places is a power of two from 32 to 65,536. Twenty fields ask for 80 and get
    // 128: bits is 7, and the shift of 57 leaves the top 7 bits of a 64-bit product as the place.
    resolved_.reset(new std::atomic<uint64_t>[size_t{1} << bits]);
    for (size_t i = 0; i < (size_t{1} << bits); ++i) resolved_[i].store(0, std::memory_order_relaxed);
    resolvedShift_ = 64 - bits;
}

RecordsetShape::~RecordsetShape() = default;

// Remembers which index the name at a given address had, so that a name spelled in the same place
// in the program skips the hash. The address is only a hint: the text is compared again at each
// hit, because the same memory may hold another name by then. Returns -1 when there is no such
// field.
int RecordsetShape::indexOf(std::string_view name) const {
    // Four neighbouring places per address, so that two names whose places meet both stay.
    constexpr unsigned kIndexBits = 16;
    constexpr size_t kWays = 4;
    const auto at = reinterpret_cast<uintptr_t>(name.data());
    // An entry has 48 bits for the address above 16 bits for the index plus one. An address that
    // needs more is looked up by hash every time.
    const bool keepable = (at >> (64 - kIndexBits)) == 0;
    const size_t mask = (size_t{1} << (64 - resolvedShift_)) - 1;
    // Multiplying spreads nearby addresses over the table; clearing the low two bits goes to the
    // start of a group of four.
    const size_t first = static_cast<size_t>((at * 0x9E3779B97F4A7C15ull) >> resolvedShift_) & ~(kWays - 1);
    if (keepable) {
        for (size_t w = 0; w < kWays; ++w) {
            const uint64_t entry = resolved_[(first + w) & mask].load(std::memory_order_relaxed);
            // An empty place would match a name at address 0 and give index -1, hence the test for
            // 0.
            if ((entry >> kIndexBits) != at || entry == 0) continue;
            const auto index = static_cast<int>(entry & 0xFFFF) - 1;
            const std::string& upper = upperNames_[static_cast<size_t>(index)];
            if (upper.size() == name.size() && isUpperOf(name, upper)) return index;
        }
    }
    const auto it = byName.find(name);
    if (it == byName.end()) return -1;
    // The index is stored plus one, so the largest that fits 16 bits is 65,534.
    if (keepable && it->second < 0xFFFF) {
        // An empty place of the four, else the one the address picks.
        size_t place = first + (at >> 4) % kWays;
        for (size_t w = 0; w < kWays; ++w)
            if (resolved_[(first + w) & mask].load(std::memory_order_relaxed) == 0) {
                place = first + w;
                break;
            }
        // Relaxed order is enough: an entry is one whole word, and a reader checks it against
        // upperNames_, which was filled in the constructor. Threads that store into the same place
        // at once can only lose an entry, which costs another lookup.
        resolved_[place & mask].store((static_cast<uint64_t>(at) << kIndexBits) | static_cast<uint64_t>(it->second + 1),
                                      std::memory_order_relaxed);
    }
    return it->second;
}

// Recordsets made without fields share one empty shape, so shape_ is not null here either.
Recordset::Recordset() {
    static const auto none = std::make_shared<const RecordsetShape>(std::vector<FieldInfo>{});
    shape_ = none;
}

Recordset::Recordset(std::vector<FieldInfo> fields, std::string source)
    : shape_(std::make_shared<const RecordsetShape>(std::move(fields))), source_(std::move(source)) {}

Recordset::Recordset(std::shared_ptr<const RecordsetShape> shape, std::string source)
    : shape_(std::move(shape)), source_(std::move(source)) {}

Recordset::~Recordset() = default;

void Recordset::unknownField(std::string_view name) { itemNotFound(name); }

int FieldKey::resolveIn(const Recordset& rs) const {
    const uint64_t serial = rs.shape()->serial;
    const int index = rs.fieldIndex(name_);
    if (index < 0) Recordset::unknownField(name_);
    // The shape's serial and the index plus one go into one word, so that a reader on another
    // thread cannot pair the serial of one shape with the index of another. Serial 2 and index 3
    // give (2 << 16) | 4 = 131076.
    if (index < 0xFFFF) resolved_.store((serial << 16) | static_cast<uint64_t>(index + 1), std::memory_order_relaxed);
    return index;
}

// ---------------------------------------------------------------- row storage

Value Recordset::Row::original(int field) const {
    if (const PackedCell* c = changes.find(field)) return packed::load(c->bits, c->tag);
    return at(field);
}

// The blocks own what the cells point to, not the rows: dropping a Row does not free its current
// values. Only the cells handed out are released, as the tags past `used` were never set.
Recordset::CellBlock::~CellBlock() {
    for (size_t i = 0; i < used; ++i) packed::release(bits[i], tags[i]);
}

Recordset::Cells Recordset::newRowCells() {
    const size_t n = shape_->fields.size();
    if (n == 0) return {};
    if (blocks_.empty() || blocks_.back().used + n > blocks_.back().size) {
        // Small recordsets get a small block, the first one of at most 1 KB (an allocation the
        // allocator keeps at hand, for the one-row recordsets made call after call), then blocks
        // as large as the rows so far, of at most 1,024 rows. The arrays are left unset: only the
        // cells handed out are written, so the rest of a block costs no memory.
        const size_t rowsPerKilobyte = std::max<size_t>(1, 1024 / (n * (sizeof(uint64_t) + sizeof(CellTag))));
        // Ten fields take 90 bytes a row, so 11 rows fit 1 KB and the first block gets 8; fifty
        // fields take 450 bytes and get 2. With 100 rows present the next block has room for 100.
        const size_t rows = std::clamp<size_t>(rows_.size(), std::min<size_t>(8, rowsPerKilobyte), 1024);
        blocks_.emplace_back(rows * n);
    }
    CellBlock& block = blocks_.back();
    Cells cells{block.bits + block.used, block.tags + block.used};
    // The tags must be set before a cell is released, since release() decides by the tag whether
    // to free a pointer. An Empty cell's payload is not looked at.
    std::fill_n(cells.tags, n, CellTag::Empty);
    block.used += n;
    return cells;
}

// Replaces a value without touching the row's status or its kept changes, for values that are not
// an edit by the caller. store() does not free the old value, so the release comes first.
void Recordset::storeCell(Row& row, int field, const Value& v) {
    packed::release(row.cells.bits[field], row.cells.tags[field]);
    packed::store(row.cells.bits[field], row.cells.tags[field], v);
}

// Fields past the end of `values` stay Empty and surplus values are ignored. The row goes to the
// end of the view without a look at the filter or the sort.
void Recordset::appendLoadedRow(const std::vector<Value>& values) {
    Row r;
    r.cells = newRowCells();
    for (size_t i = 0; i < shape_->fields.size() && i < values.size(); ++i)
        packed::store(r.cells.bits[i], r.cells.tags[i], values[i]);
    rows_.push_back(std::move(r));
    view_.push_back(rows_.size() - 1);
}

void Recordset::endLoadedRow() {
    Row r;
    // When no cell of this row was begun, loading_ has no cells and the row gets a fresh set, all
    // Empty.
    r.cells = loading_.bits ? loading_ : newRowCells();
    loading_ = {};
    loadNext_ = 0;
    rows_.push_back(std::move(r));
    view_.push_back(rows_.size() - 1);
}

// ---------------------------------------------------------------- current row

void Recordset::requireCurrent() const {
    // pos_ runs from -1 (before the first row) to view_.size() (after the last). After a delete it
    // is in range but names the following row, which is why currentDeleted_ is tested as well.
    if (currentDeleted_ || pos_ < 0 || pos_ >= static_cast<long>(view_.size())) noCurrentRecord();
}

// The reference lasts only until rows_ grows or is replaced, as in addNew, submit or cancelBatch.
Recordset::Row& Recordset::currentRow() {
    requireCurrent();
    return rows_[view_[static_cast<size_t>(pos_)]];
}

const Recordset::Row& Recordset::currentRow() const {
    requireCurrent();
    return rows_[view_[static_cast<size_t>(pos_)]];
}

Value Recordset::valueOrThrow(int index) const {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    return currentRow().at(index);
}

namespace {

// Whether a text of `size` bytes fits a field of `f`'s type unchanged (a text of no more bytes
// than the field's characters fits without counting its characters).
bool textFitsAsIs(const FieldInfo& f, std::string_view text) {
    if (f.type == FieldType::Memo) return true;
    // A size of 0 or less sets no limit. With a size of 6, "façade" has 7 bytes, so its characters
    // are counted, and the 6 fit.
    return f.type == FieldType::Text && (f.size <= 0 || text.size() <= static_cast<size_t>(f.size) ||
                                         textLength(text) <= static_cast<size_t>(f.size));
}

// Whether convertForField would give `v` back as it is.
bool storesAsIs(const FieldInfo& f, const Value& v) {
    // Answering false is always allowed and costs only a conversion, so a type left to the default
    // stays correct. A Null also gives false here.
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo: return v.isString() && textFitsAsIs(f, v.str());
        case FieldType::Double: return v.type() == VType::Double;
        case FieldType::Long: return v.type() == VType::Long;
        case FieldType::Integer: return v.type() == VType::Integer;
        default: return false;
    }
}

}  // namespace

void Recordset::setValue(std::string_view name, const Value& v) { setValue(indexOrThrow(name), v); }

void Recordset::setValue(int index, const Value& v) {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    Row& row = currentRow();
    const FieldInfo& field = shape_->fields[static_cast<size_t>(index)];
    // A value already of the field's type is stored as it is, without a converted copy.
    std::optional<Value> conversion;
    // The conversion can throw, so it comes before cellForWrite, which marks the row as changed
    // and moves the old value away.
    if (!storesAsIs(field, v)) conversion = convertForField(field, v);
    const Value& converted = conversion ? *conversion : v;
    const Cell cell = cellForWrite(row, index);
    packed::store(*cell.bits, *cell.tag, converted);
}

void Recordset::setText(int index, std::string_view text) {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    Row& row = currentRow();
    // A text that is too long, or meant for a field of another type, goes through setValue, which
    // converts it or throws.
    if (!textFitsAsIs(shape_->fields[static_cast<size_t>(index)], text)) return setValue(index, Value(text));
    const Cell cell = cellForWrite(row, index);
    packed::storeText(*cell.bits, *cell.tag, text.data(), text.size());
}

void Recordset::setLong(int index, int32_t l) {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    Row& row = currentRow();
    if (shape_->fields[static_cast<size_t>(index)].type != FieldType::Long) return setValue(index, Value(l));
    const Cell cell = cellForWrite(row, index);
    packed::storeLong(*cell.bits, *cell.tag, l);
}

// Makes a field ready for a new value and records the change. The first change keeps the old value
// and later ones do not: a field going from 5 to 7 to 9 keeps 5, which the WHERE of an UPDATE and
// a cancel both need.
Recordset::Cell Recordset::cellForWrite(Row& row, int index) {
    // An Added row keeps its status, so that it is still sent as an INSERT after more edits.
    if (row.status == RowStatus::Unchanged) row.status = RowStatus::Modified;
    uint64_t& bits = row.cells.bits[index];
    CellTag& tag = row.cells.tags[index];
    // Fields mostly change in field order: a field past the last changed one has not changed yet.
    const bool changedBefore = !row.changes.empty() && row.changes[row.changes.size() - 1].field >= index &&
                               row.isChanged(index);
    if (changedBefore) {
        packed::release(bits, tag);
    } else if (row.status == RowStatus::Added) {
        // Only a field's first change keeps its value from before; a new row's fields had none.
        // Most of a new row's fields are written: room for them (up to 32) at its first.
        if (row.changes.empty()) row.changes.reserve(std::min<size_t>(shape_->fields.size(), 32));
        // The Null entry marks the field as set, and that is how the INSERT knows to name it.
        row.changes.add(0, index, CellTag::Null);
        packed::release(bits, tag);
    } else {
        // The value from before moves into the row's changes, whatever it points to with it.
        row.changes.add(bits, index, tag);
    }
    // After the last branch the cell still has the old payload and tag, although the row's changes
    // own them now. The caller must overwrite both at once and without a release, or the same
    // memory would be freed twice.
    return {&bits, &tag};
}

FieldRef Recordset::operator[](std::string_view name) { return FieldRef(*this, indexOrThrow(name)); }
FieldRef Recordset::operator[](int index) {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    return FieldRef(*this, index);
}

Value Recordset::originalValue(std::string_view name) const {
    const int i = indexOrThrow(name);
    const Row& row = currentRow();
    if (row.status == RowStatus::Added) return Value::null();
    return row.original(i);
}

RowStatus Recordset::status() const { return currentRow().status; }

Value Recordset::convertForField(const FieldInfo& f, const Value& v) {
    // Null and Empty both become Null, whatever the field's type, before a conversion could refuse
    // them.
    if (v.isNull() || v.isEmpty()) return Value::null();
    switch (f.type) {
        case FieldType::Variant:
        case FieldType::Blob: return v;
        case FieldType::Boolean: return Value(CBool(v));
        case FieldType::Integer: return Value(CInt(v));
        case FieldType::Long: return Value(CLng(v));
        case FieldType::Double: return Value(CDbl(v));
        case FieldType::Currency: return Value(CCur(v));
        case FieldType::Decimal: {
            Decimal d = CDec(v);
            // Only surplus decimals are rounded away: with a scale of 2, 1.234 becomes 1.23 and
            // 1.5 stays as it is.
            if (d.scale() > f.scale) d = d.round(f.scale);
            return Value(d);
        }
        case FieldType::Date: return Value(CDate(v));
        case FieldType::Text:
        case FieldType::Memo: {
            std::string t = textOf(v);
            // Characters are counted, not bytes, and a text that is too long is refused rather
            // than cut.
            if (f.type == FieldType::Text && f.size > 0 && textLength(t) > static_cast<size_t>(f.size))
                throw DbError("The field '" + f.name +
                              "' is too small to accept the amount of data you attempted to add. "
                              "Try inserting or pasting less data.");
            return Value(std::move(t));
        }
    }
    return v;
}

// ---------------------------------------------------------------- navigation

bool Recordset::bof() const { return view_.empty() || (!currentDeleted_ && pos_ < 0); }
bool Recordset::eof() const {
    // On an empty view bof() and eof() are both true. Right after a delete that leaves other rows
    // both are false, so moveNext and movePrevious can go on from the gap.
    return view_.empty() || (!currentDeleted_ && pos_ >= static_cast<long>(view_.size()));
}
int Recordset::recordCount() const { return static_cast<int>(view_.size()); }

int Recordset::absolutePosition() const {
    if (view_.empty()) return adPosUnknown;
    if (currentDeleted_) return adPosUnknown;
    if (pos_ < 0) return adPosBOF;
    if (pos_ >= static_cast<long>(view_.size())) return adPosEOF;
    return static_cast<int>(pos_) + 1;
}

void Recordset::setAbsolutePosition(int position) {
    if (position < 1 || position > recordCount())
        throw VbError(vberr::InvalidProcedureCall,
                      "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
    // The row is written while pos_ still names it. If the write throws, the position has not
    // changed; the other moves keep the same order.
    leaveRow();
    currentDeleted_ = false;
    pos_ = position - 1;
}

void Recordset::moveFirst() {
    leaveRow();
    currentDeleted_ = false;
    pos_ = view_.empty() ? -1 : 0;
}

void Recordset::moveLast() {
    leaveRow();
    currentDeleted_ = false;
    pos_ = view_.empty() ? -1 : static_cast<long>(view_.size()) - 1;
}

void Recordset::moveNext() {
    if (eof()) noCurrentRecord();
    leaveRow();
    // With rows A, B, C and B deleted at position 1, the view is A, C and position 1 is already C;
    // stepping on would skip it.
    if (currentDeleted_) {
        // The row after a deleted row already stands at its position.
        currentDeleted_ = false;
    } else {
        ++pos_;
    }
    pos_ = std::min<long>(pos_, static_cast<long>(view_.size()));
}

void Recordset::movePrevious() {
    if (bof()) noCurrentRecord();
    leaveRow();
    currentDeleted_ = false;
    // After a delete this needs no special case: the row before the gap is one position back, and
    // from position 0 it leads to -1, before the first row.
    --pos_;
    pos_ = std::max<long>(pos_, -1);
}

void Recordset::move(int offset) {
    if (offset == 0) return;
    leaveRow();
    const long base = pos_;
    long target = base + offset;
    // The row after the gap already counts as one step forward, so a forward move goes one less.
    // Moving by 2 from a gap at position 1 ends at position 2; backward moves are not affected.
    if (currentDeleted_ && offset > 0) --target;
    currentDeleted_ = false;
    pos_ = std::clamp<long>(target, -1, static_cast<long>(view_.size()));
}

int Recordset::bookmark() const {
    requireCurrent();
    // The bookmark is the row's index in rows_, so it holds through a new filter or sort. submit
    // and cancelBatch rebuild rows_ and may give the rows other indexes.
    return static_cast<int>(view_[static_cast<size_t>(pos_)]);
}

void Recordset::setBookmark(int bookmark) {
    // Searched for in the view, so a row that is deleted or filtered out is refused, before the
    // current row is left.
    const auto it = std::find(view_.begin(), view_.end(), static_cast<size_t>(bookmark));
    if (it == view_.end())
        throw VbError(vberr::InvalidProcedureCall, "The bookmark does not name a row of the recordset.");
    leaveRow();
    currentDeleted_ = false;
    pos_ = it - view_.begin();
}

// ---------------------------------------------------------------- Filter and Sort

bool Recordset::rowMatchesFilter(const Row& row) const {
    return !filterExpr_ || filterExpr_->matches([&](int i) { return row.at(i); });
}

// Fills view_ afresh from the rows that are not deleted and pass the filter on their present
// values, then sorts it. pos_ is left alone and may no longer fit, so the callers set it
// afterwards.
void Recordset::rebuildView() {
    view_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].status != RowStatus::Deleted && rowMatchesFilter(rows_[i])) view_.push_back(i);
    if (sort_.empty()) return;
    const auto keys = parseSortKeys(sort_, [&](std::string_view n) { return indexOrThrow(n); });
    // The sort keys' values read out of the packed cells once, not at every comparison.
    std::vector<std::vector<Value>> keyValues(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        // Sized by rows_ and not by the view, because the sort looks values up by row index; the
        // slots of rows outside the view stay unused.
        keyValues[k].resize(rows_.size());
        for (size_t i : view_) keyValues[k][i] = cell(i, keys[k].field);
    }
    // Rows equal in all keys keep their order in rows_, since the view starts in that order and
    // the sort is stable. A descending key reverses only its own comparison.
    std::stable_sort(view_.begin(), view_.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = sortCompare(keyValues[k][a], keyValues[k][b]);
            if (c != 0) return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void Recordset::setFilter(std::string_view filter) {
    leaveRow();
    std::shared_ptr<FilterExpr> expr;
    if (!filter.empty()) {
        // The text is parsed before a member changes, so a bad filter throws with the old one
        // still in force.
        expr = std::make_shared<FilterExpr>(filter, [&](std::string_view n) { return indexOrThrow(n); });
    }
    filter_ = std::string(filter);
    filterExpr_ = std::move(expr);
    rebuildView();
    currentDeleted_ = false;
    pos_ = view_.empty() ? -1 : 0;
}

void Recordset::setSort(std::string_view sort) {
    leaveRow();
    // The current row is remembered by its index in rows_, as its place in the view changes with
    // the sort. SIZE_MAX stands for no current row and is not found afterwards, which leads to the
    // first row.
    const size_t keep = (!currentDeleted_ && pos_ >= 0 && pos_ < static_cast<long>(view_.size()))
                            ? view_[static_cast<size_t>(pos_)] : SIZE_MAX;
    const std::string old = sort_;
    sort_ = std::string(sort);
    try {
        rebuildView();
    } catch (...) {
        sort_ = old;
        // The failed call had already cleared the view and refilled it unsorted, so restoring the
        // text alone would not bring the old order back.
        rebuildView();
        throw;
    }
    currentDeleted_ = false;
    const auto it = std::find(view_.begin(), view_.end(), keep);
    pos_ = it != view_.end() ? it - view_.begin() : (view_.empty() ? -1 : 0);
}

// ---------------------------------------------------------------- editing

void Recordset::addNew() {
    leaveRow();
    Row r;
    r.cells = newRowCells();
    // A new row's fields read as Null. The tags are set directly, so none of them counts as
    // changed.
    std::fill_n(r.cells.tags, shape_->fields.size(), CellTag::Null);
    r.status = RowStatus::Added;
    // Until it has been written the row is not in the database, so deleting it sends nothing.
    r.stored = false;
    rows_.push_back(std::move(r));
    // The new row joins the view even when it does not pass the filter or sort last; the next
    // rebuildView decides whether and where it stays.
    view_.push_back(rows_.size() - 1);
    currentDeleted_ = false;
    pos_ = static_cast<long>(view_.size()) - 1;
}

// Out-of-order or converted writes through the NewRow go to the recordset's own setters, which act
// on the current row, so the new row has to stay current while it is being filled.
Recordset::NewRow Recordset::addNewRow() {
    addNew();
    return NewRow(*this, rows_.back());
}

void Recordset::NewRow::setText(int index, std::string_view text) {
    if (!inOrder(index) || !textFitsAsIs(rs_.shape_->fields[static_cast<size_t>(index)], text))
        return usual(index, [&] { rs_.setText(index, text); });  // converted or refused there
    const Cell cell = next(index);
    packed::storeText(*cell.bits, *cell.tag, text.data(), text.size());
}

void Recordset::NewRow::setLong(int index, int32_t l) {
    if (!inOrder(index) || rs_.shape_->fields[static_cast<size_t>(index)].type != FieldType::Long)
        return usual(index, [&] { rs_.setLong(index, l); });
    const Cell cell = next(index);
    packed::storeLong(*cell.bits, *cell.tag, l);
}

void Recordset::NewRow::setNull(int index) {
    // In order, only the tag needs writing: the payload of a Null cell is not read.
    if (!inOrder(index)) return usual(index, [&] { rs_.setValue(index, Value::null()); });
    *next(index).tag = CellTag::Null;
}

template <typename Write>
void Recordset::NewRow::usual(int index, Write write) {
    // If the write throws, last_ keeps its value and the field does not count as written.
    write();
    if (index > last_) last_ = index;  // written now: a later write of it takes the usual way too
}

void Recordset::deleteRow() {
    Row& row = currentRow();
    if (mode_ == WriteMode::Immediate && conn_ && row.status != RowStatus::Added) {
        const RowStatus before = row.status;
        // writeRow chooses the statement by the status, so it is set before the write and put back
        // if the write or the commit fails.
        row.status = RowStatus::Deleted;
        try {
            Transaction tx(*conn_);
            WriteContext ctx;
            writeRow(*conn_, row, ctx);
            tx.commit();
        } catch (...) {
            row.status = before;
            throw;
        }
        acceptRow(row);
    } else {
        // A row added and deleted before it was ever written leaves nothing to send (stored is false).
        row.status = RowStatus::Deleted;
    }
    // The row leaves the view but stays in rows_, where submit still finds it to send the DELETE.
    // pos_ now names the row that followed.
    view_.erase(view_.begin() + pos_);
    currentDeleted_ = true;
}

// Does nothing in Batch mode, without a current row or on an unchanged one, so it can be called
// before any move. acceptRow runs only after the commit: if the write fails, the row keeps its
// changes and can be corrected or cancelled.
void Recordset::update() {
    if (mode_ != WriteMode::Immediate || !conn_) return;
    if (currentDeleted_ || pos_ < 0 || pos_ >= static_cast<long>(view_.size())) return;
    const size_t stored = view_[static_cast<size_t>(pos_)];
    Row& row = rows_[stored];
    if (row.status == RowStatus::Unchanged) return;
    Transaction tx(*conn_);
    WriteContext ctx;
    writeRow(*conn_, row, ctx);
    tx.commit();
    acceptRow(row);
}

void Recordset::leaveRow() { update(); }

void Recordset::acceptCurrentRow() {
    if (currentDeleted_) return;
    acceptRow(currentRow());
}

void Recordset::cancelUpdate() {
    if (currentDeleted_ || pos_ < 0 || pos_ >= static_cast<long>(view_.size())) return;
    Row& row = rows_[view_[static_cast<size_t>(pos_)]];
    if (row.status == RowStatus::Added) {
        row.status = RowStatus::Deleted;  // never stored: nothing to send
        view_.erase(view_.begin() + pos_);
        // The row after the cancelled one becomes current, or the last row when none follows:
        // cancelling at position 2 of three rows gives position 1.
        pos_ = std::min<long>(pos_, static_cast<long>(view_.size()) - 1);
        if (view_.empty()) pos_ = -1;
    } else if (row.status == RowStatus::Modified) {
        restoreOriginals(row);
        row.status = RowStatus::Unchanged;
    }
}

// Puts every row back to what the database holds. Deleted rows that are still stored return to the
// view, and afterwards the first row is current.
void Recordset::cancelBatch() {
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    for (auto& r : rows_) {
        // stored is also false for a row whose deletion has already been written, and such a row
        // must not come back either.
        if (!r.stored) continue;  // added rows go away
        if (r.status != RowStatus::Added) restoreOriginals(r);
        r.changes.releaseAll();
        r.status = RowStatus::Unchanged;
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    rebuildView();
    currentDeleted_ = false;
    pos_ = view_.empty() ? -1 : 0;
}

bool Recordset::hasPendingChanges() const { return pendingCount() > 0; }

int Recordset::pendingCount() const {
    int n = 0;
    for (const auto& r : rows_)
        if (needsWrite(r)) ++n;
    return n;
}

// A row that was added and deleted again before a write has stored false and is skipped; a deleted
// row that is stored needs its DELETE.
bool Recordset::needsWrite(const Row& r) {
    if (r.status == RowStatus::Unchanged) return false;
    if (r.status == RowStatus::Deleted) return r.stored;
    return true;
}

// ---------------------------------------------------------------- writing

void Recordset::setImmediate(std::shared_ptr<Database> db) {
    conn_ = std::move(db);
    mode_ = WriteMode::Immediate;
}

void Recordset::setBatch() {
    // Must come before the mode changes, as update() writes nothing in Batch mode and the current
    // row's edit would be left pending.
    leaveRow();
    mode_ = WriteMode::Batch;
    conn_.reset();
}

void Recordset::restoreOriginals(Row& row) {
    // takeAll hands over the ownership, so payloads can be moved into the cells without copying;
    // the edited value is released first, or it would leak. The row's changes are empty
    // afterwards, and its status is left to the caller.
    for (const PackedCell& c : row.changes.takeAll()) {
        packed::release(row.cells.bits[c.field], row.cells.tags[c.field]);
        row.cells.bits[c.field] = c.bits;
        row.cells.tags[c.field] = c.tag;
    }
}

// To be called only after the commit, because it frees the original values that a retry or a
// cancel would need.
void Recordset::acceptRow(Row& row) {
    row.changes.releaseAll();
    if (row.status == RowStatus::Deleted) {
        row.stored = false;  // gone from the database now
    } else {
        row.status = RowStatus::Unchanged;
        row.stored = true;
    }
}

void Recordset::submit(Database& db) {
    leaveRow();
    {
        // The batch is written whole or not at all. If a row fails, the exception passes before a
        // status or a kept change has been altered, so the same batch can be submitted again.
        Transaction tx(db);
        WriteContext ctx;  // the tables and the statements found once for the whole batch
        for (Row& r : rows_)
            if (needsWrite(r)) writeRow(db, r, ctx);
        tx.commit();
    }
    // Everything landed: the rows are now what the database holds.
    const size_t current = (!currentDeleted_ && pos_ >= 0 && pos_ < static_cast<long>(view_.size()))
                               ? view_[static_cast<size_t>(pos_)] : SIZE_MAX;
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    size_t newCurrent = SIZE_MAX;
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        if (r.status == RowStatus::Deleted) continue;
        acceptRow(r);
        // Dropping deleted rows moves later ones forward: with row 1 of four deleted, the current
        // row 3 becomes row 2.
        if (i == current) newCurrent = kept.size();
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    rebuildView();
    currentDeleted_ = false;
    const auto it = std::find(view_.begin(), view_.end(), newCurrent);
    // An edited row may no longer pass the filter; if the current row is not in the new view, the
    // first one becomes current.
    pos_ = it != view_.end() ? it - view_.begin() : (view_.empty() ? -1 : 0);
}

// Copies values, changes, order and position so that restore() can bring them back. The filter and
// sort texts are not part of it, and the saved cell addresses belong to this recordset's blocks,
// so the snapshot fits no other recordset.
Recordset::Snapshot Recordset::snapshot() const {
    // A row holds only where its cells are: their values are copied beside the rows.
    Snapshot shot;
    const size_t n = shape_->fields.size();
    shot.rows.reserve(rows_.size());
    shot.cells.reserve(rows_.size() * n);
    for (const Row& r : rows_) {
        Snapshot::SavedRow saved{r.cells, {}, r.status, r.stored};
        for (const PackedCell& c : r.changes) saved.changes.emplace_back(c.field, packed::load(c.bits, c.tag));
        shot.rows.push_back(std::move(saved));
        // The values lie row after row, so field f of row i is at i * n + f, which is how
        // restore() finds it.
        for (size_t i = 0; i < n; ++i) shot.cells.push_back(r.at(static_cast<int>(i)));
    }
    shot.view = view_;
    shot.pos = pos_;
    shot.currentStored = currentStored_;
    shot.currentDeleted = currentDeleted_;
    return shot;
}

void Recordset::restore(Snapshot snapshot) {
    // Blocks never move or free cells, so each row's cells are still where the snapshot saw them.
    const size_t n = shape_->fields.size();
    std::vector<Row> rows;
    rows.reserve(snapshot.rows.size());
    for (size_t i = 0; i < snapshot.rows.size(); ++i) {
        const auto& saved = snapshot.rows[i];
        Row r;
        r.cells = saved.cells;
        r.status = saved.status;
        r.stored = saved.stored;
        for (const auto& [field, v] : saved.changes) {
            PackedCell c{0, field, CellTag::Empty};
            // The temporary cell makes its own copy of the value, and add() takes over what it
            // points to, so it is not released here.
            packed::store(c.bits, c.tag, v);
            r.changes.add(c);
        }
        // storeCell frees the value the cell holds now before the saved one goes in, and it does
        // not record the write as a change.
        for (size_t f = 0; f < n; ++f) storeCell(r, static_cast<int>(f), snapshot.cells[i * n + f]);
        rows.push_back(std::move(r));
    }
    rows_ = std::move(rows);  // the values the replaced rows kept from before are freed
    // The rows were rebuilt in the order of the snapshot, so the saved view's indexes fit them
    // again.
    view_ = std::move(snapshot.view);
    pos_ = snapshot.pos;
    currentStored_ = snapshot.currentStored;
    currentDeleted_ = snapshot.currentDeleted;
}

}  // namespace corvanta
