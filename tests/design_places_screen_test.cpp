// Every window laid out from its form's places, as a user opens it: at the program's own font each
// control stands at its form's place and size, and at the desktop's font of 9 to 18 pt every
// control stays inside its window and shows its text whole, a box's own text included; the batch
// window so also while it shows each sequence's longest step caption.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QStatusBar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "batch/batch_window.h"
#include "batch/sequences.h"
#include "core/app_state.h"
#include "core/design_layout.h"
#include "core/twips.h"
#include "core/window_placement.h"
#include "dialogs/new_record_dialog.h"
#include "mainwin/record_grid.h"
#include "screens/charter/block_grant_print_choice.h"
#include "screens/selpa/infant_print_choice.h"
#include "screens/selpa/selpa_params_window.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/main_window_fixture.h"
#include "support/watchdog.h"
#include "support/user_dialogs_fixture.h"
#include "support/whole_texts.h"
#include "support/window_system.h"

namespace design_places_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// A control's place in its form (twips, from its parent's corner). `width` 0: the control takes the
// window's width, its left margin kept on the right. `after`: the control beside it on the left
// whose growth may move it on.
struct Place {
    const char* name;
    int left, top, width, height;
    const char* after = nullptr;
};

const std::vector<Place> kMainWindow = {
    {"lblLeaList", 120, 120, 4935, 255},       {"cmdSelection_2", 240, 480, 1215, 315},
    {"cmdSelection_3", 1440, 480, 1215, 315, "cmdSelection_2"},  {"lblTopCaption", 240, 840, 11775, 255},
    {"dgLEA", 240, 1080, 0, 2640},             {"lblEntryScreens", 120, 3840, 1335, 255},
    {"lblBottomCaption", 1800, 3840, 9735, 255, "lblEntryScreens"}, {"cmdSelection_0", 240, 4320, 1215, 315},
    {"cmdSelection_1", 1440, 4320, 1215, 315, "cmdSelection_0"},
};

// Add New Record: the form's rows, the pick boxes widened for whole district names.
const std::vector<Place> kNewRecord = {
    {"Option1", 1440, 120, 3000, 315},  {"Option2", 4800, 120, 1500, 315},
    {"Label4", 120, 480, 900, 315},     {"Combo1", 1080, 480, 7080, 315, "Label4"},
    {"Label5", 945, 720, 2400, 315},    {"Label6", 3360, 720, 4800, 315, "Label5"},
    {"Label2", 120, 960, 2040, 315},    {"dcoRES_COUNTY_ID", 2280, 960, 5880, 315, "Label2"},
    {"Label1", 120, 1440, 2040, 315},   {"dcoRES_SCHOOL_DISTRICT_ID", 2280, 1440, 5880, 315, "Label1"},
    {"Label3", 120, 1920, 2040, 315},   {"dcoSCHOOL", 2280, 1920, 5880, 315, "Label3"},
    {"cmdAddNew", 2640, 2520, 1455, 435}, {"cmdCancel", 4500, 2520, 1455, 435, "cmdAddNew"},
};

const std::vector<Place> kInfantPrint = {
    {"Frame1", 120, 120, 4005, 1455},           {"optAllocationData", 480, 240, 1575, 375},
    {"optTransfer", 480, 600, 1095, 375},       {"optJustification", 480, 960, 1335, 375},
    {"cmdView", 4320, 600, 1215, 435, "Frame1"},          {"cmdClose", 4320, 1140, 1215, 435, "Frame1"},
};

const std::vector<Place> kBlockGrantPrint = {
    {"cmdView", 2880, 240, 1215, 375}, {"cmdClose", 2880, 720, 1215, 375}, {"Frame1", 120, 120, 2520, 1095},
    {"optBG", 240, 240, 2160, 315},    {"optADA", 240, 600, 2160, 315},
};

const std::vector<Place> kSelpaParamsBar = {
    {"cmdAddNew", 2205, 117, 735, 255},     {"cmdDelete", 2925, 117, 735, 255, "cmdAddNew"},
    {"cmdRecalculate", 4020, 60, 1152, 312, "cmdDelete"}, {"cmdRestore", 5280, 60, 1152, 312, "cmdRecalculate"},
    {"cmdCancel", 6480, 60, 1152, 312, "cmdRestore"},     {"cmdClose", 7740, 60, 1152, 312, "cmdCancel"},
};

const std::vector<Place> kBatch = {
    {"Frame1", 120, 60, 8090, 2535},     {"Label1", 120, 300, 3600, 300},     {"cboBatch", 3840, 240, 4000, 330, "Label1"},
    {"lblStatus", 120, 900, 7800, 300},  {"lblBatchName", 120, 1450, 6600, 300}, {"lblPercent", 6840, 1450, 1000, 300, "lblBatchName"},
    {"Picture1", 120, 2200, 7815, 170},  {"cmdStart", 8400, 150, 1335, 400, "Frame1"},  {"cmdDelete", 8400, 650, 1335, 400, "Frame1"},
    {"cmdAbort", 8400, 1150, 1335, 400, "Frame1"}, {"cmdTax", 8400, 1650, 1335, 400, "Frame1"},   {"cmdClose", 8400, 2150, 1335, 400, "Frame1"},
    {"Frame2", 120, 2760, 8090, 1700},   {"Label2", 240, 360, 3900, 300},     {"Label2Dollar", 4300, 360, 200, 300, "Label2"},
    {"Label3Dollar", 4300, 820, 200, 300, "Label3"}, {"Label4Dollar", 4300, 1280, 200, 300, "Label4"},     {"txtLocRev", 4500, 330, 2200, 330, "Label2Dollar"},
    {"Label3", 240, 820, 3900, 300},     {"txtMisc", 4500, 790, 2200, 330, "Label3Dollar"},   {"Label4", 240, 1280, 3900, 300},
    {"txtTotCharter", 4500, 1250, 2200, 330, "Label4Dollar"},
};

// A file name for a window's picture ("ROC/P" names no folder).
std::string pictureName(const std::string& what) {
    std::string name = what;
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// Each batch type and its sequence of steps.
struct BatchRun {
    const char* type;
    const batch::Sequence& steps;
};
std::vector<BatchRun> batchRuns() {
    return {{"District Revenue Limit", batch::districtSequence()},
            {"County Revenue Limit", batch::countySequence()},
            {"Charter Revenue Limit", batch::charterSequence()}};
}

// The longest step caption of a sequence at the desktop's font.
std::string longestCaption(const batch::Sequence& s) {
    const QFontMetrics fm(QApplication::font());
    std::string longest;
    for (const batch::StepRow& step : s.steps) {
        const std::string caption = std::string("Processing [") + step.title + "]";
        if (fm.horizontalAdvance(QString::fromStdString(caption)) > fm.horizontalAdvance(QString::fromStdString(longest)))
            longest = caption;
    }
    return longest;
}

class DesignPlacesTest : public MainWindowFixture {
protected:
    struct Shown {
        std::unique_ptr<QWidget> owned;  // empty for the main window, which the fixture keeps
        QWidget* window = nullptr;
    };
    struct Case {
        std::string what;
        std::function<Shown()> open;
        const std::vector<Place>* places;
        int contact = 1;  // who is logged on
    };

    // A dialog shown on its own, owned by the case.
    static Shown shownWindow(std::unique_ptr<QWidget> window) {
        window->show();
        QWidget* shown = window.get();
        return Shown{std::move(window), shown};
    }

    void TearDown() override {
        setLeaSelpaRegionSource(nullptr);
        MainWindowFixture::TearDown();
    }

    // Add New Record for a form, its context arranged, as the calling screen shows it.
    Shown newRecord(int32_t formNo, const std::function<void()>& arrange = {}) {
        GlobalParam& g = app().gGlobalParam;
        g.FormNo = formNo;
        setLeaSelpaRegionSource([] { return std::string("0701"); });
        g.ReportPeriod = 2;
        app().gInfantFundingPage = 0;
        app().gInfantTransferType = 0;
        if (arrange) arrange();
        auto w = std::make_unique<NewRecordWindow>();
        screen_ = g;
        w->GParam = &screen_;
        w->show();
        QApplication::processEvents();
        QWidget* shown = w.get();
        return {std::move(w), shown};
    }

    // The batch window of a logon group, as a run shows a step caption in it: shown idle and
    // placed, then the caption; and the tax frame where asked.
    Shown batchWindow(int32_t group, const std::string& type, const std::string& caption, bool tax = false,
                      const std::string& percent = "100 %") {
        GlobalParam& g = app().gGlobalParam;
        g.LogonUserGroup = group;
        auto w = std::make_unique<batch::BatchWindow>();
        if (!type.empty()) w->cboBatch->setCurrentText(QString::fromStdString(type));
        w->ResetBatchWindow();
        w->show();
        if (tax) w->cmdTax->click();
        settle();
        if (!caption.empty()) {
            w->showStep(caption);
            w->showProgress(8800, percent);
        }
        settle();
        QWidget* shown = w.get();
        return {std::move(w), shown};
    }

    std::vector<Case> cases() {
        std::vector<Case> all;
        // The main window of a logon of every user group (each titles and fills its lists its own way).
        for (const int contact : {1, 2, 5, 7, 8, 9, 10})
            all.push_back({contact == 1 ? std::string("main window") : "main window, contact " + std::to_string(contact),
                           [this] {
                               open();
                               pickLea(leaKeys().front());
                               return Shown{nullptr, window.data()};
                           },
                           &kMainWindow, contact});
        const struct {
            const char* what;
            int32_t form;
            std::function<void()> arrange;
        } kinds[] = {
            {"residence", 21, {}},
            {"taxes disbursed", 29, {}},
            {"taxes received", 29, [] { app().gGlobalParam.ReportPeriod = 3; }},
            {"county office taxes", 30, {}},
            {"county office residence", 7, {}},
            {"ROC/P", 94, {}},
            {"small ROC/P school", 95, {}},
            {"ROC/P school", 96, {}},
            {"SELPA", 88, {}},
            {"county-office community school", 89, {}},
            {"infant allocation", 102, [] { app().gInfantFundingPage = 1; }},
            {"infant transfer in", 102, [] { app().gInfantFundingPage = 2; app().gInfantTransferType = 1; }},
            {"infant transfer out", 102, [] { app().gInfantFundingPage = 2; app().gInfantTransferType = 2; }},
            {"block grant unified", 45, [] { app().gGlobalParam.DistrictType = "UNIFIED"; }},
            {"block grant elementary", 45, [] { app().gGlobalParam.DistrictType = "ELEMENTARY"; }},
            {"participating districts", 26, {}},
            {"county preset", 23, {}},
        };
        for (const auto& k : kinds)
            all.push_back({std::string("Add New Record, ") + k.what, [this, k] { return newRecord(k.form, k.arrange); }, &kNewRecord});
        all.push_back({"infant report choice", [] { return shownWindow(std::make_unique<screens::InfantPrintChoice>(app().gGlobalParam)); }, &kInfantPrint});
        all.push_back({"block grant print choice", [] { return shownWindow(std::make_unique<screens::BlockGrantPrintChoice>()); }, &kBlockGrantPrint});
        all.push_back({"SELPA parameters", [] { return shownWindow(std::make_unique<screens::SelpaParamsWindow>()); }, &kSelpaParamsBar});
        all.push_back({"batch window, idle", [this] { return batchWindow(2, "", ""); }, &kBatch});
        all.push_back({"batch window, tax parameters", [this] { return batchWindow(3, "District Revenue Limit", "", true); }, &kBatch});
        for (const BatchRun& r : batchRuns())
            all.push_back({std::string("batch window, ") + r.type, [this, r] { return batchWindow(2, r.type, longestCaption(r.steps)); },
                           &kBatch});
        return all;
    }

    // Each place of the form that the window shows where the control does not stand at its form's
    // place and size, grown only as far as its own text needs and moved on only as far as the
    // neighbour on its left grew (empty where every control is so).
    static std::vector<std::string> offPlaces(const QWidget& window, const std::vector<Place>& places) {
        auto formOf = [&](const Place& p, const QWidget* c) {
            QRect form = twipsRect(p.left, p.top, p.width, p.height);
            if (p.width == 0) form.setWidth(c->parentWidget()->width() - 2 * form.left());
            return form;
        };
        auto find = [&](const char* name) -> const Place* {
            for (const Place& p : places)
                if (std::string(p.name) == name) return &p;
            return nullptr;
        };
        std::vector<std::string> off;
        for (const Place& p : places) {
            const QWidget* c = window.findChild<QWidget*>(p.name);
            if (!c) {
                off.push_back(std::string(p.name) + ": missing");
                continue;
            }
            if (!c->isVisibleTo(&window)) continue;
            const QRect form = formOf(p, c);
            // The size: the form's, or what its own text needs (a frame: as far as its controls grew).
            QSize least = form.size(), most = form.size();
            if (qobject_cast<const QGroupBox*>(c)) {
                QPoint formReach(0, 0), reach(0, 0);
                for (const Place& q : places) {
                    const QWidget* inside = window.findChild<QWidget*>(q.name);
                    if (!inside || inside->parentWidget() != c || !inside->isVisibleTo(&window)) continue;
                    const QRect qf = formOf(q, inside);
                    formReach = {std::max(formReach.x(), qf.right()), std::max(formReach.y(), qf.bottom())};
                    reach = {std::max(reach.x(), inside->geometry().right()), std::max(reach.y(), inside->geometry().bottom())};
                }
                least = most = form.size() + QSize(std::max(0, reach.x() - formReach.x()), std::max(0, reach.y() - formReach.y()));
            } else if (const QSize need = textNeed(*c); !need.isEmpty()) {
                // A label keeps a pixel beside its text, a button two more rows around it.
                if (need.width() > form.width()) least.setWidth(need.width()), most.setWidth(need.width() + 1);
                if (need.height() > form.height()) least.setHeight(need.height()), most.setHeight(need.height() + 2);
            }
            const QSize size = c->size();
            if (p.width != 0 && (size.width() < least.width() || size.width() > most.width() || size.height() < least.height() ||
                                 size.height() > most.height()))
                off.push_back(std::string(p.name) + " " + text(c->geometry()) + ", the form's " + text(form) + ", its text needs " +
                              std::to_string(textNeed(*c).width()) + "x" + std::to_string(textNeed(*c).height()));
            if (p.width == 0 && size.height() != form.height())
                off.push_back(std::string(p.name) + " " + text(c->geometry()) + ", the form's " + text(form));
            // The place: the form's, or clear of the neighbour on its left where that one grew, with
            // the room the form kept between them up to the window's least room.
            QPoint at = form.topLeft();
            if (p.after) {
                const QWidget* n = window.findChild<QWidget*>(p.after);
                const Place* np = find(p.after);
                if (n && np && n->isVisibleTo(&window)) {
                    const QRect nf = formOf(*np, n);
                    if (n->width() > nf.width()) at.setX(std::max(at.x(), n->geometry().right() + 1 + std::clamp(form.left() - nf.right() - 1, 0, 6)));
                }
            }
            if (c->pos() != at)
                off.push_back(std::string(p.name) + " " + text(c->geometry()) + ", at the form's place or after its neighbour " +
                              std::to_string(at.x()) + "," + std::to_string(at.y()));
        }
        return off;
    }

    // Each control the window shows that stands out of it, wholly or in part.
    static std::vector<std::string> outside(const QWidget& window) {
        std::vector<std::string> out;
        for (const QWidget* c : window.findChildren<QWidget*>()) {
            if (!c->isVisibleTo(&window) || c->window() != &window || c->objectName().isEmpty()) continue;
            // A control its frame keeps out of view until asked for (the batch window's tax
            // parameters) is not shown.
            QRect at(c->mapTo(&window, QPoint(0, 0)), c->size());
            // A label with its text at its left shows only as far as its text.
            if (const auto* label = qobject_cast<const QLabel*>(c); label && (label->alignment() & Qt::AlignLeft))
                at.setWidth(std::min(at.width(), textNeed(*c).width()));
            if (at.intersects(window.rect()) && !window.rect().contains(at))
                out.push_back(c->objectName().toStdString() + " at " + text(at) + " in " + text(window.rect()));
        }
        return out;
    }

    // Every control the window shows inside it, every text whole (the boxes' too), the window's
    // frame within the screen's width.
    void expectWholeInside(QWidget& window) {
        EXPECT_EQ(textsNotWhole(window), std::vector<std::string>{});
        EXPECT_EQ(outside(window), std::vector<std::string>{});
        EXPECT_LE(window.frameGeometry().width(), availableScreenArea(&window).width());
        EXPECT_TRUE(availableScreenArea(&window).contains(window.frameGeometry())) << text(window.frameGeometry());
    }

    // The main window closes as the user closes it; a dialog is put away as its caller does.
    void closeShown(Shown& shown) {
        if (shown.owned) shown.window->hide();
        else shown.window->close();
        shown.owned.reset();
        settle();
    }

    GlobalParam screen_;
};

TEST_F(DesignPlacesTest, AtTheProgramsFontEveryControlStandsAtItsFormsPlaceAndSize) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        logOnAs(c.contact);
        Shown shown = c.open();
        EXPECT_EQ(offPlaces(*shown.window, *c.places), std::vector<std::string>{});
        snapshot(*shown.window, "places-" + pictureName(c.what));
        closeShown(shown);
    }
}

TEST_F(DesignPlacesTest, AtEveryDesktopFontSizeEveryControlIsInsideItsWindowWithItsTextWhole) {
    for (int points = 9; points <= 18; ++points) {
        DesktopFontSize desktop(points);
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.what + " at " + std::to_string(points) + " pt");
            logOnAs(c.contact);
            Shown shown = c.open();
            expectWholeInside(*shown.window);
            if (points == 9 || points == 14 || points == 18)
                snapshot(*shown.window, "places-" + pictureName(c.what) + "-" + std::to_string(points) + "pt");
            closeShown(shown);
        }
    }
}

// What the user types into a box of a window the layout places scrolls inside the box: key by key,
// and once the focus has left the box (a figure then shown in its format), the window and the box
// keep their size. (Add New Record's pick boxes, whose typing asks the database at every key, have
// a test of their own.)
TEST_F(DesignPlacesTest, WhatTheUserTypesIntoABoxNeverResizesItsWindow) {
    DesktopFontSize desktop(14);
    int typedInto = 0;
    for (const Case& c : cases()) {
        if (c.what.rfind("Add New Record", 0) == 0) continue;
        SCOPED_TRACE(c.what);
        logOnAs(c.contact);
        Shown shown = c.open();
        for (QLineEdit* box : shown.window->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(shown.window) || !box->isEnabled() || box->isReadOnly()) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++typedInto;
            shown.window->windowHandle()->requestActivate();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown.window; })) << "the window never took the keys";
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_TRUE(box->hasFocus()) << "the box does not have the keys: nothing is typed into it";
            const QSize window = shown.window->size(), boxSize = box->size();
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(box, char('1' + i % 9));
                QApplication::processEvents();
                ASSERT_EQ(shown.window->size(), window) << "after " << i + 1 << " keys";
                ASSERT_EQ(box->size(), boxSize) << "after " << i + 1 << " keys";
            }
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(shown.window->size(), window) << "the focus left the box";
            EXPECT_EQ(box->size(), boxSize) << "the focus left the box";
            snapshot(*shown.window, "places-typed-" + pictureName(c.what) + "-" + box->objectName().toStdString() + "-14pt");
        }
        closeShown(shown);
    }
    EXPECT_GT(typedInto, 0) << "no window showed a box to type into: nothing was tried";
}

// A screen 1024 pixels wide: every window opens within it, its texts whole; the batch window, which
// has no room there for the longest captions at the larger sizes, cuts them within the room there
// is (the whole caption in the tool tip), its buttons inside. So does the main window's status bar,
// which at 17 and 18 pt has no room for every panel there: the title whole, a panel it cuts with
// its whole text in its tool tip.
TEST_F(DesignPlacesTest, OnANarrowerScreenEveryWindowStaysWithinItsWidth) {
    OffscreenScreenWidth narrower(1024);
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().width(), 1024);
    int cutCaptions = 0, cutPanels = 0;
    for (int points = 9; points <= 18; ++points) {
        DesktopFontSize desktop(points);
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.what + " at " + std::to_string(points) + " pt");
            logOnAs(c.contact);
            Shown shown = c.open();
            std::vector<std::string> notWhole = textsNotWhole(*shown.window);
            if (auto* main = qobject_cast<MainWindow*>(shown.window)) {
                const QStatusBar* bar = main->statusBar();
                for (const QLabel* panel : main->StBarMain) {
                    const std::string name = panel->objectName().toStdString();
                    // Whole where it has what the label asks for its text, its indent included
                    // (the bar's own measure): a text a few pixels short of it may still show
                    // whole, which today's date, 8 to 10 characters long, can bring about.
                    if (panel->width() >= panel->minimumSizeHint().width()) {
                        EXPECT_EQ(panel->toolTip().toStdString(), "") << name;
                        continue;
                    }
                    ++cutPanels;
                    EXPECT_NE(panel, main->StBarMain[0]) << "the title cut before another panel";
                    EXPECT_GT(bar->minimumSizeHint().width(), bar->width()) << name << " cut where the bar has room";
                    EXPECT_EQ(main->frameGeometry().width(), availableScreenArea(main).width())
                        << name << " cut in a window narrower than the screen";
                    EXPECT_EQ(panel->toolTip().toStdString(), panel->text().toStdString()) << name;
                    std::erase_if(notWhole, [&](const std::string& t) {
                        return t.rfind(name + " ", 0) == 0 || t.find("runs into " + name + " ") != std::string::npos;
                    });
                }
                if (c.what == "main window" && points == 18) snapshot(*shown.window, "places-narrow-main-18pt");
            }
            EXPECT_EQ(notWhole, std::vector<std::string>{});
            EXPECT_EQ(outside(*shown.window), std::vector<std::string>{});
            EXPECT_TRUE(availableScreenArea(shown.window).contains(shown.window->frameGeometry())) << text(shown.window->frameGeometry());
            if (auto* batch = qobject_cast<batch::BatchWindow*>(shown.window); batch && c.what.find("Revenue Limit") != std::string::npos) {
                const QString shownCaption = batch->lblBatchName->text();
                if (!shownCaption.startsWith("Processing [") || !shownCaption.endsWith("]")) {
                    ++cutCaptions;
                    EXPECT_TRUE(shownCaption.endsWith(QChar(0x2026))) << shownCaption.toStdString();
                    EXPECT_TRUE(batch->lblBatchName->toolTip().startsWith(shownCaption.chopped(1)));
                    if (points == 14) snapshot(*shown.window, "places-narrow-" + pictureName(c.what) + "-14pt");
                }
            }
            if (c.what == "main window" && (points == 9 || points == 14)) snapshot(*shown.window, "places-narrow-main-" + std::to_string(points) + "pt");
            closeShown(shown);
        }
    }
    EXPECT_GT(cutCaptions, 0) << "the screen had room for every caption at every size: nothing was tried";
    EXPECT_GT(cutPanels, 0) << "the screen had room for every status bar panel at every size: nothing was tried";
}

// A run's caption widens the batch window after it opened where the idle window stood: it moves
// left as far as it must, every button (Abort, the one a run leaves enabled, above all) on the screen.
// So also where the percentage, shown after the caption, needs more than its place ("100 %" at 18 pt):
// the caption is cut again, the percentage shown whole.
TEST_F(DesignPlacesTest, TheBatchWindowWideningDuringARunKeepsEveryButtonOnTheScreen) {
    OffscreenScreenWidth screen(1366);
    const struct {
        int points, screenWidth;
    } sizes[] = {{12, 1024}, {14, 1366}, {18, 1024}, {18, 1366}};
    int widened = 0;
    for (const auto& size : sizes) {
        screen.set(size.screenWidth);
        DesktopFontSize desktop(size.points);
        for (const BatchRun& r : batchRuns()) {
            SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(size.points) + " pt on " +
                         std::to_string(size.screenWidth) + " px");
            logOnAs(1);
            Shown idle = batchWindow(2, r.type, "");
            const int idleWidth = idle.window->width();
            closeShown(idle);
            Shown shown = batchWindow(2, r.type, longestCaption(r.steps), false, "1 %");
            auto* w = static_cast<batch::BatchWindow*>(shown.window);
            w->showProgress(8800, "100 %");
            settle();
            if (w->width() > idleWidth) ++widened;
            EXPECT_GE(w->lblPercent->width(), textNeed(*w->lblPercent).width()) << "the percentage cut";
            const QRect area = availableScreenArea(w);
            EXPECT_TRUE(area.contains(w->frameGeometry())) << text(w->frameGeometry()) << " on " << text(area);
            for (QPushButton* b : {w->cmdStart, w->cmdDelete, w->cmdAbort, w->cmdTax, w->cmdClose}) {
                const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
                EXPECT_TRUE(area.contains(onScreen)) << b->objectName().toStdString() << " at " << text(onScreen);
            }
            EXPECT_EQ(textsNotWhole(*w), std::vector<std::string>{});
            if ((size.points == 12 || size.points == 18) && std::string(r.type) == "Charter Revenue Limit")
                snapshot(*w, "places-batch-widened-" + std::to_string(size.points) + "pt-" + std::to_string(size.screenWidth));
            closeShown(shown);
        }
    }
    EXPECT_GT(widened, 0) << "no caption widened the window: nothing was tried";
}

// Once a run's caption has widened the batch window, the texts that change at every step (the
// caption, the percentage, the LEA) leave every control and the window where they stand and ask the
// window for no layout, also where a caption is shorter than one before it.
TEST_F(DesignPlacesTest, TheTextsARunChangesAtEveryStepLayNothingElseOut) {
    struct Requests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    } requests;
    for (int points : {9, 12, 18}) {
        DesktopFontSize desktop(points);
        SCOPED_TRACE(std::to_string(points) + " pt");
        logOnAs(1);
        Shown shown = batchWindow(2, "Charter Revenue Limit", longestCaption(batch::charterSequence()));
        auto* w = static_cast<batch::BatchWindow*>(shown.window);
        w->installEventFilter(&requests);
        auto places = [w] {
            std::vector<std::string> at{text(w->frameGeometry())};
            for (const QWidget* c : w->findChildren<QWidget*>())
                if (!c->objectName().isEmpty() && c != w->lblBatchName && c != w->Shape1) at.push_back(c->objectName().toStdString() + " " + text(c->geometry()));
            return at;
        };
        const std::vector<std::string> before = places();
        const QRect caption = w->lblBatchName->geometry();
        int percent = 0;
        for (const batch::StepRow& step : batch::charterSequence().steps) {
            w->showLea("Kestrel Montessori Charter " + std::to_string(++percent));
            w->showStep(std::string("Processing [") + step.title + "]");
            w->showProgress(float(percent * 80), std::to_string(percent) + " %");
            QApplication::processEvents();  // as a run lets them run at every LEA
        }
        settle();
        EXPECT_EQ(places(), before);
        EXPECT_EQ(w->lblBatchName->geometry(), caption);
        EXPECT_EQ(requests.count, 0);
        requests.count = 0;
        closeShown(shown);
    }
}

// A label's text that changes while its window is open moves the box beside it only where the form
// lets the two overlap and the text reaches into the overlap, and back once the text is short
// again; where the form keeps room between them, or the box stands below, the box stays at its
// place. The window's least width follows the text where the text reaches furthest right. So also
// where the layout works its changes out as events run (as during a run of the batch).
TEST(DesignLayoutTexts, ALabelsNewTextMovesItsNeighbourOnlyWhereItReachesIntoTheFormsOverlap) {
    struct Case {
        const char* name;
        int boxLeft, boxTop;  // twips; the label runs from 120 to 3120, 120 to 420
        bool moves, leastGrows;
    };
    const Case kCases[] = {
        {"room beside them", 3240, 120, false, false},
        {"the form overlaps them", 1500, 120, true, true},
        {"the box below it", 120, 480, false, true},
    };
    qtApp();
    const QString shortText = "ab", longText = "Kestrel Montessori Charter";
    for (const bool deferred : {false, true})
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + (deferred ? ", worked out as events run" : ""));
        QWidget window;
        auto* places = new DesignLayout(&window);
        places->setDeferred(deferred);
        auto* label = new QLabel(shortText, &window);
        auto* box = new QLineEdit(&window);
        places->place(label, 120, 120, 3000, 300);
        places->place(box, c.boxLeft, c.boxTop, 1500, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint form(twips(c.boxLeft), twips(c.boxTop));
        ASSERT_TRUE(waitFor("the box at its place", [&] { return box->pos() == form; }, 5000)) << text(box->geometry());
        const int shortLeast = places->minimumSize().width();
        const int reach = label->x() + label->fontMetrics().horizontalAdvance(longText);
        ASSERT_GT(reach, twips(1620)) << "the long text reaches past the box's left and right";
        ASSERT_LT(reach, twips(3120)) << "the long text fits its label";

        label->setText(longText);
        if (c.moves)
            EXPECT_TRUE(waitFor("the box clear of the text", [&] { return box->x() >= reach; }, 5000)) << text(box->geometry());
        QApplication::processEvents();
        QApplication::processEvents();
        if (!c.moves) EXPECT_EQ(box->pos(), form);
        if (c.leastGrows) EXPECT_GT(places->minimumSize().width(), shortLeast);
        else EXPECT_EQ(places->minimumSize().width(), shortLeast);

        label->setText(shortText);
        EXPECT_TRUE(waitFor("the box back at its place", [&] { return box->pos() == form; }, 5000)) << text(box->geometry());
        EXPECT_EQ(places->minimumSize().width(), shortLeast);
    }
}

// A label in a frame of the form whose new text needs more than the frame: the frame grows and the
// window's least width with it, and both come back with a short text; so also where the frame's
// layout works its changes out as events run.
TEST(DesignLayoutTexts, ALabelsNewTextGrowsItsFrameAndTheWindowAroundIt) {
    qtApp();
    const QString shortText = "ab", longText = "Kestrel Montessori Charter School of the Arts and Sciences";
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "worked out as events run" : "worked out at once");
        QWidget window;
        auto* places = new DesignLayout(&window);
        auto* frame = new QGroupBox("Frame", &window);
        auto* inFrame = new DesignLayout(frame);
        inFrame->setDeferred(deferred);
        auto* label = new QLabel(shortText, frame);
        inFrame->place(label, 120, 300, 1800, 300);
        places->place(frame, 120, 60, 2100, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QSize form = twipsRect(120, 60, 2100, 700).size();
        ASSERT_TRUE(waitFor("the frame at its size", [&] { return frame->size() == form; }, 5000)) << text(frame->geometry());
        const int shortLeast = places->minimumSize().width();
        const int needs = label->fontMetrics().horizontalAdvance(longText);
        ASSERT_GT(needs, twips(1800)) << "the long text needs more than its label's place";

        label->setText(longText);
        // What the window asks of its layout before events run (the batch's width) is known already.
        EXPECT_GT(places->minimumSize().width(), shortLeast) << "asked before events run";
        EXPECT_TRUE(waitFor("the label showing its text whole", [&] { return label->width() >= needs; }, 5000))
            << text(label->geometry());
        EXPECT_TRUE(waitFor("the frame around the label", [&] { return frame->width() > label->x() + needs; }, 5000))
            << text(frame->geometry());
        EXPECT_GT(places->minimumSize().width(), shortLeast);

        label->setText(shortText);
        EXPECT_TRUE(waitFor("the frame back at its size", [&] { return frame->size() == form; }, 5000)) << text(frame->geometry());
        EXPECT_EQ(places->minimumSize().width(), shortLeast);
    }
}

// A text's need is remembered by all it depends on, its control's own font too: the same text laid
// out in the plain font and then in one bold and 4 pt larger (another label of that font, or the
// same label given it) shows whole in the second, wider than its place, which fits the plain text.
TEST(DesignLayoutTexts, ATextsNeedIsMeasuredInItsControlsOwnFont) {
    qtApp();
    const QString words = "Kestrel Montessori Charter";
    QFont larger = QApplication::font();
    larger.setBold(true);
    larger.setPointSizeF(larger.pointSizeF() + 4);
    const int plainNeed = QLabel(words).sizeHint().width();
    const int largerNeed = [&] {
        QLabel l(words);
        l.setFont(larger);
        return l.sizeHint().width();
    }();
    ASSERT_GT(largerNeed, plainNeed + 4) << "the larger font needs more room";
    const int placeTwips = (plainNeed + 2) * kTwipsPerPixel;
    for (const bool sameLabel : {false, true}) {
        SCOPED_TRACE(sameLabel ? "the same label given the font" : "another label of the font");
        QWidget window;
        auto* places = new DesignLayout(&window);
        auto* plain = new QLabel(words, &window);
        places->place(plain, 120, 120, placeTwips, 300);
        QLabel* other = plain;
        if (!sameLabel) {
            other = new QLabel(words, &window);
            other->setFont(larger);
            other->hide();
            places->place(other, 120, 600, placeTwips, 300);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(waitFor("the plain text at its place", [&] { return plain->width() == twips(placeTwips); }, 5000))
            << text(plain->geometry());
        if (sameLabel) plain->setFont(larger);
        else other->show();
        EXPECT_TRUE(waitFor("the larger text whole", [&] { return other->width() >= largerNeed; }, 5000))
            << text(other->geometry()) << ", its text needs " << largerNeed;
    }
}

// An option's text, centred down its place as its style draws it, may fill the place to its foot:
// a box the form lays over the option's foot (a pixel, as the form lays options over each other, or
// more) starts below the option's text at every font of the option, to the fraction of a pixel the
// text reaches, and moves down only as far as the text reaches.
TEST(DesignLayoutTexts, ABoxJustUnderAnOptionStartsBelowTheOptionsText) {
    qtApp();
    int moved = 0;
    for (const int over : {1, 4})  // pixels the form lays the box over the option's foot
    for (int pixels = 9; pixels <= 17; ++pixels) {
        SCOPED_TRACE(std::to_string(pixels) + " px option font, the box " + std::to_string(over) + " px over the option");
        QWidget window;
        auto* places = new DesignLayout(&window);
        auto* option = new QRadioButton("Elementary/High School", &window);
        QFont font = option->font();
        font.setPixelSize(pixels);
        option->setFont(font);
        auto* box = new QLineEdit(&window);
        places->place(option, 120, 120, 3000, 315);
        const int formTop = 120 + 315 - over * kTwipsPerPixel;
        places->place(box, 120, formTop, 3000, 315);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        ASSERT_EQ(option->height(), twips(315)) << "the option grew: its text reaches no further than its place";
        // Where the style draws the text: centred down the option's contents, at the font's line height.
        QStyleOptionButton drawn;
        drawn.initFrom(option);
        drawn.text = option->text();
        const QRect contents = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &drawn, option);
        const QFontMetricsF line(option->font());
        const double textFoot = option->y() + contents.top() + (contents.height() - line.height()) / 2 + line.height();
        EXPECT_GE(box->y(), std::ceil(textFoot)) << "the box covers the option's text, which ends at " << textFoot;
        EXPECT_LE(box->y(), std::max(twips(formTop), int(std::ceil(textFoot)))) << "the box moved further than the text reaches";
        if (box->y() > twips(formTop)) ++moved;
    }
    EXPECT_GT(moved, 0) << "no option's text reached into the box: nothing was tried";
}

}  // namespace

}  // namespace design_places_screen_test
