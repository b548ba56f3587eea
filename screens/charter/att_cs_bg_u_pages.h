#pragma once
// The field tables of the charter block grant attendance screen (form 45, table ATT_CS_BG_U):
// section A "Elementary and High School" and the "Supplemental Instructional Hours"
// page with the charter's status questions (first year of operation with the date instruction
// commenced, ceased operation) and lines C-1 to C-7.
//
// Tags say which record type enters a field: "1" the section A boxes (types 1 and 11), "2" the
// hours boxes and "Z" the date (type 2), "W" the engine's totals and the grey placeholders of
// the column a line does not use (never changed).
#include <QString>

#include "screens/charter/charter_status_questions.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

// The record types of the form's rows.
inline constexpr int16_t kBlockGrantResident = 1;
inline constexpr int16_t kBlockGrantNonResident = 11;
inline constexpr int16_t kBlockGrantHours = 2;

PageSpec attCsBgUSectionAPage();
PageSpec attCsBgUHoursPage();
// Section B "NPS/LCI ADA" (B-1 to B-10) of every row of the screen, unified or elementary and
// high school: the ten boxes in the column their grades belong to, the other cell a grey 0.
PageSpec attCsBgUSectionBPage();
EntryPage* makeAttCsBgUSectionBPage(QWidget* parent);
// Section B of the elementary and high school layout, with both cells of every line bound (twenty
// columns, ten open). No screen places it and no table holds its columns.
PageSpec attCsBgEhsSectionBPage();

// The section A page: its boxes follow the record type of the row on show.
EntryPage* makeAttCsBgUSectionAPage(QWidget* parent);

// The hours page with the charter's status questions. The answers are option buttons, not
// columns: the host reads and sets them through the questions, which never count as the user's
// change; the user's click does, and raises the answer's event.
class CharterHoursPage : public EntryPage {
    Q_OBJECT
public:
    explicit CharterHoursPage(QWidget* parent = nullptr);

    void SetLEAType(GlobalParam& context) override;

    CharterStatusQuestions& questions() const { return *questions_; }
    bool OptionYes() const { return questions_->OptionYes(); }
    bool OptionNo() const { return questions_->OptionNo(); }
    bool OptionDayYes() const { return questions_->OptionDayYes(); }
    bool OptionDayNo() const { return questions_->OptionDayNo(); }
    // The date as the box shows it, "__/__/____" when blank.
    QString Dater() const { return questions_->Dater(); }

private:
    CharterStatusQuestions* questions_;
};

}  // namespace corvanta::screens
