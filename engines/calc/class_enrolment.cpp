/*
 * Computes, for one district, county, year and period, either the average class size of a grade
 * band or the pupils enrolled above its class size limit. Both public functions hand their band's
 * constants to one routine, which sums class lines in SQL over a shared filter and treats
 * full-period and part-period lines separately. The mode argument selects the figure, and the
 * bands differ in method only in how part-period excess is rounded.
 */
#include "engines/calc/class_enrolment.h"

#include <memory>
#include <string>
#include <vector>

#include "engines/calc/connection_strings.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/calc/calc_frame.h"

namespace corvanta::calc {

namespace {

struct Grade {
    const char* code;  // GRADE of the class lines
    int32_t limit;
    bool lineByLine;  // the less-than-full-period excess counted line by line (grades one to three)
};

constexpr Grade kKindergarten{"K", kKindergartenClassLimit, false};
constexpr Grade kGrades1to3{"O", kGrades1to3ClassLimit, true};

// The first value of a one-row sum; a missing row or a Null sum counts 0.
Value sumOrZero(const Recordset& rs, const char* column) {
    // A sum over no matching lines still yields one row, holding Null, so both tests are needed
    // before the result can enter arithmetic.
    if (rs.bof() && rs.eof()) return Value(int16_t(0));
    const Value v = rs.value(column);
    return v.isNull() ? Value(int16_t(0)) : v;
}

// Mode 1 returns the average class size to one decimal, mode 2 the excess pupils as a whole
// number; any other mode returns an empty Value without touching the database.
Value classEnrollment(const Grade& g, int32_t district, int32_t county, int32_t year, int32_t period, int16_t mode) {
    if (mode != 1 && mode != 2) return Value();
    // The thread's kept connection: opening one per call would parse the whole schema again.
    auto conn = calcConnection();
    // The five placeholders here bind in the order of keys. A condition appended after this text
    // takes its parameter after them, and a placeholder in the select list takes its parameter
    // before them.
    const std::string lines =
        " FROM BRL_SD_CSP_NEW WHERE School_District_ID = ? AND County_ID = ? AND Fiscal_Year = ? AND Period_ID = ?"
        " AND School_ID = 0 AND GRADE = ?";
    const std::vector<Value> keys = {Value(district), Value(county), Value(year), Value(period), Value(g.code)};
    auto withLimit = keys;
    withLimit.push_back(Value(g.limit));

    auto full = conn->query("SELECT sum(NO_CLASSES_SIZE) AS classsize, sum(AVG_CLASS_ENROLL_SIZE * NO_CLASSES_SIZE)"
                            " AS averagetotal" + lines + " AND FULL_PERIOD = 0", keys);
    auto part = conn->query("SELECT sum(AVG_CLASS_ENROLL_SIZE * NO_CLASSES_SIZE) AS averagetot,"
                            " sum(NO_CLASSES_SIZE) AS classsize" + lines + " AND FULL_PERIOD = 1", keys);
    if (mode == 1) {
        const Value classes = sumOrZero(*part, "classsize") + sumOrZero(*full, "classsize");
        // Guards the division below when no classes are reported.
        if (classes == Value(int16_t(0))) return Value(int16_t(0));
        // Weighted by number of classes: two classes of 30 and one of 33 give 93 / 3 = 31.0.
        return RoundHalfUp((sumOrZero(*full, "averagetotal") + sumOrZero(*part, "averagetot")) / classes, 1);
    }
    // Only lines above the limit are summed, so a small class never offsets a large one: one class
    // 2 over and one 2 under give 2, not 0.
    auto fullExcess = conn->query("SELECT sum((AVG_CLASS_ENROLL_SIZE * NO_CLASSES_SIZE) - (? * NO_CLASSES_SIZE))"
                                  " AS excess" + lines + " AND FULL_PERIOD = 0 AND AVG_CLASS_ENROLL_SIZE > ?",
                                  [&] {
                                      // The limit is bound twice, first for the subtraction in the
                                      // select list and last for the comparison.
                                      std::vector<Value> p = {Value(g.limit)};
                                      p.insert(p.end(), withLimit.begin(), withLimit.end());
                                      return p;
                                  }());
    Value partExcess;
    if (!g.lineByLine) {
        // Kindergarten: the modified excess of the part-period lines, in double precision, unrounded.
        std::vector<Value> p = {Value(g.limit)};
        p.insert(p.end(), withLimit.begin(), withLimit.end());
        auto rs = conn->query("SELECT sum(((CAST(AVG_CLASS_ENROLL_SIZE AS REAL) - ?) * CAST(NO_CLASSES_SIZE AS REAL))"
                              " * CAST(FRACTION_IN_SESSION AS REAL)) AS Modified" + lines +
                                  " AND FULL_PERIOD = 1 AND AVG_CLASS_ENROLL_SIZE > ?",
                              p);
        partExcess = sumOrZero(*rs, "Modified");
    } else {
        // Grades one to three: each part-period line rounded to 2 places; a part pupil counts
        // one; any other figure to the even whole number.
        auto rs = conn->query("SELECT AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION" + lines +
                                  " AND FULL_PERIOD = 1 AND AVG_CLASS_ENROLL_SIZE > ? ORDER BY AVG_CLASS_ENROLL_SIZE ASC",
                              withLimit);
        partExcess = Value(int16_t(0));
        for (; !rs->eof(); rs->moveNext()) {
            Value v = RoundHalfUp((rs->value("AVG_CLASS_ENROLL_SIZE") - Value(g.limit)) *
                                      rs->value("NO_CLASSES_SIZE") * rs->value("FRACTION_IN_SESSION"),
                                  2);
            // One class 1.5 over for 0.25 of the session gives 0.375, rounded to 0.38 and counted
            // as 1; two classes 2.5 over for half the session give 2.5, which becomes 2.
            if (v > Value(int16_t(0)) && v < Value(int16_t(1))) v = Value(int16_t(1));
            else v = Round(v, 0);
            if (v > Value(int16_t(0))) partExcess = partExcess + v;
        }
    }
    // Full-period excess stays unrounded until here, so 3.5 plus a part-period 2 gives 6.
    return RoundHalfUp(sumOrZero(*fullExcess, "excess") + partExcess, 0);
}

}  // namespace

Value GetKindergartenClassEnrollment(int32_t districtId, int32_t countyId, int32_t fiscalYear, int32_t periodId,
                                     int16_t mode) {
    return classEnrollment(kKindergarten, districtId, countyId, fiscalYear, periodId, mode);
}

Value GetGrades1to3ClassEnrollment(int32_t districtId, int32_t countyId, int32_t fiscalYear, int32_t periodId,
                                   int16_t mode) {
    return classEnrollment(kGrades1to3, districtId, countyId, fiscalYear, periodId, mode);
}

}  // namespace corvanta::calc
