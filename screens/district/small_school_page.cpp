/*
 * Shows a school's id and name in two labels of a page whose fields the base class builds from the
 * form's spec. The class keeps the shown school only as label text, so reading the id back gives
 * that text.
 */
#include "screens/district/small_school_page.h"

#include <QLabel>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"

namespace corvanta::screens {

SmallSchoolPage::SmallSchoolPage(const SmallSchoolForm& form, QWidget* parent)
    : EntryPage(smallSchoolPageSpec(form), parent) {
    // The base constructor has built the canvas by now, and the form's spec must hold labels with
    // these names.
    id_ = canvas()->findChild<QLabel*>("lblSchoolId");
    name_ = canvas()->findChild<QLabel*>("lblSchoolName");
    if (form.schoolIdRightAligned) id_->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

QString SmallSchoolPage::SCHOOL_ID() const { return id_->text(); }

void SmallSchoolPage::setSCHOOL_ID(const Value& school) {
    if (school.isNull() || (school.isString() && school.str().empty())) {
        id_->clear();
        name_->clear();
        return;
    }
    int32_t id = 0;
    ignoreErrors([&] {
        id = CLng(school);
        id_->setText(QString::fromStdString(Format(Value(id), "0000000")));
    });
    // Looked up apart from the id, so a failed query leaves the new id standing. A null or empty
    // result clears the previous school's name instead.
    ignoreErrors([&] {
        const Value name = gAdoUtils().Conn().scalar(
            "select SCHOOL_NAME from QEL_LEAS where SCHOOL_ID = ? and CHARTER_ID = 'N'", {Value(id)});
        name_->setText(name.isNull() || name.isEmpty() ? QString() : QString::fromStdString(textOf(name)));
    });
}

QString SmallSchoolPage::DaterApproved() const {
    QWidget* box = field("DaterApproved");
    return box ? box->property("text").toString() : QString();
}

}  // namespace corvanta::screens
