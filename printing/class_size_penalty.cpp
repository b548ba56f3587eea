/*
 * Builds the texts of the class size penalty report, keyed by label name, from the class rows and
 * the small schools. The first loop over the two grade rules prints the lists and totals and
 * stores each rule's figures, which the last loop turns into the calculation blocks. Several
 * figures are read back from their printed text, so changing a format pattern or an asterisk
 * filler can change sums as well as looks.
 */
#include "printing/class_size_penalty.h"

#include <QString>
#include <algorithm>
#include <optional>

#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"

namespace corvanta::printing {

namespace {

const QString kNbsp(QChar(0xA0));
const char* const kCrLf = "\r\n";

// Text longer than the width becomes blanks instead of being cut: with width 5, "1,234" is printed
// but "12,345" leaves five blanks.
QString fit(const QString& text, int n) {
    if (text.isEmpty() || text.size() > n) return QString(n, QLatin1Char(' '));
    return text.rightJustified(n, QLatin1Char(' '));
}

QString fmt(const Value& v, const char* pattern) { return QString::fromStdString(Format(v, pattern)); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A printed number read back; nothing when the text is not a number (asterisks, blanks).
std::optional<double> readBack(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    double d = 0;
    if (t.isEmpty() || !parseNumber(t.toStdString(), d)) return std::nullopt;
    return d;
}

double number(const QString& text) {
    auto d = readBack(text);
    if (!d) throw VbError(vberr::TypeMismatch, "Type mismatch");
    return *d;
}

// One-digit and two-digit averages both fill six characters: five non-breaking spaces and one
// digit, or four and two.
QString averageColumn(const QString& a) { return QString(a.size() == 2 ? 4 : 5, QChar(0xA0)) + a; }

// The SQL sum: Null over no rows or only Null values.
struct Sum {
    // Missing inputs are skipped, not added as zero, so the sum stays Null until a first value
    // arrives; the total lines then print asterisks.
    Value v = Value::null();
    void add(const Value& x) {
        if (x.isNull() || x.isEmpty()) return;
        v = v.isNull() ? Value(CDbl(x)) : Value(CDbl(v) + CDbl(x));
    }
};

Value times(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull() || a.isEmpty() || b.isEmpty()) return Value::null();
    return Value(CDbl(a) * CDbl(b));
}

// Null and Empty answer false in both tests, so a class without an average is neither starred in
// the full-period list nor counted as over the limit.
bool above(const Value& v, double bound) { return !(v.isNull() || v.isEmpty()) && CDbl(v) > bound; }
bool below(const Value& v, double bound) { return !(v.isNull() || v.isEmpty()) && CDbl(v) < bound; }

// The limit is the class size beyond which pupils count as excess; kinder selects the label
// prefix, the rounding of the modified excess and some asterisk widths.
struct GradeRule {
    const char* grade;
    int limit;
    bool kinder;
};

struct LessList {
    QString text;
    double pupils = 0;
    int32_t modified = 0;
};

QString fullPeriodList(const std::vector<const ClassSizeRow*>& rows, const GradeRule& g) {
    QString out;
    for (const ClassSizeRow* r : rows) {
        const QString a = fmt(r->average, "#,##0"), n = fmt(r->classes, "#,##0");
        const Value total = times(r->average, r->classes);
        const Value approved = times(r->classes, Value(g.limit));
        const Value excess = total.isNull() || approved.isNull() ? Value::null()
                                                                 : Value(CDbl(total) - CDbl(approved));
        // With limit 30, two classes of 32 print total 64, approved 60 and excess 4; two classes
        // of 30 print total 60 and asterisks.
        const bool stars = below(r->average, g.limit + 1);
        out += averageColumn(a) + blanks(9) + fit(n, 5) + blanks(8) + fit(fmt(total, "#,##0"), 7) + blanks(5) +
               (stars ? QStringLiteral("*******") : fit(fmt(approved, "#,##0"), 7)) + blanks(5) +
               (stars ? QStringLiteral("*******") : fit(fmt(excess, "#,##0"), 7)) + kCrLf;
    }
    return out;
}

LessList lessThanFullList(const std::vector<const ClassSizeRow*>& rows, const GradeRule& g) {
    LessList list;
    for (const ClassSizeRow* r : rows) {
        // A missing figure aborts the whole list, which lets the caller's totals over the same
        // rows convert average and fraction without a test of their own.
        if (r->average.isNull() || r->classes.isNull() || r->fraction.isNull() || r->average.isEmpty() ||
            r->classes.isEmpty() || r->fraction.isEmpty())
            throw VbError(vberr::InvalidUseOfNull, "Invalid use of Null");
        const double avg = CDbl(r->average), classes = CDbl(r->classes), fraction = CDbl(r->fraction);
        const QString a = fmt(r->average, "#,##0"), n = fmt(r->classes, "#,##0");
        const QString x = fmt(Value((avg - g.limit) * classes), "#,##0");
        // Formatting and reading back rounds to two decimals first, so the test and roundings
        // below work on that figure.
        const double m2 = number(fmt(Value((avg - g.limit) * classes * fraction), "#,##0.00"));
        QString m;
        // A positive excess below one pupil counts as a whole one: average 31 against limit 30,
        // one class and fraction 0.25 give 0.25, printed as 1.
        if (m2 > 0 && m2 < 1) m = QStringLiteral("1");
        else if (g.kinder) m = fmt(RoundHalfUp(Value(m2), 1), "#,##0");
        else m = fmt(RoundHalfUp(Value(static_cast<double>(CLng(Value(m2)))), 0), "#,##0");

        // The printed figures are multiplied, not the stored ones: an average of 30.4 over two
        // classes adds 60 pupils, not 60.8.
        list.pupils += number(a) * number(n);
        const int32_t mi = CLng(Value(number(m)));
        // Negative figures of classes under the limit are left out, so they cannot offset the
        // excess of larger classes.
        if (mi > 0) {
            int32_t sum = 0;
            if (__builtin_add_overflow(list.modified, mi, &sum)) throw VbError(vberr::Overflow, "Overflow");
            list.modified = sum;
        }
        const bool stars = avg < g.limit + 1;
        // Both forms of the line end at the same position while the fraction takes four
        // characters: after the limit and its gap come 7+8+4+3+10 = 32 characters with figures and
        // 7+5+7+6+7 = 32 with asterisks. A gap changed in one form needs a matching change in the
        // other.
        list.text += averageColumn(a) + blanks(7) + fit(n, 5) + blanks(9) +
                     (stars ? QStringLiteral("**") : QString::number(g.limit)) + blanks(7) +
                     (stars ? QStringLiteral("*******") : fit(x, 7)) + (stars ? blanks(5) : blanks(8)) +
                     (stars ? QStringLiteral("*******") : fmt(r->fraction, "0.00")) + (stars ? blanks(6) : blanks(3)) +
                     (stars ? QStringLiteral("*******") : fit(m, 10)) + kCrLf;
    }
    return list;
}

QString column(const Value& sum, const char* pattern, const char* nullText) {
    return sum.isNull() ? QString::fromLatin1(nullText) : fmt(sum, pattern);
}

QString totalLine(const QString c[4], const int gaps[4], const int widths[4]) {
    QString s = kNbsp + kNbsp + QStringLiteral("Total");
    for (int i = 0; i < 4; ++i) s += blanks(gaps[i]) + fit(c[i], widths[i]);
    return s + kCrLf;
}

double orZero(const Value& v) { return v.isNull() ? 0.0 : CDbl(v); }

// Asterisks read back as nothing and count as zero beside a readable figure: "1,204" with
// "*******" gives 1,204, and asterisks on both sides give 0.
QString excessText(const QString& full, const QString& less) {
    const auto a = readBack(full), b = readBack(less);
    if (!a && !b) return QStringLiteral("0");
    return fmt(RoundHalfUp(Value(a.value_or(0) + b.value_or(0)), 1), "#,##0");
}

// Without classes the average prints as 0 instead of dividing by zero; 305 pupils in 10 classes
// print 30.5.
QString calculation(double classes, double pupils, const QString& fullExcess, const QString& lessExcess) {
    const QString average = classes == 0 ? QStringLiteral("0") : fmt(RoundHalfUp(Value(pupils / classes), 1), "#,##0.0");
    return QString(kCrLf) + fmt(Value(classes), "#,##0") + kCrLf + fmt(Value(pupils), "#,##0") + kCrLf + average +
           kCrLf + excessText(fullExcess, lessExcess) + kCrLf + kCrLf;
}

}  // namespace

std::string fitted(const std::string& text, int n) { return fit(QString::fromStdString(text), n).toStdString(); }

// Total and calculation labels are always in the map, but the list labels and lblSmallSchool only
// when they have rows, so a caller must expect absent keys.
std::map<std::string, std::string> classSizePenaltyTexts(const std::vector<ClassSizeRow>& rows,
                                                         const std::vector<SmallSchool>& smallSchools) {
    std::map<std::string, QString> out;

    if (!smallSchools.empty()) {
        QString s = QStringLiteral("Necessary Small Schools maintained by the district that are excluded from this report:") +
                    kCrLf + kCrLf;
        for (const auto& school : smallSchools)
            s += fmt(school.schoolId, "0000000") + " " + QString::fromStdString(textOf(school.name)) + kCrLf;
        out["lblSmallSchool"] = s;
    }

    // The rows of one list, in ascending order of average class size.
    auto listRows = [&](const char* grade, int fullPeriod) {
        // Holds pointers into the caller's rows, not copies. A fullPeriod of 0 selects the full
        // second period, 1 the shorter one.
        std::vector<const ClassSizeRow*> list;
        for (const auto& r : rows)
            if (QString::fromStdString(r.grade).compare(QLatin1String(grade), Qt::CaseInsensitive) == 0 &&
                r.fullPeriod == fullPeriod)
                list.push_back(&r);
        // Rows without an average come first and compare equal to each other, which keeps the
        // strict ordering the sort requires; ties stay in input order.
        std::stable_sort(list.begin(), list.end(), [](const ClassSizeRow* a, const ClassSizeRow* b) {
            if (a->average.isNull() || a->average.isEmpty()) return !(b->average.isNull() || b->average.isEmpty());
            if (b->average.isNull() || b->average.isEmpty()) return false;
            return CDbl(a->average) < CDbl(b->average);
        });
        return list;
    };

    const GradeRule kinder{"K", 33, true}, grades{"O", 30, false};
    struct GradeFigures {
        double fullClasses = 0, fullPupils = 0, lessClasses = 0, lessPupils = 0;
        QString fullExcess, lessExcess;
    };
    // Keyed by the addresses of the two rules above, so both loops must use those same objects.
    std::map<const GradeRule*, GradeFigures> figures;

    const int fullGaps[4] = {6, 5, 2, 2}, fullWidths[4] = {7, 10, 10, 10};
    const int lessGaps[4] = {4, 15, 2, 3}, lessWidths[4] = {7, 10, 10, 10};

    for (const GradeRule* g : {&kinder, &grades}) {
        const QString prefix = g->kinder ? QStringLiteral("lblKinder") : QStringLiteral("lblGrade");
        // Full second period: the list, then its total line.
        const auto full = listRows(g->grade, 0);
        if (!full.empty()) out[(prefix + "Full").toStdString()] = fullPeriodList(full, *g);
        Sum classes, pupils, approved, excess;
        for (const ClassSizeRow* r : full) {
            classes.add(r->classes);
            pupils.add(times(r->average, r->classes));
            // Classes and pupils count every row, approved and excess only those over the limit.
            // With limit 30, three classes of 29 and two of 32 give 5 classes, 151 pupils,
            // approved 60 and excess 4.
            if (above(r->average, g->limit)) {
                approved.add(times(Value(g->limit), r->classes));
                const Value t = times(r->average, r->classes), a = times(Value(g->limit), r->classes);
                excess.add(t.isNull() || a.isNull() ? Value::null() : Value(CDbl(t) - CDbl(a)));
            }
        }
        const char* shortStars = g->kinder ? "****" : "******";
        const QString c[4] = {column(classes.v, "#,##0", shortStars), column(pupils.v, "#,##0", shortStars),
                              column(approved.v, "#,##0", "*******"), column(excess.v, "#,##0", "*******")};
        out[(prefix + "FullTotal").toStdString()] = totalLine(c, fullGaps, fullWidths);
        figures[g].fullExcess = c[3];
        figures[g].fullClasses = orZero(classes.v);
        figures[g].fullPupils = orZero(pupils.v);

        // Less than the full second period: the list keeps the pupil and modified excess sums.
        const auto less = listRows(g->grade, 1);
        LessList list = lessThanFullList(less, *g);
        if (!less.empty()) out[(prefix + "Less").toStdString()] = list.text;
        Sum lessClasses, lessExcess, fract, modified;
        for (const ClassSizeRow* r : less) {
            lessClasses.add(r->classes);
            if (above(r->average, g->limit)) {
                lessExcess.add(Value((CDbl(r->average) - g->limit) * CDbl(r->classes)));
                fract.add(r->fraction);
                modified.add(Value((CDbl(r->average) - g->limit) * CDbl(r->classes) * CDbl(r->fraction)));
            }
        }
        // For the last column the unrounded sum only decides between asterisks and a figure; the
        // figure is the sum of the rounded line values.
        const QString l[4] = {
            column(lessClasses.v, "#,##0", g->kinder ? "******" : "*******"), column(lessExcess.v, "#,##0", "*******"),
            column(fract.v, "#,##0.00", "*******"),
            modified.v.isNull() ? QStringLiteral("*******") : fmt(Value(list.modified), "#,##0")};
        out[(prefix + "LessTotal").toStdString()] = totalLine(l, lessGaps, lessWidths);
        figures[g].lessExcess = l[3];
        figures[g].lessClasses = orZero(lessClasses.v);
        figures[g].lessPupils = list.pupils;
    }

    // Grades 4-8: pupils per full-time-equivalent teacher.
    Sum pupils48, teachers48;
    for (const auto& r : rows)
        if (QString::fromStdString(r.grade).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 && r.fullPeriod == 0) {
            // In these rows the average field supplies the pupils and the fraction field the
            // teachers, so 1,200 and 50 give a ratio of 24.0.
            pupils48.add(r.average);
            teachers48.add(r.fraction);
        }
    const double p48 = orZero(pupils48.v), t48 = orZero(teachers48.v);
    const QString ratio = t48 == 0 ? QStringLiteral("0.0") : fmt(RoundHalfUp(Value(p48 / t48), 1), "0.0");
    out["lblGrade48comp"] = QString(kCrLf) + fmt(Value(p48), "#,##0") + kCrLf + fmt(Value(t48), "#,##0.0") + kCrLf +
                            ratio + kCrLf + kCrLf;

    for (const GradeRule* g : {&kinder, &grades}) {
        const GradeFigures& f = figures[g];
        // The full-period pupils come from stored averages, the others from averages rounded for
        // printing.
        out[g->kinder ? "lblKinderComp" : "lblGradeComp"] =
            calculation(f.fullClasses + f.lessClasses, f.lessPupils + f.fullPupils, f.fullExcess, f.lessExcess);
    }

    std::map<std::string, std::string> result;
    for (const auto& [k, v] : out) result[k] = v.toStdString();
    return result;
}

}  // namespace corvanta::printing
