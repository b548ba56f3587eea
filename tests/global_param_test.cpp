// The global context: defaults, the copy into a screen's own context, the database paths and the
// version texts.
#include <QFile>
#include <QSettings>
#include <map>
#include <set>

#include "core/app_state.h"
#include "core/global_param.h"
#include "core/single_instance.h"
#include "support/core_fixture.h"
#include "support/context_fields.h"

namespace global_param_test {

using namespace corvanta;

namespace {

// Gives every field a value that differs by seed, whatever its type.
struct Filler {
    // Two fills with seeds of different parity, run over the same fields in the same order, leave
    // no field equal. That is what lets the copy test tell a copied field from a kept one.
    int seed;
    // Counts the number, bool and date fields visited so far, so neighbours differ within one fill
    // too; strings do not advance it, as their name already sets them apart.
    int n = 0;
    void operator()(const char*, int32_t& v) { v = seed * 1000 + ++n; }
    void operator()(const char*, int16_t& v) { v = static_cast<int16_t>(seed * 100 + ++n); }
    // The third counted field gets true for seed 1 (1 + 3 is even) and false for seed 2, so seeds
    // 1 and 2 give opposite values.
    void operator()(const char*, bool& v) { v = (seed + ++n) % 2 == 0; }
    void operator()(const char* name, std::string& v) { v = std::string(name) + "#" + std::to_string(seed); }
    // The remainder is taken before 1 is added, which keeps the month in 1 to 12: a count of 11
    // gives December, 12 gives January.
    void operator()(const char*, Date& v) { v = Date::fromParts(2000 + seed, 1 + ++n % 12, 1); }
};


class GlobalParamTest : public corvanta::testing::CoreFixture {};

TEST_F(GlobalParamTest, NewContextHasTheStartValues) {
    GlobalParam g;
    EXPECT_EQ(g.ReportYear, 2003);
    EXPECT_EQ(g.FiscalYearText, "FY 2003-04");
    EXPECT_EQ(g.ReportPeriod, 0);
    EXPECT_FALSE(g.ReconciliationMode);
    EXPECT_FALSE(g.ForecastingMode);
    EXPECT_EQ(g.EditCheckDate.serial, 0.0);  // the zero date, 30 December 1899
    EXPECT_EQ(g.CertKey, 0);
    // Adding a field to the listing changes this count and the 72 expected in the copy test.
    EXPECT_EQ(corvanta::testing::contextFields(g).size(), 76u);
}

TEST_F(GlobalParamTest, CopyToCarriesAllButTheKeyAndTheSelpaFactsOfTheTarget) {
    GlobalParam source, target;
    source.forEachField(Filler{1});
    target.forEachField(Filler{2});
    // Set after the fill, which could otherwise overwrite it, and before the snapshot, which has
    // to hold it.
    target.CertKey = 12345;
    const auto targetBefore = corvanta::testing::contextFields(target);

    source.CopyTo(target);

    const std::set<std::string> kept = {"CertKey", "bSelpaAu", "bDifferentSelpaLocation", "AuCountyId"};
    const auto src = corvanta::testing::contextFields(source);
    const auto dst = corvanta::testing::contextFields(target);
    int copied = 0;
    for (const auto& [name, value] : dst) {
        if (kept.count(name)) {
            EXPECT_EQ(value, targetBefore.at(name)) << name;
        } else {
            EXPECT_EQ(value, src.at(name)) << name;
            ++copied;
        }
    }
    // 76 fields less the 4 kept. A kept name that matched no field would raise this to 73, so a
    // misspelt or renamed entry shows up here.
    EXPECT_EQ(copied, 72);
    EXPECT_EQ(target.CertKey, 12345);
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(GlobalParamTest, DatabasePathsFollowTheSettingAndTheMode) {
    GlobalParam g;
    g.BasePath = dir.path();
    EXPECT_EQ(g.RegMDBFile(), dir.path() + "/Data/QELLEA.db");
    EXPECT_EQ(g.MDBFile(), g.RegMDBFile());
    EXPECT_EQ(g.ExportPath(), dir.path() + "/Export/");

    writeSetting("Database", "/srv/other/QELLEA.db");
    EXPECT_EQ(g.RegMDBFile(), "/srv/other/QELLEA.db");  // read anew on every call

    // Reconciliation goes before the Database setting, which is still in force here, and takes its
    // file from under BasePath.
    g.ReconciliationMode = true;
    EXPECT_EQ(g.MDBFile(), dir.path() + "/Data/QELLEA_Recon.db");
    g.ReconciliationMode = false;
    EXPECT_EQ(g.MDBFile(), "/srv/other/QELLEA.db");
    g.ForecastingMode = true;  // does not enter into the file in use
    EXPECT_EQ(g.MDBFile(), "/srv/other/QELLEA.db");
}

TEST_F(GlobalParamTest, SettingsFileIsReadableByItsOwnerOnly) {
    writeSetting("FTPPassword", "secret");
    EXPECT_EQ(readSetting("FTPPassword"), "secret");
    // The setting is written first so that there is a file whose permissions can be read.
    const QString file = openSettings()->fileName();
    const auto perms = QFile::permissions(file);
    EXPECT_TRUE(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // One group or other bit is enough to fail, whereas the owner check above needs both of its
    // bits.
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteOther));
    // The store keeps the old application and section names.
    QSettings raw(file, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Setting/FTPPassword").toString(), "secret");
}

TEST_F(GlobalParamTest, VersionTexts) {
    // Version 3.1 revision 7: no separator between minor version and revision, except in the guard's name.
    EXPECT_EQ(versionText(), "3.17");
    EXPECT_EQ(versionDotted(), "3.1.7");
    EXPECT_EQ(applicationMutexName(), "Corvanta-3.1.7_APPLICATION_MUTEX");
}

}  // namespace

}  // namespace global_param_test
