// The demo state's charter block grant forms through the loaded validation engine, as their screens
// hand them over: every demo form passes its edit check, and a figure broken on the demo rows
// gives exactly its rule's row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine_loader.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/params.h"
#include "support/demo_db.h"
#include "support/temp_dir.h"
#include "support/validate_fixture.h"

namespace validate_demo_block_grant_test {

using namespace corvanta;

namespace {

using corvanta::testing::readErrorRows;

class DemoBlockGrantForms : public ::testing::Test {
protected:
    void SetUp() override {
        path = corvanta::testing::makeDemoDatabase(dir.path());
        db = Database::open(path);
    }

    std::unique_ptr<Recordset> check(const std::string& code, Recordset& rows, Params* params) {
        std::string why;
        auto engine = EngineLoader(CORVANTA_APP_DIR).createValidate("Quillon.clsValidate", &why);
        if (!engine) throw std::runtime_error("the validation engine is not present: " + why);
        engine->setConnectionString(connectStringFor(path));
        std::string name = code;
        return engine->Validate(name, rows, params);
    }

    // The charter's rows of one period, every record type, as its screen opens them.
    std::vector<std::string> checkCharter(int school, int period) {
        auto rows = db->query("SELECT * FROM ATT_CS_BG_U WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND SCHOOL_ID = ?"
                              " ORDER BY RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO",
                              {Value(int32_t(period)), Value(int32_t(school))});
        EXPECT_FALSE(rows->eof()) << school << " at period " << period;
        return briefsOf(check("ATT_CS_BG_U", *rows, nullptr));
    }

    // The county office's one row, with the single-track option its days-of-operation page shows:
    // single track when the row has single-track days.
    std::vector<std::string> checkCounty(int school, int period) {
        auto rows = db->query("SELECT * FROM ATTCSBGCOE WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND SCHOOL_ID = ?",
                              {Value(int32_t(period)), Value(int32_t(school))});
        EXPECT_FALSE(rows->eof()) << school << " at period " << period;
        const Value days = rows->value("NumberOfSchDayST");
        Params params;
        params.Add("SingleTrack", Value(!days.isNull() && CDbl(days) > 0));
        return briefsOf(check("AttCsBgCoe", *rows, &params));
    }

    static std::vector<std::string> briefsOf(std::unique_ptr<Recordset> errors) {
        if (!errors) return {"no recordset"};
        std::vector<std::string> out;
        for (const auto& row : readErrorRows(*errors))
            out.push_back(row.lineName + " " + row.columnNo + " " + row.type + " " + row.fieldName + ": " + row.message +
                          " [" + row.whereClause + "]");
        return out;
    }

    corvanta::testing::TempDir dir;
    std::string path;
    std::shared_ptr<Database> db;
};

using Rows = std::vector<std::string>;

// The demo county's forms: the demo database's copies of them in another county double every
// figure, so their sums do not hold.
TEST_F(DemoBlockGrantForms, EveryDemoFormPassesItsEditCheck) {
    auto forms = db->query("SELECT DISTINCT SCHOOL_ID, PERIOD_ID FROM ATT_CS_BG_U WHERE COUNTY_ID = 7 ORDER BY 1, 2");
    int checked = 0;
    for (; !forms->eof(); forms->moveNext(), ++checked) {
        const int school = CLng(forms->value("SCHOOL_ID")), period = CLng(forms->value("PERIOD_ID"));
        EXPECT_EQ(checkCharter(school, period), Rows{}) << "ATT_CS_BG_U " << school << " at period " << period;
    }
    auto county = db->query("SELECT DISTINCT SCHOOL_ID, PERIOD_ID FROM ATTCSBGCOE WHERE COUNTY_ID = 7 ORDER BY 1, 2");
    for (; !county->eof(); county->moveNext(), ++checked) {
        const int school = CLng(county->value("SCHOOL_ID")), period = CLng(county->value("PERIOD_ID"));
        EXPECT_EQ(checkCounty(school, period), Rows{}) << "ATTCSBGCOE " << school << " at period " << period;
    }
    // The year-round charter at P-2 and Annual, the county office's charter at P-2 and Annual.
    EXPECT_GE(checked, 4);
}

// The year-round charter's Annual form runs the multi-track branch against its own P-2 rows: a
// track figure moved off the second period's sum, a track without days and a classroom-based
// figure above its total each give their row. Its days-of-operation record says it ceased
// operation (as every Annual record does), so line D-2 gives the short message.
TEST_F(DemoBlockGrantForms, YearRoundCharterAtAnnual) {
    db->execute("UPDATE ATT_CS_BG_U SET BG4to6ADA = 39.5, BNumberOfSchDayMT = 0 WHERE SCHOOL_ID = 730020 AND"
                " PERIOD_ID = 3 AND TYPE = 2");
    db->execute("UPDATE ATT_CS_BG_U SET ClassG7to81 = 45.5 WHERE SCHOOL_ID = 730020 AND PERIOD_ID = 3 AND TYPE = 11");
    const char* days = "Supplemental Hours and Days of Operation";
    // The records in key order: the non-resident record of Ashgrove, then Dunmere's resident and
    // days-of-operation records.
    EXPECT_EQ(checkCharter(730020, 3),
              (Rows{"A-8 A E ClassG7to81: Line A-8 must be less than or equal to line A-7 [Elementary and High School "
                    "and NPS/LCI - Non Resident]",
                    std::string("D-7 A E G4to61: The sum of ADA reported on line D-7 for all Tracks must equal the ADA on "
                                "lines A-5 + A-15 + A-25 + A-35 reported for the second period [") +
                        days + "]",
                    std::string("D-2 A E NumberOfSchDayMT: Number of school days cannot equal zero nor exceed the number "
                                "of days in a year [") +
                        days + "]"}));
}

// The county office's charter: a day count beyond the year at Annual, and an allocation that no
// longer adds up to the form.
TEST_F(DemoBlockGrantForms, CountyOfficeCharterAtAnnual) {
    db->execute("UPDATE ATTCSBGCOE SET NumberOfSchDayST = 400 WHERE SCHOOL_ID = 730021 AND PERIOD_ID = 3");
    db->execute("UPDATE ATTCSBGCOEADA SET Grades7to8Elementary = 11.75 WHERE SCHOOL_ID = 730021 AND PERIOD_ID = 3 AND"
                " RES_SCHOOL_DISTRICT_ID = 61001");
    const auto errors = checkCounty(730021, 3);
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].substr(0, errors[0].find(" [")),
              "A-7 A E Grades7to8Elementary(3): The sum of ADA allocated on line A-7 must equal the ADA on lines A-7 + "
              "A-17 + A-27 + A37");
    EXPECT_EQ(errors[1].substr(0, errors[1].find(" [")),
              "C-1 A E NumberOfSchDayST: Number of school days cannot equal zero nor exceed the number of days in a year");
}

}  // namespace

}  // namespace validate_demo_block_grant_test
