#pragma once
// Looks at a print run's PDF file at the moment the status window tells the run's log (the run
// says "Print Operation Completed." there): whether the file exists then and what pdftotext reads
// from it. Every request goes on to the script it stands before; installed while it lives.
#include <string>

#include "core/message_service.h"

namespace corvanta::testing {

class PdfAtStatus : public MessageBackend {
public:
    explicit PdfAtStatus(std::string path);
    ~PdfAtStatus() override;
    PdfAtStatus(const PdfAtStatus&) = delete;
    PdfAtStatus& operator=(const PdfAtStatus&) = delete;

    int ask(const Message& m) override;
    void status(const std::string& text) override;
    std::optional<std::string> fileName(const Message& m) override;

    int told = 0;              // status windows shown
    bool existed = false;      // the file existed when the last of them was shown
    std::string text;          // its text then, empty when it did not exist

private:
    std::string path_;
    MessageBackend* next_;
};

}  // namespace corvanta::testing
