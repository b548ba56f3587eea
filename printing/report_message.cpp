#include "printing/report_message.h"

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

QString askPdfFileName() {
    const auto name = MessageService::saveFileName("PDF files (*.pdf)|*.pdf", "Save as PDF");
    return name ? QString::fromStdString(*name) : QString();
}

}  // namespace corvanta::printing
