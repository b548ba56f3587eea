/*
 * Builds a fresh database file for each fixture, runs the validation engine on rows from it and
 * reads the resulting errors into plain structs. validateTable selects rows and passes them to
 * validate, which makes a new engine for each check. When neighbourKeys is set, validate first
 * adds neighbour rows to the tables; seen_ and neighbours_ remember by rowid what has been handled
 * and what was added, so that validateTable can leave the added rows out.
 */
#include "support/validate_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/engine_loader.h"
#include "engines/interface/convert.h"
#include "support/sql_fixture.h"

namespace corvanta::testing {

namespace {

namespace fs = std::filesystem;

// The validation engine's own form tables: the 400 series of the schema.
std::string engineTables() {
    std::vector<fs::path> files;
    // rfind from position 0 looks at the first character alone: a name starting "410" is taken,
    // one starting "340" is not.
    for (const auto& entry : fs::directory_iterator(fs::path(CORVANTA_SOURCE_DIR) / "db" / "schema"))
        if (entry.path().filename().string().rfind('4', 0) == 0) files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes the script run the same way
    // everywhere.
    std::sort(files.begin(), files.end());
    std::string sql;
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        sql += text.str() + "\n";
    }
    return sql;
}

std::string text(Recordset& rs, const char* field) { return textOf(rs.value(field)); }

}  // namespace

std::string ErrorRow::brief() const { return lineName + " " + type + " " + fieldName + ": " + message; }

std::string ErrorRow::keys() const {
    std::string out;
    for (const Value* v : {&fiscalYear, &periodId, &countyId, &districtId, &schoolId})
        out += (out.empty() ? "" : "/") + (v->isNull() ? std::string("-") : textOf(*v));
    return out;
}

// Starts from the first row whatever the current one is, and leaves the recordset at its end, so
// it can be read again.
std::vector<ErrorRow> readErrorRows(Recordset& errors) {
    std::vector<ErrorRow> out;
    if (errors.recordCount() == 0) return out;
    errors.moveFirst();
    while (!errors.eof()) {
        ErrorRow r;
        // Keys, form number and residence stay Values, so a test can tell Null from 0; the text
        // columns are turned into strings.
        r.fiscalYear = errors.value("FiscalYear");
        r.periodId = errors.value("PeriodID");
        r.countyId = errors.value("CountyID");
        r.districtId = errors.value("SchoolDistrictID");
        r.schoolId = errors.value("School_ID");
        r.tableName = text(errors, "Table_Name");
        r.fieldName = text(errors, "FieldName");
        r.whereClause = text(errors, "Where_Clause");
        r.errorCheck = text(errors, "Error_Check");
        r.formNo = errors.value("Form_No");
        r.lineName = text(errors, "Line_Name");
        r.message = text(errors, "Error_Msg");
        r.type = text(errors, "Error_Type");
        r.whereDescription = text(errors, "Where_Clause_Description");
        r.resCounty = errors.value("Res_County_ID");
        r.resDistrict = errors.value("Res_School_District_ID");
        r.lineName2 = text(errors, "Line_Name2");
        r.caption = text(errors, "Caption");
        r.columnNo = text(errors, "Column_No");
        r.caption2 = errors.value("Caption2");
        out.push_back(std::move(r));
        errors.moveNext();
    }
    return out;
}

std::vector<std::string> briefs(Recordset& errors) {
    std::vector<std::string> out;
    for (const auto& row : readErrorRows(errors)) out.push_back(row.brief());
    return out;
}

// dir_ is declared before path_ and db_, so the folder exists when the path is made and goes only
// after this fixture has let go of the database.
ValidateFixture::ValidateFixture(const std::string& sql) : path_(dir_.file("validate.db")) {
    // One transaction: the fixture is made many times per test program.
    db_ = makeDatabase(path_, "BEGIN;" + engineTables() + kValidateCatalogue + sql + ";COMMIT;");
}

std::string ValidateFixture::connectString() const {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path_ + ";Persist Security Info=False";
}

// Throws with the loader's reason instead of returning null, so callers can use the result
// unchecked.
std::unique_ptr<clsValidate> ValidateFixture::engineWithoutConnection() {
    std::string why;
    auto engine = EngineLoader(CORVANTA_APP_DIR).createValidate("Quillon.clsValidate", &why);
    if (!engine) throw std::runtime_error("the validation engine is not present: " + why);
    return engine;
}

std::unique_ptr<clsValidate> ValidateFixture::engine() const {
    auto engine = engineWithoutConnection();
    engine->setConnectionString(connectString());
    return engine;
}

std::unique_ptr<Recordset> ValidateFixture::validate(const std::string& table, Recordset& rows, Params* params) {
    if (neighbourKeys != 0 && rows.recordCount() > 0) {
        // The latest period checked; the caller's row stays current.
        const bool atEnd = rows.eof(), atStart = rows.bof();
        // A bookmark is taken only when there is a current row; the 0 is not used otherwise.
        const int mark = atEnd || atStart ? 0 : rows.bookmark();
        int32_t period = 0;
        // Stays 0 when there is no such column or each value is Null; periods 1, Null and 3 give
        // 3.
        for (const FieldInfo& f : rows.fields())
            if (upperAscii(f.name) == "PERIOD_ID")
                for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                    if (!rows.value(f.name).isNull())
                        period = std::max(period, static_cast<int32_t>(CLng(rows.value(f.name))));
        // Stepping back from the first row restores the position before it. A recordset that was
        // at its end needs nothing, since the loop finishes there.
        if (atStart) {
            rows.moveFirst();
            rows.movePrevious();
        } else if (!atEnd) {
            rows.setBookmark(mark);
        }
        // Must come before the engine runs, because its rules read these tables.
        addNeighboursOfNewRows(period);
    }
    std::string name = table;
    // The engine is destroyed when this statement ends; the error rows outlive it.
    return engine()->Validate(name, rows, params);
}

std::unique_ptr<Recordset> ValidateFixture::validateTable(const std::string& table, const std::string& where,
                                                          Params* params) {
    std::string source = table;
    std::string list;
    for (int64_t r : neighbours_[upperAscii(table)]) list += (list.empty() ? "" : ", ") + std::to_string(r);
    // The alias keeps the table's name, so conditions in `where` that are qualified with it still
    // work. Rowids 4 and 5 of T give "(SELECT * FROM T WHERE rowid NOT IN (4, 5)) AS T".
    if (!list.empty()) source = "(SELECT * FROM " + table + " WHERE rowid NOT IN (" + list + ")) AS " + table;
    // `where` is appended as it stands, so it must bring its own WHERE or ORDER BY.
    auto current = rows("SELECT * FROM " + source + (where.empty() ? "" : " " + where));
    return validate(table, *current, params);
}

// Treats only rows above a table's mark in seen_, which relies on new rows getting higher rowids.
// With the mark at 0 and rows 1 to 3, neighbours might take 4 to 9; the mark then becomes 9, and a
// row 10 added later is the only one treated next time.
void ValidateFixture::addNeighboursOfNewRows(int32_t period) {
    if (neighbourKeys == 0) return;
    for (const std::string& table : db_->tables()) {
        const std::string t = quoteIdentifier(table);
        const int64_t last = static_cast<int64_t>(CDbl(db_->scalar("SELECT coalesce(max(rowid), 0) FROM " + t)));
        int64_t& seen = seen_[upperAscii(table)];
        if (last <= seen) continue;
        const auto added = addNeighbours(*db_, table, neighbourKeys,
                                         "rowid > " + std::to_string(seen) + " AND rowid <= " + std::to_string(last), period);
        auto& mine = neighbours_[upperAscii(table)];
        mine.insert(mine.end(), added.begin(), added.end());
        // Read again so that the mark covers the neighbours just added; otherwise the next check
        // would give them neighbours too.
        seen = static_cast<int64_t>(CDbl(db_->scalar("SELECT coalesce(max(rowid), 0) FROM " + t)));
    }
}

}  // namespace corvanta::testing
