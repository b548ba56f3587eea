/*
 * Drives the settings panel through its named child widgets, with clicks and typed keys, so the
 * window's own handlers do the saving and loading. A test can save a password, read it back from
 * the panel, and search a folder's files for its bytes.
 */
#include "support/upload_panel.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace corvanta::testing {

namespace {

template <class T> T* panelChild(QWidget& window, const char* name) {
    T* w = window.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

}  // namespace

void savePanelPassword(QWidget& uploadWindow, const std::string& password) {
    panelChild<QPushButton>(uploadWindow, "cmdConfigure")->click();
    auto* box = panelChild<QLineEdit>(uploadWindow, "txtPassword");
    // keyClicks() types into the text already there, so an old password would be mixed with the
    // new one.
    box->clear();
    QTest::keyClicks(box, QString::fromStdString(password));
    panelChild<QPushButton>(uploadWindow, "cmdOkFTP")->click();
}

QString panelPassword(QWidget& uploadWindow) {
    panelChild<QPushButton>(uploadWindow, "cmdConfigure")->click();
    const QString shown = panelChild<QLineEdit>(uploadWindow, "txtPassword")->text();
    panelChild<QPushButton>(uploadWindow, "cmdCancelFTP")->click();
    return shown;
}

QStringList filesHolding(const std::string& folder, const std::string& text) {
    QStringList found;
    QDirIterator it(QString::fromStdString(folder), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // Compares raw bytes, so text inside a binary file is found too. A file that cannot be
        // opened is passed over, and an empty text matches each file that opens.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray::fromStdString(text))) found << f.fileName();
    }
    return found;
}

}  // namespace corvanta::testing
