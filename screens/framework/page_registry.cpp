/*
 * Keeps page factories by class name, whatever its case, and makes pages from them on request.
 */
#include "screens/framework/page_registry.h"

#include <QString>

#include <map>

#include "screens/framework/entry_page.h"

namespace corvanta::screens {

namespace {

std::map<QString, PageFactory>& pages() {
    // Made at first use, so that registrations during static initialization find it ready.
    static std::map<QString, PageFactory> registry;
    return registry;
}

QString keyOf(const std::string& name) { return QString::fromStdString(name).toUpper(); }

}  // namespace

// A repeated name replaces the earlier factory.
void registerPage(const std::string& className, PageFactory factory) { pages()[keyOf(className)] = std::move(factory); }

bool isPageRegistered(const std::string& className) { return pages().count(keyOf(className)) > 0; }

EntryPage* createPage(const std::string& className, QWidget* parent) {
    const auto it = pages().find(keyOf(className));
    // An empty factory gives null too, though isPageRegistered counts it.
    return it == pages().end() || !it->second ? nullptr : it->second(parent);
}

}  // namespace corvanta::screens
