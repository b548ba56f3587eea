#include "support/child_start.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace corvanta::testing {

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
    process.start(QStringLiteral(CORVANTA_CHILD_START), options << "--" << found << arguments);
}

}  // namespace corvanta::testing
