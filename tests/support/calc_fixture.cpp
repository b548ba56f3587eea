/*
 * Builds test databases, inserts rows from sparse cell lists, and runs the calculation engine on
 * them while checking that unrelated rows stay untouched. calculate is the centre: it takes a
 * recordset, has neighbour rows added for the table rows that are new since the last run, and
 * compares the neighbours' text before and after the engine's answer. The seen_ and neighbours_
 * maps carry that bookkeeping from run to run and hold rowids of the current file, so opening
 * another database clears them.
 */
#include "support/calc_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/engine_loader.h"
#include "engines/interface/convert.h"
#include "support/demo_db.h"

namespace corvanta::testing {

namespace {

// Null means that the column has no default. The column name is upper-cased before the comparison,
// so the names in this table must be written in capitals to match.
Value keyDefault(const std::string& column) {
    static const std::pair<const char*, int32_t> defaults[] = {
        {"FISCAL_YEAR", 2003}, {"PERIOD_ID", 2}, {"COUNTY_ID", 7}, {"SCHOOL_DISTRICT_ID", 10001}, {"SCHOOL_ID", 0},
        {"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 10001}, {"TYPE", 1}, {"FORM_NO", 45}, {"TAXTYPE", 1}};
    for (const auto& [name, value] : defaults)
        if (upperAscii(column) == name) return Value(value);
    return Value::null();
}

}  // namespace

// ADD_FAILURE records the failure but does not return, so the caller gets a null pointer and has
// to check it.
std::unique_ptr<clsCalculate> loadCalculationEngine() {
    std::string why;
    auto engine = EngineLoader(CORVANTA_APP_DIR).createCalculate("Brastel.clsCalculate", &why);
    if (!engine) ADD_FAILURE() << "the calculation engine is not present: " << why;
    return engine;
}

std::shared_ptr<Database> makeSchemaDatabase(const std::string& path, const std::vector<std::string>& schemaFiles) {
    std::remove(path.c_str());
    auto db = Database::create(path);
    for (const auto& name : schemaFiles) {
        std::ifstream in(std::string(CORVANTA_SOURCE_DIR) + "/db/schema/" + name);
        if (!in) throw std::runtime_error("no schema file " + name);
        std::stringstream text;
        text << in.rdbuf();
        db->executeScript(text.str());
    }
    return db;
}

void insertRow(Database& db, const std::string& table, const Cells& cells, std::optional<int> fill) {
    auto layout = db.query("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {Value(table)});
    if (layout->recordCount() == 0) throw std::runtime_error("no table " + table);
    std::vector<std::string> names;
    std::vector<Value> values;
    for (layout->moveFirst(); !layout->eof(); layout->moveNext()) {
        const std::string name = CStr(layout->value("name"));
        const std::string type = upperAscii(CStr(layout->value("type")));
        Value v = keyDefault(name);
        // A key default wins over `fill`. With fill 0 a DOUBLE column gets 0.0 and an INTEGER
        // column 0; a column declared with another type name stays Null.
        if (v.isNull() && fill && (type == "DOUBLE" || type == "INTEGER") && upperAscii(name) != "CERT_KEY")
            v = type == "DOUBLE" ? Value(static_cast<double>(*fill)) : Value(int32_t(*fill));
        names.push_back(name);
        values.push_back(v);
    }
    for (const auto& [column, value] : cells) {
        size_t i = 0;
        while (i < names.size() && upperAscii(names[i]) != upperAscii(column)) ++i;
        if (i == names.size()) throw std::runtime_error(table + " has no column " + column);
        // A column given twice keeps its last value. This is what lets callers put defaults first
        // through with() and override them: SCHOOL_ID from charterRow gives way to a SCHOOL_ID in
        // `cells`.
        values[i] = value;
    }
    std::string sql = "INSERT INTO " + quoteIdentifier(table) + " VALUES (";
    // Three columns give "(?, ?, ?)"; the first placeholder has no comma before it.
    for (size_t i = 0; i < values.size(); ++i) sql += i ? ", ?" : "?";
    db.execute(sql + ")", values);
}

std::unique_ptr<Recordset> openTable(Database& db, const std::string& table) {
    std::string order;
    // Keys A and B give " ORDER BY " followed by both quoted names; a table without a primary key
    // gets no ORDER BY, and SQLite then promises no row order.
    for (const auto& key : db.primaryKey(table)) order += (order.empty() ? " ORDER BY " : ", ") + quoteIdentifier(key);
    return db.query("SELECT * FROM " + quoteIdentifier(table) + order);
}

Cells with(Cells base, const Cells& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

void CharterCalcTest::charterRow(const std::string& table, const Cells& cells, std::optional<int> fill) {
    insertRow(*db, table, with({{"SCHOOL_ID", charter_}}, cells), fill);
}

// Without a percent no Preload row is written at all, which differs from a row whose factor is
// zero.
void CharterCalcTest::approvedAt(std::optional<double> percent) {
    insertRow(*db, "QEL_LEAS", {{"SCHOOL_ID", charter_}, {"LEA_TYPE", 4}, {"CHARTER_ID", "Y"}, {"STAT_TYPE", "OPEN"},
                                {"SBEApproved", -1}});
    if (percent)
        insertRow(*db, "Preload", {{"SCHOOL_ID", charter_}, {"LEA_TYPE", 4}, {"ROP", 0}, {"SBEFact", *percent}},
                  std::nullopt);
}

std::string calcText(const Value& v) { return v.isNull() ? "Null" : textOf(v); }

void CalcEngineTest::openSchemaDatabase(const std::string& stem, const std::vector<std::string>& schemaFiles) {
    // The recordset and the old connection are released before the new file is made. The counter
    // in the name gives every call in a test a different file.
    rows.reset();
    db.reset();
    seen_.clear();
    neighbours_.clear();
    ownFile_ = true;
    path = dir.file(stem + std::to_string(++files) + ".db");
    db = makeSchemaDatabase(path, schemaFiles);
    connectEngine();
}

void CalcEngineTest::openDemoDatabase() {
    seen_.clear();
    neighbours_.clear();
    // Turns addNeighboursOfNewRows off for this database, so neighbours_ stays without rowids and
    // the comparison in calculate has nothing to compare.
    ownFile_ = false;
    path = makeDemoDatabase(dir.path());
    db = Database::open(path);
    connectEngine();
}

void CalcEngineTest::connectEngine() {
    engine = loadCalculationEngine();
    ASSERT_NE(engine, nullptr);
    engine->setConnectionString(connectStringFor(path));
}

int16_t CalcEngineTest::calculate(const std::string& code, std::unique_ptr<Recordset> source, Params* params) {
    rows = std::move(source);
    // Stays 0 when the recordset has no PERIOD_ID column, no rows, or only Null periods; rows of
    // periods 1 and 2 give 2.
    int32_t period = 0;  // the latest period calculated
    for (const FieldInfo& f : rows->fields())
        if (upperAscii(f.name) == "PERIOD_ID")
            for (rows->moveFirst(); !rows->eof(); rows->moveNext())
                if (!rows->value(f.name).isNull())
                    period = std::max(period, static_cast<int32_t>(CLng(rows->value(f.name))));
    // The scan above leaves the cursor past the last row, so it is put back on the first before
    // the engine gets the recordset.
    if (rows->recordCount() > 0) rows->moveFirst();
    addNeighboursOfNewRows(period);
    // Taken after the new neighbours are in place; an earlier snapshot would report their
    // insertion as a change by the engine.
    const std::string before = neighboursText();
    std::string name = code;
    const int16_t answer = engine->Calculate(name, *rows, params);
    EXPECT_EQ(neighboursText(), before) << code << " changed rows of another LEA, period or year";
    return answer;
}

int16_t CalcEngineTest::calculateTable(const std::string& code, const std::string& table, Params* params) {
    // The table's own rows, without the neighbours added to it (calculate adds those of its new rows).
    std::string where;
    // Neighbour rowids 3 and 5 give " WHERE rowid NOT IN (3, 5)". Neighbours from earlier runs
    // would otherwise be calculated as if they were the test's own rows.
    for (int64_t r : neighbours_[upperAscii(table)]) where += (where.empty() ? " WHERE rowid NOT IN (" : ", ") + std::to_string(r);
    if (!where.empty()) where += ")";
    std::string order;
    for (const auto& key : db->primaryKey(table)) order += (order.empty() ? " ORDER BY " : ", ") + quoteIdentifier(key);
    // The query runs before calculate is entered, hence before this run's neighbours are inserted.
    return calculate(code, db->query("SELECT * FROM " + quoteIdentifier(table) + where + order), params);
}

void CalcEngineTest::addNeighboursOfNewRows(int32_t period) {
    if (!db || neighbourKeys == 0 || !ownFile_) return;  // the demo database holds neighbours of its own
    for (const std::string& table : db->tables()) {
        const int64_t last = static_cast<int64_t>(CDbl(db->scalar("SELECT coalesce(max(rowid), 0) FROM " + quoteIdentifier(table))));
        int64_t& seen = seen_[upperAscii(table)];
        if (last <= seen) continue;
        auto& mine = neighbours_[upperAscii(table)];
        // With seen 2 and last 4, rows 3 and 4 get neighbours. If those land at rowids 5 to 9, the
        // maximum read again below makes seen 9, so the next run does not give neighbours to
        // neighbours.
        const auto added = addNeighbours(*db, table, neighbourKeys,
                                         "rowid > " + std::to_string(seen) + " AND rowid <= " + std::to_string(last), period);
        mine.insert(mine.end(), added.begin(), added.end());
        seen = static_cast<int64_t>(CDbl(db->scalar("SELECT coalesce(max(rowid), 0) FROM " + quoteIdentifier(table))));
    }
}

std::string CalcEngineTest::neighboursText() {
    std::string out;
    // The map iterates in table-name order, so two calls list the tables alike. Entries without
    // rowids, which calculateTable's lookup can create, are skipped, as an empty list would name
    // no rows.
    for (const auto& [table, rowids] : neighbours_) {
        if (rowids.empty()) continue;
        std::string list;
        for (int64_t r : rowids) list += (list.empty() ? "" : ", ") + std::to_string(r);
        out += table + ":\n" + rowsText(*db, table, "rowid IN (" + list + ")");
    }
    return out;
}

}  // namespace corvanta::testing
