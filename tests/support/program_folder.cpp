#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "engines/interface/database.h"
#include "support/demo_db.h"

namespace corvanta::testing {

void ProgramFolderFixture::SetUp() {
    CoreFixture::SetUp();
    program_ = std::make_unique<TempDir>(reach_);
    app().programFolderOverride = folder();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(program_->file("settings")));
    QDir root(QString::fromStdString(folder()));
    for (const char* sub : {"Import", "Export", "Help", "Data"}) root.mkpath(sub);
    makeDemoDatabase(folder() + "/Data");
    // The engines and the program's own tables, as the build lays them beside the program.
    for (const char* file : {"libBrastel.so", "libQuillon.so", "QELLEA_Template.db"})
        QFile::link(QString(CORVANTA_APP_DIR) + "/" + file, root.filePath(file));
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
