#pragma once
// What the main window's print commands share: the run's time stamp, the print jobs' names, and
// the LEA list's row kept across a run that walks the list.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace corvanta {

class MainWindow;
class GlobalParam;

// "Mmm-dd-yyyy hh:mm:ss" (24-hour clock) of now: the time stamp of a print run's log.
QString printRunStamp();

// The name of a print job of the main window's runs (the printer queue's entry, a preview's
// title), in the form the form prints take: what it prints, the fiscal year and period, then the
// LEA of a selection row (its county and district, with the school for a school); without an LEA
// only the first two.
QString printJobName(const QString& what, const GlobalParam& context, const std::vector<std::string>* lea);

// A number cell of a selection row (an LEA's county, district or school code, a program's form
// number), read as Val reads it: its leading number, 0 for none.
int32_t selectionNumber(const std::string& cell);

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
