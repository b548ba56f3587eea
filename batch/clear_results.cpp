// Clearing the results a batch type computes again (before a run) and Delete (without a run):
// every table the form catalogue flags for the type loses the rows of the logon LEA's scope.
// All tables are cleared in one transaction: a refused statement leaves every table as it was.
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "batch/batch_window.h"
#include "batch/storage_failure.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/numeric_box.h"

#include <QLabel>

namespace corvanta::batch {

namespace {
// What Delete tells when its transaction did not commit, whatever stopped it.
const char* const kNothingDeleted = "Nothing was deleted.";
}  // namespace

// The batch type and the logon group choose two things: which tables the form catalogue yields,
// and which rows of them go. One loop then deletes table by table inside a single transaction.
// With no known batch type the catalogue condition stays empty, the deletion is skipped and the
// result is true.
bool BatchWindow::ClearCalculatedResults(int16_t mode) {
    const GlobalParam& g = app().gGlobalParam;
    const std::string type = batchType();
    const int32_t group = g.LogonUserGroup;
    const Value Y(g.ReportYear), P(g.ReportPeriod), C(g.lnglogonCounty), D(g.lnglogonDistrict), S(g.lnglogonSchool);
    std::string catalogue;
    bool cleared = true;
    BoundSql general, schoolZero;
    std::set<std::string> schoolZeroTables;
    if (type == kCountyBatch) {
        catalogue = " coe='S' or coe = 'RS'";
        if (group == 2) {
            general = {" fiscal_year = ? and   COUNTY_ID = ? and  SCHOOL_DISTRICT_ID = ? AND PERIOD_ID = ?", {Y, C, D, P}};
            // The copy takes the bound values along with the text. The term added next holds a
            // literal 0 and no placeholder, so four question marks still meet four values.
            schoolZero = general;
            schoolZero.text += " and school_id =0 ";
            // Names in this set have to be in upper case, because the loop looks them up by the
            // upper-cased catalogue name.
            schoolZeroTables = {"APPSUMMARY"};
        }
    } else if (type == kDistrictBatch) {
        catalogue = " schd='S' or schd = 'RS'";
        if (group == 2 || group == 3) {
            // Group 2 clears the county's other districts and group 3 only its own. With logon
            // district 12, group 2 deletes the rows where the district is not 12; the county batch
            // above is the one that deletes that group's rows for 12 itself.
            general = {std::string(" fiscal_year = ? and  COUNTY_ID = ? and  SCHOOL_DISTRICT_ID ") +
                           (group == 2 ? "<> " : "= ") + "? AND PERIOD_ID = ?",
                       {Y, C, D, P}};
            schoolZero = general;
            schoolZero.text += group == 2 ? " and school_id =0 " : " and school_id = 0 ";
            schoolZeroTables = {"SUPPINS", "APPSUMMARY"};
        }
    } else if (type == kCharterBatch) {
        catalogue = " Charter='S' ";
        // The test on school_id keeps the rows stored under school 0, which the district and
        // county batches clear. The values are bound by position, and here the period comes before
        // the district, unlike in the filters above.
        if (group == 2) general = {" fiscal_year = ? and  COUNTY_ID = ? AND PERIOD_ID = ? and school_id <> 0", {Y, C, P}};
        if (group == 3)
            general = {" fiscal_year = ? and  COUNTY_ID = ? AND PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = ? and school_id <> 0 ",
                       {Y, C, P, D}};
        if (group == 4)
            general = {" fiscal_year = ? and  COUNTY_ID = ? AND PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                       {Y, C, P, D, S}};
    }

    if (!catalogue.empty()) {
        // Only Delete resets the two tax boxes. Before a run, mode 0, the amounts the user entered
        // stay in place.
        if (mode == 1 && type == kDistrictBatch && group == 3) {
            txtLocRev->setValue("0");
            txtMisc->setValue("0");
        }
        // From here on the result is false until the commit has returned, so an exception at any
        // point in between reports that nothing was cleared.
        cleared = false;
        Trap t("frmBatch", "ClearCalculatedResults");
        t.step([&] {
            try {
                Database& db = gAdoUtils().Conn();
                DataAccess da;
                auto forms = da.GetRecordset("Select FORM_NAME from kvr_tolv_forms where " + catalogue, gConnectString(),
                                             gAdoUtils().connection());
                // Leaving this scope without reaching the commit undoes the deletions already made
                // in earlier tables.
                Transaction tx(db);
                for (; !forms->eof(); forms->moveNext()) {
                    const std::string table = textOf(forms->value("FORM_NAME"));
                    const std::string name = upperAscii(table);
                    // These three catalogue entries are passed over before the existence test, so
                    // they are neither cleared nor required to exist.
                    if (name != "ADASCICSN" && name != "SENPSLCIESTIMATEREPORT" && name != "SENPSLCIESTIMATEREPORTSUMMARY2") {
                        // Table names come from the catalogue and must be tables of the schema.
                        if (!db.tableExists(table)) throw DbError("The result table " + table + " does not exist.");
                        const BoundSql& filter = schoolZeroTables.count(name) ? schoolZero : general;
                        db.execute("DELETE FROM " + quoteIdentifier(db.tableName(table)) +
                                       (filter.text.empty() ? std::string() : " WHERE " + filter.text),
                                   filter.params);
                    }
                    QCoreApplication::processEvents();
                    // Delete shows its own progress text, which these labels would overwrite.
                    if (mode == 0) {
                        lblPercent->setText("0 %");
                        lblBatchName->setText("Loading...");
                    }
                    Utilities::ScreenMouseEnabled(false);
                }
                tx.commit();
                cleared = true;
            } catch (...) {
                // A database that cannot store is told once by the caller; nothing was cleared.
                writeRefused = storageFailureOf(std::current_exception());
                // An empty description means the failure was not one of storage, so the exception
                // goes on to the surrounding trap. Otherwise it ends here, and the caller learns
                // of it from the false result and writeRefused.
                if (writeRefused.empty()) throw;
            }
        });
    }
    Utilities::Time_Process();
    Utilities::ScreenMouseEnabled(false);
    Utilities::Time_Process();
    Utilities::Time_Process();
    Utilities::Time_Process();
    QCoreApplication::processEvents();
    return cleared;
}

void BatchWindow::cmdDelete_Click() {
    showProgress(0, "");
    lblStatus->clear();
    lblBatchName->clear();
    if (cboBatch->currentIndex() < 0) {
        MessageService::show(" Please select a Batch process type!", MsgButtons::OK, MsgIcon::Question);
        return;
    }
    const std::string type = batchType();
    const char* what = type == kDistrictBatch  ? "district"
                       : type == kCountyBatch  ? "county"
                       : type == kCharterBatch ? "charter"
                                               : nullptr;
    // A selection that is none of the three types ends here without a question or a deletion.
    if (!what) return;
    if (MessageService::destructiveQuestion(std::string("Are you sure you want to delete all calculated ") + what +
                                            " revenue limits ?") != answer::Yes)
        return;
    showProgress(0, "");
    lblStatus->clear();
    lblBatchName->setText("Deletion in progress...");
    // The deletion loop processes window events between tables, so without this the user could
    // press Start or Delete again in the middle of it.
    setEnabled(false);
    setButtons(false);
    Utilities::ScreenMouseEnabled(false);
    // The deletion sets this text only when it fails, so one left from an earlier run would
    // otherwise be shown as the failure of this deletion.
    writeRefused.clear();
    const bool cleared = ClearCalculatedResults(1);
    Utilities::Time_Process();
    Utilities::Time_Process();
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
    QCoreApplication::processEvents();
    setButtons(true);
    lblStatus->clear();
    lblPercent->clear();
    if (!writeRefused.empty()) {
        lblBatchName->clear();
        MessageService::critical(writeRefusedMessage(writeRefused, kNothingDeleted));
        return;
    }
    // A table that failed otherwise was told in the error box; answered Ignore, it rolled every
    // table back.
    lblBatchName->setText(cleared ? "Deletion Completed..." : kNothingDeleted);
}

}  // namespace corvanta::batch
