#pragma once
// The central error handler and the trap through which every procedure of the program runs its
// steps. An unexpected error in a step shows the "Exception" box: Abort ends the program at once,
// Retry runs the failing step again, Ignore goes on with the next step.
//
//   Trap t("modMain", "ReadSettings");
//   t.step([&] { ... });          // each step is one statement of the old procedure
//   t.step([&] { ... });
//
// or, for a procedure that is nothing but its steps: trap("modMain", "ReadSettings", step1, step2);
//
// Errors are exceptions: corvanta::VbError carries the old number; std::bad_alloc is 7 "Out of
// memory", std::out_of_range 9 "Subscript out of range", any other exception 440 with its text.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace corvanta {

// The six lines of the box, joined by CR LF: "Error No: ", "Description: ", "Project: ",
// "Source: ", "Procedure: ", "Version: " (gVersionText).
std::string errorReportText(int32_t number, const std::string& description, const std::string& project,
                            const std::string& module, const std::string& procedure);

// Shows the "Exception" box and answers the button chosen: 3 Abort, 4 Retry, 5 Ignore.
int32_t ErrorHandler(int32_t number, const std::string& description, const std::string& project,
                     const std::string& module, const std::string& procedure);

// The number and description of the exception being handled (call inside a catch block).
void describeCurrentException(int32_t& number, std::string& description);

// What Abort does: by default the process ends at once (no window is asked). Tests replace it;
// when the replacement returns, the trapping procedure is left. Answers the handler it replaced.
using AbortHandler = std::function<void()>;
AbortHandler setAbortHandler(AbortHandler handler);
void abortProgram();

class Trap {
public:
    Trap(std::string module, std::string procedure);

    // Runs one step under the trap. True when the procedure goes on (the step ran, or the user
    // chose Ignore); false once the procedure has been left (Abort, or any other answer). After
    // it has been left, later steps do not run.
    bool step(const std::function<void()>& body);

    bool left() const { return left_; }
    const std::string& module() const { return module_; }
    const std::string& procedure() const { return procedure_; }

private:
    std::string module_;
    std::string procedure_;
    bool left_ = false;
};

// Runs the steps in order under one trap; true when all of them ran or were ignored.
template <class... Steps> bool trap(std::string module, std::string procedure, Steps&&... steps) {
    Trap t(std::move(module), std::move(procedure));
    (t.step(std::forward<Steps>(steps)), ...);
    return !t.left();
}

// Runs a step with every error ignored (the old "On Error Resume Next" for one statement).
// True when it ran without error.
bool ignoreErrors(const std::function<void()>& body);

}  // namespace corvanta
