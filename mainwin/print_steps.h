#pragma once
// What the main window's print commands share: the run's time stamp, the program banner of the
// printed pages, and the LEA list's row kept across a run that walks the list.
#include <QString>

namespace corvanta {

class MainWindow;

// "Mmm-dd-yyyy hh:mm:ss" (24-hour clock) of now: the time stamp of a print run's log.
QString printRunStamp();
// The program banner: "Corvanta", with the mode caption in forecasting or reconciliation mode,
// and " - Corrections" while a prior-year correction period is checked.
QString printBanner(const MainWindow& w);

// The LEA list's current row when a run starts; restore() makes it current again (the run's walk
// over the selection moves the list).
class LeaGridSpot {
public:
    explicit LeaGridSpot(MainWindow& w);
    void restore();

private:
    MainWindow& w_;
    int position_ = 0;
};

}  // namespace corvanta
