#include "screens/framework/screen_registry.h"

#include <cctype>
#include <map>

#include "core/utilities.h"

namespace corvanta::screens {

namespace {

std::string key(const std::string& formName) {
    std::string k = formName;
    for (auto& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

std::map<std::string, ScreenFactory>& registry() {
    static std::map<std::string, ScreenFactory> r;
    return r;
}

}  // namespace

void registerScreen(const std::string& formName, ScreenFactory factory) { registry()[key(formName)] = std::move(factory); }

bool isScreenRegistered(const std::string& formName) { return registry().count(key(formName)) > 0; }

std::vector<std::string> registeredScreens() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : registry()) names.push_back(name);
    return names;
}

void clearScreenRegistry() { registry().clear(); }

std::unique_ptr<ScreenWindow> createScreen(const std::string& formName, const GlobalParam& context, QWidget* parent) {
    const auto it = registry().find(key(formName));
    if (it == registry().end() || !it->second) return nullptr;
    std::unique_ptr<ScreenWindow> screen = it->second(parent);
    if (screen) screen->load(context);
    return screen;
}

bool openScreen(const std::string& formName, GlobalParam& context, QWidget* parent) {
    std::unique_ptr<ScreenWindow> screen = createScreen(formName, context, parent);
    if (!screen) return false;
    screen->setModal(true);
    screen->exec();
    // The screen leaves the busy pointer on as it closes; the caller's window takes over here.
    Utilities::ScreenMouseEnabled(true);
    return true;
}

}  // namespace corvanta::screens
