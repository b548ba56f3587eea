#include "batch/query_plans.h"

#include <sqlite3.h>

#include <regex>

namespace corvanta::batch {

std::vector<std::string> unkeyedReads(sqlite3* db, const std::string& statement) {
    // A search's constraint list names the columns it seeks by, as "(FISCAL_YEAR=? AND COUNTY_ID=?)".
    static const std::regex keyed(
        R"(\((.*[ ])?((RES_)?COUNTY_ID|(RES_)?SCHOOL_DISTRICT_ID|SCHOOL_ID|ROCP|ROP|ROP_DISTRICT|DENIEDLEA|rowid)[=<>])",
        std::regex::icase);
    std::vector<std::string> out;
    sqlite3_stmt* plan = nullptr;
    const std::string text = "EXPLAIN QUERY PLAN " + statement;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &plan, nullptr) != SQLITE_OK) {
        sqlite3_finalize(plan);
        return out;
    }
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        const std::string detail = d ? d : "";
        // The schema's own tables are read by the schema look-ups, whose answers are kept per run.
        if (detail.find("sqlite_master") != std::string::npos || detail.find("VIRTUAL TABLE") != std::string::npos) continue;
        const bool scan = detail.rfind("SCAN ", 0) == 0 && detail != "SCAN CONSTANT ROW" && detail.rfind("SCAN (", 0) != 0;
        const bool search = detail.rfind("SEARCH ", 0) == 0 && !std::regex_search(detail, keyed);
        if (scan || search) out.push_back(detail);
    }
    sqlite3_finalize(plan);
    return out;
}

}  // namespace corvanta::batch
