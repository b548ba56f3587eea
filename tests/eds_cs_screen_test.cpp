// The disadvantaged pupil screen of a charter through its real window, headless, on the demo
// charter (Ashgrove Discovery Charter) with its demo counts taken away: the save that records the form as checked,
// the Check/Save that never opens, and the delete that resets the form.
#include <QAction>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_screens.h"
#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"

namespace eds_cs_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kElementary;

namespace {

constexpr int32_t kDiscoveryCharter = 730002;

class EdsCsScreenTest : public corvanta::testing::ScreenFixture {
protected:
    EdsCsScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerCharterScreens();
        previousPrinter_ = setFormPrinter([this](GlobalParam&, const std::string& form, bool) { printed_.push_back(form); });
        selectDistrict(kElementary, "EDS_CS", 2);
        app().gGlobalParam.SchoolId = kDiscoveryCharter;
        app().gGlobalParam.SchoolName = "Ashgrove Discovery Charter";
        // The demo charter's counts go: the screen starts without a row.
        exec("delete from EDS_CS" + kContextWhere, contextKey());
        ensureStatusRow(48, kDiscoveryCharter);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        setFormPrinter(previousPrinter_);
    }
    Value status(const char* column) { return contextStatus(48, column); }
    Value stored(const char* column) {
        return scalar(std::string("select ") + column +
                          " from EDS_CS where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and "
                          "SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = ?",
                      {Value(kDiscoveryCharter)});
    }

    std::vector<std::string> printed_;
    FormPrinter previousPrinter_;
};

TEST_F(EdsCsScreenTest, SaveRecordsTheFormAsCheckedAndDeleteResetsIt) {
    // Counts of an earlier check, in the status row and in the context as the launcher reads them
    // from the forms list: the save of a form without edit rules clears them.
    exec("update LEA_FORMS_STATUS set NUM_ERROR = 3, NUM_WARNING = 2" + kContextWhere + " and FORM_NO = 48",
         contextKey());
    app().gGlobalParam.NumError = 3;
    app().gGlobalParam.NumWarning = 2;
    EntryScreenForm& s = open("EDS_CS");
    EXPECT_TRUE(s.windowTitle().endsWith(" \\ Ashgrove Discovery Charter")) << s.windowTitle().toStdString();
    EXPECT_EQ(s.config().pages[0].caption, "Additional Funding");
    EXPECT_EQ(s.config().pages[0].helpContext, 75);
    EXPECT_FALSE(s.button("cmdEditCheck")->isEnabled());
    EXPECT_FALSE(s.action("mnuFile_SaveAndCheck")->isEnabled());

    typeInto("PUPIL_FREE_MEAL", "7");
    typeInto("ENGLISH_LEARNERS", "5");
    EXPECT_FALSE(s.button("cmdEditCheck")->isEnabled());  // an edit opens no check
    click("cmdRecalculate");
    EXPECT_EQ(CLng(stored("PUPIL_FREE_MEAL")), 7);
    EXPECT_EQ(CLng(stored("ENGLISH_LEARNERS")), 5);
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(contextRows("EDS_CS"), 1);
    EXPECT_EQ(CLng(status("NUM_RECORD")), 1);
    EXPECT_EQ(CLng(status("NUM_ERROR")), 0);
    EXPECT_EQ(CLng(status("NUM_WARNING")), 0);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(textOf(status("LAST_EDIT_CHECK_DATE")), textOf(status("LAST_MODIFIED_DATE")));
    EXPECT_FALSE(status("CERTIFICATE_NUMBER").isNull());

    s.mnuFile_Print_Click();
    EXPECT_EQ(printed_, std::vector<std::string>{"EDS_CS"});

    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(contextRows("EDS_CS"), 0);
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_FALSE(s.button("cmdEditCheck")->isEnabled());
    messages->clear();
    s.mnuFile_Print_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    messages->clear();
    click("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});
}

}  // namespace

}  // namespace eds_cs_screen_test
