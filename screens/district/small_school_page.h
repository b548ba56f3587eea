#pragma once
// The page of a necessary small school screen: the field table of its form plus the school it
// shows, by id ("0001234") and by name from the LEA directory.
#include <QString>

#include "engines/interface/value.h"
#include "screens/district/small_school_forms.h"
#include "screens/framework/entry_page.h"

class QLabel;

namespace corvanta::screens {

class SmallSchoolPage : public EntryPage {
    Q_OBJECT
public:
    SmallSchoolPage(const SmallSchoolForm& form, QWidget* parent = nullptr);

    // The school shown: the id in at least seven digits, or empty.
    QString SCHOOL_ID() const;
    // Shows a school (a number or a text of digits; empty or Null shows none). The name is the
    // directory's name of a non-charter school of that id; a lookup that fails keeps the old name.
    void setSCHOOL_ID(const Value& school);
    // The approval date box's text ("__/__/____" when empty); empty on the other pages.
    QString DaterApproved() const;

private:
    QLabel* id_;
    QLabel* name_;
};

}  // namespace corvanta::screens
