#pragma once
// Fixture of the entry-screen tests: the demo database as the program's database, the engines
// bound for the period, the district screens registered, the global context set to a district of
// the demo state as the launcher leaves it, and helpers that open a screen headless and work it
// as a user does (focus, type, click).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "screens/framework/entry_form.h"
#include "support/neighbours.h"
#include "support/program_db_fixture.h"

namespace corvanta::testing {

// A district of the demo state (Brannoch county).
struct DemoDistrict {
    int32_t county;
    int32_t district;
    const char* countyName;
    const char* districtName;
    const char* type;
    int16_t low, high;
};
inline constexpr DemoDistrict kUnified{7, 61004, "Brannoch", "Dunmere Unified School District", "UNIFIED", 0, 12};
inline constexpr DemoDistrict kElementary{7, 61001, "Brannoch", "Ashgrove Elementary School District", "ELEMENTARY", 0, 8};
inline constexpr DemoDistrict kHighSchool{7, 61003, "Brannoch", "Coldwater Joint Union High School District", "HIGH", 9, 12};
// A unified district of another county (Eldmoor).
inline constexpr DemoDistrict kKestrelUnified{41, 63002, "Eldmoor", "Kestrel Unified School District", "UNIFIED", 0, 12};
// The Brannoch county office, and the same office with the district type of a unified district
// that the charter screens' cases work under.
inline constexpr DemoDistrict kCountyOffice{7, 10074, "Brannoch", "Brannoch County Office of Education", "COUNTY OFFICE",
                                            0, 12};
inline constexpr DemoDistrict kCountyOfficeUnified{7, 10074, "Brannoch", "Brannoch County Office of Education", "UNIFIED",
                                                   0, 12};
// Two SELPAs and their school rows: Brannoch's county SELPA and the necessary small Harrow Bay
// SELPA of Corrisande county.
inline constexpr DemoDistrict kSelpaBrannoch{7, 10074, "Brannoch", "Brannoch County SELPA", "SELPA", 0, 12};
inline constexpr int32_t kSelpaBrannochSchool = 790001;
inline constexpr DemoDistrict kSelpaHarrowBay{19, 62003, "Corrisande", "Harrow Bay Regional SELPA", "SELPA", 0, 12};
inline constexpr int32_t kSelpaHarrowBaySchool = 1990001;

class ScreenFixture : public ProgramDbFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The global context as the launcher fills it for the form of `formName` and the district,
    // in period `period` of 2003; the engines are bound for that period.
    void selectDistrict(const DemoDistrict& d, const std::string& formName = "ATT_SD", int32_t period = 2);
    // The neighbours (see neighbours.h) of the context's rows, of the keys of `contextNeighbours`:
    // with school 0, of each row of the district; else of the school's rows in another school.
    // selectDistrict adds the district's. The test fails when they changed by its end.
    void addContextNeighbours(int32_t school);
    // None by default: a test class whose own queries name every key sets the keys it takes.
    unsigned contextNeighbours = 0;
    // The status row the launcher creates for the form before a screen opens.
    void ensureStatusRow(int32_t formNo, int32_t schoolId = 0);

    // Builds and loads the form's screen through the registry, shows it and makes it active.
    screens::EntryScreenForm& open(const std::string& formName = "ATT_SD");
    screens::EntryScreenForm& screen() { return *screen_; }
    // Closes the screen as the user does (Close button); true when the window went away.
    bool closeScreen();

    template <class W = QWidget> W* find(const std::string& name) const {
        return screen_->findChild<W*>(QString::fromStdString(name));
    }
    QWidget* field(const std::string& column) const { return find("txt" + column); }
    // Gives the field the focus as a click does and types the text over what it held.
    void typeInto(const std::string& column, const QString& text);
    void click(const std::string& buttonName);
    QString focusName() const;

    // The rows of the context's LEA in 2003 and the context's period: the condition, its values.
    static const std::string kContextWhere;
    std::vector<Value> contextKey() const;
    // How many of them `table` holds (`more`: a further condition on them).
    int64_t contextRows(const std::string& table, const std::string& more = {});
    // A column of the context's status row of the form `formNo`.
    Value contextStatus(int32_t formNo, const std::string& column);
    // The form's certification key over the context's rows of `table`.
    int32_t contextGroupKey(const std::string& table);
    // Each of the context's rows of `table` (at least one) holds the key its values give; `label`
    // names the row in a failure.
    void expectContextRowKeysSound(const std::string& table, const std::string& label);

    std::unique_ptr<screens::EntryScreenForm> screen_;

private:
    std::string neighboursText();
    void watchDemoCopies(const std::string& table, unsigned keys, std::vector<int64_t>& rowids);
    std::map<std::string, std::vector<int64_t>> neighbours_;  // per table, the rowids of the neighbours
    std::string neighboursBefore_;
};

}  // namespace corvanta::testing
