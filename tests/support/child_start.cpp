#include "support/child_start.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

#include <memory>

#include "support/temp_dir.h"

namespace corvanta::testing {

namespace {

// The helper the children start through: the build's, or its copy that other users reach.
QString& helper() {
    static QString path = QStringLiteral(CORVANTA_CHILD_START);
    return path;
}

}  // namespace

void startChildrenThroughACopyOthersReach() {
    static std::unique_ptr<TempDir> folder;
    if (folder || ::geteuid() != 0) return;
    folder = std::make_unique<TempDir>(TempDir::OtherUsers);
    const QString copy = QString::fromStdString(folder->file("child_start"));
    if (QFile::copy(helper(), copy) &&
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        helper() = copy;
}

void startChild(QProcess& process, const ChildStart& how, const QString& program, const QStringList& arguments) {
    // A program that is not there fails to start as QProcess tells it, for the caller to say so.
    const QString found = program.contains('/') ? (QFileInfo(program).isExecutable() ? program : QString())
                                                : QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        process.start(program, arguments);
        return;
    }
    QStringList options;
    if (how.ownGroup) options << "--own-group";
    if (!how.cores.empty()) {
        QStringList cores;
        for (const int core : how.cores) cores << QString::number(core);
        options << "--cores=" + cores.join(',');
    }
    if (how.signalsAsSent) options << "--signals-as-sent";
    if (how.deathSignal != 0)
        options << "--death-signal=" + QString::number(how.deathSignal) << "--parent=" + QString::number(::getpid());
    process.start(helper(), options << "--" << found << arguments);
}

}  // namespace corvanta::testing
