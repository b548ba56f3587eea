/*
 * Passes report messages to the message service and composes the names under which reports are
 * saved or printed. The names are built by joining parts, and pdfTitle drops the blank ones, so
 * callers pass optional parts unchecked. A name from pdfNameFor becomes a file name only in
 * askPdfFileName, which replaces unsuitable characters.
 */
#include "printing/report_message.h"

#include <QRegularExpression>

#include "core/app_state.h"
#include "core/global_param.h"
#include "core/message_service.h"

namespace corvanta::printing {

void reportMessage(ReportMessage kind, const QString& text) {
    const std::string t = text.toStdString();
    switch (kind) {
    case ReportMessage::Information: MessageService::information(t); break;
    case ReportMessage::Exclamation: MessageService::exclamation(t); break;
    case ReportMessage::Critical: MessageService::critical(t); break;
    }
}

QString askPdfFileName(const QString& suggestedName) {
    const QString folder = QString::fromStdString(programFolder() + "/Export");
    QString start = folder;
    if (!suggestedName.trimmed().isEmpty()) {
        // Characters a file name cannot hold, or that would lead out of the folder, become "_".
        QString safe = suggestedName.trimmed();
        // Runs before the leading dots go: "../Q1" becomes ".._Q1" and then "_Q1".
        safe.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])")), QStringLiteral("_"));
        while (safe.startsWith('.')) safe.remove(0, 1);
        // A name made only of dots is empty by now, and the dialog then starts at the folder
        // itself.
        if (!safe.isEmpty()) start = folder + '/' + safe + QStringLiteral(".pdf");
    }
    const auto name = MessageService::saveFileName("PDF files (*.pdf)|*.pdf", "Save as PDF", start.toStdString());
    if (!name || name->empty()) return {};
    return QString::fromStdString(*name);
}

QString pdfTitle(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) kept << p.trimmed();
    return kept.join(QStringLiteral(" - "));
}

QString printTitle(const QString& what, const QString& lea, const std::string& periodText,
                   const std::string& fiscalYearText) {
    // mid(2) turns "FY 2003-04" into " 2003-04", and pdfTitle trims the space left in front.
    return pdfTitle({what, lea, QString::fromStdString(periodText), QString::fromStdString(fiscalYearText).mid(2)});
}

QString pdfNameFor(const QString& report) {
    const QStringList parts = report.split(QStringLiteral(" \\ "));
    if (parts.size() == 5) {
        // The labels the header prints ("Fiscal Year:", "County:", "District:") say nothing in a file name.
        auto unlabelled = [](QString text) {
            static const QRegularExpression label(QStringLiteral(R"(^\s*(Fiscal Year|County|District)\s*:)"));
            return text.remove(label).trimmed();
        };
        const QString district = unlabelled(parts[4]);
        return pdfTitle({parts[0], district.isEmpty() ? unlabelled(parts[3]) : district, parts[2], unlabelled(parts[1])});
    }
    const GlobalParam& g = app().gGlobalParam;
    // With all three names empty this is an empty string, which pdfTitle leaves out.
    const std::string& lea = !g.SchoolName.empty() ? g.SchoolName : !g.DistrictName.empty() ? g.DistrictName : g.CountyName;
    return pdfTitle({report, QString::fromStdString(lea)});
}

}  // namespace corvanta::printing
