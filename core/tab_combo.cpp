#include "core/tab_combo.h"

#include <QComboBox>
#include <QEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include "core/error_handler.h"
#include "core/standard_icon.h"
#include "core/twips.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {
constexpr int kObjectNotSet = 91;
constexpr int kInvalidPropertyValue = 380;
constexpr int kControlNotFound = 730;

// Gives the focus to the page, or to the first control inside it that takes the focus by Tab.
void focusInto(QWidget* page) {
    if (page->focusPolicy() & Qt::TabFocus) {
        page->setFocus(Qt::TabFocusReason);
        return;
    }
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// A selection made by the switcher itself, without the signals that a user's choice raises.
template <class F> void byCode(bool& flag, F&& f) {
    flag = true;
    f();
    flag = false;
}
}  // namespace

TabCombo::TabCombo(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlTabCombo");
    tabCtl_ = new QTabBar(this);
    tabCtl_->setObjectName("tabCtl");
    tabCtl_->setExpanding(false);
    tabCtl_->setUsesScrollButtons(true);
    tabCtl_->setDrawBase(false);
    cboCtl_ = new QComboBox(this);
    cboCtl_->setObjectName("cboCtl");
    cboCtl_->hide();
    cmdCombo_ = new QToolButton(this);
    cmdCombo_->setObjectName("cmdCombo");
    cmdCombo_->setIcon(standardIcon(style(), QStyle::SP_FileDialogListView));
    cmdCombo_->setToolTip("Show the pages as a list");
    cmdTab_ = new QToolButton(this);
    cmdTab_->setObjectName("cmdTab");
    cmdTab_->setIcon(standardIcon(style(), QStyle::SP_FileDialogDetailedView));
    cmdTab_->setToolTip("Show the pages as tabs");
    cmdTab_->hide();

    setFocusProxy(tabCtl_);
    tabCtl_->installEventFilter(this);
    // The design gives the switcher 315 twips; it is as tall as its tab row or its list needs where
    // that is more, so that the tabs' captions and the list's text are not cut.
    setFixedHeight(std::max({twips(315), tabCtl_->sizeHint().height(), cboCtl_->sizeHint().height()}));

    connect(tabCtl_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0) return;
        byCode(settingByCode_, [&] { tabCtl_->setCurrentIndex(index); });
        tabCtl_Click();
    });
    connect(tabCtl_, &QTabBar::currentChanged, this, [this](int) {
        if (!settingByCode_) tabCtl_Click();  // the keyboard moved the selection
    });
    connect(cboCtl_, &QComboBox::activated, this, [this](int) {
        if (!settingByCode_) cboCtl_Click();
    });
    connect(cmdCombo_, &QToolButton::clicked, this, &TabCombo::cmdCombo_Click);
    connect(cmdTab_, &QToolButton::clicked, this, &TabCombo::cmdTab_Click);
}

QString TabCombo::cbotext() const { return cboCtl_->currentText(); }

int16_t TabCombo::TabNumber() const {
    return tabCtl_->count() == 0 ? 0 : static_cast<int16_t>(tabCtl_->currentIndex() + 1);
}

void TabCombo::AddItem(const QString& caption, const QString& pageName) {
    trap("ctlTabCombo", "AddItem", [&] {
        // The page names hold 101 entries; a page beyond them is refused whole, so that the list,
        // the tabs and the names keep the same pages.
        if (pageCount() >= kMaxPages) throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range");
        byCode(settingByCode_, [&] {
            cboCtl_->addItem(caption);
            tabCtl_->addTab(caption);
        });
        pageNames_.push_back(pageName);
    });
}

void TabCombo::DelItem() {
    trap("ctlTabCombo", "DelItem", [&] {
        byCode(settingByCode_, [&] {
            cboCtl_->clear();
            while (tabCtl_->count() > 0) tabCtl_->removeTab(0);
        });
        pageNames_.clear();
    });
}

QWidget* TabCombo::page(const QString& name) const {
    if (!parentForm_) throw VbError(kObjectNotSet, "Object variable or With block variable not set");
    QWidget* w = parentForm_->findChild<QWidget*>(name);
    if (!w) throw VbError(kControlNotFound, "Control '" + name.toStdString() + "' not found");
    return w;
}

void TabCombo::EnableCtl(bool enabled) {
    Trap t("ctlTabCombo", "EnableCtl");
    for (const QString& name : pageNames_) t.step([&] { page(name)->setEnabled(enabled); });
}

void TabCombo::cboCTL_Enable() { setEnabled(true); }

void TabCombo::cboCTL_Disable() { setEnabled(false); }

void TabCombo::VisibleCtl(const QString& source) {
    // Hiding the page that holds the focus hands the focus to the tab row; that is no new choice.
    showing_ = true;
    struct Done { bool& flag; ~Done() { flag = false; } } done{showing_};
    Trap t("ctlTabCombo", "VisibleCtl");
    int chosen = -1;
    t.step([&] {
        if (source == "Tab1") {
            if (tabCtl_->currentIndex() < 0) throw VbError(kObjectNotSet, "Object variable or With block variable not set");
            chosen = tabCtl_->currentIndex();
        } else if (source == "Combo1") {
            chosen = cboCtl_->currentIndex();
        } else {
            return;
        }
        currentIndex_ = static_cast<int16_t>(chosen + 1);
    });
    const bool shows = !t.left() && chosen >= 0 && chosen < pageCount();
    // The page that stays on show is left as it is: hidden and shown again, it would be painted
    // whole a second time.
    for (int i = 0; i < pageCount(); ++i)
        if (!shows || i != chosen) t.step([&] { page(pageNames_[i])->setVisible(false); });
    if (!shows || t.left()) return;
    ignoreErrors([&] {
        QWidget* w = page(pageNames_[chosen]);
        w->setVisible(true);
        focusInto(w);
    });
}

void TabCombo::tabCtl_GotFocus() {
    trap("ctlTabCombo", "tabCtl_GotFocus", [&] {
        viewMode_ = "Tab";
        VisibleCtl("Tab1");
    });
}

void TabCombo::tabCtl_Click() {
    trap("ctlTabCombo", "tabCtl_Click", [&] {
        viewMode_ = "Tab";
        VisibleCtl("Tab1");
        emit TabClick();
    });
}

void TabCombo::cboCtl_Click() {
    trap("ctlTabCombo", "cboCtl_Click", [&] {
        viewMode_ = "Combo";
        VisibleCtl("Combo1");
        emit TabClick();
    });
}

void TabCombo::cmdCombo_Click() {
    trap("ctlTabCombo", "cmdCombo_Click", [&] {
        cboCtl_->setVisible(true);
        cmdTab_->setVisible(true);
        tabCtl_->setVisible(false);
        cmdCombo_->setVisible(false);
        setFocusProxy(cboCtl_);
        byCode(settingByCode_, [&] { cboCtl_->setCurrentIndex(tabCtl_->currentIndex()); });
        viewMode_ = "Combo";
    });
}

void TabCombo::cmdTab_Click() {
    trap("ctlTabCombo", "cmdTab_Click", [&] {
        tabCtl_->setVisible(true);
        cmdCombo_->setVisible(true);
        cboCtl_->setVisible(false);
        cmdTab_->setVisible(false);
        setFocusProxy(tabCtl_);
        byCode(settingByCode_, [&] { tabCtl_->setCurrentIndex(cboCtl_->currentIndex()); });
        if (tabCtl_->currentIndex() >= 0) currentIndex_ = static_cast<int16_t>(tabCtl_->currentIndex() + 1);
        viewMode_ = "Tab";
    });
}

void TabCombo::NextControl() {
    trap("ctlTabCombo", "NextControl", [&] { turn(1); });
}

void TabCombo::PreviousControl() {
    trap("ctlTabCombo", "PreviousControl", [&] { turn(-1); });
}

void TabCombo::turn(int step) {
    // From no page at all, a step back lands on the last page and a step on on the first.
    auto target = [step](int current, int count) { return ((current < 0 && step < 0 ? 0 : current) + step + count) % count; };
    if (viewMode_ == "Tab") {
        const int count = tabCtl_->count();
        if (count == 0) throw VbError(kObjectNotSet, "Object variable or With block variable not set");
        const int next = target(tabCtl_->currentIndex(), count);
        byCode(settingByCode_, [&] { tabCtl_->setCurrentIndex(next); });
        currentIndex_ = static_cast<int16_t>(next + 1);
        tabCtl_Click();
    } else {
        const int count = cboCtl_->count();
        if (count == 0) throw VbError(kInvalidPropertyValue, "Invalid property value");
        const int next = target(cboCtl_->currentIndex(), count);
        byCode(settingByCode_, [&] { cboCtl_->setCurrentIndex(next); });
        currentIndex_ = static_cast<int16_t>(next + 1);
        cboCtl_Click();
    }
}

void TabCombo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int inner = width();
    const int left = twips(50);
    const int stripWidth = std::max(0, inner - twips(500));
    const int button = twips(495);
    cboCtl_->setGeometry(left, 0, stripWidth, height());
    tabCtl_->setGeometry(left, 0, stripWidth, height());
    cmdCombo_->setGeometry(stripWidth, 0, button, height());
    cmdTab_->setGeometry(stripWidth, 0, button, height());
}

bool TabCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabCtl_ && event->type() == QEvent::FocusIn && !showing_) tabCtl_GotFocus();
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvanta
