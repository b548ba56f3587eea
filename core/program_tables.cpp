/*
 * Turns the outcome of one db::upgradeDatabase call into a message for the user and one of three
 * answers for the caller. Each pass of the loop makes a complete attempt, and only a Retry on a
 * database in use starts another. The outcomes that are told share the same opening text, and the
 * failures other than "in use" also share the caller's closing line.
 */
#include "core/program_tables.h"

#include <QDate>

#include "core/app_state.h"
#include "core/message_service.h"
#include "db/tables_version.h"
#include "db/upgrade/database_upgrade.h"

namespace corvanta {

std::string programTemplatePath() { return programFolder() + "/QELLEA_Template.db"; }

ProgramTables bringUpToProgramTables(const std::string& path, const std::string& endingTail,
                                     bool tellsNotTheProgramsDatabase) {
    const std::string head = "QELLEA Database at\r\n" + path + "\r\n";
    // An empty ending adds no line break either, so the message does not close with a blank line.
    const std::string tail = endingTail.empty() ? "" : "\r\n" + endingTail;
    for (;;) {
        // Taken inside the loop, so a Retry pressed after midnight works with the new date.
        const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        const db::UpgradeOutcome out =
            db::upgradeDatabase(path, programTemplatePath(), db::kTablesVersion, db::tableChanges(), today);
        switch (out.kind) {
        case db::UpgradeOutcome::Current:
            return ProgramTables::Ready;
        case db::UpgradeOutcome::BroughtUp:
            MessageService::information(head + "was brought up to the tables of this version of the program (version " +
                                        std::to_string(out.toVersion) + ").\r\nA copy of it as it was is kept at\r\n" +
                                        out.copyPath);
            return ProgramTables::Ready;
        case db::UpgradeOutcome::InUse: {
            // The template held names the database waiting for it and the template.
            const std::string held =
                out.heldPath == path ? "is in use by another program."
                                     : "cannot be brought up to the tables of this version of the program: the program's "
                                       "own tables (" + out.heldPath + ") are in use by another program.";
            // Here continue goes to the enclosing for, not the switch, and so repeats the whole
            // upgrade call.
            if (MessageService::show(head + held, MsgButtons::RetryCancel, MsgIcon::Exclamation) == answer::Retry) continue;
            return ProgramTables::NotTaken;
        }
        // With the message switched off the answer stays the same, so the caller can still tell
        // this case and word it itself.
        case db::UpgradeOutcome::NotADatabase:
            if (tellsNotTheProgramsDatabase) MessageService::critical(head + "is not a database." + tail);
            return ProgramTables::NotTheProgramsDatabase;
        case db::UpgradeOutcome::NotTheProgramsDatabase:
            if (tellsNotTheProgramsDatabase)
                MessageService::critical(head + "is not a database of this program: " + out.reason + "." + tail);
            return ProgramTables::NotTheProgramsDatabase;
        case db::UpgradeOutcome::NotOpened:
            MessageService::critical(head + "cannot be opened: " + out.reason + ".\r\nIt was left as it was." + tail);
            return ProgramTables::NotTaken;
        // This break leaves only the switch; the refusal is told below it, and the return there
        // ends the loop.
        case db::UpgradeOutcome::Refused:
            break;
        }
        MessageService::critical(head + "cannot be brought up to the tables of this version of the program: " +
                                 out.reason + ".\r\nIt was left as it was." +
                                 (out.advice.empty() ? "" : "\r\n" + out.advice) + tail);
        return ProgramTables::NotTaken;
    }
}

}  // namespace corvanta
