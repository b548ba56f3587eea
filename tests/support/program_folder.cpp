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
    // The engines and the program's own tables, as the build lays them beside the program: links
    // to the build's; copies where a step runs as another user, who may not reach the build folder
    // (a clone in a folder only its owner may enter).
    for (const char* file : {"libBrastel.so", "libQuillon.so", "QELLEA_Template.db"}) {
        const QString built = QString(CORVANTA_APP_DIR) + "/" + file;
        if (reach_ == TempDir::OtherUsers) {
            QFile::copy(built, root.filePath(file));
            QFile::setPermissions(root.filePath(file), QFile::permissions(built) | QFile::ReadOther | QFile::ReadGroup);
        } else {
            QFile::link(built, root.filePath(file));
        }
    }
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
