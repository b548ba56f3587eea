#pragma once
// Entry pages by class name ("ctlSeInfantFunding_1"), for pages that no window places: a host can
// make one by its name, as any placed page is made from its table.
#include <functional>
#include <string>

class QWidget;

namespace corvanta::screens {

class EntryPage;

using PageFactory = std::function<EntryPage*(QWidget* parent)>;

// Registers the page of a class name (compared without regard to case); a second registration
// replaces the first.
void registerPage(const std::string& className, PageFactory factory);
bool isPageRegistered(const std::string& className);
// A new page of the class on `parent`; null when no page of that name is registered.
EntryPage* createPage(const std::string& className, QWidget* parent = nullptr);

}  // namespace corvanta::screens
