#include "screens/selpa/screen_commands.h"

#include <QAction>
#include <QPushButton>

namespace corvanta::screens {

void replaceCommand(EntryScreenForm& form, const char* buttonName, const char* actionName,
                    std::function<void()> handler) {
    if (buttonName)
        if (QPushButton* b = form.button(buttonName)) {
            QObject::disconnect(b, &QPushButton::clicked, &form, nullptr);
            QObject::connect(b, &QPushButton::clicked, &form, [handler] { handler(); });
        }
    if (actionName)
        if (QAction* a = form.action(actionName)) {
            QObject::disconnect(a, &QAction::triggered, &form, nullptr);
            QObject::connect(a, &QAction::triggered, &form, [handler] { handler(); });
        }
}

}  // namespace corvanta::screens
