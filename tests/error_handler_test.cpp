// The central error handler: the "Exception" box, the trap's answers and the real box under Qt.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <new>
#include <stdexcept>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/vb_error.h"
#include "support/core_fixture.h"

namespace error_handler_test {

using namespace corvanta;

namespace {

class ErrorHandlerTest : public corvanta::testing::CoreFixture {};

TEST_F(ErrorHandlerTest, ExceptionBoxShowsTheSixLines) {
    // The answer is queued before the call because the handler asks the scripted box and returns
    // what it gives; no window opens in this test.
    messages->answer(answer::Ignore);
    const int32_t result = ErrorHandler(13, "Type mismatch", "Corvanta", "modMain", "ReadSettings");
    EXPECT_EQ(result, answer::Ignore);
    const Message& box = messages->last();
    EXPECT_EQ(box.title, "Exception");
    // The whole text is compared, so the order of the lines and the \r\n between them are part of
    // the contract. The version is the value held in the app state, which the next test clears.
    EXPECT_EQ(box.text,
              "Error No: 13\r\nDescription: Type mismatch\r\nProject: Corvanta\r\nSource: modMain\r\n"
              "Procedure: ReadSettings\r\nVersion: 3.17");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_EQ(box.defaultButton, 0);  // Abort
    EXPECT_TRUE(box.topMost);
}

TEST_F(ErrorHandlerTest, BoxBeforeStartUpSetTheVersionCarriesNoVersion) {
    // An empty version text stands for an error raised early in the start. The label must stay,
    // with nothing after it, and the box must still appear.
    app().gVersionText.clear();
    messages->answer(answer::Ignore);
    ErrorHandler(5, "Invalid procedure call or argument", "Corvanta", "modMain", "Main");
    EXPECT_TRUE(messages->last().text.ends_with("\r\nVersion: "));
}

// A procedure of three steps whose middle step fails `failures` times before it succeeds.
struct TrapCase {
    const char* name;
    std::vector<int> answers;
    // May be larger than the number of answers: in RetryThenIgnore the step would fail five times,
    // but the second answer skips it, so only two runs and two boxes happen.
    int failures;
    std::string ran;      // the steps that completed, in order
    bool completed;       // trap() answered that the procedure went to its end
    // One box per failed run of the middle step, so a retry that fails again counts again.
    int boxes;
    int aborts;
};

class TrapAnswers : public ErrorHandlerTest, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(TrapAnswers, StepsFollowTheAnswer) {
    const TrapCase& c = GetParam();
    // Each failed run takes one answer, in the order queued here.
    for (int a : c.answers) messages->answer(a);
    std::string ran;
    int failuresLeft = c.failures;
    const bool completed = trap(
        "clsGlobalParam", "CopyTo", [&] { ran += "1"; },
        [&] {
            // The throw comes before the append, so a failed run leaves no mark in ran. With
            // failures = 2 the counter is 2, then 1, then 0 when tested: two runs throw and the
            // third adds "2".
            if (failuresLeft-- > 0) throw VbError(vberr::TypeMismatch, "Type mismatch");
            ran += "2";
        },
        [&] { ran += "3"; });
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(static_cast<int>(messages->log().size()), c.boxes);
    // The fixture counts an abort instead of ending the process, which is why the Abort case can
    // still check what ran and what trap() returned.
    EXPECT_EQ(messages->aborts(), c.aborts);
    // An answer left over would mean that the trap asked fewer times than the case expects.
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    for (const Message& m : messages->log()) EXPECT_NE(m.text.find("Procedure: CopyTo"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TrapAnswers,
    ::testing::Values(TrapCase{"NoError", {}, 0, "123", true, 0, 0},
                      // Retry runs the failing step again, not the steps before it.
                      TrapCase{"RetryOnce", {answer::Retry}, 1, "123", true, 1, 0},
                      TrapCase{"RetryTwice", {answer::Retry, answer::Retry}, 2, "123", true, 2, 0},
                      // Ignore skips only the failing step.
                      TrapCase{"Ignore", {answer::Ignore}, 1, "13", true, 1, 0},
                      TrapCase{"RetryThenIgnore", {answer::Retry, answer::Ignore}, 5, "13", true, 2, 0},
                      // Abort ends the program; nothing after the failing step runs.
                      TrapCase{"Abort", {answer::Abort}, 1, "1", false, 1, 1},
                      // Any other answer leaves the procedure.
                      TrapCase{"OtherAnswer", {answer::OK}, 1, "1", false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorMapping {
    const char* name;
    // Run as the only step of a trap, so what it throws passes through the same conversion as an
    // error in a real procedure.
    std::function<void()> thrower;
    int32_t number;
    std::string description;
};

class ErrorNumbers : public ErrorHandlerTest, public ::testing::WithParamInterface<ErrorMapping> {};

TEST_P(ErrorNumbers, ExceptionsBecomeRunTimeErrors) {
    messages->answer(answer::Ignore);
    trap("Utilities", "TransferStatus", GetParam().thrower);
    const std::string& text = messages->last().text;
    // The closing \r\n makes the comparison cover the whole description: a longer text that merely
    // starts with the expected one fails.
    EXPECT_TRUE(text.starts_with("Error No: " + std::to_string(GetParam().number) + "\r\nDescription: " +
                                 GetParam().description + "\r\n"))
        << text;
}

// VbError keeps its own number and text. DbError and runtime_error keep their text but get a fixed
// number. For out_of_range the text "vector" is dropped in favour of the standard wording, and a
// thrown int, which carries no text, becomes 440 with "Unknown error".
INSTANTIATE_TEST_SUITE_P(
    Mapping, ErrorNumbers,
    ::testing::Values(ErrorMapping{"VbError", [] { throw VbError(94, "Invalid use of Null"); }, 94, "Invalid use of Null"},
                      ErrorMapping{"DbError", [] { throw DbError("no such table: Param"); }, vberr::Database,
                                   "no such table: Param"},
                      ErrorMapping{"OutOfMemory", [] { throw std::bad_alloc(); }, 7, "Out of memory"},
                      ErrorMapping{"Subscript", [] { throw std::out_of_range("vector"); }, 9, "Subscript out of range"},
                      ErrorMapping{"Other", [] { throw std::runtime_error("disk full"); }, 440, "disk full"},
                      ErrorMapping{"NotAnException", [] { throw 42; }, 440, "Unknown error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorHandlerTest, StepsAfterLeavingDoNotRun) {
    messages->answer(answer::Abort);
    // The trap object is used directly here, step by step, to show the state it keeps between
    // steps; trap() takes all its steps in one call.
    Trap t("frmStatus", "cmdSave_Click");
    EXPECT_FALSE(t.step([] { throw VbError(75, "Path/File access error"); }));
    bool ran = false;
    // The second step could not fail, yet it is refused without being called, because the Abort
    // answer has already marked the procedure as left.
    EXPECT_FALSE(t.step([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(t.left());
}

TEST(ErrorHandlerDeathTest, AbortEndsTheProcessAtOnce) {
    // In this style the child process runs the test program afresh up to the death test instead of
    // going on from a bare fork, which matters once threads exist in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child and uses no fixture, so it sets up its own application object
    // and message script. If the abort returned, exit(0) would end the child with the wrong code
    // and the test would fail.
    EXPECT_EXIT(
        {
            corvanta::testing::qtApp();
            corvanta::testing::MessageScript script;
            setAbortHandler(nullptr);  // the real Abort: the process ends, no window is asked
            script.answer(answer::Abort);
            trap("modMain", "Main", [] { throw VbError(13, "Type mismatch"); });
            std::exit(0);  // not reached
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

// The real box: the buttons Abort, Retry and Ignore give 3, 4 and 5; Escape does not close it.
TEST_F(ErrorHandlerTest, RealExceptionBoxAnswersTheButtonClicked) {
    // With no backend set the service shows the real Qt box, so from here on the scripted answers
    // play no part.
    MessageService::setBackend(nullptr);
    for (auto [caption, code] : std::vector<std::pair<QString, int>>{
             {"Abort", answer::Abort}, {"Retry", answer::Retry}, {"Ignore", answer::Ignore}}) {
        QString seenTitle, seenText;
        bool escapeKeptItOpen = false;
        // ErrorHandler blocks until the box is answered, so the checks and the click are queued
        // first and run inside the event loop of the open box.
        QTimer::singleShot(0, [&, caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenTitle = box->windowTitle();
            seenText = box->text();
            // Escape is sent before the click, and visibility is read at once; after the click the
            // box would be closed in any case.
            QTest::keyClick(box, Qt::Key_Escape);
            escapeKeptItOpen = box->isVisible();
            // A button text can hold an & that marks its shortcut key, so it is removed before the
            // caption is compared.
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == caption) QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_EQ(ErrorHandler(13, "Type mismatch", "Corvanta", "modMain", "ReadSettings"), code) << caption.toStdString();
        EXPECT_EQ(seenTitle, "Exception");
        // The handler builds the text with \r\n, but the Qt box holds plain \n, so this
        // expectation differs from the one for the scripted box.
        EXPECT_TRUE(seenText.startsWith("Error No: 13\nDescription: Type mismatch"));
        EXPECT_TRUE(escapeKeptItOpen);
    }
    // Puts the scripted backend back, so that code running after this test does not open a real
    // window and wait.
    MessageService::setBackend(messages.get());
}

}  // namespace

}  // namespace error_handler_test
