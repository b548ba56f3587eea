// The record navigator bar, headless, through its buttons over in-memory and database recordsets.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/ado_nav.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "support/core_fixture.h"
#include "support/cut_captions.h"
#include "support/sql_fixture.h"

namespace ado_nav_test {

namespace {

using corvanta::AdoNav;
using corvanta::FieldInfo;
using corvanta::FieldType;
using corvanta::Recordset;
using corvanta::Value;

// Builds an in-memory set whose values tell the row: row 3 holds ID 3, NAME "row 3" and AMOUNT
// 4.5. It is handed back standing on row 1, which the relative moves in the tests count from; a
// count of 0 gives the empty set.
std::shared_ptr<Recordset> rowsOf(int count) {
    std::vector<FieldInfo> fields(3);
    fields[0].name = "ID";
    fields[0].type = FieldType::Long;
    fields[1].name = "NAME";
    fields[1].type = FieldType::Text;
    fields[2].name = "AMOUNT";
    fields[2].type = FieldType::Double;
    auto rs = std::make_shared<Recordset>(fields, "SELECT * FROM ROWS");
    for (int i = 1; i <= count; ++i)
        rs->appendLoadedRow({Value(static_cast<int32_t>(i)), Value("row " + std::to_string(i)), Value(i * 1.5)});
    rs->moveFirst();
    return rs;
}

// Holds one unbound, shown bar per test and writes each of its signals into one string, in the
// order they come and each with a trailing space, so that a single comparison checks both which
// signals came and their order.
class AdoNavTest : public corvanta::testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        nav = std::make_unique<AdoNav>();
        QObject::connect(nav.get(), &AdoNav::NextRecord, [this] { events += "next "; });
        QObject::connect(nav.get(), &AdoNav::PreviousRecord, [this] { events += "previous "; });
        QObject::connect(nav.get(), &AdoNav::FirstRecord, [this] { events += "first "; });
        QObject::connect(nav.get(), &AdoNav::LastRecord, [this] { events += "last "; });
        QObject::connect(nav.get(), &AdoNav::OnDeleteRecord, [this] { events += "delete "; });
        QObject::connect(nav.get(), &AdoNav::OnAddNew, [this](std::shared_ptr<Recordset> r) {
            events += "add ";
            added = r;
        });
        nav->show();
    }
    // The bar goes first, while the base fixture and the members its signal handlers write to
    // still exist.
    void TearDown() override {
        nav.reset();
        CoreFixture::TearDown();
    }
    // A test that later moves the recordset itself, past the bar's buttons, has to call
    // rs_MoveComplete again before it checks the text or the buttons.
    void bind(std::shared_ptr<Recordset> rs) {
        nav->setRs(std::move(rs));
        nav->rs_MoveComplete();  // the host's first move notification
    }
    // A missing child is recorded as a failure but still returned as null, because a fatal
    // assertion cannot be used in a function that returns a value. The four move buttons are tool
    // buttons, so they need the type given.
    template <class W = QPushButton> W* child(const char* name) {
        W* w = nav->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Looks the button up by the common base class, so it serves push buttons and tool buttons
    // alike. A disabled button ignores the click, so a signal or message afterwards also shows
    // that the button was enabled.
    void click(const char* name) { QTest::mouseClick(nav->findChild<QAbstractButton*>(name), Qt::LeftButton); }
    // The enabled state of First, Previous, Next, Last and Delete, as "1" or "0" each.
    std::string moves() {
        std::string s;
        for (const char* n : {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast", "cmdDelete"})
            s += nav->findChild<QAbstractButton*>(n)->isEnabled() ? "1" : "0";
        return s;
    }
    std::string text() { return nav->positionText().toStdString(); }
    // Reads the row the recordset stands on, not what the bar displays, and as text: ID 2 compares
    // as "2".
    std::string current(const char* field) { return corvanta::textOf(nav->rs()->value(field)); }

    std::unique_ptr<AdoNav> nav;
    std::string events;
    std::shared_ptr<Recordset> added;
};

// Checked with no recordset bound. Update and Cancel exist but are hidden, which is why the other
// tests ask whether they are enabled, not whether they are visible.
TEST_F(AdoNavTest, BarLayoutAndDefaults) {
    for (const char* name : {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast"})
        EXPECT_TRUE(child<QToolButton>(name)->isVisible()) << name;
    EXPECT_EQ(child("cmdAddNew")->text(), "Add New");
    EXPECT_EQ(child("cmdDelete")->toolTip(), "Delete Current Record");
    EXPECT_EQ(child<QToolButton>("cmdMoveFirst")->toolTip(), "Move First");
    EXPECT_FALSE(child("cmdUpdate")->isVisible());
    EXPECT_FALSE(child("cmdCancel")->isVisible());
    EXPECT_FALSE(child("cmdRefresh")->isVisible());
    EXPECT_TRUE(nav->CanAdd());
    EXPECT_FALSE(nav->CanDelete());
    EXPECT_FALSE(nav->Dirty());
    EXPECT_NE(child<QLineEdit>("Text2"), nullptr);
}

// The bar's children where the control's design puts them (twips), in its design size.
TEST_F(AdoNavTest, ChildrenStandWhereTheDesignPutsThem) {
    using corvanta::twips;
    EXPECT_EQ(nav->size(), QSize(twips(3705), twips(1095)));
    // The numbers are left, top, width and height. Neighbours overlap slightly: cmdMoveFirst ends
    // at 375 while cmdMovePrevious starts at 360.
    corvanta::testing::expectControlsPlaced(nav.get(), {
        {"cmdMoveFirst", nullptr, 0, 60, 375, 255},    {"cmdMovePrevious", nullptr, 360, 60, 375, 255},
        {"cmdMoveNext", nullptr, 1485, 60, 375, 255},  {"cmdMoveLast", nullptr, 1845, 60, 375, 255},
        {"cmdAddNew", nullptr, 2205, 60, 735, 255},    {"cmdDelete", nullptr, 2925, 60, 735, 255},
        {"Text2", nullptr, 720, 45, 795, 285},         {"cmdUpdate", nullptr, 840, 420, 735, 255},
        {"cmdCancel", nullptr, 1680, 420, 735, 255},   {"cmdRefresh", nullptr, 480, 780, 852, 372},
    });
}

// A move button is on only when there is a row to go to in its direction. On row 1 of 5 that gives
// "00110", and a lone row is first and last at once, so all four are off.
TEST_F(AdoNavTest, PositionAndMoveButtonsByRow) {
    const struct {
        int rows;
        int row;
        const char* text;
        const char* enabled;  // First, Previous, Next, Last, Delete
    } cases[] = {
        {0, 0, "0 of 0", "00000"}, {1, 1, "1 of 1", "00000"}, {5, 1, "1 of 5", "00110"},
        {5, 5, "5 of 5", "11000"}, {5, 3, "3 of 5", "11110"},
    };
    for (const auto& c : cases) {
        auto rs = rowsOf(c.rows);
        // The set already stands on row 1, so row 5 is a move of 4; the empty set and row 1 need
        // none.
        if (c.row > 1) rs->move(c.row - 1);
        bind(rs);
        EXPECT_EQ(text(), c.text) << c.rows << " " << c.row;
        EXPECT_EQ(moves(), c.enabled) << c.rows << " " << c.row;
    }
    // With CanDelete the Delete button follows the rows.
    nav->setCanDelete(true);
    // Still on the last case, row 3 of 5, so with Delete added all five are on.
    nav->rs_MoveComplete();
    EXPECT_EQ(moves(), "11111");
}

TEST_F(AdoNavTest, MoveButtonsMoveAndTell) {
    bind(rowsOf(3));
    click("cmdMoveNext");
    EXPECT_EQ(text(), "2 of 3");
    EXPECT_EQ(moves(), "11110");  // row 2 of 3: all four moves on
    click("cmdMoveLast");
    EXPECT_EQ(text(), "3 of 3");
    click("cmdMovePrevious");
    click("cmdMoveFirst");
    EXPECT_EQ(text(), "1 of 3");
    EXPECT_EQ(current("ID"), "1");
    // Exactly the four clicks, in order: binding the set sent no signal of its own.
    EXPECT_EQ(events, "next last previous first ");
}

TEST_F(AdoNavTest, AddNewThenCancelReturnsToTheRow) {
    bind(rowsOf(3));
    click("cmdMoveNext");
    click("cmdAddNew");
    // The pending new row already counts, as row 4 of 4, until Cancel takes it away and goes back
    // to row 2, where Add New was pressed.
    EXPECT_EQ(text(), "4 of 4");
    EXPECT_EQ(added, nav->rs());
    EXPECT_TRUE(child("cmdUpdate")->isEnabled());
    EXPECT_TRUE(child("cmdCancel")->isEnabled());
    nav->Cancel();
    EXPECT_EQ(text(), "2 of 3");
    EXPECT_EQ(nav->rs()->recordCount(), 3);
    EXPECT_EQ(current("ID"), "2");
    EXPECT_FALSE(child("cmdUpdate")->isEnabled());

    // On an empty set: back to "0 of 0".
    bind(rowsOf(0));
    click("cmdAddNew");
    EXPECT_EQ(text(), "1 of 1");
    nav->Cancel();
    EXPECT_EQ(text(), "0 of 0");
    // Covers both halves of the test: one move and two Add New clicks. Cancel sends none of the
    // recorded signals.
    EXPECT_EQ(events, "next add add ");
}

TEST_F(AdoNavTest, EditingDisablesMovesUntilUpdateOrCancel) {
    bind(rowsOf(3));
    click("cmdMoveNext");
    nav->setField("NAME", Value("changed"));
    EXPECT_TRUE(nav->Dirty());
    // Only the four moves are compared; the fifth digit is Delete, which is off here anyway
    // because CanDelete is false by default.
    EXPECT_EQ(moves().substr(0, 4), "0000");
    EXPECT_TRUE(child("cmdUpdate")->isEnabled());
    nav->Cancel();
    EXPECT_FALSE(nav->Dirty());
    EXPECT_EQ(text(), "2 of 3");
    EXPECT_EQ(current("NAME"), "row 2");  // the change went
    EXPECT_EQ(moves().substr(0, 4), "1111");

    // Set before the edit, to show that Update, which turns the moves on again, does not turn Add
    // New on with them.
    nav->setCanAdd(false);
    nav->setField("NAME", Value("kept"));
    nav->Update();
    EXPECT_FALSE(nav->Dirty());
    EXPECT_EQ(current("NAME"), "kept");
    EXPECT_FALSE(child("cmdAddNew")->isEnabled());  // CanAdd false holds after Update
    EXPECT_EQ(moves().substr(0, 4), "1111");
}

// The new row is stored without a field filled in: the Long and the Double become 0, while the
// Text field stays null.
TEST_F(AdoNavTest, UpdateStoresZeroForNullNumbersOnly) {
    bind(rowsOf(2));
    click("cmdAddNew");
    nav->Update();
    EXPECT_EQ(current("ID"), "0");
    EXPECT_EQ(current("AMOUNT"), "0");
    EXPECT_TRUE(nav->rs()->value("NAME").isNull());
}

TEST_F(AdoNavTest, DeleteAsksAndRepositions) {
    nav->setCanDelete(true);
    bind(rowsOf(3));
    click("cmdMoveNext");
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    messages->answer(corvanta::answer::No);
    click("cmdDelete");
    EXPECT_EQ(nav->rs()->recordCount(), 3);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(messages->last().title, "Delete?");
    EXPECT_EQ(messages->last().buttons, corvanta::MsgButtons::YesNo);

    // The row after the deleted one takes its place; after the last row, the new last one does.
    // Deleting row 2 leaves IDs 1 and 3, so position 2 now shows ID 3.
    const struct {
        int row;           // the row deleted, of 3
        const char* text;  // then shown
        const char* id;    // then current
    } cases[] = {{1, "1 of 2", "2"}, {2, "2 of 2", "3"}, {3, "2 of 2", "2"}};
    for (const auto& c : cases) {
        bind(rowsOf(3));
        nav->rs()->move(c.row - 1);
        nav->rs_MoveComplete();
        // Drops what earlier clicks recorded, so that each case sees its own delete signal alone.
        events.clear();
        messages->answer(corvanta::answer::Yes);
        click("cmdDelete");
        EXPECT_EQ(text(), c.text) << c.row;
        EXPECT_EQ(current("ID"), c.id) << c.row;
        EXPECT_EQ(events, "delete ");
    }
    // Down to one row: the first row.
    bind(rowsOf(2));
    messages->answer(corvanta::answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(text(), "1 of 1");
    EXPECT_EQ(current("ID"), "2");
}

// Three rows plus the pending one make four; the delete takes only the pending one, and the bar
// returns to row 2 as it does after Cancel.
TEST_F(AdoNavTest, DeleteOfAPendingNewRowDiscardsOnlyIt) {
    nav->setCanDelete(true);
    bind(rowsOf(3));
    click("cmdMoveNext");
    click("cmdAddNew");
    events.clear();
    messages->answer(corvanta::answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(nav->rs()->recordCount(), 3);
    EXPECT_EQ(text(), "2 of 3");
    EXPECT_EQ(events, "delete ");
}

TEST_F(AdoNavTest, DeleteWithNoRowsSaysSo) {
    bind(rowsOf(0));
    // Set after the binding and with no move notification following, so the button is enabled over
    // the empty set and the click gets as far as the message.
    nav->setCanDelete(true);
    click("cmdDelete");
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text, "No record(s) to delete");
    EXPECT_EQ(messages->last().icon, corvanta::MsgIcon::Information);
    EXPECT_EQ(events, "");
}

// A row the database refuses stays pending: the bar keeps its editing state and the user is told.
TEST_F(AdoNavTest, UpdateThatFailsKeepsTheChangesPending) {
    auto db = corvanta::testing::makeDatabase(dir.file("nav.db"),
                                              "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT(10) NOT NULL);"
                                              "INSERT INTO T VALUES (1, 'a'); INSERT INTO T VALUES (2, 'b');");
    std::shared_ptr<Recordset> rs = db->query("SELECT * FROM T ORDER BY ID");
    rs->setImmediate(db);
    bind(rs);
    // Null breaks the NOT NULL rule of the column, so the database refuses the row when Update
    // writes it.
    nav->setField("NAME", Value::null());
    messages->answer(corvanta::answer::Ignore);
    nav->Update();
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_NE(messages->last().text.find("Procedure: Update"), std::string::npos);
    EXPECT_TRUE(nav->Dirty());
    EXPECT_TRUE(child("cmdUpdate")->isEnabled());
    // Asks the table itself, since the recordset still holds the refused value.
    EXPECT_EQ(db->scalar("SELECT NAME FROM T WHERE ID = 1").str(), "a");

    // The same pending edit is corrected and stored, with no Cancel in between.
    nav->setField("NAME", Value("z"));
    nav->Update();
    EXPECT_FALSE(nav->Dirty());
    EXPECT_EQ(db->scalar("SELECT NAME FROM T WHERE ID = 1").str(), "z");
}

// Positions are kept as the old 16-bit integers: past 32767 Cancel reports the overflow, and Add
// New keeps the position it had.
TEST_F(AdoNavTest, PositionsPast32767Overflow) {
    bind(rowsOf(33000));
    click("cmdMoveNext");
    click("cmdAddNew");
    nav->Cancel();
    EXPECT_EQ(text(), "2 of 33000");

    // From row 2, 32766 rows further on is row 32768, the first position a signed 16-bit integer
    // cannot hold.
    nav->rs()->move(32768 - 2);
    nav->rs_MoveComplete();
    EXPECT_EQ(text(), "32768 of 33000");
    click("cmdAddNew");  // the position step is skipped: the earlier position 2 stays
    nav->Cancel();
    EXPECT_EQ(text(), "2 of 33000");
    EXPECT_TRUE(messages->log().empty());

    // The last position a 16-bit integer holds comes back after Cancel.
    nav->rs()->setAbsolutePosition(32767);
    nav->rs_MoveComplete();
    nav->Cancel();
    EXPECT_EQ(text(), "32767 of 33000");
    EXPECT_TRUE(messages->log().empty());
    // Back to row 2, so that the next relative move lands on row 32768 again.
    nav->rs()->setAbsolutePosition(2);

    nav->rs()->move(32768 - 2);
    nav->rs_MoveComplete();
    messages->answer(corvanta::answer::Ignore);
    // With no Add New before it, Cancel has to take the current position, 32768, itself and
    // reports the overflow. After Add New it used the position remembered there, so no message
    // came.
    nav->Cancel();
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_NE(messages->last().text.find("Description: Overflow"), std::string::npos) << messages->last().text;
    EXPECT_NE(messages->last().text.find("Procedure: Cancel"), std::string::npos);
}

TEST_F(AdoNavTest, SavedProperties) {
    QVariantMap saved;
    nav->initProperties();
    nav->writeProperties(saved);
    EXPECT_TRUE(saved.isEmpty());  // defaults are not written

    QStringList changed;
    QObject::connect(nav.get(), &AdoNav::propertyChanged, [&](const QString& n) { changed << n; });
    nav->setCanAdd(false);
    nav->setCanDelete(true);
    EXPECT_EQ(changed, QStringList({"CanAdd", "CanDelete"}));
    // Both values now differ from their defaults, CanAdd true and CanDelete false, so both are
    // written.
    nav->writeProperties(saved);
    EXPECT_EQ(saved.value("CanAdd"), QVariant(false));
    EXPECT_EQ(saved.value("CanDelete"), QVariant(true));

    // A second bar without a recordset: reading the saved values is enough to set its buttons.
    AdoNav loaded;
    loaded.readProperties(saved);
    EXPECT_FALSE(loaded.CanAdd());
    EXPECT_TRUE(loaded.CanDelete());
    EXPECT_FALSE(loaded.findChild<QPushButton*>("cmdAddNew")->isEnabled());
    EXPECT_TRUE(loaded.findChild<QPushButton*>("cmdDelete")->isEnabled());
}

// A set is bound first, so that the new one is compared with a real recordset and not with null.
TEST_F(AdoNavTest, NewRecordSetIsUnopenedAndUnbound) {
    bind(rowsOf(2));
    const auto fresh = nav->newRecordSet();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->fieldCount(), 0);
    EXPECT_NE(fresh, nav->rs());
}

}  // namespace

}  // namespace ado_nav_test
