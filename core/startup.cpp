#include "core/startup.h"

#include <vector>

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/single_instance.h"
#include "core/utilities.h"

namespace corvanta {

namespace {

LogonDialog& logonDialog() {
    static LogonDialog dialog;
    return dialog;
}

bool folderExists(const std::string& name) { return QFileInfo(QString::fromStdString(programFolder() + name)).isDir(); }

bool anyWindowOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

}  // namespace

LogonDialog setLogonDialog(LogonDialog dialog) {
    LogonDialog old = std::move(logonDialog());
    logonDialog() = std::move(dialog);
    return old;
}

StartOutcome Main() {
    auto& ctx = app().gGlobalParam;
    bool goesOn = false;
    bool anotherInstance = false;
    // The steps in their order; a step answering false stops start-up, which ends the program.
    const std::vector<std::function<bool()>> steps{
        // Another instance of this version: its window comes to the front, this one ends silently.
        [&anotherInstance] {
            if (!Utilities::IsAppInstance()) return true;
            Utilities::SetFocusToApplication();
            anotherInstance = true;
            return false;
        },
        [] {
            if (folderExists("/Import") && folderExists("/Export") && folderExists("/Help")) return true;
            MessageService::critical("Folder(s) for Export/Import/Help - Missing\r\nCannot continue.");
            return false;
        },
        [] {
            app().gProcessID = Utilities::GetProcessID();
            return true;
        },
        [] {
            app().gVersionText = versionText();
            return true;
        },
        [&ctx] {
            ctx = GlobalParam();
            return true;
        },
        [&ctx] {
            const std::string database = ctx.RegMDBFile();
            if (QFileInfo(QString::fromStdString(database)).isFile()) return true;
            MessageService::critical("QELLEA Database is not available at\r\n" + database + "\r\nCannot continue.");
            return false;
        },
        // The stored data folder always follows the folder the program runs from.
        [&ctx] {
            ctx.BasePath = programFolder();
            writeSetting("BasePath", ctx.BasePath);
            return true;
        },
        [] {
            ReadSettings();
            return true;
        },
        [] {
            setMdbFileSource([] { return app().gGlobalParam.MDBFile(); });
            createSharedConnection().OpenConn();
            return true;
        },
        // Every period's engines must be there, whatever period the settings chose; those of the
        // Annual period stay bound.
        [] {
            setEngineFolder(programFolder());
            return true;
        },
        [&ctx] { return ComponentStatus(ctx.ReportYear, 1); },
        [&ctx] { return ComponentStatus(ctx.ReportYear, 2); },
        [&ctx] { return ComponentStatus(ctx.ReportYear, 3); },
        [&goesOn] {
            if (logonDialog()) logonDialog()();
            goesOn = anyWindowOpen();
            return true;
        },
    };

    // Each step runs under the central error handler: Retry runs it again, Ignore goes on.
    Trap t("modMain", "Main");
    for (const auto& step : steps) {
        bool next = true;
        t.step([&] { next = step(); });
        if (!next || t.left()) return anotherInstance ? StartOutcome::Ended : StartOutcome::Failed;
    }
    return goesOn ? StartOutcome::Running : StartOutcome::Ended;
}

}  // namespace corvanta
