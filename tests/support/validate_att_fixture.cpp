/*
 * Assembles the SQL for the attendance form tables and turns error rows into single lines that a
 * test can compare. The fixture's constructor puts that SQL ahead of the test's own and passes
 * both to the validation fixture, whose validate does the work of check.
 */
#include "support/validate_att_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engines/interface/convert.h"

namespace corvanta::testing {

namespace {

// Those of the 200 and 300 series; the fixture itself makes the 400 series.
constexpr const char* kFormSchemas[] = {"200_att_sd.sql",         "300_att_sd_bs.sql",      "305_att_sd_supp.sql",
                                        "310_att_cs_rl.sql",      "335_attcoechccse.sql",   "340_se_sdcoe_rocph.sql",
                                        "350_scics.sql",          "355_attcoe.sql"};

// Needs the table that kValidateCatalogue creates, so it must run after it; FORM_NO is the primary
// key, so no number used there may come again here.
constexpr const char* kCatalogue =
    "INSERT INTO KVR_TOLV_FORMS VALUES (22, 'ATT_SD_BS'), (25, 'ATT_SD_SUPP'), (26, 'AttCoe'),"
    " (27, 'SE_SDCOE_ROCPH'), (41, 'ATT_CS_RL'), (47, 'AttCoeCHCcSe'), (55, 'SciCs'), (212, 'HighRiskYouth');";

// The dash stands for both being Null; with just one Null the slash form is kept.
std::string residence(const Value& county, const Value& district) {
    if (county.isNull() && district.isNull()) return "-";
    return textOf(county) + "/" + textOf(district);
}

}  // namespace

std::string attendanceFormTables() {
    std::string sql;
    for (const char* name : kFormSchemas) {
        std::ifstream in(std::string(CORVANTA_SOURCE_DIR) + "/db/schema/" + name);
        if (!in) throw std::runtime_error(std::string("no schema file ") + name);
        std::stringstream text;
        text << in.rdbuf();
        // The newline keeps a comment on a file's last line from swallowing the next file's first
        // statement.
        sql += text.str() + "\n";
    }
    return sql + kCatalogue;
}

std::unique_ptr<Recordset> AttendanceFixture::check(const std::string& code, const std::string& table,
                                                    Params* params) {
    auto rows = openTable(db(), table);
    return validate(code, *rows, params);
}

// An empty part still leaves its space: without a column number, the line name and type stand two
// spaces apart.
std::string described(const ErrorRow& row) {
    return row.lineName + " " + row.columnNo + " " + row.type + " " + row.fieldName + ": " + row.message;
}

std::vector<std::string> described(Recordset& errors) {
    std::vector<std::string> out;
    for (const auto& row : readErrorRows(errors)) out.push_back(described(row));
    return out;
}

std::string placed(const ErrorRow& row) {
    return row.lineName2 + " " + row.columnNo + " | " + row.caption + " | " + residence(row.resCounty, row.resDistrict);
}

}  // namespace corvanta::testing
