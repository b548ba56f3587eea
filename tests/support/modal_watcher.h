#pragma once
// Acts once on every modal window that shows while it lives (the real screens and dialogs, which
// block the test until they close): the test answers or closes them from the callback.
#include <functional>

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace corvanta::testing {

class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> act) : act_(std::move(act)) { startTimer(5); }
    int seen = 0;

protected:
    void timerEvent(QTimerEvent*) override {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_) return;
        last_ = modal;
        ++seen;
        act_(modal);
    }

private:
    std::function<void(QWidget*)> act_;
    QPointer<QWidget> last_;
};

}  // namespace corvanta::testing
