// The program started on a database an older version made: today's tables with the county-program
// worksheet's two residence name columns under their old names, a column of the district
// attendance form and the views that name it missing, the LCI directory, an index and one LEA of
// the directory missing, no version, and rows in every kind of table (figures, status rows, notes,
// export records, contacts, a contact the user added, a parameter Get Latest changed). Start-up
// brings it up to the program's tables with a copy of it kept, and tells the user; a certified
// export and its import on the other side, and the charter batch's seeding of the worksheet, then
// go through. A database of a newer version, or one a full disk keeps from being brought up, is
// told and left as it was.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDate>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "batch/batch_window.h"
#include "dialogs/bound_combo.h"
#include "dialogs/new_record_dialog.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/program_tables.h"
#include "core/settings.h"
#include "core/startup.h"
#include "db/tables_version.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/export_run.h"
#include "interchange/import_window.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/full_disk.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/user_dialogs_fixture.h"

namespace database_upgrade_start_test {

using namespace corvanta;
using corvanta::testing::fileBytes;
using corvanta::testing::runSql;
using corvanta::testing::schemaText;
using corvanta::testing::SqliteFile;
using corvanta::testing::tableRows;
using corvanta::testing::tablesVersion;
namespace fs = std::filesystem;

namespace {

constexpr int kDunmereContact = 3;
// The district attendance column an older version did not have yet, and the views that name it.
constexpr char kMissingColumn[] = "HIGH_REGSCHL_KINDER";

// What an older version left: see the head of this file.
const std::string kOlderDatabase = R"sql(
ALTER TABLE ADAAttCoeCHCsSe RENAME COLUMN resCountyname TO RES_COUNTY_NAME;
ALTER TABLE ADAAttCoeCHCsSe RENAME COLUMN resSchoolDistname TO RES_SCHOOL_DISTRICT_NAME;
INSERT INTO ADAAttCoeCHCsSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID,
    RES_SCHOOL_DISTRICT_ID, School_Name, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, AKinderADAE)
    VALUES (2003, 1, 7, 10074, 730007, 7, 61003, 'Brannoch County Charter', 'Brannoch', 'Coldwater JUHSD', 12.5);
DROP TABLE LciDirectory;
DROP INDEX QEL_LEAS_ROCP;
DELETE FROM QEL_LEAS WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61005;
INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE, FAX, EMAIL, FISCAL_YEAR)
    VALUES ('Rowan Ellery', 3, 7, 61004, 0, '555-0100', '555-0101', 'rowan.ellery@dunmere.example', 2003);
UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 411.25 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61004;
INSERT INTO Error_Log (FiscalYear, PeriodID, CountyID, SchoolDistrictID, SchoolID, TableName, ErrorMsg, ErrorType)
    VALUES (2003, 1, 7, 61004, 0, 'ATT_SD', 'A warning the last edit check left', 'W');
UPDATE Param SET DistRevLtDeficitFactor1 = 0.98765 WHERE FISCAL_YEAR = 2003;
PRAGMA user_version = 0;
PRAGMA journal_mode = WAL;
)sql";

class DatabaseUpgradeAtStart : public corvanta::testing::ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        setLogonDialog([this] { ++logons; });
    }
    void TearDown() override {
        setLogonDialog(nullptr);
        if (hasSharedConnection()) gAdoUtils().CloseConn();
        setMdbFileSource(nullptr);
        corvanta::testing::spendPendingQuit();
        ProgramFolderFixture::TearDown();
    }

    // Makes the program folder's database what an older version left; answers its rows.
    void makeOlderDatabase() {
        std::string views;
        auto db = Database::open(database());
        for (auto rs = db->query("SELECT name FROM sqlite_master WHERE type = 'view' AND sql LIKE ?",
                                 {Value("%" + std::string(kMissingColumn) + "%")});
             !rs->eof(); rs->moveNext())
            views += "DROP VIEW " + quoteIdentifier(textOf(rs->value(0))) + ";";
        db.reset();
        ASSERT_FALSE(views.empty());
        runSql(database(), views + "ALTER TABLE ATT_SD DROP COLUMN " + kMissingColumn + ";" + kOlderDatabase);
        older = tableRows(database());
        olderSchema = schemaText(database());
        olderBytes = fileBytes(database());
        ASSERT_EQ(tablesVersion(database()), 0);
    }

    // The key each row's values give (as a save computes it), in rowid order, for the tables the
    // upgrade makes again; read on a shared connection of its own.
    std::map<std::string, std::vector<std::string>> keysOfValues() {
        const std::string path = database();
        setMdbFileSource([path] { return path; });
        createSharedConnection().OpenConn();
        std::map<std::string, std::vector<std::string>> keys;
        for (const char* table : {"ATT_SD", "ADAAttCoeCHCsSe"})
            for (auto rs = gAdoUtils().Conn().query(std::string("SELECT * FROM ") + table + " ORDER BY rowid"); !rs->eof();
                 rs->moveNext()) {
                SetCertKeysInRs(table, *rs, true);
                keys[table].push_back(textOf(rs->value("CERT_KEY")));
            }
        gAdoUtils().CloseConn();
        setMdbFileSource(nullptr);
        return keys;
    }

    std::string copyPath() const {
        return folder() + "/Data/QELLEA_v0_" + QDate::currentDate().toString("yyyy-MM-dd").toStdString() + ".db";
    }

    // Starts the program; true when it reached the logon.
    bool start() { return Main() != StartOutcome::Failed && logons == 1; }

    int logons = 0;
    std::map<std::string, std::vector<std::string>> older;
    std::string olderSchema, olderBytes;
};

// Every row of the older database is kept with the same values (a column it lacked at its default);
// its tables, columns, types, keys, indexes and views are a fresh build's; the copy beside it is the
// database as it was; the one message says so; the next start finds nothing to do.
TEST_F(DatabaseUpgradeAtStart, AnOlderDatabaseIsBroughtUpWithEveryRowKeptAndACopyOfItAsItWas) {
    makeOlderDatabase();
    const auto keysBefore = keysOfValues();
    ASSERT_TRUE(start()) << ::testing::PrintToString(messages->texts());
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "QELLEA Database at\r\n" + database() +
                  "\r\nwas brought up to the tables of this version of the program (version " +
                  std::to_string(db::kTablesVersion) + ").\r\nA copy of it as it was is kept at\r\n" + copyPath());
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    gAdoUtils().CloseConn();
    // A renamed column and a column added empty leave the text a row's key is made of as it was:
    // every stored key, and every certificate number made of them, still holds for the row's values.
    EXPECT_EQ(keysOfValues(), keysBefore);

    EXPECT_EQ(schemaText(database()), schemaText(programTemplatePath()));
    EXPECT_EQ(tablesVersion(database()), db::kTablesVersion);
    EXPECT_EQ(tableRows(copyPath()), older) << "the copy is the database as it was";
    EXPECT_EQ(schemaText(copyPath()), olderSchema);
    EXPECT_EQ(tablesVersion(copyPath()), 0);

    const auto now = tableRows(database());
    const auto shipped = tableRows(programTemplatePath());
    for (const auto& [table, rows] : older) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(now.count(table));
        std::vector<std::string> kept = now.at(table);
        if (table == "ATT_SD" || table == "ADAAttCoeCHCsSe") {
            // The column the older version lacked stands empty; the renamed ones hold what the old ones held.
            for (std::string& row : kept) {
                const std::string missing = std::string(kMissingColumn) + "=NULL;";
                if (table == "ATT_SD") {
                    ASSERT_NE(row.find(missing), std::string::npos) << row;
                    row.erase(row.find(missing), missing.size());
                }
                for (const auto& [from, to] : {std::pair{"resCountyname=", "RES_COUNTY_NAME="},
                                               std::pair{"resSchoolDistname=", "RES_SCHOOL_DISTRICT_NAME="}})
                    if (const auto at = row.find(from); at != std::string::npos) row.replace(at, std::string(from).size(), to);
            }
        }
        if (table == "QEL_LEAS") {
            // The LEA the older database lacked is added from the rows the program ships.
            EXPECT_EQ(kept.size(), shipped.at(table).size());
            EXPECT_LT(rows.size(), kept.size());
            for (const std::string& row : rows) EXPECT_NE(std::find(kept.begin(), kept.end(), row), kept.end()) << row;
            continue;
        }
        EXPECT_EQ(kept, rows);
    }
    EXPECT_EQ(now.at("LciDirectory"), shipped.at("LciDirectory")) << "the missing table comes with its rows";
    EXPECT_NE(::testing::PrintToString(now.at("CONTACTS")).find("Rowan Ellery"), std::string::npos);
    EXPECT_NE(::testing::PrintToString(now.at("ADAAttCoeCHCsSe")).find("resCountyname='Brannoch'"), std::string::npos);
    for (const char* kind : {"ATT_SD", "LEA_FORMS_STATUS", "TolvLeaNotes", "EXPORT_FILE_INFO", "CONTACTS", "Error_Log",
                             "ImportContactInfo", "Param", "TABLE_INFO"})
        EXPECT_FALSE(now.at(kind).empty()) << kind;

    // The next start finds the database of this version: no message, no second copy, and what a
    // killed upgrade left under the partial copy's name beside it is gone.
    for (const char* side : {"", "-journal"}) std::ofstream(database() + "-upgrade-copy" + side) << "a partial copy";
    messages->clear();
    logons = 0;
    ASSERT_TRUE(start());
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    gAdoUtils().CloseConn();
    std::vector<std::string> data;
    for (const auto& e : fs::directory_iterator(folder() + "/Data")) data.push_back(e.path().filename().string());
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<std::string>{"QELLEA.db", "QELLEA_v0_" + QDate::currentDate().toString("yyyy-MM-dd").toStdString() + ".db"}));
}

// What copies stopped part way left under their temporary names (Make permanent's copy of the
// database as it was, a forecast's, with their journals and logs; a forecast's copy an earlier
// version wrote under a name of its own) is removed at the next start, of a database of this
// version too; the whole copies beside them stay.
TEST_F(DatabaseUpgradeAtStart, WhatStoppedCopiesLeftIsRemovedAtTheNextStart) {
    const std::string data = folder() + "/Data/";
    const std::vector<std::string> whole{"QELLEA.db", "QELLEAOLD.db", "QELLEA_Forecast2003 - 04.db", "QELLEA_Forecast2006 - 07.db"};
    for (size_t i = 1; i < whole.size(); ++i) fs::copy_file(database(), data + whole[i]);
    for (const std::string left : {"QELLEAOLD.db-copying", "QELLEAOLD.db-copying-journal", "QELLEA_Forecast2003 - 04.db.tmp",
                                   "QELLEA_Forecast2003 - 04.db.tmp-journal", "QELLEA_Forecast2004 - 05.db.tmp",
                                   "QELLEA_Forecast2004 - 05.db.tmp-wal", "QELLEA_Forecast2004 - 05.db.tmp-shm",
                                   "QELLEA_Forecast2006 - 07.db.tmp-copying", "QELLEA_Forecast2006 - 07.db.tmp-copying-journal"}) {
        // A stopped copy begins as a database does (SQLite's header); its journal and logs stand beside it.
        const bool log = left.ends_with("-journal") || left.ends_with("-wal") || left.ends_with("-shm");
        std::ofstream(data + left, std::ios::binary)
            << (log ? std::string("what a stopped copy left") : std::string("SQLite format 3\0", 16) + std::string(4080, '\0'));
    }
    const auto bytes = [&] {
        std::vector<std::string> all;
        for (size_t i = 1; i < whole.size(); ++i) all.push_back(fileBytes(data + whole[i]));
        return all;
    };
    const auto before = bytes();
    ASSERT_TRUE(start()) << ::testing::PrintToString(messages->texts());
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    gAdoUtils().CloseConn();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, whole);
    EXPECT_TRUE(bytes() == before) << "a whole copy was changed";
}

// After the upgrade, the district's certified export of its attendance and GATE forms, and the
// import of that file into a fresh database of the program on the other side: every row arrives
// with its values, keyed as its values give, the column the older version lacked included.
TEST_F(DatabaseUpgradeAtStart, ACertifiedExportAndItsImportGoThroughAfterTheUpgrade) {
    makeOlderDatabase();
    ASSERT_TRUE(start());
    corvanta::testing::logOnContact(kDunmereContact, 2, "2");
    GlobalParam context;
    app().gGlobalParam.CopyTo(context);
    interchange::ExportRequest request;
    request.formNumbers = "(21,28)";
    request.partialSelection = false;
    request.leas.push_back({"61004", "0000000", "Dunmere Unified School District", "", "7", "No", "3", "070104", "7", "1"});
    const interchange::ExportOutcome out = interchange::ExportCertified(request, context);
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts())
                             << ::testing::PrintToString(messages->statusTexts());
    const auto exported = gAdoUtils().Conn().query(
        "SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 "
        "ORDER BY SCHOOL_ID");
    ASSERT_FALSE(exported->eof());
    const double kinder = CDbl(exported->value("ELEM_REGSCHL_KINDER"));
    EXPECT_EQ(kinder, 411.25);

    // The other side: a fresh database of the program.
    gAdoUtils().CloseConn();
    const std::string fresh = folder() + "/Data/Other.db";
    Database::open(programTemplatePath(), OpenMode::ReadOnly)->copyTo(fresh);
    setMdbFileSource([fresh] { return fresh; });
    gAdoUtils().OpenConn();
    messages->clear();
    interchange::ImportWindow importer;
    importer.setGlobeParam(context);
    importer.show();
    for (int i = 0; i < 100; ++i) messages->answer(answer::YesToAll);
    messages->file(out.filePath);
    QTest::mouseClick(importer.findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(messages->statusTexts().empty()) << ::testing::PrintToString(messages->texts());
    EXPECT_NE(messages->statusTexts().back().find("Import Operation Completed."), std::string::npos)
        << messages->statusTexts().back();
    auto arrived = gAdoUtils().Conn().query(
        "SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 "
        "ORDER BY SCHOOL_ID");
    ASSERT_FALSE(arrived->eof());
    EXPECT_EQ(CDbl(arrived->value("ELEM_REGSCHL_KINDER")), 411.25);
    EXPECT_TRUE(arrived->value(kMissingColumn).isNull());
    const Value key = arrived->value("CERT_KEY");
    SetCertKeysInRs("ATT_SD", *arrived, true);
    EXPECT_EQ(textOf(key), textOf(arrived->value("CERT_KEY"))) << "the row is keyed as its values give";
}

// After the upgrade, the charter batch's step that seeds the county-program worksheet by district of
// residence writes its rows with their residence names (the older database refused it: its columns
// had other names).
TEST_F(DatabaseUpgradeAtStart, TheChartersSeedingStepGoesThroughAfterTheUpgrade) {
    makeOlderDatabase();
    ASSERT_TRUE(start());
    GlobalParam& g = app().gGlobalParam;
    g.LogonUserGroup = g.UserGroup = 2;
    g.CountyID = g.lnglogonCounty = 7;
    g.DistrictID = g.lnglogonDistrict = 10074;
    g.SchoolId = g.lnglogonSchool = 0;
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    batch::BatchWindow window;
    window.show();
    batch::StepArgs step;
    step.MyTable = "ADAAttCoeCHCsSe";
    step.Intfrmno = 74;
    step.lngDistId = 10074;
    step.lngSchoolId = 730007;
    EXPECT_TRUE(window.Base_Revenue(step)) << ::testing::PrintToString(messages->texts());
    EXPECT_GT(CLng(gAdoUtils().Conn().scalar("SELECT count(*) FROM ADAAttCoeCHCsSe WHERE PERIOD_ID = 2 AND SCHOOL_ID = "
                                             "730007 AND resCountyname IS NOT NULL AND resSchoolDistname IS NOT NULL")),
              0);
    EXPECT_EQ(CLng(gAdoUtils().Conn().scalar("SELECT count(*) FROM ADAAttCoeCHCsSe WHERE PERIOD_ID = 1")), 1)
        << "the other period's row the older database held";
}

// A database that a newer version made, and one a full disk keeps from being brought up (the copy
// fits, the transaction does not): told, naming the file, start-up ends as it does for a missing
// database, and the file is byte for byte as it was, with nothing left beside it.
TEST_F(DatabaseUpgradeAtStart, ADatabaseThatCannotBeBroughtUpIsToldAndLeftAsItWas) {
    struct Case {
        const char* name;
        bool smallDisk;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"of a newer version", false,
         "it was made by a newer version of the program (its tables are of version " +
             std::to_string(db::kTablesVersion + 1) + ", this program's of version " +
             std::to_string(db::kTablesVersion) + ")"},
        {"on a full disk", true, "database or disk is full"},
    };
    std::vector<std::string> notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.smallDisk && ::geteuid() != 0) {
            notRun.push_back(c.name);
            continue;
        }
        std::unique_ptr<corvanta::testing::SmallDisk> disk;
        std::string path = database();
        if (c.smallDisk) {
            makeOlderDatabase();
            // Figures of many schools in a table the upgrade makes again: more than the disk holds
            // beside the copy.
            runSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO "
                         "ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER, "
                         "ELEM_REGSCHL_GRADE1TO3, ELEM_REGSCHL_GRADE4TO6) SELECT 2001, 1, 7, 61004, i, i + 0.25, i + 0.5, "
                         "i + 0.75 FROM n");
            const auto size = fs::file_size(path);
            disk = std::make_unique<corvanta::testing::SmallDisk>(static_cast<int>((2 * size + size / 8) / 1024));
            ASSERT_TRUE(disk->mounted());
            const std::string moved = disk->file("QELLEA.db");
            fs::copy_file(path, moved);
            path = moved;
            writeSetting("Database", path);
        } else {
            runSql(path, "PRAGMA user_version = " + std::to_string(db::kTablesVersion + 1));
        }
        const std::string before = fileBytes(path);
        EXPECT_EQ(Main(), StartOutcome::Failed);
        EXPECT_EQ(logons, 0);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
        EXPECT_EQ(messages->last().text.substr(0, messages->last().text.find(": ") + 2),
                  "QELLEA Database at\r\n" + path + "\r\ncannot be brought up to the tables of this version of the program: ");
        EXPECT_NE(messages->last().text.find(c.reason), std::string::npos) << messages->last().text;
        const std::string tail = ".\r\nIt was left as it was.\r\nCannot continue.";
        EXPECT_TRUE(messages->last().text.size() > tail.size() &&
                    messages->last().text.compare(messages->last().text.size() - tail.size(), tail.size(), tail) == 0)
            << messages->last().text;
        EXPECT_TRUE(fileBytes(path) == before) << "the database was changed";
        std::vector<std::string> beside;
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) beside.push_back(e.path().filename().string());
        EXPECT_EQ(beside, std::vector<std::string>{"QELLEA.db"});
    }
    // The other row has run; the test shows as not run, not as passed.
    if (!notRun.empty())
        GTEST_SKIP() << "not run: " << ::testing::PrintToString(notRun) << " (a small disk needs root; these tests run as uid "
                     << ::geteuid() << ")";
}

// A database folder that cannot be synced (a failing disk): each start is refused, naming the copy
// and saying what the user can do, and every start leaves the one copy, the first's.
TEST_F(DatabaseUpgradeAtStart, AFolderThatCannotBeSyncedRefusesEachStartWithOneCopyAndSaysWhatToDo) {
    makeOlderDatabase();
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        messages->clear();
        {
            corvanta::testing::TestCopyCalls calls(corvanta::testing::folderSyncRefused(folder() + "/Data"));
            EXPECT_EQ(Main(), StartOutcome::Failed);
        }
        EXPECT_EQ(logons, 0);
        ASSERT_EQ(messages->texts().size(), 1u) << ::testing::PrintToString(messages->texts());
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
        EXPECT_EQ(messages->last().text,
                  "QELLEA Database at\r\n" + database() +
                      "\r\ncannot be brought up to the tables of this version of the program: its copy " + copyPath() +
                      " was written, but the system could not confirm that it is on disk: " + std::strerror(EIO) +
                      ".\r\nIt was left as it was.\r\nMove the database to a disk that works, then start the program "
                      "again.\r\nCannot continue.");
        EXPECT_TRUE(fileBytes(database()) == olderBytes) << "the database was changed";
        std::vector<std::string> data;
        for (const auto& e : fs::directory_iterator(folder() + "/Data")) data.push_back(e.path().filename().string());
        std::sort(data.begin(), data.end());
        EXPECT_EQ(data, (std::vector<std::string>{"QELLEA.db", fs::path(copyPath()).filename().string()}));
        corvanta::testing::spendPendingQuit();
    }
    EXPECT_EQ(tableRows(copyPath()), older) << "the copy is the database as it was";
}

// A file-size limit at start (`ulimit -f`), or a full disk, under which SQLite cannot make the
// shared-memory index of a database in write-ahead-log mode: told as the database that cannot be
// opened, with the system's reason, never as a version that cannot be read; the program stops and
// the database is as it was.
TEST_F(DatabaseUpgradeAtStart, ADatabaseTheSystemWillNotLetOpenIsToldWithTheSystemsReason) {
    struct Case {
        const char* name;
        bool fullDisk;
        std::string reason;
    };
    const Case cases[] = {
        {"a file-size limit", false, "disk I/O error (" + std::string(std::strerror(EFBIG)) + ")"},
        {"a full disk", true, "disk I/O error (" + std::string(std::strerror(ENOSPC)) + ")"},
    };
    std::vector<std::string> notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.fullDisk && ::geteuid() != 0) {
            notRun.push_back(c.name);
            continue;
        }
        std::string path = database();
        runSql(path, "PRAGMA journal_mode = WAL");
        ASSERT_EQ(tablesVersion(path), db::kTablesVersion);
        std::unique_ptr<corvanta::testing::SmallDisk> disk;
        if (c.fullDisk) {
            disk = std::make_unique<corvanta::testing::SmallDisk>(static_cast<int>(fs::file_size(path) / 1024) + 64);
            ASSERT_TRUE(disk->mounted());
            const std::string moved = disk->file("QELLEA.db");
            fs::copy_file(path, moved);
            path = moved;
            writeSetting("Database", path);
            // The rest of the disk to a filler.
            std::ofstream filler(disk->file("filler"), std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) filler.flush();
        }
        const std::string before = fileBytes(path);
        {
            std::unique_ptr<corvanta::testing::FileSizeLimit> limit;
            if (!c.fullDisk) limit = std::make_unique<corvanta::testing::FileSizeLimit>(1024);
            EXPECT_EQ(Main(), StartOutcome::Failed);
        }
        EXPECT_EQ(logons, 0);
        ASSERT_EQ(messages->texts().size(), 1u) << ::testing::PrintToString(messages->texts());
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
        EXPECT_EQ(messages->last().text, "QELLEA Database at\r\n" + path + "\r\ncannot be opened: " + c.reason +
                                             ".\r\nIt was left as it was.\r\nCannot continue.");
        EXPECT_TRUE(fileBytes(path) == before) << "the database was changed";
        if (disk) fs::remove(disk->file("filler"));
        EXPECT_EQ(tablesVersion(path), db::kTablesVersion);
    }
    // The other row has run; the test shows as not run, not as passed.
    if (!notRun.empty())
        GTEST_SKIP() << "not run: " << ::testing::PrintToString(notRun) << " (a small disk needs root; these tests run as uid "
                     << ::geteuid() << ")";
}

// A database another program holds when the program starts: written to by it (BEGIN EXCLUSIVE in
// rollback-journal mode, BEGIN IMMEDIATE in write-ahead-log mode), or read by it through the
// transaction that would bring it up (its commit waits in vain); or the program's own tables held
// so that they cannot be read (an exclusive lock), told naming the database and the template. Told,
// naming the file, with Retry and Cancel, and nothing goes on meanwhile; Retry once the other
// program has let it go brings it up and reaches the logon.
TEST_F(DatabaseUpgradeAtStart, ADatabaseAnotherProgramHoldsIsToldAndBroughtUpOnRetry) {
    struct Case {
        const char* name;
        const char* journal;
        const char* hold;
        bool templateHeld = false;
    };
    for (const Case& c : {Case{"written, rollback journal", "DELETE", "BEGIN EXCLUSIVE"},
                          Case{"written, write-ahead log", "WAL", "BEGIN IMMEDIATE; DELETE FROM Error_Log"},
                          Case{"read, rollback journal", "DELETE", "BEGIN; SELECT count(*) FROM ATT_SD"},
                          Case{"the program's own tables held", "WAL", "BEGIN EXCLUSIVE", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        logons = 0;
        makeOlderDatabase();
        runSql(database(), std::string("PRAGMA journal_mode = ") + c.journal);
        std::string held = database();
        std::string told = "QELLEA Database at\r\n" + database() + "\r\nis in use by another program.";
        if (c.templateHeld) {
            // A template of the program folder's own, not the build's that every test shares.
            held = programTemplatePath();
            fs::remove(held);
            fs::copy_file(CORVANTA_APP_DIR "/QELLEA_Template.db", held);
            runSql(held, "PRAGMA journal_mode = DELETE");
            told = "QELLEA Database at\r\n" + database() +
                   "\r\ncannot be brought up to the tables of this version of the program: the program's own tables (" +
                   held + ") are in use by another program.";
        }
        auto other = std::make_unique<SqliteFile>(held);
        other->exec(c.hold);
        bool heldWhileTold = false;
        messages->whileShown([&](const Message& m) {
            if (m.buttons != MsgButtons::RetryCancel) return;
            other.reset();
            // Nothing went on meanwhile: no logon, the database as it was, no copy beside it.
            heldWhileTold = logons == 0 && tablesVersion(database()) == 0 && !fs::exists(copyPath());
        });
        messages->answer(answer::Retry);
        ASSERT_TRUE(start()) << ::testing::PrintToString(messages->texts());
        const std::vector<Message>& log = messages->log();
        ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(messages->texts());
        EXPECT_EQ(log[0].text, told);
        EXPECT_EQ(log[0].buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(log[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(heldWhileTold);
        EXPECT_EQ(log[1].text.substr(0, log[1].text.find("was brought up")), "QELLEA Database at\r\n" + database() + "\r\n");
        gAdoUtils().CloseConn();
        EXPECT_EQ(tablesVersion(database()), db::kTablesVersion);
        EXPECT_EQ(tableRows(copyPath()), older) << "the copy is the database as it was";
        EXPECT_NE(schemaText(database()).find("resCountyname"), std::string::npos);
    }
}

// Cancel in the box of a database another program holds ends start-up as a missing database does:
// no logon, the database as it was, nothing beside it.
TEST_F(DatabaseUpgradeAtStart, CancelWhileAnotherProgramHoldsTheDatabaseEndsStartUp) {
    makeOlderDatabase();
    runSql(database(), "PRAGMA journal_mode = DELETE");
    const std::string before = fileBytes(database());
    SqliteFile other(database());
    other.exec("BEGIN EXCLUSIVE");
    messages->answer(answer::Cancel);
    EXPECT_EQ(Main(), StartOutcome::Failed);
    other.exec("ROLLBACK");
    EXPECT_EQ(logons, 0);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"QELLEA Database at\r\n" + database() + "\r\nis in use by another program."});
    EXPECT_TRUE(fileBytes(database()) == before) << "the database was changed";
    std::vector<std::string> data;
    for (const auto& e : fs::directory_iterator(folder() + "/Data")) data.push_back(e.path().filename().string());
    EXPECT_EQ(data, std::vector<std::string>{"QELLEA.db"});
}

// A file that is no database, and a database of another program: told, naming the file, and
// start-up ends there, the file as it was.
TEST_F(DatabaseUpgradeAtStart, AFileThatIsNotTheProgramsDatabaseIsToldAndStartUpEnds) {
    struct Case {
        const char* name;
        std::string told;
    };
    for (const Case& c : {Case{"no database", "is not a database."},
                          Case{"another program's", "is not a database of this program: it has no table QEL_LEAS."}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fs::remove(database());
        if (std::string(c.name) == "no database")
            std::ofstream(database()) << "this is not a database file, only some text that stands where one should be";
        else
            runSql(database(), "CREATE TABLE Orders (K INTEGER PRIMARY KEY)");
        const std::string before = fileBytes(database());
        EXPECT_EQ(Main(), StartOutcome::Failed);
        EXPECT_EQ(logons, 0);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"QELLEA Database at\r\n" + database() + "\r\n" + c.told + "\r\nCannot continue."});
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
        EXPECT_TRUE(fileBytes(database()) == before);
    }
}

// The oldest age of database, which had none of the tables of the counties taxes are disbursed to
// and received from, nor the certification texts: brought up, they hold the program's rows, and
// the tax-transfer form's Add New Record lists the counties of the county office.
TEST_F(DatabaseUpgradeAtStart, TheOldestDatabaseGetsTheCountiesOfTheTaxTransferForm) {
    makeOlderDatabase();
    runSql(database(), "DROP TABLE taxcoe; DROP TABLE taxcoe1; DROP TABLE TOLV_FORM_GROUP_CERT");
    ASSERT_TRUE(start()) << ::testing::PrintToString(messages->texts());
    const auto now = tableRows(database());
    const auto shipped = tableRows(programTemplatePath());
    for (const char* table : {"taxcoe", "taxcoe1", "TOLV_FORM_GROUP_CERT"}) {
        EXPECT_FALSE(shipped.at(table).empty()) << table;
        EXPECT_EQ(now.at(table), shipped.at(table)) << table;
    }
    // Corrisande's county office: at P-2 the counties it disburses to, at the Annual those it receives from.
    struct Case {
        int period;
        std::vector<std::string> counties;
    };
    for (const Case& c : {Case{2, {"Eldmoor"}}, Case{3, {"Fenwarra"}}}) {
        SCOPED_TRACE(c.period);
        GlobalParam& g = app().gGlobalParam;
        g.ReportYear = 2003;
        g.ReportPeriod = c.period;
        g.CountyID = 19;
        g.DistrictID = 0;
        g.SchoolId = 0;
        g.UserGroup = 2;
        g.FormNo = 29;
        app().gNewRecTable = "TaxMisc";
        GlobalParam screen = g;
        NewRecordWindow window;
        window.GParam = &screen;
        window.show();
        EXPECT_EQ(corvanta::testing::items(window.findChild<BoundCombo*>("dcoRES_COUNTY_ID")), c.counties);
    }
}

}  // namespace

}  // namespace database_upgrade_start_test
