#pragma once
// The entry screens by form name. Each screen registers a factory at start-up (the app calls
// registerDistrictScreens() and its siblings; nothing registers itself); the entry-screen
// launcher opens the screen of the form the user picked, modally, for the global context.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "core/global_param.h"

namespace corvanta::screens {

// A window the launcher can open: it loads itself for a copy of the context it is given.
class ScreenWindow : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Form_Load: takes its own copy of the context and shows the LEA's data.
    virtual void load(const GlobalParam& context) = 0;
};

using ScreenFactory = std::function<std::unique_ptr<ScreenWindow>(QWidget* parent)>;

// Registers the screen of a form (FORM_NAME of the catalogue, compared without regard to case).
// A second registration of the same form replaces the first.
void registerScreen(const std::string& formName, ScreenFactory factory);
bool isScreenRegistered(const std::string& formName);
std::vector<std::string> registeredScreens();
void clearScreenRegistry();

// Builds the form's screen and loads it for the context, without showing it; null when the form
// has no screen.
std::unique_ptr<ScreenWindow> createScreen(const std::string& formName, const GlobalParam& context,
                                           QWidget* parent = nullptr);
// Builds, loads and shows the form's screen modally until it closes, then restores the normal
// pointer; false (and nothing shown) when the form has no screen.
bool openScreen(const std::string& formName, GlobalParam& context, QWidget* parent = nullptr);

}  // namespace corvanta::screens
