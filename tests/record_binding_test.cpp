// Binding a page's fields to the current row by name and Tag, with real Qt widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>

#include "core/cut_text_tip.h"
#include "core/record_binding.h"
#include "engines/interface/convert.h"
#include "support/core_fixture.h"
#include "support/sql_fixture.h"
#include "support/tool_tip.h"

namespace record_binding_test {

using namespace corvanta;

namespace {

class RecordBindingTest : public corvanta::testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        pageOwner = std::make_unique<QWidget>();
        db = corvanta::testing::makeDatabase(dir.file("b.db"), R"(
            CREATE TABLE F (ID INTEGER PRIMARY KEY, ADA DOUBLE, HOURS INTEGER, Dater TEXT(10), Notes TEXT(50),
              GateParticipation INTEGER, InPmtType TEXT(20), Skipped DOUBLE);
            INSERT INTO F VALUES (1, 1234.5, NULL, '  /  /    ', NULL, -1, 'Monthly', 5);
            INSERT INTO F VALUES (2, NULL, 40, '01/05/2004', ' free text ', 1, NULL, NULL);)");
        ada = field<QLineEdit>("txtADA", "");
        hours = field<QLineEdit>("txtHOURS", "elem");
        dater = field<QLineEdit>("txtDater", "Z");
        notes = field<QLineEdit>("txtNotes", "Z");
        gate = field<QCheckBox>("txtGateParticipation", "chk");
        payment = field<QComboBox>("txtInPmtType", "cbo");
        payment->addItems({"Monthly", "Quarterly"});
        skipped = field<QLineEdit>("txtSkipped", "I");
        field<QLineEdit>("txtDUMMYOnReachEnd", "");
        field<QLineEdit>("TXTADA", "");
        rs = db->query("SELECT * FROM F ORDER BY ID");
    }
    template <class W> W* field(const char* name, const char* tag) {
        auto* w = new W(pageOwner.get());
        w->setObjectName(name);
        w->setProperty("Tag", QString(tag));
        return w;
    }

    std::shared_ptr<Database> db;
    std::unique_ptr<Recordset> rs;
    std::unique_ptr<QWidget> pageOwner;
    QLineEdit *ada, *hours, *dater, *notes, *skipped;
    QCheckBox* gate;
    QComboBox* payment;
};

TEST_F(RecordBindingTest, LoadingFollowsTheTagRules) {
    skipped->setText("unchanged");
    QSignalSpy edits(ada, &QLineEdit::textChanged);
    SetValuesFromRs(*rs, *pageOwner, false);
    EXPECT_EQ(ada->text(), "1234.5");
    EXPECT_EQ(hours->text(), "0");               // a Null number shows 0
    EXPECT_EQ(dater->text(), kEmptyDateText);    // the stored empty mask
    EXPECT_EQ(notes->text(), "0");               // a Null free text shows 0 too
    EXPECT_FALSE(gate->isChecked());             // only 1 is checked, not -1
    EXPECT_EQ(payment->currentText(), "Monthly");
    EXPECT_EQ(skipped->text(), "unchanged");
    EXPECT_EQ(edits.count(), 0);                 // loading is not an edit

    rs->moveNext();
    SetValuesFromRs(*rs, *pageOwner, false);
    EXPECT_EQ(dater->text(), "01/05/2004");
    EXPECT_EQ(notes->text(), "free text");
    EXPECT_TRUE(gate->isChecked());
    EXPECT_EQ(ada->text(), "0");
}

TEST_F(RecordBindingTest, ClearingNeverReadsTheRecordset) {
    rs->moveLast();
    rs->moveNext();  // at the end: no current row
    skipped->setText("x");
    gate->setChecked(true);
    SetValuesFromRs(*rs, *pageOwner, true);
    EXPECT_EQ(ada->text(), "0");
    EXPECT_EQ(skipped->text(), "0");
    EXPECT_EQ(dater->text(), kEmptyDateText);
    EXPECT_EQ(notes->text(), "");
    EXPECT_FALSE(gate->isChecked());
    EXPECT_EQ(payment->currentIndex(), -1);
}

// A pick box the user may type into, too narrow for the name it shows, holds the name in the tool
// tip the pointer brings up; the binding loads and clears it with its signals blocked, which only
// its line edit tells: the tip then follows what the box shows, never naming a name it no longer
// shows.
TEST_F(RecordBindingTest, AnEditablePickBoxsToolTipFollowsWhatTheBindingPutsInIt) {
    payment->setEditable(true);
    payment->setGeometry(10, 10, 40, 24);
    payment->raise();  // above the page's other fields, which stand in its corner
    tipCutText(payment);
    pageOwner->resize(200, 60);
    pageOwner->show();
    ASSERT_GT(payment->fontMetrics().horizontalAdvance("Monthly"), payment->width()) << "the box shows the name whole";
    const struct {
        const char* what;
        int row;  // 0: cleared
        const char* shown;
        const char* tip;
    } steps[] = {
        {"row 1 loaded", 1, "Monthly", "Monthly"},
        {"cleared", 0, "", ""},
        {"row 1 loaded again", 1, "Monthly", "Monthly"},
        {"row 2, of no payment type, loaded", 2, "0", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.row) rs->setAbsolutePosition(step.row);
        SetValuesFromRs(*rs, *pageOwner, step.row == 0);
        ASSERT_EQ(payment->currentText().toStdString(), step.shown);
        EXPECT_EQ(payment->toolTip().toStdString(), step.tip);
        // Where it shows none, the pointer waits for the one it showed before, which never comes.
        const char* awaited = *step.tip ? step.tip : "Monthly";
        EXPECT_EQ(corvanta::testing::toolTipOnPointer(payment, awaited).toStdString(), step.tip);
    }
}

TEST_F(RecordBindingTest, SavingWritesEveryBoundFieldButTheUnboundOnes) {
    SetValuesFromRs(*rs, *pageOwner, false);  // row 1: HOURS is Null and loads as 0
    ada->setText("17.25");
    gate->setChecked(true);
    payment->setCurrentIndex(1);
    skipped->setText("99");
    dater->setText(kEmptyDateText);
    SetValuesInRs(*rs, *pageOwner);
    EXPECT_EQ(textOf(rs->value("ADA")), "17.25");
    EXPECT_EQ(textOf(rs->value("HOURS")), "0");  // saving the page writes 0 into the Null column
    EXPECT_EQ(textOf(rs->value("GateParticipation")), "1");
    EXPECT_EQ(textOf(rs->value("InPmtType")), "Quarterly");
    EXPECT_EQ(textOf(rs->value("Skipped")), "5");
    EXPECT_EQ(textOf(rs->value("Dater")), kEmptyDateText);
    EXPECT_EQ(rs->pendingCount(), 1);
}

TEST_F(RecordBindingTest, AFieldWhoseColumnIsMissingIsReportedAndTheRestGoesOn) {
    field<QLineEdit>("txtNO_SUCH_COLUMN", "");
    ada->setText("3");
    messages->answer(answer::Ignore);
    SetValuesInRs(*rs, *pageOwner);
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_EQ(textOf(rs->value("ADA")), "3");
}

}  // namespace

}  // namespace record_binding_test
