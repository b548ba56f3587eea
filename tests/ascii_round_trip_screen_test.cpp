// The ASCII file both ways through the real windows: File > Export > ASCII File of the demo's
// district attendance, then the file read back by the ASCII import window into the same database,
// the row first gone and then changed. Every value must come back as it was exported.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/ascii_import_window.h"
#include "interchange/ascii_load.h"
#include "mainwin/ascii_export_command.h"
#include "mainwin/launcher.h"
#include "mainwin/openers.h"
#include "mainwin/lea_lists.h"
#include "support/main_window_fixture.h"

namespace ascii_round_trip_screen_test {

namespace {

using corvanta::Value;
namespace answer = corvanta::answer;
namespace interchange = corvanta::interchange;

const char* const kRoundTripRow =
    "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0";

class AsciiRoundTrip : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        corvanta::installAsciiExportCommand();
        corvanta::installEntryScreenLauncher();
    }
    void TearDown() override {
        importWindow.reset();
        corvanta::setMenuCommand("mnuNew_ExportASCII", nullptr);
        MainWindowFixture::TearDown();
    }

    corvanta::Database& conn() { return corvanta::gAdoUtils().Conn(); }

    // Every column of Dunmere's attendance row as its text but its certification key, which the
    // import computes anew.
    std::vector<std::string> storedRow() {
        auto rs = conn().query(std::string("SELECT * FROM ATT_SD WHERE ") + kRoundTripRow);
        std::vector<std::string> texts;
        if (rs->eof()) return texts;
        for (int i = 0; i < rs->fieldCount(); ++i)
            if (rs->field(i).name != "CERT_KEY") texts.push_back(rs->field(i).name + "=" + corvanta::textOf(rs->value(i)));
        return texts;
    }

    std::string exportDunmere() {
        logOnAs(1, 2, "2");
        open();
        choose("mnuLEA_SD_Attendance");
        markLea({7, 61004, 0});
        markForm(21);
        const std::string path = folder() + "/Export/dunmere.txt";
        messages->file(path);
        choose("mnuNew_ExportASCII");
        messages->clear();
        return path;
    }

    void importFile(const std::string& path, std::initializer_list<int> answers) {
        if (!importWindow) {
            importWindow = std::make_unique<interchange::AsciiImportWindow>();
            importWindow->show();
            settle();
        }
        for (int a : answers) messages->answer(a);
        messages->file(path);
        QTest::mouseClick(importWindow->findChild<QPushButton*>("cmdAction"), Qt::LeftButton);
        settle();
    }
    std::string lastReport() const { return messages->lastStatusText(); }

    std::unique_ptr<interchange::AsciiImportWindow> importWindow;
};

TEST_F(AsciiRoundTrip, AnExportedRowComesBackWholeWhenGoneAndWhenChanged) {
    // Some figures of every kind first, so that more than the demo's one figure travels.
    exec(std::string("UPDATE ATT_SD SET HIGH_REGSCHL_KINDER = 17.25, ELEM_REGSCHL_GRADE1TO3 = 0.5 WHERE ") + kRoundTripRow);
    const auto before = storedRow();
    ASSERT_FALSE(before.empty());
    const std::string path = exportDunmere();

    exec(std::string("DELETE FROM ATT_SD WHERE ") + kRoundTripRow);
    importFile(path, {});
    EXPECT_NE(lastReport().find("\tNumber of Records Copied      = 1\r\n"), std::string::npos) << lastReport();
    EXPECT_EQ(storedRow(), before);
    const Value key = scalar(std::string("SELECT CERT_KEY FROM ATT_SD WHERE ") + kRoundTripRow);

    exec(std::string("UPDATE ATT_SD SET HIGH_REGSCHL_KINDER = 99, CERT_KEY = 0 WHERE ") + kRoundTripRow);
    importFile(path, {answer::Yes});
    EXPECT_NE(lastReport().find("\tNumber of Records Overwritten = 1\r\n"), std::string::npos) << lastReport();
    EXPECT_EQ(storedRow(), before);
    EXPECT_EQ(corvanta::textOf(scalar(std::string("SELECT CERT_KEY FROM ATT_SD WHERE ") + kRoundTripRow)), corvanta::textOf(key));
}

}  // namespace

}  // namespace ascii_round_trip_screen_test
