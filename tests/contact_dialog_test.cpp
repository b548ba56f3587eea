// The contact dialog through its real window: the three modes, the user-group, county, district
// and school lists, the key handling, every check and its message, and what a save stores.
#include <QApplication>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <optional>

#include "core/app_state.h"
#include "dialogs/bound_combo.h"
#include "dialogs/contact_dialog.h"
#include "core/form_status.h"
#include "dialogs/logon_dialog.h"
#include "engines/interface/convert.h"
#include "support/click_in_text.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/modal_watcher.h"
#include "support/tool_tip.h"
#include "support/user_dialogs_fixture.h"
#include "support/whole_texts.h"
#include "support/window_system.h"

namespace contact_dialog_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class ContactDialogTest : public UserDialogsFixture {
protected:
    void SetUp() override {
        UserDialogsFixture::SetUp();
        windowLinks().mainEnable = [this] { ++mainEnabled; };
    }

    // A window of the mode, shown and active.
    std::unique_ptr<ContactWindow> open(const char* mode) {
        app().gContactEditMode = mode;
        auto w = std::make_unique<ContactWindow>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    int64_t contacts() { return CLng(scalar("SELECT COUNT(*) FROM CONTACTS")); }

    // New User's name, group, county and district of a school-district contact, Pat Newcomb.
    void enterSchoolDistrictContact(ContactWindow& w) {
        typeInto(control<QLineEdit>(&w, "txtContact"), "Pat Newcomb");
        pick(control<QComboBox>(&w, "cboUserGroup"), "School District");
        pick(control<QComboBox>(&w, "cboCounty"), "Brannoch");
        pick(control<QComboBox>(&w, "cboSDistId"), "Ashgrove Elementary School District");
    }

    // Contact Information for a contact of Dunmere Unified, with the e-mail given.
    std::unique_ptr<ContactWindow> openContactInformation(const std::string& email) {
        app().gContactEditMode = "ImportContact";
        auto w = std::make_unique<ContactWindow>();
        presetCaseyMorrow(*w, email);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    int mainEnabled = 0;
};

TEST_F(ContactDialogTest, NewContactChoosesGroupThenCountyThenDistrict) {
    app().gGlobalParam.FormNo = 21;
    auto w = open("New User");
    EXPECT_EQ(w->windowTitle(), "New User");
    EXPECT_EQ(app().gCaller, "New User");
    EXPECT_EQ(app().gGlobalParam.FormNo, 0);
    auto* group = control<QComboBox>(w.get(), "cboUserGroup");
    auto* county = control<BoundCombo>(w.get(), "cboCounty");
    auto* district = control<BoundCombo>(w.get(), "cboSDistId");
    auto* school = control<BoundCombo>(w.get(), "cboSchool");
    EXPECT_EQ(items(group), (std::vector<std::string>{"School District", "Charter School"}));
    EXPECT_EQ(group->currentIndex(), -1);
    EXPECT_FALSE(county->isEnabled());
    EXPECT_FALSE(district->isEnabled());
    EXPECT_FALSE(school->isEnabled());
    snapshot(*w, "contact-new");

    pick(group, "School District");
    EXPECT_TRUE(county->isEnabled());
    EXPECT_FALSE(district->isEnabled());
    EXPECT_EQ(text(control<QLabel>(w.get(), "Label3")), "School District");
    std::vector<std::string> counties = items(county);
    std::sort(counties.begin(), counties.end());
    EXPECT_EQ(counties, (std::vector<std::string>{"Brannoch", "Corrisande", "Eldmoor", "Fenwarra"}));

    pick(county, "Brannoch");
    EXPECT_TRUE(district->isEnabled());
    EXPECT_EQ(items(district),
              (std::vector<std::string>{"Ashgrove Elementary School District", "Birchfield Elementary School District",
                                        "Coldwater Joint Union High School District", "Dunmere Unified School District",
                                        "Elmstead Unified School District"}));
    pick(district, "Dunmere Unified School District");
    EXPECT_EQ(school->text(), "");
    EXPECT_FALSE(school->isEnabled()) << "a school district has no school";
}

TEST_F(ContactDialogTest, CharterSchoolListsTheDistrictsOpenCharters) {
    auto w = open("New User");
    auto* group = control<QComboBox>(w.get(), "cboUserGroup");
    auto* county = control<BoundCombo>(w.get(), "cboCounty");
    auto* district = control<BoundCombo>(w.get(), "cboSDistId");
    auto* school = control<BoundCombo>(w.get(), "cboSchool");
    pick(group, "Charter School");
    EXPECT_FALSE(district->isEnabled());
    pick(county, "Brannoch");
    EXPECT_EQ(items(district),
              (std::vector<std::string>{"Ashgrove Elementary School District", "Birchfield Elementary School District",
                                        "Brannoch County Office of Education",
                                        "Coldwater Joint Union High School District", "Dunmere Unified School District",
                                        "Elmstead Unified School District"}));
    pick(district, "Ashgrove Elementary School District");
    // The basic-aid charter filled by its district and the non-charter school are not offered.
    EXPECT_EQ(items(school), (std::vector<std::string>{"Ashgrove Discovery Charter", "Ashgrove Home Study Charter",
                                                       "Ashgrove Orchard Track Charter", "Ashgrove Twin-Track Charter"}));
    EXPECT_TRUE(school->isEnabled());
    pick(school, "Ashgrove Home Study Charter");

    // A change of group clears the three texts and keeps the county list.
    pick(group, "School District");
    EXPECT_EQ(county->text(), "");
    EXPECT_EQ(district->text(), "");
    EXPECT_EQ(school->text(), "");
    EXPECT_EQ(items(county).size(), 4u);
}

struct CheckCase {
    std::string label;
    std::string name = "Pat Newcomb";
    std::string group = "Charter School";
    std::string county = "Brannoch";
    std::string district = "Ashgrove Elementary School District";
    std::string school = "Ashgrove Discovery Charter";
    std::string phone = "5305550000";
    std::string fax;
    std::string message;  // empty: the save passes
    MsgIcon icon = MsgIcon::Information;
};

TEST_F(ContactDialogTest, ChecksRefuseIncompleteEntries) {
    const std::vector<CheckCase> cases = {
        {.label = "blank name", .name = "", .message = "Contact Name cannot be blank"},
        {.label = "name of spaces", .name = "   ", .message = "Contact Name cannot be blank"},
        {.label = "digit first", .name = "  9Lives", .message = "The first letter in the Contact Name field must be a character",
         .icon = MsgIcon::Critical},
        {.label = "no group", .group = "", .county = "", .district = "", .school = "", .message = "User Group cannot be blank "},
        {.label = "no county", .county = "", .district = "", .school = "", .message = "County name cannot be blank "},
        {.label = "no district", .district = "", .school = "", .message = "District name cannot be blank "},
        {.label = "no school", .school = "", .message = "School name cannot be blank "},
        {.label = "no phone", .phone = "", .message = "Phone field cannot be blank "},
        {.label = "nine digits", .phone = "530555000", .message = "Incomplete phone number"},
        {.label = "short fax", .fax = "530555000", .message = "Incomplete FAX number"},
        {.label = "school district", .group = "School District", .school = ""},
        {.label = "complete", .fax = "5305550001"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.label);
        messages->clear();
        const int64_t before = contacts();
        auto w = open("New User");
        typeInto(control<QLineEdit>(w.get(), "txtContact"), c.name);
        if (!c.group.empty()) pick(control<QComboBox>(w.get(), "cboUserGroup"), c.group);
        if (!c.county.empty()) pick(control<QComboBox>(w.get(), "cboCounty"), c.county);
        if (!c.district.empty()) pick(control<QComboBox>(w.get(), "cboSDistId"), c.district);
        if (!c.school.empty()) pick(control<QComboBox>(w.get(), "cboSchool"), c.school);
        typeInto(control<QLineEdit>(w.get(), "txtPhone"), c.phone);
        typeInto(control<QLineEdit>(w.get(), "txtFax"), c.fax);
        QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
        if (c.message.empty()) {
            EXPECT_TRUE(messages->texts().empty());
            EXPECT_EQ(contacts(), before + 1);
            EXPECT_FALSE(w->isVisible());
            closeAllWindows();  // the logon dialog that follows
            exec("DELETE FROM CONTACTS WHERE CONTACT = 'Pat Newcomb'");
        } else {
            ASSERT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(messages->last().icon, c.icon);
            EXPECT_EQ(messages->last().title, "Corvanta");
            EXPECT_EQ(contacts(), before);
            EXPECT_TRUE(w->isVisible());
        }
        if (c.icon == MsgIcon::Critical) {
            auto* name = control<QLineEdit>(w.get(), "txtContact");
            EXPECT_EQ(name->text(), "9Lives");
            EXPECT_EQ(name->selectedText(), "9Lives");
        }
    }
}

TEST_F(ContactDialogTest, NameKeysAndPastedCharacters) {
    auto w = open("New User");
    auto* name = control<QLineEdit>(w.get(), "txtContact");
    typeInto(name, "O'Brien, Jr.");
    EXPECT_EQ(name->text(), "OBrien Jr") << "quotes, commas and dots are discarded";

    // A hyphen pasted in passes the other checks and fails the last.
    name->clear();
    QApplication::clipboard()->setText("Ann-Marie Lowe");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(name->text(), "Ann-Marie Lowe");
    pick(control<QComboBox>(w.get(), "cboUserGroup"), "School District");
    pick(control<QComboBox>(w.get(), "cboCounty"), "Brannoch");
    pick(control<QComboBox>(w.get(), "cboSDistId"), "Ashgrove Elementary School District");
    typeInto(control<QLineEdit>(w.get(), "txtPhone"), "5305550000");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid data entry"});
}

TEST_F(ContactDialogTest, EnterMovesOnLikeTab) {
    auto w = open("New User");
    auto* name = control<QLineEdit>(w.get(), "txtContact");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QComboBox>(w.get(), "cboUserGroup"));

    auto* phone = control<QLineEdit>(w.get(), "txtPhone");
    phone->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(phone->selectionLength(), 21) << "the phone field selects its positions on entry";
    QTest::keyClick(phone, Qt::Key_Return);
    auto* fax = control<QLineEdit>(w.get(), "txtFax");
    EXPECT_EQ(QApplication::focusWidget(), fax);
    QApplication::processEvents();
    EXPECT_EQ(fax->selectionLength(), 14);
    QTest::keyClick(fax, Qt::Key_Return);
    auto* email = control<QLineEdit>(w.get(), "txtEmail");
    EXPECT_EQ(QApplication::focusWidget(), email);
    QTest::keyClick(email, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(w.get(), "cmdSave"));
    EXPECT_TRUE(w->isVisible()) << "Enter presses no button";
}

// A key or paste the phone or fax mask cannot place (a letter, a digit past the number) is refused
// with one beep each, and the digits around it make the number they make without it.
TEST_F(ContactDialogTest, APhoneOrFaxKeyTheMaskRefusesBeeps) {
    struct Case {
        const char* box;
        const char* typed;
        const char* clip;  // pasted after the keys, at the caret
        std::optional<std::string> number;  // as a save reads it; none: incomplete
        int refused;
    };
    const Case cases[] = {
        {"txtPhone", "530q5550000", nullptr, "5305550000", 1},
        {"txtPhone", "53055500001234", nullptr, "53055500001234", 0},
        {"txtPhone", "530555000012345", nullptr, "53055500001234", 1},
        {"txtFax", "70755504451", nullptr, "7075550445", 1},
        {"txtFax", "707", "abc", std::nullopt, 1},
        {"txtFax", "707", "5550445", "7075550445", 0},
    };
    auto w = open("New User");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed " + c.typed + (c.clip ? std::string(", pasted ") + c.clip : ""));
        auto* box = control<QLineEdit>(w.get(), c.box);
        box->clear();
        QSignalSpy refused(w.get(), &ContactWindow::keyRefused);
        typeInto(box, c.typed);
        if (c.clip) {
            QApplication::clipboard()->setText(c.clip);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(std::string(c.box) == "txtPhone" ? w->phoneText() : w->faxText(), c.number);
        EXPECT_EQ(refused.count(), c.refused);
    }
    QApplication::clipboard()->clear();
}

// A phone or fax number typed or pasted (the clipboard, Ctrl+V, over what the box's focus selects)
// as people write it is held and stored as that number: a bracket, space or dash goes where the
// mask has its own characters, never as a blank in a digit's place. What the mask cannot place
// whole is refused with one beep, the box keeping what it held; the save's checks then judge what
// the box holds.
TEST_F(ContactDialogTest, APhoneOrFaxNumberAsPeopleWriteItIsHeldAsThatNumber) {
    struct Case {
        const char* box;
        const char* held;   // typed into the box first
        bool pasted;        // else typed
        const char* entry;
        const char* shown;  // what the box shows then
        int beeps;
        const char* stored;   // the column after OK; null: OK refused with `message`
        const char* message = nullptr;
    };
    constexpr char kNoFax[] = "(   )    -    ";
    constexpr char kNoPhone[] = "(   )    -     x     ";
    const Case cases[] = {
        {"txtFax", "", false, "7075550445", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", false, "(707) 555-0445", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", false, "707 5550445", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", false, "707-555-0445", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", false, "70-75550445", "(707) 555-0445", 1, "7075550445"},
        {"txtFax", "", false, "(707)  5550445", "(707) 555-0445", 1, "7075550445"},
        {"txtFax", "", true, "707-555-0445", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", true, "(707) 555-0445", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", true, " 707 5550445 ", "(707) 555-0445", 0, "7075550445"},
        {"txtFax", "", true, "+1 707 555 0445", kNoFax, 1, ""},
        {"txtFax", "", true, "70755504451", kNoFax, 1, ""},
        {"txtFax", "", true, "707.555.0445", kNoFax, 1, ""},
        {"txtFax", "5305550102", true, "707-555-0445 ext. 12", "(530) 555-0102", 1, "5305550102"},
        {"txtFax", "5305550102", true, "707-555-HELP", "(530) 555-0102", 1, "5305550102"},
        {"txtFax", "5305550102", true, "", "(530) 555-0102", 1, "5305550102"},
        {"txtFax", "5305550102", false, "abc", "(530) 555-0102", 3, "5305550102"},
        {"txtPhone", "", false, "707-555-0445", "(707) 555-0445 x     ", 0, "7075550445"},
        {"txtPhone", "", false, "(707) 555-0445 x 12", "(707) 555-0445 x 12  ", 0, "707555044512"},
        {"txtPhone", "", true, "707-555-0445 x 12", "(707) 555-0445 x 12  ", 0, "707555044512"},
        {"txtPhone", "", true, "+1 707 555 0445", kNoPhone, 1, nullptr, "Phone field cannot be blank "},
        {"txtPhone", "", true, "707-555-0445 ext. 12", kNoPhone, 1, nullptr, "Phone field cannot be blank "},
        {"txtPhone", "5305550000", true, "+1 707 555 0445", "(530) 555-0000 x     ", 1, "5305550000"},
        // A group written apart fills whole parts; the extension's starts on its first place.
        {"txtPhone", "", true, "707-555-0445 12", "(707) 555-0445 x 12  ", 0, "707555044512"},
        {"txtPhone", "", true, "7075550445 12", "(707) 555-0445 x 12  ", 0, "707555044512"},
        {"txtPhone", "", true, " 707 5550445 ", "(707) 555-0445 x     ", 0, "7075550445"},
        {"txtPhone", "", true, "70755504441234", "(707) 555-0444 x 1234", 0, "70755504441234"},
        {"txtPhone", "", true, "707-555-04451", kNoPhone, 1, nullptr, "Phone field cannot be blank "},
        {"txtPhone", "", true, "707 55504441234", kNoPhone, 1, nullptr, "Phone field cannot be blank "},
        {"txtPhone", "", true, "707 555 04", kNoPhone, 1, nullptr, "Phone field cannot be blank "},
        {"txtPhone", "5305550000", true, "707-555-04451", "(530) 555-0000 x     ", 1, "5305550000"},
        {"txtFax", "", true, "707 555", "(707) 555-    ", 0, nullptr, "Incomplete FAX number"},
        {"txtFax", "", true, "707-555-04451", kNoFax, 1, ""},
        // A space typed amid the digits of a part is refused; the number goes on whole.
        {"txtFax", "", false, "70 75550445", "(707) 555-0445", 1, "7075550445"},
        {"txtFax", "", false, "707 55 50445", "(707) 555-0445", 1, "7075550445"},
        {"txtFax", "", false, "707 555 04 45", "(707) 555-0445", 1, "7075550445"},
        {"txtPhone", "", false, "7 075550445", "(707) 555-0445 x     ", 1, "7075550445"},
        {"txtPhone", "", false, "707 5 550445", "(707) 555-0445 x     ", 1, "7075550445"},
        {"txtPhone", "", false, "707 555 044 5", "(707) 555-0445 x     ", 1, "7075550445"},
        {"txtPhone", "", false, "707 555 0445 1 2", "(707) 555-0445 x 12  ", 1, "707555044512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.pasted ? " pasted \"" : " typed \"") + c.entry + "\" over \"" + c.held +
                     "\"");
        messages->clear();
        auto w = open("New User");
        enterSchoolDistrictContact(*w);
        const bool phone = std::string(c.box) == "txtPhone";
        if (!phone) typeInto(control<QLineEdit>(w.get(), "txtPhone"), "5305550000");
        auto* box = control<QLineEdit>(w.get(), c.box);
        typeInto(box, c.held);
        // Into the box as the user comes to it: its focus selects its places.
        control<QLineEdit>(w.get(), "txtEmail")->setFocus();
        box->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(box->selectionLength(), phone ? 21 : 14);
        QSignalSpy beeps(w.get(), &ContactWindow::keyRefused);
        if (c.pasted) {
            QApplication::clipboard()->setText(c.entry);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, c.entry);
        }
        EXPECT_EQ(box->displayText().toStdString(), c.shown);
        EXPECT_EQ(beeps.count(), c.beeps);

        QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
        if (c.stored) {
            EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
            EXPECT_EQ(textOf(scalar(std::string("SELECT ") + (phone ? "PHONE" : "FAX") +
                                    " FROM CONTACTS WHERE CONTACT = 'Pat Newcomb'")),
                      c.stored);
            closeAllWindows();  // the logon dialog that follows
            exec("DELETE FROM CONTACTS WHERE CONTACT = 'Pat Newcomb'");
        } else {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(contacts(), 23);
        }
    }
    QApplication::clipboard()->clear();
}

// An edit inside a number the box holds (a caret or a selection in each part; Backspace, Delete,
// digits typed, a paste) in New User and in User Information: OK stores the number as the box shows
// it, read by place, and never a digit in another part than the one it shows in. A blank left among
// the area code's or the number's places, or before the extension's digits, is an incomplete
// number, nothing stored; typing or a paste over a selection changes only the selected places.
TEST_F(ContactDialogTest, AnEditInsideAHeldNumberStoresTheNumberAsTheBoxShowsIt) {
    struct Case {
        const char* label;
        const char* box;
        const char* held;  // the number stored (User Information) or typed (New User)
        int click;         // a click before this place, then
        int shiftClick;    // a Shift+click before this one (a selection); -1: none
        int doubleClick;   // in place of the click: a double click on this place; -1: none
        Qt::Key key;       // then this key; Qt::Key_unknown: none
        const char* typed;
        const char* pasted;  // then Ctrl+V of this
        const char* shown;   // what the box shows then
        int beeps;
        const char* stored;  // after OK; null: OK says the number is incomplete
    };
    constexpr int none = -1;
    constexpr Qt::Key noKey = Qt::Key_unknown;
    // Phone places: "(" 1-3 ") " 6-8 "-" 10-13 " x " 17-20.
    const Case cases[] = {
        {"Backspace in the exchange", "txtPhone", "530555011112", 8, none, none, Qt::Key_Backspace, "", "",
         "(530) 5 5-0111 x 12  ", 0, nullptr},
        {"Delete in the exchange", "txtPhone", "530555011112", 7, none, none, Qt::Key_Delete, "", "",
         "(530) 5 5-0111 x 12  ", 0, nullptr},
        {"Backspace in the area code", "txtPhone", "530555011112", 2, none, none, Qt::Key_Backspace, "", "",
         "( 30) 555-0111 x 12  ", 0, nullptr},
        {"Backspace in the line", "txtPhone", "530555011112", 13, none, none, Qt::Key_Backspace, "", "",
         "(530) 555-01 1 x 12  ", 0, nullptr},
        {"Backspace before the extension's digits", "txtPhone", "530555011112", 18, none, none, Qt::Key_Backspace, "",
         "", "(530) 555-0111 x  2  ", 0, nullptr},
        {"Delete amid the extension's digits", "txtPhone", "5305550111123", 18, none, none, Qt::Key_Delete, "", "",
         "(530) 555-0111 x 1 3 ", 0, nullptr},
        {"Backspace at the extension's end", "txtPhone", "530555011112", 19, none, none, Qt::Key_Backspace, "", "",
         "(530) 555-0111 x 1   ", 0, "53055501111"},
        {"area code selected, two digits typed", "txtPhone", "530555011112", 1, 4, none, noKey, "70", "",
         "(70 ) 555-0111 x 12  ", 0, nullptr},
        {"area code selected, three digits typed", "txtPhone", "530555011112", 1, 4, none, noKey, "707", "",
         "(707) 555-0111 x 12  ", 0, "707555011112"},
        {"exchange double-clicked, a whole number typed", "txtPhone", "530555011112", none, none, 7, noKey,
         "7075550445", "", "(530) 707-0111 x 12  ", 7, "530707011112"},
        {"line double-clicked, three digits typed", "txtPhone", "530555011112", none, none, 11, noKey, "707", "",
         "(530) 555-707  x 12  ", 0, nullptr},
        {"line double-clicked, five digits typed", "txtPhone", "530555011112", none, none, 11, noKey, "07071", "",
         "(530) 555-0707 x 12  ", 1, "530555070712"},
        {"area code selected, a number pasted", "txtPhone", "530555011112", 1, 4, none, noKey, "", "555-0102",
         "(530) 555-0111 x 12  ", 1, "530555011112"},
        {"area code selected, an area code pasted", "txtPhone", "530555011112", 1, 4, none, noKey, "", "707",
         "(707) 555-0111 x 12  ", 0, "707555011112"},
        {"exchange selected, an exchange pasted", "txtPhone", "530555011112", 6, 10, none, noKey, "", "707",
         "(530) 707-0111 x 12  ", 0, "530707011112"},
        {"line selected, a line and an extension pasted", "txtPhone", "530555011112", 10, 14, none, noKey, "",
         "0445 99", "(530) 555-0111 x 12  ", 1, "530555011112"},
        {"extension's blank end selected, digits typed", "txtPhone", "530555011112", 19, 21, none, noKey, "345", "",
         "(530) 555-0111 x 1234", 1, "53055501111234"},
        {"a caret in the exchange, a whole number typed", "txtPhone", "530555011112", 7, none, none, noKey,
         "7075550445", "", "(530) 570-7555 x 0445", 0, "53057075550445"},
        {"no extension: Backspace in the exchange", "txtPhone", "5305550111", 8, none, none, Qt::Key_Backspace, "", "",
         "(530) 5 5-0111 x     ", 0, nullptr},
        {"no extension: a digit on its second place", "txtPhone", "5305550111", 18, none, none, noKey, "2", "",
         "(530) 555-0111 x  2  ", 0, nullptr},
        {"no extension: an extension typed", "txtPhone", "5305550111", 17, none, none, noKey, "12", "",
         "(530) 555-0111 x 12  ", 0, "530555011112"},
        {"no extension: an extension pasted", "txtPhone", "5305550111", 17, none, none, noKey, "", "12",
         "(530) 555-0111 x 12  ", 0, "530555011112"},
        {"fax: Backspace in the exchange", "txtFax", "5305550112", 8, none, none, Qt::Key_Backspace, "", "",
         "(530) 5 5-0112", 0, nullptr},
        {"fax: Delete in the line", "txtFax", "5305550112", 12, none, none, Qt::Key_Delete, "", "", "(530) 555-01 2",
         0, nullptr},
        {"fax: exchange double-clicked, a whole number typed", "txtFax", "5305550112", none, none, 7, noKey,
         "7075550445", "", "(530) 707-0112", 7, "5307070112"},
        {"fax: area code selected, a number pasted", "txtFax", "5305550112", 1, 4, none, noKey, "", "555-0102",
         "(530) 555-0112", 1, "5305550112"},
        {"fax: line selected, a line typed", "txtFax", "5305550112", 10, 14, none, noKey, "0445", "",
         "(530) 555-0445", 0, "5305550445"},
    };
    for (const char* mode : {"New User", "Edit"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + ": " + c.label);
            const bool phone = std::string(c.box) == "txtPhone";
            const char* column = phone ? "PHONE" : "FAX";
            const std::string held = c.held;
            messages->clear();
            std::unique_ptr<ContactWindow> w;
            std::string stored = "SELECT " + std::string(column) + " FROM CONTACTS WHERE id = 2";
            if (std::string(mode) == "Edit") {
                exec("UPDATE CONTACTS SET " + std::string(column) + " = ? WHERE id = 2", {Value(held)});
                logOnAs("Blake Tennant");
                w = open(mode);
            } else {
                stored = "SELECT " + std::string(column) + " FROM CONTACTS WHERE CONTACT = 'Pat Newcomb'";
                w = open(mode);
                enterSchoolDistrictContact(*w);
                if (!phone) typeInto(control<QLineEdit>(w.get(), "txtPhone"), "5305550000");
                typeInto(control<QLineEdit>(w.get(), c.box), held);
            }
            auto* box = control<QLineEdit>(w.get(), c.box);
            // Into the box as the user comes to it (its focus selects its places), then the edit.
            control<QLineEdit>(w.get(), "txtEmail")->setFocus();
            box->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(box->selectionLength(), phone ? 21 : 14);
            QSignalSpy beeps(w.get(), &ContactWindow::keyRefused);
            if (c.doubleClick != none) doubleClickOn(*box, c.doubleClick);
            if (c.click != none) clickBefore(*box, c.click);
            if (c.shiftClick != none)
                QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, pointBefore(*box, c.shiftClick));
            if (c.key != noKey) QTest::keyClick(box, c.key);
            QTest::keyClicks(box, c.typed);
            if (*c.pasted) {
                QApplication::clipboard()->setText(c.pasted);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(box->displayText().toStdString(), c.shown);
            EXPECT_EQ(beeps.count(), c.beeps);

            QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
            if (c.stored) {
                EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
                EXPECT_EQ(textOf(scalar(stored)), c.stored);
                if (std::string(mode) == "Edit")
                    EXPECT_EQ(phone ? app().gGlobalParam.UserPhone : app().gGlobalParam.UserFax, c.stored);
            } else {
                EXPECT_EQ(messages->texts(),
                          std::vector<std::string>{phone ? "Incomplete phone number" : "Incomplete FAX number"});
                EXPECT_TRUE(w->isVisible());
                if (std::string(mode) == "Edit")
                    EXPECT_EQ(textOf(scalar(stored)), held) << "the stored number stands";
                else
                    EXPECT_EQ(contacts(), 23);
            }
            closeAllWindows();
            w.reset();
            exec("DELETE FROM CONTACTS WHERE CONTACT = 'Pat Newcomb'");
        }
    }
    QApplication::clipboard()->clear();
}

// What an input method (an on-screen keyboard) sends goes in as a typed key does: a space amid the
// digits of a part is refused with one beep, the number as it was, in the places that must be
// given as in those that may be left blank; a digit goes on its place.
TEST_F(ContactDialogTest, AnInputMethodsTextGoesInAsATypedKeys) {
    struct Case {
        const char* box;
        const char* held;
        int caret;  // a click before this place
        const char* sent;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"txtPhone", "530555011112", 7, " ", "(530) 555-0111 x 12  ", 1},
        {"txtPhone", "530555011112", 2, " ", "(530) 555-0111 x 12  ", 1},
        {"txtPhone", "530555011112", 11, " ", "(530) 555-0111 x 12  ", 1},
        {"txtPhone", "530555011112", 18, " ", "(530) 555-0111 x 12  ", 1},
        {"txtPhone", "530555011112", 7, "7", "(530) 575-0111 x 12  ", 0},
        {"txtFax", "5305550112", 7, " ", "(530) 555-0112", 1},
        {"txtFax", "5305550112", 12, " ", "(530) 555-0112", 1},
    };
    auto w = open("New User");
    // The box's mask as Qt is given it, which Qt's own paths keep to: the exchange's and the line's
    // places are Qt's required ones, the area code's and the extension's its optional ones.
    EXPECT_EQ(control<QLineEdit>(w.get(), "txtPhone")->inputMask().toStdString(), "(000) 999-9999 \\x 0000");
    EXPECT_EQ(control<QLineEdit>(w.get(), "txtFax")->inputMask().toStdString(), "(000) 999-9999");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.sent + "\" before place " + std::to_string(c.caret));
        auto* box = control<QLineEdit>(w.get(), c.box);
        box->clear();
        typeInto(box, c.held);
        control<QLineEdit>(w.get(), "txtEmail")->setFocus();
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasSelectedText());
        clickBefore(*box, c.caret);
        QSignalSpy beeps(w.get(), &ContactWindow::keyRefused);
        QInputMethodEvent sent;
        sent.setCommitString(QString::fromLatin1(c.sent));
        QApplication::sendEvent(box, &sent);
        EXPECT_EQ(box->displayText().toStdString(), c.shown);
        EXPECT_EQ(beeps.count(), c.beeps);
    }
}

// Contact Information shows a number the certified file brought (an import's ImportContactInfo)
// with each part in its own places, the extension whole; a text in no layout the file writes is
// shown as it stands.
TEST_F(ContactDialogTest, ContactInformationShowsAnImportedNumberPartByPart) {
    struct Case {
        const char* phone;
        const char* fax;
        const char* phoneShown;
        const char* faxShown;
    };
    const Case cases[] = {
        {"(707)555-0444 * 1234", "(707)555-0445", "(707) 555-0444 x 1234", "(707) 555-0445"},
        {"(707)555-0444 * 1", "", "(707) 555-0444 x 1   ", "(   )    -    "},
        {"(707)555-0444 * ", "(707)555-0445", "(707) 555-0444 x     ", "(707) 555-0445"},
        {"()- * ", "", "(   )    -     x     ", "(   )    -    "},
        {"5305550999", "5305550998", "(530) 555-0999 x     ", "(530) 555-0998"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " | " + c.fax);
        std::vector<std::string> shown;
        corvanta::testing::ModalWatcher watcher([&](QWidget* dialog) {
            for (const char* name : {"txtPhone", "txtFax"})
                shown.push_back(control<QLineEdit>(dialog, name)->displayText().toStdString());
            QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        runContactInformationDialog("Sam Imported", 3, "Brannoch", "Dunmere Unified School District", "", c.phone,
                                    c.fax, "sam@example.test");
        EXPECT_EQ(shown, (std::vector<std::string>{c.phoneShown, c.faxShown}));
    }
}

TEST_F(ContactDialogTest, SavesANewContactAndOffersItForLogon) {
    auto w = open("New User");
    typeInto(control<QLineEdit>(w.get(), "txtContact"), "Pat Newcomb");
    pick(control<QComboBox>(w.get(), "cboUserGroup"), "Charter School");
    pick(control<QComboBox>(w.get(), "cboCounty"), "Brannoch");
    pick(control<QComboBox>(w.get(), "cboSDistId"), "Ashgrove Elementary School District");
    pick(control<QComboBox>(w.get(), "cboSchool"), "Ashgrove Discovery Charter");
    typeInto(control<QLineEdit>(w.get(), "txtPhone"), "53055500001234");
    typeInto(control<QLineEdit>(w.get(), "txtEmail"), "  pat@ashgrove.example ");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_FALSE(w->isVisible());

    auto row = db().query("SELECT * FROM CONTACTS WHERE CONTACT = 'Pat Newcomb'");
    ASSERT_EQ(row->recordCount(), 1);
    EXPECT_EQ(CLng(row->value("USER_GROUP")), 4);
    EXPECT_EQ(CLng(row->value("COUNTY_ID")), 7);
    EXPECT_EQ(CLng(row->value("SCHOOL_DISTRICT_ID")), 61001);
    EXPECT_EQ(CLng(row->value("SCHOOL_ID")), 730002);
    EXPECT_EQ(textOf(row->value("PHONE")), "53055500001234");
    EXPECT_EQ(textOf(row->value("FAX")), "");
    EXPECT_EQ(textOf(row->value("EMAIL")), "pat@ashgrove.example");
    EXPECT_EQ(CLng(row->value("FISCAL_YEAR")), 2003);
    EXPECT_GT(CLng(row->value("id")), 23) << "numbered by the database";

    // Closing showed a new logon dialog with the new contact chosen.
    EXPECT_EQ(gNewContactName(), "") << "the logon dialog consumed it";
    QWidget* logon = visibleWindow("frmLogon");
    ASSERT_NE(logon, nullptr);
    EXPECT_EQ(control<BoundCombo>(logon, "dcmUser")->text(), "Pat Newcomb");
    EXPECT_EQ(control<BoundCombo>(logon, "dcmUser")->boundText(), "7");
}

TEST_F(ContactDialogTest, ANewSchoolDistrictContactHasSchoolZeroAndItsNameAsTyped) {
    auto w = open("New User");
    typeInto(control<QLineEdit>(w.get(), "txtContact"), "  Robin Lark ");
    pick(control<QComboBox>(w.get(), "cboUserGroup"), "School District");
    pick(control<QComboBox>(w.get(), "cboCounty"), "Corrisande");
    pick(control<QComboBox>(w.get(), "cboSDistId"), "Glenmoor Union High School District");
    typeInto(control<QLineEdit>(w.get(), "txtPhone"), "7075550000");
    typeInto(control<QLineEdit>(w.get(), "txtFax"), "7075550001");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    auto row = db().query("SELECT * FROM CONTACTS WHERE CONTACT = 'Robin Lark'");
    ASSERT_EQ(row->recordCount(), 1) << "stored trimmed";
    EXPECT_EQ(CLng(row->value("SCHOOL_ID")), 0);
    EXPECT_EQ(CLng(row->value("USER_GROUP")), 3);
    EXPECT_EQ(CLng(row->value("SCHOOL_DISTRICT_ID")), 62002);
    EXPECT_EQ(textOf(row->value("FAX")), "7075550001");
    QWidget* logon = visibleWindow("frmLogon");
    ASSERT_NE(logon, nullptr);
    // The logon dialog that follows gets the name as typed, blanks included.
    EXPECT_EQ(control<BoundCombo>(logon, "dcmUser")->text(), "  Robin Lark ");
}

TEST_F(ContactDialogTest, ANameInUseIsRefusedWithoutRegardToCase) {
    for (const char* name : {"dana whitcombe", " Dana Whitcombe ", "DANA WHITCOMBE"}) {
        SCOPED_TRACE(name);
        messages->clear();
        auto w = open("New User");
        typeInto(control<QLineEdit>(w.get(), "txtContact"), name);
        pick(control<QComboBox>(w.get(), "cboUserGroup"), "School District");
        pick(control<QComboBox>(w.get(), "cboCounty"), "Brannoch");
        pick(control<QComboBox>(w.get(), "cboSDistId"), "Ashgrove Elementary School District");
        typeInto(control<QLineEdit>(w.get(), "txtPhone"), "5305550000");
        QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"Contact name already used. Please enter a different name."});
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(contacts(), 23);
    }
}

TEST_F(ContactDialogTest, CancelOfANewContactReturnsToLogon) {
    auto w = open("New User");
    typeInto(control<QLineEdit>(w.get(), "txtContact"), "Pat Newcomb");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(contacts(), 23);
    QWidget* logon = visibleWindow("frmLogon");
    ASSERT_NE(logon, nullptr);
    EXPECT_EQ(control<BoundCombo>(logon, "dcmUser")->text(), "") << "nobody preselected";
    EXPECT_EQ(mainEnabled, 0);
    EXPECT_FALSE(static_cast<bool>(windowLinks().contactAddUserGroup)) << "the group hook ends with the window";
}

TEST_F(ContactDialogTest, UserInformationEditsTheLoggedOnContact) {
    logOnAs("Blake Tennant");
    exec("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
         "SCHOOL_ID, CONTACT) VALUES ('ATT', 2003, 1, 7, 61003, 0, 'Blake Tennant'), "
         "('RL', 2003, 1, 7, 61003, 0, 'Blake Tennant'), ('ATT', 2003, 1, 7, 61004, 0, 'Casey Morrow')");
    std::string statusName;
    setStatusUserNameWriter([&](const std::string& n) { statusName = n; });

    auto w = open("Edit");
    EXPECT_EQ(w->windowTitle(), "User Information");
    EXPECT_FALSE(control<QWidget>(w.get(), "cboCounty")->isVisible());
    EXPECT_FALSE(control<QWidget>(w.get(), "cboSDistId")->isVisible());
    EXPECT_EQ(text(control<QComboBox>(w.get(), "Combo1")), "Brannoch");
    EXPECT_EQ(text(control<QComboBox>(w.get(), "Combo2")), "Coldwater Joint Union High School District");
    auto* group = control<QComboBox>(w.get(), "cboUserGroup");
    EXPECT_FALSE(group->isEnabled());
    EXPECT_EQ(group->currentText(), "School District");
    EXPECT_EQ(text(control<QLineEdit>(w.get(), "txtContact")), "Blake Tennant");
    EXPECT_EQ(w->phoneText(), "5305550111");
    EXPECT_EQ(w->faxText(), "5305550112");
    EXPECT_EQ(text(control<QLineEdit>(w.get(), "txtEmail")), "btennant@coldwater-uhsd.example");
    snapshot(*w, "contact-edit");

    // Another contact's name is refused; the Enter key leads to the phone field.
    auto* name = control<QLineEdit>(w.get(), "txtContact");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(w.get(), "txtPhone"));
    name->selectAll();
    QTest::keyClicks(name, "casey morrow");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Contact name already used. Please enter a different name."});
    EXPECT_TRUE(w->isVisible());

    name->selectAll();
    QTest::keyClicks(name, "Blake Tennant Jr ");
    auto* email = control<QLineEdit>(w.get(), "txtEmail");
    email->selectAll();
    QTest::keyClicks(email, "b@x.example");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(textOf(scalar("SELECT CONTACT FROM CONTACTS WHERE id = 2")), "Blake Tennant Jr");
    EXPECT_EQ(textOf(scalar("SELECT EMAIL FROM CONTACTS WHERE id = 2")), "b@x.example");
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM EXPORT_FILE_INFO WHERE CONTACT = 'Blake Tennant Jr '")), 2)
        << "the export records follow the name as typed";
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM EXPORT_FILE_INFO WHERE CONTACT = 'Casey Morrow'")), 1);
    EXPECT_EQ(app().gGlobalParam.Username, "Blake Tennant Jr");
    EXPECT_EQ(statusName, "Blake Tennant Jr");
    EXPECT_EQ(mainEnabled, 1) << "closing enables the main window again";
    EXPECT_EQ(visibleWindow("frmLogon"), nullptr);
}

// What is pasted into the name or the e-mail past what its CONTACTS column holds is cut there.
TEST_F(ContactDialogTest, APastedNameOrEMailIsCutToWhatItsColumnHolds) {
    struct Case {
        const char* box;
        int pasted, kept;
    };
    auto w = open("New User");
    for (const Case& c : {Case{"txtContact", 131, 50}, Case{"txtContact", 260, 50}, Case{"txtEmail", 164, 100},
                          Case{"txtEmail", 100, 100}, Case{"txtContact", 49, 49}}) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.pasted));
        auto* box = control<QLineEdit>(w.get(), c.box);
        box->clear();
        box->setFocus();
        QApplication::clipboard()->setText(QString(c.pasted, QLatin1Char('k')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString(c.kept, QLatin1Char('k')));
    }
    QApplication::clipboard()->clear();
}

// A name or e-mail that an earlier version stored longer than its column is shown whole, and is
// saved only once the user has shortened it to what the column (and the certified file) holds.
TEST_F(ContactDialogTest, UserInformationShowsAnOverLongStoredDetailWholeAndSavesItOnlyShortened) {
    const std::string longEmail = std::string(150, 'b') + "@coldwater-uhsd.example";  // 173 characters
    exec("UPDATE CONTACTS SET EMAIL = ? WHERE id = 2", {Value(longEmail)});
    logOnAs("Blake Tennant");
    auto w = open("Edit");
    auto* email = control<QLineEdit>(w.get(), "txtEmail");
    EXPECT_EQ(email->text().toStdString(), longEmail) << "nothing is cut unseen";
    email->setFocus();
    email->end(false);
    QTest::keyClicks(email, "x");
    EXPECT_EQ(email->text().toStdString(), longEmail) << "the box takes no more than it holds";

    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"E-Mail cannot be longer than 100 characters"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), email);
    EXPECT_EQ(textOf(scalar("SELECT EMAIL FROM CONTACTS WHERE id = 2")), longEmail);

    messages->clear();
    email->selectAll();
    QTest::keyClicks(email, QString::fromStdString(std::string(120, 'c')));
    EXPECT_EQ(email->text().size(), 120) << "the raised limit stays until the dialog closes";
    email->setSelection(100, 20);
    QTest::keyClick(email, Qt::Key_Delete);
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(textOf(scalar("SELECT EMAIL FROM CONTACTS WHERE id = 2")), std::string(100, 'c'));
    EXPECT_EQ(app().gGlobalParam.UserEMail, std::string(100, 'c'));
}

TEST_F(ContactDialogTest, KeepingOnesOwnNameWithOtherCapitalsPasses) {
    logOnAs("Casey Morrow");
    auto w = open("Edit");
    auto* name = control<QLineEdit>(w.get(), "txtContact");
    name->selectAll();
    QTest::keyClicks(name, "CASEY MORROW");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(textOf(scalar("SELECT CONTACT FROM CONTACTS WHERE id = 3")), "CASEY MORROW");
}

TEST_F(ContactDialogTest, UserInformationShowsTheContactsOwnKind) {
    struct Case { std::string contact; std::string group, districtLabel, school; };
    for (const Case& c : std::vector<Case>{{"Gray Lindqvist", "SELPA", "SELPA AU", ""},
                                           {"Ellis Marchetti", "Charter School", "School District",
                                            "Dunmere Academy of the Arts Charter"},
                                           {"Indigo Sato", "County Auditor", "School District", ""},
                                           {"Harper Quintero", "", "School District", ""}}) {
        SCOPED_TRACE(c.contact);
        logOnAs(c.contact);
        app().gGlobalParam.SchoolName = app().gGlobalParam.EditSchoolName;  // as the LEA list sets it
        auto w = open("Edit");
        EXPECT_EQ(control<QComboBox>(w.get(), "cboUserGroup")->currentText().toStdString(), c.group);
        EXPECT_EQ(text(control<QLabel>(w.get(), "Label3")), c.districtLabel);
        EXPECT_EQ(text(control<QComboBox>(w.get(), "Combo3")), c.school);
        w->close();
    }
}

TEST_F(ContactDialogTest, UserInformationWithoutAStoredRowOpensAsUpdateUser) {
    logOnAs("Casey Morrow");
    exec("DELETE FROM CONTACTS WHERE id = 3");
    auto w = open("Edit");
    EXPECT_EQ(w->windowTitle(), "Update User");
    EXPECT_EQ(app().gCaller, "Update User");
    EXPECT_EQ(items(control<QComboBox>(w.get(), "cboUserGroup")),
              (std::vector<std::string>{"School District", "Charter School"}));
    typeInto(control<QLineEdit>(w.get(), "txtContact"), "Casey Morrow");
    pick(control<QComboBox>(w.get(), "cboUserGroup"), "School District");
    typeInto(control<QLineEdit>(w.get(), "txtPhone"), "5305550121");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(w->isVisible()) << "nothing to write: the dialog stays";
    EXPECT_EQ(contacts(), 22);
}

// Another LEA's contact, shown read-only; OK leaves the logged-on contact's own details, which the
// export and the certificate carry, as they were.
TEST_F(ContactDialogTest, ContactInformationShowsTheImportedContactReadOnly) {
    logOnAs("Blake Tennant");
    const GlobalParam& g = app().gGlobalParam;
    const std::vector<std::string> own{g.Username, g.UserPhone, g.UserFax, g.UserEMail};
    ASSERT_EQ(own, (std::vector<std::string>{"Blake Tennant", "5305550111", "5305550112",
                                             "btennant@coldwater-uhsd.example"}));
    app().gContactEditMode = "ImportContact";
    ContactWindow w;
    w.setContactName(Value("Sam Imported"));
    w.setUserGroup(Value(int32_t{5}));
    w.setCounty(Value("Brannoch"));
    w.setSDist(Value("Brannoch County SELPA"));
    w.setSchool(Value::null());
    w.setPhone(Value("5305550999"));
    w.setFax(Value("5305550998"));
    w.setEmail(Value("sam@example.test"));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Contact Information");
    EXPECT_FALSE(control<QWidget>(&w, "Frame1")->isEnabled());
    EXPECT_TRUE(control<QWidget>(&w, "cmdOK")->isVisible());
    EXPECT_FALSE(control<QWidget>(&w, "cmdSave")->isVisible());
    EXPECT_FALSE(control<QWidget>(&w, "cmdCancel")->isVisible());
    EXPECT_EQ(text(control<QLineEdit>(&w, "txtContact")), "Sam Imported");
    EXPECT_EQ(control<QComboBox>(&w, "cboUserGroup")->currentText(), "SELPA");
    EXPECT_EQ(text(control<QLabel>(&w, "Label3")), "SELPA AU");
    EXPECT_EQ(text(control<QComboBox>(&w, "Combo1")), "Brannoch");
    EXPECT_EQ(text(control<QComboBox>(&w, "Combo2")), "Brannoch County SELPA");
    EXPECT_EQ(text(control<QComboBox>(&w, "Combo3")), "");
    EXPECT_EQ(w.phoneText(), "5305550999");
    EXPECT_EQ(w.faxText(), "5305550998");
    EXPECT_EQ(text(control<QLineEdit>(&w, "txtEmail")), "sam@example.test");
    snapshot(w, "contact-information");
    QTest::mouseClick(control<QPushButton>(&w, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(mainEnabled, 1);
    EXPECT_EQ((std::vector<std::string>{g.Username, g.UserPhone, g.UserFax, g.UserEMail}), own);
}

// The boxes of the window's one column of fields, top to bottom, as each mode shows them.
const char* const kColumnBoxes[] = {"txtContact", "cboUserGroup", "Combo1", "Combo2", "Combo3",
                                    "txtPhone",   "txtFax",       "txtEmail"};
// The boxes' width where every text fits it.
constexpr int kBoxWidth = 300;
// A line edit keeps its margins (2 pixels either side) and its cursor beside its text.
constexpr int kBesideEditText = 2 * 2 + 1;

// User Information and Contact Information open as wide as the texts they show need, within the
// screen, and no wider: at 14 pt on a 1,280 by 720 screen the boxes' width cut "Dunmere Unified
// School District" and the contact's e-mail. Where every text fits, the boxes keep their width.
TEST_F(ContactDialogTest, UserAndContactInformationOpenAsWideAsTheirTextsNeedWithinTheScreen) {
    struct Case {
        const char* what;
        bool edit;  // User Information, else Contact Information
        int points, screenWidth, screenHeight;
        bool widened;
    };
    const Case cases[] = {
        {"User Information at 9 pt", true, 9, 1366, 768, false},
        {"User Information at 14 pt", true, 14, 1280, 720, true},
        {"User Information at 18 pt", true, 18, 1280, 720, true},
        {"Contact Information at 9 pt", false, 9, 1366, 768, false},
        {"Contact Information at 14 pt", false, 14, 1280, 720, true},
        {"Contact Information at 18 pt", false, 18, 1024, 768, true},
    };
    OffscreenScreenWidth screen(1366);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.set(c.screenWidth, c.screenHeight);
        DesktopFontSize desktop(c.points);
        logOnAs("Casey Morrow");
        auto w = c.edit ? open("Edit") : openContactInformation("cmorrow@dunmere-usd.example");
        QApplication::processEvents();
        EXPECT_EQ(text(control<QComboBox>(w.get(), "Combo2")), "Dunmere Unified School District");
        EXPECT_EQ(textsNotWhole(*w), std::vector<std::string>{});
        int widest = 0;  // what the widest text needs of its box
        for (const char* name : kColumnBoxes) {
            SCOPED_TRACE(name);
            QWidget* box = control<QWidget>(w.get(), name);
            if (!box->isVisible()) continue;
            widest = std::max(widest, textNeed(*box).width());
            EXPECT_EQ(box->toolTip().toStdString(), "") << "a tool tip for a text the box shows whole";
        }
        const int boxWidth = control<QWidget>(w.get(), "txtEmail")->width();
        EXPECT_GE(boxWidth, widest);
        EXPECT_LE(boxWidth, std::max(kBoxWidth, widest + kBesideEditText)) << "wider than its texts need";
        EXPECT_EQ(boxWidth > kBoxWidth, c.widened);
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry())) << text(w->frameGeometry());
        snapshot(*w, std::string(c.edit ? "user" : "contact") + "-information-" + std::to_string(c.points) + "pt");
        w.reset();
    }
}

// Whether a line edit without the focus shows its whole text, as the user sees it: drawn with the
// cursor at the end (which scrolls a longer text), it looks as it does with the cursor at the start.
bool showsWholeText(QLineEdit* edit) {
    const int at = edit->cursorPosition();
    edit->home(false);
    const QImage start = edit->grab().toImage();
    edit->end(false);
    const QImage end = edit->grab().toImage();
    edit->setCursorPosition(at);
    return start == end;
}

// A box widened for its text at the opening shows that text whole as it draws it, frame and all,
// with no tool tip: its room was once measured without its frame, and the window opened as much too
// narrow, each widened text cut by a few pixels with no tip to read it in.
TEST_F(ContactDialogTest, ABoxWidenedForItsTextShowsItWholeAsItDrawsIt) {
    const QString email = "casey.morrow.attendance.and.apportionment@dunmere-unified.example";
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "User Information" : "Contact Information");
        DesktopFontSize desktop(14);
        logOnAs("Casey Morrow");
        exec("UPDATE CONTACTS SET EMAIL = ? WHERE id = 3", {Value(email.toStdString())});
        auto w = edit ? open("Edit") : openContactInformation(email.toStdString());
        QApplication::processEvents();
        auto* box = control<QLineEdit>(w.get(), "txtEmail");
        ASSERT_EQ(box->text(), email);
        ASSERT_GT(box->width(), kBoxWidth) << "the e-mail fits the boxes' own width: nothing is tried";
        ASSERT_LT(w->frameGeometry().width(), w->screen()->availableGeometry().width()) << "the screen bounds the box";
        if (edit) box->clearFocus();
        EXPECT_TRUE(showsWholeText(box)) << "the e-mail is cut in a box of " << box->width() << " pixels";
        EXPECT_EQ(box->toolTip().toStdString(), "");
        w.reset();
    }
}

// A box the user types into keeps its size: the tool tip comes with the first key that makes the box
// cut its text as it draws it, however few pixels it cuts (narrow keys, a point at a time: a text
// cut by no more than the box's frame once had none), and goes with the Backspace that makes it
// whole again.
TEST_F(ContactDialogTest, TheToolTipComesWithTheFirstPixelTheBoxCuts) {
    logOnAs("Casey Morrow");
    auto w = open("Edit");
    auto* email = control<QLineEdit>(w.get(), "txtEmail");
    const QSize window = w->size();
    email->setFocus();
    email->selectAll();
    QTest::keyClicks(email, "casey@dunmere");
    // Types at the end of the text (a Backspace for none), then looks at the box as the user sees it
    // without the cursor in it.
    const auto typeAndLook = [&](const char* typed) {
        email->setFocus();
        email->end(false);
        if (*typed) QTest::keyClicks(email, typed);
        else QTest::keyClick(email, Qt::Key_Backspace);
        QApplication::processEvents();
        email->clearFocus();
        return showsWholeText(email);
    };
    // Wide keys up to the first the box cuts, that one taken back, then points.
    while (typeAndLook("m")) ASSERT_LT(email->text().size(), 200) << "the box never cuts its text";
    ASSERT_TRUE(typeAndLook(""));
    EXPECT_EQ(email->toolTip().toStdString(), "") << "a tip for a text the box shows whole";
    while (typeAndLook(".")) {
        ASSERT_LT(email->text().size(), 200) << "the box never cuts its text";
        ASSERT_EQ(email->toolTip().toStdString(), "") << "a tip for a text the box shows whole";
    }
    EXPECT_EQ(email->toolTip().toStdString(), email->text().toStdString()) << "the box cuts its text, and tells it nowhere";
    EXPECT_EQ(toolTipOnPointer(email, email->text()).toStdString(), email->text().toStdString());
    EXPECT_TRUE(typeAndLook(""));
    EXPECT_EQ(email->toolTip().toStdString(), "");
    EXPECT_EQ(w->size(), window) << "the window changed its size as the user typed";
}

// A text longer than the screen has room for: the window as wide as the screen lets it be, and
// each box that cuts its text shows it whole in its tool tip, disabled (Contact Information, and the
// names in User Information) or not (the e-mail the user may edit, whose tip follows what is typed,
// the window keeping its size).
TEST_F(ContactDialogTest, ABoxThatCutsItsTextShowsItWholeInItsToolTip) {
    const QString longEmail = QString(70, 'c') + "@dunmere-unified-school-district-of-brannoch.example";
    OffscreenScreenWidth screen(1024);
    DesktopFontSize desktop(18);
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "User Information" : "Contact Information");
        logOnAs("Casey Morrow");
        exec("UPDATE CONTACTS SET EMAIL = ? WHERE id = 3", {Value(longEmail.toStdString())});
        auto w = edit ? open("Edit") : openContactInformation(longEmail.toStdString());
        QApplication::processEvents();
        const QRect area = w->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << text(w->frameGeometry());
        EXPECT_GE(w->frameGeometry().width(), area.width() - 2) << "the window keeps none of the room there is";
        auto* email = control<QLineEdit>(w.get(), "txtEmail");
        ASSERT_EQ(email->text().toStdString(), longEmail.toStdString());
        ASSERT_GT(email->fontMetrics().horizontalAdvance(longEmail), email->width()) << "the e-mail fits: nothing is tried";
        EXPECT_EQ(email->isEnabled(), edit);
        EXPECT_EQ(email->toolTip().toStdString(), longEmail.toStdString());
        EXPECT_EQ(toolTipOnPointer(email, longEmail).toStdString(), longEmail.toStdString());
        // The district's name fits the widened box: no tip.
        auto* district = control<QComboBox>(w.get(), "Combo2");
        EXPECT_FALSE(district->isEnabled());
        EXPECT_EQ(district->toolTip().toStdString(), "");
        if (!edit) {
            w.reset();
            continue;
        }
        // What the user types into the e-mail scrolls in the box, which keeps its size; the tip
        // holds what the box holds while it cuts it.
        const QSize window = w->size();
        email->setFocus();
        email->end(false);
        for (int i = 0; i < 5; ++i) QTest::keyClick(email, Qt::Key_Backspace);
        QApplication::processEvents();
        EXPECT_EQ(email->toolTip().toStdString(), longEmail.chopped(5).toStdString());
        email->selectAll();
        QTest::keyClicks(email, "casey@dunmere.example");
        QApplication::processEvents();
        EXPECT_EQ(email->toolTip().toStdString(), "") << "a tip for a text the box shows whole";
        EXPECT_EQ(w->size(), window) << "the window changed its size as the user typed";
        w.reset();
    }
}

// A pick box the user cannot type into holds its tip for a name it cuts only as long as it shows
// that name: the program clearing its text (a new county chosen) takes the tip away.
TEST_F(ContactDialogTest, APickBoxTipGoesWithTheNameTheProgramClears) {
    DesktopFontSize desktop(14);
    auto w = open("New User");
    auto* district = control<BoundCombo>(w.get(), "cboSDistId");
    ASSERT_FALSE(district->isEditable());
    pick(control<QComboBox>(w.get(), "cboUserGroup"), "Charter School");
    pick(control<BoundCombo>(w.get(), "cboCounty"), "Brannoch");
    const QString name = "Coldwater Joint Union High School District";
    pick(district, name.toStdString());
    ASSERT_LT(district->width(), district->fontMetrics().horizontalAdvance(name)) << "the box shows the name whole";
    EXPECT_EQ(district->toolTip().toStdString(), name.toStdString());
    EXPECT_EQ(toolTipOnPointer(district, name).toStdString(), name.toStdString());
    // The county chosen again: the program clears the district.
    pick(control<BoundCombo>(w.get(), "cboCounty"), "Brannoch");
    EXPECT_EQ(district->text(), "");
    EXPECT_EQ(district->toolTip().toStdString(), "") << "a tip for a name the box no longer shows";
    // The group changed: the program clears every pick box.
    pick(district, name.toStdString());
    ASSERT_EQ(district->toolTip().toStdString(), name.toStdString());
    pick(control<QComboBox>(w.get(), "cboUserGroup"), "School District");
    EXPECT_EQ(district->text(), "");
    EXPECT_EQ(district->toolTip().toStdString(), "") << "a tip for a name the box no longer shows";
}

}  // namespace

}  // namespace contact_dialog_test
