// The county-office community school and special-education ADA screen (form 88) through its real
// window, headless: a county office of the demo state with no rows and with rows for three
// districts of residence; moved through, added, typed, saved with the engine's totals, cancelled
// and deleted; checked on what the screen shows (position, buttons, residence header, blocked
// lines) and on what lands in ATTCOECCSE, the status row and the notes.
#include <set>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/help_launcher.h"
#include "core/twips.h"
#include "screens/county/county_screens.h"
#include "screens/county/coe_residence_screen.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"

namespace att_coe_cc_se_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

constexpr DemoDistrict kBrannochCoe = corvanta::testing::kCountyOffice;
constexpr int32_t kFormNo = 88;

struct Line {
    const char* line;
    const char* elem;
    const char* high;
    bool blockable;
};
const Line kLines[] = {
    {"A-1", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", true},
    {"A-2", "SpecialDayClassElementary", "SpecialDayClassHigh", true},
    {"A-3", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh", true},
    {"A-4", "SpEdNpNs56366Elem", "SpEdNpNs56366High", false},
    {"A-5", "SpEdExtYr56366Elem", "SpEdExtYr56366High", false},
    {"A-6", "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
     true},
    {"A-7", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
     "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", true},
};

class AttCoeCcSeScreenTest : public corvanta::testing::ScreenFixture {
protected:
    AttCoeCcSeScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerCountyScreens();
        previousDialog_ = setNewRecordDialog([this](GlobalParam&) {
            app().gNewRecKey1 = chosen_.first;
            app().gNewRecKey2 = chosen_.second;
        });
        previousPrinter_ = setFormPrinter([this](GlobalParam&, const std::string& form, bool) { printed_.push_back(form); });
        selectDistrict(kBrannochCoe, "AttCoeCcSe", 2);
        // The office's demo rows give way to each test's own.
        exec("delete from ATTCOECCSE" + kContextWhere, contextKey());
        ensureStatusRow(kFormNo);
        exec("update LEA_FORMS_STATUS set CERTIFICATE_NUMBER = null, NUM_RECORD = null, NUM_ERROR = null, "
             "NUM_WARNING = null, LAST_MODIFIED_DATE = null, LAST_EDIT_CHECK_DATE = null" + kContextWhere +
                 " and FORM_NO = 88",
             contextKey());
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        setFormPrinter(previousPrinter_);
        helpWindow().hide();
        app().gNewRecKey1 = app().gNewRecKey2 = 0;
        app().gResCountyID = app().gResSchoolDistrictID = 0;
    }

    void insertRow(int32_t resDistrict, double a1Elem) {
        exec("insert into ATTCOECCSE (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, CountyCommunitySchoolsElemantary) values (2003, 2, 7, 10074, 0, 7, ?, ?)",
             {Value(resDistrict), Value(a1Elem)});
        exec("update LEA_FORMS_STATUS set NUM_RECORD = (select count(*) from ATTCOECCSE where FISCAL_YEAR = 2003 and "
             "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = 2), LAST_MODIFIED_DATE = '2004-01-10 09:00:00' "
             "where FORM_NO = 88 and FISCAL_YEAR = 2003 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = 2");
    }
    QString position() { return screen().navigator()->findChild<QLineEdit*>("Text2")->text(); }
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    // Enabled state of First, Previous, Next, Last, Add New, Delete, Save.
    std::string buttons() {
        std::string s;
        RecordNavigator* n = screen().navigator();
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 n->cmdMoveFirst(), n->cmdMovePrevious(), n->cmdMoveNext(), n->cmdMoveLast(),
                 screen().button("cmdAddNew"), screen().button("cmdDelete"), screen().button("cmdRecalculate")})
            s += b->isEnabled() ? '1' : '0';
        return s;
    }
    // The open boxes of lines, as "E A-1" / "H A-7".
    std::set<std::string> openFields() {
        std::set<std::string> out;
        for (const Line& l : kLines) {
            if (field(l.elem)->isEnabled()) out.insert(std::string("E ") + l.line);
            if (field(l.high)->isEnabled()) out.insert(std::string("H ") + l.line);
        }
        return out;
    }
    Value stored(int32_t resDistrict, const std::string& column) {
        return scalar("select " + column + " from ATTCOECCSE where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = 2 and RES_SCHOOL_DISTRICT_ID = ?",
                      {Value(resDistrict)});
    }
    int64_t rows() {
        return contextRows("ATTCOECCSE");
    }
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
                                           "SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = 2 and SCHOOL_ID = 0 and FORM_NO = 88");
    }
    void addNew(int32_t county, int32_t district) {
        chosen_ = {county, district};
        click("cmdAddNew");
        chosen_ = {0, 0};
    }

    std::pair<int32_t, int32_t> chosen_{0, 0};
    std::vector<std::string> printed_;
    NewRecordDialog previousDialog_;
    FormPrinter previousPrinter_;
};

std::set<std::string> all(bool elem, bool high) {
    std::set<std::string> out;
    for (const Line& l : kLines) {
        if (elem || !l.blockable) out.insert(std::string("E ") + l.line);
        if (high || !l.blockable) out.insert(std::string("H ") + l.line);
    }
    return out;
}

TEST_F(AttCoeCcSeScreenTest, AnEmptyFormAddsARowWhoseTotalsTheSaveWritesAndRecordsTheCheck) {
    // Counts of an earlier check, in the status row and in the context as the launcher reads them
    // from the forms list: the save of a form without edit rules clears them.
    exec("update LEA_FORMS_STATUS set NUM_ERROR = 3, NUM_WARNING = 2" + kContextWhere + " and FORM_NO = 88",
         contextKey());
    app().gGlobalParam.NumError = 3;
    app().gGlobalParam.NumWarning = 2;
    EntryScreenForm& s = open("AttCoeCcSe");
    EXPECT_EQ(s.objectName(), "frmAttCoeCcSe");
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.page(0)->objectName(), "ctlAttCoeCcSe_11");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_EQ(buttons(), "0000100");
    EXPECT_FALSE(s.page(0)->isEnabled());

    // Add New then Cancel in the dialog keeps the empty state.
    messages->clear();
    addNew(0, 0);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(position(), " 0 of 0 ");

    addNew(7, 61001);
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblCountyID"), "07");
    EXPECT_EQ(label("lblCountyName"), "Brannoch");
    EXPECT_EQ(label("lblDistrictID"), "61001");
    EXPECT_EQ(label("lblDistrictName"), "Ashgrove Elementary School District");
    EXPECT_EQ(openFields(), all(true, false));  // grades K to 8: the high-school lines are blocked
    EXPECT_FALSE(field("TotalADAElementary")->isEnabled());

    const std::pair<const char*, const char*> typed[] = {
        {"CountyCommunitySchoolsElemantary", "12.5"},
        {"SpecialDayClassElementary", "3.25"},
        {"SpecialDayClassExtendedYearElementary", "0.75"},
        {"SpEdNpNs56366Elem", "1"},
        {"SpEdExtYr56366Elem", "0.5"},
        {"NonPublicSchoolsLicensedChildrenInstitutionElementary", "2"},
        {"NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "0.25"},
        {"SpEdNpNs56366High", "4"},
    };
    for (const auto& [column, text] : typed) typeInto(column, text);
    click("cmdRecalculate");

    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored(61001, "SCHOOL_ID"), Value(int32_t{0}));
    EXPECT_EQ(stored(61001, "RES_COUNTY_ID"), Value(int32_t{7}));
    EXPECT_EQ(stored(61001, "ResCountyName"), Value(std::string("Brannoch")));
    EXPECT_EQ(stored(61001, "ResSchoolDistName"), Value(std::string("Ashgrove Elementary School District")));
    EXPECT_EQ(stored(61001, "TotalADAElementary"), Value(20.25));
    EXPECT_EQ(stored(61001, "TotalADAHigh"), Value(4.0));
    EXPECT_FALSE(stored(61001, "CERT_KEY").isNull());
    EXPECT_EQ(shown("TotalADAElementary"), "20.25");
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(buttons(), "0000111");
    // The form has no edit check: Save records it as passed.
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{0}));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());

    // Check/Save does what Save does, without an edit check to run.
    exec("update LEA_FORMS_STATUS set LAST_EDIT_CHECK_DATE = null" + kContextWhere + " and FORM_NO = 88", contextKey());
    messages->clear();
    typeInto("SpEdExtYr56366Elem", "1.5");
    click("cmdEditCheck");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored(61001, "TotalADAElementary"), Value(21.25));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());

    // A residence the directory does not hold: no name shown, none stored, the high-school lines closed.
    addNew(7, 99999);
    EXPECT_EQ(position(), "2 of 2");
    EXPECT_EQ(label("lblDistrictID"), "99999");
    EXPECT_EQ(label("lblDistrictName"), "");
    EXPECT_EQ(openFields(), all(true, false));
    typeInto("SpEdNpNs56366Elem", "2");
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(stored(99999, "ResCountyName").isNull());
    EXPECT_TRUE(stored(99999, "ResSchoolDistName").isNull());
    EXPECT_EQ(stored(99999, "TotalADAElementary"), Value(2.0));

    // Help of the one page.
    s.action("mnuHelp_Help")->trigger();
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_79.html")) << helpWindow().currentFile().toStdString();
}

TEST_F(AttCoeCcSeScreenTest, EachResidenceBlocksTheLinesOfTheSpanItsDistrictDoesNotTeach) {
    insertRow(61001, 1);  // grades K to 8
    insertRow(61003, 2);  // grades 9 to 12
    insertRow(61004, 3);  // grades K to 12, here given as grades 8 and 9 alone: the edges of both spans
    insertRow(99999, 4);  // no school district of the directory
    exec("update QEL_LEAS set LOWEST_GRADE = 8, HIGHEST_GRADE = 9 where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004");
    open("AttCoeCcSe");
    EXPECT_EQ(position(), "1 of 4");
    EXPECT_EQ(buttons(), "0011111");

    struct Case {
        const char* district;
        const char* name;
        std::set<std::string> open;
    };
    const Case cases[] = {
        {"61001", "Ashgrove Elementary School District", all(true, false)},
        {"61003", "Coldwater Joint Union High School District", all(false, true)},
        {"61004", "Dunmere Unified School District", all(true, true)},
        {"99999", "", all(true, false)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].district);
        if (i > 0) click("cmdMoveNext");
        EXPECT_EQ(label("lblDistrictID"), cases[i].district);
        EXPECT_EQ(label("lblDistrictName"), cases[i].name);
        EXPECT_EQ(openFields(), cases[i].open);
    }
    EXPECT_EQ(buttons(), "1100111");

    // A blocked box keeps its value, shown grey, and the save keeps it.
    click("cmdMoveFirst");
    click("cmdMoveNext");
    EXPECT_EQ(position(), "2 of 4");
    EXPECT_FALSE(field("CountyCommunitySchoolsElemantary")->isEnabled());
    EXPECT_EQ(shown("CountyCommunitySchoolsElemantary"), "2.00");
    EXPECT_EQ(buttons(), "1111111");
    typeInto("SpEdNpNs56366Elem", "1.5");
    EXPECT_EQ(buttons(), "0000001");
    click("cmdRecalculate");
    EXPECT_EQ(stored(61003, "CountyCommunitySchoolsElemantary"), Value(2.0));
    EXPECT_EQ(stored(61003, "TotalADAElementary"), Value(3.5));
    EXPECT_EQ(position(), "2 of 4");
}

// Every box, line number and heading of the page where the form puts it: A-2's High School box and
// number a little below its Elementary box, the column headings as wide as their texts.
TEST_F(AttCoeCcSeScreenTest, ThePageStandsWhereTheFormPutsIt) {
    struct Placed {
        const char* line;
        const char* elem;
        const char* high;
        int top, highTop;
    };
    std::vector<Placed> lines;
    const int tops[] = {1620, 2040, 2505, 3000, 3480, 4035, 4470};
    for (size_t i = 0; i < std::size(kLines); ++i)
        lines.push_back({kLines[i].line, kLines[i].elem, kLines[i].high, tops[i], i == 1 ? 2064 : tops[i]});
    lines.push_back({"A-8", "TotalADAElementary", "TotalADAHigh", 5040, 5040});
    insertRow(61004, 1);
    EntryScreenForm& s = open("AttCoeCcSe");
    QWidget* canvas = s.page(0)->canvas();
    auto labelOf = [&](const char* name, const QString& text) -> QLabel* {
        for (QLabel* l : canvas->findChildren<QLabel*>(name))
            if (l->text() == text) return l;
        return nullptr;
    };
    for (const Placed& p : lines) {
        SCOPED_TRACE(p.line);
        ASSERT_NE(field(p.elem), nullptr);
        ASSERT_NE(field(p.high), nullptr);
        EXPECT_EQ(field(p.elem)->geometry(), twipsRect(6825, p.top, 1500, 300));
        EXPECT_EQ(field(p.high)->geometry(), twipsRect(8445, p.highTop, 1500, 300));
        QLabel* number = labelOf("lblFields1", p.line);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->pos(), QPoint(twips(6105), twips(p.highTop)));
    }
    for (QLabel* caption : canvas->findChildren<QLabel*>("lblFields")) EXPECT_EQ(caption->x(), twips(180));
    struct Heading {
        const char* name;
        const char* text;
        int left, top, width;
    };
    const Heading headings[] = {
        {"lblFieldsHE", "Elementary", 7095, 1260, 960},
        {"lblFieldsHH", "High School", 8670, 1260, 1050},
        {"lblFieldsHE", "County of Residence", 240, 360, 0},
        {"lblFieldsHH", "District of Residence", 240, 720, 0},
        {"lblCountyName", "Brannoch", 6840, 360, 0},
        {"lblDistrictName", "Dunmere Unified School District", 6840, 720, 0},
    };
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.text);
        QLabel* l = labelOf(h.name, h.text);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->pos(), QPoint(twips(h.left), twips(h.top)));
        if (h.width) EXPECT_EQ(l->width(), twips(h.width));
        EXPECT_TRUE(corvanta::testing::textWhole(l));
    }
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    EXPECT_TRUE(s.grab().save(folder + "/att_coe_cc_se.png"));
}

TEST_F(AttCoeCcSeScreenTest, AddNewRefusedOrCancelledKeepsTheRowsAndDeletingTheLastResetsTheStatus) {
    insertRow(61004, 3);
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 2, 7, 10074, 0, 'AttCoeCcSe', 'Pupils placed by the SELPA')");
    EntryScreenForm& s = open("AttCoeCcSe");
    EXPECT_EQ(position(), "1 of 1");

    // Add New, then Cancel: the row shown before comes back and the count stays.
    addNew(7, 61001);
    EXPECT_EQ(position(), "2 of 2");
    click("cmdCancel");
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblDistrictID"), "61004");
    EXPECT_FALSE(s.IsNewRecord());
    typeInto("SpEdNpNs56366High", "2");
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 1);

    // Print with changes pending is refused; after the save it prints.
    typeInto("SpEdNpNs56366High", "3");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});
    click("cmdCancel");
    EXPECT_EQ(shown("SpEdNpNs56366High"), "2.00");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(printed_, std::vector<std::string>{"ATTCOECCSE"});

    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_EQ(label("lblCountyID"), "");
    EXPECT_EQ(label("lblDistrictName"), "");
    for (const char* c : {"CERTIFICATE_NUMBER", "NUM_RECORD", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE"})
        EXPECT_TRUE(status(c).isNull()) << c;
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and "
                     "FORM_NAME = 'AttCoeCcSe'")
                  .longValue(),
              0);
    messages->clear();
    s.cmdDelete_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});
}

// Check/Save is never switched by the window: open on the empty screen, where it has nothing to
// save and stores nothing, and doing what Save does once there is a row to save.
TEST_F(AttCoeCcSeScreenTest, CheckSaveStaysOpenAndWithoutARowStoresNothing) {
    EntryScreenForm& s = open("AttCoeCcSe");
    auto open = [&](const char* state) {
        EXPECT_TRUE(s.button("cmdEditCheck")->isEnabled()) << state;
        EXPECT_TRUE(s.action("mnuFile_SaveAndCheck")->isEnabled()) << state;
    };
    open("empty");
    messages->clear();
    QTest::keyClick(&s, Qt::Key_K, Qt::ControlModifier);
    click("cmdEditCheck");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_FALSE(s.page(0)->isEnabled());

    addNew(7, 61001);
    open("adding");
    typeInto("SpEdNpNs56366Elem", "1");
    QTest::keyClick(&s, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored(61001, "TotalADAElementary"), Value(1.0));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    open("browsing");
}

// A delete that leaves rows writes their key and count with the context's time of the last save,
// which it leaves as it was.
TEST_F(AttCoeCcSeScreenTest, DeletingOneOfSeveralRowsKeepsTheTimeOfTheLastSave) {
    insertRow(61001, 1);
    insertRow(61004, 3);
    const Date saved = Date::fromParts(2004, 1, 10, 9, 0, 0);
    app().gGlobalParam.LastModifiedDate = saved;  // as the launcher reads it from the status row
    EntryScreenForm& s = open("AttCoeCcSe");
    EXPECT_EQ(position(), "1 of 2");
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblDistrictID"), "61004");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("LAST_MODIFIED_DATE"), Value(saved));
    EXPECT_EQ(s.GParam().LastModifiedDate, saved);
}

}  // namespace

}  // namespace att_coe_cc_se_screen_test
