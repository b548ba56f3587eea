#pragma once
// ctlTabCombo: the page switcher at the top of every multi-page entry screen. It offers the host's
// pages as a row of tabs or as a drop-down list (the small button at the right swaps the views);
// choosing a page hides every registered page of the host, shows the chosen one, moves the focus
// into it and raises TabClick.
#include <cstdint>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QTabBar;
class QToolButton;

namespace corvanta {

class TabCombo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPages = 101;

    explicit TabCombo(QWidget* parent = nullptr);

    // The host whose pages are looked up by their instance names (objectName).
    void setParentForm(QWidget* host) { parentForm_ = host; }
    QWidget* ParentForm() const { return parentForm_; }

    QString cbotext() const;
    // Shows the next page, after the last one the first, in the view in use.
    void NextControl();
    // Shows the page before, before the first one the last, in the view in use.
    void PreviousControl();
    // The page last shown through the switcher, 1-based; 1 before any page was shown.
    int16_t CurrentIndex() const { return currentIndex_ <= 0 ? 1 : currentIndex_; }
    // Registers one page at the end: its caption, then its instance name on the host.
    void AddItem(const QString& caption, const QString& pageName);
    // Removes every page.
    void DelItem();
    // Sets the enabled flag of every registered page.
    void EnableCtl(bool enabled);
    void cboCTL_Enable();
    void cboCTL_Disable();
    // The selected tab, 1-based; 0 while the tab row is empty.
    int16_t TabNumber() const;

    // "Tab" or "Combo": the view the user last worked in.
    const QString& viewMode() const { return viewMode_; }
    int pageCount() const { return static_cast<int>(pageNames_.size()); }

signals:
    void TabClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn(int step);
    void VisibleCtl(const QString& source);
    void tabCtl_GotFocus();
    void tabCtl_Click();
    void cboCtl_Click();
    void cmdCombo_Click();
    void cmdTab_Click();
    QWidget* page(const QString& name) const;

    QTabBar* tabCtl_;
    QComboBox* cboCtl_;
    QToolButton* cmdCombo_;
    QToolButton* cmdTab_;
    QPointer<QWidget> parentForm_;
    QString viewMode_ = "Tab";
    int16_t currentIndex_ = 0;
    std::vector<QString> pageNames_;
    bool settingByCode_ = false;  // selections made by the switcher itself raise no second event
    bool showing_ = false;        // inside VisibleCtl
};

}  // namespace corvanta
