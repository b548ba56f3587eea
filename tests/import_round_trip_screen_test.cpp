// The demo data of county 7 (Brannoch) both ways through the real windows: the county office
// exports every LEA and every program of P-2 to a certified data file, then imports that file
// again. Every row of the county comes back as it was, every form's count and certificate number
// stays, and no box is shown.
#include <QPushButton>
#include <algorithm>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/export_run.h"
#include "interchange/export_window.h"
#include "interchange/import_window.h"
#include "mainwin/lea_lists.h"
#include "dialogs/user_dialogs.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"

namespace import_round_trip_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

class CertifiedRoundTrip : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        installUserDialogs();
        installImportScope();
        setExportClock([] { return QDateTime(QDate(2004, 4, 20), QTime(9, 0, 0)); });
        setImportClock([] { return QDateTime(QDate(2004, 4, 21), QTime(9, 0, 0)); });
    }
    void TearDown() override {
        setExportClock(nullptr);
        setImportClock(nullptr);
        MainWindowFixture::TearDown();
    }

    // Every row of county 7 in every table that has LEA rows, as texts in key order; the status
    // rows by their count and certificate number alone (an import stamps its dates, and clears the
    // checks of the forms computed from what it imported). Without `keys`, the certification keys
    // and certificate numbers are left out. The contacts are left out: the export adds its sender's.
    std::map<std::string, std::vector<std::string>> countySeven(bool keys = true) {
        Database& db = gAdoUtils().Conn();
        std::map<std::string, std::vector<std::string>> rows;
        for (auto t = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !t->eof(); t->moveNext()) {
            const std::string table = textOf(t->value(0));
            const std::vector<std::string> columns = db.columns(table);
            if (std::find(columns.begin(), columns.end(), "COUNTY_ID") == columns.end() || table == "EXPORT_FILE_INFO" ||
                table == "QEL_LEAS" || table == "ImportContactInfo")
                continue;
            std::string order;
            for (const std::string& k : db.primaryKey(table)) order += (order.empty() ? " ORDER BY " : ", ") + quoteIdentifier(k);
            const bool status = table == "LEA_FORMS_STATUS";
            auto rs = db.query(status ? std::string("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                                    "FORM_NO, NUM_RECORD") +
                                            (keys ? ", CERTIFICATE_NUMBER" : "") + " FROM LEA_FORMS_STATUS WHERE COUNTY_ID = 7" + order
                                      : "SELECT * FROM " + quoteIdentifier(table) + " WHERE COUNTY_ID = 7" + order);
            for (; !rs->eof(); rs->moveNext()) {
                std::string text;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    if (keys || rs->field(i).name != "CERT_KEY") text += rs->field(i).name + "=" + textOf(rs->value(i)) + ";";
                rows[table].push_back(text);
            }
        }
        return rows;
    }

    // Exports every LEA and every program through the window: a click on the picture of each
    // tree's root. Answers the file's path in the Import folder.
    std::string exportEverything() {
        ExportWindow exporter;
        exporter.setGlobeParam(context_);
        exporter.show();
        settle();
        for (const char* name : {"tvwLEA", "tvwProgram"}) {
            auto* tree = exporter.findChild<QTreeWidget*>(name);
            tree->expandAll();
            QTreeWidgetItem* root = ExportWindow::nodeByKey(tree, "root");
            tree->scrollToItem(root);
            const QRect r = tree->visualItemRect(root);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 6, r.center().y()));
        }
        corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
            if (modal->objectName() != "frmQuestions") return;
            for (const char* verify : {"Option1", "Option4", "Option5", "Option9", "Option8"})
                if (auto* yes = modal->findChild<QRadioButton*>(verify); yes && yes->isVisible()) yes->click();
            modal->findChild<QPushButton*>("cmdOK")->click();
        });
        exporter.findChild<QPushButton*>("cmdStart")->click();
        settle();
        const ExportOutcome out = exporter.lastOutcome();
        EXPECT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
        if (!out.written) return {};
        const std::string path = folder() + "/Import/" + out.fileName;
        std::filesystem::copy_file(out.filePath, path, std::filesystem::copy_options::overwrite_existing);
        messages->clear();
        return path;
    }

    void importFile(const std::string& path) {
        ImportWindow importer;
        importer.setGlobeParam(context_);
        importer.show();
        settle();
        for (int i = 0; i < 100; ++i) messages->answer(answer::YesToAll);
        messages->file(path);
        QTest::mouseClick(importer.findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
        settle();
    }

    GlobalParam context_;
};

TEST_F(CertifiedRoundTrip, CountySevenComesBackWhole) {
    // The demo's corrected LEA (a prior-year correction) travels only in a correction run.
    exec("UPDATE QEL_LEAS SET PY_LEA_CORRECTED = 'No' WHERE COUNTY_ID = 7");
    exec("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No' WHERE COUNTY_ID = 7");
    logOnAs(1, 2, "2");  // the county office
    app().gGlobalParam.CopyTo(context_);

    // The demo holds revenue-limit attendance of two charters whose type has none: rows nobody
    // could have typed, which refuse the file that carries them.
    const std::string withThem = exportEverything();
    ASSERT_FALSE(withThem.empty());
    const auto exported = countySeven();
    importFile(withThem);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{
                                     "Import process cannot be completed. The import file holds Attendance Charter School "
                                     "- Revenue Limit data of Dunmere Hillside Charter (07-61004-0730005), which your "
                                     "logon cannot enter."});
    EXPECT_EQ(countySeven(), exported);
    messages->clear();

    const char* const untypable = "WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7 AND SCHOOL_ID IN (730003, 730005)";
    exec(std::string("DELETE FROM ATT_CS_RL ") + untypable);
    exec(std::string("DELETE FROM LEA_FORMS_STATUS ") + untypable + " AND FORM_NO = 41");

    // First round: every value comes back. Many demo rows were never keyed (CERT_KEY Null); the
    // import keys every row it writes as a save would, and numbers its forms from those keys.
    std::string path = exportEverything();
    ASSERT_FALSE(path.empty());
    auto before = countySeven(false);
    importFile(path);
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    for (const Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << m.text;
    auto after = countySeven(false);
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;

    // Second round, of keyed data: nothing changes, keys, counts and certificate numbers included.
    path = exportEverything();
    ASSERT_FALSE(path.empty());
    before = countySeven();
    importFile(path);
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    for (const Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << m.text;
    after = countySeven();
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;
}

}  // namespace

}  // namespace import_round_trip_screen_test
