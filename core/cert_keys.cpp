/*
 * Turns rows into CRC32 keys at two levels. The texts of a row's columns are run together by
 * keyText and checksummed into CERT_KEY; a form's key is then the checksum of its rows' CERT_KEY
 * texts, so rows must be keyed before a form key is taken. Forms that span two tables go one step
 * further and checksum the two tables' form keys together. The work runs as steps of a Trap, whose
 * left() ends the row loops, and the caller's recordset is moved along the way.
 */
#include "core/cert_keys.h"

#include <cctype>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/crc32.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/table_cols.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because toupper is undefined for a negative char, which
    // a byte above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::unique_ptr<Recordset> lookup(const std::string& sql, const std::vector<Value>& params) {
    return DataAccess().GetRecordset(sql, gConnectString(), gAdoUtils().connection(), false, params);
}

// The charter basic aid supplement rule: a CS_BA row of a district that has a charter whose form
// the district fills is keyed with the county office's district number, so that the certified
// export, which moves such rows to the county office, leaves their keys unchanged.
Value csBaDistrictForKey(const Value& rowDistrict, const Value& charterCounty, const Value& charterDistrict) {
    auto charters = lookup(
        "select * from qel_leas where county_id = ? and school_district_id = ? and lea_type = 4 "
        "and cs_ba_charter_fill_by_dist = -1",
        {charterCounty, charterDistrict});
    // The office is looked up in the global context's county, not in the county the charter lookup
    // was given.
    if (charters->eof()) return rowDistrict;
    auto office = lookup("select * from qel_leas where county_id = ? and lea_type = 2",
                         {Value(app().gGlobalParam.CountyID)});
    return Value(CLng(office->value("school_district_id")));
}

// The key text of the current row; `charterOf` gives the county and district whose charters the
// CS_BA rule looks up.
template <class CharterOf>
std::string keyText(const MyCollection& cols, bool csBa, Recordset& rs, CharterOf charterOf, const char* module,
                    const char* procedure) {
    // Values are joined with no separator, in the order of cols: 12, 7 and A5 give "127A5".
    // Another column order, or another text for the same value, gives another key.
    std::string text;
    Trap t(module, procedure);
    for (long i = 1; i <= cols.Count() && !t.left(); ++i) {
        const std::string col = textOf(cols.Item(i));
        // The key is no part of its own text, so keying an unchanged row again gives the same key.
        if (col == "CERT_KEY") continue;
        t.step([&] {
            Value v = rs.value(col);
            if (csBa && sameNoCase(col, "SCHOOL_DISTRICT_ID")) {
                // charterOf is called only here, so rows of other tables cost no charter lookup.
                auto [county, district] = charterOf();
                v = csBaDistrictForKey(v, county, district);
            }
            text += textOf(v);
        });
    }
    return text;
}

int32_t checksum(const std::string& text) { return MyCRC32().GetCRC32(text); }

// The key of one table's rows for a two-table form: `formname` names the table for the sort order.
int32_t tableKey(GlobalParam& gp, Recordset& rs, const std::string& table) {
    if (rs.recordCount() < 1) return 0;
    const std::string saved = gp.formname;
    // The sort order is chosen by gp.formname, so the table's name is lent to it for this one
    // call.
    gp.formname = table;
    const std::string sort = GetSortOrder(gp, std::string());
    gp.formname = saved;
    return GetGroupCertKey(rs, sort);
}

// A table without rows has key 0 and adds nothing: keys 12 and 0 join as "12", not "120". Keys are
// signed, so a negative one brings its minus sign into the text.
std::string keyPart(int32_t key) { return key == 0 ? std::string() : std::to_string(key); }

// The head must end with "where", and the values must stand in the order of the question marks.
std::unique_ptr<Recordset> otherRows(const std::string& head, const GlobalParam& gp) {
    return lookup(head + " county_id = ? and school_district_id = ? and fiscal_year=? and period_id=? AND SCHOOL_ID = ?",
                  {Value(gp.CountyID), Value(gp.DistrictID), Value(gp.ReportYear), Value(gp.ReportPeriod),
                   Value(gp.SchoolId)});
}

}  // namespace

// Here the CS_BA rule takes the county and district from the row itself. The recordset stays on
// its current row.
std::string fcnGetStringForCertKey(const std::string& table, Recordset& rs) {
    const MyCollection cols = TableCols().getCols(table);
    return keyText(
        cols, sameNoCase(table, "CS_BA"), rs,
        [&] { return std::pair{rs.value("county_id"), rs.value("school_district_id")}; }, "modCOE",
        "fcnGetStringForCertKey");
}

void SetCertKeysInRs(const std::string& table, Recordset& rs, bool currentRowOnly) {
    MyCollection cols;
    {
        Trap t("modCOE", "SetCertKeysInRs");
        t.step([&] { cols = TableCols().getCols(table); });
        // Without the columns each row would be keyed from an empty text, so the rows are left
        // untouched.
        if (t.left()) return;
    }
    SetCertKeysInRs(cols, table, rs, currentRowOnly);
}

void SetCertKeysInRs(const MyCollection& cols, const std::string& table, Recordset& rs, bool currentRowOnly) {
    Trap t("modCOE", "SetCertKeysInRs");
    const bool csBa = sameNoCase(table, "CS_BA");
    auto keyRow = [&] {
        const std::string text = keyText(
            cols, csBa, rs, [&] { return std::pair{rs.value("county_id"), rs.value("school_district_id")}; },
            "modCOE", "fcnGetStringForCertKey");
        // Only sets the value; genRecCertKey also calls update for each row.
        t.step([&] { rs.setValue("CERT_KEY", Value(checksum(text))); });
    };
    if (currentRowOnly) {
        keyRow();
        return;
    }
    t.step([&] { rs.moveFirst(); });
    // Without the test of left(), a move that keeps failing would hold the loop on one row.
    while (!t.left() && !rs.eof()) {
        keyRow();
        t.step([&] { rs.moveNext(); });
    }
}

int32_t GetGroupCertKey(Recordset& rs, const std::string& sortText) {
    int32_t key = 0;
    Trap t("modCOE", "GetGroupCertKey");
    t.step([&] {
        if (rs.recordCount() < 1) return;
        std::string sort = sortText;
        // The sort property takes bare column names: " Order by K1, K2" loses its eight characters
        // "Order by", and a text of blanks alone becomes no sort.
        if (const auto at = sort.find("Order by"); at != std::string::npos) sort.erase(at, 8);
        rs.setSort(sort.find_first_not_of(' ') == std::string::npos ? std::string() : sort);
        std::string text;
        // Row order counts: keys 5 and 31 give "531", but "315" the other way round.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) text += textOf(rs.value("CERT_KEY"));
        key = checksum(text);
        rs.setSort("");
    });
    return key;
}

int32_t getAttCsBgCoeGroupCertKey(GlobalParam& gp, Recordset& rs, bool mainRows) {
    int32_t key = 0;
    Trap t("modCOE", "getAttCsBgCoeGroupCertKey");
    std::unique_ptr<Recordset> other;
    t.step([&] {
        other = otherRows(mainRows ? "Select * from AttcsbgCoeADA   where " : "Select * from AttCsBgCoe where ", gp);
    });
    // When the other table could not be read, the key is 0 and gp.NumRecord keeps its old value.
    if (!other) return key;
    // Whichever table the caller holds, the main table's key comes first in the text, so both
    // sides arrive at the same form key.
    Recordset& mainRs = mainRows ? rs : *other;
    Recordset& allocRs = mainRows ? *other : rs;
    int32_t mainKey = 0, allocKey = 0;
    t.step([&] { mainKey = tableKey(gp, mainRs, "ATTCSBGCOE"); });
    t.step([&] { allocKey = tableKey(gp, allocRs, "ATTCSBGCOEADA"); });
    t.step([&] { gp.NumRecord = static_cast<int16_t>(mainRs.recordCount() + allocRs.recordCount()); });
    t.step([&] {
        const std::string text = keyPart(mainKey) + keyPart(allocKey);
        key = text.empty() ? 0 : checksum(text);
    });
    return key;
}

int32_t getSciCsGroupCertKey(GlobalParam& gp, Recordset& rs) {
    int32_t key = 0;
    Trap t("modCOE", "getSciCsGroupCertKey");
    std::unique_ptr<Recordset> tracks;
    t.step([&] { tracks = otherRows("Select * from SciCsTrack   where ", gp); });
    int32_t mainKey = 0, trackKey = 0;
    t.step([&] { mainKey = tableKey(gp, rs, "SCICS"); });
    t.step([&] {
        if (tracks) trackKey = tableKey(gp, *tracks, "SCICSTRACK");
    });
    // Counts the main rows alone, while getAttCsBgCoeGroupCertKey counts the rows of both tables.
    t.step([&] { gp.NumRecord = static_cast<int16_t>(rs.recordCount()); });
    t.step([&] { key = checksum(keyPart(mainKey) + keyPart(trackKey)); });
    return key;
}

void genRecCertKey(GlobalParam& gp, Recordset& rs, const std::string& table) {
    Trap t("modMain", "genRecCertKey");
    if (rs.recordCount() < 1) return;
    std::string name = table;
    // A name passed in is put in capitals before its columns are read; gp.formname is used as it
    // stands.
    if (!name.empty())
        for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else
        name = gp.formname;
    MyCollection cols;
    t.step([&] { cols = TableCols().getCols(name); });
    const bool csBa = sameNoCase(name, "CS_BA");
    // Here the CS_BA rule looks up the charters of the global context's district, not the row's.
    auto charterOf = [] {
        return std::pair{Value(app().gGlobalParam.CountyID), Value(app().gGlobalParam.DistrictID)};
    };
    t.step([&] { rs.moveFirst(); });
    while (!t.left() && !rs.eof()) {
        const std::string text = keyText(cols, csBa, rs, charterOf, "modMain", "genRecCertKey");
        t.step([&] {
            rs.setValue("CERT_KEY", Value(checksum(text)));
            rs.update();
        });
        t.step([&] { rs.moveNext(); });
    }
}

int32_t genFormCertKey(Recordset& rs) {
    int32_t key = 0;
    trap("modMain", "genFormCertKey", [&] {
        if (rs.recordCount() < 1) return;
        std::string text;
        // No sort is set here, so the caller must bring the rows in key order to get the key
        // GetGroupCertKey would give.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) text += textOf(rs.value("CERT_KEY"));
        key = checksum(text);
    });
    return key;
}

}  // namespace corvanta
