#pragma once
// The field tables of the charter revenue-limit attendance screen (form 41, table ATT_CS_RL):
// page 1 "Elementary and High School", the charter status questions and section A (resident lines
// non-resident lines ), and page 2 "Supplemental Instructional Hours"
// (section B). Every box has its designed state for good: no Tag of these pages acts on anything,
// and the totals the engine fills (A-23, A-24, A-48, A-49, B-9) are only shown.
#include "screens/framework/entry_page.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

class CharterStatusQuestions;

PageSpec attCsRlSectionAPage();
PageSpec attCsRlHoursPage();

// Page 1 with the charter status questions. Its set-up opens the date box for a first year of
// operation and closes the ceased-operation answers at the Annual report.
class AttCsRlSectionAPage : public EntryPage {
    Q_OBJECT
public:
    explicit AttCsRlSectionAPage(QWidget* parent = nullptr);

    void SetLEAType(GlobalParam& context) override;
    CharterStatusQuestions& questions() const { return *questions_; }

private:
    CharterStatusQuestions* questions_;
};

}  // namespace corvanta::screens
