/*
 * Runs calculation steps over a recordset inside a trap and gives them a scope that opens its
 * connection and Param rows on first use. RunCalculation and RunOnCurrentRow create that
 * CalcScope; its reads go through the StateParameterStore that a thread-local pointer names, or
 * through the thread's kept connection when none is set. UseStateParameterStore sets the pointer
 * for its own lifetime, so it must exist before the scope first reads.
 */
#include "engines/calc/calc_frame.h"

#include <exception>

#include "engines/calc/connection_strings.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/kept_connections.h"

namespace corvanta::calc {

namespace {

StateParameterStore*& currentStore() {
    thread_local StateParameterStore* store = nullptr;
    return store;
}

}  // namespace

std::shared_ptr<Database> StateParameterStore::connectionOf(const std::string& connectString) {
    if (!connection_ || connectString_ != connectString || !connection_->isOpen()) {
        // The shared database serves only while it is open and its path equals the data source of
        // the connection string; otherwise the kept read-only connection is used.
        const bool shared = shared_ && shared_->isOpen() && dataSourceOf(connectString) == shared_->path();
        connection_ = shared ? shared_ : keptConnection(connectString, OpenMode::ReadOnly);
        connectString_ = connectString;
    }
    return connection_;
}

void StateParameterStore::share(std::shared_ptr<Database> db) {
    // Sharing the same database again keeps the connection already found; another one drops it, so
    // that the next connectionOf chooses anew.
    if (db == shared_) return;
    shared_ = std::move(db);
    connection_.reset();
}

std::shared_ptr<Database> calcConnection() {
    if (StateParameterStore* store = currentStore()) return store->connectionOf(GetConnectionString());
    return keptConnection(GetConnectionString(), OpenMode::ReadOnly);
}

Database& CalcScope::connection() {
    if (!conn_) conn_ = calcConnection();
    return *conn_;
}

std::unique_ptr<Recordset> CalcScope::query(std::string_view sql, const std::vector<Value>& params) {
    return connection().query(sql, params);
}

Recordset& StateParameterStore::rowsOf(const std::string& connectString, const Value& year,
                                       const std::function<std::unique_ptr<Recordset>()>& read) {
    for (Kept& k : kept_) {
        // The type must match as well as the number, so equal years of different types are
        // separate entries.
        if (k.connectString != connectString || !(k.year.type() == year.type() && CDbl(k.year) == CDbl(year))) continue;
        k.rows->moveFirst();
        return *k.rows;
    }
    // read() runs before the entry is added, so a query that throws leaves nothing kept. The
    // reference returned below is to the recordset itself, not to the vector's element, and
    // survives growth of kept_.
    kept_.push_back({connectString, year, read()});
    return *kept_.back().rows;
}

UseStateParameterStore::UseStateParameterStore(StateParameterStore& store) : previous_(currentStore()) {
    currentStore() = &store;
}
UseStateParameterStore::~UseStateParameterStore() { currentStore() = previous_; }

std::unique_ptr<Recordset> CalcScope::query(std::string_view head, const BoundSql& where, std::string_view tail,
                                            const std::vector<Value>& more) {
    std::string sql(head);
    sql += where.text;
    sql += tail;
    std::vector<Value> params = where.params;
    // Appended after the selection's values because the tail's question marks follow those of the
    // selection.
    params.insert(params.end(), more.begin(), more.end());
    return connection().query(sql, params);
}

Recordset& CalcScope::stateParameters() {
    if (param_) return *param_;
    if (keptParam_) return *keptParam_;
    // A year without parameters leaves the recordset without a current row: reading it is the error.
    const Value year = KeyValue(rows_.value("Fiscal_Year"));
    auto read = [&] { return query("SELECT * FROM Param WHERE Fiscal_Year = ?", {year}); };
    if (StateParameterStore* store = currentStore()) return *(keptParam_ = &store->rowsOf(GetConnectionString(), year, read));
    param_ = read();
    return *param_;
}

void CalcScope::close() {
    // Only the pointer is dropped: the store owns these rows, while param_ is the scope's own.
    keptParam_ = nullptr;
    CloseRecordset(param_);
    conn_.reset();  // the thread's kept connection stays open for the next calculation
}

namespace {

// Back to the remembered position, counted from the first row; a position that was not a row
// leaves the recordset before its first row.
void restorePosition(Recordset& rows, int position) {
    rows.moveFirst();
    // Positions count from 1, so a remembered 4 moves three rows on from the first.
    rows.move(position >= 1 ? position - 1 : -1);
}

}  // namespace

int16_t RunCalculation(Recordset& rows, const FrameSteps& steps) {
    if (rows.bof() && rows.eof()) return kCalculateDone;
    const int position = rows.absolutePosition();
    CalcScope scope(rows);
    // Only errors derived from std::exception become the failed answer; others pass to the caller,
    // and the scope's destructor still closes it.
    try {
        if (steps.atEntry) steps.atEntry(scope);
        rows.moveFirst();
        if (steps.before) steps.before(scope);
        for (; !rows.eof(); rows.moveNext())
            if (steps.eachRow) steps.eachRow(scope);
    } catch (const std::exception&) {
        // An error inside the trap's own repositioning is not caught again.
        restorePosition(rows, position);
        scope.close();
        return kCalculateFailed;
    }
    restorePosition(rows, position);
    scope.close();
    return kCalculateDone;
}

int16_t RunOnCurrentRow(Recordset& rows, const CalcStep& work) {
    CalcScope scope(rows);
    try {
        work(scope);
    } catch (const std::exception&) {
        scope.close();
        return kCalculateFailed;
    }
    scope.close();
    return kCalculateDone;
}

}  // namespace corvanta::calc
