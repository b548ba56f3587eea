// Cancel on every multi-record entry screen through its real window, headless: a screen opened on
// an LEA without rows, an Add New chosen and not saved, then Cancel. The screen is empty again,
// and says so as it does on opening: "Click Add New to add a new record", once, with the
// information icon and the program title.
#include <functional>
#include <memory>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "dialogs/new_record_dialog.h"
#include "screens/charter/att_coe_bg_ada_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/county/county_screens.h"
#include "screens/district/small_school_picker.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/nps_lci_chooser.h"
#include "screens/selpa/nps_lci_screen.h"
#include "support/selpa_screen_fixture.h"

namespace multi_record_cancel_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

const char* const kClickAddNew = "Click Add New to add a new record";

// One screen: where it is opened, the form it shows and its table, and how its Add New chooses.
struct Case {
    const char* form;          // FORM_NAME of the launcher's catalogue row
    const char* screen;        // the name it is registered under; null: the ADA allocation window
    const char* table;
    DemoDistrict district;
    int32_t school;
    int32_t formNo;            // its status row
    int period;
    int32_t userGroup;
    // What the chooser of Add New answers: the two keys of frmNewRec, a school of the small-school
    // picker or a school of the NPS chooser.
    int32_t key1, key2;
};

const Case kCases[] = {
    {"ATT_CS_BG_U", "ATT_CS_BG_U", "ATT_CS_BG_U", corvanta::testing::kElementary, 730002, 45, 2, 4, 7, 61001},
    {"ATT_SD_BS", "ATT_SD_BS", "ATT_SD_BS", corvanta::testing::kUnified, 0, 22, 2, 3, 7, 61001},
    {"ATT_SD_SUPP", "ATT_SD_SUPP", "ATT_SD_SUPP", corvanta::testing::kUnified, 0, 25, 2, 3, 7, 61001},
    {"CS_BA", "CS_BA", "CS_BA", corvanta::testing::kElementary, 730011, 50, 2, 4, 7, 61004},
    {"ATTCSBGCOE", nullptr, "ATTCSBGCOEADA", corvanta::testing::kCountyOfficeUnified, 730021, 49, 2, 2, 7, 61003},
    {"AttCoeCcSe", "ATTCOECCSE", "ATTCOECCSE", corvanta::testing::kCountyOffice, 0, 88, 2, 2, 7, 61001},
    {"AttCoeCHCcSe", "ATTCOECHCCSE", "ATTCOECHCCSE", corvanta::testing::kCountyOffice, 730007, 0, 2, 2, 7, 61003},
    {"BRL_SD_NSES_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSES_ADA", corvanta::testing::kUnified, 0, 0, 2, 3, 0, 0},
    {"BRL_SD_NSHS_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSHS_ADA", corvanta::testing::kUnified, 0, 0, 2, 3, 0, 0},
    {"BRL_SD_NSCHS_ADA", "BRL_SD_NSCHS_ADA", "BRL_SD_NSCHS_ADA", corvanta::testing::kUnified, 0, 0, 2, 3, 0, 0},
    {"SeCostPool", "SeCostPool", "SeCostPool", corvanta::testing::kSelpaBrannoch, corvanta::testing::kSelpaBrannochSchool,
     103, 2, 5, 0, 0},
    {"SeNpsLci", "SeNpsLci", "SeNpsLci", corvanta::testing::kSelpaBrannoch, corvanta::testing::kSelpaBrannochSchool, 104,
     2, 5, 0, 0},
    {"RocpSchool", "ROCPSCHOOL", "RocpSchool", corvanta::testing::kUnified, 0, 95, 1, 3, 70801, 61004},
    {"RocpDistrict", "ROCPDISTRICT", "RocpDistrict", corvanta::testing::kUnified, 0, 0, 1, 3, 70801, 61001},
};

class MultiRecordCancelTest : public corvanta::testing::SelpaScreenFixture {
protected:
    void SetUp() override {
        SelpaScreenFixture::SetUp();
        registerCharterScreens();
        registerCountyScreens();
        previousDialog_ = setNewRecordDialog([this](GlobalParam&) {
            AppState& a = app();
            a.gNewRecKey1 = case_->key1;
            a.gNewRecKey2 = case_->key2;
            a.gCurrentRecordType = 1;           // the charter block grant's resident row
            gNewRecSchoolID() = 761042;          // the ROC/P school's small high school
        });
        previousChooser_ = setNpsChooser([] {
            AppState& a = app();
            a.gNpsName = "Stillwater Day School";
            a.gNpsCode = "NPS-1150";
            a.gLciName = "Greywater Family Home";
        });
        previousPicker_ = setPickerRunner([](SmallSchoolPicker& w) {
            w.show();
            auto* list = w.findChild<QComboBox*>("dcoSCHOOL");
            ASSERT_GT(list->count(), 0);
            list->setCurrentIndex(0);
            QTest::mouseClick(w.findChild<QPushButton*>("cmdAddNew"), Qt::LeftButton);
        });
    }
    void TearDown() override {
        SelpaScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        setNpsChooser(previousChooser_);
        setPickerRunner(std::move(previousPicker_));
        AppState& a = app();
        a.gNewRecKey1 = a.gNewRecKey2 = 0;
        a.gCurrentRecordType = 0;
        a.gNpsName.clear();
        a.gNpsCode.clear();
        a.gLciName.clear();
        a.gNpsNpaTypeID = 0;
        a.gRevalidateWarningShown = false;
        gNewRecSchoolID() = 0;
    }

    // The launcher's context for the case, its LEA without rows of the form.
    void select(const Case& c) {
        case_ = &c;
        selectDistrict(c.district, c.form, c.period);
        GlobalParam& g = app().gGlobalParam;
        g.SchoolId = c.school;
        g.UserGroup = c.userGroup;
        exec(std::string("delete from ") + c.table +
                 " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = 2003 and PERIOD_ID = ?",
             {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod)});
        ensureStatusRow(c.formNo ? c.formNo : g.FormNo, c.school);
    }
    EntryScreenForm& openCase(const Case& c) {
        if (c.screen) return open(c.screen);
        // The ADA allocation window opens from the block grant screen, over the global context.
        auto w = std::make_unique<AttCoeBgAdaScreen>();
        w->load(app().gGlobalParam);
        screen_.reset(w.release());
        screen_->show();
        QApplication::setActiveWindow(screen_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return *screen_;
    }

    const Case* case_ = nullptr;
    NewRecordDialog previousDialog_;
    NpsChooser previousChooser_;
    PickerRunner previousPicker_;
};

TEST_F(MultiRecordCancelTest, CancelOfAnUnsavedAddNewOnAScreenWithoutRowsAsksForAddNew) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.form);
        select(c);
        EntryScreenForm& s = openCase(c);
        if (auto* nps = dynamic_cast<NpsLciScreen*>(&s)) {
            // The screen shows a provider type's rows once one is chosen.
            QComboBox* type = nps->cboType();
            type->setCurrentIndex(type->findText("NPS"));
            emit type->activated(type->currentIndex());
        }
        ASSERT_FALSE(s.FormRecordset() && s.FormRecordset()->recordCount() > 0) << "the LEA has no rows";
        messages->clear();
        click("cmdAddNew");
        ASSERT_TRUE(s.IsNewRecord()) << "Add New began a record";
        EXPECT_TRUE(s.page(0)->isEnabled());
        EXPECT_TRUE(messages->texts().empty());

        click("cmdCancel");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{kClickAddNew});
        if (!messages->log().empty()) {
            EXPECT_EQ(messages->last().icon, MsgIcon::Information);
            EXPECT_EQ(messages->last().title, programTitle());
        }
        EXPECT_FALSE(s.IsNewRecord());
        EXPECT_FALSE(s.IsDirty());
        EXPECT_FALSE(s.page(0)->isEnabled());
        EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text(), " 0 of 0 ");
        EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
        EXPECT_FALSE(s.button("cmdCancel")->isEnabled());
        screen_->hide();
        screen_.reset();
    }
}

}  // namespace

}  // namespace multi_record_cancel_screen_test
