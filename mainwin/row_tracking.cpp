// The current LEA follows the LEA list's current row (row tracking); the refresh of both lists
// after anything that may have changed them, with the prior-year corrected flags recomputed; and
// the return of both lists to the rows the user had. A rebuilt list comes back to the same LEA
// (found by its keys), not merely to the same position.
#include <QCoreApplication>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"

namespace corvanta {

namespace {

// Each pass delivers the events already pending, so slots of this window can run in the middle of
// the calling method. Code after the call should test the lists' state again, not assume it.
void letTrackingEventsRun(int times = 1) {
    for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

// Callers compare the whole tuple, because one district can hold several schools: (1, 10017, 0)
// and (1, 10017, 123) are two different LEAs.
std::tuple<int32_t, int32_t, int32_t> keyOfCurrentRow(const Recordset& rs) {
    return {CLng(rs.value("COUNTY_ID")), CLng(rs.value("DISTRICT_ID")), CLng(rs.value("SCHOOL_ID"))};
}

}  // namespace

// Copies the current row's ids into the global context, then refreshes the entry-screen list.
// Methods that move rsDist call this themselves once the cursor stands on its new row.
void MainWindow::rsDist_MoveComplete() {
    // While the batch flag is set, row moves leave the global context and the entry-screen list
    // untouched.
    if (mblnLEABathMode) return;
    if (!rsDist || rsDist->eof() || rsDist->bof()) return;
    auto& g = app().gGlobalParam;
    Trap t("frmMain", "rsDist_MoveComplete");
    t.step([] { letTrackingEventsRun(2); });
    t.step([&] {
        // Leaves only this step: the district name and location county below are still read.
        if (rsDist->recordCount() < 1) return;
        const int32_t ug = g.UserGroup;
        if (ug == 3 || ug == 4 || ug == 2 || ug == 7 || ug == 5) {
            g.CountyID = CLng(rsDist->value("County_id"));
            g.DistrictID = CLng(rsDist->value("district_id"));
            g.SchoolId = CLng(rsDist->value("school_id"));
            const Value type = rsDist->value("District_type");
            const std::string text = type.isNull() ? std::string() : textOf(type);
            // User group 3 keeps four characters, so "ELEMENTARY" becomes "ELEM" and "UNIFIED"
            // becomes "UNIF"; "HIGH" stays whole. The dispatch table compares whole texts, so its
            // type lists need both the short and the long spellings.
            g.DistrictType = ug == 3 ? text.substr(0, 4) : text;
        }
        // Comes after the ids are stored, so the context already names the new LEA while the
        // entry-screen list is refreshed.
        Refresh_Forms_By_Category();
    });
    // This read and the next are guarded separately: if one fails, its target keeps its value and
    // the other is still tried.
    ignoreErrors([&] { g.DistrictName = textOf(rsDist->value("DISTRICT_NAME")); });
    ignoreErrors([&] { g.LocCountyID = CLng(rsDist->value("LOCation_COUNTY_ID")); });
}

// Positions count from 1 and grid rows from 0, so position 5 selects grid row 4. A position
// outside 1 to the record count does nothing, and RefreshTopandBottomGrid relies on that when it
// passes 0.
void MainWindow::moveLeaTo(int position) {
    if (!rsDist || position < 1 || position > rsDist->recordCount()) return;
    rsDist->setAbsolutePosition(position);
    dgLEA->setCurrentRowIndex(position - 1);
    rsDist_MoveComplete();
}

// Saves the position twice, in the shared array and beside the key. The restoring methods use the
// key only while both copies agree; if other code has since stored another position, that position
// wins.
void MainWindow::saveLeaPosition() {
    const int position = rsDist ? rsDist->absolutePosition() : adPosUnknown;
    app().gSavedGridPositions[0] = static_cast<int16_t>(position);
    savedLeaPosition_ = static_cast<int16_t>(position);
    savedLeaKey_.reset();
    // A key that cannot be read stays unset, and a later restore then goes by position alone.
    if (position >= 1) ignoreErrors([&] { savedLeaKey_ = keyOfCurrentRow(*rsDist); });
}

void MainWindow::Refresh_Forms_By_Category() {
    const std::string category = checkedCategory();
    if (!category.empty()) refreshForms(std::nullopt, category);
}

// Needs the position saved beforehand by saveLeaPosition. The flags are committed before the LEA
// list is reloaded, and the saved LEA is sought last, since the reload can change the row order.
void MainWindow::RefreshTopandBottomGrid(bool bNoShowMessage) {
    // No trap of its own: a failure reaches the trap of the calling command.
    auto& g = app().gGlobalParam;
    if (!bNoShowMessage) ShowWaitMsg("Please wait...");
    // Row tracking overwrites g.CountyID with the county of the row visited, so it is set back
    // before the queries below use it.
    g.CountyID = GParam.CountyID;

    // Which LEAs of the logon's scope have a prior-year corrected form in the year and period.
    std::string scope;
    // Values bind by position: year, period, then the scope's ids in the order its text names
    // them. A change to a scope text needs the same change in its values.
    std::vector<Value> params{Value(g.ReportYear), Value(g.ReportPeriod)};
    switch (g.LogonUserGroup) {
        case 4:
            scope = " and school_id = ? and school_district_id = ? and county_id = ?";
            params.insert(params.end(), {Value(g.SchoolId), Value(g.DistrictID), Value(g.CountyID)});
            break;
        case 2:
        case 7:
            scope = " and county_id = ?";
            params.push_back(Value(g.CountyID));
            break;
        default:
            scope = " and school_district_id = ? and county_id = ?";
            params.insert(params.end(), {Value(g.DistrictID), Value(g.CountyID)});
            break;
    }
    Database& db = gAdoUtils().Conn();
    auto corrected = db.query(
        "Select distinct fiscal_year, period_id, school_district_id, school_id, county_id, py_forms_corrected "
        "from lea_forms_status where fiscal_year = ? and period_id = ? " + scope + " and py_forms_corrected = 'Yes'",
        params);
    letTrackingEventsRun();
    {
        // One commit covers the whole loop of updates, so the flags of this pass are stored
        // together.
        Transaction tx(db);
        if (corrected->eof()) {
            // No corrected form in the scope: every LEA of the county loses its flag for the year.
            db.execute("update qel_leas set PY_LEA_CORRECTED = 'No' where fiscal_year = ? and county_id = ?",
                       {Value(g.ReportYear), Value(g.CountyID)});
        } else {
            // The query admits only 'Yes', so that is the value written here. LEAs without a row
            // in the result are not touched.
            for (; !corrected->eof(); corrected->moveNext())
                db.execute(
                    "update qel_leas set PY_LEA_CORRECTED = ? where fiscal_year = ? and school_id = ? "
                    "and school_district_id = ? and county_id = ?",
                    {corrected->value("py_forms_corrected"), corrected->value("fiscal_year"), corrected->value("school_id"),
                     corrected->value("school_district_id"), corrected->value("county_id")});
        }
        tx.commit();
    }
    corrected.reset();
    letTrackingEventsRun();

    RefreshLEAs();
    letTrackingEventsRun(4);

    // The entry-screen list of the category in use, then the saved LEA again.
    std::string category;
    auto& m = menus();
    // The category depends on UserGroup, while the scope above depends on LogonUserGroup; the two
    // are separate fields.
    if (g.UserGroup == 3) {
        if (m.checked("mnuLEA_SD_Attendance")) category = "A";
        else if (m.checked("mnuLEA_SD_Revenue")) category = "R";
    } else if (g.UserGroup == 4) {
        category = "CA";
    } else if (g.UserGroup == 2 && m.checked("mnuLEA_COE_Attendance")) {
        category = "A";
    } else if (g.UserGroup == 2 && m.checked("mnuLEA_COE_Revenue")) {
        category = "R";
    } else if (g.UserGroup == 7 && m.checked("mnuTAX_SD")) {
        category = "T";
    } else if (g.UserGroup == 5 && m.checked("mnuSELPA")) {
        category = "S";
    }
    // Without a category the saved LEA is not sought either: for user group 3 with neither menu
    // checked, the list stays where RefreshLEAs put it.
    if (!category.empty()) {
        refreshForms(std::nullopt, category);
        const int16_t saved = app().gSavedGridPositions[0];
        if (saved > 0 && rsDist && !rsDist->bof() && !rsDist->eof()) {
            int target = saved;
            if (savedLeaKey_ && savedLeaPosition_ == saved) {
                // Back to the same LEA; when it is no longer listed the list stays where the reload put it.
                target = 0;
                // The search moves the list's own cursor, so the row it stood on is noted and put
                // back afterwards. An LEA saved at row 5 and now at row 7 gives target 7; one that
                // is gone leaves 0, and moveLeaTo does nothing.
                const int stood = rsDist->absolutePosition();
                for (rsDist->moveFirst(); !rsDist->eof(); rsDist->moveNext())
                    if (keyOfCurrentRow(*rsDist) == *savedLeaKey_) {
                        target = rsDist->absolutePosition();
                        break;
                    }
                rsDist->setAbsolutePosition(stood);
            }
            moveLeaTo(target);
        }
    }
    // A caller that sets gKeepWaitMessage keeps the wait message on screen and has to clear it
    // itself.
    if (!app().gKeepWaitMessage) ShowWaitMsg("");
}

// Returns true only when the LEA list stands on a valid saved row. An error inside is swallowed
// and becomes false; a negative saved position also tells the user what to select.
bool MainWindow::SyncRS2SavedValues() {
    auto& saved = app().gSavedGridPositions;
    std::string message;
    bool ok = false;
    const bool done = ignoreErrors([&] {
        if (saved[0] < 0) message = "Select one or more LEA(s) and try again";
        if (saved[1] < 0) {
            if (!rsForm || rsForm->recordCount() == 0) {
                if (!message.empty()) message += "\r";
                message += "Select one or more program(s) and try again";
            } else {
                // With no saved program but a filled list, the first program is taken and stored
                // as the saved one.
                saved[1] = 1;
            }
        }
        if (!message.empty()) {
            MessageService::exclamation(message);
            return;
        }
        if (rsForm) {
            rsForm->setAbsolutePosition(saved[1]);
            dgForms->setCurrentRowIndex(saved[1] - 1);
        }
        // The error serves only to leave the guarded block: a saved position of 0, or one past the
        // end, gives false without a message. The program list has already been moved by then.
        if (!rsDist || saved[0] < 1 || saved[0] > rsDist->recordCount())
            throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
        // Unlike the refresh, a key that is not found falls back to the saved position, already
        // checked against the record count.
        int target = saved[0];
        if (savedLeaKey_ && savedLeaPosition_ == saved[0]) {
            for (rsDist->moveFirst(); !rsDist->eof(); rsDist->moveNext())
                if (keyOfCurrentRow(*rsDist) == *savedLeaKey_) {
                    target = rsDist->absolutePosition();
                    break;
                }
        }
        moveLeaTo(target);
        ok = true;
    });
    return done && ok;
}

// Detaches both lists from the database connection; ConnectTopandBottomGrid is the counterpart. A
// list that does not exist is skipped in both.
void MainWindow::DisconnectTopandBottomGrid() {
    if (rsDist) rsDist->setActiveConnection(nullptr);
    if (rsForm) rsForm->setActiveConnection(nullptr);
}

void MainWindow::ConnectTopandBottomGrid() {
    if (rsDist) rsDist->setImmediate(gAdoUtils().connection());
    if (rsForm) rsForm->setImmediate(gAdoUtils().connection());
}

}  // namespace corvanta
