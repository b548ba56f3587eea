// The extraordinary cost pool screen of a SELPA through its real window, headless: opened from the
// screen registry for the Harrow Bay Regional SELPA of the demo state (a necessary small SELPA with
// three claimed students) and for the Brannoch County SELPA (none), worked with keys and clicks,
// and checked on what it shows and on what lands in the database (the student rows with their
// school, claim number and keys, the form's status row and notes), with the validation engine loaded.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <optional>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/edit_check.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include "core/text_box_limit.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "screens/framework/date_box.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/cost_pool_screen.h"
#include "screens/selpa/nps_lci_chooser.h"
#include "screens/selpa/selpa_screens.h"
#include "support/click_in_text.h"
#include "support/cut_captions.h"
#include "support/selpa_screen_fixture.h"
#include "support/temp_dir.h"

namespace cost_pool_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

constexpr DemoDistrict kHarrowBay = corvanta::testing::kSelpaHarrowBay;
constexpr int32_t kHarrowBaySchool = corvanta::testing::kSelpaHarrowBaySchool;
constexpr DemoDistrict kBrannoch = corvanta::testing::kSelpaBrannoch;
constexpr int32_t kBrannochSchool = corvanta::testing::kSelpaBrannochSchool;
constexpr int kFormNo = 103;

// A school as the chooser hands it back.
struct School {
    const char *name, *code, *address, *city, *state, *zip;
    int16_t userAdded;
};
constexpr School kTidewater{"Tidewater Academy", "NPS-1044", "88 Harbor View Lane", "Harrow Bay", "VD", "91932", 0};

// `count` letters outside the basic plane, bold capitals from A on (each two of a QString's units).
QString boldLetters(int count) {
    QString s;
    for (int i = 0; i < count; ++i) s += QString::fromUcs4(std::u32string(1, U'\U0001D400' + i).c_str(), 1);
    return s;
}

// Whether two stored values agree, Null agreeing with Null alone (a Null compares unequal to all).
bool sameValue(const Value& a, const Value& b) { return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a == b; }

class CostPoolScreenTest : public corvanta::testing::SelpaScreenFixture {
protected:
    CostPoolScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        SelpaScreenFixture::SetUp();
        previousChooser_ = setNpsChooser([this] {
            ++choosers_;
            if (!chosen_) return;
            AppState& a = app();
            a.gNpsName = chosen_->name;
            a.gNpsCode = chosen_->code;
            a.gNpsAddress = chosen_->address;
            a.gNpsCity = chosen_->city;
            a.gNpsState = chosen_->state;
            a.gNpsZipCode = chosen_->zip;
            a.gNpsUserAdded = chosen_->userAdded;
        });
    }
    void TearDown() override {
        SelpaScreenFixture::TearDown();
        setNpsChooser(previousChooser_);
        helpWindow().hide();
        clearNpsValues();
        app().gNpsUserAdded = 0;
    }

    void select(const DemoDistrict& d, int32_t school, int period = 2) {
        selectSelpa(d, school, "SeCostPool", kFormNo, period);
    }
    CostPoolScreen& openCostPool() {
        messages->clear();
        return static_cast<CostPoolScreen&>(open("SeCostPool"));
    }
    CostPoolPage& page() { return *static_cast<CostPoolScreen&>(screen()).costPoolPage(); }
    QString counter() { return screen().navigator()->text(); }
    QString dateText(const char* column) { return field(column)->property("text").toString(); }
    // The placement date stored for the student HB0000001187, as the database gives it.
    std::string storedPlacementDate() {
        return textOf(scalar("select StudentPlacementDate from SeCostPool" + kContextWhere + " and TRENDAXStudentID = 'HB0000001187'",
                             contextKey()));
    }
    void addNew(const School& s) {
        chosen_ = &s;
        click("cmdAddNew");
        chosen_ = nullptr;
    }
    // Types a whole student: the two dates (digits only: the mask places them), the id and the costs.
    void typeStudent(const QString& born, const QString& placed, const QString& id, const QString& costs) {
        typeInto("StudentBirthDate", born);
        typeInto("StudentPlacementDate", placed);
        typeInto("TRENDAXStudentID", id);
        typeInto("TotalNonPubSinglePlace", costs);
    }

    const School* chosen_ = nullptr;
    int choosers_ = 0;
    NpsChooser previousChooser_;
};

TEST_F(CostPoolScreenTest, OpensOnTheStudentsOfANecessarySmallSelpa) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    EXPECT_EQ(s.objectName(), "frmSeCostPool");
    EXPECT_EQ(s.windowTitle(), "Extraordinary Cost Pool \\ FY 2003-04 \\ P-2 \\ Corrisande \\ Harrow Bay Regional SELPA");
    EXPECT_EQ(s.page(0)->objectName(), "ctlSeCostPool_11");
    EXPECT_EQ(counter(), "1 of 3");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(page().NpsName(), "Tidewater Academy");
    EXPECT_EQ(page().NPSAddress(), "88 Harbor View Lane");
    EXPECT_EQ(page().NpsCode(), "NPS-1044");
    EXPECT_EQ(dateText("StudentBirthDate"), "04/12/1990");
    EXPECT_EQ(dateText("StudentPlacementDate"), "09/03/2002");
    EXPECT_EQ(field("TRENDAXStudentID")->property("text").toString(), "HB0000001187");
    // A-11 is the necessary small SELPA's, open here also after a move.
    EXPECT_TRUE(field("ThreSmallSELPA")->isEnabled());
    click("cmdMoveLast");
    EXPECT_EQ(counter(), "3 of 3");
    EXPECT_EQ(page().NpsName(), "Seabright Therapeutic School");
    EXPECT_TRUE(field("ThreSmallSELPA")->isEnabled());
    EXPECT_FALSE(find<QWidget>("cmdMoveNext")->isEnabled());
    EXPECT_TRUE(find<QWidget>("cmdMovePrevious")->isEnabled());
}

TEST_F(CostPoolScreenTest, ASelpaWithoutStudentsAsksForAddNewAndKeepsA11Grey) {
    select(kBrannoch, kBrannochSchool);
    EntryScreenForm& s = openCostPool();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(counter(), " 0 of 0 ");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
    EXPECT_FALSE(s.button("cmdDelete")->isEnabled());

    // A chooser that chose nothing leaves the empty screen and says so again.
    messages->clear();
    click("cmdAddNew");
    EXPECT_EQ(choosers_, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_FALSE(s.page(0)->isEnabled());

    addNew(kTidewater);
    EXPECT_TRUE(s.page(0)->isEnabled());
    EXPECT_EQ(counter(), "1 of 1");
    EXPECT_EQ(page().NpsName(), "Tidewater Academy");
    EXPECT_EQ(dateText("StudentBirthDate"), "__/__/____");
    EXPECT_FALSE(field("ThreSmallSELPA")->isEnabled()) << "Brannoch is no necessary small SELPA";
}

// File > Check/Save is never switched by the window: on the empty screen it answers that the
// cleared dates are invalid. Add New there opens the buttons Cancel, Save and Check/Save and
// leaves File > Save closed until the save.
TEST_F(CostPoolScreenTest, FileCheckSaveStaysOpenAndAddNewOpensOnlyTheButtons) {
    select(kBrannoch, kBrannochSchool);
    EntryScreenForm& s = openCostPool();
    const Value modified = contextStatus(kFormNo, "LAST_MODIFIED_DATE");
    EXPECT_TRUE(s.action("mnuFile_SaveAndCheck")->isEnabled());
    EXPECT_FALSE(s.action("mnuFile_Save")->isEnabled());
    EXPECT_FALSE(s.button("cmdEditCheck")->isEnabled());
    messages->clear();
    QTest::keyClick(&s, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid date provided"});
    EXPECT_EQ(contextRows("SeCostPool"), 0);
    EXPECT_TRUE(sameValue(contextStatus(kFormNo, "LAST_MODIFIED_DATE"), modified));

    addNew(kTidewater);
    for (const char* b : {"cmdCancel", "cmdRecalculate", "cmdEditCheck"}) EXPECT_TRUE(s.button(b)->isEnabled()) << b;
    EXPECT_FALSE(s.action("mnuFile_Save")->isEnabled());
    EXPECT_TRUE(s.action("mnuFile_SaveAndCheck")->isEnabled());
    typeStudent("04121990", "09032002", "BR0000000001", "12000");
    click("cmdRecalculate");
    EXPECT_EQ(contextRows("SeCostPool"), 1);
    EXPECT_TRUE(s.action("mnuFile_Save")->isEnabled());

    // The delete of the last row leaves File > Check/Save open too.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(contextRows("SeCostPool"), 0);
    EXPECT_FALSE(s.action("mnuFile_Save")->isEnabled());
    EXPECT_TRUE(s.action("mnuFile_SaveAndCheck")->isEnabled());
}

TEST_F(CostPoolScreenTest, OnlyCompleteRealDatesAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"12/31/2003", true},  {"02/29/2004", true},  {"04/31/2003", false}, {"13/05/2003", false},
        {"02/30/2003", false}, {"02/29/2003", false}, {"__/__/____", false}, {"01/01/20__", false},
        {"00/10/2003", false}, {"1_/05/2003", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidMaskedDate(text), valid) << text;
}

// A date that is no date of the calendar, or not whole, is refused with the date's message;
// nothing is stored.
TEST_F(CostPoolScreenTest, ASaveWithAnInvalidDateIsRefusedAndWritesNothing) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    struct Case {
        const char* column;
        const char* typed;
    };
    const Case cases[] = {
        {"StudentBirthDate", "04312003"}, {"StudentBirthDate", "13052003"}, {"StudentBirthDate", ""},
        {"StudentBirthDate", "0630198"},  {"StudentPlacementDate", "0903203"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " typed \"" + c.typed + "\"");
        messages->clear();
        typeInto(c.column, c.typed);
        if (!*c.typed) QTest::keyClick(field(c.column), Qt::Key_Delete);  // the selected date goes
        click("cmdRecalculate");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid date provided"});
        EXPECT_TRUE(s.IsDirty());
        EXPECT_EQ(contextRows("SeCostPool", " and StudentBirthDate = '1990-04-12 00:00:00'"), 1);
        EXPECT_EQ(storedPlacementDate(), "9/3/2002");
        typeInto(c.column, c.column == std::string("StudentBirthDate") ? "04121990" : "09032002");
    }
    // Check/Save after the refusal runs no edit check.
    typeInto("StudentBirthDate", "13052003");
    messages->clear();
    click("cmdEditCheck");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid date provided"});
    EXPECT_TRUE(contextStatus(kFormNo, "LAST_EDIT_CHECK_DATE").isNull());
}

// A year typed with four digits is judged as any year, one with a leading zero too: a date of the
// calendar from the year 100 on is stored as the date the box shows, and shown so again when the
// screen opens anew; a year the program's dates cannot hold, or one of three digits, is refused
// with the date's message and nothing is stored.
TEST_F(CostPoolScreenTest, AFourDigitYearIsJudgedAsAnyYearAndComesBackAsTyped) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;  // nullptr: refused with "Invalid date provided"
    };
    const Case cases[] = {
        {"06300303", "06/30/0303", "0303-06-30 00:00:00"}, {"06300999", "06/30/0999", "0999-06-30 00:00:00"},
        {"06301899", "06/30/1899", "1899-06-30 00:00:00"}, {"06302003", "06/30/2003", "2003-06-30 00:00:00"},
        {"06300100", "06/30/0100", "0100-06-30 00:00:00"}, {"06300099", "06/30/0099", nullptr},
        {"06300000", "06/30/0000", nullptr},               {"0630203", "06/30/203_", nullptr},
    };
    select(kHarrowBay, kHarrowBaySchool);
    std::string before = "1990-04-12 00:00:00";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openCostPool();
        typeInto("StudentBirthDate", c.typed);
        ASSERT_EQ(dateText("StudentBirthDate").toStdString(), c.shown);
        messages->clear();
        click("cmdRecalculate");
        const std::string student = " and TRENDAXStudentID = 'HB0000001187'";
        if (!c.stored) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid date provided"});
            EXPECT_EQ(contextRows("SeCostPool", student + " and StudentBirthDate = '" + before + "'"), 1);
            messages->answer(answer::No);  // to the question whether to save as the screen closes
            ASSERT_TRUE(closeScreen());
            continue;
        }
        before = c.stored;
        EXPECT_EQ(messages->texts(), std::vector<std::string>{});
        EXPECT_EQ(contextRows("SeCostPool", student + " and StudentBirthDate = '" + c.stored + "'"), 1);
        ASSERT_TRUE(closeScreen());
        openCostPool();
        EXPECT_EQ(dateText("StudentBirthDate").toStdString(), c.shown);
        EXPECT_FALSE(screen().IsDirty());
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(CostPoolScreenTest, ASlashMovesToTheNextPartOfTheDate) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    auto* box = qobject_cast<DateBox*>(field("StudentBirthDate"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // In the year, which has no part after it, the "/" has no place: it is refused with the beep.
    const std::tuple<int, int, int> cases[] = {{0, 3, 0}, {2, 3, 0}, {3, 6, 0}, {4, 6, 0}, {6, 6, 1}, {7, 7, 1}, {10, 10, 1}};
    for (const auto& [from, to, refusals] : cases) {
        QSignalSpy refused(box, &DateBox::refused);
        box->setCursorPosition(from);
        QTest::keyClick(box, Qt::Key_Slash);
        EXPECT_EQ(box->cursorPosition(), to) << from;
        EXPECT_EQ(refused.count(), refusals) << from;
    }
    EXPECT_EQ(box->value(), "04/12/1990");
    EXPECT_FALSE(screen().IsDirty());
}

// A click that gives a date box the focus leaves its whole date selected, and so does a double
// click, wherever it falls (in the year too, also in a box that has the focus), so that the date
// typed then, with its slashes or without, is the date the box holds and the save stores. A "/"
// typed first keeps the month and moves on to the day, whose digits then step over its "/"
// themselves.
TEST_F(CostPoolScreenTest, ADateTypedAfterAClickIsTheDateStored) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    struct Case {
        const char* column;
        int clicks;  // 1: a click before character `at`; 2: a double click on it; 3: a click, then the double click
        int at;
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"StudentPlacementDate", 1, 4, "08252003", "08/25/2003", "8/25/2003"},
        {"StudentBirthDate", 1, 4, "07152001", "07/15/2001", "7/15/2001"},
        {"StudentPlacementDate", 1, 4, "12/05/2003", "12/05/2003", "12/5/2003"},
        {"StudentPlacementDate", 1, 4, "02/28/2004", "02/28/2004", "2/28/2004"},
        {"StudentPlacementDate", 2, 8, "11032003", "11/03/2003", "11/3/2003"},
        {"StudentBirthDate", 1, 4, "/25/2000", "07/25/2000", "7/25/2000"},
        {"StudentBirthDate", 2, 8, "05/04/2001", "05/04/2001", "5/4/2001"},
        {"StudentBirthDate", 2, 1, "06301985", "06/30/1985", "6/30/1985"},
        {"StudentPlacementDate", 3, 4, "09022003", "09/02/2003", "9/2/2003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + (c.clicks >= 2 ? " double-clicked" : "") + " typed " + c.typed);
        auto* box = qobject_cast<DateBox*>(field(c.column));
        ASSERT_NE(box, nullptr);
        if (c.clicks == 3) {
            corvanta::testing::clickBefore(*box, c.at);
            ASSERT_TRUE(box->hasFocus());
        }
        if (c.clicks >= 2)
            corvanta::testing::doubleClickOn(*box, c.at);
        else
            corvanta::testing::clickBefore(*box, c.at);
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->value().toStdString(), c.shown);
        messages->clear();
        click("cmdRecalculate");
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        EXPECT_EQ(textOf(scalar(std::string("select ") + c.column + " from SeCostPool" + kContextWhere +
                                    " and TRENDAXStudentID = 'HB0000001187'",
                                contextKey())),
                  c.stored);
    }
}

// A key the date's mask cannot place (a letter, a dash, a blank, a digit past the year) is
// refused with the box's beep and changes nothing: not the date, not where the keys after it go.
// Refused as the first key, over the date the focus selected (by Tab or by a click), it leaves the
// date whole and the record unchanged.
TEST_F(CostPoolScreenTest, AKeyTheDateCannotPlaceIsRefusedAndChangesNothing) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    auto* box = qobject_cast<DateBox*>(field("StudentPlacementDate"));
    ASSERT_NE(box, nullptr);
    struct Case {
        bool byTab;  // from the birth date; else by a click
        const char* typed;
        const char* shown;
        int refusals;
        const char* stored;
    };
    const Case cases[] = {
        {true, "x", "09/03/2002", 1, "9/3/2002"},
        {false, "x", "09/03/2002", 1, "9/3/2002"},
        {false, "08a252003", "08/25/2003", 1, "8/25/2003"},
        {false, "10-01-2003", "10/01/2003", 2, "10/1/2003"},
        {false, "110520039", "11/05/2003", 1, "11/5/2003"},
        {true, " 12012003", "12/01/2003", 1, "12/1/2003"},
        {false, "1202200/4", "12/02/2004", 1, "12/2/2004"},
        {false, "12032004/", "12/03/2004", 1, "12/3/2004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byTab ? "by Tab" : "by a click") + ", typed \"" + c.typed + "\"");
        QSignalSpy refused(box, &DateBox::refused);
        if (c.byTab) {
            QTest::mouseClick(field("StudentBirthDate"), Qt::LeftButton);
            QTest::keyClick(field("StudentBirthDate"), Qt::Key_Tab);
            ASSERT_EQ(focusName(), "txtStudentPlacementDate");
        } else {
            corvanta::testing::clickBefore(*box, 4);
        }
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->value().toStdString(), c.shown);
        EXPECT_EQ(refused.count(), c.refusals);
        if (c.shown == std::string("09/03/2002")) EXPECT_FALSE(screen().IsDirty()) << "a refused key is no change";
        messages->clear();
        click("cmdRecalculate");
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        EXPECT_EQ(storedPlacementDate(), c.stored);
    }
}

// A paste into a date box, over the whole date its focus selected, goes in only when the mask
// places the whole of it (blanks around it left out); any other paste, of which the mask would
// place nothing or only a part, is refused with the box's beep and changes nothing: the date shown,
// the record unchanged, the date stored. Every way of pasting takes the same: the keyboard's two
// keys and the box's menu after a click, a drop from elsewhere onto the box (the middle click of
// the X11 selection, which the offscreen platform lacks, is tried under Xvfb).
TEST_F(CostPoolScreenTest, APasteIntoADateGoesInOnlyWhereTheMaskPlacesAllOfIt) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    auto* box = qobject_cast<DateBox*>(field("StudentPlacementDate"));
    ASSERT_NE(box, nullptr);
    // The box takes the focus from the id's box, with its whole date selected, and is pasted into.
    const auto clickIn = [this](DateBox& b) {
        QTest::mouseClick(field("TRENDAXStudentID"), Qt::LeftButton);
        corvanta::testing::clickBefore(b, 4);
    };
    using Paste = std::function<void(DateBox&, const QString&)>;
    const Paste key = [&](DateBox& b, const QString& clip) {
        clickIn(b);
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
    };
    const Paste shiftInsert = [&](DateBox& b, const QString& clip) {
        clickIn(b);
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&b, Qt::Key_Insert, Qt::ShiftModifier);
    };
    const Paste menu = [&](DateBox& b, const QString& clip) {
        clickIn(b);
        QApplication::clipboard()->setText(clip);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), b.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&b, &event);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QAction* paste = popup->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        // Of an empty clipboard the menu offers no Paste: the keyboard's is refused in its place.
        EXPECT_EQ(paste->isEnabled(), !clip.isEmpty());
        if (paste->isEnabled()) {
            paste->trigger();
            popup->close();
        } else {
            popup->close();
            QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
        }
    };
    // Dragged in from another program onto the box, which has not the focus; the source is told
    // that nothing was taken of a text refused, so that it keeps it.
    std::optional<bool> dropTaken;
    const Paste drop = [&](DateBox& b, const QString& clip) {
        QTest::mouseClick(field("TRENDAXStudentID"), Qt::LeftButton);
        QMimeData data;
        data.setText(clip);
        const QPoint at(b.width() / 2, b.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &move);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &dropped);
        EXPECT_EQ(move.isAccepted(), dropped.isAccepted()) << "the drag told what the drop does";
        dropTaken = dropped.isAccepted();
    };
    struct Route {
        const char* what;
        const Paste& paste;
    };
    const Route routes[] = {{"Ctrl+V", key}, {"Shift+Insert", shiftInsert}, {"the menu", menu}, {"a drop", drop}};
    struct Case {
        const char* clip;
        const char* shown;   // nullptr: refused, the date as it was
        const char* stored;  // by Save
    };
    const Case cases[] = {
        {"xyz", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"12-05-2003", nullptr, nullptr},  // the mask would skip the dashes
        {"2003/12/05", nullptr, nullptr},  // a "/" where the month goes on
        {"1/5/2003", nullptr, nullptr},
        {"120520034", nullptr, nullptr},  // a digit past the year
        {"12/05/2003", "12/05/2003", "12/5/2003"},
        {" 02282004\n", "02/28/2004", "2/28/2004"},
        {"1105", "11/05/____", nullptr},  // placed whole, a date the save then refuses
        {"07152001", "07/15/2001", "7/15/2001"},
    };
    for (const Route& r : routes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.clip + "\" by " + r.what);
            const QString before = box->value();
            const std::string storedBefore = storedPlacementDate();
            QSignalSpy refused(box, &DateBox::refused);
            dropTaken.reset();
            r.paste(*box, QString::fromLatin1(c.clip));
            if (dropTaken) EXPECT_EQ(*dropTaken, c.shown != nullptr);
            EXPECT_EQ(box->value().toStdString(), c.shown ? c.shown : before.toStdString());
            EXPECT_EQ(refused.count(), c.shown ? 0 : 1);
            EXPECT_EQ(screen().IsDirty(), c.shown != nullptr) << "a refused paste is no change";
            messages->clear();
            click("cmdRecalculate");
            if (c.shown && !c.stored) {
                EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid date provided"});
            } else {
                EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
            }
            EXPECT_EQ(storedPlacementDate(), c.stored ? c.stored : storedBefore);
        }
    }
    QApplication::clipboard()->clear();
}

// The menu closes before its Paste runs, which gives the box the focus back: the paste goes where
// the caret stood when the menu opened, not over the whole date.
TEST_F(CostPoolScreenTest, TheMenusPasteGoesWhereTheCaretStood) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    auto* box = qobject_cast<DateBox*>(field("StudentPlacementDate"));
    ASSERT_NE(box, nullptr);
    corvanta::testing::clickBefore(*box, 4);
    corvanta::testing::clickBefore(*box, 6);  // in the box with the focus: the caret before the year
    ASSERT_FALSE(box->hasSelectedText());
    QApplication::clipboard()->setText(QStringLiteral("2004"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &event);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* paste = popup->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    popup->hide();  // as the menu does before it runs the item clicked
    ASSERT_TRUE(box->hasFocus());
    paste->trigger();
    EXPECT_EQ(box->value().toStdString(), "09/03/2004");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    EXPECT_EQ(storedPlacementDate(), "9/3/2004");
    QApplication::clipboard()->clear();
}

TEST_F(CostPoolScreenTest, TheTrendaxIdTakesTwelveCharacters) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    typeInto("TRENDAXStudentID", "ABCDEFGHIJKLM");
    EXPECT_EQ(field("TRENDAXStudentID")->property("text").toString(), "ABCDEFGHIJKL");
}

// What a key or a paste puts into the TRENDAX id past its twelve characters is cut from the end of
// what it put in, with the beep; a letter outside the basic plane is one character, as its column
// counts it. Save stores what the box shows, with its key, and says nothing.
TEST_F(CostPoolScreenTest, TheTrendaxIdCutsWhatGoesPastTwelveCharactersWithTheBeep) {
    struct Case {
        const char* name;
        QString typed;   // in the box before
        int caret;       // where the paste goes
        QString pasted;  // then pasted there (none when empty)
        QString keys;    // then typed
        QString kept;
        int beeps;
    };
    const Case cases[] = {
        {"a paste of 13", "", 0, "ABCDEFGHIJKLM", "", "ABCDEFGHIJKL", 1},
        {"keys past 12", "", 0, "", "ABCDEFGHIJKLMN", "ABCDEFGHIJKL", 2},
        {"a paste into the middle", "ABCDEFGHIJ", 5, "xyz", "", "ABCDExyFGHIJ", 1},
        {"12 letters outside the basic plane", "", 0, boldLetters(12), "", boldLetters(12), 0},
        {"13 of them", "", 0, boldLetters(13), "", boldLetters(12), 1},
        {"a key after 12 of them", "", 0, boldLetters(12), "Q", boldLetters(12), 1},
        {"one of them into the last place", "ABCDEFGHIJK", 11, boldLetters(2), "", "ABCDEFGHIJK" + boldLetters(1), 1},
    };
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    auto* box = qobject_cast<QLineEdit*>(field("TRENDAXStudentID"));
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto("TRENDAXStudentID", c.typed);
        if (c.typed.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);  // what the box held, selected
        ASSERT_EQ(box->text(), c.typed);
        box->setCursorPosition(c.caret);
        ASSERT_NE(lengthLimitOf(*box), nullptr);
        QSignalSpy beeps(lengthLimitOf(*box), &LengthLimit::cut);
        if (!c.pasted.isEmpty()) {
            QApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClicks(box, c.keys);
        EXPECT_EQ(box->text().toStdString(), c.kept.toStdString());
        EXPECT_EQ(beeps.count(), c.beeps);

        messages->clear();
        click("cmdRecalculate");
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        std::vector<Value> stored = contextKey();
        stored.push_back(Value(c.kept.toStdString()));
        EXPECT_EQ(CLng(scalar("select count(*) from SeCostPool" + kContextWhere + " and TRENDAXStudentID = ?", stored)),
                  1);
        expectContextRowKeysSound("SeCostPool", "TRENDAXStudentID");
        EXPECT_FALSE(screen().IsDirty());
    }
    QApplication::clipboard()->clear();
}

// An id stored longer than the box's twelve characters (its column holds twenty) is shown whole,
// never cut unseen; the box then takes no more than it holds, and Save stores what it shows.
TEST_F(CostPoolScreenTest, AnIdStoredLongerThanTheBoxIsShownWholeAndKept) {
    exec("update SeCostPool set TRENDAXStudentID = 'HB0000001187-04' where TRENDAXStudentID = 'HB0000001187'");
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    auto* box = qobject_cast<QLineEdit*>(field("TRENDAXStudentID"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "HB0000001187-04");
    QSignalSpy beeps(lengthLimitOf(*box), &LengthLimit::cut);
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text().toStdString(), "HB0000001187-04");
    EXPECT_EQ(beeps.count(), 1);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text().toStdString(), "HB0000001187-05");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    EXPECT_EQ(contextRows("SeCostPool", " and TRENDAXStudentID = 'HB0000001187-05'"), 1);
    expectContextRowKeysSound("SeCostPool", "TRENDAXStudentID");
}

// A box limited to its column counts characters as the column does: the chooser's state, two
// characters wide, takes two letters outside the basic plane and cuts a third with the beep, and
// the student's row stores them with its key.
TEST_F(CostPoolScreenTest, AChooserBoxTakesAsManyLettersOutsideTheBasicPlaneAsItsColumnHolds) {
    select(kBrannoch, kBrannochSchool);
    openCostPool();
    setNpsChooser(nullptr);  // the real dialog
    int beeps = -1;
    QString held;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<NpsChooserDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"txtProviderName", "Kestrel Ridge School"}, {"txtProviderCode", "NPS-7778"},
                 {"txtProviderCity", "Brannoch"}})
            QTest::keyClicks(d->findChild<QLineEdit*>(name), text);
        auto* state = d->findChild<QLineEdit*>("txtProviderState");
        ASSERT_NE(lengthLimitOf(*state), nullptr);
        QSignalSpy cut(lengthLimitOf(*state), &LengthLimit::cut);
        state->setFocus();
        QApplication::clipboard()->setText(boldLetters(3));
        QTest::keyClick(state, Qt::Key_V, Qt::ControlModifier);
        beeps = static_cast<int>(cut.count());
        held = state->text();
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    click("cmdAddNew");
    QApplication::clipboard()->clear();
    EXPECT_EQ(held.toStdString(), boldLetters(2).toStdString());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(page().NPSState().toStdString(), boldLetters(2).toStdString());
    typeStudent("01022000", "09012003", "BR0000000003", "15000");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    std::vector<Value> stored = contextKey();
    stored.push_back(Value(boldLetters(2).toStdString()));
    EXPECT_EQ(CLng(scalar("select count(*) from SeCostPool" + kContextWhere +
                              " and LicenseNumber = 'NPS-7778' and State = ?",
                          stored)),
              1);
    expectContextRowKeysSound("SeCostPool", "TRENDAXStudentID");
}

TEST_F(CostPoolScreenTest, ANewStudentAtAClaimedSchoolTakesTheNextClaimNumber) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    addNew(kTidewater);
    EXPECT_EQ(counter(), "4 of 4");
    EXPECT_FALSE(s.button("cmdAddNew")->isEnabled());
    typeStudent("07152001", "08252003", "HB0000003310", "27500.25");
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    EXPECT_EQ(counter(), "4 of 4");
    EXPECT_FALSE(s.IsDirty());

    const std::string mine = " and TRENDAXStudentID = 'HB0000003310'";
    EXPECT_EQ(contextRows("SeCostPool", mine), 1);
    EXPECT_EQ(CLng(scalar("select CLAIM_NO from SeCostPool" + kContextWhere + mine, contextKey())), 3);
    EXPECT_EQ(CLng(scalar("select SelpaLocation from SeCostPool" + kContextWhere + mine, contextKey())), 19);
    EXPECT_EQ(CLng(scalar("select UserAdded from SeCostPool" + kContextWhere + mine, contextKey())), 0);
    EXPECT_EQ(textOf(scalar("select LicenseNumber || '|' || Name || '|' || City from SeCostPool" + kContextWhere + mine,
                            contextKey())),
              "NPS-1044|Tidewater Academy|Harrow Bay");
    EXPECT_EQ(textOf(scalar("select StudentPlacementDate from SeCostPool" + kContextWhere + mine, contextKey())),
              "8/25/2003");
    EXPECT_DOUBLE_EQ(scalar("select TotalNonPubSinglePlace from SeCostPool" + kContextWhere + mine, contextKey()).dbl(),
                     27500.25);
    expectContextRowKeysSound("SeCostPool", "TRENDAXStudentID");
    EXPECT_EQ(CLng(contextStatus(kFormNo, "NUM_RECORD")), 4);
    EXPECT_EQ(CLng(contextStatus(kFormNo, "CERTIFICATE_NUMBER")), contextGroupKey("SeCostPool"));
    EXPECT_FALSE(contextStatus(kFormNo, "LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(contextStatus(kFormNo, "LAST_EDIT_CHECK_DATE").isNull()) << "Save runs no edit check";

    // A later save of the row changes the student's figures, never its school.
    typeInto("TotalNonPubSinglePlace", "28000");
    click("cmdRecalculate");
    EXPECT_EQ(contextRows("SeCostPool", mine + " and CLAIM_NO = 3 and TotalNonPubSinglePlace = 28000"), 1);
    expectContextRowKeysSound("SeCostPool", "TRENDAXStudentID");
}

TEST_F(CostPoolScreenTest, ASchoolTypedInTheChooserIsSavedAsUserAdded) {
    select(kBrannoch, kBrannochSchool);
    openCostPool();
    setNpsChooser(nullptr);  // the real dialog
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<NpsChooserDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The directory offers its schools only (no agencies); the user types one it lacks.
        EXPECT_EQ(d->providers()->count(), 4);
        EXPECT_EQ(d->institutions(), nullptr);
        for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"txtProviderName", "Kestrel Ridge School"}, {"txtProviderCode", "NPS-7777"},
                 {"txtProviderCity", "Brannoch"}, {"txtProviderState", "VD"}})
            QTest::keyClicks(d->findChild<QLineEdit*>(name), text);
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    click("cmdAddNew");
    EXPECT_EQ(page().NpsName(), "Kestrel Ridge School");
    typeStudent("01022000", "09012003", "BR0000000001", "15000");
    click("cmdRecalculate");
    EXPECT_EQ(contextRows("SeCostPool",
                          " and LicenseNumber = 'NPS-7777' and UserAdded = -1 and CLAIM_NO = 1 and SelpaLocation = 7"),
              1);

    // A school picked from the list is the directory's.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<NpsChooserDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->providers()->setCurrentRow(0);  // ordered by name: Brannoch Bridges School
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    click("cmdAddNew");
    EXPECT_EQ(page().NpsName(), "Brannoch Bridges School");
    EXPECT_EQ(page().NpsCode(), "NPS-1107");
    typeStudent("03032001", "10012003", "BR0000000002", "9000");
    click("cmdRecalculate");
    EXPECT_EQ(contextRows("SeCostPool",
                          " and LicenseNumber = 'NPS-1107' and UserAdded = 0 and Address = '2200 Mill Creek Drive'"),
              1);
}

// Each box of the chooser takes as many characters as the column its text is saved in holds, so
// that the certified and ASCII files carry the row whole.
TEST_F(CostPoolScreenTest, EachChooserBoxTakesWhatItsColumnHolds) {
    struct Case {
        NpsChooserKind kind;
        const char* box;
        int width;  // the column's declared width
    };
    const Case cases[] = {
        {NpsChooserKind::CostPool, "txtProviderName", 100},  {NpsChooserKind::CostPool, "txtProviderCode", 20},
        {NpsChooserKind::CostPool, "txtProviderAddress", 100}, {NpsChooserKind::CostPool, "txtProviderCity", 50},
        {NpsChooserKind::CostPool, "txtProviderState", 2},   {NpsChooserKind::CostPool, "txtProviderZip", 10},
        {NpsChooserKind::NpsLci, "txtProviderName", 100},    {NpsChooserKind::NpsLci, "txtProviderCode", 20},
        {NpsChooserKind::NpsLci, "txtLciName", 100},         {NpsChooserKind::NpsLci, "txtLciAddress", 100},
        {NpsChooserKind::NpsLci, "txtLciCity", 50},          {NpsChooserKind::NpsLci, "txtLciState", 2},
        {NpsChooserKind::NpsLci, "txtLciZip", 10},           {NpsChooserKind::NpsLci, "txtLciLicense", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind == NpsChooserKind::CostPool ? "cost pool " : "NPS/LCI ") + c.box);
        NpsChooserDialog d(c.kind, 0);
        auto* box = d.findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QString(c.width + 3, QLatin1Char('Z')));
        EXPECT_EQ(box->text().size(), c.width);
    }
}

TEST_F(CostPoolScreenTest, CheckSaveRunsTheCostPoolRules) {
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    typeInto("TotalNonPubSinglePlace", "0");
    click("cmdEditCheck");
    EXPECT_EQ(reported_, std::vector<std::string>{"Must be greater than Zero"});
    EXPECT_EQ(CLng(contextStatus(kFormNo, "NUM_WARNING")), 1);
    EXPECT_FALSE(contextStatus(kFormNo, "LAST_EDIT_CHECK_DATE").isNull());

    reported_.clear();
    messages->clear();
    typeInto("TotalNonPubSinglePlace", "48250.75");
    click("cmdEditCheck");
    EXPECT_TRUE(reported_.empty());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data has passed the edit check process"});
    EXPECT_EQ(CLng(contextStatus(kFormNo, "NUM_WARNING")), 0);
}

TEST_F(CostPoolScreenTest, DeletingTheLastStudentResetsTheStatusAndTheNotes) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    click("cmdRecalculate");  // the status row takes the form's figures
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 2, 19, 62003, 1990001, 'SeCostPool', 'Claims agreed with the county.')");

    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(counter(), "1 of 2");
    EXPECT_EQ(CLng(contextStatus(kFormNo, "NUM_RECORD")), 2);
    EXPECT_EQ(CLng(contextStatus(kFormNo, "CERTIFICATE_NUMBER")), contextGroupKey("SeCostPool"));
    EXPECT_EQ(CLng(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'SeCostPool'")), 1);

    for (int i = 0; i < 2; ++i) {
        messages->clear();
        messages->answer(answer::Yes);
        click("cmdDelete");
    }
    EXPECT_EQ(messages->texts().back(), "Click Add New to add a new record");
    EXPECT_EQ(contextRows("SeCostPool"), 0);
    EXPECT_EQ(counter(), " 0 of 0 ");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(page().NpsName(), "");
    EXPECT_TRUE(contextStatus(kFormNo, "NUM_RECORD").isNull());
    EXPECT_TRUE(contextStatus(kFormNo, "LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(CLng(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'SeCostPool'")), 0);

    messages->clear();
    click("cmdDelete");  // disabled: nothing happens
    s.cmdDelete_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});
}

// The cost pool has no printed form: once saved, its Print goes to the print driver, which finds
// no layout for it and says "Not yet implemented": no preview and no print log line.
TEST_F(CostPoolScreenTest, PrintNeedsASavedFormAndThenSaysItHasNoPrintedForm) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    s.mnuFile_Print_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});

    messages->clear();
    typeInto("TotalNonPubSinglePlace", "1");
    s.mnuFile_Print_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});
    typeInto("TotalNonPubSinglePlace", "48250.75");
    click("cmdRecalculate");

    printing::registerBuiltInLayouts();
    setFormPrinter([](GlobalParam& context, const std::string& form, bool flag) {
        std::string table = form;
        printing::mPrintForm(context, table, flag);
    });
    printing::setPrinterProbe([] { return true; });
    printing::JobRecorder recorder;  // takes the preview
    app().gPrintLog = "\tLEA: 10074-790002";
    messages->clear();
    s.mnuFile_Print_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Not yet implemented"});
    EXPECT_TRUE(recorder.jobs().empty()) << "previewed on " << recorder.jobs().front().layout.toStdString();
    EXPECT_EQ(app().gPrintLog, "\tLEA: 10074-790002") << "a line written to the print log";
    app().gPrintLog.clear();
}

TEST_F(CostPoolScreenTest, ClosingWithAnInvalidDateKeepsTheWindowOpen) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    typeInto("StudentPlacementDate", "02302003");
    messages->answer(answer::Yes);
    EXPECT_FALSE(closeScreen());
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Do you want to save the data?", "Invalid date provided"}));
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(dateText("StudentPlacementDate"), "02/30/2003");

    messages->clear();
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(storedPlacementDate(), "9/3/2002");
    EXPECT_TRUE(app().gNpsName.empty());
}

TEST_F(CostPoolScreenTest, TheDemoRowsOfBothFormsCarryTheirKeys) {
    for (const char* table : {"SeCostPool", "SeNpsLci"}) {
        auto rs = db().query(std::string("select * from ") + table + " where FISCAL_YEAR = 2003 and COUNTY_ID in (7, 19)");
        ASSERT_FALSE(rs->eof()) << table;
        for (; !rs->eof(); rs->moveNext()) {
            const Value stored = rs->value("CERT_KEY");
            SetCertKeysInRs(table, *rs, true);
            EXPECT_EQ(textOf(rs->value("CERT_KEY")), textOf(stored))
                << table << " row " << rs->absolutePosition();
        }
    }
}

// Every line where the form puts it: caption, line number, the school's value labels (the
// certification code's kept wider than the form's 885, for its longer codes), the student's boxes
// and the "$" before the two amounts; the value labels show their whole texts.
TEST_F(CostPoolScreenTest, EachLineStandsWhereTheFormPutsIt) {
    struct Line {
        const char* number;
        const char* caption;
        const char* value;
        int top;        // of the caption and line number
        int valueTop;   // of the value control
        int valueWidth, valueHeight;
        int numberLeft;
        bool dollar;
    };
    const Line lines[] = {
        {"A-1", "NPS Name", "lblNPSName", 240, 240, 5055, 495, 4440, false},
        {"A-2", "NPS Address", "lblNPSAddress", 855, 840, 5055, 285, 4440, false},
        {"A-3", "NPS City", "lblNPSCity", 1200, 1200, 5055, 375, 4440, false},
        {"A-4", "NPS State", "lblNPSState", 1650, 1650, 900, 195, 4440, false},
        {"A-5", "NPS Zip Code", "lblNPSZipCode", 2040, 2040, 1215, 195, 4440, false},
        {"A-6", "NPS Certification Code", "lblNPSCode", 2460, 2460, 2400, 195, 4440, false},
        {"A-7", "Student Birth Date", "txtStudentBirthDate", 2850, 2760, 1500, 300, 4440, false},
        {"A-8", "Student Placement Date", "txtStudentPlacementDate", 3240, 3180, 1500, 300, 4440, false},
        {"A-9", "TRENDAX Student ID", "txtTRENDAXStudentID", 3630, 3600, 1500, 300, 4440, false},
        {"A-10", "Total Nonpublic School Costs for this Student", "txtTotalNonPubSinglePlace", 4020, 4020, 1500, 300,
         4395, true},
        {"A-11", "Threshold for Necessary Small SELPAs [E.C.56836.21 (b)(1)]", "txtThreSmallSELPA", 4440, 4440, 1500,
         300, 4395, true},
    };
    select(kHarrowBay, kHarrowBaySchool);
    openCostPool();
    QWidget* canvas = page().canvas();
    auto labelAt = [&](const char* name, const QString& text, int top) -> QLabel* {
        for (QLabel* l : canvas->findChildren<QLabel*>(name))
            if (l->text() == text && l->y() == twips(top)) return l;
        return nullptr;
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.number);
        QLabel* caption = labelAt("lblFields", l.caption, l.top);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->x(), twips(180));
        EXPECT_EQ(caption->toolTip(), QString(l.caption) + ":");
        QLabel* number = labelAt("lblFields1", l.number, l.top);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->x(), twips(l.numberLeft));
        if (l.dollar) EXPECT_EQ(number->width(), twips(420));
        QWidget* value = canvas->findChild<QWidget*>(l.value);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->geometry(), twipsRect(5280, l.valueTop, l.valueWidth, l.valueHeight));
        if (auto* shown = qobject_cast<QLabel*>(value); shown && !shown->wordWrap())
            EXPECT_TRUE(corvanta::testing::textWhole(shown)) << shown->text().toStdString();
        QLabel* dollar = labelAt("lblDollar", "$", l.top);
        EXPECT_EQ(dollar != nullptr, l.dollar);
        if (dollar) EXPECT_EQ(dollar->geometry(), twipsRect(4860, l.top, 360, 180));
    }
}

TEST_F(CostPoolScreenTest, PictureOfTheScreen) {
    corvanta::testing::TempDir dir;
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    EXPECT_TRUE(s.grab().save(folder + "/cost_pool_screen.png"));
}

TEST_F(CostPoolScreenTest, F1OpensTheHelpOfThePage) {
    select(kHarrowBay, kHarrowBaySchool);
    EntryScreenForm& s = openCostPool();
    s.mnuHelp_Help_Click();
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_180.html")) << helpWindow().currentFile().toStdString();
}

}  // namespace

}  // namespace cost_pool_screen_test
