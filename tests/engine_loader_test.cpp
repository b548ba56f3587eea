// Engines created by program identifier from the program folder, and everything that makes one
// "not present" without harm.
#include <gtest/gtest.h>

#include <fstream>

#include "core/engine_loader.h"
#include "engines/interface/database.h"
#include "engines/interface/convert.h"
#include "support/demo_db.h"
#include "support/temp_dir.h"

namespace engine_loader_test {

using namespace corvanta;

namespace {

TEST(EngineLoader, CreatesBothEnginesFromTheProgramFolder) {
    corvanta::testing::TempDir dir;
    // The engines get a connect string to a database in the temporary folder, so dir has to live
    // as long as they use it.
    const std::string connect = connectStringFor(corvanta::testing::makeDemoDatabase(dir.path()));
    EngineLoader loader(CORVANTA_APP_DIR);
    std::string why;
    auto calc = loader.createCalculate("Brastel.clsCalculate", &why);
    // The assertion stops the test here, because the following lines use the object; the loader's
    // reason is printed with the failure.
    ASSERT_NE(calc, nullptr) << why;
    EXPECT_EQ(calc->ConnectionString(), "");
    calc->setConnectionString(connect);
    calc->setPYConnectionString("py");
    // One row with a single unnamed field holding 1.5 is enough to show that a form code unknown
    // to the engine reports done and leaves the figures alone.
    Recordset rs({fieldInfoFromDecl("DOUBLE")}, "");
    rs.addNew();
    rs.setValue(0, Value(1.5));
    std::string code = "NO_SUCH_FORM";
    EXPECT_EQ(calc->Calculate(code, rs, nullptr), kCalculateDone);
    EXPECT_EQ(textOf(rs.value(0)), "1.5");
    // The first object must be gone before the second is made, otherwise the check would not show
    // that the strings outlive their object.
    calc.reset();
    // The strings belong to the thread: a new object reads what the released one stored.
    auto again = loader.createCalculate("Brastel.clsCalculate");
    EXPECT_EQ(again->ConnectionString(), connect);
    EXPECT_EQ(again->PYConnectionString(), "py");

    auto val = loader.createValidate("Quillon.clsValidate", &why);
    ASSERT_NE(val, nullptr) << why;
    val->setConnectionString(connect);
    // Validate takes the table code by non-const reference, so it needs a variable and not a
    // literal. The lower-case code is accepted.
    std::string table = "att_sd";
    Recordset noRows({fieldInfoFromDecl("INTEGER")}, "");
    auto errors = val->Validate(table, noRows, nullptr);
    // An empty recordset means the form was checked and has no errors, whereas the null pointer
    // expected further down means the engine does not know the form.
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->recordCount(), 0);
    // The count is asserted before fields are read by number; with 20 fields the last valid index
    // is 19.
    ASSERT_EQ(errors->fieldCount(), 20);
    EXPECT_EQ(errors->field(0).name, "FiscalYear");
    EXPECT_EQ(errors->field(12).name, "Error_Type");
    EXPECT_EQ(errors->field(19).name, "Caption2");
    table = "NOT_A_FORM";
    EXPECT_EQ(val->Validate(table, noRows, nullptr), nullptr);
}

TEST(EngineLoader, AnythingElseIsNotPresent) {
    corvanta::testing::TempDir junk;
    { std::ofstream(junk.file("libGarbage.so")) << "not a shared library"; }
    struct Case {
        const char* dir;
        const char* progId;
        bool validate;
        const char* why;
    };
    // These strings own the text that the c_str() pointers in the table point to, so they must be
    // declared before it and stay unchanged while it is used.
    const std::string app = CORVANTA_APP_DIR, bad = CORVANTA_TEST_ENGINE_DIR, tmp = junk.path();
    const Case cases[] = {
        {app.c_str(), "", false, "not a program identifier"},
        {app.c_str(), "Brastel", false, "not a program identifier"},
        {app.c_str(), ".clsCalculate", false, "not a program identifier"},
        {app.c_str(), "Bra-stel.clsCalculate", false, "not a program identifier"},
        {app.c_str(), "../Corvanta/Brastel.clsCalculate", false, "not a program identifier"},
        {app.c_str(), "Brastel.clsCalculate.x", false, "not a program identifier"},
        {app.c_str(), "Brastel.clsValidate", true, "has no clsValidate"},   // the wrong engine
        {app.c_str(), "Quillon.clsCalculate", false, "has no clsCalculate"},
        {app.c_str(), "Nowhere.clsCalculate", false, "does not exist"},
        {bad.c_str(), "NoEntry.clsCalculate", false, "not an engine"},
        {bad.c_str(), "OtherVersion.clsCalculate", false, "for this version"},
        {tmp.c_str(), "Garbage.clsCalculate", false, "cannot be loaded"},
    };
    // The cases go from a malformed identifier, refused by its text alone, through a missing class
    // or library, to files that exist but cannot serve as an engine.
    for (const auto& c : cases) {
        EngineLoader loader(c.dir);
        std::string why;
        // Only whether an object came back is kept; the object itself is released at the end of
        // this statement, before the loader goes out of scope.
        const bool made = c.validate ? loader.createValidate(c.progId, &why) != nullptr
                                     : loader.createCalculate(c.progId, &why) != nullptr;
        EXPECT_FALSE(made) << c.progId;
        // The reason has to contain the expected words but may say more around them.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.progId << ": " << why;
    }
}

}  // namespace

}  // namespace engine_loader_test
