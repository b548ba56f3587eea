// The categorical block grant of a unified, an elementary/high-school and a county-office
// charter: one algorithm over three pairs of source tables (the track grant and the single-track
// days-of-operation factor of the charter's kind).
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// Computes a charter's categorical block grant row by row, from attendance by grade span,
// disadvantaged pupils and the state's rates. The entry step loads the pupil counts, the track
// grant and the single-track factor once, and the row step combines them with the state
// parameters. Within a row the steps build on columns written just before: rates, span amounts,
// the disadvantaged grant, the track reduction, then proration. The three public functions differ
// only in the pair of table names they pass in.
struct GrantSources {
    const char* trackTable;
    const char* penaltyTable;
};

// Initialised by position, track table first and penalty table second; both members are plain
// strings, so a swapped pair would still compile.
constexpr GrantSources kUnifiedSources{"CatBlkFundBGUTrack", "ADAPenaltyFactorBGU"};
constexpr GrantSources kEhsSources{"CatBlkFundEHSTrack", "ADAPenaltyFactorEHS"};
constexpr GrantSources kCoeSources{"CatBlkFundBGCOETrack", "ADAPenaltyFactorBGCOE"};

// Free-meal pupils up to this count get the smaller minimum grant.
constexpr int16_t kSmallDisadvantagedCount = 10;


int16_t runCategoricalGrant(Recordset& rows, const GrantSources& sources) {
    // Both lambdas capture these locals by reference: the entry step fills them and the row step
    // reads them, so they must outlive the whole run.
    std::unique_ptr<Recordset> pupils, track, penalty;
    bool hasPupils = false, hasTrack = false, hasPenalty = false;
    return RunCalculation(
        rows,
        {.before = {},
         // The sources are chosen by the row current on entry.
         .atEntry =
             [&](CalcScope& scope) {
                 // One key clause serves all three queries, so the pupil, track and penalty tables
                 // must share its key columns.
                 const BoundSql where = BoundWhereClause(scope.rows());
                 pupils = scope.query("SELECT * FROM EDS_CS", where);
                 hasPupils = HasRow(*pupils);
                 // A table name cannot be a bound parameter, so it is joined into the text; it
                 // comes from the constants above, while the key values travel in the clause.
                 track = scope.query(std::string("SELECT * FROM ") + sources.trackTable, where);
                 hasTrack = HasRow(*track);
                 // A row whose factor is zero or Null is filtered out here, so hasPenalty stays
                 // false and the track grant is used instead.
                 penalty = scope.query(std::string("SELECT * FROM ") + sources.penaltyTable, where, " AND SinglePenalty > 0");
                 hasPenalty = HasRow(*penalty);
                 scope.stateParameters();
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 // The rates go into the row first because the products below read them from the
                 // row, not from the parameters.
                 for (const char* rate : {"GPADAKto3", "GPADAG4to6", "GPADA7to8", "GPADA9to12", "AmtPerDisAdvStu"})
                     row.setValue(rate, param.value(rate));
                 const Value zero{int16_t(0)};
                 row.setValue("FreeMeal", hasPupils ? pupils->value("Pupil_Free_Meal") : zero);
                 row.setValue("EnglangLearn", hasPupils ? pupils->value("English_Learners") : zero);
                 row.setValue("TotDisAdvSty",
                              hasPupils ? pupils->value("Pupil_Free_Meal") + pupils->value("English_Learners") : zero);
                 // Each span is rounded before the sum, so the total can differ from a rounded
                 // grand total: 100.5 and 200.5 become 101 and 201, giving 302 rather than 301.
                 row.setValue("TotGKto3Fund", RoundHalfUp(row.value("GKto3") * row.value("GPADAKto3"), kWholeDollars));
                 row.setValue("TotG4to6", RoundHalfUp(row.value("G4to6ADA") * row.value("GPADAG4to6"), kWholeDollars));
                 row.setValue("TotG7to8", RoundHalfUp(row.value("G7to8") * row.value("GPADA7to8"), kWholeDollars));
                 row.setValue("TotG9to12", RoundHalfUp(row.value("G9to12") * row.value("GPADA9to12"), kWholeDollars));
                 row.setValue("TotCatADAFund", row.value("TotGKto3Fund") + row.value("TotG4to6") +
                                                   row.value("TotG7to8") + row.value("TotG9to12"));
                 // The minimum grant by free-meal pupils; a negative or Null count keeps what the row held.
                 const Value freeMeal = row.value("FreeMeal");
                 // The minimum looks at free-meal pupils alone: 0 of them with 20 English learners
                 // gives a minimum of 0, although TotDisAdvSty is 20. Counts of 1 to 10 take the
                 // smaller amount, 11 and up the larger.
                 if (freeMeal == zero) row.setValue("MinBlkGrant", zero);
                 else if (freeMeal > zero && freeMeal <= Value(kSmallDisadvantagedCount))
                     row.setValue("MinBlkGrant", param.value("DisAdv1to10"));
                 else if (freeMeal > Value(kSmallDisadvantagedCount))
                     row.setValue("MinBlkGrant", param.value("DisAdv11andmore"));
                 row.setValue("FundPerDis",
                              RoundHalfUp(row.value("AmtPerDisAdvStu") * row.value("TotDisAdvSty"), kWholeDollars));
                 // The larger of the per-pupil amount and the minimum: 12 pupils at 100 give 1200,
                 // so a minimum of 4000 would win.
                 row.setValue("TotEduDisBlkGrant", row.value("FundPerDis") > row.value("MinBlkGrant")
                                                       ? row.value("FundPerDis")
                                                       : row.value("MinBlkGrant"));
                 row.setValue("TotCatBlkFund", row.value("TotCatADAFund") + row.value("TotEduDisBlkGrant"));
                 // A single-track penalty takes precedence over the track-by-track reduction.
                 if (hasPenalty) row.setValue("TrackBlockGrant", row.value("TotCatADAFund") * penalty->value("SinglePenalty"));
                 else if (hasTrack) row.setValue("TrackBlockGrant", track->value("StTotCatBlkFund"));
                 else row.setValue("TrackBlockGrant", zero);
                 // Rounded here once for whichever source was chosen, so BAdj below subtracts
                 // whole dollars.
                 row.setValue("TrackBlockGrant", RoundHalfUp(row.value("TrackBlockGrant"), kWholeDollars));
                 // The single-track factor weighs only the ADA part, but the reduction comes off
                 // the full grant. With 100000 for ADA, 4000 for disadvantaged pupils and a factor
                 // of 0.1, the reduction is 10000 and BAdj is 94000; a proration of 0.95 then
                 // yields 89300.
                 row.setValue("BAdj", row.value("TotCatBlkFund") - row.value("TrackBlockGrant"));
                 row.setValue("StateProrationFactor", param.value("CatBlkFundStateProrationFactor"));
                 row.setValue("STTotCatBlkFund",
                              RoundHalfUp(row.value("StateProrationFactor") * row.value("BAdj"), kWholeDollars));
             }});
}

}  // namespace

// The Params argument is unnamed and unused; the inputs are the rows, the state parameters and the
// three source tables.
int16_t CalcCharterCategoricalBlockGrantUnified(Recordset& rows, Params*) {
    return runCategoricalGrant(rows, kUnifiedSources);
}

int16_t CalcCharterCategoricalBlockGrantEhs(Recordset& rows, Params*) { return runCategoricalGrant(rows, kEhsSources); }

int16_t CalcCharterCategoricalBlockGrantCoe(Recordset& rows, Params*) { return runCategoricalGrant(rows, kCoeSources); }

}  // namespace corvanta::calc
