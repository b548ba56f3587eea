// The version of the tables, the build's database step and the bringing up of an older database
// to the program's tables: the version follows the schema's files; the build makes the template
// and never touches the database a user works in; the upgrade carries every row by name, renames
// and corrects what its list names, adds the reference rows the database lacks, and leaves a
// database it cannot bring up (newer, a value that does not fit, a full disk) as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/tables_version.h"
#include "db/upgrade/database_upgrade.h"
#include "db/reference_tables.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace db_schema_upgrade_test {

namespace {

using corvanta::db::TableChange;
using corvanta::db::UpgradeOutcome;
using corvanta::db::upgradeDatabase;
using corvanta::testing::fileBytes;
using corvanta::testing::runSql;
using corvanta::testing::SqliteFile;
using corvanta::testing::schemaText;
using corvanta::testing::SmallDisk;
using corvanta::testing::tableRows;
using corvanta::testing::tablesVersion;
using corvanta::testing::TempDir;
using corvanta::testing::TestCopyCalls;
namespace fs = std::filesystem;

const std::string kToday = "2026-12-29";
// What every version's database holds, and an unversioned file must hold to be taken as one.
const std::string kEveryVersion =
    "CREATE TABLE QEL_LEAS (A INTEGER); CREATE TABLE KVR_TOLV_FORMS (A INTEGER); CREATE TABLE LEA_FORMS_STATUS (A INTEGER);";

// A database file made by SQL, carrying `version`.
std::string makeDb(const std::string& path, const std::string& sql, int version) {
    fs::remove(path);
    runSql(path, sql + "; PRAGMA user_version = " + std::to_string(version) + ";");
    return path;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The files' digest as the version's header records it.
std::string schemaDigest() {
    const fs::path db = fs::path(CORVANTA_SOURCE_DIR) / "db";
    std::vector<std::string> files;
    for (const char* folder : {"schema", "data"})
        for (const auto& e : fs::directory_iterator(db / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".sql" || ext == ".csv"))
                files.push_back(std::string(folder) + "/" + e.path().filename().string());
        }
    std::sort(files.begin(), files.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const std::string& f : files) {
        hash.addData(QByteArray::fromStdString(f + "\n"));
        hash.addData(QByteArray::fromStdString(fileBytes((db / f).string()) + "\n"));
    }
    return hash.result().toHex().toStdString();
}

// The program's table of figures an older version made without its last column, in `mode`
// ("DELETE": a rollback journal; "WAL"), 40,000 rows of 150 characters: more than SQLite's page
// cache holds, so that the transaction that makes it again writes pages into the file before its
// commit.
const std::string kBigTemplate = "CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), ADDED INTEGER, PRIMARY KEY (K));";
std::string bigOlderDatabase(const std::string& mode) {
    return kEveryVersion + "PRAGMA journal_mode = " + mode +
           "; CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), PRIMARY KEY (K));"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
           "INSERT INTO Big (K, T) SELECT i, printf('%0150d', i) FROM n";
}

// What tells a file of that table whole: its schema, version and a digest of its rows; or why it
// cannot be read.
std::string bigDigest(const std::string& path) {
    try {
        return schemaText(path) + std::to_string(tablesVersion(path)) +
               SqliteFile(path).value("SELECT count(*) || ';' || total(K) || ';' || total(length(T)) || ';' || "
                                      "min(T) || ';' || max(T) FROM Big");
    } catch (const std::exception& e) {
        return std::string("unreadable: ") + e.what();
    }
}

// A file system as the copy meets it: the system's calls, but a hard link and a rename that never
// replaces refused with the errors given (0: as the system does), and a name that another takes at
// the moment the copy is to be named by the rename. Every call is seen, by the names it is given.
struct FileSystem {
    int linkError = 0;
    int noReplaceError = 0;
    bool nameTakenAtTheRename = false;
    int folderSyncError = 0;
    std::vector<std::string> calls;
};
FileSystem* fileSystem = nullptr;

std::string nameOf(const std::string& path) { return fs::is_directory(path) ? "the folder" : fs::path(path).filename().string(); }

const corvanta::CopyCalls kFileSystemCalls{
    [](int fd) {
        const std::string name = nameOf(corvanta::testing::pathOfDescriptor(fd));
        fileSystem->calls.push_back("fsync " + name);
        if (name != "the folder" || !fileSystem->folderSyncError) return corvanta::systemCopyCalls().fsync(fd);
        errno = fileSystem->folderSyncError;
        return -1;
    },
    [](const char* from, const char* to) {
        fileSystem->calls.push_back("link " + nameOf(from) + " " + nameOf(to));
        if (!fileSystem->linkError) return corvanta::systemCopyCalls().link(from, to);
        errno = fileSystem->linkError;
        return -1;
    },
    [](int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
        fileSystem->calls.push_back("renameat2 " + nameOf(from) + " " + nameOf(to));
        if (std::exchange(fileSystem->nameTakenAtTheRename, false)) std::ofstream(to) << "another's";
        if (!fileSystem->noReplaceError) return corvanta::systemCopyCalls().renameat2(fromDir, from, toDir, to, flags);
        errno = fileSystem->noReplaceError;
        return -1;
    },
    [](const char* from, const char* to) {
        fileSystem->calls.push_back("rename " + nameOf(from) + " " + nameOf(to));
        return corvanta::systemCopyCalls().rename(from, to);
    },
    corvanta::systemCopyCalls().backupStep,
    corvanta::systemCopyCalls().flock,
};

}  // namespace

// A change to a schema or data file without a new version would leave older databases as they
// are: the recorded digest is that of the files as they stand.
TEST(TablesVersion, IsRecordedForTheSchemaAndReferenceRowsAsTheyStand) {
    EXPECT_EQ(schemaDigest(), corvanta::db::kTablesDigest)
        << "db/schema or db/data changed since version " << corvanta::db::kTablesVersion
        << " was recorded: raise kTablesVersion in db/tables_version.h, list in db/upgrade/table_changes.cpp what "
           "an older database needs beyond its rows carried by column name (a renamed column, a corrected "
           "reference row), and record the new digest there";
    EXPECT_GE(corvanta::db::kTablesVersion, 1);
}

// The build's database step as the build runs it (its rule in a project of its own, over copies of
// the schema and data files): a database the user works in, holding a contact they added, stays
// byte for byte as it was through a build after a schema file changed, while the template is made
// anew; a database that is not there (a fresh machine) is made from the template.
TEST(DatabaseBuildStep, NeverReplacesTheDatabaseAUserWorksIn) {
    TempDir dir;
    const fs::path src = fs::path(CORVANTA_SOURCE_DIR) / "db";
    for (const char* folder : {"schema", "data"}) fs::copy(src / folder, fs::path(dir.path()) / folder);
    const std::string app = dir.file("Corvanta");
    std::ofstream(dir.file("CMakeLists.txt"))
        << "cmake_minimum_required(VERSION 3.25)\nproject(database_step NONE)\n"
        << "include(\"" << (src / "database_rule.cmake").string() << "\")\n"
        << "corvanta_database_rule(\"" << CORVANTA_BUILDER << "\" \"" << CORVANTA_BUILDER << "\" \""
        << dir.file("schema") << "\" \"" << dir.file("data") << "\" \"" << app << "\")\n";
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(CORVANTA_CMAKE, args);
        const bool done = p.waitForFinished(120000);
        const std::string out = p.readAll().toStdString();
        EXPECT_TRUE(done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) << out;
        return out;
    };
    const QString build = QString::fromStdString(dir.file("build"));
    run({"-S", QString::fromStdString(dir.path()), "-B", build, "-G", CORVANTA_CMAKE_GENERATOR});
    run({"--build", build});
    const std::string user = app + "/Data/QELLEA.db", templ = app + "/QELLEA_Template.db";
    ASSERT_TRUE(fs::is_regular_file(user)) << "a first build makes the user's database";
    EXPECT_EQ(schemaText(user), schemaText(templ));
    EXPECT_EQ(tablesVersion(user), corvanta::db::kTablesVersion);

    runSql(user, "PRAGMA journal_mode = WAL; INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                 "SCHOOL_ID, PHONE, FISCAL_YEAR) VALUES ('Rowan Ellery', 3, 7, 61004, 0, '555-0100', 2003)");
    const std::string before = fileBytes(user);
    ASSERT_NE(before.find("Rowan Ellery"), std::string::npos);
    std::ofstream(dir.file("schema/100_contacts.sql"), std::ios::app) << "\nCREATE TABLE AddedByAnUpdate (A INTEGER);\n";
    run({"--build", build});
    EXPECT_TRUE(fileBytes(user) == before) << "the build changed the database a user works in";
    EXPECT_EQ(entries(app + "/Data"), std::vector<std::string>{"QELLEA.db"});
    EXPECT_NE(schemaText(templ).find("AddedByAnUpdate"), std::string::npos) << "the template is made anew";
    EXPECT_EQ(schemaText(user).find("AddedByAnUpdate"), std::string::npos);

    fs::remove(user);
    run({"--build", build});
    EXPECT_EQ(schemaText(user), schemaText(templ)) << "a database removed is made again from the template";
}

// The build's step that writes the demo's certified data file into Import/ works from the
// program's template alone: the `Database` setting of whoever builds, naming the database they work
// in or a file that is not there, is neither read nor changed, and neither is that database.
TEST(DatabaseBuildStep, TheDemoFileStepLeavesTheBuildersSettingsAndDatabaseAlone) {
    struct Case {
        const char* what;
        bool databaseThere;
    };
    for (const Case c : {Case{"the setting names the user's database", true},
                         Case{"the setting names a file that is not there", false}}) {
        SCOPED_TRACE(c.what);
        TempDir home, app;
        const std::string user = home.file("work/QELLEA.db");
        fs::create_directories(home.file("work"));
        fs::copy_file(fs::path(CORVANTA_APP_DIR) / "QELLEA_Template.db", app.file("QELLEA_Template.db"));
        if (c.databaseThere) {
            fs::copy_file(app.file("QELLEA_Template.db"), user);
            runSql(user, "PRAGMA journal_mode = WAL; UPDATE CONTACTS SET CONTACT = 'Rowan Ellery' WHERE id = 3");
        }
        const std::string settings = home.file(".config/KVR-QEL/KVR-QEL.ini");
        fs::create_directories(home.file(".config/KVR-QEL"));
        std::ofstream(settings) << "[Setting]\nDatabase=" << user << "\n";
        const std::string settingsBefore = fileBytes(settings);
        const std::string userBefore = c.databaseThere ? fileBytes(user) : std::string();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home.path()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.file(".config")));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(CORVANTA_DEMO_FILE_TOOL, {QString::fromStdString(app.path())});
        const bool done = p.waitForFinished(120000);
        const std::string out = p.readAll().toStdString();
        EXPECT_TRUE(done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) << out;

        const std::vector<std::string> imported = entries(app.file("Import"));
        ASSERT_EQ(imported.size(), 1u) << "one demo certified data file in Import/";
        EXPECT_EQ(imported[0].rfind("CorvantaV", 0), 0u) << imported[0];
        EXPECT_EQ(fileBytes(settings), settingsBefore) << "the builder's settings were changed";
        if (c.databaseThere) {
            EXPECT_TRUE(fileBytes(user) == userBefore) << "the build changed the database the builder works in";
            EXPECT_EQ(entries(home.file("work")), std::vector<std::string>{"QELLEA.db"});
        } else {
            EXPECT_FALSE(fs::exists(home.file("work/QELLEA.db"))) << "the build made the file the setting names";
        }
    }
}

// The bringing up of an older database, on small fixtures of each thing it does.
class Upgrade : public ::testing::Test {
protected:
    std::string db() const { return dir_.file("QELLEA.db"); }
    std::string templ() const { return dir_.file("QELLEA_Template.db"); }
    std::string copy() const { return dir_.file("QELLEA_v0_" + kToday + ".db"); }
    UpgradeOutcome upgrade(const std::vector<TableChange>& changes = {}, int version = 2) {
        return upgradeDatabase(db(), templ(), version, changes, kToday);
    }
    TempDir dir_;
};

// Tables and views differing from the program's are made again in its shape, rows carried by name
// (a renamed column by the list, a new column at its default), missing ones made, the indexes and
// views the program has made where they differ; a table and a view the program no longer has stay.
TEST_F(Upgrade, RemakesWhatDiffersCarryingEveryRowByName) {
    makeDb(templ(),
           "CREATE TABLE F (K INTEGER NOT NULL, NEWNAME TEXT(20) COLLATE NOCASE, A DOUBLE, ADDED INTEGER DEFAULT 7, "
           "B TEXT(10), CERT_KEY INTEGER, PRIMARY KEY (K));"
           "CREATE INDEX F_A ON F (A);"
           "CREATE TABLE Same (K INTEGER PRIMARY KEY, V TEXT(5));"
           "CREATE INDEX Same_V ON Same (V);"
           "CREATE TABLE Missing (K INTEGER PRIMARY KEY, V DOUBLE);"
           "CREATE VIEW FV AS SELECT K, NEWNAME, ADDED FROM F;"
           "CREATE VIEW SameV AS SELECT K FROM Same;",
           2);
    makeDb(db(),
           "CREATE TABLE F (K INTEGER NOT NULL, OLDNAME TEXT(20) COLLATE NOCASE, B TEXT(10), A DOUBLE, "
           "CERT_KEY INTEGER, PRIMARY KEY (K));"
           "INSERT INTO F VALUES (1, 'Brannoch', 'x', 1.5, 123), (2, NULL, '', 0.25, -9);"
           "CREATE TABLE Same (K INTEGER PRIMARY KEY, V TEXT(5));"
           "INSERT INTO Same VALUES (4, 'four');"
           "CREATE TABLE Gone (K INTEGER, V TEXT);"
           "INSERT INTO Gone VALUES (1, 'kept');"
           "CREATE VIEW FV AS SELECT K, OLDNAME FROM F;"
           "CREATE VIEW GoneV AS SELECT * FROM Gone;"
           "PRAGMA journal_mode = WAL",
           1);
    const auto oldRows = tableRows(db());
    const std::string oldSchema = schemaText(db());
    const UpgradeOutcome out = upgrade({{2, TableChange::RenamedColumn, "f", "oldname", "NewName", {}}});
    ASSERT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
    EXPECT_EQ(out.fromVersion, 1);
    EXPECT_EQ(out.toVersion, 2);
    EXPECT_EQ(out.copyPath, dir_.file("QELLEA_v1_" + kToday + ".db"));
    EXPECT_EQ(tableRows(out.copyPath), oldRows) << "the copy is the database as it was";
    EXPECT_EQ(schemaText(out.copyPath), oldSchema);
    EXPECT_EQ(tablesVersion(out.copyPath), 1);
    EXPECT_EQ(tablesVersion(db()), 2);

    const auto rows = tableRows(db());
    EXPECT_EQ(rows.at("F"), (std::vector<std::string>{
                                "K=1;NEWNAME='Brannoch';A=1.5;ADDED=7;B='x';CERT_KEY=123",
                                "K=2;NEWNAME=NULL;A=0.25;ADDED=7;B='';CERT_KEY=-9",
                            }));
    EXPECT_EQ(rows.at("Same"), std::vector<std::string>{"K=4;V='four'"});
    EXPECT_TRUE(rows.at("Missing").empty());
    EXPECT_EQ(rows.at("Gone"), std::vector<std::string>{"K=1;V='kept'"});
    // The program's tables, indexes and views are as the template makes them; Gone and GoneV stay.
    runSql(templ(), "CREATE TABLE Gone (K INTEGER, V TEXT); CREATE VIEW GoneV AS SELECT * FROM Gone;");
    EXPECT_EQ(schemaText(db()), schemaText(templ()));
}

// What the program adds to its reference tables: the rows it ships that the database lacks, by
// primary key (by every column where the table has none); a row the user or Get Latest wrote stays
// as it is, unless a newer version names it as corrected, when the program's row replaces it.
// Changes of versions the database has already are not applied again.
TEST_F(Upgrade, AddsTheReferenceRowsTheDatabaseLacksAndReplacesOnlyCorrectedOnes) {
    const std::string tables =
        "CREATE TABLE Param (FISCAL_YEAR INTEGER NOT NULL, RATE DOUBLE, NOTE TEXT(20), PRIMARY KEY (FISCAL_YEAR));"
        "CREATE TABLE ComponentConfiguration (ComponentTypeID INTEGER, ComponentName TEXT(50) COLLATE NOCASE, "
        "Fiscal_Year INTEGER, Period_ID INTEGER);"
        "CREATE TABLE ATT_SD (FISCAL_YEAR INTEGER NOT NULL, V DOUBLE, PRIMARY KEY (FISCAL_YEAR));";
    makeDb(templ(),
           tables + "INSERT INTO Param VALUES (2002, 1.0, 'fixed'), (2003, 2.0, 'shipped'), (2004, 3.0, 'new'), "
                    "(2005, 4.0, 'fixed in 1');"
                    "INSERT INTO ComponentConfiguration VALUES (1, 'Quillon', 2003, 1), (2, 'Brastel', 2003, 1), "
                    "(1, 'Quillon', 2004, 1);"
                    "INSERT INTO ATT_SD VALUES (2003, 99);",
           2);
    makeDb(db(),
           tables + "INSERT INTO Param VALUES (2002, 1.0, 'wrong'), (2003, 2.5, 'Get Latest'), (2005, 4.0, 'mine');"
                    "INSERT INTO ComponentConfiguration VALUES (1, 'Quillon', 2003, 1), (2, 'OtherCalc', 2003, 1);",
           1);
    const std::vector<TableChange> changes{
        {2, TableChange::CorrectedRow, "PARAM", "", "", {{"FISCAL_YEAR", "2002"}}},
        {1, TableChange::CorrectedRow, "Param", "", "", {{"FISCAL_YEAR", "2005"}}},
    };
    const UpgradeOutcome out = upgrade(changes);
    ASSERT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
    const auto rows = tableRows(db());
    EXPECT_EQ(rows.at("Param"), (std::vector<std::string>{
                                    "FISCAL_YEAR=2002;RATE=1.0;NOTE='fixed'",
                                    "FISCAL_YEAR=2003;RATE=2.5;NOTE='Get Latest'",
                                    "FISCAL_YEAR=2004;RATE=3.0;NOTE='new'",
                                    "FISCAL_YEAR=2005;RATE=4.0;NOTE='mine'",
                                }));
    EXPECT_EQ(rows.at("ComponentConfiguration"),
              (std::vector<std::string>{
                  "ComponentTypeID=1;ComponentName='Quillon';Fiscal_Year=2003;Period_ID=1",
                  "ComponentTypeID=2;ComponentName='OtherCalc';Fiscal_Year=2003;Period_ID=1",
                  "ComponentTypeID=2;ComponentName='Brastel';Fiscal_Year=2003;Period_ID=1",
                  "ComponentTypeID=1;ComponentName='Quillon';Fiscal_Year=2004;Period_ID=1",
              }));
    EXPECT_TRUE(rows.at("ATT_SD").empty()) << "the demo's figures are no reference rows";
}

// Nothing to do, and the databases that cannot be brought up: each is left byte for byte as it
// was, with no copy beside it, and the reason names what stopped it.
TEST_F(Upgrade, LeavesADatabaseItCannotBringUpAsItWas) {
    const std::string program = "CREATE TABLE T (K INTEGER NOT NULL, N SMALLINT, S TEXT(5), PRIMARY KEY (K));";
    struct Case {
        const char* name;
        std::string database;  // SQL of the database
        int version;           // its version
        std::string templ;     // SQL of the template, empty for none
        int templateVersion;
        UpgradeOutcome::Kind kind;
        std::string reason;  // a part of the reason
    };
    const std::vector<Case> cases{
        {"of the program's version", program, 2, program, 2, UpgradeOutcome::Current, ""},
        {"of a newer version", program, 3, program, 2, UpgradeOutcome::Refused,
         "it was made by a newer version of the program (its tables are of version 3, this program's of version 2)"},
        {"a text longer than its new column",
         "CREATE TABLE T (K INTEGER NOT NULL, N SMALLINT, S TEXT(10), PRIMARY KEY (K)); INSERT INTO T VALUES (1, 2, 'abc'), "
         "(7, 3, 'abcdefgh')",
         0, program, 2, UpgradeOutcome::Refused,
         "table T, the row of K 7: column S: 'abcdefgh' is longer than 5 characters"},
        {"a figure with decimals in a new whole-number column",
         "CREATE TABLE T (K INTEGER NOT NULL, N DOUBLE, S TEXT(5), PRIMARY KEY (K)); INSERT INTO T VALUES (3, 2.5, 'x')", 0,
         program, 2, UpgradeOutcome::Refused, "table T, the row of K 3: column N: '2.5' is not a whole number"},
        {"a new column that may not be empty",
         "CREATE TABLE T (K INTEGER NOT NULL, PRIMARY KEY (K)); INSERT INTO T VALUES (1)", 0,
         "CREATE TABLE T (K INTEGER NOT NULL, M INTEGER NOT NULL, PRIMARY KEY (K));", 2, UpgradeOutcome::Refused,
         "NOT NULL constraint failed: T.M"},
        {"no template", "CREATE TABLE U (A)", 0, "", 2, UpgradeOutcome::Refused, "are missing"},
        {"a template of another version", "CREATE TABLE U (A)", 0, program, 1, UpgradeOutcome::Refused,
         "are of version 1, not of this program's 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(db(), kEveryVersion + c.database + "; PRAGMA journal_mode = WAL", c.version);
        if (!c.templ.empty()) makeDb(templ(), c.templ, c.templateVersion);
        const std::string before = fileBytes(db());
        const UpgradeOutcome out = upgrade();
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_NE(out.reason.find(c.reason), std::string::npos) << out.reason;
        EXPECT_TRUE(fileBytes(db()) == before) << "the database was changed";
        std::vector<std::string> left{"QELLEA.db"};
        if (!c.templ.empty()) left.push_back("QELLEA_Template.db");
        EXPECT_EQ(entries(dir_.path()), left);
    }
    // A file that is no database, and a database of another program without a version, are told
    // apart: nothing is done to them.
    const std::vector<std::tuple<std::string, UpgradeOutcome::Kind, std::string>> unknown{
        {"text", UpgradeOutcome::NotADatabase, "file is not a database"},
        {"CREATE TABLE QEL_LEAS (x INTEGER); CREATE TABLE LEA_FORMS_STATUS (y)", UpgradeOutcome::NotTheProgramsDatabase,
         "it has no table KVR_TOLV_FORMS"},
    };
    for (const auto& [content, kind, reason] : unknown) {
        SCOPED_TRACE(content);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(templ(), program, 2);
        if (content == "text")
            std::ofstream(db()) << "this is not a database file, only some text that stands where one should be";
        else
            makeDb(db(), content, 0);
        const std::string before = fileBytes(db());
        const UpgradeOutcome out = upgrade();
        EXPECT_EQ(out.kind, kind);
        EXPECT_NE(out.reason.find(reason), std::string::npos) << out.reason;
        EXPECT_TRUE(fileBytes(db()) == before);
        EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"QELLEA.db", "QELLEA_Template.db"}));
    }
}

// A full disk, on a small disk of its own: at the copy (no room for it) and inside the transaction
// (room for the copy, none for the table made again). The database stays byte for byte as it was
// and no copy, partial or whole, is left.
TEST_F(Upgrade, AFullDiskAtTheCopyOrInTheTransactionLeavesTheDatabaseAsItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "a small disk needs root";
    makeDb(templ(), "CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), ADDED INTEGER, PRIMARY KEY (K));", 2);
    makeDb(db(),
           kEveryVersion + "PRAGMA journal_mode = WAL; CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), PRIMARY KEY (K));"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           "INSERT INTO Big (K, T) SELECT i, printf('%0150d', i) FROM n",
           0);
    const uintmax_t size = fs::file_size(db());
    struct Case {
        const char* name;
        uintmax_t room;  // the disk's size
        const char* reason;
    };
    for (const Case& c : {Case{"at the copy", size + size / 2, "no copy of it could be made at"},
                          Case{"inside the transaction", 2 * size + size / 2, "database or disk is full"}}) {
        SCOPED_TRACE(c.name);
        SmallDisk disk(static_cast<int>(c.room / 1024));
        ASSERT_TRUE(disk.mounted());
        const std::string path = disk.file("QELLEA.db");
        fs::copy_file(db(), path);
        const std::string before = fileBytes(path);
        const UpgradeOutcome out = upgradeDatabase(path, templ(), 2, {}, kToday);
        EXPECT_EQ(out.kind, UpgradeOutcome::Refused);
        EXPECT_NE(out.reason.find(c.reason), std::string::npos) << out.reason;
        EXPECT_NE(out.reason.back(), '.') << "the message that tells it ends it with its own full stop";
        EXPECT_TRUE(fileBytes(path) == before) << "the database was changed";
        EXPECT_EQ(disk.entries(), "QELLEA.db");
        EXPECT_EQ(tablesVersion(path), 0);
    }
}

// A copy that meets a file-size limit (ulimit -f, the program ignoring the signal that would end it)
// is told with SQLite's reason and the system's; the database stays byte for byte as it was and no
// copy, partial or whole, is left.
TEST_F(Upgrade, ACopyPastAFileSizeLimitIsToldWithTheSystemsReason) {
    makeDb(templ(), "CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), ADDED INTEGER, PRIMARY KEY (K));", 2);
    makeDb(db(),
           kEveryVersion + "CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), PRIMARY KEY (K));"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           "INSERT INTO Big (K, T) SELECT i, printf('%0150d', i) FROM n",
           0);
    const std::string before = fileBytes(db());
    const auto names = entries(dir_.path());
    UpgradeOutcome out;
    {
        corvanta::testing::FileSizeLimit limit(16 * 4096);
        out = upgradeDatabase(db(), templ(), 2, {}, kToday);
    }
    EXPECT_EQ(out.kind, UpgradeOutcome::Refused);
    EXPECT_NE(out.reason.find(": disk I/O error (" + std::string(std::strerror(EFBIG)) + ")"), std::string::npos) << out.reason;
    EXPECT_TRUE(fileBytes(db()) == before) << "the database was changed";
    EXPECT_EQ(entries(dir_.path()), names);
    EXPECT_EQ(tablesVersion(db()), 0);
}

// A database in rollback-journal mode whose table made again is larger than the page cache: brought
// up, and the copy is the database as it was (a copy read after the tables are remade would meet
// pages the transaction has written, or its lock).
TEST_F(Upgrade, ARollbackJournalDatabaseLargerThanThePageCacheIsCopiedAsItWas) {
    makeDb(templ(), kBigTemplate, 2);
    makeDb(db(), bigOlderDatabase("DELETE"), 0);
    const auto oldRows = tableRows(db());
    const std::string oldSchema = schemaText(db());
    const UpgradeOutcome out = upgrade();
    ASSERT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
    EXPECT_EQ(out.copyPath, copy());
    EXPECT_TRUE(tableRows(copy()) == oldRows) << "the copy is the database as it was";
    EXPECT_EQ(schemaText(copy()), oldSchema);
    EXPECT_EQ(tablesVersion(copy()), 0);
    EXPECT_EQ(tablesVersion(db()), 2);
    SqliteFile now(db());
    EXPECT_EQ(now.count("SELECT count(*) FROM Big WHERE ADDED IS NULL AND length(T) = 150"), 40000);
    EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"QELLEA.db", "QELLEA_Template.db", "QELLEA_v0_" + kToday + ".db"}));
}

// The template held by another connection that has begun to write it (another user of the same
// program folder; the build making it anew): the database is brought up all the same, as the
// template is only read. One that holds it so that it cannot be read (an exclusive lock, in
// rollback-journal mode) has it in use: told so, naming the template, the database left as it was
// with no copy beside it, and it may be tried again.
TEST_F(Upgrade, ATemplateAnotherConnectionHoldsDoesNotStopItUnlessItCannotBeRead) {
    struct Case {
        const char* name;
        const char* hold;
        UpgradeOutcome::Kind kind;
    };
    for (const Case& c : {Case{"begun to write", "BEGIN IMMEDIATE; INSERT INTO Big (K, T) VALUES (9, 'nine')", UpgradeOutcome::BroughtUp},
                          Case{"held exclusively", "BEGIN EXCLUSIVE", UpgradeOutcome::InUse}}) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(templ(), kBigTemplate, 2);
        makeDb(db(), kEveryVersion + "CREATE TABLE Big (K INTEGER NOT NULL, T TEXT(200), PRIMARY KEY (K));"
                                     "INSERT INTO Big (K, T) VALUES (1, 'one')", 0);
        const std::string templateBefore = fileBytes(templ()), before = fileBytes(db());
        auto other = std::make_unique<SqliteFile>(templ());
        other->exec(c.hold);
        const UpgradeOutcome out = upgrade();
        EXPECT_EQ(out.kind, c.kind) << out.reason;
        if (c.kind == UpgradeOutcome::BroughtUp) {
            EXPECT_EQ(tableRows(db()).at("Big"), std::vector<std::string>{"K=1;T='one';ADDED=NULL"});
        } else {
            EXPECT_EQ(out.heldPath, templ());
            EXPECT_TRUE(fileBytes(db()) == before) << "the database was changed";
            EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"QELLEA.db", "QELLEA_Template.db"}));
        }
        other->exec("ROLLBACK");
        other.reset();
        EXPECT_TRUE(fileBytes(templ()) == templateBefore) << "the template was changed";
        if (c.kind == UpgradeOutcome::InUse) EXPECT_EQ(upgrade().kind, UpgradeOutcome::BroughtUp) << "tried again once it is let go";
    }
}

// What a killed upgrade left under the partial copy's name (with its journal) is removed at the
// next look at the database, whatever its version, but only under the database's write lock: while
// another connection holds that (an upgrade of it running beside), it is left to that upgrade.
TEST_F(Upgrade, APartialCopyLeftIsRemovedAtEveryLookUnderTheWriteLock) {
    const std::string program = "CREATE TABLE T (K INTEGER PRIMARY KEY);";
    struct Case {
        const char* name;
        int version;
        bool writeLockHeld;
        UpgradeOutcome::Kind kind;
    };
    for (const Case& c : {Case{"of the program's version", 2, false, UpgradeOutcome::Current},
                          Case{"of a newer version", 3, false, UpgradeOutcome::Refused},
                          Case{"of the program's version, its write lock held", 2, true, UpgradeOutcome::Current}}) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(templ(), program, 2);
        makeDb(db(), kEveryVersion + program + "PRAGMA journal_mode = WAL", c.version);
        for (const char* side : {"", "-journal"}) std::ofstream(db() + "-upgrade-copy" + side) << "a partial copy";
        std::unique_ptr<SqliteFile> other;
        if (c.writeLockHeld) {
            other = std::make_unique<SqliteFile>(db());
            other->exec("BEGIN IMMEDIATE; INSERT INTO T VALUES (1)");
        }
        EXPECT_EQ(upgrade().kind, c.kind);
        std::vector<std::string> left{"QELLEA.db", "QELLEA_Template.db"};
        if (c.writeLockHeld) left = {"QELLEA.db", "QELLEA.db-shm", "QELLEA.db-upgrade-copy", "QELLEA.db-upgrade-copy-journal",
                                     "QELLEA.db-wal", "QELLEA_Template.db"};
        EXPECT_EQ(entries(dir_.path()), left);
    }
}

// Two upgrades of one database at the same moment, each in a connection of its own (two starts of
// the program at a double-click): each holds at its write lock's BEGIN IMMEDIATE until the other
// has come to its own, so that both have read the older version before either brings it up. The
// one that takes the lock first brings it up with a copy of version 0; the other finds it current
// under the lock and makes no copy. In write-ahead-log and in rollback-journal mode.
namespace {
struct AtTheLock {
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
};
AtTheLock* atTheLock = nullptr;

int holdAtTheLock(unsigned, void*, void*, void* sql) {
    if (std::string(static_cast<const char*>(sql)) != "BEGIN IMMEDIATE") return 0;
    std::unique_lock<std::mutex> lock(atTheLock->mutex);
    ++atTheLock->count;
    atTheLock->arrived.notify_all();
    // Bounded, so that an upgrade that never comes to its lock fails the test in place of hanging it.
    atTheLock->arrived.wait_for(lock, std::chrono::seconds(60), [] { return atTheLock->count >= 2; });
    return 0;
}

// Every connection the process opens from now on is traced, the upgrades' own included.
int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, holdAtTheLock, nullptr);
    return SQLITE_OK;
}
}  // namespace

// A partial copy left where its removal at the look could not have the write lock (another
// connection held it, and let it go as the upgrade came to its own lock): the upgrade makes its copy
// anew, not over what the stopped one left.
namespace {
SqliteFile* holdingTheLock = nullptr;
int writeLocksAsked = 0;
int letGoAtTheUpgradesLock(unsigned, void*, void*, void* sql) {
    if (std::string(static_cast<const char*>(sql)) == "BEGIN IMMEDIATE" && ++writeLocksAsked == 2 && holdingTheLock)
        holdingTheLock->exec("ROLLBACK");
    return 0;
}
int traceWriteLocks(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, letGoAtTheUpgradesLock, nullptr);
    return SQLITE_OK;
}
}  // namespace

TEST_F(Upgrade, APartialCopyLeftPastTheLookIsNotWrittenOver) {
    const std::string program = "CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT(5));";
    makeDb(templ(), program, 2);
    makeDb(db(), kEveryVersion + "PRAGMA journal_mode = WAL; CREATE TABLE T (K INTEGER PRIMARY KEY); INSERT INTO T VALUES (4)", 0);
    const auto oldRows = tableRows(db());
    for (const char* side : {"", "-journal"}) std::ofstream(db() + "-upgrade-copy" + side) << "a partial copy";
    SqliteFile other(db());
    other.exec("BEGIN IMMEDIATE");
    holdingTheLock = &other;
    writeLocksAsked = 0;
    const auto trace = reinterpret_cast<void (*)()>(traceWriteLocks);
    sqlite3_auto_extension(trace);
    const UpgradeOutcome out = upgrade();
    sqlite3_cancel_auto_extension(trace);
    holdingTheLock = nullptr;
    ASSERT_GE(writeLocksAsked, 2) << "the upgrade did not come to its write lock after the look";
    ASSERT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
    EXPECT_EQ(out.copyPath, copy());
    EXPECT_EQ(tableRows(copy()), oldRows) << "the copy is the database as it was";
    for (const std::string& name : entries(dir_.path()))
        EXPECT_EQ(name.find("upgrade-copy"), std::string::npos) << name << " was left";
}

TEST_F(Upgrade, TwoAtOnceBringItUpOnceWithOneCopy) {
    const std::string program = "CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT(5));";
    for (const std::string mode : {"WAL", "DELETE"}) {
        SCOPED_TRACE(mode);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(templ(), program, 2);
        makeDb(db(), kEveryVersion + "PRAGMA journal_mode = " + mode + "; CREATE TABLE T (K INTEGER PRIMARY KEY); "
                                     "INSERT INTO T VALUES (4)", 0);
        const auto oldRows = tableRows(db());
        AtTheLock lock;
        atTheLock = &lock;
        const auto trace = reinterpret_cast<void (*)()>(traceConnection);
        sqlite3_auto_extension(trace);
        UpgradeOutcome outs[2];
        {
            std::thread first([&] { outs[0] = upgrade(); });
            std::thread second([&] { outs[1] = upgrade(); });
            first.join();
            second.join();
        }
        sqlite3_cancel_auto_extension(trace);
        atTheLock = nullptr;
        ASSERT_EQ(lock.count, 2) << "the two upgrades did not both come to the write lock";
        std::sort(std::begin(outs), std::end(outs), [](const UpgradeOutcome& a, const UpgradeOutcome& b) {
            return a.kind == UpgradeOutcome::BroughtUp && b.kind != UpgradeOutcome::BroughtUp;
        });
        ASSERT_EQ(outs[0].kind, UpgradeOutcome::BroughtUp) << outs[0].reason << " / " << outs[1].reason;
        EXPECT_EQ(outs[0].fromVersion, 0);
        EXPECT_EQ(outs[0].copyPath, copy());
        EXPECT_EQ(outs[1].kind, UpgradeOutcome::Current) << outs[1].reason;
        EXPECT_EQ(outs[1].fromVersion, 2);
        EXPECT_EQ(outs[1].copyPath, "");
        // Two connections that close at one moment may each leave the log to the other, as SQLite
        // does: the next one to read and close alone takes it in, as the next start does. A
        // connection the upgrades left open would keep it all the same.
        if (mode == "WAL") SqliteFile(db()).value("SELECT count(*) FROM sqlite_master");
        EXPECT_EQ(entries(dir_.path()),
                  (std::vector<std::string>{"QELLEA.db", "QELLEA_Template.db", "QELLEA_v0_" + kToday + ".db"}));
        EXPECT_EQ(tablesVersion(copy()), 0);
        EXPECT_EQ(tableRows(copy()), oldRows) << "the copy is the database as it was";
        EXPECT_EQ(tablesVersion(db()), 2);
    }
}

// A copy's name that the system refuses (a database name of 239 or 244 characters before its
// ".db", where the copy's is longer than a file name may be), and every copy name of the day taken: refused,
// naming the file and why, the database left as it was and nothing more beside it. The last name
// of the day free: the copy takes it.
TEST_F(Upgrade, ACopyNameThatCannotBeHadRefusesIt) {
    struct Case {
        const char* name;
        size_t length;  // of the database's file name before its ".db"
        int taken;      // copy names of the day that stand already
        std::string reason;
        std::string copy;  // where it is brought up: the copy's name
    };
    const auto nameOf = [](size_t length) { return std::string(length, 'Q') + ".db"; };
    const auto copyOf = [&](size_t length, const std::string& suffix) {
        return dir_.file(std::string(length, 'Q') + "_v0_" + kToday + suffix + ".db");
    };
    const std::vector<Case> cases{
        {"a name of 239 characters", 239, 0, "no copy of it could be made at " + copyOf(239, "") + ": File name too long"},
        {"a name of 244 characters", 244, 0, "no copy of it could be made at " + copyOf(244, "") + ": File name too long"},
        {"every copy name taken", 9, 99,
         "no copy of it could be made: every name from " + copyOf(9, "") + " to " + copyOf(9, "_99") + " is taken"},
        {"every copy name but the last taken", 9, 98, "", copyOf(9, "_99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(templ(), "CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT(5));", 2);
        const std::string path = dir_.file(nameOf(c.length));
        makeDb(path, kEveryVersion + "CREATE TABLE T (K INTEGER PRIMARY KEY)", 0);
        for (int n = 1; n <= c.taken; ++n) std::ofstream(copyOf(c.length, n > 1 ? "_" + std::to_string(n) : ""));
        const auto before = entries(dir_.path());
        const std::string bytes = fileBytes(path);
        const auto rows = tableRows(path);
        const UpgradeOutcome out = upgradeDatabase(path, templ(), 2, {}, kToday);
        if (!c.copy.empty()) {
            EXPECT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
            EXPECT_EQ(out.copyPath, c.copy);
            EXPECT_EQ(tableRows(c.copy), rows) << "the copy is the database as it was";
            continue;
        }
        EXPECT_EQ(out.kind, UpgradeOutcome::Refused);
        EXPECT_EQ(out.reason, c.reason);
        EXPECT_TRUE(fileBytes(path) == bytes) << "the database was changed";
        EXPECT_EQ(entries(dir_.path()), before);
    }
}

// The copy synced, then named, then its folder synced; where the file system refuses a hard link
// (EPERM on vfat and exFAT, EOPNOTSUPP, ENOSYS) named by a rename that never replaces a name, and
// where that too is refused (EINVAL on older kernels' vfat) by a plain rename once the name is
// found free. A name another takes at that moment is left alone, the copy taking the next. Any
// other error of the link refuses the upgrade, naming it, the database left as it was; so does a
// folder that could not be synced, save where its file system syncs no folders (EINVAL): the copy
// then stands under its name, told as written but not confirmed on disk.
TEST_F(Upgrade, TheCopyIsSyncedThenNamedAlsoWhereTheFileSystemRefusesAHardLink) {
    const std::string partial = "QELLEA.db-upgrade-copy";
    const std::string first = "QELLEA_v0_" + kToday + ".db", second = "QELLEA_v0_" + kToday + "_2.db";
    const auto link = [&](const std::string& to) { return "link " + partial + " " + to; };
    const auto noReplace = [&](const std::string& to) { return "renameat2 " + partial + " " + to; };
    const auto rename = [&](const std::string& to) { return "rename " + partial + " " + to; };
    const std::string sync = "fsync " + partial, syncFolder = "fsync the folder";
    struct Case {
        const char* name;
        int linkError, noReplaceError;
        bool nameTaken;
        std::vector<std::string> calls;
        std::string copy;  // the name it takes; empty: refused
        std::string reason;
        int folderSyncError = 0;
    };
    const std::vector<Case> cases{
        {"a hard link", 0, 0, false, {sync, link(first), syncFolder}, first},
        {"a hard link refused (EPERM)", EPERM, 0, false, {sync, link(first), noReplace(first), syncFolder}, first},
        {"a hard link refused (EOPNOTSUPP), the rename that never replaces too (EINVAL)", EOPNOTSUPP, EINVAL, false,
         {sync, link(first), noReplace(first), rename(first), syncFolder}, first},
        {"a hard link and the rename that never replaces refused (ENOSYS)", ENOSYS, ENOSYS, false,
         {sync, link(first), noReplace(first), rename(first), syncFolder}, first},
        {"the name taken at the rename that never replaces", EPERM, 0, true,
         {sync, link(first), noReplace(first), sync, link(second), noReplace(second), syncFolder}, second},
        {"the name taken as it is looked at before the plain rename", EPERM, EINVAL, true,
         {sync, link(first), noReplace(first), sync, link(second), noReplace(second), rename(second), syncFolder}, second},
        {"a hard link failing otherwise (EIO)", EIO, 0, false, {sync, link(first)}, "",
         "no copy of it could be made at " + dir_.file(first) + ": Input/output error"},
        {"a folder whose file system syncs no folders (EINVAL)", 0, 0, false, {sync, link(first), syncFolder}, first, "",
         EINVAL},
        {"a folder that cannot be synced (EIO)", 0, 0, false, {sync, link(first), syncFolder}, "",
         "its copy " + dir_.file(first) + " was written, but the system could not confirm that it is on disk: Input/output error",
         EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeDb(templ(), "CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT(5));", 2);
        makeDb(db(), kEveryVersion + "PRAGMA journal_mode = WAL; CREATE TABLE T (K INTEGER PRIMARY KEY); INSERT INTO T VALUES (4)", 0);
        const auto oldRows = tableRows(db());
        const std::string bytes = fileBytes(db());
        FileSystem system{c.linkError, c.noReplaceError, c.nameTaken, c.folderSyncError, {}};
        fileSystem = &system;
        UpgradeOutcome out;
        {
            TestCopyCalls calls(kFileSystemCalls);
            out = upgrade();
        }
        EXPECT_EQ(system.calls, c.calls);
        std::vector<std::string> left{"QELLEA.db", "QELLEA_Template.db"};
        // A copy named but not confirmed on disk stands, as its words say.
        if (c.nameTaken || c.copy == first || c.folderSyncError == EIO) left.push_back(first);
        if (c.copy.empty()) {
            EXPECT_EQ(out.kind, UpgradeOutcome::Refused);
            EXPECT_EQ(out.reason, c.reason);
            EXPECT_TRUE(fileBytes(db()) == bytes) << "the database was changed";
        } else {
            ASSERT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
            EXPECT_EQ(out.copyPath, dir_.file(c.copy));
            EXPECT_EQ(tableRows(out.copyPath), oldRows) << "the copy is the database as it was";
            EXPECT_EQ(tablesVersion(db()), 2);
            if (c.copy == second) left.push_back(second);
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(entries(dir_.path()), left);
        if (c.nameTaken) EXPECT_EQ(fileBytes(dir_.file(first)), "another's") << "the name another took was replaced";
    }
}

// A folder that cannot be synced (a failing disk): every start is refused, with what the user can
// do, and leaves the one copy, the first start's, which each later start (another day's too) takes
// again for holding the same bytes; a copy of another version's name, a link and a copy of other
// bytes are no such copy. Once the folder syncs, the upgrade goes on on that copy. A database that
// changed since is copied anew.
TEST_F(Upgrade, AFolderThatCannotBeSyncedLeavesOneCopyOverRefusedStarts) {
    makeDb(templ(), "CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT(5));", 2);
    makeDb(db(), kEveryVersion + "PRAGMA journal_mode = WAL; CREATE TABLE T (K INTEGER PRIMARY KEY); INSERT INTO T VALUES (4)", 0);
    const std::string bytes = fileBytes(db());
    const auto oldRows = tableRows(db());
    // Look-alikes of an earlier copy: not taken, never removed.
    fs::copy_file(db(), dir_.file("QELLEA_v1_2026-12-28.db"));
    fs::create_symlink(dir_.file("QELLEA.db"), dir_.file("QELLEA_v0_2026-12-27.db"));
    makeDb(dir_.file("QELLEA_v0_2026-12-26_3.db"), kEveryVersion + "CREATE TABLE T (K INTEGER PRIMARY KEY)", 0);
    std::vector<std::string> left = entries(dir_.path());
    left.push_back("QELLEA_v0_" + kToday + ".db");
    std::sort(left.begin(), left.end());
    for (const std::string& day : {kToday, kToday, std::string("2026-12-30")}) {
        SCOPED_TRACE(day);
        UpgradeOutcome out;
        {
            TestCopyCalls calls(corvanta::testing::folderSyncRefused(dir_.path()));
            out = upgradeDatabase(db(), templ(), 2, {}, day);
        }
        EXPECT_EQ(out.kind, UpgradeOutcome::Refused);
        EXPECT_EQ(out.reason, "its copy " + copy() + " was written, but the system could not confirm that it is on disk: " +
                                  std::strerror(EIO));
        EXPECT_EQ(out.advice, "Move the database to a disk that works, then start the program again.");
        EXPECT_TRUE(fileBytes(db()) == bytes) << "the database was changed";
        EXPECT_EQ(entries(dir_.path()), left);
    }
    UpgradeOutcome out = upgrade();
    ASSERT_EQ(out.kind, UpgradeOutcome::BroughtUp) << out.reason;
    EXPECT_EQ(out.copyPath, copy());
    EXPECT_EQ(tableRows(copy()), oldRows);
    EXPECT_EQ(tablesVersion(db()), 2);
    EXPECT_EQ(entries(dir_.path()), left);

    // Another database under the name: its copy is its own.
    fs::remove(db());
    makeDb(db(), kEveryVersion + "CREATE TABLE T (K INTEGER PRIMARY KEY); INSERT INTO T VALUES (5)", 0);
    {
        TestCopyCalls calls(corvanta::testing::folderSyncRefused(dir_.path()));
        out = upgrade();
    }
    const std::string second = dir_.file("QELLEA_v0_" + kToday + "_2.db");
    EXPECT_EQ(out.reason, "its copy " + second + " was written, but the system could not confirm that it is on disk: " +
                              std::strerror(EIO));
    EXPECT_EQ(tableRows(second), tableRows(db()));
}

// An upgrade killed at moments spread over its run (the copy being written, synced and named, the
// tables being remade, the commit), in rollback-journal and in write-ahead-log mode: every file
// under a copy's name is a whole copy of the database as it was, the database is as it was or
// brought up, and the next upgrade brings it up and removes what the killed one left.
TEST_F(Upgrade, AKillAtAnyMomentLeavesNoCopyThatIsNotWhole) {
    makeDb(templ(), kBigTemplate, 2);
    const std::string fixture = dir_.file("older.db");
    // The upgrade in a child process; answers how long it took, or was let run before its kill.
    const auto runChild = [&](std::chrono::microseconds killAfter) {
        const corvanta::testing::ChildRun run = corvanta::testing::runInChild(
            [&] { return upgradeDatabase(db(), templ(), 2, {}, kToday).kind == UpgradeOutcome::BroughtUp; }, killAfter);
        EXPECT_TRUE(killAfter.count() > 0 || run.succeeded) << "the upgrade failed";
        return run.took;
    };
    const auto restore = [&] {
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path() != templ() && e.path() != fixture) fs::remove(e.path());
        fs::copy_file(fixture, db());
    };
    for (const std::string mode : {"DELETE", "WAL"}) {
        SCOPED_TRACE(mode);
        makeDb(fixture, bigOlderDatabase(mode), 0);
        const std::string old = bigDigest(fixture);
        restore();
        const auto whole = runChild(std::chrono::microseconds(0));
        constexpr int kKills = 16;
        for (int k = 1; k <= kKills; ++k) {
            // The kills lie closer together early in the run, where the copy is made.
            SCOPED_TRACE("killed at (" + std::to_string(k) + "/" + std::to_string(kKills + 1) + ")² of its run");
            restore();
            runChild(whole * k * k / ((kKills + 1) * (kKills + 1)));
            const auto copiesAreWhole = [&] {
                for (const std::string& name : entries(dir_.path())) {
                    if (name.rfind("QELLEA_v0_", 0) != 0 || name.size() < 3 || name.compare(name.size() - 3, 3, ".db") != 0)
                        continue;
                    EXPECT_EQ(bigDigest(dir_.file(name)), old) << name << " is not a whole copy";
                }
            };
            copiesAreWhole();
            const int version = tablesVersion(db());
            EXPECT_TRUE(version == 2 || bigDigest(db()) == old) << "the database is neither as it was nor brought up";
            const UpgradeOutcome next = upgrade();
            EXPECT_EQ(next.kind, version == 2 ? UpgradeOutcome::Current : UpgradeOutcome::BroughtUp) << next.reason;
            EXPECT_EQ(tablesVersion(db()), 2);
            copiesAreWhole();
            for (const std::string& name : entries(dir_.path()))
                EXPECT_EQ(name.find("upgrade-copy"), std::string::npos) << name << " was left";
        }
    }
}

}  // namespace db_schema_upgrade_test
