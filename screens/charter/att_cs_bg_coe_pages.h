#pragma once
// The field tables of the county-office charter block grant screen (form 49, table ATTCSBGCOE):
// page 1 "Elementary and High School", the charter status questions and section A,
// and page 2 "Supplemental Instructional Hours" (section B, B-1 to B-7). Page 3 is the shared
// days-of-operation page. Every box keeps its designed state: nothing on this screen opens or
// closes a box of pages 1 and 2 at run time.
//
// Some columns are named for the other column of the form, and the stored rows, the engines and
// the printed form rely on it: A-3 Elementary is Grades1to3High, A-9 High School is
// Grades9to12Elementary; the B-7 Elementary total is TotalSupplementalInstructionalHoursHigh and
// the High School total TotalSupplementalInstructionalHoursElementary.
#include "screens/framework/entry_page.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

class CharterStatusQuestions;

PageSpec attCsBgCoeSectionAPage();
PageSpec attCsBgCoeHoursPage();

// Page 1 with the charter status questions. Its set-up opens the date box for a first year of
// operation and closes the ceased-operation answers at the Annual report.
class AttCsBgCoeSectionAPage : public EntryPage {
    Q_OBJECT
public:
    explicit AttCsBgCoeSectionAPage(QWidget* parent = nullptr);

    void SetLEAType(GlobalParam& context) override;
    CharterStatusQuestions& questions() const { return *questions_; }

private:
    CharterStatusQuestions* questions_;
};

}  // namespace corvanta::screens
