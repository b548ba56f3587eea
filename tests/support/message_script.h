#pragma once
// Answers the program's message boxes from a script and logs every box, status window and file
// dialog. While it lives, Abort in the "Exception" box is counted instead of ending the process.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "core/message_service.h"

namespace corvanta::testing {

class MessageScript : public MessageBackend {
public:
    MessageScript();
    ~MessageScript() override;
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // Queues the answer of the next box that offers a choice (boxes with only OK need none).
    MessageScript& answer(int code);
    // Queues the answer of the next file dialog; nullopt is Cancel.
    MessageScript& file(std::optional<std::string> name);
    // Runs for every box while it is up, before it is answered (what else happens meanwhile).
    MessageScript& whileShown(std::function<void(const Message&)> action);

    const std::vector<Message>& log() const { return log_; }
    std::vector<std::string> texts() const;           // the text of every box, in order
    std::vector<std::string> statusTexts() const;     // the texts shown in status windows
    std::string lastStatusText() const;               // the last of them, empty when none
    std::vector<std::string> questions() const;       // "<title>: <text>" of every answer box
    const Message& last() const;
    int aborts() const { return aborts_; }            // times the program would have ended
    size_t pendingAnswers() const { return answers_.size(); }
    void clear() { log_.clear(); }

    int ask(const Message& m) override;
    void status(const std::string& text) override;
    std::optional<std::string> fileName(const Message& m) override;

private:
    std::function<void(const Message&)> whileShown_;
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Message> log_;
    int aborts_ = 0;
    MessageBackend* previous_;
    AbortHandler previousAbort_;
};

}  // namespace corvanta::testing
