// The SELPA infant units page, which no window places, made by its class name on a test host and
// worked as a user does: which of its twelve boxes the district type leaves open, what the
// program writes and what the user types.
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/global_param.h"
#include "core/twips.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/page_registry.h"
#include "screens/selpa/infant_units_page.h"
#include "screens/selpa/selpa_screens.h"
#include "support/core_fixture.h"
#include "support/cut_captions.h"

namespace infant_units_page_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

// Row by row, as the grid stands. open() walks this list, so its result comes out in this order
// and can be compared directly with kEntry.
const std::vector<std::string> kAll = {"SDC1Allocated", "SDC1Operated", "SDC1Severe", "SDC1NonSevere",
                                       "SDC2Allocated", "SDC2Operated", "SDC2Severe", "SDC2NonSevere",
                                       "RSPAllocated",  "RSPOperated",  "DISAllocated", "DISOperated"};
// The six boxes open on a new page, in the same relative order as in kAll, because the vectors are
// compared element by element. The Tab test also takes this as the order of the stops, so moving
// an entry changes both checks.
const std::vector<std::string> kEntry = {"SDC1Severe", "SDC1NonSevere", "SDC2Severe",
                                         "SDC2NonSevere", "RSPOperated", "DISOperated"};

// The page is created with host_ as its parent, so page_ is a plain pointer that must not be used
// once host_ is reset. A test that replaces the host has to fetch a new page at once.
class InfantUnitsPageTest : public corvanta::testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // createPage finds a page by its registered name, so the registration has to come before
        // it.
        registerSelpaScreens();
        host_ = std::make_unique<QWidget>();
        host_->resize(760, 300);
        page_ = createPage(kInfantUnitsPage, host_.get());
        ASSERT_NE(page_, nullptr);
        page_->setGeometry(0, 0, 760, 300);
        host_->show();
        QApplication::setActiveWindow(host_.get());
        // Qt reports a focus widget only within the active window. Without this wait the Tab test
        // could send its keys before focusWidget() has anything to return.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    }
    void TearDown() override {
        // The widgets go first, while what CoreFixture set up is still there for them.
        host_.reset();
        CoreFixture::TearDown();
    }
    // Reads isEnabled(), which does not depend on the host being shown, so it also works for the
    // hosts that the district type test never shows.
    std::vector<std::string> open() const {
        std::vector<std::string> out;
        for (const std::string& c : kAll)
            if (page_->field(c)->isEnabled()) out.push_back(c);
        return out;
    }
    // Starts from a fresh GlobalParam, so nothing but the type and the year reaches the page.
    // Repeated calls act on the same page, and what an earlier one closed stays closed.
    void layOut(const std::string& districtType) {
        GlobalParam g;
        g.DistrictType = districtType;
        g.ReportYear = 2003;
        page_->SetLEAType(g);
    }

    std::unique_ptr<QWidget> host_;
    EntryPage* page_ = nullptr;
};

TEST_F(InfantUnitsPageTest, IsMadeByItsNameWithTwelveBoxesAsDesigned) {
    EXPECT_TRUE(isPageRegistered("ctlSeInfantFunding_1"));
    EXPECT_TRUE(isPageRegistered("CTLSEINFANTFUNDING_1")) << "names compare without regard to case";
    // An unknown name gives a null pointer, which is why SetUp asserts on the page before using
    // it.
    EXPECT_EQ(createPage("ctlNoSuchPage_1"), nullptr);
    EXPECT_EQ(page_->objectName(), "ctlSeInfantFunding_1");
    EXPECT_EQ(page_->fields().size(), kAll.size());
    for (const std::string& c : kAll) {
        QWidget* box = page_->field(c);
        ASSERT_NE(box, nullptr) << c;
        EXPECT_EQ(box->objectName().toStdString(), "txt" + c);
        // The tag alone does not tell which boxes are closed: SDC1Operated and SDC2Operated carry
        // plain "high" like the entry boxes, yet are missing from kEntry.
        const bool allocated = c.find("Allocated") != std::string::npos;
        EXPECT_EQ(box->property("Tag").toString().toStdString(), allocated ? "high;disabled" : "high") << c;
    }
    EXPECT_EQ(open(), kEntry) << "the allocated and the special day class operated units are shown only";
    // The picture goes to the folder named in the environment when there is one, otherwise to the
    // fixture's own directory.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    EXPECT_TRUE(host_->grab().save(folder + "/infant_units_page.png"));
    // Tab runs along the rows through the open boxes.
    page_->field("SDC1Severe")->setFocus();
    // Starts at 1 because the focus was put on kEntry[0] by hand. Each press goes to whichever box
    // holds the focus by then, so five presses must visit the other five in turn.
    for (size_t i = 1; i < kEntry.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "txt" + kEntry[i]);
    }
}

// Every box and heading where the form puts it, with the boxes' hover texts: the special day
// class rows stand 480 twips apart, the columns about 2000, the "RSP" caption a little below its
// row.
TEST_F(InfantUnitsPageTest, TheGridStandsWhereTheFormPutsIt) {
    struct Box {
        const char* column;
        int left, top;
        const char* toolTip;
    };
    // The positions are written out because the rows differ slightly: the first steps by 2000
    // twips (1305, 3305, 5305, 7305), the others by 2005 (1305, 3310, 5315, 7320).
    const Box boxes[] = {
        {"SDC1Allocated", 1305, 960, "Allocated:"},        {"SDC1Operated", 3305, 960, "Operated:"},
        {"SDC1Severe", 5305, 960, "Severe:"},              {"SDC1NonSevere", 7305, 960, "Non Severe:"},
        {"SDC2Allocated", 1305, 1440, "SDC2 Allocated:"},  {"SDC2Operated", 3310, 1440, "SDC2 Operated:"},
        {"SDC2Severe", 5315, 1440, "SDC2 Severe:"},        {"SDC2NonSevere", 7320, 1440, "SDC2 Non Severe:"},
        {"RSPAllocated", 1305, 1920, "RSP Allocated:"},    {"RSPOperated", 3310, 1920, "RSP Operated:"},
        {"DISAllocated", 1305, 2400, "DIS Allocated:"},    {"DISOperated", 3310, 2400, "DIS Operated:"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.column);
        QWidget* box = page_->field(b.column);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry(), twipsRect(b.left, b.top, 1500, 300));
        EXPECT_EQ(box->toolTip().toStdString(), b.toolTip);
    }
    struct Heading {
        const char* text;
        int left, top, width, height;
    };
    // "Severe" and "Non Severe" centred over their columns, as the two the form places are.
    const Heading headings[] = {
        {"Allocated", 1680, 600, 750, 195}, {"Operated", 3645, 600, 820, 195}, {"Severe", 5755, 600, 600, 195},
        {"Non Severe", 7605, 600, 900, 195}, {"SDC1", 180, 960, 1000, 300},   {"SDC2", 180, 1440, 1000, 300},
        {"RSP", 180, 1965, 1000, 300},       {"DIS", 180, 2400, 1000, 300},
    };
    const QList<QLabel*> labels = page_->canvas()->findChildren<QLabel*>("lblFields");
    // The lookup below goes from expected texts to labels and would miss a surplus label; the
    // count catches that. It also relies on the eight texts being different, since find_if stops
    // at the first match.
    EXPECT_EQ(labels.size(), static_cast<qsizetype>(std::size(headings)));
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.text);
        const auto l = std::find_if(labels.begin(), labels.end(), [&](QLabel* q) { return q->text() == h.text; });
        ASSERT_NE(l, labels.end());
        corvanta::testing::expectLabelPlaced(*l, h.left, h.top, h.width, h.height);
    }
}

TEST_F(InfantUnitsPageTest, TheDistrictTypeClosesBoxesAndNeverOpensOne) {
    struct Case {
        const char* first;
        const char* second;  // a later layout with another type
        std::vector<std::string> open;
    };
    const std::vector<std::string> none;
    // An empty first type is still laid out and leaves the boxes as made, while an empty second
    // means no second layout. ELEMENTARY closes all twelve, and a later UNIFIED does not bring the
    // six back.
    for (const Case& c : {Case{"ELEMENTARY", "", none}, Case{"UNIFIED", "", kEntry}, Case{"HIGH", "", kEntry},
                          Case{"", "", kEntry}, Case{"ELEMENTARY", "UNIFIED", none}, Case{"UNIFIED", "ELEMENTARY", none}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Closed boxes stay closed on a page, so each case needs a new one; resetting the host
        // also removes the page of the case before.
        host_.reset();
        host_ = std::make_unique<QWidget>();
        page_ = createPage(kInfantUnitsPage, host_.get());
        layOut(c.first);
        if (*c.second) layOut(c.second);
        EXPECT_EQ(open(), c.open);
        for (const std::string& col : kAll)
            if (!page_->field(col)->isEnabled())
                EXPECT_EQ(page_->field(col)->palette().color(QPalette::Base), QColor(192, 192, 192)) << col;
    }
}

TEST_F(InfantUnitsPageTest, TheProgramsValuesShowFormattedAndOnlyTypingCountsAsAChange) {
    layOut("UNIFIED");
    // Attached after the layout, so the count starts at zero whatever layOut raised.
    QSignalSpy changes(page_, &EntryPage::PropChanged);
    page_->setFieldValue("SDC1Allocated", 1234.5);
    page_->setFieldValue("DISOperated", -2);
    // The qualified call reads the text held by the QLineEdit base itself, past any text() of the
    // box's own class. That shows the formatting, while fieldValue gives back the number.
    EXPECT_EQ(static_cast<QLineEdit*>(page_->field("SDC1Allocated"))->QLineEdit::text(), "1,234.50");
    EXPECT_EQ(static_cast<QLineEdit*>(page_->field("DISOperated"))->QLineEdit::text(), " (2.00)");
    EXPECT_EQ(page_->fieldValue("SDC1Allocated"), 1234.5);
    EXPECT_EQ(page_->fieldValue("RSPOperated"), 0.0) << "an empty box reads 0";
    EXPECT_EQ(changes.count(), 0);
    QWidget* severe = page_->field("SDC2Severe");
    severe->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(severe, "3");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(page_->fieldValue("SDC2Severe"), 3.0);
    // A program write after the user's typing still raises nothing, and the next key does.
    page_->setFieldValue("SDC2NonSevere", 4);
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClicks(severe, "5");
    EXPECT_EQ(changes.count(), 2);
}

}  // namespace

}  // namespace infant_units_page_screen_test
