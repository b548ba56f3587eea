#pragma once
// The data-bound pick box of the dialogs: a combo box whose rows come from a recordset. It shows
// one column (the list field) and answers another (the bound column) for the row its text
// matches. Setting its text, by the user or by code, selects the matching row and raises changed().
// Where it cuts its text, its tool tip holds the text whole.
#include <memory>
#include <string>

#include <QComboBox>

#include "engines/interface/recordset.h"

namespace corvanta {

class BoundCombo : public QComboBox {
    Q_OBJECT
public:
    // editable: the user may type a name (the logon's user box, the record dialog's boxes);
    // otherwise the user only picks from the list.
    explicit BoundCombo(QWidget* parent = nullptr, bool editable = true);

    // The rows, the column shown and the column answered (names without regard to case). A null
    // or unopened recordset leaves the box without rows. The text is cleared.
    void setRowSource(std::unique_ptr<Recordset> rows, const std::string& listField, const std::string& boundColumn);
    Recordset* rowSource() const { return rows_.get(); }

    QString text() const;
    // Selects the first row whose shown text equals the text (exactly, else without regard to
    // case); a text that matches no row stays as typed, with no row chosen.
    void setText(const QString& text);

    // The list position of the chosen row, -1 when the text matches none.
    int matchedRow() const;
    // The bound column of the chosen row: Null when no row is chosen.
    Value boundValue() const;
    // The same as text (textOf); empty when no row is chosen.
    std::string boundText() const;
    // The recordset's bookmark of the chosen row, -1 when none.
    int selectedBookmark() const;
    // The shown text of a list row.
    std::string rowText(int row) const;
    // A column of a list row (the recordset is left on that row).
    Value rowValue(int row, const std::string& column) const;

    // Opens the list on the box's screen, as wide as its longest name within that screen.
    void showPopup() override;

signals:
    void changed();

private:
    std::unique_ptr<Recordset> rows_;
    std::string listField_;
    std::string boundColumn_;
};

}  // namespace corvanta
