#include "engines/interface/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/record_filter.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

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
FieldRef& FieldRef::operator=(const Value& v) {
    rs_.setValue(index_, v);
    return *this;
}
const FieldInfo& FieldRef::info() const { return rs_.field(index_); }
const std::string& FieldRef::name() const { return rs_.field(index_).name; }

// ---------------------------------------------------------------- shape

Recordset::Recordset(std::vector<FieldInfo> fields, std::string source)
    : fields_(std::move(fields)), source_(std::move(source)) {
    for (size_t i = 0; i < fields_.size(); ++i) byName_.emplace(upperAscii(fields_[i].name), static_cast<int>(i));
}

Recordset::~Recordset() = default;

int Recordset::fieldIndex(std::string_view name) const {
    const auto it = byName_.find(upperAscii(name));
    return it == byName_.end() ? -1 : it->second;
}

int Recordset::indexOrThrow(std::string_view name) const {
    const int i = fieldIndex(name);
    if (i < 0) itemNotFound(name);
    return i;
}

// ---------------------------------------------------------------- row storage

bool Recordset::Row::isChanged(int field) const {
    const auto it = std::lower_bound(changes.begin(), changes.end(), field,
                                     [](const std::pair<int, Value>& c, int f) { return c.first < f; });
    return it != changes.end() && it->first == field;
}

const Value& Recordset::Row::original(int field) const {
    const auto it = std::lower_bound(changes.begin(), changes.end(), field,
                                     [](const std::pair<int, Value>& c, int f) { return c.first < f; });
    return it != changes.end() && it->first == field ? it->second : cells[field];
}

Value* Recordset::newRowCells() {
    const size_t n = fields_.size();
    if (n == 0) return nullptr;
    if (blocks_.empty() || blockUsed_ + n > blockSize_) {
        // Small recordsets get a small block; a block holds at most 1,024 rows.
        const size_t rows = std::clamp<size_t>(rows_.size(), 8, 1024);
        blockSize_ = rows * n;
        blocks_.push_back(std::make_unique<Value[]>(blockSize_));
        blockUsed_ = 0;
    }
    Value* cells = blocks_.back().get() + blockUsed_;
    blockUsed_ += n;
    return cells;
}

void Recordset::appendLoadedRow(std::vector<Value> values) {
    Row r;
    r.cells = newRowCells();
    for (size_t i = 0; i < fields_.size() && i < values.size(); ++i) r.cells[i] = std::move(values[i]);
    rows_.push_back(std::move(r));
    view_.push_back(rows_.size() - 1);
}

void Recordset::endLoadedRow() {
    Row r;
    r.cells = newRowCells();
    for (size_t i = 0; i < fields_.size() && i < pendingCells_.size(); ++i) r.cells[i] = std::move(pendingCells_[i]);
    pendingCells_.clear();
    rows_.push_back(std::move(r));
    view_.push_back(rows_.size() - 1);
}

// ---------------------------------------------------------------- current row

void Recordset::requireCurrent() const {
    if (currentDeleted_ || pos_ < 0 || pos_ >= static_cast<long>(view_.size())) noCurrentRecord();
}

Recordset::Row& Recordset::currentRow() {
    requireCurrent();
    return rows_[view_[static_cast<size_t>(pos_)]];
}

const Recordset::Row& Recordset::currentRow() const {
    requireCurrent();
    return rows_[view_[static_cast<size_t>(pos_)]];
}

Value Recordset::value(std::string_view name) const { return value(indexOrThrow(name)); }

Value Recordset::value(int index) const {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    return currentRow().cells[index];
}

void Recordset::setValue(std::string_view name, const Value& v) { setValue(indexOrThrow(name), v); }

void Recordset::setValue(int index, const Value& v) {
    if (index < 0 || index >= fieldCount()) itemNotFound(std::to_string(index));
    Row& row = currentRow();
    Value converted = convertForField(fields_[static_cast<size_t>(index)], v);
    if (row.status == RowStatus::Unchanged) row.status = RowStatus::Modified;
    // Only a field's first change keeps its value from before (a new row's fields had none).
    auto& ch = row.changes;
    if (ch.empty() || ch.back().first < index) {
        ch.emplace_back(index, row.status == RowStatus::Added ? Value::null() : row.cells[index]);
    } else if (!row.isChanged(index)) {
        const auto at = std::lower_bound(ch.begin(), ch.end(), index,
                                         [](const std::pair<int, Value>& c, int f) { return c.first < f; });
        ch.emplace(at, index, row.status == RowStatus::Added ? Value::null() : row.cells[index]);
    }
    row.cells[index] = std::move(converted);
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
            if (d.scale() > f.scale) d = d.round(f.scale);
            return Value(d);
        }
        case FieldType::Date: return Value(CDate(v));
        case FieldType::Text:
        case FieldType::Memo: {
            std::string t = textOf(v);
            if (f.type == FieldType::Text && f.size > 0 && utf8Length(t) > static_cast<size_t>(f.size))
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
    --pos_;
    pos_ = std::max<long>(pos_, -1);
}

void Recordset::move(int offset) {
    if (offset == 0) return;
    leaveRow();
    const long base = pos_;
    long target = base + offset;
    if (currentDeleted_ && offset > 0) --target;
    currentDeleted_ = false;
    pos_ = std::clamp<long>(target, -1, static_cast<long>(view_.size()));
}

int Recordset::bookmark() const {
    requireCurrent();
    return static_cast<int>(view_[static_cast<size_t>(pos_)]);
}

void Recordset::setBookmark(int bookmark) {
    const auto it = std::find(view_.begin(), view_.end(), static_cast<size_t>(bookmark));
    if (it == view_.end())
        throw VbError(vberr::InvalidProcedureCall, "The bookmark does not name a row of the recordset.");
    leaveRow();
    currentDeleted_ = false;
    pos_ = it - view_.begin();
}

// ---------------------------------------------------------------- Filter and Sort

bool Recordset::rowMatchesFilter(const Row& row) const {
    return !filterExpr_ || filterExpr_->matches([&](int i) -> const Value& { return row.cells[i]; });
}

void Recordset::rebuildView() {
    view_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].status != RowStatus::Deleted && rowMatchesFilter(rows_[i])) view_.push_back(i);
    if (sort_.empty()) return;
    const auto keys = parseSortKeys(sort_, [&](std::string_view n) { return indexOrThrow(n); });
    std::stable_sort(view_.begin(), view_.end(), [&](size_t a, size_t b) {
        for (const auto& k : keys) {
            const int c = sortCompare(cell(a, k.field), cell(b, k.field));
            if (c != 0) return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void Recordset::setFilter(std::string_view filter) {
    leaveRow();
    std::shared_ptr<FilterExpr> expr;
    if (!filter.empty()) {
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
    const size_t keep = (!currentDeleted_ && pos_ >= 0 && pos_ < static_cast<long>(view_.size()))
                            ? view_[static_cast<size_t>(pos_)] : SIZE_MAX;
    const std::string old = sort_;
    sort_ = std::string(sort);
    try {
        rebuildView();
    } catch (...) {
        sort_ = old;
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
    for (size_t i = 0; i < fields_.size(); ++i) r.cells[i] = Value::null();
    r.status = RowStatus::Added;
    r.stored = false;
    rows_.push_back(std::move(r));
    view_.push_back(rows_.size() - 1);
    currentDeleted_ = false;
    pos_ = static_cast<long>(view_.size()) - 1;
}

void Recordset::deleteRow() {
    Row& row = currentRow();
    if (mode_ == WriteMode::Immediate && conn_ && row.status != RowStatus::Added) {
        const RowStatus before = row.status;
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
    view_.erase(view_.begin() + pos_);
    currentDeleted_ = true;
}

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
        pos_ = std::min<long>(pos_, static_cast<long>(view_.size()) - 1);
        if (view_.empty()) pos_ = -1;
    } else if (row.status == RowStatus::Modified) {
        for (auto& [i, v] : row.changes) row.cells[i] = std::move(v);
        row.changes.clear();
        row.status = RowStatus::Unchanged;
    }
}

void Recordset::cancelBatch() {
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    for (auto& r : rows_) {
        if (!r.stored) continue;  // added rows go away
        if (r.status != RowStatus::Added)
            for (auto& [i, v] : r.changes) r.cells[i] = std::move(v);
        r.changes.clear();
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
    leaveRow();
    mode_ = WriteMode::Batch;
    conn_.reset();
}

void Recordset::acceptRow(Row& row) {
    row.changes.clear();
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
        if (i == current) newCurrent = kept.size();
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    rebuildView();
    currentDeleted_ = false;
    const auto it = std::find(view_.begin(), view_.end(), newCurrent);
    pos_ = it != view_.end() ? it - view_.begin() : (view_.empty() ? -1 : 0);
}

Recordset::Snapshot Recordset::snapshot() const {
    // A row holds only a pointer to its cells: their values are copied beside the rows.
    std::vector<Value> cells;
    const size_t n = fields_.size();
    cells.reserve(rows_.size() * n);
    for (const Row& r : rows_) cells.insert(cells.end(), r.cells, r.cells + n);
    return Snapshot{rows_, std::move(cells), view_, pos_, currentStored_, currentDeleted_};
}

void Recordset::restore(Snapshot snapshot) {
    rows_ = std::move(snapshot.rows);
    // Blocks never move or free cells, so each row's cells are still where the snapshot saw them.
    const size_t n = fields_.size();
    for (size_t i = 0; i < rows_.size(); ++i)
        std::copy(snapshot.cells.begin() + i * n, snapshot.cells.begin() + (i + 1) * n, rows_[i].cells);
    view_ = std::move(snapshot.view);
    pos_ = snapshot.pos;
    currentStored_ = snapshot.currentStored;
    currentDeleted_ = snapshot.currentDeleted;
}

}  // namespace corvanta
