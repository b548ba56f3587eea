// The Calculate Revenue Limit window, headless, on the demo state: a database that cannot store
// stops the run with one message, a run that did not finish is told at the window's next opening,
// and the statements a run executes for its LEAs find their rows by the LEA's keys.
#include <sqlite3.h>

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "batch/batch_window.h"
#include "batch/query_plans.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/engine_binding.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/framework/numeric_box.h"
#include "support/batch_window_fixture.h"
#include "support/neighbours.h"

namespace batch_run_screen_test {

namespace {

using namespace corvanta;
using namespace corvanta::batch;
using corvanta::testing::BatchLogon;
using corvanta::testing::kBrannochOfficeLogon;
using corvanta::testing::kDunmereDistrictLogon;

// For each district of county 7 without a row of its own in the table at P-2 of 2003: a row of
// another county with its district id, one of the Annual and one of the prior year, copied from
// another district's row (a school's row becomes one of another school: a school's id is its own in
// the whole state). A step that runs when the district's form has rows must not run for them.
void addLoneNeighbours(Database& db, const std::string& table) {
    const std::string t = quoteIdentifier(table);
    const std::string own = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7";
    // Copies of the rows `from` selects, each column given by `moved` (its upper-case name, its
    // quoted name) or kept.
    auto copy = [&](const std::function<std::string(const std::string&, const std::string&)>& moved,
                    const std::string& from, const std::vector<Value>& params = {}) {
        std::string names, values;
        for (const std::string& c : db.columns(table)) {
            const std::string q = quoteIdentifier(c), m = moved(upperAscii(c), q);
            names += (names.empty() ? "" : ", ") + q;
            values += (values.empty() ? "" : ", ") + (m.empty() ? q : m);
        }
        db.execute("INSERT OR IGNORE INTO " + t + " (" + names + ") SELECT " + values + " FROM " + t + from, params);
    };
    const Value model = db.scalar("SELECT min(rowid) FROM " + t + own);
    if (model.isNull()) return;
    auto districts = db.query("SELECT DISTINCT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7 "
                              "AND SCHOOL_ID = 0 AND SCHOOL_DISTRICT_ID NOT IN (SELECT SCHOOL_DISTRICT_ID FROM " + t + own + ")");
    for (; !districts->eof(); districts->moveNext()) {
        const std::string district = textOf(districts->value(0));
        struct Keys {
            const char *year, *period, *county;
        };
        for (const Keys& k : {Keys{"2003", "2", "-7"}, Keys{"2003", "3", "7"}, Keys{"2002", "2", "7"}})
            copy([&](const std::string& u, const std::string&) -> std::string {
                return u == "FISCAL_YEAR"          ? k.year
                       : u == "PERIOD_ID"          ? k.period
                       : u == "COUNTY_ID"          ? k.county
                       : u == "SCHOOL_DISTRICT_ID" ? district
                       : u == "SCHOOL_ID"          ? "-SCHOOL_ID"
                                                   : "";
            }, " WHERE rowid = ?", {model});
    }
}

class BatchRunTest : public corvanta::testing::BatchWindowFixture {
protected:
    void TearDown() override {
        if (db().isOpen()) {
            sqlite3_exec(db().handle(), "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
            sqlite3_busy_timeout(db().handle(), 5000);
        }
        BatchWindowFixture::TearDown();
    }

    // Starts a district run of Dunmere; `atSecondStep` runs once the first step has shown "1 %".
    void runDunmere(const std::function<void()>& atSecondStep) {
        BatchWindow& w = open(kDunmereDistrictLogon);
        w.txtLocRev->setValue("1500000");
        QTimer watcher;
        bool done = false;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!done && w.lblPercent->text() == "1 %") {
                done = true;
                atSecondStep();
            }
        });
        watcher.start(0);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        watcher.stop();
    }

    // The message of the runs that did not finish, as the window words it for a start time stored.
    static std::string unfinished(const std::string& type, const std::string& started) {
        const QDateTime t = QDateTime::fromString(QString::fromStdString(started), "yyyy-MM-dd hh:mm:ss");
        return "The " + type + " run started " +
               QLocale(QLocale::English).toString(t, "MMM-dd-yyyy hh:mm:ss").toStdString() + " did not finish.\r\n";
    }
    static constexpr const char* kIncomplete =
        "The results of a run that did not finish are incomplete: some were cleared and not calculated again. Run "
        "the calculation again.";

    void recordRun(const char* type, int32_t year, int32_t period, int32_t county, int32_t district, int32_t group,
                   const char* started) {
        exec("insert into BatchRun (BATCH_TYPE, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "LOGON_GROUP, STARTED) values (?, ?, ?, ?, ?, 0, ?, ?)",
             {Value(std::string(type)), Value(year), Value(period), Value(county), Value(district), Value(group),
              Value(std::string(started))});
    }
};

TEST_F(BatchRunTest, ADatabaseThatCannotStoreStopsTheRunWithOneMessage) {
    const std::string stoppedAtMeals =
        "The calculation stopped at \"Processing [School District Meals for Needy Pupil]\" for Dunmere Unified School "
        "District: that step stored nothing; the steps before it stored their results. Run the calculation again when "
        "the database can be written.";
    const std::string notStarted = "The calculation did not start; nothing was cleared.";
    struct Case {
        const char* name;
        std::vector<std::string> before, atSecondStep;  // statements run before Start, and after the first step
        const char* why;
        std::string consequence;
        bool recorded;  // the run's record could be stored
    } cases[] = {
        {"read-only", {"PRAGMA query_only = ON"}, {}, "attempt to write a readonly database", notStarted, false},
        {"locked past the wait", {}, {}, "database is locked", notStarted, false},
        {"read-only from the second step", {}, {"PRAGMA query_only = ON"}, "attempt to write a readonly database",
         stoppedAtMeals, true},
        // The meals row needs new pages, and the file may not grow (it cannot shrink below its size).
        {"full from the second step",
         {"create table Filler (b BLOB)",
          "create trigger fill before insert on DistMeals begin insert into Filler values (zeroblob(200000)); end"},
         {"PRAGMA max_page_count = 1"}, "database or disk is full", stoppedAtMeals, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        exec("insert into SuppIns (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) values (2003, 2, 7, 61004, 0)");
        std::shared_ptr<Database> holder;
        if (std::string(c.name) == "locked past the wait") {
            // Another program holds the write lock longer than the connection waits for it.
            sqlite3_busy_timeout(db().handle(), 50);
            holder = Database::open(dbPath);
            holder->execute("BEGIN IMMEDIATE");
        }
        for (const std::string& sql : c.before) exec(sql);
        runDunmere([&] {
            for (const std::string& sql : c.atSecondStep) exec(sql);
        });
        if (holder) holder->execute("ROLLBACK");
        exec("PRAGMA query_only = OFF");

        ASSERT_EQ(messages->texts(), std::vector<std::string>{"The database could not be written (" + std::string(c.why) +
                                                              ").\r\n" + c.consequence});
        EXPECT_TRUE(messages->statusTexts().empty());
        // Nothing after the refused write ran: before the start nothing was cleared or called; from
        // the second step on, only the first step's engine call ran, and the meals step stored nothing.
        EXPECT_EQ(codes(), c.recorded ? std::vector<std::string>{"RevCalc"} : std::vector<std::string>{});
        EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), c.recorded ? 0 : 1);
        EXPECT_EQ(count("select count(*) from DistMeals where SCHOOL_DISTRICT_ID = 61004"), 0);
        EXPECT_EQ(count("select count(*) from BatchRun"), c.recorded ? 1 : 0);
        EXPECT_TRUE(window->cmdStart->isEnabled());
    }
}

// A run clears and computes the result rows of its scope (the logon's LEAs, the year and the
// period) and nothing else: the other LEAs' results, the neighbours' (another county's copies,
// another district of the county, the Annual, the prior year), the entry forms and their status
// rows stay as they were, and its own results come out as they would without the neighbours. While
// it runs its record names its type and scope; a run that reached its end leaves none, and every
// result row of its scope carries the key of its own columns.
TEST_F(BatchRunTest, ARunChangesOnlyTheResultsOfItsScopeAndRecordsItselfUntilItsEnd) {
    using namespace corvanta::testing;
    const std::string year = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7";
    struct Scope {
        const char* name;
        BatchLogon logon;
        std::string rows;  // a result table's rows of the scope
    };
    struct Type {
        const std::string& type;
        const char* resultTables;          // the catalogue's condition on the type's result tables
        std::set<std::string> schoolZero;  // result tables whose scope is the LEAs' own rows only
        std::vector<Scope> scopes;         // the runs, each after the ones before
    } types[] = {
        {kDistrictBatch, "SCHD IN ('S', 'RS')", {"SUPPINS", "APPSUMMARY"},
         {{"a district's district run", kDunmereDistrictLogon, year + " AND SCHOOL_DISTRICT_ID = 61004"},
          {"the county office's district run", kBrannochOfficeLogon, year + " AND SCHOOL_DISTRICT_ID <> 10074"}}},
        {kCountyBatch, "COE IN ('S', 'RS')", {"APPSUMMARY"},
         {{"the county office's own run", kBrannochOfficeLogon, year + " AND SCHOOL_DISTRICT_ID = 10074"}}},
        {kCharterBatch, "CHARTER = 'S'", {},
         {{"a charter's run", {4, 7, 61004, 730003}, year + " AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 730003"},
          {"a district's charter run", {3, 7, 61003}, year + " AND SCHOOL_DISTRICT_ID = 61003 AND SCHOOL_ID <> 0"},
          {"the county office's charter run", kBrannochOfficeLogon, year + " AND SCHOOL_ID <> 0"}}},
    };
    auto run = [&](const BatchLogon& l, const std::string& type) {
        BatchWindow& w = open(l);
        w.cboBatch->setCurrentText(QString::fromStdString(type));
        if (l.group == 3) w.txtLocRev->setValue("1500000");
        while (messages->pendingAnswers() < 10) messages->answer(answer::Yes);  // the small-school questions
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        ASSERT_NE(messages->lastStatusText().find("Operation Completed."), std::string::npos)
            << type << ::testing::PrintToString(messages->texts()) << messages->lastStatusText();
    };
    std::vector<std::string> tables, keyed;  // a view's rows are its tables'
    auto list = db().query("select name from sqlite_master where type = 'table' and name <> 'BatchRun' and name not "
                           "like 'sqlite%'");
    for (; !list->eof(); list->moveNext()) {
        const std::string table = textOf(list->value(0));
        tables.push_back(table);
        int keys = 0;
        for (const std::string& column : db().columns(table)) {
            const std::string u = upperAscii(column);
            keys += u == "FISCAL_YEAR" || u == "PERIOD_ID" || u == "COUNTY_ID" || u == "SCHOOL_DISTRICT_ID";
        }
        if (keys == 4 && upperAscii(table) != "EXPORT_FILE_INFO") keyed.push_back(table);
    }
    // The results of the whole county as its runs make them without neighbours (the demo's other
    // county set aside; a district's basic aid supplement reads what the charter run computed);
    // then beside each row of the county's year and period its neighbours, and the neighbours of the
    // rows a district has not.
    for (const std::string& table : keyed) exec("delete from " + quoteIdentifier(table) + " where COUNTY_ID < 0");
    for (const std::string& type : {kCharterBatch, kDistrictBatch, kCountyBatch}) run(kBrannochOfficeLogon, type);
    {
        Transaction tx(db());
        for (const std::string& table : keyed) {
            addNeighbours(db(), table, kOtherCounty | kOtherDistrict | kLaterPeriods | kEarlierPeriods | kPriorYear, year,
                          2);
            addLoneNeighbours(db(), table);
        }
        tx.commit();
    }
    for (const Type& t : types) {
        std::set<std::string> results;
        auto forms = db().query(std::string("select FORM_NAME from KVR_TOLV_FORMS where ") + t.resultTables);
        for (; !forms->eof(); forms->moveNext()) results.insert(upperAscii(textOf(forms->value(0))));

        for (const Scope& c : t.scopes) {
            SCOPED_TRACE(c.name);
            auto scopeOf = [&](const std::string& table) {
                return c.rows + (t.schoolZero.count(upperAscii(table)) ? " AND SCHOOL_ID = 0" : "");
            };
            // Every row of every table, the scope's result rows apart (the run makes them anew).
            auto rows = [&] {
                std::map<std::string, std::string> out;
                for (const std::string& table : tables) {
                    if (!results.count(upperAscii(table))) {
                        out[table] = rowsText(db(), table);
                        continue;
                    }
                    out[table] = rowsText(db(), table, "NOT coalesce((" + scopeOf(table) + "), 0)");
                    // In any order: a narrower run before made some anew. Another district of the
                    // county is a county office's to clear.
                    QStringList made = QString::fromStdString(
                                           rowsText(db(), table, scopeOf(table) + " AND SCHOOL_DISTRICT_ID > 0"))
                                           .split('\n');
                    made.sort();
                    out[table + " of the scope"] = made.join('\n').toStdString();
                }
                return out;
            };
            const std::map<std::string, std::string> before = rows();

            // The run's record while it runs.
            std::string record, started;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (record.empty() && window && !window->lblStatus->text().isEmpty()) {
                    record = textOf(scalar("select group_concat(BATCH_TYPE || '|' || FISCAL_YEAR || '|' || PERIOD_ID || "
                                           "'|' || COUNTY_ID || '|' || SCHOOL_DISTRICT_ID || '|' || SCHOOL_ID || '|' || "
                                           "LOGON_GROUP, '; ') from BatchRun"));
                    started = scalar("select STARTED from BatchRun").date().toIso();
                }
            });
            const std::string from = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString();
            watcher.start(0);
            run(c.logon, t.type);
            watcher.stop();
            const std::string to = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString();
            EXPECT_EQ(record, t.type + "|2003|2|7|" + std::to_string(c.logon.district) + "|" +
                                  std::to_string(c.logon.school) + "|" + std::to_string(c.logon.group));
            EXPECT_TRUE(from <= started && started <= to) << started;
            EXPECT_EQ(count("select count(*) from BatchRun"), 0);

            // The recording engine calculates nothing: the scope's results come out as the county's
            // run made them before the neighbours were there.
            const std::map<std::string, std::string> after = rows();
            for (const auto& [table, text] : before) EXPECT_EQ(after.at(table), text) << table;
            for (const std::string& table : tables) {
                if (!results.count(upperAscii(table))) continue;
                auto rs = db().query("select * from " + quoteIdentifier(table) + " where " + scopeOf(table));
                for (; !rs->eof(); rs->moveNext()) {
                    const Value stored = rs->value("CERT_KEY");
                    SetCertKeysInRs(table, *rs, true);
                    EXPECT_EQ(rs->value("CERT_KEY"), stored) << table << " " << textOf(rs->value("SCHOOL_DISTRICT_ID"))
                                                             << " " << textOf(rs->value("SCHOOL_ID"));
                }
            }
        }
    }
}

TEST_F(BatchRunTest, ARunThatDidNotFinishIsToldAtTheNextOpeningUntilARunCoveringItFinishes) {
    // An aborted run keeps its record.
    BatchWindow& w = open(kDunmereDistrictLogon);
    w.txtLocRev->setValue("1500000");
    messages->answer(answer::Yes);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (w.lblPercent->text() == "1 %" && w.cmdAbort->isEnabled() && !w.AbortRequested) w.cmdAbort->click();
    });
    watcher.start(0);
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
    watcher.stop();
    ASSERT_EQ(count("select count(*) from BatchRun"), 1);
    const std::string started = scalar("select STARTED from BatchRun").date().toIso();
    messages->clear();

    // Runs as a killed program leaves them: of the county (told), of another county or period (not).
    recordRun("Charter Revenue Limit", 2003, 2, 7, 10074, 2, "2004-03-05 14:07:09");
    recordRun("District Revenue Limit", 2003, 2, 41, 63001, 3, "2004-03-05 14:07:09");
    recordRun("District Revenue Limit", 2003, 1, 7, 61004, 3, "2004-03-05 14:07:09");
    recordRun("District Revenue Limit", 2003, 2, 7, 61001, 3, "2004-03-05 14:08:10");  // Ashgrove's
    const std::string ashgrove = unfinished("District Revenue Limit", "2004-03-05 14:08:10");
    open(kDunmereDistrictLogon);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{unfinished("Charter Revenue Limit", "2004-03-05 14:07:09") + ashgrove +
                                       unfinished("District Revenue Limit", started) + kIncomplete});
    EXPECT_EQ(messages->last().icon, MsgIcon::Exclamation);

    // Dunmere's completed district run computes its own results again: its record goes; the county
    // office's charter run stays until a charter run covering it finishes, and Ashgrove's district
    // run, whose results Dunmere's run did not compute, until Ashgrove's or the office's.
    messages->clear();
    window->txtLocRev->setValue("1500000");
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_EQ(count("select count(*) from BatchRun where COUNTY_ID = 7 and PERIOD_ID = 2"), 2);
    messages->clear();
    open(kDunmereDistrictLogon);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{unfinished("Charter Revenue Limit", "2004-03-05 14:07:09") + ashgrove +
                                       kIncomplete});
    open(kBrannochOfficeLogon);
    window->cboBatch->setCurrentText("Charter Revenue Limit");
    messages->clear();
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    EXPECT_EQ(count("select count(*) from BatchRun where COUNTY_ID = 7 and PERIOD_ID = 2"), 1);
    messages->clear();
    open(kBrannochOfficeLogon);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{ashgrove + kIncomplete});
    EXPECT_EQ(count("select count(*) from BatchRun"), 3);  // Ashgrove's, the other county's and period's
}

// The statements a run executes for its LEAs, with the real calculation engine.
std::map<std::string, int>* gSeen = nullptr;
const BatchWindow* gWatched = nullptr;

int collect(unsigned, void*, void* statement, void*) {
    if (!gSeen || !gWatched || gWatched->lblStatus->text().isEmpty()) return 0;
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement))) ++(*gSeen)[sql];
    return 0;
}
int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, collect, nullptr);
    return SQLITE_OK;
}

TEST_F(BatchRunTest, EveryStatementOfAnLeaFindsItsRowsByTheLeasKeys) {
    setEngineFolder(CORVANTA_APP_DIR);
    ASSERT_TRUE(ComponentStatus(2003, 2));  // the real calculation engine
    std::map<std::string, int> seen;
    gSeen = &seen;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, collect, nullptr);
    for (const char* type : {"District Revenue Limit", "County Revenue Limit", "Charter Revenue Limit"}) {
        gWatched = nullptr;
        BatchWindow& w = open(kBrannochOfficeLogon);
        gWatched = &w;
        w.cboBatch->setCurrentText(type);
        messages->answer(answer::Yes);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        EXPECT_EQ(messages->statusTexts().size(), 1u) << type << ::testing::PrintToString(messages->texts());
        messages->clear();
    }
    gWatched = nullptr;
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    gSeen = nullptr;

    // The engine's statements ran too: the seeds, the calculations' look-ups and the write-back.
    EXPECT_GT(seen.size(), 300u);
    std::set<std::string> unkeyed;
    for (const auto& [text, runs] : seen)
        for (const std::string& read : unkeyedReads(db().handle(), text)) unkeyed.insert(read + "  <-  " + text.substr(0, 200));
    EXPECT_TRUE(unkeyed.empty()) << ::testing::PrintToString(unkeyed);
}

}  // namespace

}  // namespace batch_run_screen_test
