// The charter community school and special-education ADA screen (form 47) through its real
// window, headless, for a county-operated charter of the demo state: rows keyed by the charter's
// school, added, typed, saved with the engine's totals and checked against the classroom-based
// rule; checked on what the screen shows and what lands in ATTCOECHCCSE and the status row.
#include <cstdlib>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/help_launcher.h"
#include "screens/charter/charter_screens.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"

namespace att_coe_ch_cc_se_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

constexpr DemoDistrict kBrannochCoe = corvanta::testing::kCountyOffice;
constexpr int32_t kCharter = 730007;  // Brannoch Juvenile Court Charter
constexpr int32_t kFormNo = 47;

class AttCoeChCcSeScreenTest : public corvanta::testing::ScreenFixture {
protected:
    AttCoeChCcSeScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerCharterScreens();
        previousDialog_ = setNewRecordDialog([this](GlobalParam&) {
            app().gNewRecKey1 = chosen_.first;
            app().gNewRecKey2 = chosen_.second;
        });
        previousViewer_ = setErrorReportViewer([this](const GlobalParam&, Recordset& errors) {
            for (errors.moveFirst(); !errors.eof(); errors.moveNext()) reported_.push_back(textOf(errors.value("Error_Msg")));
        });
        selectDistrict(kBrannochCoe, "AttCoeCHCcSe", 2);
        app().gGlobalParam.SchoolId = kCharter;
        app().gGlobalParam.SchoolName = "Brannoch Juvenile Court Charter";
        app().gGlobalParam.UserGroup = 4;
        // The charter's demo rows give way to the test's own.
        exec("delete from ATTCOECHCCSE" + kContextWhere, contextKey());
        ensureStatusRow(kFormNo, kCharter);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        setErrorReportViewer(previousViewer_);
        helpWindow().hide();
        app().gNewRecKey1 = app().gNewRecKey2 = 0;
        app().gResCountyID = app().gResSchoolDistrictID = 0;
    }

    QString position() { return screen().navigator()->findChild<QLineEdit*>("Text2")->text(); }
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    Value stored(int32_t resDistrict, const std::string& column) {
        return scalar("select " + column + " from ATTCOECHCCSE where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_ID = ? and "
                                           "RES_SCHOOL_DISTRICT_ID = ?",
                      {Value(kCharter), Value(resDistrict)});
    }
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
                                           "SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = 2 and SCHOOL_ID = ? and FORM_NO = 47",
                      {Value(kCharter)});
    }
    void addNew(int32_t county, int32_t district) {
        chosen_ = {county, district};
        click("cmdAddNew");
        chosen_ = {0, 0};
    }

    std::pair<int32_t, int32_t> chosen_{0, 0};
    std::vector<std::string> reported_;
    NewRecordDialog previousDialog_;
    ErrorReportViewer previousViewer_;
};
// The page where the form puts it: A-1's caption padded with its blanks, its reference wrapping
// onto the second line of its two-line label, and the High School boxes of 15 twips
// right of their column.
TEST_F(AttCoeChCcSeScreenTest, ThePageStandsWhereTheFormPutsIt) {
    const std::string a1 = "County Community Schools" + std::string(72, ' ') +
                           "[E.C. 1981(a); 1981(b)-SARB-referred; 1981(c)(1), (2) and (3)]";
    EntryScreenForm& s = open("AttCoeCHCcSe");
    QWidget* page = s.page(0);
    corvanta::testing::expectControlsPlaced(page, {
        {"lblFields", a1.c_str(), 120, 1380, 5400, 480},
        {"txtCountyCommunitySchoolsElemantary", nullptr, 6765, 1380, 1500, 300},
        {"txtCountyCommunitySchoolsHigh", nullptr, 8400, 1380, 1500, 300},
        {"txtSpecialDayClassHigh", nullptr, 8385, 2445, 1500, 300},
        {"txtClassSpecialDayClassExtendedYearHigh", nullptr, 8400, 3645, 1500, 300},
        {"txtClassSpecialDayClassExtendedYearElementary", nullptr, 6765, 3645, 1500, 300},
    });
    EXPECT_EQ(corvanta::testing::cutCaptions(page), std::vector<std::string>{});
    for (QLabel* l : page->findChildren<QLabel*>("lblFields")) {
        if (l->text() != QString::fromStdString(a1)) continue;
        // Two lines: the caption's words on the first, the reference on the second.
        const int line = l->fontMetrics().lineSpacing();
        EXPECT_GT(l->heightForWidth(l->width()), line);
        EXPECT_LT(l->heightForWidth(l->width()), 3 * line);
        const QFontMetrics m = l->fontMetrics();
        EXPECT_GT(m.horizontalAdvance(QString::fromStdString("County Community Schools" + std::string(72, ' ') + "[E.C.")),
                  l->width());
        EXPECT_LE(m.horizontalAdvance("[E.C. 1981(a); 1981(b)-SARB-referred; 1981(c)(1), (2) and (3)]"), l->width());
        EXPECT_EQ(l->toolTip(), QString::fromStdString(a1));
    }
    const char* folder = std::getenv("CORVANTA_RENDER_DIR");
    if (folder) EXPECT_TRUE(s.grab().save(QDir(folder).filePath("coe_ch_cc_se_page.png")));
}


TEST_F(AttCoeChCcSeScreenTest, TwoResidencesOfTheCharterAreSavedTotalledAndChecked) {
    EntryScreenForm& s = open("AttCoeCHCcSe");
    EXPECT_EQ(s.objectName(), "frmAttCoeCHCcSe");
    EXPECT_EQ(s.page(0)->objectName(), "ctlAttCoeCHCcSe_11");
    EXPECT_EQ(position(), " 0 of 0 ");

    addNew(7, 61003);
    EXPECT_EQ(label("lblCountyID"), "07");
    EXPECT_EQ(label("lblDistrictName"), "Coldwater Joint Union High School District");
    // No line closes by grade span: a high-school district of residence leaves every entry box open.
    EXPECT_TRUE(field("CountyCommunitySchoolsElemantary")->isEnabled());
    EXPECT_FALSE(field("TotalADAHigh")->isEnabled());
    EXPECT_FALSE(field("ClassTotalADAHigh")->isEnabled());
    const std::pair<const char*, const char*> typed[] = {
        {"CountyCommunitySchoolsHigh", "10.5"},     {"ClassCountyCommunitySchoolsHigh", "8"},
        {"SpecialDayClassHigh", "2.25"},            {"ClassSpecialDayClassHigh", "2.25"},
        {"SpEdExtYr56366High", "0.75"},             {"ClassNPSLCIHighExtended", "0"},
        {"NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "1"},
    };
    for (const auto& [column, text] : typed) typeInto(column, text);
    click("cmdRecalculate");
    EXPECT_EQ(stored(61003, "SCHOOL_ID"), Value(kCharter));
    EXPECT_EQ(stored(61003, "ResSchoolDistName"), Value(std::string("Coldwater Joint Union High School District")));
    EXPECT_EQ(stored(61003, "TotalADAHigh"), Value(14.5));
    EXPECT_EQ(stored(61003, "ClassTotalADAHigh"), Value(10.25));
    EXPECT_EQ(shown("TotalADAHigh"), "14.50");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());

    // A second residence with a classroom value above its line: the check finds it.
    addNew(7, 61001);
    EXPECT_EQ(position(), "2 of 2");
    typeInto("SpecialDayClassElementary", "3");
    typeInto("ClassSpecialDayClassElementary", "3.5");
    click("cmdEditCheck");
    EXPECT_EQ(position(), "2 of 2");
    EXPECT_EQ(stored(61001, "ClassTotalADAElementary"), Value(3.5));
    EXPECT_EQ(reported_.size(), 1u);
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{2}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());

    // Mended, the check passes.
    messages->clear();
    typeInto("ClassSpecialDayClassElementary", "2.5");
    click("cmdEditCheck");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data has passed the edit check process"});
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));

    s.action("mnuHelp_Help")->trigger();
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_144.html")) << helpWindow().currentFile().toStdString();
}

}  // namespace

}  // namespace att_coe_ch_cc_se_screen_test
