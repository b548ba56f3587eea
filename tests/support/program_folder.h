#pragma once
// A program folder as the build lays it out, in the test's temporary folder: Import/, Export/,
// Help/, Data/QELLEA.db (the demo database), the two engine libraries and the program's template
// database (QELLEA_Template.db, the build's, which the program only reads); the settings store
// and the single-instance guard stay private to the test process.
#include <memory>
#include <string>

#include "support/core_fixture.h"
#include "support/temp_dir.h"

namespace corvanta::testing {

class ProgramFolderFixture : public CoreFixture {
public:
    // OtherUsers: a program folder that a step run as another user can reach (a start as the user
    // after root's), wherever TMPDIR lies and whatever its rights.
    explicit ProgramFolderFixture(TempDir::Reach reach = TempDir::OwnerOnly) : reach_(reach) {}
    void SetUp() override;

    // A fresh folder and settings store at every SetUp, so a test may set up several starts.
    std::string folder() const { return program_->path(); }
    std::string database() const { return program_->file("Data/QELLEA.db"); }
    // Removes a folder or file of the program folder ("Help", "Data/QELLEA.db", "libBrastel.so").
    void remove(const std::string& name) const;
    // Points the data layer at the folder's database and opens the shared connection, as start-up does.
    void openSharedConnection() const;
    // Runs SQL on the folder's database through a connection of its own.
    void execute(const std::string& sql) const;

private:
    TempDir::Reach reach_;
    std::unique_ptr<TempDir> program_;
};

}  // namespace corvanta::testing
