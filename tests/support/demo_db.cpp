#include "support/demo_db.h"

#include <filesystem>
#include <stdexcept>

#include "db/builder/schema_builder.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "support/neighbours.h"
#include "support/temp_dir.h"

namespace corvanta::testing {

namespace fs = std::filesystem;

namespace {

// The demo database as the builder and the neighbours make it, built once in a test program:
// hundreds of fixtures take it, and a build costs a third of a second. Each fixture gets a copy
// of the closed file, as fresh as a build of its own.
const std::string& builtDemoDatabase() {
    static TempDir dir;
    static const std::string path = [] {
        const std::string source = CORVANTA_SOURCE_DIR;
        const std::string built = dir.file("QELLEA.db");
        std::string error;
        if (!corvanta::db::buildDatabase(source + "/db/schema", source + "/db/data", built, &error))
            throw std::runtime_error("demo database: " + error);
        addCountyNeighbours(built);
        // The copies are of the file alone: nothing may stand in a log beside it.
        if (fs::exists(built + "-wal") || fs::exists(built + "-journal"))
            throw std::runtime_error("demo database: a log is left beside " + built);
        return built;
    }();
    return path;
}

}  // namespace

std::string makeDemoDatabase(const std::string& dir) {
    const std::string path = dir + "/QELLEA.db";
    const std::string tmp = path + ".tmp";
    // As the builder writes a database: beside its name, then renamed over it, the log of a file
    // it replaces removed.
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::copy_file(builtDemoDatabase(), tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(tmp, path, ec);
    if (ec) throw std::runtime_error("demo database: cannot write " + path + ": " + ec.message());
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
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
