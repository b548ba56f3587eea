// The class-size penalties of a school district: kindergarten excess over 33 pupils a class and
// average over 31, grades one to three excess over 30, grades four to eight pupils per teacher
// against the district's 1964 figure. Each reads its class lines and state figures on the row
// current on entry, then writes the same figures into every row.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/class_enrolment.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// Serves both as the figure shown in EnrollmentSize31 and as the amount subtracted from the
// average, so the row shows the limit that was really applied.
constexpr int16_t kKindergartenAverageLimit = 31;
// Compared with a strict greater-than in the query: a line averaging exactly 32 does not make the
// penalty due, one at 32.5 does.
constexpr int32_t kGrades1to3LineLimit = 32;
// A floor for the penalty: pupils per teacher below it clear the amount, however far the district
// stands above its 1964 figure.
constexpr double kGrades4to8MinimumRatio = 29.9;



// The enrolment routines read on a connection of their own and take plain numbers, not a
// recordset. All four members share one type, so a changed order here still compiles while keyOf's
// positional initialiser fills the wrong ones.
struct DistrictKey {
    int32_t district, county, year, period;
};

// Reads whatever row is current, so it belongs in the entry step, before the run moves through the
// rows.
DistrictKey keyOf(const Recordset& row) {
    return {CLng(KeyValue(row.value("school_district_id"))), CLng(KeyValue(row.value("county_id"))),
            CLng(KeyValue(row.value("fiscal_year"))), CLng(KeyValue(row.value("period_id")))};
}

// The district's base revenue limit: NullToZero of TotBaseRevLt, a Double 0 without a RevCalc row.
Value baseRevenueLimit(Recordset& revCalc) {
    // Without this test a district lacking a RevCalc row would be read from an empty recordset.
    // The 0 instead carries through the last multiplication and makes the penalty 0.
    if (!HasRow(revCalc)) return Value(0.0);
    return NullToZero(revCalc["TotBaseRevLt"]);
}

// The caller keeps the result in a variable outside its lambdas: it is opened once at entry and
// read again for every row written.
std::unique_ptr<Recordset> openRevCalc(CalcScope& scope) {
    return scope.query("SELECT * FROM RevCalc", BoundWhereClause(scope.rows()));
}

// The ROP condition begins with AND, so it has to follow the where clause and cannot stand alone.
std::unique_ptr<Recordset> openDistrictPreload(CalcScope& scope) {
    return scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(scope.rows(), 3), " AND ROP=0");
}

// Each calculation applies this as its last step, to the Penalty column alone; the intermediate
// columns keep their negative figures.
Value notNegative(const Value& v) { return v < kIntegerZero ? kIntegerZero : v; }

}  // namespace

// Charges the total excess over 33 pupils a class, turned into ADA and priced at the base revenue
// limit. With an excess of 12, an ADA factor of 0.97 and a base limit of 5,000: 11.64 rounds to
// 12, and 12 times 5,000 gives 60,000.
int16_t CalcKindergartenClassSizePenalty(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> revCalc;
    Value excess;
    return RunCalculation(
        rows, {.before = {},
               .atEntry =
                   [&](CalcScope& scope) {
                       // The result is dropped on purpose: the call has the state figures read
                       // here, on the entry row, before the row step asks for them.
                       scope.stateParameters();
                       revCalc = openRevCalc(scope);
                       const DistrictKey k = keyOf(scope.rows());
                       // Mode 2 asks for the total excess in whole pupils. The routine traps
                       // nothing, so its failure surfaces inside this run.
                       excess = GetKindergartenClassEnrollment(k.district, k.county, k.year, k.period, 2);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       row.setValue("EnrollmentSize33", excess);
                       row.setValue("ADAFactor", scope.stateParameters().value("ADAFactorG48Penalty"));
                       // The factors are read back from the row, not from the variables, so the
                       // product rests on the figures as the columns hold them. Both columns must
                       // therefore be written before this line.
                       row.setValue("A1timesA2",
                                    RoundHalfUp(row.value("ADAFactor") * row.value("EnrollmentSize33"), kWholeDollars));
                       row.setValue("BaseRevLt", baseRevenueLimit(*revCalc));
                       row.setValue("Penalty",
                                    RoundHalfUp(row.value("BaseRevLt") * row.value("A1timesA2"), kWholeDollars));
                       row.setValue("Penalty", notNegative(row.value("Penalty")));
                   }});
}

int16_t CalcKindergartenClassSizeAverage(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> revCalc;
    Value classCount, average;
    return RunCalculation(
        rows, {.before = {},
               .atEntry =
                   [&](CalcScope& scope) {
                       scope.stateParameters();
                       // Counts classes, not lines: a line may stand for several classes, so their
                       // number is summed.
                       auto rs = scope.query("SELECT sum(no_classes_size) AS ClassSize FROM brl_sd_csp_new",
                                             BoundWhereClauseDistrict(scope.rows()),
                                             " AND avg_class_enroll_size > ? AND school_id = 0 AND grade = 'K'",
                                             {Value(kKindergartenClassLimit)});
                       // A sum without GROUP BY returns one row even when no line matches, with
                       // Null in it, so the Null test is what catches a district without large
                       // classes. The 0 then makes the penalty 0, even with an average above 31.
                       classCount = !HasRow(*rs) || rs->value("ClassSize").isNull() ? Value(0.0) : rs->value("ClassSize");
                       revCalc = openRevCalc(scope);
                       const DistrictKey k = keyOf(scope.rows());
                       average = GetKindergartenClassEnrollment(k.district, k.county, k.year, k.period, 1);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       row.setValue("AvgClassEnroll", average);
                       row.setValue("EnrollmentSize31", Value(kKindergartenAverageLimit));
                       // May be negative: an average of 29.5 gives -1.5, which passes through the
                       // products below and is cleared only in Penalty.
                       row.setValue("A1minusA2", row.value("AvgClassEnroll") - row.value("EnrollmentSize31"));
                       row.setValue("NoKClassHExEnroll", Value(CDec(classCount)));
                       row.setValue("A3timesA4", row.value("NoKClassHExEnroll") * row.value("A1minusA2"));
                       row.setValue("ADAFactor", scope.stateParameters().value("ADAFactorG48Penalty"));
                       row.setValue("A5timesA6",
                                    RoundHalfUp(row.value("ADAFactor") * row.value("A3timesA4"), kWholeDollars));
                       row.setValue("BaseRevLt", baseRevenueLimit(*revCalc));
                       row.setValue("Penalty",
                                    RoundHalfUp(row.value("BaseRevLt") * row.value("A5timesA6"), kWholeDollars));
                       row.setValue("Penalty", notNegative(row.value("Penalty")));
                   }});
}

// Excess over 30 by ADA factor, state ratio and base limit, rounded after each product. An excess
// of 20 at 0.97 gives 19.4, so 19; at a ratio of 0.5 that is 9.5, so 10; at 5,000 the penalty is
// 50,000. Whether it is charged is decided apart from its size.
int16_t CalcGrades1to3ClassSizePenalty(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, revCalc;
    Value average, excess;
    bool lineOver32 = false;
    return RunCalculation(
        rows, {.before = {},
               .atEntry =
                   [&](CalcScope& scope) {
                       scope.stateParameters();
                       preload = openDistrictPreload(scope);
                       revCalc = openRevCalc(scope);
                       // Only the existence of such a line counts; the selected column is never
                       // read.
                       auto rs = scope.query("SELECT no_classes_size FROM brl_sd_csp_new", BoundWhereClauseDistrict(scope.rows()),
                                             " AND avg_class_enroll_size > ? AND school_id = 0 AND grade = 'O'",
                                             {Value(kGrades1to3LineLimit)});
                       lineOver32 = HasRow(*rs);
                       const DistrictKey k = keyOf(scope.rows());
                       // Two separate readings of the same lines: the average helps decide whether
                       // a penalty is due, the excess sets its amount.
                       average = GetGrades1to3ClassEnrollment(k.district, k.county, k.year, k.period, 1);
                       excess = GetGrades1to3ClassEnrollment(k.district, k.county, k.year, k.period, 2);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       // Either test is enough. An average of 29.4 with one line at 33 is due; an
                       // average of exactly 30 with no line above 32 is not.
                       const bool due = average > Value(kGrades1to3ClassLimit) || lineOver32;
                       row.setValue("EnrollmentSize30", excess);
                       row.setValue("ADAFactor", scope.stateParameters().value("ADAFactorG48Penalty"));
                       row.setValue("A1timesA2",
                                    RoundHalfUp(row.value("ADAFactor") * row.value("EnrollmentSize30"), kWholeDollars));
                       row.setValue("StateDistRatio", preload->value("CSPStateDistRatio1to3"));
                       row.setValue("A3timesA4",
                                    RoundHalfUp(row.value("StateDistRatio") * row.value("A1timesA2"), kWholeDollars));
                       row.setValue("BaseRevLt", baseRevenueLimit(*revCalc));
                       // Only this column depends on the decision: the factors and products above
                       // stay filled in when no penalty is due.
                       row.setValue("Penalty", due ? RoundHalfUp(row.value("BaseRevLt") * row.value("A3timesA4"),
                                                                 kWholeDollars)
                                                   : kIntegerZero);
                       row.setValue("Penalty", notNegative(row.value("Penalty")));
                   }});
}

// Turns pupils per teacher above the 1964 figure back into pupils, then into money. For 1,260
// pupils, 40 teachers and a 1964 figure of 29: 31.5 less 29 is 2.5, times 40 is 100 pupils. At a
// factor of 0.97, a ratio of 0.5 and a base limit of 5,000 that is 97, then 48.5, then 242,500.
int16_t CalcGrades4to8ClassSizePenalty(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, line, revCalc;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 scope.stateParameters();
                 preload = openDistrictPreload(scope);
                 line = scope.query("SELECT * FROM brl_sd_csp_new", BoundWhereClauseDistrict(scope.rows()),
                                    " AND school_id = 0 AND grade = 'F' AND full_period = 0");
                 revCalc = openRevCalc(scope);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const bool hasLine = HasRow(*line);
                 // On this line the calculation takes the class-size column as the number of
                 // pupils and the fraction column below as the number of teachers, whatever their
                 // names suggest.
                 const Value pupils = hasLine ? line->value("AVG_CLASS_ENROLL_SIZE") : kIntegerZero;
                 // A missing or Null teachers figure counts as no teachers.
                 const Value teachers = hasLine ? NullToZero((*line)["FRACTION_IN_SESSION"]) : kIntegerZero;
                 const Value teachersOrZero = teachers.isNull() ? kIntegerZero : teachers;
                 // Pupils per teacher, their excess over the 1964 figure, and that excess in pupils.
                 row.setValue("PupEnroll", teachersOrZero == kIntegerZero ? kIntegerZero : pupils / teachersOrZero);
                 row.setValue("PupEnroll1964", preload->value("CSPSPupilEnroll1964"));
                 // Without a line the difference would be 0 less the 1964 figure, a false negative
                 // excess, so 0 is written instead.
                 row.setValue("AvgExcessEnroll",
                              hasLine ? row.value("PupEnroll") - row.value("PupEnroll1964") : kIntegerZero);
                 row.setValue("TotExcesEnroll", hasLine ? row.value("AvgExcessEnroll") * teachersOrZero : kIntegerZero);
                 row.setValue("StwideAvgG48Penalty", param.value("StWideAvgG48Penalty"));
                 // An excess equal to the state average enters this branch. So does a district
                 // without a line when that average is 0, which is why the division below tests
                 // for 0.
                 if (row.value("TotExcesEnroll") >= row.value("StwideAvgG48Penalty")) {
                     const Value average = row.value("StwideAvgG48Penalty");
                     row.setValue("ClassHandleExcess",
                                  average == kIntegerZero ? kIntegerZero : row.value("TotExcesEnroll") / average);
                     // Multiplies back by the average just divided out: 100 pupils over an average
                     // of 20 give 5, and 20 times 5 is 100 again.
                     row.setValue("FullClassHandleExcess",
                                  row.value("StwideAvgG48Penalty") * row.value("ClassHandleExcess"));
                     row.setValue("ADAFactor", param.value("ADAFactorG48Penalty"));
                     row.setValue("FullClassHandleExcesstimesADAFactor",
                                  RoundHalfUp(row.value("FullClassHandleExcess") * row.value("ADAFactor"),
                                              kWholeDollars));
                     row.setValue("StateDistrictRatio", preload->value("CSPStateDistRatio"));
                     // Left unrounded, unlike the products before and after it, so a half such as
                     // 48.5 still counts in the penalty.
                     row.setValue("StateDistrictRatiotimes", row.value("FullClassHandleExcesstimesADAFactor") *
                                                                 row.value("StateDistrictRatio"));
                     row.setValue("BaseRevLt", baseRevenueLimit(*revCalc));
                     row.setValue("Penalty",
                                  RoundHalfUp(row.value("BaseRevLt") * row.value("StateDistrictRatiotimes"),
                                              kWholeDollars));
                     if (hasLine) {
                         // Teachers 0 here divides by zero: the trap answers "failed".
                         const Value ratio = pupils / teachersOrZero;
                         if (row.value("PupEnroll1964") > ratio) row.setValue("Penalty", kIntegerZero);
                         // Comes after the penalty is computed and overrides it: at 29.5 pupils
                         // per teacher it becomes 0, at 31.5 it stands.
                         if (Value(kGrades4to8MinimumRatio) > ratio) row.setValue("Penalty", kIntegerZero);
                     }
                 } else {
                     // Names the same columns that the branch above fills. A column added there
                     // must be added here too, or the row keeps its earlier content.
                     for (const char* column :
                          {"ClassHandleExcess", "FullClassHandleExcess", "ADAFactor",
                           "FullClassHandleExcesstimesADAFactor", "StateDistrictRatio", "StateDistrictRatiotimes",
                           "BaseRevLt", "Penalty"})
                         row.setValue(column, kIntegerZero);
                 }
                 row.setValue("Penalty", notNegative(row.value("Penalty")));
             }});
}

}  // namespace corvanta::calc
