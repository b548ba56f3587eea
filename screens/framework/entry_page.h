#pragma once
// EntryPage: one page of an entry screen, built from its field table (PageSpec). Its fields and
// labels stand on a canvas (picChild) that scrolls inside a clip window (picParent); a focused
// field is brought into view, and a field marked so brings the page back to its top. Two focus
// sentinels catch the focus at the page's ends: the entry sentinel raises OnEnter (the host moves
// on to the first enabled field), the end sentinel raises OnReachEnd (the host turns to the next
// page; fields designed after it follow it); Shift+Tab into the entry sentinel raises
// OnReachStart (the host turns back to the previous page). A user's change of any field raises
// PropChanged; what the program writes into the fields never does.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/global_param.h"
#include "core/record_binding.h"
#include "screens/framework/field_table.h"

class QLabel;
class QScrollArea;

namespace corvanta::screens {

// Widens a label of one text line whose text its width cuts, so that the whole text shows; a
// label of several lines, or one its text fits, keeps its size.
void keepTextWhole(QLabel* label);

class EntryPage : public QWidget {
    Q_OBJECT

public:
    explicit EntryPage(PageSpec spec, QWidget* parent = nullptr);

    const PageSpec& spec() const { return spec_; }

    // Enables the fields the context's LEA may fill: the page's rules, in order.
    virtual void SetLEAType(GlobalParam& context);
    // Whether the host's record binding fills and stores the page's boxes by name ("txt" + the
    // column); a page whose boxes stand for several columns is moved by its host instead.
    virtual bool bindsByName() const { return true; }

    // The county and district of residence of the multi-record screens, as decimal text.
    virtual QString RES_COUNTY_ID() const;
    virtual QString RES_SCHOOL_DISTRICT_ID() const;

    // The column property: its read gives the number at the start of the field's text (0 when
    // there is none); its write shows the value and is never reported as a change.
    double fieldValue(const std::string& column) const;
    void setFieldValue(const std::string& column, double value);

    // The field bound to a column (without regard to case), or null.
    QWidget* field(const std::string& column) const;
    const std::vector<QWidget*>& fields() const { return fields_; }
    // What the record binding walks: the page's bound fields, found at the first call (the page
    // and its subclass built) and kept, as the page's widgets stay for its life.
    const std::vector<BoundField>& Controls() {
        if (!bound_) bound_ = findBoundFields(*this);
        return *bound_;
    }

    // Whether every bound field's value fits its box (no fraction in a box of whole numbers) and
    // its column of the rows; when one does not, the user is told which box, once, and nothing is
    // written (a save stops before it stores anything).
    bool valuesFit(const Recordset& rs);

    // The page's enable and disable pair: the whole page on or off.
    void enablePage();
    void disablePage();

    QScrollArea* clipWindow() const { return picParent_; }
    QWidget* canvas() const { return picChild_; }
    QWidget* entrySentinel() const { return entry_; }
    QWidget* endSentinel() const { return end_; }
    // Gives the focus to the first (last) field of the page that Tab can reach; false when there is none.
    bool focusFirstField();
    bool focusLastField();

signals:
    void Change();
    void OnReachEnd();
    void OnEnter();
    void OnReachStart();
    void PropChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeField(const FieldSpec& f);
    // A field taking the focus is brought into view; one that shows the page's top, as its form says.
    void bringIntoView(QWidget* field);
    void makeLabel(const LabelSpec& l);

    PageSpec spec_;
    QScrollArea* picParent_;
    QWidget* picChild_;
    QWidget* entry_;
    QWidget* end_;
    std::vector<QWidget*> fields_;
    std::set<QWidget*> topFields_;  // the fields that bring the page back to its top
    std::set<QWidget*> fromOldView_;  // of those, the fields that page on from the view before
    std::map<std::string, QWidget*> byColumn_;  // upper-case column -> field
    std::optional<std::vector<BoundField>> bound_;
};

}  // namespace corvanta::screens
