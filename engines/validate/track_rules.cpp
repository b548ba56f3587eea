/*
 * Makes the classroom-based rules of the attendance tracks and judges days of operation from a
 * form row. A form keeps its tracks side by side in one row, so the track letter goes before a
 * column name to reach that track's figures: 'B' and "KADA" give "BKADA". Rules are made on the
 * first request for a line letter and then reused; the day checks keep no state.
 */
#include "engines/validate/track_rules.h"

#include <stdexcept>
#include <string>

#include "engines/interface/convert.h"

namespace corvanta::validate {

namespace {

// A track is in use when it reports ADA in a grade span; its classroom-based columns do not count.
constexpr const char* kTrackAdaColumns[] = {"KADA", "G1to3ADA", "G4to6ADA", "G7to8ADA", "G9to12ADA"};

struct TrackClassroomLine {
    // The classroom-based line; the line of the total is this minus 1.
    int number;
    const char* column;
    const char* total;
    const char* classroom;
};

constexpr TrackClassroomLine kTrackClassroomLines[] = {
    {4, "A", "KADA", "KClassADA"},         {6, "A", "G1to3ADA", "G1to3ClassADA"},
    {8, "A", "G4to6ADA", "G4to6ClassADA"}, {10, "A", "G7to8ADA", "G7to8ClassADA"},
    {12, "B", "G9to12ADA", "G9to12ClassADA"},
};

MadeRules makeTrackRules(char letter, char track) {
    MadeRules made;
    const std::string l(1, letter);
    const std::string t(1, track);
    for (const auto& line : kTrackClassroomLines) {
        const std::string including = l + "-" + std::to_string(line.number - 1);
        // ErrorLine takes texts that must outlive this loop, so those put together here are kept
        // in made.texts.
        made.rules.push_back({{made.texts.keep(l), made.texts.keep(std::to_string(line.number)), line.column, "E",
                               made.texts.keep(t + line.classroom),
                               made.texts.keep("Classroom-based ADA included in line " + including)},
                              {{t + line.total, Cmp::Lt, t + line.classroom}},
                              "Line " + l + "-" + std::to_string(line.number) +
                                  " must be less than or equal to line " + including + " (Track " + t + ")"});
    }
    return made;
}

// With the letter as a template parameter, C and D each get a static table of their own.
template <char Letter>
const std::vector<RowRule>& rulesOf(char track) {
    static const MadeRules made[] = {makeTrackRules(Letter, 'A'), makeTrackRules(Letter, 'B'),
                                     makeTrackRules(Letter, 'C'), makeTrackRules(Letter, 'D'),
                                     makeTrackRules(Letter, 'E')};
    return made[track - 'A'].rules;
}

}  // namespace

const std::vector<RowRule>& TrackClassroomRules(char letter, char track) {
    // Must come before rulesOf, which uses the track as an array index.
    if (track < 'A' || track > 'E') throw std::invalid_argument("no track " + std::string(1, track));
    switch (letter) {
        case 'C': return rulesOf<'C'>(track);
        case 'D': return rulesOf<'D'>(track);
        default: throw std::invalid_argument("no track lines on " + std::string(1, letter));
    }
}

bool BadSingleTrackDays(const Value& days) {
    return isTrue(lt(days, Value(int32_t{1}))) || isTrue(gt(days, Value(kMostDaysInYear)));
}

bool TrackDaysFault(const Recordset& row, char track) {
    bool inUse = false;
    for (const char* column : kTrackAdaColumns)
        inUse = isTrue(gt(row.value(track + std::string(column)), Value(int32_t{0}))) || inUse;
    const Value days = row.value(track + std::string("NumberOfSchDayMT"));
    return inUse && (isTrue(eq(days, Value(int32_t{0}))) || isTrue(gt(days, Value(kMostDaysInYear))));
}

bool CeasedOperation(const Recordset& row) {
    // Any standard exception from reading or comparing the value counts as not ceased.
    try {
        return row.hasField("OptionDay") && isTrue(gt(row.value("OptionDay"), Value(int32_t{0})));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace corvanta::validate
