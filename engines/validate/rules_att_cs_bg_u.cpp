// Charter block grant attendance, the charter's own form: its records of TYPE 1 (resident),
// 11 (non-resident, one per district of residence) and 2 (hours and days of operation). At Annual,
// or in any period when the charter ceased operation, the days-of-operation record: its school
// days, and for a multi-track school the tracks against the second period's section A and each
// track's classroom-based lines. Every other record, in every period: section A's classroom-based
// lines, section B's, the cumulative enrollment and section B within section A.
#include <optional>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/block_grant_rules.h"
#include "engines/validate/classroom_rules.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"
#include "engines/validate/track_rules.h"

namespace corvanta::validate {

namespace {

const TrapLabel kBgUTrap{"ATT_CS_BG_U"};

constexpr int32_t kDaysOfOperationRecord = 2;

constexpr const char* kDaysRecordLabel = "Supplemental Hours and Days of Operation";
constexpr const char* kAnnualTrackLabel = "Days of Operation";

constexpr ErrorLine kSecondPeriodPresence{"D", "1", "", "E", "Days of Operation", "Days of Operation"};
constexpr const char* kSecondPeriodPresenceMessage = "Days of Operation data must be entered when P-2 data is present";
// Its sentence stands in the caption; the row has no message.
constexpr ErrorLine kAnnualTrackData{"D", "1", "A", "E", "NumberOfSchDayST", "Track data must be reported in Annual"};
constexpr ErrorLine kBgUSingleTrackDays{"D", "1", "A", "E", "NumberOfSchDayST", kSchoolDaysCaption};
constexpr ErrorLine kBgUTrackDays{"D", "2", "A", "E", "NumberOfSchDayMT", kSchoolDaysCaption};

constexpr const char* kDaysColumns[] = {"NumberOfSchDayST",  "ANumberOfSchDayMT", "BNumberOfSchDayMT",
                                        "CNumberOfSchDayMT", "DNumberOfSchDayMT", "ENumberOfSchDayMT"};

// The second period's sums bear the name of their first column (A-1 + A-11 + A-21 + A-31 as Kinder1).
const std::vector<TrackSum> kBgUTrackSums = {
    {{"D", "3", "A", "E", "Kinder1", "Total Kindergarten"}, "KADA", {"Kinder1"},
     "The sum of ADA reported on line D-3 for all Tracks must equal the ADA on lines A-1 + A-11 + A-21 + A-31"},
    {{"D", "4", "A", "E", "AdaResClassEK(1)", "Classroom-based ADA included in line D-3"}, "KClassADA",
     {"ClassKinder1"},
     "The sum of ADA reported on line D-4 for all Tracks must equal the ADA on lines A-2 + A-12 + A-22 + A-32"},
    {{"D", "5", "A", "E", "G1to31", "Total Grades 1 - 3"}, "G1to3ADA", {"G1to31"},
     "The sum of ADA reported on line D-5 for all Tracks must equal the ADA on lines A-3 + A-13 + A-23 + A-33"},
    {{"D", "6", "A", "E", "ClassG1to31(1)", "Classroom-based ADA included in line D-5"}, "G1to3ClassADA",
     {"ClassG1to31"},
     "The sum of ADA reported on line D-6 for all Tracks must equal the ADA on lines A-4 + A-14 + A-24 + A-34"},
    {{"D", "7", "A", "E", "G4to61", "Total Grades 4 - 6"}, "G4to6ADA", {"G4to61"},
     "The sum of ADA reported on line D-7 for all Tracks must equal the ADA on lines A-5 + A-15 + A-25 + A-35"},
    {{"D", "8", "A", "E", "ClassG4to61(1)", "Classroom-based ADA included in line D-7"}, "G4to6ClassADA",
     {"ClassG4to61"},
     "The sum of ADA reported on line D-8 for all Tracks must equal the ADA on lines A-6 + A-16 + A-26 + A-36"},
    {{"D", "9", "A", "E", "G7to81", "Total Grades 7-8"}, "G7to8ADA", {"G7to81"},
     "The sum of ADA reported on line D-9 for all Tracks must equal the ADA on lines A-7 + A-17 + A-27 + A-37"},
    {{"D", "10", "A", "E", "ClassG7to81(1)", "Classroom-based ADA included in line D-9"}, "G7to8ClassADA",
     {"ClassG7to81"},
     "The sum of ADA reported on line D-10 for all Tracks must equal the ADA on lines A-8 + A-18 + A-28 + A-38"},
    {{"D", "11", "A", "E", "G9to121", "Total Grades 9 - 12"}, "G9to12ADA", {"G9to121"},
     "The sum of ADA reported on line D-11 for all Tracks must equal the ADA on line lines A-9 + A-19 + A-29 + A-39"},
    {{"D", "12", "B", "E", "AdaResClassH9to12(1)", "Classroom-based ADA included in line D-11"}, "G9to12ClassADA",
     {"ClassG9to121"},
     "The sum of ADA reported on line D-12 for all Tracks must equal the ADA on lines A-10 + A-20 + A-30 + A-40"},
};

// The second period's section A of the charter, every record of either layout, each line's four
// groups added per row (a row with a Null among them adds nothing to that line).
constexpr const char* kSecondPeriodSums =
    "SELECT SUM(Kinder1 + Kinder2 + Kinder3 + Kinder4) AS Kinder1,"
    " SUM(ClassKinder1 + ClassKinder2 + ClassKinder3 + ClassKinder4) AS ClassKinder1,"
    " SUM(G1to31 + G1to32 + G1to33 + G1to34) AS G1to31,"
    " SUM(ClassG1to31 + ClassG1to32 + ClassG1to33 + ClassG1to34) AS ClassG1to31,"
    " SUM(G4to61 + G4to62 + G4to63 + G4to64) AS G4to61,"
    " SUM(ClassG4to61 + ClassG4to62 + ClassG4to63 + ClassG4to64) AS ClassG4to61,"
    " SUM(G7to81 + G7to82 + G7to83 + G7to84) AS G7to81,"
    " SUM(ClassG7to81 + ClassG7to82 + ClassG7to83 + ClassG7to84) AS ClassG7to81,"
    " SUM(G9to121 + G9to122 + G9to123 + G9to124) AS G9to121,"
    " SUM(ClassG9to121 + ClassG9to122 + ClassG9to123 + ClassG9to124) AS ClassG9to121"
    " FROM ATT_CS_BG_U WHERE Fiscal_Year = ? AND Period_ID = 2 AND County_ID = ? AND School_District_ID = ?"
    " AND School_ID = ?";

constexpr const char* kSecondPeriodResidentRows =
    "SELECT 1 FROM ATT_CS_BG_U WHERE Fiscal_Year = ? AND Period_ID = 2 AND County_ID = ? AND School_District_ID = ?"
    " AND School_ID = ? AND Type = 1 LIMIT 1";

std::vector<Value> charterKeys(const Recordset& row) {
    return {KeyValue(row, "FISCAL_YEAR"), KeyValue(row, "COUNTY_ID"), KeyValue(row, "SCHOOL_DISTRICT_ID"),
            KeyValue(row, "SCHOOL_ID")};
}

// Section A's classroom-based lines, section B's, the cumulative enrollment of line A-43, and
// section B within section A's first group, in the order they are checked on every record that
// is not the days of operation.
MadeRules makeRecordRules() {
    MadeRules made;
    for (int group = 1; group <= 4; ++group) AddSectionAGroupRules(made, group, "");
    AddClassroomRules(made, "B",
                      {{2, "A", "ClassB2Elem", "ClassB2Elem", "RES_ELEM_SP_ED_KINDER"},
                       {4, "A", "ClassB4Elem", "ClassB4Elem", "RES_ELEM_SP_ED_56836_1TO3"},
                       {6, "A", "ClassB6Elem", "ClassB6Elem", "RES_ELEM_SP_ED_56836_4TO6"},
                       {8, "A", "ClassB8Elem", "ClassB8Elem", "RES_ELEM_SP_ED_56836_7TO8"},
                       {10, "B", "ClassB10High", "ClassB10High", "RES_HIGH_SP_ED_56836_9TO12"}});

    constexpr const char* kEnrollment = "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in section A";
    made.rules.push_back({{"A", "43", "A", "E", "RES_ELEM_GRADE1TO12_ENROLL", kEnrollment},
                          {{"RES_ELEM_GRADE1TO12_ENROLL", Cmp::Lt, Operand::sum({"G1to31", "G4to61", "G7to81"})}},
                          "Elementary cumulative enrollment on line A-43 must be greater than or equal to the sum of "
                          "the Elementary ADA on lines A-3 + A-5 + A-7."});
    made.rules.push_back({{"A", "43", "B", "E", "RES_HIGH_GRADE1TO12_ENROLL", kEnrollment},
                          {{"RES_HIGH_GRADE1TO12_ENROLL", Cmp::Lt, "G9to121"}},
                          "High cumulative enrollment on line A-43 must be greater than or equal to line A-9"});

    // Section B within section A: the field and caption name the section B line to correct.
    struct WithinA {
        int number;
        const char* column;
        const char* sectionB;
        const char* sectionA;
        const char* caption;
    };
    constexpr WithinA kWithinA[] = {
        {1, "A", "RES_ELEM_SP_ED_KINDER", "Kinder1", "Kindergarten"},
        {2, "A", "ClassB2Elem", "ClassKinder1", "Classroom-based ADA included in line B-1"},
        {3, "A", "RES_ELEM_SP_ED_56836_1TO3", "G1to31", "Grades 1 - 3"},
        {4, "A", "ClassB4Elem", "ClassG1to31", "Classroom-based ADA included in line B-3"},
        {5, "A", "RES_ELEM_SP_ED_56836_4TO6", "G4to61", "Grades 4 - 6"},
        {6, "A", "ClassB6Elem", "ClassG4to61", "Classroom-based ADA included in line B-5"},
        {7, "A", "RES_ELEM_SP_ED_56836_7TO8", "G7to81", "Grades 7 - 8"},
        {8, "A", "ClassB8Elem", "ClassG7to81", "Classroom-based ADA included in line B-7"},
        {9, "B", "RES_HIGH_SP_ED_56836_9TO12", "G9to121", "Grades 9 - 12"},
        {10, "B", "ClassB10High", "ClassG9to121", "Classroom-based ADA included in line B-9"},
    };
    for (const WithinA& w : kWithinA) {
        const std::string number = std::to_string(w.number);
        made.rules.push_back({{"B", made.texts.keep(number), w.column, "E", w.sectionB, w.caption},
                              {{w.sectionA, Cmp::Lt, w.sectionB}},
                              "Line B-" + number + " must be less than or equal to line A-" + number});
    }
    return made;
}

const std::vector<RowRule>& recordRules() {
    static const MadeRules made = makeRecordRules();
    return made.rules;
}

// The label of the record checked: non-resident, elementary and high-school layout, or resident.
std::optional<std::string> recordLabel(const Recordset& row) {
    const Value type = row.value("TYPE");
    if (isTrue(eq(type, Value(int32_t{11})))) return "Elementary and High School and NPS/LCI - Non Resident";
    if (!isTrue(eq(type, Value(int32_t{1})))) return std::nullopt;
    if (isTrue(eq(row.value("FORM_NO"), Value(int32_t{43})))) return "Elementary and High School and NPS/LCI";
    return "Elementary and High School and NPS/LCI - Resident";
}

Decorate labelled(const char* label) {
    return [label](Recordset& errors) { errors["Where_Clause"] = Value(label); };
}

// A row of the days of operation without a message (the caption says it all).
void raiseUnworded(Recordset& errors, const ErrorLine& line, Recordset& keysFrom) {
    AddError(errors, line);
    errors["Where_Clause"] = Value(kAnnualTrackLabel);
    CopyKeys(keysFrom, errors);
}

struct Call {
    Recordset& rows;
    Recordset& errors;
    bool ceased = false;
    std::optional<bool> singleTrack;  // unset without a days-of-operation record
    bool annualDaysRecordMet = false;
};

// The days-of-operation record at Annual, or in any period when the charter ceased operation.
void checkDaysOfOperation(Call& call) {
    Recordset& row = call.rows;
    const Decorate label = labelled(kDaysRecordLabel);
    if (call.singleTrack.value_or(false)) {
        if (BadSingleTrackDays(row.value("NumberOfSchDayST")))
            RaiseError(call.errors, kBgUSingleTrackDays, kSchoolDaysMessage, row, label);
        return;
    }
    const Value period = row.value("PERIOD_ID");
    const bool annual = isTrue(eq(period, Value(kAnnual)));
    if (annual || isTrue(eq(period, Value(kSecondPeriod)))) {
        auto db = OpenConnection();
        const auto secondPeriod = db->query(kSecondPeriodSums, charterKeys(row));
        if (!secondPeriod->eof()) CheckTrackSums(row, call.errors, *secondPeriod, kBgUTrackSums, annual, label);
    }
    bool badSchoolDays = false;
    for (char track : kTracks) {
        CheckRow(row, call.errors, TrackClassroomRules('D', track), Walk::AllRules, label);
        if (TrackDaysFault(row, track)) badSchoolDays = true;
    }
    if (badSchoolDays)
        RaiseError(call.errors, kBgUTrackDays, call.ceased ? kSchoolDaysMessage : kTrackDaysLongMessage, row, label);
}

void checkRecord(Call& call) {
    Recordset& row = call.rows;
    const Value type = row.value("TYPE");
    const Value period = row.value("PERIOD_ID");
    const bool daysRecord = isTrue(eq(type, Value(kDaysOfOperationRecord)));
    if (isTrue(eq(period, Value(kAnnual))) && daysRecord) {
        call.annualDaysRecordMet = true;
        bool noDays = true;
        for (const char* column : kDaysColumns) noDays = isTrue(le(row.value(column), Value(int32_t{0}))) && noDays;
        if (noDays) raiseUnworded(call.errors, kAnnualTrackData, row);
    }
    if (daysRecord) {
        if (isTrue(eq(period, Value(kAnnual))) || call.ceased) checkDaysOfOperation(call);
        return;
    }
    const std::optional<std::string> label = recordLabel(row);
    CheckRow(row, call.errors, recordRules(), Walk::AllRules, [&](Recordset& errors) {
        if (label) errors["Where_Clause"] = Value(*label);
    });
}

// Whether the charter ceased operation during the year, from its days-of-operation record; a form
// without the column, or a record that cannot be read, says no.
bool ceasedOperation(Recordset& rows) {
    bool ceased = false;
    try {
        if (rows.hasField("OptionDay")) {
            rows.setFilter("Type=2");
            ceased = CeasedOperation(rows);
        }
    } catch (const std::exception&) {
        ceased = false;
    }
    try {
        rows.setFilter("");
    } catch (const std::exception&) {
    }
    return ceased;
}

// The filter cleared and the cursor where it stood (on the first row when that was not noted yet).
void restore(Recordset& rows, int start) {
    rows.setFilter("");
    if (rows.recordCount() <= 0) return;
    rows.moveFirst();
    if (start > 1) rows.move(start - 1);
}

}  // namespace

std::unique_ptr<Recordset> ValidateAttCsBgU(Recordset& currentValues, Params* /*params*/) {
    const bool ceased = ceasedOperation(currentValues);
    int start = 0;
    return Trapped(kBgUTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        try {
            Call call{currentValues, errors, ceased, std::nullopt, false};
            const Value period = currentValues.value("PERIOD_ID");
            const bool annual = isTrue(eq(period, Value(kAnnual)));
            const int32_t periodNumber = CLng(period);
            start = currentValues.absolutePosition();
            currentValues.moveFirst();

            if (annual || ceased) {
                currentValues.setFilter("Type=2");
                const bool hasDaysRecord = !(currentValues.bof() && currentValues.eof());
                if (hasDaysRecord)
                    call.singleTrack = isTrue(gt(currentValues.value("NumberOfSchDayST"), Value(int32_t{0})));
                currentValues.setFilter("");
                if (!hasDaysRecord && annual) {
                    auto db = OpenConnection();
                    if (!db->query(kSecondPeriodResidentRows, charterKeys(currentValues))->eof())
                        RaiseError(errors, kSecondPeriodPresence, kSecondPeriodPresenceMessage, currentValues,
                                   labelled(kDaysRecordLabel));
                }
            }

            for (currentValues.moveFirst(); !currentValues.eof(); currentValues.moveNext()) checkRecord(call);

            if (periodNumber == kAnnual && !call.annualDaysRecordMet) {
                currentValues.moveFirst();
                raiseUnworded(errors, kAnnualTrackData, currentValues);
            }
            restore(currentValues, start);
        } catch (...) {
            try {
                restore(currentValues, start);
            } catch (const std::exception&) {
            }
            throw;
        }
    });
}

}  // namespace corvanta::validate
