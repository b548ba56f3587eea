/*
 * Stands in for the user at the program's boxes. The constructor installs the object as message
 * backend and sets an abort handler, and the destructor puts both predecessors back, so nested
 * scripts must end in reverse order. Choice boxes and file dialogs take their queued answers first
 * in, first out, and every request lands in one log, which the text queries filter by kind or
 * buttons. A request that finds its queue empty fails the test but still gets a reply, so the
 * program under test runs on.
 */
#include "support/message_script.h"

#include <gtest/gtest.h>

namespace corvanta::testing {

MessageScript::MessageScript() {
    previous_ = MessageService::setBackend(this);
    previousAbort_ = setAbortHandler([this] { ++aborts_; });
}

MessageScript::~MessageScript() {
    MessageService::setBackend(previous_);
    setAbortHandler(std::move(previousAbort_));
}

MessageScript& MessageScript::answer(int code) {
    answers_.push_back(code);
    return *this;
}

MessageScript& MessageScript::file(std::optional<std::string> name) {
    files_.push_back(std::move(name));
    return *this;
}

MessageScript& MessageScript::whileShown(std::function<void(const Message&)> action) {
    whileShown_ = std::move(action);
    return *this;
}

std::vector<std::string> MessageScript::texts() const {
    std::vector<std::string> out;
    for (const Message& m : log_)
        if (m.kind == MsgKind::Box) out.push_back(m.text);
    return out;
}

std::vector<std::string> MessageScript::statusTexts() const {
    std::vector<std::string> out;
    for (const Message& m : log_)
        if (m.kind == MsgKind::Status) out.push_back(m.text);
    return out;
}

std::string MessageScript::lastStatusText() const {
    const auto texts = statusTexts();
    return texts.empty() ? std::string() : texts.back();
}

std::vector<std::string> MessageScript::questions() const {
    std::vector<std::string> out;
    for (const Message& m : log_)
        if (m.buttons == MsgButtons::AnswerBox) out.push_back(m.title + ": " + m.text);
    return out;
}

// The reference points into the log, so a later request or clear() can invalidate it; with an
// empty log it refers to a static default message.
const Message& MessageScript::last() const {
    static const Message none;
    if (log_.empty()) {
        ADD_FAILURE() << "no message was shown";
        return none;
    }
    return log_.back();
}

int MessageScript::ask(const Message& m) {
    // Runs before the answer is taken and logged, so a choice box raised inside the action takes
    // the earlier answer and is logged first.
    if (whileShown_) whileShown_(m);
    Message logged = m;
    if (m.buttons == MsgButtons::OK) {
        logged.answer = corvanta::answer::OK;
    } else if (!answers_.empty()) {
        logged.answer = answers_.front();
        answers_.pop_front();
    } else {
        ADD_FAILURE() << "no scripted answer for the box \"" << m.title << "\": " << m.text;
        logged.answer = m.buttons == MsgButtons::AbortRetryIgnore ? corvanta::answer::Ignore : corvanta::answer::No;
    }
    log_.push_back(logged);
    return logged.answer;
}

void MessageScript::status(const std::string& text) {
    Message m;
    m.kind = MsgKind::Status;
    m.text = text;
    log_.push_back(m);
}

std::optional<std::string> MessageScript::fileName(const Message& m) {
    Message logged = m;
    if (!files_.empty()) {
        // A queued nullopt uses up its entry just as a name does.
        logged.fileName = files_.front();
        files_.pop_front();
    } else {
        ADD_FAILURE() << "no scripted file name for the dialog with filter " << m.text;
    }
    log_.push_back(logged);
    return logged.fileName;
}

}  // namespace corvanta::testing
