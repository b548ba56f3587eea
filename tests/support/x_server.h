#pragma once
// A real X server for the tests of what only a window system does: Xvfb with the laptop's one
// screen of 1366 by 768 (or another size a case asks for), and the programs a test starts beside it (a window manager).
#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include <gtest/gtest.h>

namespace corvanta::testing {

// A program the test starts; it ends when the returned process is destroyed, or with the test
// process however that ends, by SIGTERM (so that an X server removes its socket). `environment`:
// what it runs with, the test's own where not told.
std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments,
                                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Starts Xvfb with one screen of `screen` (the laptop's where not told) and waits until it takes
// clients; the test's application, made after, talks to it (DISPLAY set, the xcb platform). Empty
// `display` when it could not start, `failure` saying why.
struct XServer {
    std::unique_ptr<QProcess> process;
    QByteArray display;
    std::string failure;
};
XServer startXServer(QSize screen = QSize(1366, 768));

// Waits until the window manager the test started frames a window that shows: it is up then. A
// window shown while it starts may stay unframed, so one left unframed for a while is made again.
// Needs the test's application; the probe window takes the input while it shows.
bool windowManagerFramesWindows(int timeoutMs = 20000);

// What the user does with the pointer and the keys, through xdotool (its arguments: "mousemove 10
// 20", "click 1", "type abc"), on the test's X server; a failure says what could not be done.
::testing::AssertionResult xdotool(const QStringList& arguments);

}  // namespace corvanta::testing
