#include "support/calc_fixture.h"

#include <gtest/gtest.h>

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

Value keyDefault(const std::string& column) {
    static const std::pair<const char*, int32_t> defaults[] = {
        {"FISCAL_YEAR", 2003}, {"PERIOD_ID", 2}, {"COUNTY_ID", 7}, {"SCHOOL_DISTRICT_ID", 10001}, {"SCHOOL_ID", 0},
        {"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 10001}, {"TYPE", 1}, {"FORM_NO", 45}, {"TAXTYPE", 1}};
    for (const auto& [name, value] : defaults)
        if (upperAscii(column) == name) return Value(value);
    return Value::null();
}

}  // namespace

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
        if (v.isNull() && fill && (type == "DOUBLE" || type == "INTEGER") && upperAscii(name) != "CERT_KEY")
            v = type == "DOUBLE" ? Value(static_cast<double>(*fill)) : Value(int32_t(*fill));
        names.push_back(name);
        values.push_back(v);
    }
    for (const auto& [column, value] : cells) {
        size_t i = 0;
        while (i < names.size() && upperAscii(names[i]) != upperAscii(column)) ++i;
        if (i == names.size()) throw std::runtime_error(table + " has no column " + column);
        values[i] = value;
    }
    std::string sql = "INSERT INTO " + quoteIdentifier(table) + " VALUES (";
    for (size_t i = 0; i < values.size(); ++i) sql += i ? ", ?" : "?";
    db.execute(sql + ")", values);
}

std::unique_ptr<Recordset> openTable(Database& db, const std::string& table) {
    std::string order;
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

void CharterCalcTest::approvedAt(std::optional<double> percent) {
    insertRow(*db, "QEL_LEAS", {{"SCHOOL_ID", charter_}, {"LEA_TYPE", 4}, {"CHARTER_ID", "Y"}, {"STAT_TYPE", "OPEN"},
                                {"SBEApproved", -1}});
    if (percent)
        insertRow(*db, "Preload", {{"SCHOOL_ID", charter_}, {"LEA_TYPE", 4}, {"ROP", 0}, {"SBEFact", *percent}},
                  std::nullopt);
}

std::string calcText(const Value& v) { return v.isNull() ? "Null" : textOf(v); }

void CalcEngineTest::openSchemaDatabase(const std::string& stem, const std::vector<std::string>& schemaFiles) {
    rows.reset();
    db.reset();
    path = dir.file(stem + std::to_string(++files) + ".db");
    db = makeSchemaDatabase(path, schemaFiles);
    connectEngine();
}

void CalcEngineTest::openDemoDatabase() {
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
    std::string name = code;
    return engine->Calculate(name, *rows, params);
}

int16_t CalcEngineTest::calculateTable(const std::string& code, const std::string& table, Params* params) {
    return calculate(code, openTable(*db, table), params);
}

}  // namespace corvanta::testing
