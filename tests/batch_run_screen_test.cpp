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
#include "core/engine_binding.h"
#include "engines/interface/database.h"
#include "screens/framework/numeric_box.h"
#include "support/batch_window_fixture.h"

namespace batch_run_screen_test {

namespace {

using namespace corvanta;
using namespace corvanta::batch;
using corvanta::testing::kBrannochOfficeLogon;
using corvanta::testing::kDunmereDistrictLogon;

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
    open(kDunmereDistrictLogon);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{unfinished("Charter Revenue Limit", "2004-03-05 14:07:09") +
                                       unfinished("District Revenue Limit", started) + kIncomplete});
    EXPECT_EQ(messages->last().icon, MsgIcon::Exclamation);

    // Dunmere's completed district run computes its own results again: its record goes, the county
    // office's charter run stays until a charter run covering it finishes.
    messages->clear();
    window->txtLocRev->setValue("1500000");
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_EQ(count("select count(*) from BatchRun where COUNTY_ID = 7 and PERIOD_ID = 2"), 1);
    open(kBrannochOfficeLogon);
    window->cboBatch->setCurrentText("Charter Revenue Limit");
    messages->clear();
    QTest::mouseClick(window->cmdStart, Qt::LeftButton);
    EXPECT_EQ(count("select count(*) from BatchRun where COUNTY_ID = 7 and PERIOD_ID = 2"), 0);
    messages->clear();
    open(kBrannochOfficeLogon);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(count("select count(*) from BatchRun"), 2);  // the other county's and period's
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
