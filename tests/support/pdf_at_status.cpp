/*
 * Stands before the current backend and passes each request on; status() looks at the file first,
 * so the snapshot precedes whatever the next backend does.
 */
#include "support/pdf_at_status.h"

#include <filesystem>

#include "support/report_fixture.h"

namespace corvanta::testing {

// next_ is declared after path_, so the path is set before this object can be called as backend.
PdfAtStatus::PdfAtStatus(std::string path) : path_(std::move(path)), next_(MessageService::setBackend(this)) {}

PdfAtStatus::~PdfAtStatus() { MessageService::setBackend(next_); }

int PdfAtStatus::ask(const Message& m) { return next_->ask(m); }

void PdfAtStatus::status(const std::string& shown) {
    ++told;
    existed = std::filesystem::exists(path_);
    text = existed ? pdfText(path_) : std::string();
    next_->status(shown);
}

std::optional<std::string> PdfAtStatus::fileName(const Message& m) { return next_->fileName(m); }

}  // namespace corvanta::testing
