#include "support/demo_db.h"

#include <stdexcept>

#include "db/builder/schema_builder.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "support/neighbours.h"

namespace corvanta::testing {

std::string makeDemoDatabase(const std::string& dir) {
    const std::string source = CORVANTA_SOURCE_DIR;
    const std::string path = dir + "/QELLEA.db";
    std::string error;
    if (!corvanta::db::buildDatabase(source + "/db/schema", source + "/db/data", path, &error))
        throw std::runtime_error("demo database: " + error);
    addCountyNeighbours(path);
    return path;
}

void addCountyNeighbours(const std::string& path) {
    // Every row of an LEA's figures or status gets a neighbour in another county, which the
    // directory does not hold (the same district id, a school's id negated), and one in the prior
    // year, each with other figures.
    auto db = Database::open(path);
    Transaction tx(*db);
    for (const std::string& table : db->tables()) {
        int keys = 0;
        for (const std::string& c : db->columns(table)) {
            const std::string u = upperAscii(c);
            keys += u == "FISCAL_YEAR" || u == "PERIOD_ID" || u == "COUNTY_ID" || u == "SCHOOL_DISTRICT_ID";
        }
        if (keys == 4 && upperAscii(table) != "EXPORT_FILE_INFO") addNeighbours(*db, table, kOtherCounty | kPriorYear);
    }
    tx.commit();
}

const char* const kSetAsideExportScenario = R"sql(
DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND (
    (SCHOOL_ID = 0 AND FORM_NO = 21 AND SCHOOL_DISTRICT_ID IN (61001, 61002, 61003, 61004, 61005))
    OR (SCHOOL_ID = 0 AND FORM_NO = 28 AND SCHOOL_DISTRICT_ID IN (61004, 10074))
    OR (SCHOOL_ID = 0 AND FORM_NO = 29 AND SCHOOL_DISTRICT_ID = 10074)
    OR (SCHOOL_ID IN (730003, 730005) AND FORM_NO IN (41, 45)) OR (SCHOOL_ID = 730011 AND FORM_NO = 50));
DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 0
    AND SCHOOL_DISTRICT_ID IN (61001, 61002, 61004, 61005);
DELETE FROM ATT_CS_RL WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 730003;
DELETE FROM Gate WHERE Fiscal_Year = 2003 AND period_id = 2 AND County_id = 7 AND School_District_id = 61004
    AND SCHOOL_ID = 0;
DELETE FROM GATE_ALL WHERE COUNTY_ID = 7;
DELETE FROM TolvLeaNotes WHERE COUNTY_ID = 7;
DELETE FROM COUNTYMODEL WHERE COUNTY_ID = 7;
DELETE FROM ImportContactInfo WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001 AND PERIOD_ID = 2;
UPDATE QEL_LEAS SET PY_LEA_CORRECTED = 'No' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61002
    AND SCHOOL_ID = 0;
)sql";

}  // namespace corvanta::testing
