// The selections that the print, certification and export commands loop over: the marked rows of
// the LEA list and of the entry-screen list as tables of texts, the whole-county variants built
// from their own queries, and the check that tells the user what is missing.
#include <QCoreApplication>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"

namespace corvanta {

namespace {

// Null and empty values become empty text, so an unset SELECTED column counts as not marked.
std::string text(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// The case of the letters is ignored: "Yes" and "yes" count as marked, "Y" or "-1" do not. The
// cast to unsigned char is needed because toupper is undefined for negative char values.
bool isSelected(const Value& v) {
    std::string s = text(v);
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s == "YES";
}

// Pads the school code with zeros to seven digits, so 1234 becomes "0001234"; null gives empty
// text, not zeros.
std::string schoolText(const Value& v) { return v.isNull() ? std::string() : Format(v, "0000000"); }

// Field f of a row read with failures ignored: a field that cannot be read stays empty text.
std::string field(const Recordset& rs, const char* name) {
    std::string out;
    ignoreErrors([&] { out = text(rs.value(name)); });
    return out;
}

// Builds the marks of an "in" list: 3 gives "?, ?, ?". Zero gives empty text and so an invalid "in
// ()", which is why the caller must hold at least one value.
std::string placeholders(size_t n) {
    std::string marks;
    for (size_t i = 0; i < n; ++i) marks += i ? ", ?" : "?";
    return marks;
}

// Appended after the last select of a union, where SQL applies it to the combined result.
const char* const kLeaOrder = " order by lea_type, school_district_id, school_id, selpa_districtRegion";
// The outer parentheses are needed: "and" binds tighter than "or", so without them the conditions
// appended later would restrict only the last type.
const char* const kDistrictSelpaTypes = "( LEA_TYPE = 3 or LEA_TYPE = 2 or LEA_TYPE = 5 )";

}  // namespace

// Checks the limit of the 16-bit counter before adding, so a refused row changes neither the table
// nor the count.
void MainWindow::addSelectionRow(SelectionRows& table, int16_t& count, std::vector<std::string> row) {
    if (count == 32767) throw VbError(vberr::Overflow, "Overflow");
    table.push_back(std::move(row));
    ++count;
}

// Walks the LEA list's own recordset: every move is a row change of the list, as the user's.
SelectionRows MainWindow::walkSelectedLeas(bool defaultWhenNone) {
    // Since rsDist_MoveComplete runs on each row, the walk also changes the LEA in the global
    // context and refreshes the entry-screen list, unless batch mode is on. The cursor ends past
    // the last row.
    SelectionRows table;
    auto& g = app().gGlobalParam;
    if (!rsDist) return table;
    // Counts the marked rows of this walk alone. The member mintLEACount is not zeroed here and
    // may already hold earlier rows, so it cannot tell whether this walk found any.
    int16_t added = 0;
    if (rsDist->recordCount() > 0) {
        rsDist->moveFirst();
        dgLEA->setCurrentRowIndex(0);
        rsDist_MoveComplete();
    }
    while (!rsDist->eof()) {
        if (isSelected(rsDist->value("SELECTED"))) {
            // Columns are known by position only: district, school, district name, school name,
            // county, corrected, LEA type, SELPA, SELPA county. GetSelectedALL fills the same
            // order, so a change here must be made there too.
            std::vector<std::string> row{
                text(rsDist->value("DISTRICT_ID")),         schoolText(rsDist->value("SCHOOL_ID")),
                text(rsDist->value("DISTRICT_NAME")),       text(rsDist->value("SCHOOL_NAME")),
                text(rsDist->value("COUNTY_ID")),           text(rsDist->value("CORRECTED")),
                text(rsDist->value("lea_type")),            text(rsDist->value("SELPA_ID")),
                g.UserGroup == 5 ? text(rsDist->value("SELPA_COUNTY")) : std::string()};
            addSelectionRow(table, mintLEACount, std::move(row));
            ++added;
        }
        rsDist->moveNext();
        // Past the last row there is no LEA to track, so the grid loses its current row and
        // tracking is not called.
        if (rsDist->eof()) dgLEA->setCurrentRowIndex(-1);
        else {
            dgLEA->setCurrentRowIndex(rsDist->absolutePosition() - 1);
            rsDist_MoveComplete();
        }
        // Keeps the window responding during a long walk, but lets other handlers run between two
        // rows.
        QCoreApplication::processEvents();
    }
    // With nothing marked, one row is made from the ids in the global context. It has five
    // columns, not nine, so a reader must check the row's size before going past the county; the
    // school is "0" except for logon group 4.
    if (added == 0 && defaultWhenNone) {
        table = {{std::to_string(g.DistrictID), g.LogonUserGroup == 4 ? std::to_string(g.SchoolId) : "0", "", "",
                  std::to_string(g.CountyID)}};
        // This row is assigned directly, not through addSelectionRow, so the counter's limit has
        // to be tested here as well.
        if (mintLEACount == 32767) throw VbError(vberr::Overflow, "Overflow");
        ++mintLEACount;
    }
    return table;
}

// The table is assigned only when the walk has finished, so an error midway leaves it empty, not
// half filled.
SelectionRows MainWindow::GetSelected() {
    SelectionRows table;
    trap("frmMain", "GetSelected", [&] { table = walkSelectedLeas(true); });
    return table;
}

// Adds no default row: an empty table tells the export that no LEA is marked.
SelectionRows MainWindow::GetExportSelected() {
    SelectionRows table;
    trap("frmMain", "GetExportSelected", [&] { table = walkSelectedLeas(false); });
    return table;
}

// Starts the program count at zero, unlike the LEA walk. Afterwards the program list stands past
// its end and its grid has no current row.
SelectionRows MainWindow::GetSelectedProgram() {
    SelectionRows table;
    trap("frmMain", "GetSelectedProgram", [&] {
        mintProgramCount = 0;
        // Leaves only the trapped block, so batch mode is still switched off below.
        if (!rsForm) return;
        if (rsForm->recordCount() > 0) rsForm->moveFirst();
        for (; !rsForm->eof(); rsForm->moveNext()) {
            if (!isSelected(rsForm->value("SELECTED"))) continue;
            // The program list does not always carry a CORRECTED column, so its presence is tested
            // before it is read; without it the text is empty.
            addSelectionRow(table, mintProgramCount,
                            {text(rsForm->value("FORM_DISPLAY_NAME")), text(rsForm->value("FORM_NO")),
                             text(rsForm->value("FORM_NAME")), rsForm->hasField("CORRECTED") ? text(rsForm->value("CORRECTED")) : "",
                             text(rsForm->value("PROGRAM_TYPE"))});
        }
        dgForms->setCurrentRowIndex(-1);
    });
    mblnLEABathMode = false;
    return table;
}

// Runs one query per logon group, whatever is marked in the list, and does not move the list's
// cursor.
SelectionRows MainWindow::GetSelectedALL() {
    SelectionRows table;
    trap("frmMain", "GetSelectedALL", [&] {
        auto& g = app().gGlobalParam;
        // County and district come from GParam, because those in the global context follow the row
        // last visited in the LEA list.
        const Value county(GParam.CountyID), district(GParam.DistrictID), year(g.ReportYear);
        std::string sql;
        std::vector<Value> params;
        switch (g.LogonUserGroup) {
            case 2:
                // The union drops identical rows, so an LEA found both by county_id and by
                // AU_County is listed once. Each of the four selects takes its own county and
                // year, hence eight values.
                sql = std::string("select * from qel_leas where county_id = ? and FISCAL_YEAR = ? and lea_type = 2 and stat_type = 'OPEN'"
                                  " union select * from qel_leas where county_id = ? and FISCAL_YEAR = ? and lea_type = 3 and stat_type = 'OPEN'"
                                  " union select * from qel_leas where county_id = ? and FISCAL_YEAR = ? and cs_ba_charter_fill_by_dist <> -1"
                                  " and lea_type = 4 and stat_type = 'OPEN' and charter_id = 'Y'"
                                  " union select * from qel_leas where AU_County = ? and FISCAL_YEAR = ? and "
                                  "(lea_type = 2 or lea_type = 3 or lea_type = 5) and stat_type = 'OPEN'") +
                      kLeaOrder;
                params = {county, year, county, year, county, year, county, year};
                break;
            case 3: {
                std::string selpaPart;
                std::vector<Value> selpaParams;
                // For a SELPA administrative unit the part covers the LEAs of its regions, which
                // have to be looked up first; otherwise it covers only the district's own rows.
                if (g.bSelpaAu) {
                    std::vector<Value> regions;
                    auto rs = gAdoUtils().Conn().query(
                        " Select SELPA_AU_Region from qel_leas WHERE LEA_TYPE = 5 and SCHOOL_DISTRICT_ID = ? AND stat_type = 'OPEN' ",
                        {district});
                    for (; !rs->eof(); rs->moveNext()) regions.push_back(Value(text(rs->value(0))));
                    // Guarantees at least one region, since an empty "in" list would make the
                    // query fail.
                    if (regions.empty()) regions.push_back(Value(GParam.AURegion));
                    selpaPart = std::string(" union select * from qel_leas where ") + kDistrictSelpaTypes +
                                " and SELPA_AU_Region in (" + placeholders(regions.size()) +
                                ") and SELPA_AU_Region is not null and SELPA_DistrictRegion is not null and stat_type = 'OPEN'";
                    selpaParams = regions;
                } else {
                    selpaPart = std::string(" union select * from qel_leas where ") + kDistrictSelpaTypes +
                                " and school_district_id = ? and SELPA_DistrictRegion is not null and stat_type = 'OPEN'";
                    selpaParams = {district};
                }
                sql = "select * from qel_leas where county_id = ? and school_district_id = ? and FISCAL_YEAR = ? and lea_type = 3 "
                      "and stat_type = 'OPEN'" +
                      selpaPart +
                      " union select * from qel_leas where county_id = ? and school_district_id = ? and FISCAL_YEAR = ? "
                      "and lea_type = 4 and stat_type = 'OPEN' and charter_id = 'Y' and charter_type <> 4" +
                      kLeaOrder;
                // The values follow the text from left to right: district select, SELPA part,
                // charter select. With two regions that makes 3 + 2 + 3 = 8 values; without the
                // region lookup, 3 + 1 + 3 = 7.
                params = {county, district, year};
                params.insert(params.end(), selpaParams.begin(), selpaParams.end());
                params.insert(params.end(), {county, district, year});
                break;
            }
            case 4:
                sql = std::string("select * from qel_leas where county_id = ? and school_district_id = ? and school_id = ? and fiscal_year = ?"
                                  " and charter_id = 'Y' and ( lea_type = 4) and stat_type = 'OPEN'") +
                      kLeaOrder;
                params = {county, district, Value(g.SchoolId), year};
                break;
            case 5:
                sql = std::string("select * from qel_leas where ") + kDistrictSelpaTypes +
                      " and SELPA_AU_Region = ? and SELPA_AU_Region is not null and SELPA_DistrictRegion is not null and stat_type = 'OPEN'";
                params = {Value(g.AURegion)};
                break;
            case 7:
                sql = std::string("select * from qel_leas where county_id = ? and FISCAL_YEAR = ? and lea_type = 2 and stat_type = 'OPEN'") +
                      kLeaOrder;
                params = {county, year};
                break;
            default: return;  // no whole-county table for the county office's other categories
        }
        auto rs = gAdoUtils().Conn().query(sql, params);
        for (; !rs->eof(); rs->moveNext()) {
            std::string school;
            // A school code that cannot be read or formatted leaves the text empty, and the row is
            // still added.
            ignoreErrors([&] { school = schoolText(rs->value("SCHOOL_ID")); });
            addSelectionRow(table, mintLEACount,
                            {field(*rs, "SCHOOL_DISTRICT_ID"), school, field(*rs, "SCHOOL_DISTRICT_NAME"), field(*rs, "SCHOOL_NAME"),
                             field(*rs, "COUNTY_ID"), field(*rs, "PY_LEA_CORRECTED"), field(*rs, "LEA_TYPE"),
                             field(*rs, "SELPA_DISTRICTREGION"), field(*rs, "AU_COUNTY")});
            QCoreApplication::processEvents();
        }
    });
    return table;
}

// Chooses the forms by logon group from the form catalogue, without regard to the marks in the
// program list.
SelectionRows MainWindow::GetSelectedProgramALL() {
    SelectionRows table;
    trap("frmMain", "GetSelectedProgramALL", [&] {
        std::string sql;
        switch (app().gGlobalParam.LogonUserGroup) {
            case 2:
                // A form flagged for both COE and SCHD in category A meets two of the selects; the
                // union lists it once.
                sql = "select * from KVR_TOLV_FORMS where COE = 'Y' and (category = 'A' or category = 'T' or category = 'CA' or category = 'R')"
                      " union select * from KVR_TOLV_FORMS where SCHD = 'Y' and (category = 'A' or category = 'R')"
                      " union select * from KVR_TOLV_FORMS where SELPA = 'Y' and (category = 'S')";
                break;
            case 3:
                sql = "select * from KVR_TOLV_FORMS where SCHD = 'Y' and (category = 'A' or category = 'R')"
                      " union select * from KVR_TOLV_FORMS where SELPA = 'Y' and (category = 'S')"
                      " union select * from KVR_TOLV_FORMS where CHARTER = 'Y'";
                break;
            case 4: sql = "select * from KVR_TOLV_FORMS where COE = 'Y' and category = 'CA'"; break;
            case 5: sql = "select * from KVR_TOLV_FORMS where SELPA = 'Y' and category = 'S'"; break;
            case 7: sql = "select * from KVR_TOLV_FORMS where COE = 'Y' and category = 'T' AND form_no <> 89"; break;
            default: return;
        }
        // The order is appended to every variant, so the texts above must not bring their own.
        auto rs = gAdoUtils().Conn().query(sql + " order by program_type");
        // The fourth column, read from CORRECTED in GetSelectedProgram, is the fixed text "No"
        // here.
        for (; !rs->eof(); rs->moveNext())
            addSelectionRow(table, mintProgramCount,
                            {text(rs->value("FORM_DISPLAY_NAME")), text(rs->value("FORM_NO")), text(rs->value("FORM_NAME")), "No",
                             text(rs->value("PROGRAM_TYPE"))});
    });
    // Also reached for a logon group without a query, whose return leaves only the trapped block.
    mblnLEABathMode = false;
    return table;
}

// Besides answering, this puts each checked list on its first row, so a caller that needs the
// user's row must save it beforehand. A list that is absent or cannot be read counts as having
// nothing marked.
bool MainWindow::bSelectionMade(bool bCheckLEA, bool bCheckProgram) {
    bool leaSelected = false;
    bool programSelected = false;
    if (bCheckLEA) {
        ignoreErrors([&] {
            if (!rsDist) return;
            // Scanned on a copy of the cursor: the list itself is then put on its first row.
            const int stood = rsDist->absolutePosition();
            // The loop steps once more after a hit, so the cursor ends one row past the marked
            // one. Tracking is not called during the scan, so the context keeps its LEA until the
            // list is put on its first row.
            for (rsDist->moveFirst(); !rsDist->eof() && !leaSelected; rsDist->moveNext())
                leaSelected = isSelected(rsDist->value("SELECTED"));
            if (stood >= 1) rsDist->setAbsolutePosition(stood);
        });
        // Guarded separately from the scan, so the list still goes to its first row when the scan
        // failed.
        ignoreErrors([&] {
            if (!rsDist || rsDist->recordCount() < 1) return;
            rsDist->moveFirst();
            dgLEA->setCurrentRowIndex(0);
            rsDist_MoveComplete();
        });
    }
    if (bCheckProgram) {
        ignoreErrors([&] {
            if (!rsForm) return;
            // No position is kept for the program list, since the next block moves it to its first
            // row anyway.
            for (rsForm->moveFirst(); !rsForm->eof() && !programSelected; rsForm->moveNext())
                programSelected = isSelected(rsForm->value("SELECTED"));
        });
        ignoreErrors([&] {
            if (!rsForm || rsForm->recordCount() < 1) return;
            rsForm->moveFirst();
            dgForms->setCurrentRowIndex(0);
        });
    }
    const bool blankReports = menus().checked("mnuNew_BlankReports");
    const bool blankCert = menus().checked("mnunew_BlankCert");
    std::string message;
    bool result = true;
    // The order of the branches matters. Blank reports or certificates need a program but no LEA,
    // so this case comes before the plain LEA test: a marked program and no LEA, with blank
    // reports checked, sets mintBlankPrint and returns true.
    if (bCheckLEA && !leaSelected && bCheckProgram && programSelected && (blankReports || blankCert)) {
        mintBlankPrint = 1;
    } else if (bCheckLEA && !leaSelected && bCheckProgram && !programSelected && blankReports) {
        message = "Select one or more program(s) and try again";
    } else if (bCheckLEA && !leaSelected) {
        // When both are missing only the LEA is asked for, and the program at the next attempt;
        // SyncRS2SavedValues instead joins both requests in one message.
        message = "Select one or more LEA(s) and try again";
    } else if (bCheckProgram && !programSelected) {
        message = "Select one or more program(s) and try again";
    }
    if (!message.empty()) {
        MessageService::information(message);
        result = false;
    }
    return result;
}

}  // namespace corvanta
