// The charter run of the Calculate Revenue Limit window, headless, on the demo state: which
// charters a logon runs, the run log, the steps a charter's kind selects through its seeds, the
// seeds' rows (rebuilt at every run, other periods left alone), the several alike rows of the
// unified block grants, and a whole county run through the real calculation engine.
#include <cstdlib>
#include <fstream>
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "batch/batch_window.h"
#include "batch/sequences.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "support/message_script.h"
#include "support/batch_window_fixture.h"
#include "support/neighbours.h"

namespace batch_charter_screen_test {

namespace {

using namespace corvanta;
using namespace corvanta::batch;

using corvanta::testing::addNeighbours;
using corvanta::testing::kPriorYear;
using corvanta::testing::rowsText;
using Logon = corvanta::testing::BatchLogon;
constexpr Logon kCountyOffice{2, 7, 10074, 0};
constexpr Logon kDunmereAcademy{4, 7, 61004, 730003};  // unified block grant, direct-funded

class BatchCharterRunTest : public corvanta::testing::BatchWindowFixture {
protected:
    // Opens the window with the charter run chosen.
    BatchWindow& open(const Logon& l, int32_t period = 2) {
        BatchWindowFixture::open(l, period);
        window->cboBatch->setCurrentText(QString::fromStdString(kCharterBatch));
        return *window;
    }
    void start() { QTest::mouseClick(window->cmdStart, Qt::LeftButton); }
    // One calculation step of the charter run, as the sequence calls it.
    void step(const char* table, int16_t number, int32_t district, int32_t school) {
        StepArgs a;
        a.MyTable = table;
        a.Intfrmno = number;
        a.lngDistId = district;
        a.lngSchoolId = school;
        ASSERT_TRUE(window->Base_Revenue(a));
    }

    static std::string log(const std::string& body) {
        return "Charter Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n" + body +
               "\r\n\r\nOperation Completed.\r\n";
    }
};

TEST_F(BatchCharterRunTest, AChartersLogonRunsItsOwnStepsInOrderAndLogsIt) {
    BatchWindow& w = open(kDunmereAcademy);
    start();
    ASSERT_EQ(messages->statusTexts(), std::vector<std::string>{log("\tLEA - Dunmere Academy of the Arts Charter\r\n")})
        << ::testing::PrintToString(messages->texts());
    // The academy reports on the unified block-grant form (one resident and two non-resident rows,
    // no days-of-operation row) and on the revenue-limit form; it is direct-funded. Only the steps
    // whose seeds find its rows reach the engine, in the sequence's order, with their row counts.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ADAPenaltyFactorRL|1|", "ADATrackRL|1|", "ADABguR|1|", "ADABguNR|2|",
                                                 "ADARlR|1|", "ADARlNR|1|", "WsCsBg|2|", "CatBlkFund|2|", "SuppIns|1|",
                                                 "AppSummary|1|"}));
    // The supplemental instruction and summary rows of a charter are added under its district and
    // school id.
    for (const char* table : {"SuppIns", "AppSummary"})
        EXPECT_EQ(count(std::string("select count(*) from ") + table + " where SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = "
                        "730003 and PERIOD_ID = 2 and CERT_KEY is not null"),
                  1)
            << table;
    // The window at the end of the run.
    EXPECT_EQ(w.lblStatus->text(), "Dunmere Academy of the Arts Charter");
    EXPECT_EQ(w.lblBatchName->text(), "Calculation Process Completed");
    EXPECT_EQ(w.lblPercent->text(), "100 %");
    EXPECT_EQ(w.barWidth(), 7750);
    EXPECT_EQ(app().gGlobalParam.formname, "AppSummary");
    EXPECT_EQ(app().gGlobalParam.SchoolId, 730003);
}

TEST_F(BatchCharterRunTest, WithoutAnOpenCharterInScopeTheLogSaysNoneWasListed) {
    BatchWindow& w = open({4, 7, 61004, 799999});
    start();
    ASSERT_EQ(messages->statusTexts(), std::vector<std::string>{log("No Charter listed")});
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(w.lblBatchName->text(), "");
    EXPECT_EQ(w.lblPercent->text(), "");
    EXPECT_EQ(w.barWidth(), 0);
}

TEST_F(BatchCharterRunTest, ADistrictLogonRunsTheDistrictsChartersInNameOrder) {
    open({3, 7, 61003, 0});
    start();
    ASSERT_EQ(messages->statusTexts(),
              std::vector<std::string>{log("\tLEA - Coldwater Bridge Charter\r\n\tLEA - Coldwater Technical Charter\r\n")});
}

// The steps that depend on the charter rather than on its seed: the county-program ADA of a
// county office's charter (district id beginning with 10), the basic-aid supplement of a charter
// in a school district, and the supplemental instruction of a direct-funded charter.
TEST_F(BatchCharterRunTest, TheConditionalStepsRunOnlyForTheChartersTheyConcern) {
    // A county-program form row for a district's charter as well: its step never runs.
    exec("insert into SCICS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "CountySchoolTuitionFundElementary) values (2003, 2, 7, 61004, 730005, 4.5)");
    exec("update QEL_LEAS set CharterFundingType = 'L' where SCHOOL_ID = 730008 and FISCAL_YEAR = 2003");
    // The run works in 2003 alone: beside the results of a first run, the prior year's rows, which a
    // second run leaves as they are.
    open(kCountyOffice);
    start();
    const std::vector<std::string> tables{"SCICS", "ADAScics", "AdaCsBa", "SuppIns", "AppSummary"};
    {
        Transaction tx(db());
        for (const std::string& table : tables)
            addNeighbours(db(), table, kPriorYear, "FISCAL_YEAR = 2003 AND PERIOD_ID = 2");
        tx.commit();
    }
    std::vector<std::string> priorYear;
    for (const std::string& table : tables)
        priorYear.push_back(rowsText(db(), table, "FISCAL_YEAR = 2002 AND PERIOD_ID = 2"));
    messages->clear();
    open(kCountyOffice);
    start();
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    struct Case {
        const char* what;
        std::string sql;
        int64_t rows;
    } cases[] = {
        {"county office charter, 44 county-program lines",
         "select count(*) from ADAScics where FISCAL_YEAR = 2003 and SCHOOL_ID = 730001", 44},
        {"a line carries its form columns",
         "select count(*) from ADAScics where FISCAL_YEAR = 2003 and SCHOOL_ID = 730001 and AdaAdjustmentKey = 'A-1' "
         "and TotalReportedADA is (select CountySchoolTuitionFundElementary from SCICS where FISCAL_YEAR = 2003 and "
         "SCHOOL_ID = 730001 and PERIOD_ID = 2) and ClassTotalReportedADA is (select "
         "ClassCountySchoolTuitionFundElementary from SCICS where FISCAL_YEAR = 2003 and SCHOOL_ID = 730001 and "
         "PERIOD_ID = 2)",
         1},
        {"district charter with a county-program row",
         "select count(*) from ADAScics where FISCAL_YEAR = 2003 and SCHOOL_ID = 730005", 0},
        {"basic-aid supplement rows of an elementary district's charter",
         "select count(*) from AdaCsBa where FISCAL_YEAR = 2003 and SCHOOL_ID = 730011 and PERIOD_ID = 2", 2},
        {"direct-funded charter",
         "select count(*) from SuppIns where FISCAL_YEAR = 2003 and SCHOOL_ID = 730003 and PERIOD_ID = 2", 1},
        {"locally funded charter",
         "select count(*) from SuppIns where FISCAL_YEAR = 2003 and SCHOOL_ID = 730008 and PERIOD_ID = 2", 0},
        {"every charter has its summary",
         "select count(distinct SCHOOL_ID) from AppSummary where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and "
         "SCHOOL_ID in (select SCHOOL_ID from QEL_LEAS where LEA_TYPE = 4 and CHARTER_ID = 'Y' and STAT_TYPE = 'OPEN' "
         "and COUNTY_ID = 7 and FISCAL_YEAR = 2003)",
         count("select count(*) from QEL_LEAS where LEA_TYPE = 4 and CHARTER_ID = 'Y' and STAT_TYPE = 'OPEN' and "
               "COUNTY_ID = 7 and FISCAL_YEAR = 2003")},
    };
    for (const Case& c : cases) EXPECT_EQ(count(c.sql), c.rows) << c.what;
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_NE(priorYear[i], "") << tables[i];
        EXPECT_EQ(rowsText(db(), tables[i], "FISCAL_YEAR = 2002 AND PERIOD_ID = 2"), priorYear[i]) << tables[i];
    }
}

// The unified block grants of a charter with resident and non-resident ADA worksheets: one row
// from the resident rows, one per non-resident row, or one per pair of the two; the categorical
// grant adds the two spans. Worksheets: resident 12 / 40 / 35.5 / 20 / 0 (kindergarten, grades
// 1-3, 4-6, 7-8, 9-12), each non-resident 3 / 5.25 / 4.5 / 2 / 0.
TEST_F(BatchCharterRunTest, TheUnifiedBlockGrantsTakeOneRowPerResidentAndNonResidentPair) {
    const std::string keys = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID";
    const std::string spans = "GKinderADA, GG1to3ADA, GG4to6ADA, GG7to8ADA, GG9to12ADA";
    auto resident = [&] {
        exec("insert into ADABguR (" + keys + ", School_Name, " + spans +
             ") values (2003, 2, 7, 61004, 730003, 'Dunmere Academy of the Arts Charter', 12, 40, 35.5, 20, 0)");
    };
    auto nonResident = [&] {
        for (int district : {61001, 61003})
            exec("insert into ADABguNR (" + keys + ", RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, School_Name, " + spans +
                     ") values (2003, 2, 7, 61004, 730003, 7, ?, 'Dunmere Academy of the Arts Charter', 3, 5.25, 4.5, 2, 0)",
                 {Value(int32_t(district))});
    };
    struct Case {
        const char* what;
        bool resident, nonResident;
        const char* table;
        int16_t number;
        const char* figures;  // of every row
        int64_t rows;
    } cases[] = {
        {"both, categorical", true, true, "CatBlkFund", 34, "60.25/40.0/22.0/0.0", 2},
        {"resident only, categorical", true, false, "CatBlkFund", 34, "52.0/35.5/20.0/0.0", 1},
        {"non-resident only, categorical", false, true, "CatBlkFund", 34, "8.25/4.5/2.0/0.0", 2},
        {"both, general purpose", true, true, "WsCsBg", 51, "52.0/35.5/20.0/0.0/8.25/4.5/2.0/0.0", 2},
        {"resident only, general purpose", true, false, "WsCsBg", 51, "52.0/35.5/20.0/0.0/0.0/0.0/0.0/0.0", 1},
        {"non-resident only, general purpose", false, true, "WsCsBg", 51, "0.0/0.0/0.0/0.0/8.25/4.5/2.0/0.0", 2},
        {"neither", false, false, "CatBlkFund", 34, "", 0},
    };
    open(kDunmereAcademy);
    for (const Case& c : cases) {
        exec("delete from ADABguR where SCHOOL_ID = 730003");
        exec("delete from ADABguNR where SCHOOL_ID = 730003");
        if (c.resident) resident();
        if (c.nonResident) nonResident();
        std::remove(callLog.c_str());
        // Twice: the second run replaces the rows of the first.
        step(c.table, c.number, 61004, 730003);
        step(c.table, c.number, 61004, 730003);
        const std::string figures = std::string(c.number == 34 ? "GKto3 || '/' || G4to6ADA || '/' || G7to8 || '/' || G9to12"
                                                               : "GKto3R || '/' || G4to6R || '/' || G7to8R || '/' || "
                                                                 "G9to12R || '/' || GKto3NR || '/' || G4to6NR || '/' || "
                                                                 "G7to8NR || '/' || G9to12NR");
        const std::string rows = std::string(" from ") + c.table + " where SCHOOL_ID = 730003 and PERIOD_ID = 2";
        EXPECT_EQ(count("select count(*)" + rows), c.rows) << c.what;
        EXPECT_EQ(count("select count(*)" + rows + " and CERT_KEY is not null and SCHOOL_NAME = 'Dunmere Academy of "
                        "the Arts Charter' and " + figures + " = '" + c.figures + "'"),
                  c.rows)
            << c.what;
        // No engine call without rows; one call for all of them otherwise.
        const std::vector<std::string> expected =
            c.rows ? std::vector<std::string>(2, std::string(c.table) + "|" + std::to_string(c.rows) + "|")
                   : std::vector<std::string>{};
        EXPECT_EQ(calls(), expected) << c.what;
    }
}

// Each of several alike rows keeps the engine's figures of its own row.
TEST_F(BatchCharterRunTest, AlikeRowsAreEachStoredWithTheirOwnCalculatedFigures) {
    exec("insert into ADABguR (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GKinderADA, GG1to3ADA, "
         "GG4to6ADA, GG7to8ADA, GG9to12ADA) values (2003, 2, 7, 61004, 730003, 12, 40, 35.5, 20, 0)");
    for (int district : {61001, 61003})
        exec("insert into ADABguNR (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, GKinderADA, GG1to3ADA, GG4to6ADA, GG7to8ADA, GG9to12ADA) values (2003, 2, 7, 61004, "
             "730003, 7, ?, 3, 5.25, 4.5, 2, 0)",
             {Value(int32_t(district))});
    open(kDunmereAcademy);
    ::setenv("CORVANTA_RECORDING_NUMBER_ROWS", "TotCatBlkFund", 1);
    step("CatBlkFund", 34, 61004, 730003);
    ::unsetenv("CORVANTA_RECORDING_NUMBER_ROWS");
    EXPECT_EQ(scalar("select group_concat(TotCatBlkFund, ',') from (select TotCatBlkFund from CatBlkFund where "
                     "SCHOOL_ID = 730003 and PERIOD_ID = 2 order by TotCatBlkFund)"),
              Value(std::string("1.0,2.0")));
}

// A seed rebuilds the charter's rows of its period and leaves other periods and charters alone.
TEST_F(BatchCharterRunTest, ASeedRebuildsTheChartersRowsOfItsPeriodOnly) {
    exec("insert into ADABGCoeAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID) values (2003, 1, 7, 10074, 730010, 7, 61001)");
    exec("insert into ADABGCoeAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID) values (2003, 2, 7, 10074, 730010, 7, 61003)");  // a residence no longer allocated
    open({2, 7, 10074, 0});
    step("ADABGCoeAllocation", 71, 10074, 730010);
    step("ADABGCoeAllocation", 71, 10074, 730010);
    EXPECT_EQ(scalar("select group_concat(RES_SCHOOL_DISTRICT_ID || ' ' || SCHOOL_NAME, '; ') from (select * from "
                     "ADABGCoeAllocation where SCHOOL_ID = 730010 and PERIOD_ID = 2 order by RES_SCHOOL_DISTRICT_ID)"),
              Value(std::string("61001 Brannoch State Board Charter; 61004 Brannoch State Board Charter")));
    EXPECT_EQ(count("select count(*) from ADABGCoeAllocation where SCHOOL_ID = 730010 and PERIOD_ID = 1"), 1);
}

// The seeds by district of residence copy each source row's residence ids and names, as the form
// holds them (here other than the directory's names), into the result's columns of those names.
TEST_F(BatchCharterRunTest, TheResidenceSeedsTakeTheNamesOfTheirSourceRows) {
    exec("update ATTCSBGCOEADA set RES_COUNTY_NAME = 'Brannoch Co.', RES_SCHOOL_DISTRICT_NAME = 'Ashgrove ESD' where "
         "SCHOOL_ID = 730010 and PERIOD_ID = 2 and RES_SCHOOL_DISTRICT_ID = 61001");
    exec("update ATTCSBGCOEADA set RES_COUNTY_NAME = 'Brannoch Co.', RES_SCHOOL_DISTRICT_NAME = 'Dunmere USD' where "
         "SCHOOL_ID = 730010 and PERIOD_ID = 2 and RES_SCHOOL_DISTRICT_ID = 61004");
    exec("update ATTCOECHCCSE set ResCountyName = 'Brannoch Co.', ResSchoolDistName = 'Coldwater JUHSD' where "
         "SCHOOL_ID = 730007 and PERIOD_ID = 2 and RES_SCHOOL_DISTRICT_ID = 61003");
    struct Case {
        const char* table;
        int16_t step;
        int32_t school;
        const char* names;  // the result's two name columns
        const char* rows;   // district of residence, county name, district name, in district order
    };
    const Case cases[] = {
        {"ADABGCoeAllocation", 71, 730010, "Res_County_Name, Res_School_District_Name",
         "61001 Brannoch Co. Ashgrove ESD; 61004 Brannoch Co. Dunmere USD"},
        {"InLieuPropTax", 75, 730010, "res_county_name, res_school_district_name",
         "61001 Brannoch Co. Ashgrove ESD; 61004 Brannoch Co. Dunmere USD"},
        {"ADAAttCoeCHCsSe", 74, 730007, "resCountyname, resSchoolDistname",
         "61003 Brannoch Co. Coldwater JUHSD; 61004 Brannoch Dunmere Unified School District"},
    };
    open({2, 7, 10074, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        step(c.table, c.step, 10074, c.school);
        const std::string names = c.names;
        const std::string county = names.substr(0, names.find(','));
        const std::string district = names.substr(names.find(',') + 2);
        EXPECT_EQ(scalar("select group_concat(RES_SCHOOL_DISTRICT_ID || ' ' || " + county + " || ' ' || " + district +
                         ", '; ') from (select * from " + c.table + " where SCHOOL_ID = " + std::to_string(c.school) +
                         " and PERIOD_ID = 2 and RES_COUNTY_ID = 7 order by RES_SCHOOL_DISTRICT_ID)"),
                  Value(std::string(c.rows)));
    }
}

TEST_F(BatchCharterRunTest, AbortConfirmedDuringTheFirstCharterEndsTheRunWithoutALog) {
    BatchWindow& w = open(kCountyOffice);
    messages->answer(answer::Yes);
    QTimer watcher;
    bool pressed = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!pressed && w.lblPercent->text() == "4 %" && w.cmdAbort->isEnabled()) {
            pressed = true;
            w.cmdAbort->click();
        }
    });
    watcher.start(0);
    start();
    watcher.stop();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(messages->statusTexts().empty());
    // The first charter (Ashgrove Basic Aid Charter) got no summary; no other charter started.
    EXPECT_EQ(count("select count(*) from AppSummary where PERIOD_ID = 2 and SCHOOL_ID <> 0 and COUNTY_ID = 7"), 0);
    EXPECT_EQ(w.lblBatchName->text(), "");
    EXPECT_TRUE(w.cmdStart->isEnabled());
}

// The demo county gives every step of the three sequences rows to calculate: a county office's
// logon that runs the charter, district and county-office batches reaches the engine with every
// table code of the three step tables.
TEST_F(BatchCharterRunTest, EveryStepOfTheThreeSequencesFindsRowsInTheDemoCounty) {
    BatchWindow& w = open(kCountyOffice);
    for (const std::string& type : {kCharterBatch, kDistrictBatch, kCountyBatch}) {
        for (int i = 0; i < 10; ++i) messages->answer(answer::Yes);  // the small-school funding-model questions
        w.cboBatch->setCurrentText(QString::fromStdString(type));
        start();
    }
    ASSERT_EQ(messages->statusTexts().size(), 3u) << ::testing::PrintToString(messages->texts());
    for (const std::string& log : messages->statusTexts()) EXPECT_NE(log.find("Operation Completed."), std::string::npos);
    std::set<std::string> reached;
    for (const std::string& c : calls()) reached.insert(c.substr(0, c.find('|')));
    for (const Sequence* s : {&charterSequence(), &districtSequence(), &countySequence()})
        for (const StepRow& row : s->steps) EXPECT_TRUE(reached.count(row.table)) << s->procedure << " " << row.table;
}

// The real calculation engine over every charter of the demo county: it accepts every seeded
// table, and the grants it fills are stored with their figures.
TEST_F(BatchCharterRunTest, TheCalculationEngineFillsEveryChartersSeededRows) {
    setEngineFolder(CORVANTA_APP_DIR);
    gCalculateProgID() = "Brastel.clsCalculate";
    open(kCountyOffice);
    start();
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    EXPECT_NE(messages->statusTexts()[0].find("\r\n\r\nOperation Completed.\r\n"), std::string::npos)
        << messages->statusTexts()[0];
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    struct Case {
        const char* table;
        const char* figure;
        int32_t school;
        int64_t rows;
    } cases[] = {
        {"CatBlkFund", "TotCatBlkFund", 730003, 2},  // two non-resident worksheet rows
        {"WsCsBg", "TotBG", 730003, 2},
        {"ADABguNR", "GG1to3ADA", 730003, 2},
        {"BlkFund", "GKto3", 730010, 1},
        {"InLieuPropTax", "DistTotal", 730010, 2},
        {"ADAScics", "AdaAdjustmentKey", 730001, 44},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count(std::string("select count(*) from ") + c.table + " where SCHOOL_ID = " + std::to_string(c.school) +
                        " and PERIOD_ID = 2 and CERT_KEY is not null and " + c.figure + " is not null"),
                  c.rows)
            << c.table;
}

}  // namespace

}  // namespace batch_charter_screen_test
