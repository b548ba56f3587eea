// The certified export run: name, copy, pair decisions and status report, pruning, compaction,
// seal, and the program database's record of the export, written last.
#include "interchange/export_run.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QLocale>
#include <filesystem>
#include <optional>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/copy_names.h"
#include "core/error_handler.h"
#include "core/given_back.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/made_as_folder_owner.h"
#include "engines/interface/recordset.h"
#include "engines/interface/sqlite_open.h"
#include "engines/interface/vb_error.h"
#include "engines/interface/whole_copy.h"
#include "interchange/export_internal.h"
#include "interchange/form_tables.h"
#include "interchange/sealed_file.h"

namespace corvanta::interchange {

using detail::ExportedPair;
using detail::RunState;

namespace {

const char* const kCrLf = "\r\n";

ExportClock& clock() {
    static ExportClock c;
    return c;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

void letExportEventsRun() { QCoreApplication::processEvents(); }

int32_t number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The database file could not be read for the copy: `why` says what SQLite answered (a lock
// another connection holds, a missing file, one that is not a database).
struct CopyRefused {
    std::string why;
};

// A consistent copy of the program database through SQLite's backup API into `target`, the empty
// temporary made for it, waiting a few seconds for a writer of another process, never for ever.
void copyDatabase(const std::string& source, const std::string& target) {
    std::shared_ptr<Database> from;
    try {
        from = Database::open(source, OpenMode::ReadOnly);
    } catch (const DbError& e) {
        throw CopyRefused{e.what()};
    }
    sqlite3* to = nullptr;
    if (openSqlite(target, &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        const std::string why = to ? sqlite3_errmsg(to) : "out of memory";
        sqlite3_close(to);
        throw DbError("Cannot create '" + target + "': " + why + ".");
    }
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from->handle(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 20; ++tries) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(backup, -1);
    }
    if (backup) sqlite3_backup_finish(backup);
    sqlite3_close(to);
    if (rc != SQLITE_DONE) {
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            throw CopyRefused{"Cannot copy '" + source + "': " + sqlite3_errstr(rc) + "."};
        throw DbError("Cannot copy '" + source + "': " + sqlite3_errstr(rc) + ".");
    }
}

std::string headerLine(const QDateTime& stamp) {
    return "Export Date & Time: " + QLocale::c().toString(stamp, "MMM-dd-yyyy").toStdString() + "  " +
           stamp.toString("hh:mm:ss").toStdString() + kCrLf + kCrLf;
}

bool isOneOf(int32_t value, std::initializer_list<int32_t> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the pair of a program and an LEA is looked at at all.
bool examined(const ProgramRow& p, const LeaRow& l, const ExportRequest& request, const GlobalParam& context,
              const GlobalParam& global) {
    const std::string& leaType = l[6];
    if (leaType != std::to_string(p.programType)) {
        const bool selpaMember = p.programType == 5 && l[7].size() == 4 && l[8] == std::to_string(context.CountyID);
        const bool otherSelpaLocation = request.partialSelection && global.bDifferentSelpaLocation;
        const bool countyOfficeShared =
            p.programType == 3 && leaType == "2" && isOneOf(p.formNo, {27, 28, 94, 95, 96, 212});
        if (!selpaMember && !otherSelpaLocation && !countyOfficeShared) return false;
    }
    if (isOneOf(p.programType, {2, 3, 4}) && number(l[4]) != context.CountyID) return false;
    if (global.LogonUserGroup == 3 && isOneOf(p.programType, {3, 4}) && number(l[0]) != context.DistrictID)
        return false;
    if (request.invalidLeaSharedProgram && request.invalidLeaSharedProgram(p.formNo, number(leaType))) return false;
    return true;
}

std::string leaLabel(const ProgramRow& p, const LeaRow& l, bool selpaRule) {
    std::string label = "\t\tLEA: " + l[0];
    if (selpaRule && p.programType == 5 && l[7].size() == 4) return label + "-" + l[7] + "\t";
    if (number(l[1]) <= 0) return label + "\t\t";
    return label + "-" + l[1] + "\t";
}

bool correctionPeriod(const ExportRequest& request) {
    auto& hook = exportMainWindowHooks().correctionPeriod;
    return hook ? hook() : request.correctionMode;
}

// Decides one examined pair: its report line, and whether it is exported.
void decidePair(RunState& run, const ProgramRow& p, const LeaRow& l, std::string& report) {
    if (p.formNo == 96) {
        report += leaLabel(p, l, false) + "-- Not applicable for Export." + kCrLf;
        return;
    }
    const std::vector<Value> key{Value(run.global.ReportPeriod), Value(run.global.ReportYear), Value(number(l[4])),
                                 Value(number(l[0])),          Value(number(l[1])),         Value(p.formNo)};
    const char* where = " WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                        "AND SCHOOL_ID = ? AND FORM_NO = ?";
    auto status = run.copy->query(
        std::string("SELECT NUM_RECORD, PY_FORMS_CORRECTED, CASE WHEN LAST_MODIFIED_DATE IS NOT NULL AND "
                    "julianday(LAST_EDIT_CHECK_DATE) >= julianday(LAST_MODIFIED_DATE) AND NUM_RECORD > 0 AND "
                    "NUM_ERROR = 0 THEN 1 ELSE 0 END AS EXPORTABLE, CERTIFICATE_NUMBER IS NOT NULL AS CERTIFIED "
                    "FROM LEA_FORMS_STATUS") + where,
        key);
    letExportEventsRun();
    const std::string label = leaLabel(p, l, true);
    if (status->eof()) {
        report += label + "-- No Records to Export." + kCrLf;
        return;
    }
    const Value numRecord = status->value("NUM_RECORD");
    auto dropStatusRow = [&] { run.copy->execute(std::string("DELETE FROM LEA_FORMS_STATUS") + where, key); };
    if (CLng(status->value("EXPORTABLE")) == 1) {
        const Value corrected = status->value("PY_FORMS_CORRECTED");
        if (correctionPeriod(run.request) && !corrected.isNull() && upper(textOf(corrected)) == "NO") {
            report += label + "-- No Corrections Reported." + kCrLf;
            dropStatusRow();
            return;
        }
        // Reported, stamped and recorded only if the pruning of the copy keeps its status row.
        run.pairs.push_back({p.formNo, number(l[0]), number(l[1]), number(l[4]), CLng(status->value("CERTIFIED")) == 1,
                             report.size(), label});
        report += label + "-- Number of Records Exported = " + textOf(numRecord) + kCrLf;
        return;
    }
    report += label + (numRecord.isNull() ? "-- No Records to Export." : "-- Export Failed due to Error(s) in Edit Check.") +
              kCrLf;
    dropStatusRow();
}

void pairLoop(RunState& run, const std::vector<ProgramRow>& programs) {
    std::string& report = run.report;
    if (programs.empty()) return;
    std::string group = programs.front().displayName;
    report = "Export Group: " + group + kCrLf;
    for (const ProgramRow& p : programs) {
        if (p.displayName != group) report += std::string(kCrLf) + kCrLf + "Export Group: " + p.displayName + kCrLf;
        for (const LeaRow& l : run.request.leas)
            if (examined(p, l, run.request, run.context, run.global)) decidePair(run, p, l, report);
        group = p.displayName;
    }
}

// The program database's record of the export, in one transaction: LAST_EXPORT_DATE of the
// exported pairs and their EXPORT_FILE_INFO rows.
void recordInProgramDatabase(const RunState& run) {
    Database& db = gAdoUtils().Conn();
    Transaction tx(db);
    for (const ExportedPair& p : run.pairs)
        db.execute("UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = ? WHERE FORM_NO = ? AND FISCAL_YEAR = ? AND "
                   "PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                   {Value(run.stampText), Value(p.formNo), Value(run.global.ReportYear), Value(run.global.ReportPeriod),
                    Value(p.county), Value(p.district), Value(p.school)});
    for (const auto& row : run.fileInfoRows) {
        db.execute("DELETE FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? "
                   "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                   std::vector<Value>(row.begin(), row.begin() + 6));
        db.execute("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                   "SCHOOL_DISTRICT_ID, SCHOOL_ID, SCHOOL_NAME, SCHOOL_DISTRICT_NAME, CERTIFICATE, CERTIFIED_DATE, "
                   "CONTACT, PHONE, FAX, EMAIL, IMPORTED) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   row);
    }
    tx.commit();
}

// Compacts the pruned copy into `compacted`, an empty temporary VACUUM INTO writes into, with a
// plain rollback journal, and seals it.
void compactAndSeal(RunState& run, const std::string& compacted, const std::string& sealedPath) {
    run.copy->execute("VACUUM INTO ?", {Value(compacted)});
    run.copy->close();
    run.copy.reset();
    {
        auto db = Database::open(compacted);
        db->executeScript("PRAGMA journal_mode = DELETE");
    }
    sealFile(compacted, sealedPath, certifiedDataPassword());
}

// The working copies of one run: temporaries of their own in the program folder's Export, which
// the start's clean-up removes where a run was killed (removeLeftCopies). The folder is held
// (CopyInProgress) until they are gone, so that no start's clean-up removes them meanwhile.
class ExportCopies {
public:
    ExportCopies() : head_(exportCopyTemporary(programFolder())), writing_(head_) {}
    ~ExportCopies() { removeAll(); }
    ExportCopies(const ExportCopies&) = delete;
    ExportCopies& operator=(const ExportCopies&) = delete;

    // A new empty temporary; CopyRefused where none can be made, with the system's reason.
    std::string make() {
        if (!writing_.held().empty()) throw CopyRefused{"No copy of the database can be made: " + writing_.held() + "."};
        std::error_code ec;
        std::string path = ownTemporary(head_, ec);
        if (ec)
            throw CopyRefused{"No copy of the database can be made in " + folderOf(head_) + ": " + ec.message() + "."};
        made_.push_back(path);
        return path;
    }
    void removeAll() {
        for (const std::string& path : made_) removeDatabaseFile(path);
        made_.clear();
    }

private:
    std::string head_;
    CopyInProgress writing_;
    std::vector<std::string> made_;
};

}  // namespace

ExportClock setExportClock(ExportClock c) {
    ExportClock old = std::move(clock());
    clock() = std::move(c);
    return old;
}

ExportMainWindowHooks& exportMainWindowHooks() {
    static ExportMainWindowHooks hooks;
    return hooks;
}

std::string certifiedFileName(const GlobalParam& context, bool selpaExport, bool correctionRun,
                              const QDateTime& stamp) {
    const GlobalParam& g = app().gGlobalParam;
    std::string edition = "CorvantaV";
    for (const char* title : {"Corvanta", "Belmaris", "Tollhaven"})
        if (programTitle() == title) edition = std::string(title) + "V";
    std::string name = edition + std::to_string(CORVANTA_VERSION_MAJOR) + "_" +
                       std::to_string(CORVANTA_VERSION_MINOR) + std::to_string(CORVANTA_VERSION_REVISION);
    if (selpaExport) name += "SELPA";
    name += "_" + std::to_string(g.ReportPeriod) + (correctionRun ? "C" : "");
    const std::string county = std::to_string(context.CountyID), district = std::to_string(context.DistrictID);
    switch (g.LogonUserGroup) {
    case 2:
    case 7: name += "_" + county; break;
    case 3:
    case 5: name += "_" + county + "_" + district; break;
    case 4: name += "_" + county + "_" + district + "_" + std::to_string(g.SchoolId); break;
    default: name += "_" + county + "_" + district + "_" + district; break;
    }
    return name + "_" + QLocale::c().toString(stamp, "MMM_dd_yyyy_hh_mm_ss").toStdString();
}

std::vector<ProgramRow> GetSelectedProgramALL(const std::string& formNumbers) {
    return GetSelectedProgramALL(formNumbers, gAdoUtils().Conn());
}

std::vector<ProgramRow> GetSelectedProgramALL(const std::string& formNumbers, Database& db) {
    // The list is the window's own "(21,41)"; its numbers are bound, never pasted.
    std::vector<int32_t> forms;
    std::string digits;
    for (char c : formNumbers + ",") {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        else if (!digits.empty()) {
            forms.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    std::vector<Value> params;
    const std::string list = detail::placeholders(forms, params);
    auto rs = db.query(
        "SELECT FORM_DISPLAY_NAME, FORM_NO, FORM_NAME, PROGRAM_TYPE FROM KVR_TOLV_FORMS WHERE FORM_NO IN (" + list +
            ") ORDER BY PROGRAM_TYPE, FORM_NO",
        params);
    std::vector<ProgramRow> rows;
    for (; !rs->eof(); rs->moveNext()) {
        auto text = [&](int i) { return rs->value(i).isNull() ? std::string() : textOf(rs->value(i)); };
        rows.push_back({text(0), CLng(rs->value(1)), text(2), rs->value(3).isNull() ? 0 : CLng(rs->value(3))});
    }
    return rows;
}

ExportOutcome ExportCertified(const ExportRequest& request, const GlobalParam& context) {
    ExportOutcome out;
    const GlobalParam& global = app().gGlobalParam;
    const bool taxOnly = request.programExportType == 2;
    const QDateTime stamp = now();
    RunState run(request, context, global, stamp.toString("yyyy-MM-dd hh:mm:ss").toStdString());

    ShowWaitMsg("Exporting Certified Data...");
    const bool correctedLea = std::any_of(request.leas.begin(), request.leas.end(),
                                          [](const LeaRow& l) { return upper(l[5]) == "YES"; });
    if (!request.correctionMode && correctedLea && !taxOnly) {
        ShowWaitMsg("");
        MessageService::information("LEA(s) have corrected programs. Cannot export in this mode");
        return out;
    }
    const bool correctionRun = request.correctionMode && correctedLea;
    letExportEventsRun();

    std::optional<ExportCopies> copies;
    try {
        const std::string source = global.RegMDBFile();
        // A database this user cannot read, or write where the run records the export in it, is
        // told as that before anything is made, with the command that gives it back; Cancel ends
        // the run with nothing written.
        if (refusedOf(source, true)) {
            ShowWaitMsg("");
            if (!databaseGivenBack(source, true)) return out;
            ShowWaitMsg("Exporting Certified Data...");
        }
        out.fileName = certifiedFileName(context, request.selpaExport, correctionRun, stamp);
        const std::string folder = programFolder() + "/Export/";
        {
            const MadeAsFolderOwner owner(programFolder());
            std::filesystem::create_directories(folder);
        }
        out.filePath = folder + out.fileName;

        std::string workPath;
        try {
            copies.emplace();
            workPath = copies->make();
            copyDatabase(source, workPath);
        } catch (const CopyRefused& refused) {
            copies.reset();
            ShowWaitMsg("");
            // Told as locked only where a connection holds a lock on it; else SQLite's own answer.
            if (Utilities::IsLockHeld(source))
                MessageService::information(source + " is currently open and locked by another process.");
            else
                MessageService::information(refused.why + " Nothing was exported.");
            return out;
        }
        run.copy = Database::open(workPath);
        // A scratch copy: the sealed file is what must survive, not this.
        run.copy->executeScript("PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF");
        // Read from the copy, the program database as the run found it.
        const std::vector<ProgramRow> programs = GetSelectedProgramALL(request.formNumbers, *run.copy);
        letExportEventsRun();

        pairLoop(run, programs);
        letExportEventsRun();
        if (!run.pairs.empty()) {
            detail::buildSelection(run);
            detail::pruneStatusRows(run);
            detail::leaveOutPrunedPairs(run);
        }
        out.report = run.report;
        if (run.pairs.empty()) {
            run.copy.reset();
            copies.reset();
            ShowWaitMsg("");
            out.report = headerLine(stamp) + out.report;
            MessageService::status(out.report);
            return out;
        }
        detail::keepExportedTables(run);
        detail::recordExportFileInfo(run);
        run.copy->execute("DROP TABLE IF EXISTS KVR_TOLV_FORMS");
        run.copy->execute("DROP TABLE IF EXISTS QEL_LEAS");
        // The lists of the form tables' rows came from the two tables just dropped; the kept
        // status rows are the file's EXPORT_FILE_INFO rows.
        detail::deleteRowsOutsideExport(run);
        detail::dropScratchTables(run);
        ignoreErrors([&] {
            Transaction tx(*run.copy);
            detail::rekeyDistrictFilledCharterSupplement(run);
            tx.commit();
        });
        detail::pruneNotesAndContacts(run);
        detail::writeExportingContact(run);
        letExportEventsRun();

        // The sealed file goes straight under its name, whole or not at all.
        compactAndSeal(run, copies->make(), out.filePath);
        copies.reset();
        try {
            recordInProgramDatabase(run);
        } catch (...) {
            removeQuietly(out.filePath);
            throw;
        }
        out.written = true;
    } catch (const SealWriteError& failed) {
        // A full disk or a folder in the file's place: told, nothing recorded, nothing left.
        run.copy.reset();
        copies.reset();
        ShowWaitMsg("");
        out.report.clear();
        MessageService::exclamation(failed.what());
        return out;
    } catch (...) {
        int32_t number = 0;
        std::string description;
        describeCurrentException(number, description);
        run.copy.reset();
        copies.reset();
        ShowWaitMsg("");
        out.report.clear();
        // Whatever the answer, the run ends here: nothing of it is left to repeat or go on with.
        if (ErrorHandler(number, description, programTitle(), "frmExport", "ExportCertified") == answer::Abort)
            abortProgram();
        return out;
    }
    if (auto& refresh = exportMainWindowHooks().refreshMainWindow) refresh();
    ShowWaitMsg("");
    out.report = headerLine(stamp) + "Certified Data FileName: " + programFolder() + "/Export/" + out.fileName +
                 kCrLf + kCrLf + out.report;
    MessageService::status(out.report);
    return out;
}

}  // namespace corvanta::interchange
