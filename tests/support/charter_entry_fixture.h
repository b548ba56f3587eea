#pragma once
// Fixture of the charter entry screens' tests: the charter screens registered, a charter school of
// a demo district chosen with its form's status row, Add New answered in the record-type dialog
// with the type a case asks for, and option buttons clicked as the user does. Leaves the charter
// globals (record type, ceased answer, refused track change) and the dialog as it found them.
#include <cstdint>
#include <string>

#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"

namespace corvanta::testing {

class CharterEntryFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The context of the form `formName` (status form `formNo`) for charter `school` of `d`.
    void selectCharter(const DemoDistrict& d, const std::string& formName, int32_t formNo, int32_t school,
                       int32_t period);
    // Add New with `type` chosen in the record-type dialog.
    void addNew(int16_t type);
    // A click on the option button `name`, which must be there and open.
    void clickOption(const char* name);

private:
    int16_t chosenType_ = 0;  // 0: the dialog is cancelled
    screens::NewRecordDialog previousDialog_;
};

}  // namespace corvanta::testing
