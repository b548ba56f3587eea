/*
 * Gives each test a demo database of its own and puts the shared connection on it. The path is
 * made before the source that returns it, and the source is set before the connection opens.
 */
#include "support/program_db_fixture.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "support/demo_db.h"

namespace corvanta::testing {

void ProgramDbFixture::SetUp() {
    CoreFixture::SetUp();
    dbPath = makeDemoDatabase(dir.path());
    setMdbFileSource([this] { return dbPath; });
    createSharedConnection().OpenConn();
    setEngineFolder(CORVANTA_APP_DIR);
}

void ProgramDbFixture::TearDown() {
    gAdoUtils().CloseConn();
    // The source captures this fixture, so it must not outlive it.
    setMdbFileSource(nullptr);
    CoreFixture::TearDown();
}

Database& ProgramDbFixture::db() { return gAdoUtils().Conn(); }

Value ProgramDbFixture::scalar(const std::string& sql, const std::vector<Value>& params) {
    return db().scalar(sql, params);
}

void ProgramDbFixture::exec(const std::string& sql, const std::vector<Value>& params) { db().execute(sql, params); }

}  // namespace corvanta::testing
