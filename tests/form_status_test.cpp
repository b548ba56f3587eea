// The form status table on the demo database: loading it into a context, the writes after save,
// check and delete, the dependencies between forms and the prerequisites of an edit check.
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/form_status.h"
#include "engines/interface/convert.h"
#include "support/neighbours.h"
#include "support/program_db_fixture.h"

namespace form_status_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

constexpr int32_t kCounty = 7, kDistrict = 61119, kYear = 2003;

class FormStatusTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        exec("DELETE FROM ATT_SD");  // the demo's saved form makes way: the cases count the rows they add
        gp.ReportYear = kYear;
        gp.ReportPeriod = 2;
        gp.CountyID = kCounty;
        gp.DistrictID = kDistrict;
        gp.SchoolId = 0;
        gp.FormNo = 21;
        gp.formname = "ATT_SD";
        app().gGlobalParam.FormNo = 21;
        // The status rows of the forms the cases write, of another county, another district, the
        // prior year and the earlier period, and of the district's later periods for the forms no other
        // period depends on: no write of the context may reach them.
        for (int f : {21, 110, 111, 112, 95, 45, 50, 41, 102, 88}) {
            const bool periods = f == 21 || f == 110 || f == 88;
            for (int32_t school : {0, 123}) {
                status(f, 2, school, "4", "1", "'2003-12-01 10:00:00'", "'2003-12-01 09:00:00'");
                addNeighbours(db(), "LEA_FORMS_STATUS",
                              kOtherCounty | kOtherDistrict | kPriorYear | kEarlierPeriods | (periods ? kLaterPeriods : 0u),
                              "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61119 AND "
                              "SCHOOL_ID = " + std::to_string(school) + " AND FORM_NO = " + std::to_string(f));
            }
        }
        exec("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND "
             "SCHOOL_DISTRICT_ID = 61119");
        neighboursBefore_ = neighbours();
    }
    void TearDown() override {
        EXPECT_EQ(neighbours(), neighboursBefore_) << "a status row of another LEA, period or year changed";
        ProgramDbFixture::TearDown();
    }
    std::string neighbours() {
        return rowsText(db(), "LEA_FORMS_STATUS",
                        "(SCHOOL_DISTRICT_ID = 61119 AND (COUNTY_ID = -7 OR FISCAL_YEAR = 2002 OR PERIOD_ID = 1 OR "
                        "(PERIOD_ID = 3 AND FORM_NO IN (21, 110, 88)))) OR SCHOOL_DISTRICT_ID = -61119");
    }
    // Puts a status row in place: counts and dates as SQL literals ("NULL" for none).
    void status(int32_t formNo, int32_t period, int32_t school, const char* numRecord, const char* numError,
                const char* checked, const char* modified, int32_t district = kDistrict) {
        exec("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND "
             "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
             {Value(kYear), Value(period), Value(kCounty), Value(district), Value(school), Value(formNo)});
        exec(std::string("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                         "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                         "LAST_MODIFIED_DATE, PY_REASON_CODE, PY_FORMS_CORRECTED) VALUES (?, ?, ?, ?, ?, ?, ") +
                 numRecord + ", " + numError + ", " + numError + ", " + checked + ", " + modified + ", 0, 'No')",
             {Value(kYear), Value(period), Value(kCounty), Value(district), Value(school), Value(formNo)});
    }
    // One column of a status row as text ("" for Null, "none" when the row is missing).
    std::string col(const char* column, int32_t formNo, int32_t period, int32_t school = 0) {
        const Value v = scalar(std::string("SELECT ") + column +
                                   ", 1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                                   "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                               {Value(kYear), Value(period), Value(kCounty), Value(kDistrict), Value(school),
                                Value(formNo)});
        return v.isEmpty() ? "none" : textOf(v);
    }
    GlobalParam gp;
    std::string neighboursBefore_;
};

TEST_F(FormStatusTest, OnFormOpenLoadsCountsAndDates) {
    gp.NumRecord = 9;
    gp.CertKey = 77;
    OnFormOpen(gp);  // no row
    EXPECT_EQ(gp.NumRecord, 0);
    EXPECT_TRUE(isZeroDate(gp.LastModifiedDate));
    EXPECT_EQ(textOf(Value(gp.EditCheckDate)), "12:00:00 AM");
    status(21, 2, 0, "NULL", "NULL", "NULL", "NULL");
    OnFormOpen(gp);
    EXPECT_EQ(gp.NumError, 0);
    EXPECT_TRUE(isZeroDate(gp.EditCheckDate));
    status(21, 2, 0, "3", "2", "'2004-01-05 10:00:00'", "'2004-01-05 09:00:00'");
    OnFormOpen(gp);
    EXPECT_EQ(gp.NumRecord, 3);
    EXPECT_EQ(gp.NumError, 2);
    EXPECT_EQ(textOf(Value(gp.EditCheckDate)), "1/5/2004 10:00:00 AM");
    EXPECT_EQ(gp.CertKey, 77);  // not touched

    std::vector<std::string> items;
    int prepared = 0;
    windowLinks().contactAddUserGroup = [&](const std::string& s) { items.push_back(s); };
    windowLinks().mainPrepareOnOpen = [&] { ++prepared; };
    app().gCaller = "New User";
    OnFormOpen(gp);
    EXPECT_EQ(items, (std::vector<std::string>{"School District", "Charter School"}));
    EXPECT_EQ(prepared, 0);
    app().gCaller = "frmMain";
    OnFormOpen(gp);
    EXPECT_EQ(prepared, 1);
    windowLinks() = WindowLinks{};
}

TEST_F(FormStatusTest, FirstSaveAddsTheRowAndTheCheckWritesItsTime) {
    gp.NumRecord = 1;
    gp.CertKey = -1330967271;
    gp.LastModifiedDate = Date::fromParts(2004, 1, 5, 9, 0, 0);
    gp.EditCheckDate = Date::fromParts(2004, 1, 5, 9, 0, 0);
    UpdateCOEFormsStatus(gp, false);
    EXPECT_EQ(col("PY_REASON_CODE", 21, 2), "0");
    EXPECT_EQ(col("PY_FORMS_CORRECTED", 21, 2), "No");
    EXPECT_EQ(col("CERTIFICATE_NUMBER", 21, 2), "-1330967271");
    EXPECT_EQ(col("LAST_EDIT_CHECK_DATE", 21, 2), "");
    EXPECT_EQ(col("LAST_MODIFIED_DATE", 21, 2), "1/5/2004 9:00:00 AM");
    EXPECT_EQ(col("NUM_RECORD", 21, 2), "1");
    EXPECT_EQ(col("NUM_ERROR", 21, 2), "0");  // the context's counts, none yet
    EXPECT_EQ(col("NUM_WARNING", 21, 2), "0");
    gp.NumError = 4;
    gp.NumWarning = 2;
    gp.NumRecord = 3;
    UpdateCOEFormsStatus(gp, true);
    EXPECT_EQ(col("NUM_RECORD", 21, 2), "3");
    EXPECT_EQ(col("NUM_ERROR", 21, 2), "4");
    EXPECT_EQ(col("NUM_WARNING", 21, 2), "2");
    EXPECT_EQ(col("CERTIFICATE_NUMBER", 21, 2), "-1330967271");
    // A save alone writes the key and the count, and leaves the check's counts as they were.
    gp.NumError = 0;
    gp.NumWarning = 0;
    gp.CertKey = 5;
    UpdateSavedFormStatus(gp);
    EXPECT_EQ(col("CERTIFICATE_NUMBER", 21, 2), "5");
    EXPECT_EQ(col("NUM_ERROR", 21, 2), "4");
    EXPECT_EQ(col("NUM_WARNING", 21, 2), "2");
    EXPECT_EQ(col("LAST_EDIT_CHECK_DATE", 21, 2), "1/5/2004 9:00:00 AM");
    // A context without dates keeps the stored ones.
    gp.LastModifiedDate = Date{};
    gp.EditCheckDate = Date{};
    UpdateCOEFormsStatus(gp, true);
    EXPECT_EQ(col("LAST_MODIFIED_DATE", 21, 2), "1/5/2004 9:00:00 AM");
    EXPECT_EQ(col("LAST_EDIT_CHECK_DATE", 21, 2), "1/5/2004 9:00:00 AM");
}

TEST_F(FormStatusTest, SmallSchoolFormsAreKeptPerDistrict) {
    app().gGlobalParam.FormNo = 110;
    gp.FormNo = 110;
    gp.SchoolId = 7;
    gp.NumRecord = 2;
    UpdateCOEFormsStatus(gp, false);
    EXPECT_EQ(col("NUM_RECORD", 110, 2, 0), "2");
    EXPECT_EQ(col("NUM_RECORD", 110, 2, 7), "none");
    gp.NumRecord = 3;
    UpdateFormStatus(gp);
    EXPECT_EQ(col("NUM_RECORD", 110, 2, 0), "3");
    EXPECT_EQ(col("NUM_RECORD", 110, 2, 7), "none");
}

TEST_F(FormStatusTest, DeleteResetsOrRewritesTheRow) {
    status(21, 2, 0, "3", "1", "'2004-01-05 10:00:00'", "'2004-01-05 09:00:00'");
    exec("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 2, PY_FORMS_CORRECTED = 'Yes', PY_CORRECTION_NOTE = 'n' WHERE "
         "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61119");
    gp.CertKey = 12;
    gp.NumRecord = 2;
    gp.LastModifiedDate = Date::fromParts(2004, 2, 1, 8, 30, 0);
    UpdateSetCOEFormsStatus(gp, false);
    EXPECT_EQ(col("CERTIFICATE_NUMBER", 21, 2), "12");
    EXPECT_EQ(col("NUM_RECORD", 21, 2), "2");
    EXPECT_EQ(col("LAST_MODIFIED_DATE", 21, 2), "2/1/2004 8:30:00 AM");
    EXPECT_EQ(col("NUM_ERROR", 21, 2), "1");
    UpdateSetCOEFormsStatus(gp, true);
    for (const char* c : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE",
                          "LAST_MODIFIED_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_EQ(col(c, 21, 2), "") << c;
    EXPECT_EQ(col("PY_REASON_CODE", 21, 2), "0");
    EXPECT_EQ(col("PY_FORMS_CORRECTED", 21, 2), "No");
}

TEST_F(FormStatusTest, SavingAFormClearsTheFormsThatDependOnIt) {
    // District attendance saved: the small-school forms and form 95 of the district lose their check.
    for (int f : {110, 111, 112, 95, 26}) status(f, 2, 0, "1", "0", "'2004-01-05 10:00:00'", "'2004-01-05 09:00:00'");
    StatusResetOnSave(gp, StatusEvent::Saved);
    for (int f : {110, 111, 112, 95}) {
        EXPECT_EQ(col("NUM_ERROR", f, 2), "") << f;
        EXPECT_EQ(col("LAST_EDIT_CHECK_DATE", f, 2), "") << f;
    }
    EXPECT_EQ(col("NUM_ERROR", 26, 2), "0");  // not a dependent form

    // Charter block grant at P-2: the Annual row with records is cleared to zero; without an Annual row nothing.
    gp.FormNo = 45;
    gp.SchoolId = 123;
    status(45, 3, 123, "2", "5", "'2004-06-01 10:00:00'", "'2004-06-01 09:00:00'");
    status(50, 2, 123, "1", "0", "'2004-01-05 10:00:00'", "'2004-01-05 09:00:00'");
    StatusResetOnSave(gp, StatusEvent::Saved);
    EXPECT_EQ(col("LAST_EDIT_CHECK_DATE", 50, 2, 123), "");
    EXPECT_EQ(col("NUM_ERROR", 50, 2, 123), "0");  // date only
    EXPECT_EQ(col("NUM_ERROR", 45, 3, 123), "5");  // the Annual row waits for the calculation
    StatusResetOnSave(gp, StatusEvent::CalculatedAfterSave);
    EXPECT_EQ(col("NUM_ERROR", 45, 3, 123), "0");
    EXPECT_EQ(col("LAST_EDIT_CHECK_DATE", 45, 3, 123), "");

    // Infant funding: P-1 clears P-2 and Annual rows that have records; the Annual period clears nothing.
    gp.FormNo = 102;
    gp.SchoolId = 0;
    status(102, 2, 0, "1", "3", "'2004-01-05 10:00:00'", "NULL");
    status(102, 3, 0, "NULL", "3", "'2004-01-05 10:00:00'", "NULL");
    gp.ReportPeriod = 3;
    StatusResetOnSave(gp, StatusEvent::Saved);
    EXPECT_EQ(col("NUM_ERROR", 102, 2), "3");
    gp.ReportPeriod = 1;
    StatusResetOnSave(gp, StatusEvent::Saved);
    EXPECT_EQ(col("NUM_ERROR", 102, 2), "0");
    EXPECT_EQ(col("NUM_ERROR", 102, 3), "3");  // no records there

    // County-office community school: rows with records to zero, rows without to null, any school.
    gp.FormNo = 88;
    gp.ReportPeriod = 2;
    status(88, 2, 0, "2", "4", "'2004-01-05 10:00:00'", "NULL");
    status(88, 2, 5, "0", "4", "'2004-01-05 10:00:00'", "NULL");
    status(88, 2, 6, "1", "4", "'2004-01-05 10:00:00'", "NULL");
    StatusResetOnSave(gp, StatusEvent::Deleted);
    EXPECT_EQ(col("NUM_ERROR", 88, 2, 0), "0");
    EXPECT_EQ(col("NUM_ERROR", 88, 2, 5), "");
    EXPECT_EQ(col("NUM_ERROR", 88, 2, 6), "0");  // a single record has records
}

TEST_F(FormStatusTest, SmallSchoolCheckNeedsAPassedDistrictAttendanceCheck) {
    gp.FormNo = 111;
    app().gGlobalParam.FormNo = 111;
    EXPECT_FALSE(EditCheckAllowed(gp));
    EXPECT_EQ(messages->last().text, "No records in Attendance School District.\r\nCannot process edit check(s) now.");
    EXPECT_EQ(col("NUM_RECORD", 111, 2), "0");  // the status row is written after the refusal
    // Saved at 10:05 after a check at 10:00: not passed.
    status(21, 2, 0, "1", "0", "'2004-01-05 10:00:00'", "'2004-01-05 10:05:00'");
    EXPECT_FALSE(EditCheckAllowed(gp));
    EXPECT_EQ(messages->last().text,
              "Attendance School District has not passed the edit check process.\r\nCannot process edit check(s) now.");
    status(21, 2, 0, "1", "0", "'2004-01-05 10:05:00'", "'2004-01-05 10:05:00'");
    EXPECT_TRUE(EditCheckAllowed(gp));
}

TEST_F(FormStatusTest, AnnualCheckOfTrackFormsNeedsAPassedSecondPeriod) {
    gp.FormNo = 41;
    gp.SchoolId = 123;
    gp.ReportPeriod = 3;
    gp.NumError = 6;
    EXPECT_TRUE(EditCheckAllowed(gp, true));  // no P-2 row at all: the check runs
    status(41, 2, 123, "1", "0", "'2004-01-05 10:00:00'", "'2004-01-05 10:05:00'");
    EXPECT_FALSE(EditCheckAllowed(gp));
    EXPECT_EQ(messages->last().text,
              "Prior period has not passed the edit check process.\r\nCannot process edit check(s) now.");
    EXPECT_EQ(gp.NumError, 0);
    EXPECT_EQ(col("NUM_ERROR", 41, 3, 123), "0");  // written before the message
    status(41, 2, 123, "NULL", "0", "NULL", "NULL");
    EXPECT_TRUE(EditCheckAllowed(gp, false));
    EXPECT_FALSE(EditCheckAllowed(gp, true));
    EXPECT_EQ(messages->last().text,
              "Data not available for second period. No data should be reported in the tracks.\r\n"
              "Cannot process edit check(s) now.");
    EXPECT_FALSE(AnnualSaveAllowed(gp, true));
    EXPECT_EQ(messages->last().text,
              "Data not available for second period. No data should be reported in the tracks.\r\n"
              "Cannot Save Record(s) now.");
    EXPECT_TRUE(AnnualSaveAllowed(gp, false));
}

TEST_F(FormStatusTest, InfantFundingJustificationApplies) {
    auto rs = db().query("SELECT 1 AS InAllocSDC1, 1 AS InOpSDC1, 2 AS InAllocSDC2, 2 AS InOpSDC2, "
                         "3 AS InAllocRs, NULL AS InOpRs, 2 AS InAllocDIS, ? AS InOpDIS",
                         {Value(int32_t{2})});
    EXPECT_FALSE(bTab4CheckPassed(*rs));
    rs = db().query("SELECT 1 AS InAllocSDC1, 1 AS InOpSDC1, 2 AS InAllocSDC2, 2 AS InOpSDC2, "
                    "3 AS InAllocRs, 3 AS InOpRs, 2 AS InAllocDIS, 3 AS InOpDIS");
    EXPECT_TRUE(bTab4CheckPassed(*rs));
}

TEST_F(FormStatusTest, CatalogueLookupAndNotes) {
    EXPECT_EQ(getFormDetails("att_sd"), 21);
    exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, 2, 7, 61119, 0, 'ATT_SD', 'a note')");
    exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, 1, 7, 61119, 0, 'ATT_SD', 'other period')");
    TolvNotesDeletion(2003, 61119, 7, 0, "Att_Sd", 2);
    EXPECT_EQ(textOf(scalar("SELECT count(*) FROM TOLV_FORM_NOTES WHERE FORM_NAME = 'ATT_SD'")), "1");
}

TEST_F(FormStatusTest, OnFormCloseKeysTheRowsAndWritesTheStatus) {
    exec("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 7, 61119, 0)");
    gp.LogonUserGroup = 3;
    gp.UserGroup = 3;
    std::optional<std::string> category;
    bool enabled = false;
    windowLinks().mainEnable = [&] { enabled = true; };
    windowLinks().mainRefreshForms = [&](std::optional<int32_t>, std::optional<std::string> c) { category = c; };
    OnFormClose(gp);
    EXPECT_EQ(gp.NumRecord, 1);
    EXPECT_FALSE(scalar("SELECT CERT_KEY FROM ATT_SD").isNull());
    EXPECT_EQ(col("CERTIFICATE_NUMBER", 21, 2), textOf(Value(gp.CertKey)));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(category, std::optional<std::string>("A"));
    windowLinks() = WindowLinks{};
}

TEST_F(FormStatusTest, StatusResetOfAFormWithoutRecords) {
    auto attSdRows = [&](int period) {
        return CLng(scalar("SELECT count(*) FROM ATT_SD WHERE PERIOD_ID = ?", {Value(int32_t(period))}));
    };
    for (int period : {1, 2})
        exec("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, ?, 7, 61119, 0)",
             {Value(int32_t(period))});
    int refreshed = 0, grids = 0, restored = 0;
    std::optional<std::string> category;
    windowLinks().mainRefreshLEAs = [&] { ++refreshed; };
    windowLinks().mainRefreshFormsGrid = [&] { ++grids; };
    windowLinks().mainRestoreLeaRow = [&] { ++restored; };
    windowLinks().mainRefreshForms = [&](std::optional<int32_t>, std::optional<std::string> c) { category = c; };
    GlobalParam& g = app().gGlobalParam;
    g.ReportYear = kYear;
    g.ReportPeriod = 2;
    g.CountyID = kCounty;
    g.DistrictID = kDistrict;

    // No status row: nothing changes but the lists are refreshed.
    g.UserGroup = 3;
    g.LogonUserGroup = 3;
    ValidateDeleteFormStatus(gp);
    EXPECT_EQ(attSdRows(2), 1);
    EXPECT_EQ(col("NUM_RECORD", 21, 2), "none");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(category, std::optional<std::string>("A"));
    EXPECT_EQ(restored, 0);

    // A saved form keeps its rows; its status row comes back fresh.
    status(21, 2, 0, "1", "2", "'2004-01-05 10:00:00'", "'2004-01-05 09:00:00'");
    exec("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 1, PY_FORMS_CORRECTED = 'Yes', CERTIFICATE_NUMBER = 5 WHERE "
         "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61119");
    ValidateDeleteFormStatus(gp);
    EXPECT_EQ(attSdRows(2), 1);
    for (const char* c : {"NUM_RECORD", "NUM_ERROR", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_EQ(col(c, 21, 2), "") << c;
    EXPECT_EQ(col("PY_FORMS_CORRECTED", 21, 2), "No");
    EXPECT_EQ(col("PY_REASON_CODE", 21, 2), "0");

    // Form 24 keeps its rows even when never saved.
    gp.FormNo = 24;
    status(24, 2, 0, "1", "0", "NULL", "NULL");
    ValidateDeleteFormStatus(gp);
    EXPECT_EQ(attSdRows(2), 1);
    gp.FormNo = 21;

    // Never saved: the form's rows of that period go, other periods stay.
    ValidateDeleteFormStatus(gp);
    EXPECT_EQ(attSdRows(2), 0);
    EXPECT_EQ(attSdRows(1), 1);

    // County office on the revenue-limit category: no list reload, only the grid; the LEA row is put back.
    g.UserGroup = 3;
    g.LogonUserGroup = 2;
    g.UserGroup = 2;
    category.reset();
    windowLinks().mainCoeAttendanceChecked = [] { return false; };
    windowLinks().mainCharterAttendanceChecked = [] { return false; };
    const int gridsBefore = grids;
    ValidateDeleteFormStatus(gp);
    EXPECT_FALSE(category.has_value());
    EXPECT_EQ(grids, gridsBefore + 1);
    EXPECT_EQ(restored, 0);  // (2, 2) is not a pair that puts the row back
    g.UserGroup = 3;
    ValidateDeleteFormStatus(gp);
    EXPECT_EQ(restored, 1);  // (2, 3)
    windowLinks() = WindowLinks{};
}

}  // namespace

}  // namespace form_status_test
