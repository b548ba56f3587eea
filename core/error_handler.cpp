/*
 * Turns exceptions into an error number and text, shows them in a box and steers the running
 * procedure by the button chosen. Trap::step catches what a step throws, has
 * describeCurrentException translate it, and repeats, goes on or leaves according to
 * ErrorHandler's answer. The abort handler is shared by the whole process, while each Trap
 * remembers for itself whether its procedure was left.
 */
#include "core/error_handler.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#include "core/app_state.h"
#include "core/message_service.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {
AbortHandler& abortHandler() {
    static AbortHandler handler;
    return handler;
}
}  // namespace

std::string errorReportText(int32_t number, const std::string& description, const std::string& project,
                            const std::string& module, const std::string& procedure) {
    return "Error No: " + std::to_string(number) + "\r\n" +
           "Description: " + description + "\r\n" +
           "Project: " + project + "\r\n" +
           "Source: " + module + "\r\n" +
           "Procedure: " + procedure + "\r\n" +
           "Version: " + app().gVersionText;
}

int32_t ErrorHandler(int32_t number, const std::string& description, const std::string& project,
                     const std::string& module, const std::string& procedure) {
    return MessageService::exception(errorReportText(number, description, project, module, procedure));
}

// Rethrows the exception in flight to sort it by type; with none in flight the bare throw would
// end the program. The two specific standard exceptions must stand before std::exception, their
// base, or they would be reported as 440.
void describeCurrentException(int32_t& number, std::string& description) {
    try {
        throw;
    } catch (const VbError& e) {
        number = e.number();
        description = e.what();
    } catch (const std::bad_alloc&) {
        number = 7;
        description = "Out of memory";
    } catch (const std::out_of_range&) {
        number = vberr::SubscriptOutOfRange;
        description = "Subscript out of range";
    } catch (const std::exception& e) {
        number = 440;
        description = e.what();
    } catch (...) {
        number = 440;
        description = "Unknown error";
    }
}

// The old handler is returned so that the caller can put it back; an empty one restores the
// immediate exit.
AbortHandler setAbortHandler(AbortHandler handler) {
    AbortHandler old = std::move(abortHandler());
    abortHandler() = std::move(handler);
    return old;
}

void abortProgram() {
    if (abortHandler()) {
        abortHandler()();
        return;
    }
    // At once: no window is asked whether it may close, no destructor runs.
    std::_Exit(EXIT_FAILURE);
}

Trap::Trap(std::string module, std::string procedure)
    : module_(std::move(module)), procedure_(std::move(procedure)) {}

bool Trap::step(const std::function<void()>& body) {
    // Once left, a trap stays left: nothing resets the flag, so a new run needs a new Trap.
    if (left_) return false;
    for (;;) {
        int32_t number = 0;
        std::string description;
        try {
            body();
            return true;
        } catch (...) {
            describeCurrentException(number, description);
        }
        switch (ErrorHandler(number, description, programTitle(), module_, procedure_)) {
        case answer::Retry:
            // Retry runs the whole body again from its start, so whatever it did before failing is
            // done twice.
            continue;
        case answer::Ignore:
            // Ignore drops the rest of this body, not just the failing statement, and the caller
            // goes on to the next step.
            return true;
        case answer::Abort:
            abortProgram();
            // Reached only when an installed handler returns; the procedure must still be left
            // then.
            left_ = true;
            return false;
        default:
            left_ = true;
            return false;
        }
    }
}

// Shows no box and discards the error's details; work done before the throw is not undone.
bool ignoreErrors(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace corvanta
