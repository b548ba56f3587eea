#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "engines/interface/database.h"
#include "support/demo_db.h"

namespace corvanta::testing {

namespace {
// One private runtime folder per test process, so the single-instance guard of a test never
// meets a running program or another test process.
void usePrivateRuntimeFolder() {
    static QTemporaryDir* runtime = [] {
        auto* d = new QTemporaryDir;
        qputenv("XDG_RUNTIME_DIR", d->path().toLocal8Bit());
        return d;
    }();
    (void)runtime;
}
}  // namespace

void ProgramFolderFixture::SetUp() {
    usePrivateRuntimeFolder();
    CoreFixture::SetUp();
    program_ = std::make_unique<TempDir>();
    app().programFolderOverride = folder();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(program_->file("settings")));
    QDir root(QString::fromStdString(folder()));
    for (const char* sub : {"Import", "Export", "Help", "Data"}) root.mkpath(sub);
    makeDemoDatabase(folder() + "/Data");
    for (const char* lib : {"libBrastel.so", "libQuillon.so"})
        QFile::link(QString(CORVANTA_APP_DIR) + "/" + lib, root.filePath(lib));
}

void ProgramFolderFixture::remove(const std::string& name) const {
    const QString path = QString::fromStdString(folder() + "/" + name);
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void ProgramFolderFixture::openSharedConnection() const {
    const std::string path = database();
    setMdbFileSource([path] { return path; });
    createSharedConnection().OpenConn();
}

void ProgramFolderFixture::execute(const std::string& sql) const { Database::open(database())->executeScript(sql); }

}  // namespace corvanta::testing
