#pragma once
// The calculation frame that every calculation procedure of the engine follows: an empty
// recordset answers done at once; otherwise the position is remembered, the rows are worked
// from the first to the last, the position is restored and everything the procedure opened is
// closed. A run-time error ends the work in the trap: the position is restored, what the
// procedure opened is closed, results already written stay, and the answer is "failed".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

// What the calculations share: the Annual period, figures rounded to whole dollars, Integer zero,
// and whether a selection found a row.
inline constexpr int16_t kAnnual = 3;
inline constexpr int kWholeDollars = 0;
inline const Value kIntegerZero{int16_t(0)};
inline bool HasRow(const Recordset& rs) { return !(rs.bof() && rs.eof()); }

// The Param rows that the calls of one engine object read, each fiscal year's once: a batch run keeps
// one engine object for the whole run, so the state parameters are read once per run and year
// (they do not change during a run), while a screen's calculation, with an object of its own per
// call, reads them afresh. The run's read-only connection is kept alike: the database file is not
// replaced while a run goes on, so it is looked up (and its file checked) once per run rather than
// once per call.
class StateParameterStore {
public:
    // The first row of Param of the year over the connection string, read by `read` when not kept.
    Recordset& rowsOf(const std::string& connectString, const Value& year,
                      const std::function<std::unique_ptr<Recordset>()>& read);
    // The thread's kept read-only connection for the connection string, found on first use.
    std::shared_ptr<Database> connectionOf(const std::string& connectString);
    // Reads of the database of `db` go through it (null: the thread's kept connection).
    void share(std::shared_ptr<Database> db);

private:
    struct Kept {
        std::string connectString;
        Value year;
        std::unique_ptr<Recordset> rows;
    };
    std::vector<Kept> kept_;
    std::string connectString_;
    std::shared_ptr<Database> connection_;
    std::shared_ptr<Database> shared_;
};

// The calculation's read-only connection: the store's while one is in use, else the thread's kept one.
std::shared_ptr<Database> calcConnection();

// While it lives, the calculations of this thread take their Param rows from `store`.
class UseStateParameterStore {
public:
    explicit UseStateParameterStore(StateParameterStore& store);
    ~UseStateParameterStore();
    UseStateParameterStore(const UseStateParameterStore&) = delete;
    UseStateParameterStore& operator=(const UseStateParameterStore&) = delete;

private:
    StateParameterStore* previous_;
};

// What one call of a procedure opens for itself: its own read-only connection, made from the
// stored connection string on first use, its own recordsets and the state parameters. All of it
// is dropped when the call ends, whichever way it ends.
class CalcScope {
public:
    explicit CalcScope(Recordset& rows) : rows_(rows) {}
    CalcScope(const CalcScope&) = delete;
    CalcScope& operator=(const CalcScope&) = delete;
    ~CalcScope() { close(); }

    // The caller's recordset; results are written into its fields and nowhere else.
    Recordset& rows() { return rows_; }
    Database& connection();
    // A query of the procedure's own, on its own connection; values go in as bound parameters.
    std::unique_ptr<Recordset> query(std::string_view sql, const std::vector<Value>& params = {});
    // head + the selection's text + tail, with the selection's values and then `more` bound: the
    // text is the same for every LEA, so its statement is kept.
    std::unique_ptr<Recordset> query(std::string_view head, const BoundSql& where, std::string_view tail = {},
                                     const std::vector<Value>& more = {});
    // The first row of Param for the current row's Fiscal_Year, read once per call.
    Recordset& stateParameters();
    void close();

private:
    Recordset& rows_;
    std::shared_ptr<Database> conn_;
    std::unique_ptr<Recordset> param_;
    Recordset* keptParam_ = nullptr;  // the engine object's, when it keeps them
};

using CalcStep = std::function<void(CalcScope&)>;

struct FrameSteps {
    CalcStep before;   // once, on the first row, before the row loop (connection, clauses, parameters)
    // Once, inside the trap, on the row that is current on entry, before the first row is sought:
    // for the procedures that read their key and open their queries there.
    CalcStep atEntry = {};
    CalcStep eachRow;  // for every row from the first to the last
};


// The frame: -1 when done (also for an empty recordset), 0 when the trap ran.
int16_t RunCalculation(Recordset& rows, const FrameSteps& steps);

// The departure of the procedures that work on the row on which the recordset stands: no empty
// test, no row loop and no repositioning; the trap and the closing are the frame's.
int16_t RunOnCurrentRow(Recordset& rows, const CalcStep& work);

}  // namespace corvanta::calc
