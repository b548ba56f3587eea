#pragma once
// A screen's message in the middle of a save or a choice (a refusal, a reminder): the save took
// the mouse from the screen, so the mouse comes back before the message is shown.
#include <string>

#include "core/message_service.h"
#include "core/utilities.h"

namespace corvanta::screens {

inline void tellUser(const std::string& text) {
    Utilities::ScreenMouseEnabled(true);
    MessageService::information(text);
}

}  // namespace corvanta::screens
