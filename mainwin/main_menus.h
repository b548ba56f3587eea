#pragma once
// The menu bar of the main window, built from one table of its items (name, caption, parent,
// initial state). Every item, submenu and separator is a QAction whose objectName is the item's
// name; the window reads and sets visibility, enabled state and check marks by name.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QObject>

class QAction;
class QMenuBar;

namespace corvanta {

class MainMenus : public QObject {
    Q_OBJECT
public:
    // Builds the whole tree into the bar, every item in its design state.
    explicit MainMenus(QMenuBar* bar);

    // The item of a name; error 91 when the menu has no such item.
    QAction* item(std::string_view name) const;
    bool has(std::string_view name) const;
    // An item without a command of its own (a submenu, a separator, or a leaf that does nothing).
    bool hasNoCommand(std::string_view name) const;
    // The item's caption without its access-key mark ("&Calculate Revenue Limit" -> "Calculate Revenue Limit").
    std::string plainCaption(std::string_view name) const;

    bool visible(std::string_view name) const;
    bool enabled(std::string_view name) const;
    bool checked(std::string_view name) const;
    void setVisible(std::string_view name, bool on);
    void setEnabled(std::string_view name, bool on);
    void setChecked(std::string_view name, bool on);
    void show(std::string_view name) { setVisible(name, true); }
    void hide(std::string_view name) { setVisible(name, false); }

signals:
    // A leaf was chosen; its check mark is as the program left it (choosing never toggles it).
    void chosen(const QString& name);

private:
    std::unordered_map<std::string, QAction*> items_;
    std::unordered_map<std::string, bool> noCommand_;
    // An item's own enabled state: Qt also reports a hidden action as disabled.
    std::unordered_map<std::string, bool> enabled_;
};

}  // namespace corvanta
