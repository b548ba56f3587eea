#pragma once
// The record navigator of the multi-record entry screens: the four move buttons and the position
// box "n of m" (Text2) between them, with the buttons enabled only where a move lands on a row.
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace corvanta {
class Recordset;
}

namespace corvanta::screens {

// "2 of 5"; the fixed text " 0 of 0 " when there is no row.
QString positionText(int position, int count);

class RecordNavigator : public QWidget {
    Q_OBJECT

public:
    // The move buttons' and the position box's tops in twips.
    explicit RecordNavigator(QWidget* parent = nullptr, int buttonTop = 117, int textTop = 87);

    // Shows the recordset's position and enables the move buttons that lead to a row. A missing
    // recordset switches the buttons off and leaves the text. Answers whether a row is current.
    bool showPosition(const Recordset* rs);
    // A new record being entered after `count` rows: "count+1 of count+1", no move.
    void showNewRecord(int count);
    void EnableMoveButtons(bool enabled);
    QString text() const;

    QToolButton* cmdMoveFirst() const { return first_; }
    QToolButton* cmdMovePrevious() const { return previous_; }
    QToolButton* cmdMoveNext() const { return next_; }
    QToolButton* cmdMoveLast() const { return last_; }

signals:
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

private:
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QLineEdit* text2_;
};

}  // namespace corvanta::screens
