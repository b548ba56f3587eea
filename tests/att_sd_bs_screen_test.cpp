// The basic aid choice and transfer attendance screen through its real window, headless: districts
// of the demo state with no, one and three residence rows, moved through, added with Add New,
// typed, saved with the engine's totals, checked, cancelled, deleted and closed; checked on what
// the screen shows (position, buttons, residence header, open fields) and on what lands in
// ATT_SD_BS, the status row and the notes.
#include <set>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/district/att_sd_bs_pages.h"
#include "screens/district/residence_screen.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"

namespace att_sd_bs_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kUnified;

namespace {

// Kestrel holds two demo rows: residence 63001 (Juniper Flat, grades K-8) and residence 63003
// (Larkspur, grades 9-12). kKestrelRows spells out this district's keys as literals, so the two
// constants have to name the same district.
constexpr DemoDistrict kKestrel = corvanta::testing::kKestrelUnified;
// Kestrel's rows of the year and period the cases work in.
const std::string kKestrelRows =
    " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 41 and SCHOOL_DISTRICT_ID = 63002";
// Coldwater is the high school district with a single demo row, residence 61004. It serves where
// the district's own span decides, and where deleting one row empties the form.
constexpr DemoDistrict kColdwater = corvanta::testing::kHighSchool;
// Used for the status row of this form. Several SQL strings below, the refusing trigger among
// them, write 22 as a literal, so a change here has to be made there too.
constexpr int32_t kFormNo = 22;

// The columns of the two pages by line, elementary and high school.
struct Line {
    // Line label as the expected sets spell it; openFields puts "E " or "H " before it.
    const char* line;
    // Serves both as the name under which field() finds the box and, in the tests' queries, as a
    // column of ATT_SD_BS, so the spelling has to suit both, mixed-case names included.
    const char* elem;
    const char* high;
};
// openFields looks up both columns of each entry, so a name the screen does not have breaks every
// test that compares open fields. B-6, the totals line, is listed here but in neither open list: a
// total that became editable would show up as an extra entry.
const Line kLines[] = {
    {"A-1", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER"},
    {"A-2", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3"},
    {"A-3", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6"},
    {"A-4", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8"},
    {"A-5", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12"},
    {"A-6", "ELEM_REGSCHL_CONT", "HIGH_REGSCHL_CONT"},
    {"A-7", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP"},
    {"A-8", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME"},
    {"A-9", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS"},
    {"A-10", "SpEdSNF56836Elem", "SpEdSNF56836High"},
    {"A-11", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366"},
    {"A-12", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836"},
    {"A-13", "ELEM_SP_EDU_COMM", "HIGH_SP_EDU_COMM"},
    {"A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS"},
    {"A-15", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High"},
    {"A-16", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366"},
    {"A-17", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836"},
    {"B-1", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA"},
    {"B-2", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR"},
    {"B-3", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR"},
    {"B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY"},
    {"B-5", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL"},
    {"B-6", "ELEM_ADA_TOT", "HIGH_ADA_TOT"},
    {"B-7", "ELEM_GRADE1TO12_CUM_ADA", "HIGH_GRADE1TO12_CUM_ADA"},
};

// The open fields, as "E A-1" / "H B-7".
std::set<std::string> openAs(std::initializer_list<std::pair<char, std::vector<const char*>>> groups) {
    // A set, because the order in which the groups and lines are given must not matter in the
    // comparison. For example {'E', {"A-1", "B-7"}} becomes "E A-1" and "E B-7".
    std::set<std::string> out;
    for (const auto& [column, lines] : groups)
        for (const char* l : lines) out.insert(std::string(1, column) + " " + l);
    return out;
}

// The elementary lines open for a K-8 span. A-5 (grades 9 to 12), A-6, B-1 to B-5 and the total
// B-6 stay closed.
const std::vector<const char*> kElementaryOpen = {"A-1", "A-2", "A-3", "A-4", "A-7", "A-8", "A-9", "A-10", "A-11",
                                                  "A-12", "A-13", "A-14", "A-15", "A-16", "A-17", "B-7"};
// The high school lines open for a 9-12 span. A-1 to A-4, which belong to kindergarten through
// grade 8, and the total B-6 stay closed; A-7 to A-17 and B-7 stand in both lists.
const std::vector<const char*> kHighOpen = {"A-5",  "A-6",  "A-7",  "A-8",  "A-9",  "A-10", "A-11", "A-12",
                                            "A-13", "A-14", "A-15", "A-16", "A-17", "B-1",  "B-2",  "B-3",
                                            "B-4",  "B-5",  "B-7"};

// Replaces the two places where the screen would wait for a person or a printer, the new record
// dialog and the form printer, and gives the tests short readers for the two things they compare:
// what the window shows and what the tables hold.
class AttSdBsScreenTest : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor because the test framework runs it before SetUp, so the base class
    // already finds the value when it prepares the fixture.
    AttSdBsScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // Stands in for the dialog that asks for the residence. It returns at once and hands over
        // its answer as the real exchange does, through the two keys of the application state: the
        // county first, then the district. A pair of zeros means that the user cancelled.
        previousDialog_ = setNewRecordDialog([this](GlobalParam&) {
            ++dialogs_;
            app().gNewRecKey1 = chosen_.first;
            app().gNewRecKey2 = chosen_.second;
        });
        // Notes the form name and prints nothing, so a test can tell a print that went through
        // from one the screen refused with a message.
        previousPrinter_ = setFormPrinter([this](GlobalParam&, const std::string& form, bool) { printed_.push_back(form); });
    }
    // Both replacements capture this, so the earlier dialog and printer have to be back in place
    // before the fixture object goes away.
    void TearDown() override {
        ScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        setFormPrinter(previousPrinter_);
        helpWindow().hide();
        // The keys live in the application state and not in the fixture; a residence left there
        // could be taken for the answer of a later dialog.
        app().gNewRecKey1 = app().gNewRecKey2 = 0;
        app().gResCountyID = app().gResSchoolDistrictID = 0;
    }

    // Makes the district current for period 2 and sees that the form has a status row to write to.
    // The check test deletes that row and counts on this call to bring it back before its own
    // update. Call it before open, and before stored, rows or status, which take their keys from
    // the current district.
    void select(const DemoDistrict& d) {
        selectDistrict(d, "ATT_SD_BS", 2);
        ensureStatusRow(kFormNo);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    ResidenceScreen& screenOf() { return dynamic_cast<ResidenceScreen&>(screen()); }
    // The navigator's text box is compared letter by letter: an empty form reads " 0 of 0 " with a
    // space at each end, while a form with rows reads "1 of 3" without them.
    QString position() { return screen().navigator()->findChild<QLineEdit*>("Text2")->text(); }
    // Goes through QLineEdit itself to get the characters on display, such as "0.00", whatever
    // text() the field's own class may declare.
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }

    // Qt reports a widget as disabled when a parent is disabled, so a disabled page contributes
    // nothing here. Being on the hidden page makes no difference, which is why both pages can be
    // read without turning to them.
    std::set<std::string> openFields() {
        std::set<std::string> out;
        for (const Line& l : kLines) {
            if (field(l.elem)->isEnabled()) out.insert(std::string("E ") + l.line);
            if (field(l.high)->isEnabled()) out.insert(std::string("H ") + l.line);
        }
        return out;
    }
    // Enabled state of First, Previous, Next, Last, Add New, Delete, Save.
    std::string buttons() {
        // One digit for each button in the order given above, 1 for enabled. "0011111" is the
        // first of several rows: First and Previous are off, Next, Last, Add New, Delete and Save
        // are on. "0000001" leaves Save alone.
        std::string s;
        RecordNavigator* n = screen().navigator();
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 n->cmdMoveFirst(), n->cmdMovePrevious(), n->cmdMoveNext(), n->cmdMoveLast(),
                 screen().button("cmdAddNew"), screen().button("cmdDelete"), screen().button("cmdRecalculate")})
            s += b->isEnabled() ? '1' : '0';
        return s;
    }

    // Finds a row by its residence district within the current district; the residence county
    // takes no part in the key. The column name is joined into the text because SQL cannot bind a
    // name as a parameter, so pass literals.
    Value stored(int32_t resDistrict, const std::string& column) {
        return scalar("select " + column + " from ATT_SD_BS where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_ID = 0 and "
                                           "RES_SCHOOL_DISTRICT_ID = ?",
                      {Value(g().CountyID), Value(g().DistrictID), Value(resDistrict)});
    }
    // Counts what is stored, not what is on show: a row added on the screen is missing here until
    // it has been saved.
    int64_t rows() {
        return scalar("select count(*) from ATT_SD_BS where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                      "FISCAL_YEAR = 2003 and PERIOD_ID = 2",
                      {Value(g().CountyID), Value(g().DistrictID)})
            .longValue();
    }
    // Reads the status row of this form alone, by its form number; the other forms of the same
    // district have rows of their own in the table.
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = ? and "
                                           "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = 2 and SCHOOL_ID = 0 and FORM_NO = ?",
                      {Value(g().CountyID), Value(g().DistrictID), Value(kFormNo)});
    }
    // The answer has to be in place before the click, because the dialog runs within it.
    // Afterwards it goes back to zeros, so that a dialog opened by a later click counts as
    // cancelled and does not add the same residence again.
    void addNew(int32_t county, int32_t district) {
        chosen_ = {county, district};
        click("cmdAddNew");
        chosen_ = {0, 0};
    }
    // Types the entries in the order given and turns the page when a field is not visible. One
    // step is enough with two pages, whichever of them is on show.
    void fill(const std::vector<std::pair<std::string, const char*>>& entries) {
        for (const auto& [column, text] : entries) {
            if (!field(column)->isVisible()) {
                screen().ctlTabCombo1()->NextControl();
            }
            typeInto(column, text);
        }
    }
    // Pages count from 1 here, as the tab control numbers them, while page() on the form counts
    // from 0. Pass 1 or 2: the loop ends when the tab control reaches the index, and stepping on
    // from page 2 leads back to page 1.
    void showPage(int index) {
        while (screen().ctlTabCombo1()->CurrentIndex() != index) screen().ctlTabCombo1()->NextControl();
    }

    // Residence county and district that the next dialog answers with; zeros stand for Cancel.
    std::pair<int32_t, int32_t> chosen_{0, 0};
    int dialogs_ = 0;
    // Names of the forms handed to the printer, in order; it stays empty when a print is refused.
    std::vector<std::string> printed_;
    NewRecordDialog previousDialog_;
    FormPrinter previousPrinter_;
};

// Follows a form from no rows at all to its first saved row: the empty window, the refused
// actions, the new row, the save with its totals and the status row.
TEST_F(AttSdBsScreenTest, ADistrictWithoutRowsOpensEmptyAndAddNewPreparesTheFirstRow) {
    select(kUnified);
    EntryScreenForm& s = open("ATT_SD_BS");
    EXPECT_EQ(s.objectName(), "frmATT_SD_BS");
    EXPECT_EQ(s.windowTitle().toStdString(),
              "Court-Ordered Voluntary Pupil Transfer \\ FY 2003-04 \\ P-2 \\ Brannoch \\ Dunmere Unified School District");
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(s.page(0)->objectName(), "ctlATT_SD_BS_11");
    EXPECT_EQ(s.page(1)->objectName(), "ctlATT_SD_BS_22");
    EXPECT_EQ(s.ctlTabCombo1()->findChildren<QWidget*>().isEmpty(), false);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(position(), " 0 of 0 ");
    // With no row there is nothing to move to, delete or save, so Add New is the one button left.
    EXPECT_EQ(buttons(), "0000100");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_FALSE(s.page(1)->isEnabled());
    // The edit mode is already AddNew although no record has been begun; the disabled pages are
    // what keep the user from typing.
    EXPECT_EQ(s.EditMode(), "AddNew");
    EXPECT_EQ(shown("ELEM_REGSCHL_KINDER"), "0.00");
    EXPECT_EQ(label("LBLRESCOUNTYID"), "");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "");

    // Delete and a cancelled dialog on an empty window.
    messages->clear();
    // Calls the handler directly, since the Delete button is disabled here and a click on it would
    // not get this far.
    s.cmdDelete_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});
    messages->clear();
    // Cancelling leads back to the empty window with the same hint as on opening.
    addNew(0, 0);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(position(), " 0 of 0 ");

    // Page 2 on show: Add New brings page 1 back, enabled and zeroed, with the residence.
    s.ctlTabCombo1()->NextControl();
    messages->clear();
    addNew(7, 61001);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(position(), "1 of 1");
    // A new row holds the user until it is saved or cancelled: moving, adding and deleting are
    // off.
    EXPECT_EQ(buttons(), "0000001");
    EXPECT_TRUE(s.page(0)->isEnabled());
    EXPECT_TRUE(s.page(0)->isVisible());
    EXPECT_EQ(label("LBLRESCOUNTYID"), "07");
    EXPECT_EQ(label("LBLRESCOUNTYNAME"), "Brannoch");
    EXPECT_EQ(label("LBLRESSCHOOLDISTID"), "61001");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "Ashgrove Elementary School District");
    // Dunmere is unified: the residence district's span (K-8) opens the fields.
    EXPECT_EQ(openFields(), openAs({{'E', kElementaryOpen}}));
    // The span behind the open fields: kindergarten counts as grade 0, so K-8 is 0 to 8.
    EXPECT_EQ(s.GParam().GradeEditLow, 0);
    EXPECT_EQ(s.GParam().GradeEditHigh, 8);

    // Print of a row not yet saved.
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});

    // These six lines add up to the expected total: 12.5 + 30.25 + 20 + 8.75 + 1.5 + 0.5 = 73.5.
    // The two skilled nursing lines are among them so that a total leaving either out would fail.
    fill({{"ELEM_REGSCHL_KINDER", "12.5"}, {"ELEM_REGSCHL_GRADE1TO3", "30.25"}, {"ELEM_REGSCHL_GRADE4TO6", "20"},
          {"ELEM_REGSCHL_GRADE7TO8", "8.75"}, {"SpEdSNF56836Elem", "1.5"}, {"ExtSpEdSNF56836Elem", "0.5"}});
    showPage(2);
    // 59 is A-2 to A-4 without kindergarten, 30.25 + 20 + 8.75, the enrollment figure that gives
    // no finding. It is not part of the 73.5.
    typeInto("ELEM_GRADE1TO12_CUM_ADA", "59");
    click("cmdRecalculate");

    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored(61001, "RES_COUNTY_ID"), Value(int32_t{7}));
    // The names were not typed: the save stores the directory's names next to the residence ids.
    EXPECT_EQ(stored(61001, "RES_COUNTY_NAME"), Value(std::string("Brannoch")));
    EXPECT_EQ(stored(61001, "RES_SCHOOL_DISTRICT_NAME"), Value(std::string("Ashgrove Elementary School District")));
    EXPECT_EQ(stored(61001, "ELEM_ADA_TOT"), Value(73.5));
    EXPECT_EQ(stored(61001, "HIGH_ADA_TOT"), Value(0.0));
    EXPECT_FALSE(stored(61001, "CERT_KEY").isNull());
    EXPECT_EQ(shown("ELEM_ADA_TOT"), "73.50");
    EXPECT_EQ(position(), "1 of 1");
    // Once saved, the row can be deleted and another added, but a single row still leaves nowhere
    // to move.
    EXPECT_EQ(buttons(), "0000111");
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    // The status row carries the certificate number of the form as a whole, the same one the
    // screen holds in its parameters; CERT_KEY above belongs to the one row.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    // A save dates the modification but not a check, so the check date stays null until Edit Check
    // is run.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());

    // Help follows the page on show.
    for (const auto& [pageShown, topic] : {std::pair{1, "context_47.html"}, std::pair{2, "context_48.html"}}) {
        // The loop starts with page 2 on show, so the first step also proves that the topic
        // changes when the user goes back to page 1.
        showPage(pageShown);
        s.action("mnuHelp_Help")->trigger();
        EXPECT_TRUE(helpWindow().currentFile().endsWith(topic)) << helpWindow().currentFile().toStdString();
    }
}

TEST_F(AttSdBsScreenTest, RowsComeInResidenceOrderAndEachOpensTheFieldsOfItsSpan) {
    select(kKestrel);
    // A third row before the demo's two: a residence of another county, grades 7 to 12.
    exec("insert into ATT_SD_BS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, HIGH_REGSCHL_GRADE9TO12) "
         "values (2003, 2, 41, 63002, 0, 7, 61005, 'Brannoch', 'Tarnholm Unified School District', 4)");
    // The form is opened after the insert because the added row has to be there when the rows are
    // read. Residence county 7 comes before county 41, which makes it row 1 although it was stored
    // last.
    EntryScreenForm& s = open("ATT_SD_BS");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(position(), "1 of 3");
    EXPECT_EQ(buttons(), "0011111");
    EXPECT_EQ(label("LBLRESCOUNTYID"), "07");
    EXPECT_EQ(label("LBLRESSCHOOLDISTID"), "61005");
    // Kestrel takes the span of the residence, here 7 to 12. That reaches into both columns: on
    // the elementary side A-4 (grades 7 and 8) opens but A-1 to A-3 do not, and the lines without
    // grades open in both.
    EXPECT_EQ(openFields(), openAs({{'E', {"A-4", "A-7", "A-8", "A-9", "A-10", "A-11", "A-12", "A-13", "A-14", "A-15",
                                           "A-16", "A-17", "B-7"}},
                                    {'H', kHighOpen}}));

    click("cmdMoveNext");
    EXPECT_EQ(position(), "2 of 3");
    // The middle row is the one place where all four move buttons are on.
    EXPECT_EQ(buttons(), "1111111");
    EXPECT_EQ(label("LBLRESCOUNTYID"), "41");
    EXPECT_EQ(label("LBLRESCOUNTYNAME"), "Eldmoor");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "Juniper Flat Elementary School District");
    EXPECT_EQ(shown("ELEM_REGSCHL_GRADE1TO3"), "28.25");
    EXPECT_EQ(openFields(), openAs({{'E', kElementaryOpen}}));
    // Moving loads new figures and opens and closes fields, and none of that may count as an edit;
    // otherwise the row would lock as soon as it is shown.
    EXPECT_FALSE(s.IsDirty());

    click("cmdMoveLast");
    EXPECT_EQ(position(), "3 of 3");
    EXPECT_EQ(buttons(), "1100111");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "Larkspur Union High School District");
    EXPECT_EQ(openFields(), openAs({{'H', kHighOpen}}));

    click("cmdMovePrevious");
    click("cmdMoveFirst");
    EXPECT_EQ(position(), "1 of 3");

    // An edit locks the row until it is saved or cancelled; cancel shows the stored figures.
    typeInto("HIGH_REGSCHL_GRADE9TO12", "9");
    EXPECT_TRUE(s.IsDirty());
    // The same state as for a new row: with an unsaved edit on show, Save is the one button of the
    // seven still enabled.
    EXPECT_EQ(buttons(), "0000001");
    click("cmdCancel");
    EXPECT_FALSE(s.IsDirty());
    // The 4 of the inserted row is back in place of the typed 9, in the two-decimal form.
    EXPECT_EQ(shown("HIGH_REGSCHL_GRADE9TO12"), "4.00");
    EXPECT_EQ(buttons(), "0011111");
}

// The controls whose places the form gives, on both pages: the high-school column and the skilled
// nursing facility lines of page 1 with the headings over them, and every line of page 2. Labels
// that the form makes narrower than their texts grow to them where they stand.
TEST_F(AttSdBsScreenTest, BothPagesStandWhereTheFormPutsThem) {
    // Place of one entry box in twips, the unit of the form's own measures; page counts from 0.
    // Width and height are missing because all the boxes share them.
    struct Box {
        int page;
        const char* column;
        int left, top;
    };
    const Box boxes[] = {
        {0, "HIGH_REGSCHL_KINDER", 8445, 1440},
        {0, "HIGH_REGSCHL_GRADE1TO3", 8445, 1860},
        {0, "HIGH_REGSCHL_GRADE4TO6", 8445, 2310},
        {0, "HIGH_REGSCHL_GRADE7TO8", 8445, 2760},
        {0, "HIGH_REGSCHL_GRADE9TO12", 8445, 3210},
        {0, "HIGH_REGSCHL_CONT", 8445, 3660},
        {0, "HIGH_REGSCHL_OPP", 8445, 4110},
        {0, "HIGH_REGSCHL_HOME", 8445, 4530},
        {0, "HIGH_SP_EDU_SP_DAY_CLASS", 8445, 4950},
        {0, "SpEdSNF56836Elem", 6825, 5400},
        {0, "SpEdSNF56836High", 8445, 5400},
        {0, "HIGH_SP_EDU_NONPUB_56366", 8445, 6000},
        {0, "HIGH_SP_EDU_NONPUB_56836", 8445, 6420},
        {0, "HIGH_SP_EDU_COMM", 8445, 6840},
        {0, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", 8445, 7740},
        {0, "ExtSpEdSNF56836Elem", 6825, 8160},
        {0, "ExtSpEdSNF56836High", 8445, 8160},
        {0, "HIGH_EXT_YEAR_NONPUB_56366", 8445, 8640},
        {0, "HIGH_EXT_YEAR_NONPUB_56836", 8445, 9120},
        {1, "ELEM_REG_OCCU_ADA", 6820, 540},
        {1, "HIGH_REG_OCCU_ADA", 8440, 540},
        {1, "ELEM_ADULT_EDU_CONCURR", 6825, 1410},
        {1, "HIGH_ADULT_EDU_CONCURR", 8445, 1410},
        {1, "ELEM_ADULT_EDU_NOT_CONCURR", 6825, 1860},
        {1, "HIGH_ADULT_EDU_NOT_CONCURR", 8445, 1860},
        {1, "ELEM_ADULT_STU_18TH_FULL_STUDY", 6825, 2280},
        {1, "HIGH_ADULT_STU_18TH_FULL_STUDY", 8445, 2280},
        {1, "ELEM_ADULT_EDU_CORRECTIONAL", 6825, 2880},
        {1, "HIGH_ADULT_EDU_CORRECTIONAL", 8445, 2880},
        {1, "ELEM_ADA_TOT", 6825, 3510},
        {1, "HIGH_ADA_TOT", 8445, 3510},
        {1, "ELEM_GRADE1TO12_CUM_ADA", 6825, 3960},
        {1, "HIGH_GRADE1TO12_CUM_ADA", 8445, 3960},
    };
    // Place and size of one label in twips. The text is part of the key, since many labels share a
    // name such as lblFields.
    struct Label {
        int page;
        const char* name;
        const char* text;
        int left, top, width, height;
    };
    const Label labels[] = {
        {0, "lblFieldsH", "Regular Elementary and High School ADA", 180, 960, 7995, 330},
        {0, "lblFieldsHE", "Elementary", 6825, 960, 1500, 330},
        {0, "lblFieldsHH", "High School", 8445, 960, 1500, 330},
        {0, "lblFieldsH", "Extended Year ADA (Divisor 175)", 180, 7290, 2835, 195},
        {0, "lblFields1", "A-10", 6105, 5400, 600, 300},
        {0, "lblFields", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", 180, 5400, 4155, 195},
        {0, "lblFields1", "A-15", 6105, 8220, 600, 300},
        {0, "lblFields", "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", 180, 8220, 5070,
         195},
        {1, "lblFieldsHE", "Elementary", 6820, 300, 1500, 336},
        {1, "lblFieldsHH", "High School", 8440, 300, 1500, 336},
        {1, "lblFieldsH", "Classes for Adults ADA (Divisor 85/135/175)", 180, 960, 7995, 330},
        {1, "lblFields", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", 180, 540, 5805, 300},
        {1, "lblFields", "Concurrently Enrolled Secondary Students", 180, 1410, 5805, 330},
        {1, "lblFields", "Adults Enrolled, State Apportioned", 180, 1860, 5805, 420},
        {1, "lblFields",
         "Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since Their 18th Birthday, "
         "Participating in Full-Time Independent Study",
         180, 2280, 5805, 600},
        {1, "lblFields", "Adults in Correctional Facilities ADA", 180, 2880, 5805, 300},
        {1, "lblFields", "ADA Totals", 180, 3510, 810, 195},
        {1, "lblFields", "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A", 180, 3960,
         5805, 300},
        {1, "lblFields1", "B-1", 6100, 540, 600, 300},
        {1, "lblFields1", "B-2", 6105, 1410, 600, 300},
        {1, "lblFields1", "B-3", 6105, 1860, 600, 300},
        {1, "lblFields1", "B-4", 6105, 2280, 600, 300},
        {1, "lblFields1", "B-5", 6105, 2880, 600, 300},
        {1, "lblFields1", "B-6", 6105, 3510, 600, 300},
        {1, "lblFields1", "B-7", 6105, 3960, 600, 300},
    };
    select(kKestrel);
    EntryScreenForm& s = open("ATT_SD_BS");
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.column);
        QWidget* box = s.page(b.page)->field(b.column);
        ASSERT_NE(box, nullptr);
        // Each box is 1500 by 300 twips. twipsRect turns the place into pixels, so the comparison
        // is exact in the unit Qt lays out in.
        EXPECT_EQ(box->geometry(), twipsRect(b.left, b.top, 1500, 300));
    }
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        QLabel* found = nullptr;
        // The name alone finds several labels on a page, so the text picks out the one meant. The
        // texts have to match to the letter, or the assertion below stops the test.
        for (QLabel* c : s.page(l.page)->canvas()->findChildren<QLabel*>(l.name))
            if (c->text() == l.text) found = c;
        ASSERT_NE(found, nullptr);
        corvanta::testing::expectLabelPlaced(found, l.left, l.top, l.width, l.height);
    }
    // Pictures to look at: both canvases whole.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(s.page(i)->canvas()->grab().save(folder + QString("/att_sd_bs_page%1.png").arg(i + 1)));
}

// For a district that is not unified the span is its own. The residence was the deciding one for
// Dunmere and Kestrel; here residences of other spans leave the open fields as they are.
TEST_F(AttSdBsScreenTest, AHighSchoolDistrictEntersByItsOwnSpanWhateverTheResidence) {
    select(kColdwater);
    EntryScreenForm& s = open("ATT_SD_BS");
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(buttons(), "0000111");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "Dunmere Unified School District");
    EXPECT_EQ(openFields(), openAs({{'H', kHighOpen}}));

    // A residence of grades K-8 changes nothing; one without an open directory row is saved
    // without names.
    addNew(7, 61001);
    // The unsaved row already counts in the position; cancelling below takes it out again and
    // returns to the stored row.
    EXPECT_EQ(position(), "2 of 2");
    EXPECT_EQ(openFields(), openAs({{'H', kHighOpen}}));
    click("cmdCancel");
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_EQ(position(), "1 of 1");

    addNew(7, 69999);
    EXPECT_EQ(label("LBLRESSCHOOLDISTID"), "69999");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "");
    typeInto("HIGH_REGSCHL_GRADE9TO12", "3");
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 2);
    // The missing name is stored as null and not as an empty text, although the label simply shows
    // nothing.
    EXPECT_TRUE(stored(69999, "RES_SCHOOL_DISTRICT_NAME").isNull());
    EXPECT_EQ(stored(69999, "HIGH_ADA_TOT"), Value(3.0));
    EXPECT_EQ(position(), "2 of 2");
}

// Each pass builds the form from nothing in two visits, first a saved high school row, then an
// elementary row that is stored by the check itself. The two passes differ in one typed figure,
// the enrollment in B-7.
TEST_F(AttSdBsScreenTest, SaveAndCheckTotalTheRowAndRecordTheCheckOfCumulativeEnrollment) {
    struct Case {
        const char* what;
        const char* elemEnrollment;
        int errors;
    };
    // A-2 to A-4 add up to 30.25 + 20 + 8.75 = 59. An enrollment of 59 is accepted, 58 is below
    // the attendance and gives one finding.
    const Case cases[] = {{"B-7 equal to A-2 to A-4", "59", 0}, {"B-7 one below", "58", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without these deletes the second pass would meet the rows and the status of the first.
        exec("delete from ATT_SD_BS" + kKestrelRows);
        exec("delete from LEA_FORMS_STATUS" + kKestrelRows + " and FORM_NO = 22");
        select(kKestrel);
        // A check date known in advance shows two things: the plain save must leave it alone, and
        // the check must replace it.
        exec("update LEA_FORMS_STATUS set LAST_EDIT_CHECK_DATE = '2004-01-10 09:00:00'" + kKestrelRows +
                 " and FORM_NO = 22");
        messages->clear();
        // Starts at -1 so that a viewer never called cannot be mistaken for a report of no rows.
        int reported = -1;
        setErrorReportViewer([&](const GlobalParam&, Recordset& rows) { reported = rows.recordCount(); });
        open("ATT_SD_BS");
        addNew(41, 63003);
        // The high-school column of a 9-12 residence.
        fill({{"HIGH_REGSCHL_GRADE9TO12", "40"}, {"HIGH_REGSCHL_CONT", "3.25"}, {"SpEdSNF56836High", "0.75"}});
        showPage(2);
        fill({{"HIGH_REG_OCCU_ADA", "2.5"}, {"HIGH_ADULT_EDU_NOT_CONCURR", "1.25"}, {"HIGH_GRADE1TO12_CUM_ADA", "40"}});
        click("cmdRecalculate");
        // A stored high-school kindergarten figure enters no total.
        exec("update ATT_SD_BS set HIGH_REGSCHL_KINDER = 9" + kKestrelRows);
        // The figure was changed behind the screen's back, so the form is closed and opened again
        // to read it.
        ASSERT_TRUE(closeScreen());
        EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), Value(Date::fromParts(2004, 1, 10, 9, 0, 0)));

        open("ATT_SD_BS");
        addNew(41, 63001);
        fill({{"ELEM_REGSCHL_KINDER", "12.5"}, {"ELEM_REGSCHL_GRADE1TO3", "30.25"}, {"ELEM_REGSCHL_GRADE4TO6", "20"},
              {"ELEM_REGSCHL_GRADE7TO8", "8.75"}, {"SpEdSNF56836Elem", "1.5"}, {"ExtSpEdSNF56836Elem", "0.5"}});
        showPage(2);
        typeInto("ELEM_GRADE1TO12_CUM_ADA", c.elemEnrollment);
        messages->clear();
        // No save comes before this click: the new row and its total are in the table afterwards
        // because the check stores the row first.
        click("cmdEditCheck");
        // The viewer refers to the local variable of this pass, so it is taken away before that
        // goes out of scope.
        setErrorReportViewer(nullptr);

        EXPECT_EQ(stored(63001, "ELEM_ADA_TOT"), Value(73.5));
        // With the kindergarten figure counted in, the total would be 56.75. The 9 itself stays
        // stored, as the next line shows.
        EXPECT_EQ(stored(63003, "HIGH_ADA_TOT"), Value(47.75));
        EXPECT_EQ(stored(63003, "HIGH_REGSCHL_KINDER"), Value(9.0));
        EXPECT_EQ(screen().GParam().NumError, c.errors);
        EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{c.errors}));
        EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{2}));
        EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(screen().GParam().CertKey));
        // The check has put its own date in place of the planted one, with or without findings.
        EXPECT_NE(status("LAST_EDIT_CHECK_DATE"), Value(Date::fromParts(2004, 1, 10, 9, 0, 0)));
        if (c.errors == 0)
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data has passed the edit check process"});
        else
            EXPECT_EQ(reported, 1);
        // The row just added stays on show, after the rows read when the screen opened.
        EXPECT_EQ(position(), "2 of 2");
        // Another form's status row is left alone.
        EXPECT_TRUE(scalar("select count(*) from LEA_FORMS_STATUS where COUNTY_ID = 41 and SCHOOL_DISTRICT_ID = 63002 "
                           "and FORM_NO <> 22 and LAST_MODIFIED_DATE is not null")
                        .longValue() == 0);
        ASSERT_TRUE(closeScreen());
    }
}

// The demo's saved form: a save without a change writes the same figures and keys again, with no
// findings and the date of the last check kept; a check whose engine is missing records nothing.
TEST_F(AttSdBsScreenTest, ASaveWithoutChangeKeepsTheDemoKeysAndAMissingCheckRecordsNothing) {
    select(kKestrel);
    EntryScreenForm& s = open("ATT_SD_BS");
    // Plants a wrong count, so that the zero expected after the save can only come from the save
    // itself.
    exec("update LEA_FORMS_STATUS set NUM_ERROR = 2" + kKestrelRows + " and FORM_NO = 22");
    click("cmdMoveLast");
    click("cmdRecalculate");
    // Fixed numbers from the demo state: they hold as long as the stored figures and the way the
    // keys are formed stay the same. The keys are signed 32-bit values, so a negative one is
    // normal. Row 63001 is included though the screen stands on the other row.
    EXPECT_EQ(stored(63001, "CERT_KEY"), Value(int32_t{-1937978753}));
    EXPECT_EQ(stored(63003, "CERT_KEY"), Value(int32_t{747312752}));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(int32_t{1877151075}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{2}));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), Value(Date::fromParts(2004, 4, 16, 10, 20, 0)));
    EXPECT_NE(status("LAST_MODIFIED_DATE"), Value(Date::fromParts(2004, 4, 16, 10, 15, 0)));
    EXPECT_EQ(position(), "2 of 2");

    // The name of the check engine is held in a shared setting. It is changed just for this one
    // click and put back at once, so that later checks find their engine again.
    gValidateProgID() = "Missing.clsValidate";
    typeInto("HIGH_REGSCHL_GRADE9TO12", "36");
    messages->clear();
    click("cmdEditCheck");
    gValidateProgID() = "Quillon.clsValidate";
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot create validation object"});
    // The row was saved before the check failed: raising A-5 from 35.5 to 36 gives 36 + 5.5 from
    // the other lines = 41.5. The certificate number follows, while the date of the last check
    // does not move.
    EXPECT_EQ(stored(63003, "HIGH_ADA_TOT"), Value(41.5));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), Value(Date::fromParts(2004, 4, 16, 10, 20, 0)));
    EXPECT_FALSE(s.IsDirty());
}

// Deletes in three steps: refused by the user, then one of two rows, then the last. Just the last
// one clears the status values and the note.
TEST_F(AttSdBsScreenTest, DeleteKeepsTheFormKeyedAndTheLastDeleteResetsStatusAndNotes) {
    select(kKestrel);
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, FORM_NOTE) "
         "values (2003, 2, 41, 63002, 0, 'ATT_SD_BS', 'Transfers agreed with Juniper Flat')");
    EntryScreenForm& s = open("ATT_SD_BS");
    ASSERT_EQ(rows(), 2);

    // Answers are queued before the click, because the message is asked and answered while the
    // click is still running.
    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(messages->last().title, "Delete?");

    click("cmdMoveLast");
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    // Either kind of missing value will do here; the point is that no row of residence 63003 is
    // left.
    EXPECT_TRUE(stored(63003, "COUNTY_ID").isEmpty() || stored(63003, "COUNTY_ID").isNull());
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("LBLRESSCHOOLDISTID"), "63001");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    // The certificate number covers the rows left, so it has to be formed again after a delete and
    // agree with the screen's parameters.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    // The note belongs to the form and not to a row, so it stays as long as one row is left.
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'ATT_SD_BS' and COUNTY_ID = 41").longValue(), 1);

    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"Do you really want to delete?", "Click Add New to add a new record"}));
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_EQ(buttons(), "0000100");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(label("LBLRESCOUNTYID"), "");
    EXPECT_EQ(label("LBLRESCOUNTYNAME"), "");
    // The values of the status row return to null, as on a form not yet filled in; a count of 0
    // would not pass.
    for (const char* c : {"CERTIFICATE_NUMBER", "NUM_RECORD", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE"})
        EXPECT_TRUE(status(c).isNull()) << c;
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'ATT_SD_BS' and COUNTY_ID = 41").longValue(), 0);

    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    EXPECT_TRUE(printed_.empty());
}

// A delete is one write: when the status row or the notes refuse it, the row stays stored and on
// show, the status row and notes as they were, and the user is told.
TEST_F(AttSdBsScreenTest, ADeleteRefusedAnywhereLeavesTheRowStatusAndNotes) {
    // Each case makes one later write of the delete fail. The row, the status values and the note
    // are then compared with what was there before.
    struct Case {
        const char* what;
        const DemoDistrict* district;
        const char* trigger;
        const char* shownResidence;
        const char* position;
    };
    // Kestrel keeps a row after the delete, so the write that follows is the new certificate
    // number. Coldwater has just one row, so its delete goes on to the notes. In SQLite
    // raise(abort) undoes the failing statement alone, so the row already deleted comes back only
    // if the whole delete runs in one transaction.
    const Case cases[] = {
        {"the status row of the rows left", &kKestrel,
         "create trigger refuse before update of CERTIFICATE_NUMBER on LEA_FORMS_STATUS when old.FORM_NO = 22 "
         "begin select raise(abort, 'refused'); end",
         "63003", "2 of 2"},
        {"the notes of the last row", &kColdwater,
         "create trigger refuse before delete on TOLV_FORM_NOTES begin select raise(abort, 'refused'); end", "61004",
         "1 of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(*c.district);
        exec("insert or replace into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "FORM_NAME, FORM_NOTE) values (2003, 2, ?, ?, 0, 'ATT_SD_BS', 'Transfers agreed')",
             {Value(g().CountyID), Value(g().DistrictID)});
        const int64_t before = rows();
        const std::string certificate = textOf(status("CERTIFICATE_NUMBER")),
                          modified = textOf(status("LAST_MODIFIED_DATE"));
        // Guards the comparison further down: two empty dates would agree without proving
        // anything.
        ASSERT_FALSE(modified.empty());
        exec(c.trigger);
        EntryScreenForm& s = open("ATT_SD_BS");
        click("cmdMoveLast");
        messages->clear();
        // Two answers for two messages, in this order: Yes to the question, Ignore to the error
        // box that follows.
        messages->answer(answer::Yes).answer(answer::Ignore);
        click("cmdDelete");
        ASSERT_EQ(messages->texts().size(), 2u);
        EXPECT_EQ(messages->last().title, "Exception");
        EXPECT_NE(messages->last().text.find("refused"), std::string::npos);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(textOf(status("CERTIFICATE_NUMBER")), certificate);
        EXPECT_EQ(textOf(status("LAST_MODIFIED_DATE")), modified);
        EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'ATT_SD_BS' and COUNTY_ID = ? and "
                         "SCHOOL_DISTRICT_ID = ?",
                         {Value(g().CountyID), Value(g().DistrictID)})
                      .longValue(),
                  1);
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(label("LBLRESSCHOOLDISTID"), c.shownResidence);
        // The window has to stay usable after the refusal, so neither the page nor the form may be
        // left disabled.
        EXPECT_TRUE(s.page(0)->isEnabled());
        EXPECT_TRUE(s.isEnabled());
        // Both cases name their trigger refuse, so the next create would fail if this one were
        // still there.
        exec("drop trigger refuse");
        ASSERT_TRUE(closeScreen());
    }
}

// Covers the print of a saved form and the two answers to the question on closing: No drops the
// edit, Yes saves it with its totals.
TEST_F(AttSdBsScreenTest, ClosingAsksToSaveAnEditAndPrintTakesTheSavedForm) {
    select(kKestrel);
    EntryScreenForm& s = open("ATT_SD_BS");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed_, std::vector<std::string>{"ATT_SD_BS"});

    click("cmdMoveNext");  // the Larkspur row, 9-12
    typeInto("HIGH_REGSCHL_GRADE9TO12", "36");
    messages->answer(answer::No);
    ASSERT_TRUE(closeScreen());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_EQ(messages->last().title, "Save Data?");
    // The stored 35.5 shows that answering No wrote nothing of the typed 36.
    EXPECT_EQ(stored(63003, "HIGH_REGSCHL_GRADE9TO12"), Value(35.5));

    open("ATT_SD_BS");
    click("cmdMoveNext");
    typeInto("HIGH_REGSCHL_GRADE9TO12", "36");
    messages->clear();
    messages->answer(answer::Yes);
    ASSERT_TRUE(closeScreen());
    EXPECT_EQ(stored(63003, "HIGH_REGSCHL_GRADE9TO12"), Value(36.0));
    // Saving on close runs the totals as the Save button does: 36 in A-5 and 5.5 in the other
    // lines make 41.5.
    EXPECT_EQ(stored(63003, "HIGH_ADA_TOT"), Value(41.5));
    EXPECT_EQ(rows(), 2);
}

// The residence header on its own: ids with their directory names, and the empty text.
TEST_F(AttSdBsScreenTest, TheResidenceHeaderNamesTheCountyAndDistrictOfAnyOpenRow) {
    select(kKestrel);
    // The page is built without its screen, so the names can come only from the ids set below and
    // the directory.
    ResidencePage page(attSdBsRegularAdaPage(), ResidenceHeader{});
    // The label pads the county id to two digits, "05", while the getter returns the id as it was
    // set, "5".
    page.setRES_COUNTY_ID("5");
    EXPECT_EQ(page.countyId()->text(), "05");
    EXPECT_EQ(page.RES_COUNTY_ID(), "5");
    page.setRES_COUNTY_ID("41");
    EXPECT_EQ(page.countyName()->text(), "Eldmoor");
    page.setRES_SCHOOL_DISTRICT_ID("61003");
    EXPECT_EQ(page.districtName()->text(), "Coldwater Joint Union High School District");
    // An id without a directory row still shows, and the name of the district set before it is
    // cleared, so a wrong pair cannot stand on the page.
    page.setRES_SCHOOL_DISTRICT_ID("69999");
    EXPECT_EQ(page.districtId()->text(), "69999");
    EXPECT_EQ(page.districtName()->text(), "");
    page.setRES_COUNTY_ID("");
    EXPECT_EQ(page.countyId()->text(), "");
    EXPECT_EQ(page.countyName()->text(), "");
    // An empty text clears the labels but does not replace the id: the getter still returns the
    // last one set, "41". Code that needs to know whether a residence is on show cannot rely on
    // the getter for it.
    EXPECT_EQ(page.RES_COUNTY_ID(), "41");
}

}  // namespace

}  // namespace att_sd_bs_screen_test
