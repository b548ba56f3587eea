#pragma once
// The desktop's font at another size, for as long as the object lives: the program takes the
// application font, so a window made meanwhile shows at that size.
#include <QFont>

namespace corvanta::testing {

class DesktopFontSize {
public:
    explicit DesktopFontSize(int pointSize);
    ~DesktopFontSize();
    DesktopFontSize(const DesktopFontSize&) = delete;
    DesktopFontSize& operator=(const DesktopFontSize&) = delete;

private:
    QFont before_;
};

}  // namespace corvanta::testing
