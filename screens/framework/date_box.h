#pragma once
// The date entry field: a "__/__/____" mask (month/day/year). Its property "text" is what the
// record binding reads and writes: the masked text, "__/__/____" while the box is empty. A date
// written in the program's text form ("7/1/2003") is shown in the mask ("07/01/2003"). Only the
// user's typing is reported as an edit. A typed "/" moves the caret to the day or the year.
#include <QLineEdit>
#include <QString>

namespace corvanta::screens {

class DateBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit DateBox(QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);
    bool isBlank() const;

signals:
    void valueChanged(const QString& value);
    void edited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace corvanta::screens
