#pragma once
// The four pages of the infant funding screen (form 102 of a SELPA administrative unit):
// - the entitlement page: units available or allocated to the unit (shown only), units it
//   operates, special day class units split into severe and non-severe, DIS staff and the payment
//   recipient, bound to the unit's InfantFunding row;
// - the justification page: the free text that explains a redistribution of units;
// - the allocation page: one InfantFundingAllocation row, the units allocated to and operated by
//   one member district at P-1 and P-2 and its DIS staff, under the member's district line;
// - the transfer page: one InfantFundingTransfer row, units moved in from or out to another SELPA
//   unit for one member district, under the partner lines that the transfer type words.
// The allocation and transfer pages are bound to their own row sets by the window, not to the
// form's row.
#include <cstdint>

#include <QLabel>
#include <QString>

#include "screens/framework/entry_page.h"

class QPlainTextEdit;

namespace corvanta::screens {

// "#,##0.00; (#,##0.00)": two decimals, a negative amount after a blank in parentheses.
inline const DisplayFormat kInfantUnitFormat{"#,##0.00; (#,##0.00)", 2};

PageSpec infantEntitlementPage();
PageSpec infantAllocationPage();
PageSpec infantTransferPage();

// The justification box: several lines, at most 255 characters with each line break counted as
// two (it is stored as a carriage return and a line feed). Its "text" is the stored form.
class JustificationBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)
public:
    static constexpr int kMaxLength = 255;
    explicit JustificationBox(QWidget* parent = nullptr);
    QString text() const;
    // The program's write: never reported as an edit.
    void setText(const QString& stored);
    QPlainTextEdit* editor() const { return edit_; }
signals:
    void edited();

private:
    void onChanged();
    QPlainTextEdit* edit_;
    QString shown_;  // the box's text at its last edit or write
    bool writing_ = false;
};

class InfantJustificationPage : public EntryPage {
    Q_OBJECT
public:
    explicit InfantJustificationPage(QWidget* parent = nullptr);
    JustificationBox* box() const { return box_; }
    QString Justification() const;

private:
    JustificationBox* box_;
};

// The allocation page with its district line.
class InfantAllocationPage : public EntryPage {
    Q_OBJECT
public:
    explicit InfantAllocationPage(QWidget* parent = nullptr);
    bool bindsByName() const override { return false; }
    // The school id of the member district's directory row, for the next district lookup.
    void setDistrictSchoolId(int32_t schoolId) { districtSchoolId_ = schoolId; }
    // Shows the district id and looks its name up in the directory.
    void setDistrictId(const QString& id);
    QString districtName() const;
    void ClearLabelCaptions();
    int32_t reportYear = 0;  // of several directory rows, the report year's names the district

private:
    int32_t districtSchoolId_ = 0;
};

// The transfer page with its partner lines.
class InfantTransferPage : public EntryPage {
    Q_OBJECT
public:
    explicit InfantTransferPage(QWidget* parent = nullptr);
    bool bindsByName() const override { return false; }
    // 1 "In", 2 "Out" (0: none); words the partner captions.
    void setTranType(int16_t type);
    void setAuSchoolId(int32_t schoolId) { auSchoolId_ = schoolId; }
    void setDistrictSchoolId(int32_t schoolId) { districtSchoolId_ = schoolId; }
    void setAuId(const QString& id);
    void setDistrictId(const QString& id);
    QString SelpaAuName() const;
    QString SelpaDistrictName() const;
    void ClearLabelCaptions();
    int32_t reportYear = 0;

private:
    // Shows a caption or a looked-up name whole, wider than the label was designed if need be.
    void showWhole(const char* label, const QString& text);

    int32_t auSchoolId_ = 0;
    int32_t districtSchoolId_ = 0;
};

// The name of a directory row (open, of the given LEA types) of a district id and school id: of
// several rows the report year's, else the latest; "" when none or when the id is no number.
QString directoryName(const QString& id, int32_t schoolId, bool selpaOnly, int32_t reportYear);

}  // namespace corvanta::screens
