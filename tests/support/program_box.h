#pragma once
// The program's own message box as the user meets it: shown through the message service's Qt
// boxes (not the tests' script), read as it stands on its screen, then answered with its Escape
// button.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/message_service.h"

class QMessageBox;

namespace corvanta::testing {

// What the shown box does wrong ("why"): its frame past the screen's available area, a button
// not wholly inside the box and the screen, the text it shows other than `text` (its line ends
// as the box shows them), or a part of it the box neither shows nor scrolls to, a label or button
// that cuts its text. Empty where nothing is wrong.
std::vector<std::string> shownBoxFaults(const QMessageBox& box, const std::string& text);

// The start's boxes for files with long names, made under `folder` (kept there for the boxes to
// tell): a database, its folder and the settings file's left lock (two commands) at a path of 200
// characters, and the same under a folder whose name of 150 letters has nowhere to break. Each with
// a short name for a failure's trace.
std::vector<std::pair<std::string, std::string>> longPathBoxTexts(const std::string& folder);

// Shows `text` in the program's own box with the buttons, and lets `user` do with it what a user
// does, closing it; answers the box's answer. A failure where no box showed or `user` left it open.
int answerProgramBox(const std::string& text, MsgButtons buttons, const std::function<void(QMessageBox&)>& user);

// Shows `text` in the program's own box with the buttons, checks it as above, and answers it with
// its Escape button. "no box showed" where none did.
std::vector<std::string> programBoxFaults(const std::string& text, MsgButtons buttons = MsgButtons::RetryCancel);

}  // namespace corvanta::testing
