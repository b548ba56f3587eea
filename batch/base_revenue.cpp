// One calculation step for one LEA (BatchWindow::Base_Revenue): select the LEA's rows of the
// step's result table, add the keyed row when none is stored, point the context at the step,
// have the engine fill the rows and write them back with their certification keys. The whole
// step is one transaction on the shared connection, committed before the next step, whose
// engine reads it over its own connection; a refused statement rolls the step back whole.
#include <algorithm>
#include <optional>
#include <set>

#include "batch/batch_window.h"
#include "batch/seeds.h"
#include "batch/sequences.h"
#include "batch/step_columns.h"
#include "batch/storage_failure.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/table_cols.h"
#include "core/wide_row_writer.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/params.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/numeric_box.h"

#include <QComboBox>

namespace corvanta::batch {

namespace {


// Seeded steps rebuild their rows from a source table and end when they seeded none.
const std::set<int16_t> kStopWhenEmpty = {3,   4,   7,   8,   11,  12,  18,  34,  51,  52,  53,  54,  60,
                                          69,  71,  74,  75,  300, 301, 302, 303, 304, 305, 306, 307, 308,
                                          309, 310, 312, 313, 315, 317, 318};
const std::set<int16_t> kSchoolIdSteps = {3,  4,  8,  11, 12, 18, 34, 36, 37, 51,
                                          52, 53, 54, 60, 64, 66, 69, 71, 74, 75};
// Tables written through their current row only (the track and revenue-limit tables).
const std::set<std::string> kCurrentRowTables = {"ADARLR",      "ADARLNR",        "ADATRACKEHS",
                                                 "ADATRACKBGU", "ADATRACKRL",     "ADATRACKBGCOE",
                                                 "CATBLKFUNDBGCOETRACK", "CATBLKFUNDBGUTRACK",
                                                 "CATBLKFUNDEHSTRACK", "CATBLKFUNDRLTRACK"};
const std::string kResidenceTable = "ADAATTCOECHCSSE";


// The selection of the step's rows; the engine reads its text for the table code.
BoundSql selection(const StepArgs& a, const std::string& batchType) {
    const GlobalParam& g = app().gGlobalParam;
    BoundSql q{"SELECT * FROM  " + a.MyTable + " WHERE FISCAL_YEAR = ? AND PERIOD_ID = ?",
                 {Value(g.ReportYear), Value(g.ReportPeriod)}};
    auto add = [&q](const char* text, const Value& v) {
        q.text += text;
        q.params.push_back(v);
    };
    const Value county(g.CountyID);
    const bool charter = batchType == kCharterBatch;
    switch (a.Intfrmno) {
    case 66:
        add(" AND SCHOOL_DISTRICT_ID = ?", Value(a.lngDistId));
        add(" AND SCHOOL_ID = ?", Value(a.lngSchoolId));
        add(" AND COUNTY_ID = ?", county);
        add(" and type = ?", Value(a.FeFhType));
        break;
    case 64:
        add(" AND SCHOOL_DISTRICT_ID = ?", Value(a.lngDistId));
        add(" AND SCHOOL_ID = ?", Value(a.lngSchoolId));
        add(" AND COUNTY_ID = ?", county);
        break;
    case 32:
    case 33:
        add(" AND SCHOOL_DISTRICT_ID = ?", Value(a.lngDistId));
        add(" AND ROP = ?", Value(a.lngRocp));
        add(" AND COUNTY_ID = ?", county);
        break;
    case 36:
        add(" AND SCHOOL_DISTRICT_ID = ?", Value(a.lngDistId));
        add(" AND school_id = ?", Value(a.lngSchoolId));
        add(" and ROP = ?", Value(a.lngRocp));
        add(" AND COUNTY_ID = ?", county);
        add(" and ROP_DISTRICT = ?", Value(a.lngRocpDist));
        break;
    case 31:
        add(" AND SCHOOL_DISTRICT_ID = ?", Value(a.lngDistId));
        q.text += " AND school_id = 0";
        add(" and ROP = ?", Value(a.lngRocp));
        add(" AND COUNTY_ID = ?", county);
        add(" and ROP_DISTRICT = ?", Value(a.lngRocpDist));
        break;
    case 37:
    case 63:
        if (charter) {
            add(" AND SCHOOL_ID = ?", Value(a.lngSchoolId));
            add(" AND COUNTY_ID = ?", county);
            break;
        }
        [[fallthrough]];
    default:
        add(" AND SCHOOL_DISTRICT_ID = ?", Value(a.lngDistId));
        q.text += " AND SCHOOL_ID = 0";
        add(" AND COUNTY_ID = ?", county);
    }
    return q;
}

// The keyed row of an LEA without a stored row, stored by one INSERT of the columns it sets (its
// text is the same for every LEA of the step, so it is prepared once per run). The values pass
// through the recordset's fields first, so they are stored as the recordset would store them.
void addKeyedRow(Database& db, const std::string& table, Recordset& rs, const StepArgs& a, const std::string& batchType,
                 const GlobalParam& windowContext) {
    std::vector<std::string> set;
    auto setIfPresent = [&](const char* column, const Value& v) {
        if (!rs.hasField(column)) return;
        rs.setValue(column, v);
        set.emplace_back(column);
    };
    const GlobalParam& g = app().gGlobalParam;
    const bool charterSchool = (a.Intfrmno == 37 || a.Intfrmno == 63) && batchType == kCharterBatch;
    const bool ownSchool = a.Intfrmno == 36 || a.Intfrmno == 64 || a.Intfrmno == 66 || charterSchool;
    rs.addNew();
    setIfPresent("fiscal_year", Value(g.ReportYear));
    setIfPresent("period_id", Value(g.ReportPeriod));
    setIfPresent("school_district_id", Value(a.lngDistId));
    setIfPresent("school_id", ownSchool ? Value(a.lngSchoolId) : Value(int16_t{0}));
    if (charterSchool) {
        auto name = openQuery({"SELECT school_name from qel_leas where lea_type = 4 and stat_type = 'OPEN' and charter_id = 'Y' "
                              "and school_id = ? and FISCAL_YEAR = ? AND COUNTY_ID = ? and school_district_id = ?",
                              {Value(a.lngSchoolId), Value(windowContext.ReportYear), Value(g.CountyID), Value(a.lngDistId)}});
        if (!name->eof()) setIfPresent("school_name", name->value("school_name"));
    }
    if (a.Intfrmno == 31 || a.Intfrmno == 32 || a.Intfrmno == 33 || a.Intfrmno == 36) setIfPresent("ROP", Value(a.lngRocp));
    if (a.Intfrmno == 31 || a.Intfrmno == 36) setIfPresent("ROP_DISTRICT", Value(a.lngRocpDist));
    if (a.Intfrmno == 32 || a.Intfrmno == 33) setIfPresent("ROPNAME", Value(a.RocpName));
    setIfPresent("county_id", Value(g.CountyID));
    if (a.Intfrmno == 66) setIfPresent("Type", Value(a.FeFhType));
    std::string columns, marks;
    std::vector<Value> values;
    for (const std::string& column : set) {
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(column);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(rs.value(column));
    }
    db.execute("INSERT INTO " + quoteIdentifier(table) + " (" + columns + ") VALUES (" + marks + ")", values);
}

// Deletes the rows the scope covers and stores every row of the recordset in their place.
void replaceRows(Database& db, const std::string& table, const SeedResult& seed, Recordset& rs) {
    db.execute("DELETE FROM " + quoteIdentifier(db.tableName(table)) + seed.scope.text, seed.scope.params);
    Recordset fresh(rs.fields(), rs.source());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        fresh.addNew();
        for (int i = 0; i < rs.fieldCount(); ++i) fresh.setValue(i, rs.value(i));
        fresh.update();
    }
    fresh.submit(db);
}

}  // namespace

BatchWindow::ResultTable& BatchWindow::tableOf(Database& db, const std::string& code) {
    const auto [it, added] = resultTables.try_emplace(upperAscii(code));
    if (added) {
        it->second.name = db.tableName(code);
        if (it->second.name.empty()) throw DbError("The table '" + code + "' does not exist.");
    }
    return it->second;
}

const MyCollection& BatchWindow::columnsOf(Database& db, const std::string& code) {
    ResultTable& t = tableOf(db, code);
    if (!t.columns) t.columns = TableCols().getCols(t.name);
    return *t.columns;
}

const WideRowTable& BatchWindow::wideTableOf(Database& db, const std::string& code) {
    ResultTable& t = tableOf(db, code);
    if (!t.wide) t.wide = wideRowTable(db, code);
    return *t.wide;
}

bool BatchWindow::isKeyed(Database& db, const std::string& code) {
    ResultTable& t = tableOf(db, code);
    if (!t.keyed) t.keyed = !db.primaryKey(t.name).empty();
    return *t.keyed;
}

bool BatchWindow::Base_Revenue(const StepArgs& a) {
    GlobalParam& g = app().gGlobalParam;
    const std::string type = batchType();
    Database& db = gAdoUtils().Conn();
    for (;;) {
        try {
            if (kStopWhenEmpty.count(a.Intfrmno) && seedFindsNothing(db, a)) return true;
            db.begin();
            // A seeded step rebuilds its rows first; without rows it ends here, having stored
            // only its delete.
            const std::optional<SeedResult> seed = runSeed(db, a);
            if (seed && seed->rows == 0 && kStopWhenEmpty.count(a.Intfrmno)) {
                db.commit();  // the selection would find exactly the seeded rows: none
                return true;
            }
            const BoundSql sql = seed ? seed->selection : selection(a, type);
            auto rs = openQuery(sql);
            if (kStopWhenEmpty.count(a.Intfrmno) && rs->eof()) {
                db.commit();
                return true;
            }
            DataAccess da;
            if (rs->eof() || rs->recordCount() < 1) {
                addKeyedRow(db, tableOf(db, a.MyTable).name, *rs, a, type, GParam);
                rs = openQuery(sql);
            }
            if (setStepColumns(*rs, a, GParam)) da.SubmitRecordset(*rs, gConnectString(), gAdoUtils().connection());

            g.formname = a.MyTable;
            GParam = GlobalParam();
            g.DistrictID = a.lngDistId;
            g.formname = a.MyTable;
            g.FormNo = a.Intfrmno;
            g.SchoolId = kSchoolIdSteps.count(a.Intfrmno) ? a.lngSchoolId : 0;
            g.CopyTo(GParam);

            std::unique_ptr<Params> params;
            if (a.Intfrmno == 122) {
                params = std::make_unique<Params>();
                params->Add("LocalPropertyTax", a.LogUserGroup == 3 ? Value(txtLocRev->value().toStdString())
                                                                    : Value(int16_t{0}));
            } else if (upperAscii(a.MyTable) == "HIGHRISKYOUTHBP") {
                params = std::make_unique<Params>();
                if (type == kCountyBatch) params->Add("UserGroup", Value(std::string("County")));
                if (type == kDistrictBatch) params->Add("UserGroup", Value(std::string("SchoolDistrict")));
            }
            // A failed calculation leaves the rows as they were; they are written back all the same.
            if (engine_) RunCalculationEngine(*engine_, a.MyTable, *rs, params.get());
            else RunCalculationEngine(a.MyTable, *rs, params.get());

            const std::string code = upperAscii(a.MyTable);
            if (kCurrentRowTables.count(code) || code == kResidenceTable) {
                const bool residence = code == kResidenceTable;
                std::vector<std::string> keys = {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "FISCAL_YEAR", "PERIOD_ID", "SCHOOL_ID"};
                if (residence) {
                    keys.push_back("RES_COUNTY_ID");
                    keys.push_back("RES_SCHOOL_DISTRICT_ID");
                }
                auto write = [&] {
                    const int position = rs->absolutePosition();
                    if (residence) rs->moveFirst();
                    for (; !rs->eof(); rs->moveNext()) {
                        std::vector<Value> values = {Value(g.CountyID), Value(a.lngDistId), Value(g.ReportYear),
                                                     Value(g.ReportPeriod), Value(a.lngSchoolId)};
                        if (residence) {
                            values.push_back(rs->value("RES_COUNTY_ID"));
                            values.push_back(rs->value("RES_SCHOOL_DISTRICT_ID"));
                        }
                        SplitAndUpdateTable(db, wideTableOf(db, a.MyTable), *rs, keys, values);
                        if (!residence) break;
                    }
                    if (!residence && position > 0) rs->setAbsolutePosition(position);
                };
                // The key leaves CERT_KEY out of its text, so the rows are keyed first and
                // written once: the same end state as writing, keying and writing again.
                const int position = rs->absolutePosition();
                SetCertKeysInRs(columnsOf(db, GParam.formname), GParam.formname, *rs, false);
                if (position > 0) rs->setAbsolutePosition(position);
                write();
                rs->cancelBatch();
            } else if (seed && !isKeyed(db, a.MyTable)) {
                // Several alike rows per LEA and no key to tell them apart: the seeded rows are
                // replaced by the calculated ones, with their certification keys.
                SetCertKeysInRs(columnsOf(db, GParam.formname), GParam.formname, *rs, false);
                replaceRows(db, a.MyTable, *seed, *rs);
            } else {
                SetCertKeysInRs(columnsOf(db, GParam.formname), GParam.formname, *rs, false);
                da.SubmitRecordset(*rs, gConnectString(), gAdoUtils().connection());
            }
            db.commit();
            return true;
        } catch (...) {
            const std::string storage = storageFailureOf(std::current_exception());
            int32_t number = 0;
            std::string description;
            describeCurrentException(number, description);
            if (!storage.empty()) {
                // The database cannot store: the step is undone and the sequence stops (no box here).
                ignoreErrors([&] { db.rollback(); });
                writeRefused = storage;
                runFailed = true;
                return false;
            }
            db.rollback();
            const int32_t choice = ErrorHandler(number, description, programTitle(), "frmBatch", "Base_Revenue");
            if (choice == 4) continue;  // Retry: the whole step again
            if (choice == 3) abortProgram();
            runFailed = true;
            return false;
        }
    }
}

}  // namespace corvanta::batch
