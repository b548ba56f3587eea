#pragma once
// Every dialog of the program that a test opens on its own, by a short name for the failure's trace:
// the checks that hold for every window (access keys, texts whole at the desktop's font) go over
// one list, so that a dialog added to the program is added once.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QWidget>

namespace corvanta::testing {

using MakeDialog = std::function<std::unique_ptr<QWidget>()>;

// Made with the logged-on user's context: call once a user is logged on.
std::vector<std::pair<const char*, MakeDialog>> everyDialog();

}  // namespace corvanta::testing
