/*
 * Builds rules for section A's classroom lines from one table of grade spans, and compares track
 * totals with second-period totals. The first function only appends to the caller's rules; the
 * second reads two recordsets and writes error rows at once.
 */
#include "engines/validate/block_grant_rules.h"

#include <string>

#include "engines/validate/classroom_rules.h"
#include "engines/validate/track_rules.h"

namespace corvanta::validate {

namespace {

struct Span {
    const char* total;
    const char* classroom;
    const char* column;
};

// Order matters: an entry's position decides its line number, two lines per entry.
constexpr Span kSpans[] = {{"Kinder", "ClassKinder", "A"},
                           {"G1to3", "ClassG1to3", "A"},
                           {"G4to6", "ClassG4to6", "A"},
                           {"G7to8", "ClassG7to8", "A"},
                           {"G9to12", "ClassG9to12", "B"}};

}  // namespace

void AddSectionAGroupRules(MadeRules& made, int group, const char* fieldSuffix) {
    const std::string digit = std::to_string(group);
    int number = (group - 1) * 10;
    for (const Span& span : kSpans) {
        number += 2;
        const std::string classroom = span.classroom + digit;
        // The rule's ErrorLine holds bare pointers, so texts built in this loop must be kept in
        // made.texts.
        AddClassroomRules(made, "A",
                          {{number, span.column, made.texts.keep(classroom + fieldSuffix),
                            made.texts.keep(classroom), made.texts.keep(span.total + digit)}});
    }
}

void CheckTrackSums(Recordset& row, Recordset& errors, const Recordset& secondPeriod,
                    const std::vector<TrackSum>& sums, bool annual, const Decorate& decorate) {
    for (const TrackSum& sum : sums) {
        std::vector<std::string> tracks;
        for (char track : kTracks) tracks.push_back(track + std::string(sum.trackEnding));
        // Doubles are added as Decimals, so tracks of 0.1 and 0.2 match a reported 0.3.
        const Value total = Operand::sum(tracks).valueIn(row);
        const Value reported =
            Operand::sum(std::vector<std::string>(sum.secondPeriod.begin(), sum.secondPeriod.end()))
                .valueIn(secondPeriod);
        if (isTrue(ne(total, reported)))
            RaiseError(errors, sum.line, std::string(sum.message) + (annual ? kSecondPeriodSuffix : ""), row,
                       decorate);
    }
}

}  // namespace corvanta::validate
