/*
 * Keeps one BatchRun row for each run from its start until its end, and turns the rows that remain
 * into a message. The id that recordRunStart answers has to be handed to recordRunEnd, with the
 * same batch type and logon. All three functions take county, year and period from GlobalParam, so
 * a row is found again only under the values it was stored with.
 */
#include "batch/run_record.h"

#include <QDateTime>
#include <QLocale>

#include "core/global_param.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

namespace corvanta::batch {

int64_t recordRunStart(Database& db, const std::string& batchType, const GlobalParam& g, const std::string& started) {
    db.execute("INSERT INTO BatchRun (BATCH_TYPE, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
               "LOGON_GROUP, STARTED) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {Value(batchType), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.lnglogonCounty),
                Value(g.lnglogonDistrict), Value(g.lnglogonSchool), Value(g.LogonUserGroup), Value(started)});
    // last_insert_rowid() answers for the latest insert on this connection, so no other insert may
    // come between the two statements.
    return CLng(db.scalar("SELECT last_insert_rowid()"));
}

void recordRunEnd(Database& db, int64_t id, const std::string& batchType, const GlobalParam& g) {
    // A county office's run computes every LEA of the county again, a district's its own and its
    // charters', a charter's itself (the scopes that clearing the results covers).
    const Value group(g.LogonUserGroup), district(g.lnglogonDistrict), school(g.lnglogonSchool);
    // Removed by id because the scope delete below matches nothing when the logon group is not 2,
    // 3 or 4.
    db.execute("DELETE FROM BatchRun WHERE RUN_ID = ?", {Value(id)});
    // The group is bound once per branch, so the order of the parameters matters. A district logon
    // (3) removes its own rows and those of its charters (4) but leaves a county office's row (2),
    // whose run covered more than this one calculated.
    db.execute("DELETE FROM BatchRun WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND BATCH_TYPE = ? AND "
               "(? = 2 OR (? = 3 AND LOGON_GROUP >= 3 AND SCHOOL_DISTRICT_ID = ?) OR "
               "(? = 4 AND LOGON_GROUP = 4 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?))",
               {Value(g.lnglogonCounty), Value(g.ReportYear), Value(g.ReportPeriod), Value(batchType), group, group,
                district, group, district, school});
}

std::string unfinishedRunsMessage(Database& db, const GlobalParam& g) {
    auto runs = db.query("SELECT BATCH_TYPE, STARTED FROM BatchRun WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND "
                         "PERIOD_ID = ? ORDER BY STARTED, RUN_ID",
                         {Value(g.lnglogonCounty), Value(g.ReportYear), Value(g.ReportPeriod)});
    // STARTED may come back as a date or as text; both are brought to one text form before
    // parsing. The English locale keeps month names the same on every machine: "2024-03-05
    // 14:07:09" reads "Mar-05-2024 14:07:09".
    std::string lines;
    for (; !runs->eof(); runs->moveNext()) {
        const Value stored = runs->value("STARTED");
        const std::string iso = stored.type() == VType::Date ? stored.date().toIso() : textOf(stored);
        const QDateTime started = QDateTime::fromString(QString::fromStdString(iso), "yyyy-MM-dd hh:mm:ss");
        lines += "The " + textOf(runs->value("BATCH_TYPE")) + " run started " +
                 QLocale(QLocale::English).toString(started, "MMM-dd-yyyy hh:mm:ss").toStdString() +
                 " did not finish.\r\n";
    }
    // Without this test the closing advice would be returned even when no run is recorded, and the
    // result would never be empty.
    if (lines.empty()) return {};
    return lines + "The results of a run that did not finish are incomplete: some were cleared and not calculated "
                   "again. Run the calculation again.";
}

}  // namespace corvanta::batch
