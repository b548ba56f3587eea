#include "core/program_tables.h"

#include <QDate>

#include "core/app_state.h"
#include "core/message_service.h"
#include "db/tables_version.h"
#include "db/upgrade/database_upgrade.h"

namespace corvanta {

std::string programTemplatePath() { return programFolder() + "/QELLEA_Template.db"; }

bool bringUpToProgramTables(const std::string& path, const std::string& refusedTail) {
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const db::UpgradeOutcome out =
        db::upgradeDatabase(path, programTemplatePath(), db::kTablesVersion, db::tableChanges(), today);
    switch (out.kind) {
    case db::UpgradeOutcome::Current:
        return true;
    // Not known as the program's database (not a database, locked, another program's tables):
    // the caller's own opening and checks tell what is wrong, at start through the central error
    // handler, whose Retry serves a file another program keeps locked.
    case db::UpgradeOutcome::Unknown:
        return true;
    case db::UpgradeOutcome::BroughtUp:
        MessageService::information("QELLEA Database at\r\n" + path +
                                    "\r\nwas brought up to the tables of this version of the program (version " +
                                    std::to_string(out.toVersion) + ").\r\nA copy of it as it was is kept at\r\n" +
                                    out.copyPath);
        return true;
    case db::UpgradeOutcome::Refused:
        break;
    }
    MessageService::critical("QELLEA Database at\r\n" + path +
                             "\r\ncannot be brought up to the tables of this version of the program: " + out.reason +
                             ".\r\nIt was left as it was." + (refusedTail.empty() ? "" : "\r\n" + refusedTail));
    return false;
}

}  // namespace corvanta
