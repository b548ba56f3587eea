// The status rows of the current LEA: each logon group gets a row for every catalogue form it
// reports in the period, once, and nothing that exists is touched. Expected form numbers are
// read by hand off the demo catalogue (db/data/KVR_TOLV_FORMS.csv).
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "mainwin/forms_status_rows.h"
#include "support/program_db_fixture.h"

namespace forms_status_rows_test {
using namespace corvanta;
using namespace corvanta::testing;
namespace {

// Every case starts from an empty status table and reads its results straight from that table with
// SQL, so a wrong count returned by InitializeFormsStatus cannot hide wrong rows.
class FormsStatusRowsTest : public ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        exec("delete from LEA_FORMS_STATUS");  // the demo's status rows make way: the cases count what they add
    }
    // Writes into the application-wide parameter record and returns a reference to it, so a second
    // call also changes what an earlier reference shows. The year is fixed at 2003, and PeriodText
    // is kept in step with the period number: 1 gives "P-1", 2 gives "P-2" and other numbers give
    // "Annual".
    GlobalParam& lea(int32_t logonGroup, int32_t county, int32_t district, int32_t school, int32_t period = 1) {
        GlobalParam& g = app().gGlobalParam;
        g.LogonUserGroup = logonGroup;
        g.CountyID = county;
        g.DistrictID = district;
        g.SchoolId = school;
        g.ReportYear = 2003;
        g.ReportPeriod = period;
        g.PeriodText = period == 1 ? "P-1" : period == 2 ? "P-2" : "Annual";
        return g;
    }

    // Selects by all five key columns and sorts by form number, so the result compares directly
    // with the ascending lists below. There is no "distinct": a form inserted twice would be
    // listed twice and fail the comparison.
    std::vector<int32_t> formsWithRows(const GlobalParam& g) {
        std::vector<int32_t> forms;
        auto rs = db().query(
            "select FORM_NO from LEA_FORMS_STATUS where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? "
            "and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? order by FORM_NO",
            {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId)});
        for (; !rs->eof(); rs->moveNext()) forms.push_back(CLng(rs->value("FORM_NO")));
        return forms;
    }

    // Counts without a filter. Compared with the size of the filtered list, it reveals rows
    // written under another LEA, year or period.
    int64_t allRows() { return CLng(scalar("select count(*) from LEA_FORMS_STATUS")); }
};

// Forms of the demo catalogue, by selection.
const std::vector<int32_t> kCoeForms = {21, 22, 24, 25, 26, 27, 28, 29, 30, 41, 45, 47, 48, 49, 50, 55, 58,
                                        59, 80, 88, 89, 90, 94, 95, 96, 102, 103, 104, 105, 110, 111, 112, 113, 212};
// 24 forms, the 34 of the county office less 26, 29, 30, 47, 49, 55, 58, 80, 88 and 89. Keep the
// lists ascending, as they are compared in order.
const std::vector<int32_t> kDistrictForms = {21, 22, 24, 25, 27, 28, 41, 45, 48, 50, 59, 90,
                                             94, 95, 96, 102, 103, 104, 105, 110, 111, 112, 113, 212};
const std::vector<int32_t> kSelpaForms = {90, 102, 103, 104, 105};
const std::vector<int32_t> kTaxForms = {29, 30, 89};
const std::vector<int32_t> kCharterSchoolForms = {41, 45, 48, 50};
const std::vector<int32_t> kCoeCharterForms = {41, 45, 47, 48, 49, 50, 55};

// Takes its list by value, so the shared constant stays whole, and keeps the order of what
// remains. Dropping 48 from the 24 district forms leaves 23.
std::vector<int32_t> without(std::vector<int32_t> forms, int32_t form) {
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    return forms;
}

struct GroupCase {
    const char* what;
    int32_t logonGroup;
    int32_t county, district, school;
    bool charterAttendanceChecked;
    int32_t period;
    std::vector<int32_t> expected;
};

TEST_F(FormsStatusRowsTest, EachLogonGroupGetsTheRowsOfItsForms) {
    // The three rows of group 4 show what decides a charter school's forms: district 61004 gives
    // four, district 10074 adds 47, 49 and 55, and the same school as the first with the flag off
    // gets none.
    const GroupCase cases[] = {
        {"county office, its own LEA", 2, 7, 10074, 0, false, 1, kCoeForms},
        {"county office, a district of its county: county-office forms too", 2, 7, 61001, 0, false, 1, kCoeForms},
        {"county auditor", 7, 7, 10074, 0, false, 1, kTaxForms},
        {"school district", 3, 7, 61003, 0, false, 2, kDistrictForms},
        {"SELPA", 5, 7, 10074, 790001, false, 1, kSelpaForms},
        {"charter school of a district", 4, 7, 61004, 730003, true, 1, kCharterSchoolForms},
        {"charter school of a county office (district code 10...)", 4, 7, 10074, 730001, true, 1, kCoeCharterForms},
        {"charter school, charter attendance not checked", 4, 7, 61004, 730003, false, 1, {}},
        {"no group of its own (6)", 6, 7, 10074, 0, false, 1, {}},
        {"district at the Annual period: a form of P-1 and P-2 only has none", 3, 7, 61003, 0, false, 3,
         without(kDistrictForms, 48)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each round, because allRows() counts the whole table and would include the
        // rows of the cases before.
        exec("delete from LEA_FORMS_STATUS");
        const GlobalParam& g = lea(c.logonGroup, c.county, c.district, c.school, c.period);
        EXPECT_EQ(InitializeFormsStatus(g, c.charterAttendanceChecked), static_cast<int>(c.expected.size()));
        EXPECT_EQ(formsWithRows(g), c.expected);
        // Only the current LEA, year and period get rows.
        EXPECT_EQ(allRows(), static_cast<int64_t>(c.expected.size()));
    }
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(FormsStatusRowsTest, ANewRowCarriesOnlyItsKeysAndTheUncorrectedMarks) {
    const GlobalParam& g = lea(3, 7, 61003, 0);
    InitializeFormsStatus(g, false);
    // The form number alone finds the row, since the table was emptied in SetUp and the one call
    // above filled it for a single LEA.
    auto rs = db().query("select * from LEA_FORMS_STATUS where FORM_NO = 21");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(CLng(rs->value("FISCAL_YEAR")), 2003);
    EXPECT_EQ(CLng(rs->value("PERIOD_ID")), 1);
    EXPECT_EQ(CLng(rs->value("COUNTY_ID")), 7);
    EXPECT_EQ(CLng(rs->value("SCHOOL_DISTRICT_ID")), 61003);
    EXPECT_EQ(CLng(rs->value("SCHOOL_ID")), 0);
    EXPECT_EQ(textOf(rs->value("PY_FORMS_CORRECTED")), "No");
    EXPECT_EQ(CLng(rs->value("PY_REASON_CODE")), 0);
    // A null is told apart from a stored 0 here: these columns have no value yet, while
    // PY_REASON_CODE above starts at a real 0.
    for (const char* column : {"NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "CERTIFICATE_NUMBER", "LAST_EDIT_CHECK_DATE",
                               "LAST_MODIFIED_DATE", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_TRUE(rs->value(column).isNull()) << column;
}

TEST_F(FormsStatusRowsTest, ExistingRowsStayAsTheyAreAndASecondRunAddsNothing) {
    const GlobalParam& g = lea(3, 7, 61003, 0);
    // The row has the keys of the current LEA but values a new row would not get ("Yes", 3 and a
    // note against "No", 0 and null), so overwriting it, or deleting and inserting it again, would
    // show below.
    exec("insert into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, "
         "CERTIFICATE_NUMBER, PY_FORMS_CORRECTED, PY_REASON_CODE, PY_CORRECTION_NOTE) "
         "values (2003, 1, 7, 61003, 0, 21, 4, -1, 'Yes', 3, 'late count')");
    // 24 district forms less the one already there gives 23 added rows.
    EXPECT_EQ(InitializeFormsStatus(g, false), static_cast<int>(kDistrictForms.size()) - 1);
    EXPECT_EQ(formsWithRows(g), kDistrictForms);
    auto rs = db().query("select * from LEA_FORMS_STATUS where FORM_NO = 21");
    EXPECT_EQ(textOf(rs->value("PY_FORMS_CORRECTED")), "Yes");
    EXPECT_EQ(CLng(rs->value("PY_REASON_CODE")), 3);
    EXPECT_EQ(textOf(rs->value("PY_CORRECTION_NOTE")), "late count");
    EXPECT_EQ(CLng(rs->value("NUM_RECORD")), 4);
    EXPECT_EQ(CLng(rs->value("CERTIFICATE_NUMBER")), -1);

    EXPECT_EQ(InitializeFormsStatus(g, false), 0);
    EXPECT_EQ(allRows(), static_cast<int64_t>(kDistrictForms.size()));
}

TEST_F(FormsStatusRowsTest, ARefusedInsertReachesTheErrorHandlerAndAddsNothing) {
    const GlobalParam& g = lea(3, 7, 61003, 0);
    // Form 110 stands in the middle of the district's list, with forms before and after it. The
    // final count of 0 therefore shows that one refused insert leaves no rows of the other 23
    // forms either.
    exec("create trigger refuse before insert on LEA_FORMS_STATUS when new.FORM_NO = 110 "
         "begin select raise(abort, 'refused'); end");
    // The answer has to be set before the call, because the message comes up while
    // InitializeFormsStatus runs.
    messages->answer(answer::Ignore);
    EXPECT_EQ(InitializeFormsStatus(g, false), 0);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_NE(messages->last().text.find("Initialize_Forms_status"), std::string::npos);
    EXPECT_EQ(allRows(), 0);
}

}  // namespace
}  // namespace forms_status_rows_test
