#pragma once
// Fixture of the charter entry-screen tests: the screen fixture with the charter screens
// registered, printing and the new-record dialog replaced by recorders, a charter of the demo
// state selected as the launcher selects it, and what these screens share: its row and status row
// read and written, the first-year and date answers, the days-of-operation track list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"

class QComboBox;

namespace corvanta::screens {
class DaysOfOperationPage;
}

namespace corvanta::testing {

// A charter of the demo state on one entry screen: where it reports, its form and the table of
// the screen.
struct DemoCharter {
    DemoDistrict district;   // the district or county office it reports under
    int32_t school;
    const char* schoolName;  // null: the context's school name is left as it is
    const char* form;        // FORM_NAME of KVR_TOLV_FORMS
    const char* table;
    int32_t formNo;
    int32_t userGroup;
};

class CharterScreenFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The launcher's context for the charter in `period`, with its status row; `withRow` false
    // first removes its row and its status row, as for a charter that has not saved the form yet.
    void selectCharter(const DemoCharter& c, int period, bool withRow = true);

    // Its row of a one-row-a-period table: the row of its own in the context's period (no answers,
    // then `cells`), a value of it (of the context's period when `period` is 0), the number of its
    // rows in the context's period in a table (the screen's table when null).
    void storeRow(const std::vector<std::pair<std::string, Value>>& cells);
    // The charter's saved P-2 block grant form of an elementary layout (43), its charter ceased
    // operation: a resident row of Ashgrove (77.5 ADA, 75.5 classroom-based) and an hours row with
    // the same ADA on Track B in 175 days; every other figure 0.
    void storeCeasedBlockGrantForm();
    Value stored(const std::string& column, int period = 0);
    int64_t rows(const char* table = nullptr);
    // A value of its status row of the form, and assignments made to it (the row made if missing).
    Value status(int period, const std::string& column);
    void setStatus(int period, const std::string& assignments);

    QString value(const std::string& column) const;  // the field's value as a text
    QString shown(const std::string& column) const;  // what the box shows
    // A click on an option button, where the user clicks it: on its round mark.
    void clickOption(const char* name);
    // Types into the date box from its start over what it held, as the user does after a click.
    void typeDate(const QString& text);
    // Moves through the pages with the tab list until the page is shown.
    void showPage(int index);
    QComboBox* trackList() const;
    void chooseTrack(const char* track);  // as the user picks it from the list
    // Add New with the record type the dialog answers (0 cancels it).
    void addNew(int16_t type);

    // A multi-track charter's days, on Track C just chosen over Track A's stored 3 ADA in 180 days
    // (waiver 1), nothing typed: Track C shows zeros; typed on, a change away is refused without a
    // word; the save writes Track C's columns alone, keeps Track A's and turns the other tracks'
    // Nulls into 0; then the change to Track A goes through and shows its stored ADA.
    // `storedValue` reads a column of the row saved.
    void expectTrackChangeRefusedWhileTypedAndSavedApart(screens::DaysOfOperationPage& days,
                                                         const std::function<Value(const std::string&)>& storedValue);

    // Called after each print of a form, with the form recorded in printed_.
    virtual void formPrinted() {}

    DemoCharter charter_{};
    std::vector<std::string> printed_;
    int16_t chosenType_ = 0;  // the type the new-record dialog answers; 0 cancels
    int dialogs_ = 0;         // how often the new-record dialog opened

private:
    screens::FormPrinter previousPrinter_;
    screens::NewRecordDialog previousDialog_;
};

}  // namespace corvanta::testing
