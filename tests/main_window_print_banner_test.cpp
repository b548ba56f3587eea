// The program banner at the foot of every print, through the real main window on the demo
// database: each kind of print made in P-2 and again in Corrected P-2 (Period > Corrected > P-2
// checked), the banner read from what the printed page shows. A print made before any save of an
// entry screen carries " - Corrections" as well: the check mark decides, not a save.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <functional>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "mainwin/launcher.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "screens/district/district_screens.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/message_script.h"
#include "support/modal_watcher.h"
#include "support/print_command_fixture.h"

namespace main_window_print_banner_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::testing::LeaKey;
using corvanta::testing::ModalWatcher;

class PrintBannerTest : public corvanta::testing::PrintCommandFixture {
protected:
    void SetUp() override {
        PrintCommandFixture::SetUp();
        screens::registerDistrictScreens();
        installEntryScreenLauncher();
        previousPrinter_ = screens::setFormPrinter([](GlobalParam& context, const std::string& form, bool flag) {
            std::string table = form;
            mPrintForm(context, table, flag);
        });
    }
    void TearDown() override {
        screens::setFormPrinter(previousPrinter_);
        screens::clearScreenRegistry();
        PrintCommandFixture::TearDown();
    }

    // The Corrisande county office at P-2, with its P-1 status rows, certified exports and
    // questionnaire answers as those of P-2 (the demo has them at P-1).
    void openCorrisandeOffice() {
        for (const char* table : {"LEA_FORMS_STATUS", "EXPORT_FILE_INFO", "TolvLeaNotes"}) {
            const std::string t = table;
            exec("CREATE TEMP TABLE p2 AS SELECT * FROM " + t + " WHERE COUNTY_ID = 19 AND PERIOD_ID = 1");
            exec("UPDATE p2 SET PERIOD_ID = 2");
            exec("INSERT OR REPLACE INTO " + t + " SELECT * FROM p2");
            exec("DROP TABLE p2");
        }
        exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE) "
             "VALUES ('Robin Testwell', 2, 19, 10199, 0, '7075550999')");
        logOnAs(CLng(scalar("SELECT MAX(id) FROM CONTACTS")), 2, "2");
        open();
        w().mnuLEA_SD_Attendance_Click();
    }
    // Marks exactly these LEAs of the list: the marks are kept from one logon to the next.
    void markOnly(const std::vector<LeaKey>& keys) {
        w().cmdSelection[3]->click();  // the LEA list's Deselect All
        selectLeas(keys);
    }
    void selectForms(const std::vector<int32_t>& forms) {
        exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'No'");
        for (int32_t f : forms) exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = ?", {Value(f)});
        w().refreshForms(forms, std::nullopt);
    }
    int formRow(const std::string& formName) {
        const RecordsetModel& rows = w().dgForms->rows();
        const int c = rows.columnOf("FORM_NAME");
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.cellText(r, c).toUpper().toStdString() == formName) return r;
        return -1;
    }
    // Opens the form's entry screen from the entry-screen list for the picked LEA, as a click on
    // its record selector does, and chooses the screen's File > Print at once, before any save.
    void printFromScreen(const std::string& formName) {
        const int row = formRow(formName);
        ASSERT_GE(row, 0) << formName << " is not listed";
        int shown = 0;
        ModalWatcher watcher([&](QWidget* modal) {
            if (modal->objectName() != QString::fromStdString("frm" + formName)) return;
            ++shown;
            if (QAction* print = modal->findChild<QAction*>("mnuFile_Print")) print->trigger();
            else ADD_FAILURE() << "the screen has no File > Print";
            modal->close();
        });
        w().dgForms->clickCell(row, -1);
        settle();
        EXPECT_EQ(shown, 1) << "the screen " << formName << " opened";
    }

    screens::FormPrinter previousPrinter_;
};

TEST_F(PrintBannerTest, EveryPrintOfACorrectionsPeriodCarriesCorrections) {
    struct Kind {
        const char* what;
        bool corrisande;      // the Corrisande office's logon; else the Brannoch office's
        const char* control;  // the banner's label on the page
        std::function<void()> print;
    };
    const Kind kinds[] = {
        {"entry screen's Print before a save", false, "label4",
         [this] {
             pickLea({7, 61004, 0});
             printFromScreen("ATT_SD");
         }},
        {"Reports: district attendance", false, "label4",
         [this] {
             markOnly({{7, 61004, 0}});
             selectForms({21});
             choose("mnuNew_Reports");
         }},
        {"Reports: charter block grant set", false, "label4",
         [this] {
             w().mnuLEA_Charter_Attendance_Click();
             markOnly({{7, 61004, 730003}});
             selectForms({45});
             choose("mnuNew_Reports");
         }},
        {"Reports: necessary small elementary school ADA", false, "label4",
         [this] {
             markOnly({{7, 61004, 0}});
             selectForms({111});
             choose("mnuNew_Reports");
         }},
        {"Blank Reports", false, "Label4",
         [this] {
             markOnly({{7, 61001, 0}});
             selectForms({21});
             choose("mnuNew_BlankReports");
         }},
        {"Summary", false, "Label13",
         [this] {
             selectForms({21});
             choose("mnuNew_SummaryPrint");
         }},
        {"Certification", true, "label4",
         [this] {
             markOnly({{19, 62001, 0}});
             selectForms({21});
             choose("mnuNew_Certification");
         }},
        {"Blank Certification", true, "Label4",
         [this] {
             markOnly({{19, 62001, 0}});
             selectForms({21});
             choose("mnunew_BlankCert");
         }},
        {"Status", true, "Label19", [this] { choose("mnuAttendanceStatus"); }},
        {"Certification Exception Report", true, "label4", [this] { choose("mnuCertCounty"); }},
    };
    struct Period {
        const char* what;
        const char* item;  // the Corrected item chosen after the logon, or none
        const char* banner;
    };
    const Period periods[] = {{"P-2", nullptr, "Corvanta"}, {"Corrected P-2", "mnu_PY_P2", "Corvanta - Corrections"}};
    for (const Period& p : periods)
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(p.what) + ", " + k.what);
            if (k.corrisande) openCorrisandeOffice();
            else openBrannochOffice();
            if (p.item) choose(p.item);
            ASSERT_EQ(checked("mnu_PY_P2"), p.item != nullptr);
            recorder->clear();
            clearMessages();
            k.print();
            ASSERT_FALSE(recorder->jobs().empty())
                << "nothing printed; told: " << (messages->texts().empty() ? "nothing" : messages->texts().back());
            for (const PrintJobRecord& job : recorder->jobs()) {
                const auto banners = job.rendered.find(QString::fromLatin1(k.control));
                ASSERT_FALSE(banners.empty()) << job.layout.toStdString() << " shows no " << k.control;
                for (const DisplayItem& b : banners)
                    EXPECT_EQ(b.text.toStdString(), p.banner) << job.layout.toStdString() << ", page " << b.page;
            }
            EXPECT_FALSE(app().gPriorYearMode) << "no save was made";
        }
}

}  // namespace

}  // namespace main_window_print_banner_test
