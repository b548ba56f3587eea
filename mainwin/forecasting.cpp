// Forecasting mode: the program works on a copy of the registered database (or of the previous
// year's forecast) made for one of the fiscal years FY 2003-04 to FY 2006-07, and the Forecasting
// Parameters commands that go with it. A forecast file is never lost: the source is checked
// before anything is replaced, the copy is made into a temporary file, and only a complete copy
// takes the place of the old forecast.
#include <optional>
#include <regex>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/copy_names.h"
#include "core/error_handler.h"
#include "core/given_back.h"
#include "core/message_service.h"
#include "core/program_tables.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/sqlite_open.h"
#include "engines/interface/vb_error.h"
#include "engines/interface/whole_copy.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"

namespace corvanta {

namespace {

// The fiscal year whose data a year's forecast starts from, as the questions and messages write it.
const char* const kSourceYear[kForecastYears] = {"2003-2004", "2003-2004", "2004-2005", "2005-2006"};
const char* const kYearItems[kForecastYears] = {"mnuFY0", "mnuFY1", "mnuFY2", "mnuFY3"};
// Tables whose rows a forecast keeps as they were when it was copied from the registered database.
const std::pair<const char*, const char*> kSnapshotTables[] = {
    {"Param", "ParamActual"}, {"Preload", "PreloadActual"}, {"LeaSelpaParams", "LeaSelpaParamsActual"}};

bool fileExists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }

// The reason of a failed statement, with the system's where SQLite had one.
std::string reasonOf(const std::exception& e, Database& db) {
    const auto* failed = dynamic_cast<const DbError*>(&e);
    return failed && failed->sqliteCode() ? withSystemReason(db.handle(), failed->sqliteCode(), e.what()) : e.what();
}

// The snapshot tables of a forecast copied from the registered database: same definition, same
// rows. A statement that fails (the disk full) throws: the forecast fails with its reason, told
// in the forecast's own message alone.
void takeSnapshots(Database& db) {
    for (const auto& [table, snapshot] : kSnapshotTables) {
        // A table the database does not hold has nothing to keep.
        const std::string name = db.tableName(table);
        if (name.empty()) continue;
        const std::string create = textOf(db.scalar("select sql from sqlite_master where type = 'table' and name = ?", {Value(name)}));
        const std::regex head("^\\s*CREATE\\s+TABLE\\s+[\"`\\[]?" + name + "[\"`\\]]?", std::regex::icase);
        Transaction tx(db);
        // The copy's originals are those of the moment the forecast is made: a snapshot table the
        // registered database carries already is replaced.
        db.execute("DROP TABLE IF EXISTS " + quoteIdentifier(snapshot));
        db.executeScript(std::regex_replace(create, head, "CREATE TABLE " + quoteIdentifier(snapshot),
                                            std::regex_constants::format_first_only));
        db.execute("INSERT INTO " + quoteIdentifier(snapshot) + " SELECT * FROM " + quoteIdentifier(name));
        tx.commit();
    }
}

// What a failed copy of a forecast tells: the lock, in its own words, where another process holds
// the source; else both files, the reason, and that the forecast was left as it was (or that none
// was made where there was none).
void tellFailedCopy(const std::string& source, const std::string& target, std::string why, bool earlier) {
    ShowWaitMsg("");
    if (Utilities::IsLockHeld(source)) {
        MessageService::information(source + " is currently open and locked by another process. Cannot continue.");
        return;
    }
    while (!why.empty() && why.back() == '.') why.pop_back();
    MessageService::information("Cannot copy the database '" + source + "' to '" + target + "': " + why + ". " +
                                (earlier ? "The forecast was left as it was." : "No forecast was made."));
}

// Writes the whole forecast into `temp`, one file with no log of its own beside it: the source's
// pages (those still in its write-ahead log included) through SQLite's backup, put into rollback
// journal mode (snapshots written into a log of the copy's own would not go with the file when it
// takes its name), then the snapshots where it is copied from the registered database. Answers
// why it could not, SQLite's or the system's reason; the temporary file is then removed.
std::optional<std::string> writeForecast(const std::string& source, const std::string& temp, bool fromRegistered) {
    std::optional<std::string> why;
    {
        sqlite3* from = nullptr;
        int rc = openSqlite(source, &from, SQLITE_OPEN_READONLY);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(from, 5000);
            // Reading the schema proves the file is a database.
            rc = sqlite3_exec(from, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK)
            why = from ? withSystemReason(from, sqlite3_extended_errcode(from), sqlite3_errmsg(from)) : sqlite3_errstr(rc);
        else if (const std::optional<CopyFailure> failed = writeDatabaseCopy(from, temp, false))
            why = failed->why;
        sqlite3_close(from);
    }
    if (!why) {
        QFile(QString::fromStdString(temp)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (const std::optional<CopyFailure> failed = useRollbackJournal(temp)) why = failed->why;
    }
    if (!why && fromRegistered) {
        std::shared_ptr<Database> db;
        try {
            db = Database::open(temp);
            takeSnapshots(*db);
        } catch (const std::exception& e) {
            why = db ? reasonOf(e, *db) : e.what();
        }
        // A copy still open in this program is not known to be whole on disk.
        if (db && !db->close() && !why) why = db->closeFailure();
    }
    if (why) removeDatabaseFile(temp);
    return why;
}

}  // namespace

int& ForecastYearIndex() {
    static int index = -1;
    return index;
}

void MainWindow::mnuFY0_Click() { forecastYearChosen(0); }
void MainWindow::mnuFY1_Click() { forecastYearChosen(1); }
void MainWindow::mnuFY2_Click() { forecastYearChosen(2); }
void MainWindow::mnuFY3_Click() { forecastYearChosen(3); }

void MainWindow::forecastYearChosen(int index) {
    ForecastYearIndex() = index;
    bool cancel = false;
    ToggleForecastingMode(cancel);
}

void MainWindow::ToggleForecastingMode(bool& Cancel) {
    Trap t("frmMain", "ToggleForecastingMode");
    auto& g = app().gGlobalParam;
    auto& m = menus();
    int& index = ForecastYearIndex();
    bool changed = true;
    t.step([&] {
        if (Cancel) index = -1;
        if (index == -1) {
            g.ForecastingMode = false;
            for (const char* item : kYearItems) m.setChecked(item, false);
            m.setEnabled("mnuTools_Forecasting_Param", false);
            app().gForecastingCaption.clear();
        } else if (index >= 0 && index <= 3) {
            if (m.checked(kYearItems[index])) {
                g.ForecastingMode = false;
                m.setChecked(kYearItems[index], false);
            } else {
                g.ForecastingMode = true;
                for (int i = 0; i < kForecastYears; ++i) m.setChecked(kYearItems[i], i == index);
                m.setEnabled("mnuTools_Forecasting_Param", true);
                app().gForecastingCaption = std::string("Forecasting Mode ") + forecastYearText(index);
            }
        } else {
            changed = false;
        }
    });
    if (!changed || t.left()) return;
    auto backToCertification = [&] {
        bool cancel = true;
        ToggleForecastingMode(cancel);
    };

    if (!g.ForecastingMode) {
        t.step([] { ShowWaitMsg("Switching to Certification mode! Please wait..."); });
        t.step([] { gAdoUtils().CloseConn(); });
        t.step([] { gAdoUtils().ResetMDBFile(std::string()); });
        t.step([] { gAdoUtils().OpenConn(); });
        t.step([&] { m.setEnabled("mnuTools_Forecasting_Param", false); });
        t.step([] { ShowWaitMsg(""); });
        t.step([&] { mnuNew_Logout_Click(); });
        return;
    }

    const std::string target = forecastFile(g.BasePath, index);
    bool copy = true;
    bool stop = false;
    t.step([&] { ShowWaitMsg(std::string("Switching to Forecasting mode for the year ") + forecastYearText(index) + "! Please wait..."); });
    t.step([] { gAdoUtils().CloseConn(); });
    t.step([&] {
        if (!fileExists(target)) return;
        const bool forecasted = index >= 2 || (index == 1 && fileExists(forecastFile(g.BasePath, 0)));
        const std::string question = std::string(forecasted ? "Do you want to copy the forecasted " : "Do you want to copy the ") +
                                     kSourceYear[index] + " year's latest data to the forecasting database? ";
        ShowWaitMsg("");
        const int answer = MessageService::show(question + "\r\nIf Yes, all data in the forecasting database will be overwritten!",
                                                MsgButtons::YesNo, MsgIcon::Question, "Forecasting", 1);
        copy = answer == answer::Yes;
    });
    if (t.left()) return;
    if (copy) {
        t.step([&] {
            // The source is settled and checked before the old forecast is touched.
            std::string source = g.RegMDBFile();
            bool fromRegistered = true;
            if (index >= 1) {
                const std::string previous = forecastFile(g.BasePath, index - 1);
                if (fileExists(previous)) {
                    source = previous;
                    fromRegistered = false;
                } else if (index >= 2) {
                    ShowWaitMsg("");
                    MessageService::show(std::string("Prior year ") + kSourceYear[index] +
                                             " forecasted database is not available. Cannot continue..",
                                         MsgButtons::OK, MsgIcon::Information, "Forecasting");
                    stop = true;
                    return;
                }
            }
            // A source this user cannot read is told as that, with the command that gives it back;
            // Cancel goes back to certification mode, the forecast as it was.
            if (refusedOf(source, false)) {
                ShowWaitMsg("");
                if (!databaseGivenBack(source, false)) {
                    stop = true;
                    return;
                }
            }
            const std::string head = forecastTemporary(target);
            // Held until the temporary file is named or gone: another program's start leaves it.
            const CopyInProgress writing(head);
            // The earlier forecast stays as it was, byte for byte, until the new one is whole.
            const bool earlier = fileExists(target);
            auto failed = [&](const std::string& why) {
                tellFailedCopy(source, target, why, earlier);
                stop = true;
            };
            if (!writing.held().empty()) return failed(writing.held());
            // A file of this writer's own: another's forecast of the same year beside it writes its own.
            std::error_code made;
            const std::string temp = ownTemporary(head, made);
            if (made) return failed(made.message());
            if (const std::optional<std::string> why = writeForecast(source, temp, fromRegistered)) return failed(*why);
            // Whole and synced before it takes the name, with no log of the old forecast beside it;
            // a kill before the rename leaves the old forecast whole, and the temporary file is
            // removed at the next start.
            const NamingOutcome named = replaceDatabaseFile(temp, target);
            // What the temporary file left beside it (the index of a log it once had) goes with it.
            removeDatabaseFile(temp);
            // Not named: a failed copy (its sync refused, its rename failing otherwise), save where
            // the system refused to put it over what stands under the name because of what stands
            // there (a folder, an earlier forecast it may not replace), which is told as that.
            if (!named.named && !named.refusedByWhatStands) {
                tellFailedCopy(source, target, named.error.message(), earlier);
            } else if (!named.named) {
                ShowWaitMsg("");
                MessageService::show("Deleting old Forecasting database: " + named.error.message() +
                                         "\r\nClick OK to switch back to Certification mode...",
                                     MsgButtons::OK, MsgIcon::Information, "Forecasting");
            } else if (named.error) {
                // Named, but the folder could not be synced: the new forecast stands, the old is gone.
                ShowWaitMsg("");
                MessageService::show("The new Forecasting database " + target +
                                         " was written, but the system could not confirm that it is on disk: " +
                                         named.error.message() + "\r\nClick OK to switch back to Certification mode...",
                                     MsgButtons::OK, MsgIcon::Information, "Forecasting");
            }
            stop = !named.confirmed();
        });
        if (t.left()) return;
        if (stop) {
            backToCertification();
            return;
        }
    }
    // A forecast this user cannot read or write (one root made) is told as that, with the command
    // that gives it back. One an older version made is brought up to this version's tables (the
    // user is told either way); one that cannot be is left as it was, and certification mode comes back.
    t.step([&] {
        ShowWaitMsg("");
        stop = !databaseGivenBack(target, true) || bringUpToProgramTables(target) != ProgramTables::Ready;
    });
    if (t.left()) return;
    if (stop) {
        backToCertification();
        return;
    }
    t.step([&] { gAdoUtils().ResetMDBFile(target); });
    t.step([] { gAdoUtils().OpenConn(); });
    t.step([] { ShowWaitMsg(""); });
    t.step([&] { mnuNew_Logout_Click(); });
}

// ------------------------------------------------------------------ Forecasting Parameters

void MainWindow::mnuParam_Click() {
    // The state parameters have no screen of their own.
    if (app().gGlobalParam.ForecastingMode) ShowWaitMsg("Processing data...  Please wait");
}

void MainWindow::mnuPreload_Click() {
    if (!app().gGlobalParam.ForecastingMode) return;
    trap("frmMain", "mnuPreload_Click", [&] {
        std::string scope;
        std::vector<Value> params{Value(GParam.ReportYear), Value(GParam.CountyID)};
        switch (app().gGlobalParam.LogonUserGroup) {
            case 2: break;
            case 3:
                scope = " and Preload.school_district_id = ?";
                params.push_back(Value(GParam.DistrictID));
                break;
            case 4:
                scope = " and Preload.school_district_id = ? and Preload.school_id = ?";
                params.insert(params.end(), {Value(GParam.DistrictID), Value(GParam.SchoolId)});
                break;
            default: return;
        }
        auto rs = gAdoUtils().Conn().query(
            "SELECT Preload.*, QEL_LEAS.SCHOOL_DISTRICT_NAME, QEL_LEAS.SCHOOL_NAME, QEL_LEAS.lea_type FROM Preload "
            "INNER JOIN QEL_LEAS ON Preload.FISCAL_YEAR = QEL_LEAS.FISCAL_YEAR AND Preload.COUNTY_ID = QEL_LEAS.COUNTY_ID "
            "AND Preload.SCHOOL_DISTRICT_ID = QEL_LEAS.SCHOOL_DISTRICT_ID AND Preload.SCHOOL_ID = QEL_LEAS.SCHOOL_ID "
            "WHERE Preload.FISCAL_YEAR = ? and Preload.County_Id = ?" + scope +
                " ORDER BY QEL_LEAS.lea_type, Preload.School_District_Id, QEL_LEAS.SCHOOL_NAME",
            params);
        if (rs->recordCount() < 1 || rs->eof()) MessageService::information("Preloads are not available for the selected Lea type.");
    });
}

void MainWindow::mnuSelpaParams_Click() {
    if (!app().gGlobalParam.ForecastingMode) return;
    trap("frmMain", "mnuSelpaParams_Click", [&] {
        std::string scope;
        std::vector<Value> params{Value(GParam.CountyID)};
        switch (app().gGlobalParam.LogonUserGroup) {
            case 2: break;
            case 3:
                scope = " and school_district_id = ?";
                params.push_back(Value(GParam.DistrictID));
                break;
            case 5:
                scope = " and SELPA_AURegion = ?";
                params.push_back(Value(GParam.AURegion));
                break;
            default: return;
        }
        params.push_back(Value(GParam.ReportYear));
        Database& db = gAdoUtils().Conn();
        // A database without SELPA parameters has none for this login either.
        const bool rows = !db.tableName("LeaSelpaParams").empty() &&
                          !db.query("Select * from leaselpaparams where AU_county = ?" + scope +
                                        " and fiscal_year = ? order by Selpa_DistrictRegion",
                                    params)
                               ->eof();
        if (!rows) {
            MessageService::information("No matching SELPA parameters available for this login. Cannot continue..");
            return;
        }
        auto& open = mainWindowOpeners().selpaParameters;
        if (!open) return notYetAvailable(menus().plainCaption("mnuSelpaParams"));
        ShowWaitMsg("Processing data...  Please wait");
        open(GParam);
    });
}

}  // namespace corvanta
