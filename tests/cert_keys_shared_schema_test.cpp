// The column catalogue behind the certification keys reads the schema over the program's shared
// connection when that connection is open on the file in use, and over a connection of its own
// otherwise (another file in reconciliation mode, or the shared connection closed).
#include <gtest/gtest.h>

#include "core/ado_utils.h"
#include "core/table_cols.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace cert_keys_shared_schema_test {

namespace {

class SharedSchemaColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainFile = dir.file("QELLEA.db");
        reconFile = dir.file("QELLEA_Recon.db");
        corvanta::testing::makeDatabase(mainFile, "CREATE TABLE KEYED_ROWS (B INTEGER, A TEXT(10), CERT_KEY INTEGER);"
                                                  "INSERT INTO KEYED_ROWS (B, A) VALUES (7, 'x');");
        corvanta::testing::makeDatabase(reconFile, "CREATE TABLE KEYED_ROWS (Z INTEGER, CERT_KEY INTEGER);");
        fileInUse = mainFile;
        corvanta::setMdbFileSource([this] { return fileInUse; });
        corvanta::createSharedConnection().OpenConn();
    }
    void TearDown() override {
        corvanta::gAdoUtils().CloseConn();
        corvanta::setMdbFileSource(nullptr);
    }

    corvanta::testing::TempDir dir;
    std::string mainFile, reconFile, fileInUse;
};

TEST_F(SharedSchemaColumnsTest, ColumnsComeFromTheFileInUse) {
    using corvanta::TableCols;
    corvanta::Database& shared = corvanta::gAdoUtils().Conn();
    // A column the shared connection added in its open transaction: read over that connection.
    shared.begin();
    shared.execute("ALTER TABLE KEYED_ROWS ADD COLUMN C DOUBLE");
    EXPECT_EQ(TableCols().getCols("keyed_rows").Join("|"), "B|A|CERT_KEY|C");
    shared.rollback();
    EXPECT_EQ(TableCols().getCols("KEYED_ROWS").Join("|"), "B|A|CERT_KEY");

    // Reconciliation mode: the other file's table, though the shared connection is on the main file.
    fileInUse = reconFile;
    EXPECT_EQ(TableCols().getCols("KEYED_ROWS").Join("|"), "Z|CERT_KEY");
    EXPECT_EQ(TableCols(mainFile).getCols("KEYED_ROWS").Join("|"), "B|A|CERT_KEY");

    // The shared connection closed: read from the file, and the connection stays closed.
    fileInUse = mainFile;
    corvanta::gAdoUtils().CloseConn();
    EXPECT_EQ(TableCols().getPKeys("KEYED_ROWS").Count(), 0);
    EXPECT_EQ(TableCols().getCols("KEYED_ROWS").Join("|"), "B|A|CERT_KEY");
    EXPECT_FALSE(corvanta::gAdoUtils().isOpen());
}

}  // namespace

}  // namespace cert_keys_shared_schema_test
