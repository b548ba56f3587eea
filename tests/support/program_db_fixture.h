#pragma once
// Fixture of the bookkeeping tests: the shared-services fixture plus a fresh demo database as the
// program's database, the shared connection open on it, and engines loaded from the program folder.
#include <string>
#include <vector>

#include "engines/interface/database.h"
#include "support/core_fixture.h"

namespace corvanta::testing {

class ProgramDbFixture : public CoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Database& db();
    // One value read on the program's connection.
    Value scalar(const std::string& sql, const std::vector<Value>& params = {});
    void exec(const std::string& sql, const std::vector<Value>& params = {});

    std::string dbPath;
};

}  // namespace corvanta::testing
