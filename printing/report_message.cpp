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
        safe.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])")), QStringLiteral("_"));
        while (safe.startsWith('.')) safe.remove(0, 1);
        if (!safe.isEmpty()) start = folder + '/' + safe + QStringLiteral(".pdf");
    }
    const auto name = MessageService::saveFileName("PDF files (*.pdf)|*.pdf", "Save as PDF", start.toStdString());
    if (!name || name->empty()) return {};
    QString path = QString::fromStdString(*name);
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    return path;
}

QString pdfNameFor(const QString& report) {
    const GlobalParam& g = app().gGlobalParam;
    const std::string& lea = !g.SchoolName.empty() ? g.SchoolName : !g.DistrictName.empty() ? g.DistrictName : g.CountyName;
    return lea.empty() ? report : report + QStringLiteral(" - ") + QString::fromStdString(lea);
}

}  // namespace corvanta::printing
