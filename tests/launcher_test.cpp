// The entry-screen launcher: the dispatch of every form name to its tests and window, and a click
// on the main window's entry-screen list, by column: the selection toggle, the prior-year
// correction reason and the launch of a screen for the current LEA, with the context it hands
// over, its messages and the lists put back afterwards. Screens not built yet are stood in for
// by small registered windows that record the context they loaded and close themselves.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "mainwin/launcher.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "mainwin/screen_dispatch.h"
#include "screens/district/district_screens.h"
#include "screens/framework/screen_registry.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"
#include "support/program_db_fixture.h"
#include "support/window_system.h"

namespace launcher_test {
using namespace corvanta;
using namespace corvanta::testing;
namespace {

using Kind = DispatchResult::Kind;

// ---------------------------------------------------------------- stand-in screens

struct Opened {
    std::string form;
    GlobalParam context;       // what the screen loaded
    bool enabled = false;      // the screen, while shown
    bool mainEnabled = true;   // the main window behind it, while shown
};

std::vector<Opened>& opened() {
    static std::vector<Opened> list;
    return list;
}

// Keeps a copy of the context given to load, so later changes to the program's context do not
// alter what is recorded.
class StandInScreen : public screens::ScreenWindow {
public:
    StandInScreen(std::string form, QWidget* parent) : ScreenWindow(parent), form_(std::move(form)) {}
    void load(const GlobalParam& context) override { context_ = context; }

protected:
    void showEvent(QShowEvent* e) override {
        ScreenWindow::showEvent(e);
        // A zero timer fires once control is back in the event loop, when the window is fully
        // shown and the caller has entered its modal loop. The state recorded is then the one a
        // user would meet, and accept() ends the loop so that the launch returns. Passing this as
        // context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            MainWindow* main = mainWindow();
            // Where there is no main window the last flag is recorded as true, so it tells
            // something only in tests that run with one.
            opened().push_back({form_, context_, isEnabled(), main ? main->isEnabled() : true});
            accept();
        });
    }

private:
    std::string form_;
    GlobalParam context_;
};

constexpr const char* kFundingModel = "SMALL SCHOOL FUNDING MODEL";

// Every form with a window gets a stand-in, the funding model its opener.
void registerStandIns(GlobalParam** handedToFundingModel = nullptr) {
    // The name is captured by value, since the factory runs long after this loop has ended.
    for (const auto& name : formNamesWithWindows()) {
        if (name == kFundingModel) continue;
        screens::registerScreen(name, [name](QWidget* parent) { return std::make_unique<StandInScreen>(name, parent); });
    }
    // There is no window to look at here, so both flags are simply true. The address of the
    // context is passed out as well as a copy, because a copy could not show whose object was
    // handed over. The pointer's target must outlive the opener; DispatchTest resets the openers
    // in TearDown.
    mainWindowOpeners().fundingModel = [handedToFundingModel](GlobalParam& gp) {
        opened().push_back({kFundingModel, gp, true, true});
        if (handedToFundingModel) *handedToFundingModel = &gp;
    };
}

using corvanta::testing::ModalWatcher;

// Joins the names in the order of opening, for example "ATT_SD_BS,ROCPSCHOOL", and gives an empty
// string when nothing opened. One comparison thus checks which screens opened, how many and in
// what order.
std::string openedForms() {
    std::string names;
    for (const auto& o : opened()) names += (names.empty() ? "" : ",") + o.form;
    return names;
}

// ---------------------------------------------------------------- the dispatch table

// The current LEA as the LEA list and the launcher leave it before the dispatch.
struct Lea {
    // The three numbers are the key of the directory row. The school is 0 for a district or county
    // office and set for a charter school or SELPA.
    int32_t county, district, school;
    int32_t userGroup;
    const char* districtType;  // as the list's row tracking holds it
};

constexpr Lea kAshgrove{7, 61001, 0, 3, "ELEM"};      // elementary, grades 0-8
constexpr Lea kBirchfield{7, 61002, 0, 3, "ELEM"};    // grades 0-6, migrant population, small district
constexpr Lea kColdwater{7, 61003, 0, 3, "HIGH"};     // grades 9-12, small ROC/P of type 2, basic aid choice, high-risk youth
constexpr Lea kDunmere{7, 61004, 0, 3, "UNIF"};       // attendance supplement
constexpr Lea kElmstead{7, 61005, 0, 3, "UNIF"};      // grades 7-12
constexpr Lea kGlenmoor{19, 62002, 0, 3, "HIGH"};     // a ROC/P that is not small
constexpr Lea kKestrel{41, 63002, 0, 3, "UNIF"};      // small ROC/P of type 3
constexpr Lea kIvelSprings{19, 62004, 0, 3, "UNIF"};  // all-charter district
constexpr Lea kBrannochCoe{7, 10074, 0, 2, "COUNTY OFFICE"};  // small ROC/P type 2, SELPA tax and ADA, high-risk youth
constexpr Lea kCorrisandeCoe{19, 10199, 0, 2, "COUNTY OFFICE"};
constexpr Lea kEldmoorCoe{41, 10413, 0, 2, "COUNTY OFFICE"};  // small ROC/P of type 3
constexpr Lea kDunmereAcademy{7, 61004, 730003, 4, "UNIFIED"};  // charter type 2, funding D
constexpr Lea kBrannochSelpa{7, 10074, 790001, 5, "SELPA AU"};  // its own unit, infant program
constexpr Lea kHarrowBaySelpa{19, 62003, 1990001, 5, "SELPA AU"};
// A key that the directory lacks. at() then leaves only the district code in texts, and the
// dispatch has no grades to read.
constexpr Lea kNoDirectoryRow{7, 99999, 0, 3, "UNIF"};

// Makes the directory unreadable: a test that reads it fails, one that does not read it answers.
constexpr const char* kDirectoryAway = "alter table QEL_LEAS rename to QEL_LEAS_AWAY";
constexpr const char* kDirectoryBack = "alter table QEL_LEAS_AWAY rename to QEL_LEAS";

// The rows are filled by position, so a case that needs a late field has to spell out the ones
// before it: "nullptr, 1, 0, true" means no change of the directory, period 1, the LEA's own
// group, directory unreadable.
struct DispatchCase {
    const char* what;
    const char* form;
    Lea lea;
    Kind expected;
    const char* sql = nullptr;  // a change of the directory before the launch
    int32_t period = 1;
    int32_t logonGroup = 0;     // 0: the LEA's own user group
    bool directoryAway = false; // the directory unreadable once the launcher has read its facts
};

// Works the dispatcher without a click on the list: at() prepares the context and the list texts,
// dispatch() asks for the decision and carries it out, and run() adds a case's changes to the
// directory around the two.
class DispatchTest : public ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        opened().clear();
        // The openers belong to the whole program, so each test starts from empty ones and leaves
        // empty ones behind.
        mainWindowOpeners() = MainWindowOpeners{};
        // Hands over the address of the member, so a test can see afterwards which context the
        // funding model was given.
        registerStandIns(&handed);
    }
    void TearDown() override {
        screens::clearScreenRegistry();
        mainWindowOpeners() = MainWindowOpeners{};
        opened().clear();
        ProgramDbFixture::TearDown();
    }

    // Returns the program's own context, not a copy. Every field that the dispatch tests vary is
    // set again here, since one test runs many cases through the same object.
    GlobalParam& at(const Lea& lea, int32_t period = 1, int32_t logonGroup = 0) {
        GlobalParam& g = app().gGlobalParam;
        g.ReportYear = 2003;
        g.ReportPeriod = period;
        g.CountyID = lea.county;
        g.DistrictID = lea.district;
        g.SchoolId = lea.school;
        g.UserGroup = lea.userGroup;
        // 0 stands for a logon by the LEA itself. The SELPA ADA case passes 3 for a county office
        // whose own group is 2, which separates who is logged on from whose row is picked.
        g.LogonUserGroup = logonGroup ? logonGroup : lea.userGroup;
        g.DistrictType = lea.districtType;
        // The widest grade range. A district whose directory grades are missing is expected to end
        // with exactly these values, 0 and 12.
        g.GradeEditLow = 0;
        g.GradeEditHigh = 12;
        g.SmallDistrict = false;
        // This reads the directory, so it has to run before a case renames the table away;
        // otherwise the failure would come from here and not from the test under examination.
        readDistrictFacts(g);
        // The LEA list's texts of the row: its district code and SELPA regions.
        texts = {{"district_id", std::to_string(lea.district)}};
        auto row = db().query(
            "select SELPA_AU_REGION, SELPA_DISTRICTREGION from QEL_LEAS where FISCAL_YEAR = 2003 and COUNTY_ID = ? "
            "and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ?",
            {Value(lea.county), Value(lea.district), Value(lea.school)});
        // The map was replaced just above, so for an LEA without a row the region texts are absent
        // and not left over from the previous case.
        if (!row->eof()) {
            texts["SELPA_AU_REGION"] = textOf(row->value("SELPA_AU_REGION"));
            texts["SELPA_ID"] = textOf(row->value("SELPA_DISTRICTREGION"));
        }
        return g;
    }

    // Only the decision comes from dispatchEntryScreen; opening the window is left to the caller
    // through r.show, which is empty when there is nothing to show. A column missing from texts
    // reads as an empty string, because operator[] inserts one.
    DispatchResult dispatch(const std::string& form, GlobalParam& g) {
        DispatchInput in{form, g, mainContext, [this](const std::string& c) { return texts[c]; }, nullptr};
        DispatchResult r = dispatchEntryScreen(in);
        if (r.show) r.show();
        return r;
    }

    // The order matters. The change of the directory comes first so that at() reads the changed
    // facts, and the table goes away only after that. It is renamed back before returning, so that
    // the caller's rollback and the next case find it under its own name.
    DispatchResult run(const DispatchCase& c) {
        if (c.sql) exec(c.sql);
        GlobalParam& g = at(c.lea, c.period, c.logonGroup);
        if (c.directoryAway) exec(kDirectoryAway);
        DispatchResult r = dispatch(c.form, g);
        if (c.directoryAway) exec(kDirectoryBack);
        return r;
    }

    // Kept apart from the context that at() fills, so a test can tell which of the two was passed
    // on.
    GlobalParam mainContext;
    GlobalParam* handed = nullptr;
    std::map<std::string, std::string> texts;
};


TEST_F(DispatchTest, EveryFormNameGoesToItsTestsAndWindow) {
    // Neighbouring rows often differ in one thing, which is then what decides. Ashgrove's small
    // elementary form opens in period 1 and is refused in period 3, and Birchfield opens in period
    // 3. Rows with the directory away expect an answer other than LookupFailed where the decision
    // must come without a query; the last row expects LookupFailed itself.
    const DispatchCase cases[] = {
        {"class size penalty, lowest grade 9", "BRL_SD_CSP_NEW", kColdwater, Kind::NotApplicable},
        {"class size penalty, lowest grade 8", "BRL_SD_CSP_NEW", kColdwater, Kind::Open,
         "update QEL_LEAS set LOWEST_GRADE = 8 where SCHOOL_DISTRICT_ID = 61003"},
        {"class size penalty, grades 0-6", "BRL_SD_CSP_NEW", kBirchfield, Kind::Open},
        {"class size penalty, grades missing", "BRL_SD_CSP_NEW", kColdwater, Kind::Open,
         "update QEL_LEAS set LOWEST_GRADE = null, HIGHEST_GRADE = null where SCHOOL_DISTRICT_ID = 61003"},
        {"small elementary, P-1, district not flagged", "BRL_SD_NSES_ADA", kAshgrove, Kind::Open},
        {"small elementary, Annual, district not flagged", "BRL_SD_NSES_ADA", kAshgrove, Kind::NotApplicable, nullptr, 3},
        {"small elementary, Annual, migrant district", "BRL_SD_NSES_ADA", kBirchfield, Kind::Open, nullptr, 3},
        {"small elementary, high school district", "BRL_SD_NSES_ADA", kColdwater, Kind::NotApplicable},
        {"small high school, elementary district: the small-school test is not asked", "BRL_SD_NSHS_ADA", kAshgrove,
         Kind::NotApplicable, nullptr, 1, 0, true},
        {"small high school, unified, Annual, not flagged", "BRL_SD_NSHS_ADA", kElmstead, Kind::NotApplicable, nullptr, 3},
        {"small continuation high school, Annual, without the small-school test", "BRL_SD_NSCHS_ADA", kColdwater, Kind::Open,
         nullptr, 3},
        {"small continuation high school, elementary district", "BRL_SD_NSCHS_ADA", kAshgrove, Kind::NotApplicable},
        {"funding model, unified", kFundingModel, kDunmere, Kind::Open},
        {"funding model, county office", kFundingModel, kBrannochCoe, Kind::NotApplicable},
        {"funding model, all-charter district", kFundingModel, kIvelSprings, Kind::NotApplicable},
        {"district attendance", "ATT_SD", kElmstead, Kind::Open},
        {"district attendance, all-charter district", "ATT_SD", kIvelSprings, Kind::Open},
        {"basic aid choice district", "ATT_SD_BS", kColdwater, Kind::Open},
        {"basic aid choice, other district", "ATT_SD_BS", kAshgrove, Kind::NotApplicable},
        {"attendance supplement district", "ATT_SD_SUPP", kDunmere, Kind::Open},
        {"attendance supplement, other district", "ATT_SD_SUPP", kAshgrove, Kind::NotApplicable},
        {"ROC/P handicapped, elementary district", "SE_SDCOE_ROCPH", kAshgrove, Kind::NotApplicable},
        {"ROC/P handicapped, high school district", "SE_SDCOE_ROCPH", kColdwater, Kind::Open},
        {"ROC/P handicapped, county office", "SE_SDCOE_ROCPH", kBrannochCoe, Kind::Open},
        {"GATE", "GATE", kAshgrove, Kind::Open},
        {"GATE, all-charter district", "GATE", kIvelSprings, Kind::Open},
        {"high-risk youth district", "HIGHRISKYOUTH", kColdwater, Kind::Open},
        {"high-risk youth county office", "HIGHRISKYOUTH", kBrannochCoe, Kind::Open},
        {"high-risk youth, other district", "HIGHRISKYOUTH", kAshgrove, Kind::NotApplicable},
        {"small ROC/P, county office, type 2", "ROCPSCHOOL", kBrannochCoe, Kind::Open},
        {"small ROC/P, county office, type 3", "ROCPSCHOOL", kEldmoorCoe, Kind::NotApplicable},
        {"small ROC/P, district, type 2", "ROCPSCHOOL", kColdwater, Kind::Open},
        {"small ROC/P, district, type 3", "ROCPSCHOOL", kKestrel, Kind::Open},
        {"small ROC/P, district, type 1", "ROCPSCHOOL", kColdwater, Kind::NotApplicable,
         "update QEL_LEAS set ROCP_TYPE = 1 where SCHOOL_DISTRICT_ID = 61003"},
        {"ROC/P that is not small", "ROCPSCHOOL", kGlenmoor, Kind::NotApplicable},
        {"charter disadvantaged pupils", "EDS_CS", kDunmereAcademy, Kind::Open},
        {"charter block grant", "ATT_CS_BG_U", kDunmereAcademy, Kind::Open},
        {"charter revenue limit, funding D", "ATT_CS_RL", kDunmereAcademy, Kind::NotApplicable},
        {"charter basic aid supplement", "CS_BA", kDunmereAcademy, Kind::Open},
        {"county-office charter block grant, type 2", "ATTCSBGCOE", kDunmereAcademy, Kind::NotApplicable},
        {"county program charter, type 2", "SCICS", kDunmereAcademy, Kind::NotApplicable},
        {"county-office charter community school, type 2", "ATTCOECHCCSE", kDunmereAcademy, Kind::NotApplicable},
        {"charter form for a district", "EDS_CS", kAshgrove, Kind::NotApplicable},
        {"county office attendance: no screen", "ATTCOE", kBrannochCoe, Kind::NothingToOpen},
        {"county community school, without a test", "ATTCOECCSE", kAshgrove, Kind::Open, nullptr, 1, 0, true},
        {"ROC/P local", "ROCPLOCAL", kBrannochCoe, Kind::NothingToOpen},
        {"county revenue limit form O", "COUNTYREVENUELIMITFORMO", kBrannochCoe, Kind::NothingToOpen},
        {"ROC/P school local revenue", "ROCPSCHOOLREVLOCAL", kBrannochCoe, Kind::NothingToOpen},
        {"cross-county revenue limit", "CROSSCTYREVLT", kBrannochCoe, Kind::NothingToOpen},
        {"district revenue limit K-12", "DISTRICTLIMITK12", kAshgrove, Kind::NothingToOpen},
        {"taxes", "TAX", kBrannochCoe, Kind::NothingToOpen},
        {"miscellaneous funds", "TAXMISC", kBrannochCoe, Kind::NothingToOpen},
        {"special education tax, county with SELPA tax", "SPEDTAXALLOC", kBrannochCoe, Kind::NothingToOpen},
        {"special education tax, county without", "SPEDTAXALLOC", kCorrisandeCoe, Kind::NotApplicable},
        {"SELPA ADA allocation, county office logon", "SELPAADAALLOC", kBrannochCoe, Kind::NothingToOpen},
        {"SELPA ADA allocation, county without", "SELPAADAALLOC", kCorrisandeCoe, Kind::NotApplicable},
        {"SELPA ADA allocation, district logon: no query", "SELPAADAALLOC", kBrannochCoe, Kind::NotApplicable, nullptr, 1, 3, true},
        {"cost pool", "SECOSTPOOL", kBrannochSelpa, Kind::Open},
        {"NPS/LCI", "SENPSLCI", kBrannochSelpa, Kind::Open},
        {"skilled nursing, SELPA with a county-office code", "SESNF", kBrannochSelpa, Kind::NotApplicable},
        {"skilled nursing, SELPA with a district code", "SESNF", kHarrowBaySelpa, Kind::NothingToOpen},
        {"infant funding, own unit with the program", "INFANTFUNDING", kBrannochSelpa, Kind::Open},
        {"infant funding, own unit without the program", "INFANTFUNDING", kBrannochSelpa, Kind::NotApplicable,
         "update QEL_LEAS set InfantProgram = 0 where SCHOOL_ID = 790001"},
        {"a name outside the table", "NOT_A_SCREEN", kAshgrove, Kind::UnderProcess},
        {"a test that cannot read the directory", "ATT_SD_BS", kColdwater, Kind::LookupFailed, nullptr, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + ": " + c.what);
        opened().clear();
        // Each case changes the directory for itself only.
        exec("savepoint dispatch_case");
        const DispatchResult r = run(c);
        // Rolling back to a savepoint undoes the changes but keeps the savepoint itself, so it is
        // released as well; otherwise one more would stay open after each case.
        exec("rollback to dispatch_case");
        exec("release dispatch_case");
        EXPECT_EQ(r.kind, c.expected);
        // Checks the window as well as the verdict: an Open must have shown exactly the form asked
        // for, and any other kind must have shown nothing.
        EXPECT_EQ(openedForms(), c.expected == Kind::Open ? std::string(c.form) : std::string());
        // The error text is expected with LookupFailed and with no other kind.
        EXPECT_EQ(r.error.empty(), c.expected != Kind::LookupFailed);
    }
}

TEST_F(DispatchTest, InfantFundingAsksNothingOfASelpaThatIsNotItsOwnUnit) {
    GlobalParam& g = at(kBrannochSelpa);
    // Gives the SELPA another region than the one in its SELPA_AU_REGION text, so it no longer
    // counts as its own unit. With the directory away, any query would turn the answer into
    // LookupFailed; NotApplicable shows that the two texts were enough.
    texts["SELPA_ID"] = "0702";
    exec(kDirectoryAway);
    EXPECT_EQ(dispatch("INFANTFUNDING", g).kind, Kind::NotApplicable);
}

TEST_F(DispatchTest, GradeFactsGoToTheScreenThatOpens) {
    struct {
        const char* what;
        const char* form;
        Lea lea;
        const char* sql;
        int16_t low, high;
        bool small;
    } const cases[] = {
        {"district attendance, grades 7-12", "ATT_SD", kElmstead, nullptr, 7, 12, false},
        {"district attendance, grades missing", "ATT_SD", kElmstead,
         "update QEL_LEAS set LOWEST_GRADE = null, HIGHEST_GRADE = null where SCHOOL_DISTRICT_ID = 61005", 0, 12, false},
        {"class size penalty, small district of grades 0-6", "BRL_SD_CSP_NEW", kBirchfield, nullptr, 0, 6, true},
        {"class size penalty, district not small", "BRL_SD_CSP_NEW", kAshgrove, nullptr, 0, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened().clear();
        // Unlike run(), the context is prepared before the directory is changed. The grades
        // expected below must therefore come from what the dispatch reads for itself.
        GlobalParam& g = at(c.lea);
        if (c.sql) exec(c.sql);
        ASSERT_EQ(dispatch(c.form, g).kind, Kind::Open);
        ASSERT_EQ(opened().size(), 1u);
        EXPECT_EQ(opened()[0].context.GradeEditLow, c.low);
        EXPECT_EQ(opened()[0].context.GradeEditHigh, c.high);
        EXPECT_EQ(opened()[0].context.SmallDistrict, c.small);
    }
    // A district without a directory row keeps what the launch began with.
    GlobalParam& g = at(kNoDirectoryRow);
    // Neither 3 nor 5 is a value that at() sets, so falling back to the range of 0 to 12 would
    // show up as a failure.
    g.GradeEditLow = 3;
    g.GradeEditHigh = 5;
    ASSERT_EQ(dispatch("ATT_SD", g).kind, Kind::Open);
    EXPECT_EQ(g.GradeEditLow, 3);
    EXPECT_EQ(g.GradeEditHigh, 5);
}

TEST_F(DispatchTest, FundingModelIsHandedTheMainWindowsOwnContext) {
    GlobalParam& g = at(kDunmere);
    mainContext.DistrictName = "Dunmere Unified School District";
    ASSERT_EQ(dispatch(kFundingModel, g).kind, Kind::Open);
    // Compares addresses, not contents: the opener must receive the main window's object itself,
    // so that what it changes there is seen by the main window.
    EXPECT_EQ(handed, &mainContext);
    // Without its window the form is still being built.
    mainWindowOpeners().fundingModel = nullptr;
    EXPECT_EQ(dispatch(kFundingModel, g).kind, Kind::UnderProcess);
}

TEST_F(DispatchTest, AFormWhoseScreenIsNotRegisteredIsStillBeingBuilt) {
    screens::clearScreenRegistry();
    GlobalParam& g = at(kAshgrove);
    EXPECT_EQ(dispatch("GATE", g).kind, Kind::UnderProcess);
    // The applicability still comes first.
    EXPECT_EQ(dispatch("HIGHRISKYOUTH", g).kind, Kind::NotApplicable);
    // A registered screen that cannot be built opens nothing.
    screens::registerScreen("GATE", [](QWidget*) -> std::unique_ptr<screens::ScreenWindow> { return nullptr; });
    // A factory that returns null is told apart from a missing one: the first gives NothingToOpen,
    // the second UnderProcess.
    EXPECT_EQ(dispatch("GATE", g).kind, Kind::NothingToOpen);
}

TEST_F(DispatchTest, EveryEntryScreenOfTheCatalogueHasItsRow) {
    const auto names = dispatchedFormNames();
    const std::set<std::string> table(names.begin(), names.end());
    // Takes each form marked for at least one of the four kinds of LEA. A form added to the
    // catalogue without a row in the dispatch table fails here under its own name.
    auto rs = db().query(
        "select FORM_NAME from KVR_TOLV_FORMS where COE = 'Y' or SCHD = 'Y' or CHARTER = 'Y' or SELPA = 'Y'");
    int forms = 0;
    for (; !rs->eof(); rs->moveNext(), ++forms) {
        std::string name = textOf(rs->value("FORM_NAME"));
        // The table's names are in upper case, the catalogue's need not be. The cast to unsigned
        // char is needed because toupper is undefined for negative values other than EOF.
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(table.count(name)) << name;
    }
    // Without a lower bound, an empty catalogue would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(forms, 30);
}

// ---------------------------------------------------------------- the click on the list

class LauncherTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        opened().clear();
        installEntryScreenLauncher();
    }
    void TearDown() override {
        screens::clearScreenRegistry();
        opened().clear();
        MainWindowFixture::TearDown();
    }

    // Only the cell is put in upper case, so the name must be given in upper case. The row counts
    // from 0. A form that is not listed fails the test and gives -1, which callers do not check.
    int formRow(const std::string& formName) {
        const RecordsetModel& rows = w().dgForms->rows();
        const int c = rows.columnOf("FORM_NAME");
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.cellText(r, c).toUpper().toStdString() == formName) return r;
        ADD_FAILURE() << formName << " is not listed";
        return -1;
    }
    void click(const std::string& formName, int column) { w().dgForms->clickCell(formRow(formName), column); }
    // Column -1 is the record selector at the left edge of the row, the part that opens a screen;
    // columns from 0 up are cells.
    void launch(const std::string& formName) { click(formName, -1); }

    // A district's logon with the district picked in its list.
    void asDistrict(int contact, const LeaKey& lea) {
        // Logging on, opening the window and picking the LEA may all raise messages. They are
        // cleared at the end, so a test sees only those of its own click.
        logOnAs(contact);
        open();
        pickLea(lea);
        clearMessages();
    }
    // The values for the placeholders within set come first, then district and form, matching the
    // order of the question marks in the finished statement. The year, period 1, county 7 and
    // school 0 are fixed, so rows of another period need their own statement.
    void setStatus(int32_t district, int32_t form, const std::string& set, const std::vector<Value>& params = {}) {
        std::vector<Value> all = params;
        all.push_back(Value(district));
        all.push_back(Value(form));
        exec("update LEA_FORMS_STATUS set " + set + " where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID = 7 "
             "and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = 0 and FORM_NO = ?", all);
    }
    std::string formSelected(int32_t form) {
        return textOf(scalar("select SELECTED from KVR_TOLV_FORMS where FORM_NO = ?", {Value(form)}));
    }
};

TEST_F(LauncherTest, RecordSelectorOpensTheDistrictAttendanceScreenForTheLea) {
    screens::registerDistrictScreens();
    asDistrict(4, {7, 61001, 0});  // Ashgrove Elementary
    std::string shown;
    // Has to be in place before the launch, which does not return while the screen is open. The
    // checks run inside the modal loop, and the close at the end lets the launch go on.
    ModalWatcher watcher([&](QWidget* modal) {
        shown = modal->objectName().toStdString();
        EXPECT_TRUE(modal->isEnabled());
        EXPECT_FALSE(w().isEnabled());
        modal->close();
    });
    launch("ATT_SD");
    settle();
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(shown, "frmATT_SD");
    const GlobalParam& g = app().gGlobalParam;
    EXPECT_EQ(g.formname, "ATT_SD");
    EXPECT_EQ(g.FormNo, 21);
    EXPECT_EQ(g.GradeEditLow, 0);
    EXPECT_EQ(g.GradeEditHigh, 8);
    // Afterwards: the main window usable and back on its LEA.
    EXPECT_TRUE(w().isEnabled());
    EXPECT_EQ(waitWindow(), nullptr);
    EXPECT_EQ(leaKeys().at(w().dgLEA->currentRowIndex()), (LeaKey{7, 61001, 0}));
    // Saved positions count from 1, grid rows from 0, hence the added 1.
    EXPECT_EQ(app().gSavedGridPositions[1], formRow("ATT_SD") + 1);
    expectNoException();
}

TEST_F(LauncherTest, TheListRowAndTheDistrictFactsGoIntoTheContextAfresh) {
    registerStandIns();
    asDistrict(2, {7, 61003, 0});  // Coldwater: grades 9-12, small ROC/P 70801 of type 2
    setStatus(61003, 22, "CERTIFICATE_NUMBER = -1, NUM_RECORD = 4, NUM_ERROR = 2, NUM_WARNING = 3, "
                         "LAST_MODIFIED_DATE = '2004-01-15 10:30:00', LAST_EDIT_CHECK_DATE = '2004-01-16 08:00:00'");
    setStatus(61003, 95, "CERTIFICATE_NUMBER = 26");
    // The launch takes the counts, dates and certificate number from the list's row, so the list
    // has to be read again after the table was changed behind it.
    w().Refresh_Forms_By_Category();

    launch("ATT_SD_BS");
    ASSERT_EQ(openedForms(), "ATT_SD_BS");
    // A reference into the vector of opened screens. The next launch appends to that vector and
    // may move its elements, so everything needed from this one is read before then.
    const GlobalParam& first = opened()[0].context;
    EXPECT_EQ(first.formname, "ATT_SD_BS");
    EXPECT_EQ(first.FormNo, 22);
    EXPECT_EQ(first.FormDisplayName, "Court-Ordered Voluntary Pupil Transfer");
    EXPECT_EQ(first.FormDisplayTitle, "Basic Aid Choice and Court-Ordered Voluntary Pupil Transfer Attendance");
    EXPECT_EQ(first.CertKey, -1);
    EXPECT_EQ(first.NumRecord, 4);
    EXPECT_EQ(first.NumError, 2);
    EXPECT_EQ(first.NumWarning, 3);
    EXPECT_EQ(first.LastModifiedDate, Date::fromParts(2004, 1, 15, 10, 30, 0));
    EXPECT_EQ(first.EditCheckDate, Date::fromParts(2004, 1, 16, 8, 0, 0));
    EXPECT_EQ(first.RocpId, 70801);
    EXPECT_EQ(first.RocpType, 2);
    EXPECT_TRUE(first.SmallRocp);
    EXPECT_FALSE(first.AllCharterDistrict);
    // The screen was shown modally over the disabled main window.
    EXPECT_TRUE(opened()[0].enabled);
    EXPECT_FALSE(opened()[0].mainEnabled);

    // A form without counts or dates gives zeros, not the last form's.
    launch("ROCPSCHOOL");
    ASSERT_EQ(openedForms(), "ATT_SD_BS,ROCPSCHOOL");
    const GlobalParam& second = opened()[1].context;
    EXPECT_EQ(second.FormNo, 95);
    EXPECT_EQ(second.CertKey, 26);
    // The first launch left 4, 2 and 3 in the shared context, so zeros here show that missing
    // values overwrite the old ones and are not skipped.
    EXPECT_EQ(second.NumRecord, 0);
    EXPECT_EQ(second.NumError, 0);
    EXPECT_EQ(second.NumWarning, 0);
    EXPECT_EQ(second.LastModifiedDate, Date{});
    EXPECT_EQ(second.EditCheckDate, Date{});

    // The district's directory row is closed: the next launch does not carry the old facts.
    exec("update QEL_LEAS set STAT_TYPE = 'CLOSED' where SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0");
    launch("GATE");
    ASSERT_EQ(opened().size(), 3u);
    // The context held ROC/P 70801 of type 2 from the launches before. With no open directory row
    // to read, these facts must fall back to zero and false.
    EXPECT_EQ(opened()[2].context.RocpId, 0);
    EXPECT_EQ(opened()[2].context.RocpType, 0);
    EXPECT_FALSE(opened()[2].context.SmallRocp);
    EXPECT_TRUE(messages->log().empty());
}

// The text is read as eight hexadecimal digits of a signed 32-bit number, so FFFFFFFF gives -1 and
// 80000000 the smallest value. Blanks around it are dropped. A character that is no hexadecimal
// digit counts as 0 but keeps its place: 00G0001Z reads as 00000010, which is 0x10 and not 1.
TEST_F(LauncherTest, CertificateNumberTextsBecomeKeys) {
    const std::pair<const char*, int32_t> cases[] = {
        {"FFFFFFFF", -1}, {"80000000", INT32_MIN}, {"0000001A", 26}, {"0000001a", 26}, {"", 0},
        {"  007A3F01 ", 0x7A3F01}, {"00G0001Z", 0x10}, {"7FFFFFFF", INT32_MAX}};
    for (const auto& [text, key] : cases) EXPECT_EQ(certKeyFromText(text), key) << text;
}

TEST_F(LauncherTest, NotApplicableFormsAreRefusedWithTheLeasName) {
    registerStandIns();
    asDistrict(4, {7, 61001, 0});
    launch("ATT_SD_BS");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"This entry screen is not applicable for Ashgrove Elementary School District"});
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    EXPECT_EQ(opened().size(), 0u);
    EXPECT_TRUE(w().isEnabled());
    // The fixture counts the pauses of a list refresh. A refused launch must leave the lists
    // alone, so the count stays at 0.
    EXPECT_EQ(pauses, 0);
    clearMessages();

    // A charter school is named by its school name.
    logOnAs(5);  // Dunmere Academy, charter type 2 with funding type D
    open();
    pickLea({7, 61004, 730003});
    clearMessages();
    launch("ATT_CS_RL");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"This entry screen is not applicable for Dunmere Academy of the Arts Charter"});
    EXPECT_EQ(opened().size(), 0u);
}

TEST_F(LauncherTest, AScreenNotBuiltYetIsStillUnderProcess) {
    asDistrict(4, {7, 61001, 0});
    // Counted before the click, so that the comparison at the end shows a launch without a window
    // adds no status row.
    const int64_t statusRows = CLng(scalar("select count(*) from LEA_FORMS_STATUS"));
    launch("GATE");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Gifted and Talented Education currently under process!"});
    EXPECT_TRUE(w().isEnabled());
    EXPECT_EQ(pauses, 0);  // nothing refreshed
    EXPECT_EQ(CLng(scalar("select count(*) from LEA_FORMS_STATUS")), statusRows);
}

TEST_F(LauncherTest, FormsWithoutAScreenRefreshTheListsAndSayNothing) {
    registerStandIns();
    logOnAs(1);  // Brannoch county office, attendance forms of county offices
    open();
    pickLea({7, 10074, 0});
    clearMessages();
    launch("ATTCOE");
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(opened().size(), 0u);
    // One pause against none in the refused cases: a form without a screen still counts as
    // launched, so the lists are refreshed although nothing was shown.
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(w().isEnabled());
}

TEST_F(LauncherTest, AnUnreadableDirectoryStopsTheLaunch) {
    registerStandIns();
    asDistrict(2, {7, 61003, 0});
    // Renamed only after the lists are loaded and the LEA is picked, so the launch is the first to
    // miss the table.
    exec("alter table QEL_LEAS rename to QEL_LEAS_AWAY");
    launch("GATE");
    // Put back before the assertions, because a failing ASSERT leaves the test at once and the
    // table would keep its other name.
    exec("alter table QEL_LEAS_AWAY rename to QEL_LEAS");
    ASSERT_EQ(messages->log().size(), 1u);
    // rfind with position 0 tests for a prefix. Only the fixed beginning of the message is
    // compared, as the text after it may vary with the database's error.
    EXPECT_EQ(messages->last().text.rfind(kLookupFailedText, 0), 0u);
    EXPECT_EQ(messages->last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(opened().size(), 0u);
    EXPECT_TRUE(w().isEnabled());
}

TEST_F(LauncherTest, CharterListWithoutItsSchoolAsksForTheLeaAgain) {
    registerStandIns();
    logOnAs(5);
    open();
    pickLea({7, 61004, 730003});
    clearMessages();
    // Two blanks and not an empty text, so the check must look past blanks to see that the school
    // is missing.
    app().gGlobalParam.SchoolName = "  ";
    const std::string before = formSelected(41);
    // Both the selection cell and the record selector must refuse. The log is cleared after each,
    // so every pass compares against a single message.
    for (int column : {0, -1}) {
        click("ATT_CS_RL", column);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please re-select the LEA."}) << column;
        messages->clear();
    }
    // The click on column 0 would otherwise have toggled the form, so an unchanged value shows
    // that the check for the school comes before the toggle.
    EXPECT_EQ(formSelected(41), before);
    EXPECT_EQ(opened().size(), 0u);
}

TEST_F(LauncherTest, SelectionColumnTogglesTheFormsSelection) {
    asDistrict(2, {7, 61003, 0});
    ASSERT_EQ(formSelected(21), "No");
    click("ATT_SD", 0);
    EXPECT_EQ(formSelected(21), "Yes");
    // The line before reads the table, this one the list: the click has to change the first and
    // also bring the new value into the second.
    EXPECT_EQ(formCell(21, "SELECTED"), "Yes");
    EXPECT_EQ(app().gSavedGridPositions[1], formRow("ATT_SD") + 1);
    click("ATT_SD", 0);
    EXPECT_EQ(formSelected(21), "No");
    // Any other value is left as it is.
    exec("update KVR_TOLV_FORMS set SELECTED = 'Maybe' where FORM_NO = 21");
    // The new value has to be in the list before the click, so that the toggle meets "Maybe" and
    // not the "No" it showed before.
    w().Refresh_Forms_By_Category();
    click("ATT_SD", 0);
    EXPECT_EQ(formSelected(21), "Maybe");
    expectNoException();
}

// The keyboard on the entry-screen list: Enter or Space on a row is a click on its record
// selector; Space on the SELECTED cell toggles it.
TEST_F(LauncherTest, EnterAndSpaceOnARowDoWhatTheMouseDoes) {
    screens::registerDistrictScreens();
    asDistrict(4, {7, 61001, 0});  // Ashgrove Elementary
    std::vector<std::string> shown;
    // Stays in place for the whole test and closes each screen as it comes up. The size of shown
    // is therefore the number of launches so far.
    ModalWatcher watcher([&](QWidget* modal) {
        shown.push_back(modal->objectName().toStdString());
        modal->close();
    });
    RecordGrid& grid = *w().dgForms;
    const int row = formRow("ATT_SD");
    const int selected = grid.column("SELECTED");
    grid.setFocus();
    // Starts one cell to the right of SELECTED, on a cell that a key press does not toggle, so
    // Return can only mean the row.
    grid.setCurrentIndex(grid.model()->index(row, selected + 1));
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(shown, std::vector<std::string>{"frmATT_SD"});
    // After the record selector, Home makes the SELECTED cell current: Space toggles it.
    ASSERT_EQ(formSelected(21), "No");
    QTest::keyClick(&grid, Qt::Key_Home);
    ASSERT_EQ(grid.currentColumnIndex(), selected);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(formSelected(21), "Yes");
    // Still 1: the Space that toggled the selection must not have opened a second screen.
    EXPECT_EQ(shown.size(), 1u);
    // Space anywhere else on the row opens the screen.
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Space);
    settle();
    EXPECT_EQ(shown.size(), 2u);
    expectNoException();
}

TEST_F(LauncherTest, OtherColumnsAndPressesOffTheRowsDoNothing) {
    registerStandIns();
    asDistrict(2, {7, 61003, 0});
    // Leaves out 0 and 2, the selection and correction columns, which do something when clicked,
    // and -1, which launches.
    for (int column : {1, 3, 5}) click("ATT_SD", column);
    // A press below the last row.
    w().dgFormsRowValue = -1;
    w().dgFormsColValue = -1;
    // Called directly, since clickCell needs a row to click on. Row and column of -1 are what the
    // handler meets after a press beyond the rows.
    w().dgForms_Click();
    EXPECT_EQ(opened().size(), 0u);
    EXPECT_EQ(formSelected(21), "No");
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(pauses, 0);
}

TEST_F(LauncherTest, CorrectedColumnRecordsTheReasonAndMarksTheLea) {
    // A logon to the second prior-year period. The status rows of this test have PERIOD_ID 2,
    // which is why it brings its own update and does not use setStatus.
    logOnAs(2, 2, "PY_P2");
    open();
    pickLea({7, 61003, 0});
    clearMessages();
    auto status = [&](const std::string& set) {
        exec("update LEA_FORMS_STATUS set " + set +
             " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0 and FORM_NO = 21");
    };
    auto leaCorrected = [&] {
        return textOf(scalar("select PY_LEA_CORRECTED from QEL_LEAS where SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0"));
    };
    // The dialog records what each step gives it, as its Save and Delete do, and closes.
    std::string set;
    std::string note;
    // A value that no step expects, so a reason that was never handed over cannot pass for a real
    // one.
    int16_t reason = -1;
    // Runs while the dialog is open: it first notes what the program handed over, then writes the
    // current text of set as the user's decision. The lambda holds set by reference, so each step
    // assigns it before its click.
    ModalWatcher dialogs([&](QWidget* modal) {
        note = app().gPyCorrectionNote;
        reason = app().gPyReasonCode;
        status(set);
        modal->close();
    });

    // A form without data opens no dialog.
    click("ATT_SD", 2);
    EXPECT_EQ(dialogs.seen, 0);
    EXPECT_EQ(leaCorrected(), "No");

    // One record is enough for the form to count as having data. The list is then read again,
    // since the click goes by what the list holds.
    status("NUM_RECORD = 1");
    w().Refresh_Forms_By_Category();
    set = "PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2, PY_CORRECTION_NOTE = 'recount'";
    click("ATT_SD", 2);
    EXPECT_EQ(dialogs.seen, 1);
    EXPECT_EQ(app().gPyFormNo, 21);
    // The test writes only the form's status, so the mark on the LEA's directory row must have
    // been set by the program after the dialog closed.
    EXPECT_EQ(leaCorrected(), "Yes");
    EXPECT_EQ(formCell(21, "CORRECTED"), "Yes");
    EXPECT_EQ(waitWindow(), nullptr);

    // The recorded note and reason are handed to the dialog; clearing the last reason clears the LEA.
    set = "PY_FORMS_CORRECTED = 'No', PY_REASON_CODE = 0, PY_CORRECTION_NOTE = null";
    click("ATT_SD", 2);
    EXPECT_EQ(dialogs.seen, 2);
    // The note and reason were captured before the handler wrote the new values, so they are those
    // recorded by the first click.
    EXPECT_EQ(note, "recount");
    EXPECT_EQ(reason, 2);
    EXPECT_EQ(leaCorrected(), "No");
    expectNoException();
}

TEST_F(LauncherTest, AfterTheScreenTheLeaListIsBackOnItsRow) {
    registerStandIns();
    // The input is with the program when the screen closes, as a window manager leaves it (the
    // offscreen platform calls no window active then).
    InputFocusStandIn focus({InputFocus::On::ThisProgram, true});
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    pickLea({7, 61004, 0});
    clearMessages();
    launch("ATT_SD_SUPP");
    ASSERT_EQ(openedForms(), "ATT_SD_SUPP");
    // Compares the key and not a row number, because the refresh after the screen may have loaded
    // the list anew.
    EXPECT_EQ(leaKeys().at(w().dgLEA->currentRowIndex()), (LeaKey{7, 61004, 0}));
    // Qt keeps the current cell and the selection apart, so putting back the one does not prove
    // the other; both are checked.
    EXPECT_TRUE(w().dgLEA->selectionModel()->isRowSelected(w().dgLEA->currentRowIndex(), {}));
    const GlobalParam& g = app().gGlobalParam;
    EXPECT_EQ(g.DistrictID, 61004);
    // The recordset counts its position from 1 and the grid from 0. The two must point at the same
    // LEA, or the next action would work on another row than the one highlighted.
    EXPECT_EQ(w().rsDist->absolutePosition(), w().dgLEA->currentRowIndex() + 1);
    EXPECT_TRUE(w().isEnabled());
    // The user goes on in the list the screen was opened from.
    EXPECT_EQ(QApplication::focusWidget(), w().dgForms);
}

}  // namespace
}  // namespace launcher_test
