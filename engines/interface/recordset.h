#pragma once
// Recordset: the old client-side recordset. Rows in memory, fields found by name without regard
// to case, each field with its declared type (a value written into a field is converted to that
// type the way the old database did), navigation, Filter, Sort, AddNew, Delete and two write
// modes: batch (changes kept until submitted in one transaction) and immediate (each row change
// written when the row is left or Update is called).
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <cstdint>
#include <vector>

#include "engines/interface/packed_cells.h"
#include "engines/interface/value.h"

namespace corvanta {

class Database;

// Declared column types of the schema (the old types).
enum class FieldType { Variant, Boolean, Integer, Long, Double, Currency, Decimal, Date, Text, Memo, Blob };

struct FieldInfo {
    std::string name;        // as the query names it
    FieldType type = FieldType::Variant;
    int size = 0;            // TEXT(n): n
    int precision = 0;       // DECIMAL(p,s)
    int scale = 0;
    std::string table;       // base table, "" for an expression
    std::string column;      // base column, "" for an expression
    bool key = false;        // part of the base table's primary key
    bool autoNumber = false; // INTEGER PRIMARY KEY filled by the database
};

// The length of a text as a Text field measures it against its declared size: its characters (UTF-8
// code points), as SQLite's length() counts them. Every check of a text's width uses it.
size_t textLength(std::string_view text);

// Maps a declared type text ("INTEGER", "TEXT(50)", "DECIMAL(19,4)", ...) to a field type.
FieldInfo fieldInfoFromDecl(std::string_view declaredType);

// The fields of a recordset and their index by name without regard to case (ASCII). One query
// text makes one shape, which the recordsets read from it share.
struct RecordsetShape {
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    explicit RecordsetShape(std::vector<FieldInfo> fields);
    RecordsetShape(const RecordsetShape&) = delete;
    RecordsetShape& operator=(const RecordsetShape&) = delete;
    ~RecordsetShape();
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, int, NameHash, NameEqual> byName;  // the first field of a name
    const uint64_t serial;  // this shape's number, never given to another shape of the process

    // The index of the first field of a name, without regard to case; -1 when there is none.
    // A name is resolved once per shape and per place its text lies (a rule's or a calculation's
    // name literal): later reads of it find the index by that address and check only that the
    // field there bears the name, so a text at a reused address is never taken for another.
    int indexOf(std::string_view name) const;

private:
    // Resolved names: the text's address in the high 48 bits, the field's index + 1 in the low 16
    // (0: none). One atomic word each, so that threads reading one shared shape never see half an entry.
    std::unique_ptr<std::atomic<uint64_t>[]> resolved_;
    std::vector<std::string> upperNames_;  // the fields' names in upper case, to check a resolved name by
    unsigned resolvedShift_ = 64;  // 64 - log2(slots)
};

class Recordset;

// A field name that a rule or a calculation reads by, again and again: it is resolved to an index
// once per recordset shape, and every later read in a recordset of that shape costs an index.
class FieldKey {
public:
    explicit FieldKey(std::string name) : name_(std::move(name)) {}
    FieldKey(const FieldKey& other) : name_(other.name_) {}  // the copy resolves afresh
    FieldKey& operator=(const FieldKey& other) {
        name_ = other.name_;
        resolved_.store(0, std::memory_order_relaxed);
        return *this;
    }
    const std::string& text() const { return name_; }
    // The field's index in `rs`: error 3265 when it has no field of the name.
    int indexIn(const Recordset& rs) const;

private:
    int resolveIn(const Recordset& rs) const;  // the look-up by name, out of line
    std::string name_;
    // The shape last resolved in: its serial in the high 48 bits, the index + 1 in the low 16.
    mutable std::atomic<uint64_t> resolved_{0};
};

// The old positions and constants.
inline constexpr int adPosUnknown = -1;
inline constexpr int adPosBOF = -2;
inline constexpr int adPosEOF = -3;

enum class WriteMode { Batch, Immediate };
enum class RowStatus { Unchanged, Modified, Added, Deleted };

class Recordset;

// rs["COL"] reads and writes a field of the current row.
class FieldRef {
public:
    FieldRef(Recordset& rs, int index) : rs_(rs), index_(index) {}
    operator Value() const;  // NOLINT
    Value value() const;
    FieldRef& operator=(const Value& v);
    FieldRef& operator=(const FieldRef& other) { return *this = other.value(); }
    const FieldInfo& info() const;
    const std::string& name() const;
    bool isNull() const { return value().isNull(); }

private:
    Recordset& rs_;
    int index_;
};

class Recordset {
public:
    Recordset();
    Recordset(std::vector<FieldInfo> fields, std::string source);
    Recordset(std::shared_ptr<const RecordsetShape> shape, std::string source);
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    ~Recordset();

    // --- shape ---
    const std::string& source() const { return source_; }
    int fieldCount() const { return static_cast<int>(shape_->fields.size()); }
    const FieldInfo& field(int index) const { return shape_->fields.at(static_cast<size_t>(index)); }
    const std::vector<FieldInfo>& fields() const { return shape_->fields; }
    const std::shared_ptr<const RecordsetShape>& shape() const { return shape_; }
    int fieldIndex(std::string_view name) const { return shape_->indexOf(name); }  // -1: no such field
    bool hasField(std::string_view name) const { return fieldIndex(name) >= 0; }

    // --- current row ---
    // Error 3265 for an unknown name, 3021 at BOF/EOF.
    Value value(std::string_view name) const { return value(indexOrThrow(name)); }
    Value value(const FieldKey& name) const { return value(name.indexIn(*this)); }
    Value value(int index) const {
        // Inline: calculations and rule sets read fields by the hundred per row.
        if (static_cast<unsigned>(index) < shape_->fields.size() && !currentDeleted_ && pos_ >= 0 &&
            pos_ < static_cast<long>(view_.size())) {
            const Row& row = rows_[view_[static_cast<size_t>(pos_)]];
            return packed::load(row.cells.bits[index], row.cells.tags[index]);
        }
        return valueOrThrow(index);
    }
    // Whether there is a current row to read (not at BOF or EOF, not just deleted).
    bool hasCurrentRow() const { return !currentDeleted_ && pos_ >= 0 && pos_ < static_cast<long>(view_.size()); }
    // A field of the current row as it is stored, without a Value built: for readers that take
    // figures by the hundred and compare them as they lie. The same errors as value(index).
    struct StoredCell {
        uint64_t bits;
        CellTag tag;
    };
    StoredCell storedCell(int index) const {
        if (static_cast<unsigned>(index) < shape_->fields.size() && hasCurrentRow()) {
            const Row& row = rows_[view_[static_cast<size_t>(pos_)]];
            return {row.cells.bits[index], row.cells.tags[index]};
        }
        valueOrThrow(index);  // fails, with the error value(index) gives
        return {0, CellTag::Empty};
    }
    // The current row's cells as they are stored, for a reader that takes many fields of one row:
    // the position is checked once (error 3021 at BOF/EOF), each cell then read by index, which
    // the reader resolved in this recordset (`at` fails as value(index) does for another index).
    class StoredRow {
    public:
        [[gnu::always_inline]] StoredCell at(int index) const {
            if (static_cast<unsigned>(index) < count_) return {bits_[index], tags_[index]};
            rs_->valueOrThrow(index);  // fails with error 3265
            return {0, CellTag::Empty};
        }
        const Recordset& recordset() const { return *rs_; }

    private:
        friend class Recordset;
        StoredRow(const Recordset& rs, const uint64_t* bits, const CellTag* tags, unsigned count)
            : rs_(&rs), bits_(bits), tags_(tags), count_(count) {}
        const Recordset* rs_;
        const uint64_t* bits_;
        const CellTag* tags_;
        unsigned count_;
    };
    StoredRow storedRow() const {
        if (!hasCurrentRow()) requireCurrent();  // fails with error 3021
        const Row& row = rows_[view_[static_cast<size_t>(pos_)]];
        return {*this, row.cells.bits, row.cells.tags, static_cast<unsigned>(shape_->fields.size())};
    }
    void setValue(std::string_view name, const Value& v);
    void setValue(int index, const Value& v);
    // setValue of a text or a Long, without a Value built where the field takes it as it is.
    void setText(int index, std::string_view text);
    void setLong(int index, int32_t l);
    FieldRef operator[](std::string_view name);
    FieldRef operator[](int index);
    // The value the current row had when it was read or last written (before pending changes).
    Value originalValue(std::string_view name) const;
    RowStatus status() const;

    // --- navigation over the visible rows (filtered, sorted, not deleted) ---
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int offset);
    bool bof() const;
    bool eof() const;
    int recordCount() const;
    int absolutePosition() const;  // 1..recordCount, or adPosBOF / adPosEOF / adPosUnknown
    void setAbsolutePosition(int position);
    // A bookmark is the stored row's number; it survives Filter and Sort.
    int bookmark() const;
    void setBookmark(int bookmark);

    // --- Filter and Sort ---
    // "col = value [AND|OR col <op> value ...]" with =, <>, <, >, <=, >=, LIKE; values are numbers,
    // 'texts', #dates# or Null. An empty text removes the filter. Moves to the first row.
    void setFilter(std::string_view filter);
    const std::string& filter() const { return filter_; }
    // "col [ASC|DESC], ..."; an empty text restores the stored order. Keeps the current row.
    void setSort(std::string_view sort);
    const std::string& sort() const { return sort_; }

    // --- editing ---
    void addNew();       // a new row, current; its fields Null
    // addNew(), and a writer of the new row's fields in rising order, each write the same as
    // setText, setLong or setValue(Null) there, without the row found and its changes searched
    // again at each: for rows written whole. A field out of order takes the usual write. The
    // writer is good until the recordset moves or adds another row.
    class NewRow;
    NewRow addNewRow();
    void deleteRow();    // the current row; it stays current until the cursor moves (the old rule)
    void update();       // ends the edit of the current row; in immediate mode writes it
    void cancelUpdate(); // drops the changes of the current row (a new row goes away)
    void cancelBatch();  // drops every pending change
    // The current row is now what the database holds: another writer (the wide-row writer) stored it.
    void acceptCurrentRow();
    bool hasPendingChanges() const;
    int pendingCount() const;

    // --- connection ---
    WriteMode writeMode() const { return mode_; }
    // Immediate mode writes through this connection; batch mode keeps changes until submitted.
    void setImmediate(std::shared_ptr<Database> db);
    void setBatch();
    // The connection the recordset stays attached to (kept open while the recordset holds it).
    void setActiveConnection(std::shared_ptr<Database> db) { conn_ = std::move(db); }
    const std::shared_ptr<Database>& activeConnection() const { return conn_; }
    // Writes every pending change in one transaction: all land or none. On failure the
    // transaction is rolled back, the rows keep their pending state and DbError is thrown.
    void submit(Database& db);

    // The rows, their pending changes and the position, taken before a write that an outer
    // transaction may still roll back; restore() puts the recordset back as it was then.
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(Snapshot snapshot);

    // Used by the query reader: one row as a whole, or cell by cell (fieldCount() cells, then
    // endLoadedRow()).
    void appendLoadedRow(const std::vector<Value>& values);
    void addLoadedCell(const Value& v) {
        if (loadNext_ < fieldCount()) {
            Cells& c = loadingCells();
            packed::store(c.bits[loadNext_], c.tags[loadNext_], v);
            ++loadNext_;
        }
    }
    void addLoadedDouble(double d) {
        if (loadNext_ < fieldCount()) {
            Cells& c = loadingCells();
            packed::storeDouble(c.bits[loadNext_], c.tags[loadNext_], d);
            ++loadNext_;
        }
    }
    void addLoadedLong(int32_t l) {
        if (loadNext_ < fieldCount()) {
            Cells& c = loadingCells();
            packed::storeLong(c.bits[loadNext_], c.tags[loadNext_], l);
            ++loadNext_;
        }
    }
    void addLoadedText(const char* text, size_t size) {
        if (loadNext_ < fieldCount()) {
            Cells& c = loadingCells();
            packed::storeText(c.bits[loadNext_], c.tags[loadNext_], text, size);
            ++loadNext_;
        }
    }
    void addLoadedNull() {
        if (loadNext_ < fieldCount()) loadingCells().tags[loadNext_++] = CellTag::Null;
    }
    void endLoadedRow();
    void reserveRows(size_t n) { rows_.reserve(n); }

    // Error 3265 for a name the recordset has no field of.
    [[noreturn]] static void unknownField(std::string_view name);

    // Converts a value to a field's declared type, as a write into the field does.
    static Value convertForField(const FieldInfo& f, const Value& v);

private:
    friend class FieldRef;
    // A row's cells: fieldCount() payloads and tags in one of the recordset's blocks.
    struct Cells {
        uint64_t* bits = nullptr;
        CellTag* tags = nullptr;
    };
    struct Row {
        Cells cells;
        // The fields changed since the last write, in field order, each with the value it had
        // before its first change (Null in a new row).
        PackedOriginals changes;
        RowStatus status = RowStatus::Unchanged;
        bool stored = true;      // the row exists in the database
        bool isChanged(int field) const { return changes.find(field) != nullptr; }
        Value original(int field) const;  // before the pending changes
        Value at(int field) const { return packed::load(cells.bits[field], cells.tags[field]); }
    };
    // Cells of a new row, Empty, in the current block (a new block when it is full). Blocks never
    // move, so a row's cells stay where they are; a dropped row's cells go with the recordset.
    Cells newRowCells();
    Cells& loadingCells() {
        if (!loading_.bits) loading_ = newRowCells();
        return loading_;
    }
    void storeCell(Row& row, int field, const Value& v);  // frees what the cell held
    // The cell of `row` that a write of field `index` fills: the row marked changed and the value
    // from before kept (a field's first change only); the cell is left to the caller to store into.
    struct Cell {
        uint64_t* bits;
        CellTag* tag;
    };
    Cell cellForWrite(Row& row, int index);
    Value cell(size_t row, int field) const { return rows_[row].at(field); }
    struct CellBlock {
        // One allocation: `size` payloads, then their tags.
        std::unique_ptr<std::byte[]> storage;
        uint64_t* bits = nullptr;
        CellTag* tags = nullptr;
        size_t used = 0, size = 0;
        CellBlock() = default;
        explicit CellBlock(size_t cells)
            : storage(new std::byte[cells * (sizeof(uint64_t) + sizeof(CellTag))]),
              bits(reinterpret_cast<uint64_t*>(storage.get())),
              tags(reinterpret_cast<CellTag*>(storage.get() + cells * sizeof(uint64_t))),
              size(cells) {}
        CellBlock(CellBlock&& o) noexcept
            : storage(std::move(o.storage)), bits(o.bits), tags(o.tags), used(std::exchange(o.used, 0)), size(o.size) {}
        CellBlock& operator=(CellBlock&&) = delete;
        ~CellBlock();
    };
    std::vector<CellBlock> blocks_;
    Cells loading_;        // the row being loaded cell by cell
    int loadNext_ = 0;     // its next cell
    void requireCurrent() const;
    Value valueOrThrow(int index) const;  // value(index) out of line, with its errors
    Row& currentRow();
    const Row& currentRow() const;
    void rebuildView();
    void leaveRow();  // immediate mode: writes the row being left
    struct WritePlan;
    // What one write (a row left in immediate mode, or a whole batch) finds once: the tables of the
    // fields, and per kind and table the plan of the row before, which alike rows reuse.
    struct WriteContext {
        std::vector<std::string> tables;
        struct Last {
            char kind = 0;
            const std::string* table = nullptr;
            std::vector<int> changed;
            const WritePlan* plan = nullptr;
        };
        std::vector<Last> last;
    };
    void writeRow(Database& db, Row& row, WriteContext& ctx);
    void acceptRow(Row& row);
    void restoreOriginals(Row& row);  // puts the values from before back into the cells
    static bool needsWrite(const Row& row);
    bool rowMatchesFilter(const Row& row) const;
    int indexOrThrow(std::string_view name) const {
        const int i = shape_->indexOf(name);
        if (i < 0) unknownField(name);
        return i;
    }


    std::shared_ptr<const RecordsetShape> shape_;
    std::string source_;
    std::vector<Row> rows_;
    std::vector<size_t> view_;  // visible rows in order
    long pos_ = -1;             // index into view_; -1 BOF, view_.size() EOF
    size_t currentStored_ = SIZE_MAX;  // stored row that is current (also when just deleted)
    bool currentDeleted_ = false;
    std::string filter_;
    std::string sort_;
    struct FilterExpr;
    std::shared_ptr<FilterExpr> filterExpr_;
    WriteMode mode_ = WriteMode::Batch;
    std::shared_ptr<Database> conn_;
    std::unordered_map<std::string, size_t> keyCount_;  // base table -> columns in its primary key
    struct WritePlan {
        std::string sql;
        std::vector<int> setFields;    // fields whose new values are bound first
        std::vector<int> whereFields;  // fields whose original values find the row
    };
    // Statements by kind, table and changed fields, so a batch of alike rows builds its SQL once.
    std::unordered_map<std::string, WritePlan> plans_;
    const WritePlan& planFor(Database& db, char kind, const std::string& table, const Row& row, WriteContext& ctx);
};

class Recordset::NewRow {
public:
    void setText(int index, std::string_view text);
    void setLong(int index, int32_t l);
    void setNull(int index);

private:
    friend class Recordset;
    NewRow(Recordset& rs, Row& row) : rs_(rs), row_(row) {}
    // A field past the last one written, of the recordset.
    bool inOrder(int index) const { return index > last_ && index < rs_.fieldCount(); }
    // The cell of such a field, recorded as changed as any write records it.
    Cell next(int index) {
        last_ = index;
        return rs_.cellForWrite(row_, index);
    }
    // A write the usual way (a field out of order, or a value converted).
    template <typename Write>
    void usual(int index, Write write);
    Recordset& rs_;
    Row& row_;
    int last_ = -1;
};

// Inline where the name was resolved before in the shape (readers by the hundred per row).
[[gnu::always_inline]] inline int FieldKey::indexIn(const Recordset& rs) const {
    const uint64_t entry = resolved_.load(std::memory_order_relaxed);
    if ((entry >> 16) == rs.shape()->serial && (entry & 0xFFFF) != 0) return static_cast<int>(entry & 0xFFFF) - 1;
    return resolveIn(rs);
}

struct Recordset::Snapshot {
    // A row as it was: where its cells are, its values from before its changes, its state.
    struct SavedRow {
        Cells cells;
        std::vector<std::pair<int, Value>> changes;
        RowStatus status = RowStatus::Unchanged;
        bool stored = true;
    };
    std::vector<SavedRow> rows;
    std::vector<Value> cells;  // the rows' cell values, row after row (rows point into the blocks)
    std::vector<size_t> view;
    long pos = -1;
    size_t currentStored = SIZE_MAX;
    bool currentDeleted = false;
};

}  // namespace corvanta
