/*
 * Makes small data files from the program database's own table definitions, fills them with the
 * caller's SQL and seals them. The program file is opened twice: read-only to copy the
 * definitions, then attached to the new file as prog while the SQL runs. The sealed variant builds
 * a plain file beside its target and removes it after sealing.
 */
#include "support/certified_file.h"

#include <filesystem>
#include <stdexcept>

#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/sealed_file.h"

namespace corvanta::testing {

const std::vector<std::string> kCertifiedBaseTables{"EXPORT_FILE_INFO", "LEA_FORMS_STATUS", "TOLV_FORM_NOTES",
                                                    "TolvLeaNotes",     "ImportContactInfo", "COUNTYMODEL"};

void makeCertifiedDatabase(const std::string& path, const std::string& programDb,
                           const std::vector<std::string>& formTables, const std::string& sql) {
    std::filesystem::remove(path);
    auto program = Database::open(programDb, OpenMode::ReadOnly);
    auto file = Database::create(path);
    std::vector<std::string> tables = kCertifiedBaseTables;
    tables.insert(tables.end(), formTables.begin(), formTables.end());
    for (const std::string& t : tables) {
        // sqlite_master keeps the CREATE TABLE text, so columns, types and primary keys carry
        // over; separately created indexes do not. NOCASE lets callers spell table names in either
        // case.
        const Value create = program->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                             "COLLATE NOCASE",
                                             {Value(t)});
        if (!create.isString()) throw std::runtime_error("no table " + t);
        file->executeScript(create.str());
    }
    // SQLite refuses to detach a database inside a transaction, so `sql` must close any
    // transaction it opens.
    file->execute("ATTACH DATABASE ? AS prog", {Value(programDb)});
    file->executeScript(sql);
    file->execute("DETACH DATABASE prog");
    // Leaving WAL mode folds the log into the main file, so that one file holds all the data when
    // it is sealed or copied.
    file->executeScript("PRAGMA journal_mode = DELETE");
}

void makeCertifiedFile(const std::string& sealedPath, const std::string& programDb,
                       const std::vector<std::string>& formTables, const std::string& sql,
                       const std::string& password) {
    const std::string plain = sealedPath + ".plain";
    makeCertifiedDatabase(plain, programDb, formTables, sql);
    interchange::sealFile(plain, sealedPath, password, 1000);
    std::filesystem::remove(plain);
}

}  // namespace corvanta::testing
