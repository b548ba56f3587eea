/*
 * Gathers the access keys of a window's visible widgets and of its menus, and reports the keys
 * that several captions claim. Button, label, group box, tab and menu-bar captions share one
 * KeyScope, while every menu found gets its own, so a key used in the bar and again inside a menu
 * is no clash. A scope is filled completely before it reports.
 */
#include "support/access_keys.h"

#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace corvanta::testing {

namespace {

// The captions of one scope by their access key.
class KeyScope {
public:
    explicit KeyScope(std::string name) : name_(std::move(name)) {}
    void add(const QString& caption) {
        // Qt turns "&Save" and "&search" alike into Alt+S, so the two meet under one map key
        // whatever their case. A caption without a mnemonic gives an empty sequence and is left
        // out.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) byKey_[key.toString().toStdString()].push_back(caption.toStdString());
    }
    void report(std::vector<std::string>& out) const {
        for (const auto& [key, captions] : byKey_) {
            if (captions.size() < 2) continue;
            std::string line = name_ + ": " + key + " for";
            for (const std::string& c : captions) line += " \"" + c + "\"";
            out.push_back(line);
        }
    }

private:
    std::string name_;
    std::map<std::string, std::vector<std::string>> byKey_;
};

}  // namespace

std::vector<std::string> repeatedAccessKeys(QWidget& window) {
    KeyScope own(window.objectName().toStdString());
    std::vector<std::string> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A child dialog or a menu is its own window() and is skipped here. isVisibleTo answers as
        // if the window were shown, so a window not yet on screen can be examined too.
        if (w->window() != &window || !w->isVisibleTo(&window)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) own.add(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) own.add(l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) own.add(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) own.add(t->tabText(i));
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* a : bar->actions())
                if (a->isVisible()) own.add(a->text());
    }
    own.report(out);
    // The search is recursive, so a submenu owned by another menu is found as well and judged
    // apart from its parent.
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        KeyScope items(window.objectName().toStdString() + " menu " + menu->title().toStdString());
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) items.add(a->text());
        items.report(out);
    }
    return out;
}

}  // namespace corvanta::testing
