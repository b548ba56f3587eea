#pragma once
// The ROC/P pages. Each shows, above its lines, to which ROC/P, member district and (on the small
// high school page) school the row belongs: the id as written by the host and the name of the
// open directory row of that id, the report year's row first. The small high school page takes
// lines; the estimated annual ROC/P ADA page line B-1 (no window places it); the ROC/P
// district page its one figure, the estimated ROC/P ADA.
#include <string>
#include <vector>

#include <QString>

#include "screens/framework/entry_page.h"

class QLabel;

namespace corvanta::screens {

// Which directory rows name an id, and how the id shows.
enum class RocpLookup {
    Rocp,      // an open ROC/P (LEA type 6) by its district id; the id in at least two digits
    District,  // an open school district or county office (LEA type 3 or 2) by its district id, as given
    School,    // an open non-charter school (LEA type 4) by its school id; at least two digits
};

// The name of the open directory row of `id` (a number as text) for the lookup, the rows of
// `year` before those of other years; empty when none is open. False when the id is no number.
bool rocpDirectoryName(RocpLookup lookup, const QString& id, int32_t year, QString& name);

// One header row: its caption, and the id and name labels the host's write fills.
struct RocpHeaderRow {
    RocpLookup lookup;
    std::string captionName, caption, idName, nameName;
    int top = 0;
};

struct RocpHeader {
    std::vector<RocpHeaderRow> rows;
    int captionLeft = 180, idRight = 6045, nameLeft = 6105;
};

class RocpPage : public EntryPage {
    Q_OBJECT
public:
    RocpPage(PageSpec spec, const RocpHeader& header, QWidget* parent = nullptr);

    // The ids on show, as the host writes them (decimal text; the empty text blanks the row).
    // A failing step is passed over: a look-up that cannot run leaves the name as it was, and an
    // empty id always empties it.
    void setROP(const QString& id) { show(RocpLookup::Rocp, id); }
    void setROP_DISTRICT(const QString& id) { show(RocpLookup::District, id); }
    void setROPSchool(const QString& id) { show(RocpLookup::School, id); }
    // The ids shown ("05" for ROC/P 5).
    QString ROP() const { return idText(RocpLookup::Rocp); }
    QString ROP_DISTRICT() const { return idText(RocpLookup::District); }
    QString ROPSchool() const { return idText(RocpLookup::School); }
    // The names shown, which a save copies into a new row.
    QString RopName() const { return nameText(RocpLookup::Rocp); }
    QString SDName() const { return nameText(RocpLookup::District); }
    QString SchoolName() const { return nameText(RocpLookup::School); }

    // The fiscal year whose directory rows name the ids first (the screen's report year).
    void setLookupYear(int32_t year) { year_ = year; }

private:
    struct Row {
        RocpLookup lookup;
        QLabel* id;
        QLabel* name;
    };
    void show(RocpLookup lookup, const QString& id);
    const Row* row(RocpLookup lookup) const;
    QString idText(RocpLookup lookup) const;
    QString nameText(RocpLookup lookup) const;

    std::vector<Row> rows_;
    int idRight_;
    int32_t year_;
};

// ctlRocpSchool_1: the small high school page, lines below the ROC/P, district and school.
PageSpec rocpSchoolPageSpec();
RocpHeader rocpSchoolHeader();
// ctlRocpSchool_2: the estimated annual ROC/P ADA page, line B-1.
PageSpec rocpEstimatedAnnualAdaPageSpec();

}  // namespace corvanta::screens
