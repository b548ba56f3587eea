#pragma once
// Fixture of the shared-services tests: a QApplication, a temporary program folder and settings
// store, a fresh global context, the scripted message service and a pause that does not wait.
#include <memory>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>

#include "support/message_script.h"
#include "support/temp_dir.h"

namespace corvanta::testing {

QApplication& qtApp();

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDir dir;                       // program folder and settings store of the test
    std::unique_ptr<MessageScript> messages;
    int pauses = 0;                    // calls of the one-second pause
};

}  // namespace corvanta::testing
