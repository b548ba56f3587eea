/*
 * Drives charter entry screens with a scripted answer in place of the record-type dialog. SetUp
 * installs a callback that reads chosenType_, addNew sets that member around its click, and
 * TearDown puts the earlier dialog back and resets the globals.
 */
#include "support/charter_entry_fixture.h"

#include <QAbstractButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "screens/charter/charter_screens.h"

namespace corvanta::testing {

void CharterEntryFixture::SetUp() {
    ScreenFixture::SetUp();
    screens::registerCharterScreens();
    // The callback captures this fixture, so it must be uninstalled before the fixture is
    // destroyed. On type 0 it returns without touching the record type or keys.
    previousDialog_ = screens::setNewRecordDialog([this](GlobalParam& g) {
        if (chosenType_ == 0) return;
        app().gCurrentRecordType = chosenType_;
        app().gNewRecKey1 = g.CountyID;
        app().gNewRecKey2 = g.DistrictID;
    });
}

void CharterEntryFixture::TearDown() {
    ScreenFixture::TearDown();
    screens::setNewRecordDialog(previousDialog_);
    app().gCurrentRecordType = 0;
    app().gCharterCeasedOperation = false;
    app().gTrackChangeBlocked = false;
}

void CharterEntryFixture::selectCharter(const DemoDistrict& d, const std::string& formName, int32_t formNo,
                                        int32_t school, int32_t period) {
    selectDistrict(d, formName, period);
    app().gGlobalParam.SchoolId = school;
    app().gGlobalParam.UserGroup = 4;
    ensureStatusRow(formNo, school);
}

void CharterEntryFixture::addNew(int16_t type) {
    chosenType_ = type;
    click("cmdAddNew");
    // Back to 0, so a dialog opened later by another click counts as cancelled.
    chosenType_ = 0;
}

void CharterEntryFixture::clickOption(const char* name) {
    auto* b = find<QAbstractButton>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    // A radio button or check box reacts on its indicator and text, not over its full width, so
    // the middle of a wide one could miss. At height 20 the click lands at (6, 10).
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

}  // namespace corvanta::testing
