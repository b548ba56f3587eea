// The general-purpose and the categorical block grant of a charter computed track by track: the
// state's rates on each track's funded ADA by grade span, and the reduction of each track's
// funding for the days it did not operate. One procedure each serves the four kinds of charter
// (elementary/high-school, unified, county-office and revenue-limit block grant), which read
// their own days-of-operation factor table.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/charter_track_calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/calc/tax_districts.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {

constexpr int kCents = 2;


std::string tracked(std::string_view stem, size_t track) { return std::string(stem) + std::string(kTrackSuffixes[track]); }
std::string lettered(std::string_view before, size_t track, std::string_view after) {
    return std::string(before) + kTrackLetters[track] + std::string(after);
}

// A grade span of the track rows: its ADA column, the Param rate that is copied into the rate
// column of the same name, the funding column and the funding's decimal places.
struct TrackSpan {
    std::string_view ada, rate, funding;
    int places;
};

constexpr std::array<TrackSpan, 4> kGrantSpans = {{
    {"GKto3", "BGPADAKto3", "TotGKto3Fund", kCents},
    {"G4to6ADA", "BGPADAG4to6", "TotG4to6", kCents},
    {"G7to8", "BGPADA7to8", "TotG7to8", kCents},
    {"G9to12", "BGPADA9to12", "TotG9to12", kCents},
}};

// The categorical grant keeps cents on K-3 only.
constexpr std::array<TrackSpan, 4> kCategoricalSpans = {{
    {"GKto3", "GPADAKto3", "TotGKto3Fund", kCents},
    {"G4to6ADA", "GPADAG4to6", "TotG4to6", kWholeDollars},
    {"G7to8", "GPADA7to8", "TotG7to8", kWholeDollars},
    {"G9to12", "GPADA9to12", "TotG9to12", kWholeDollars},
}};

// The rates of every track, the funding of each span and track, and each track's total; each
// value read back from the row as stored.
void writeTrackFunding(Recordset& row, Recordset& param, const std::array<TrackSpan, 4>& spans) {
    for (size_t t = 0; t < 5; ++t)
        for (const auto& s : spans) row.setValue(tracked(s.rate, t), param.value(s.rate));
    for (const auto& s : spans)
        for (size_t t = 0; t < 5; ++t)
            row.setValue(tracked(s.funding, t),
                         RoundHalfUp(row.value(tracked(s.ada, t)) * row.value(tracked(s.rate, t)), s.places));
    for (size_t t = 0; t < 5; ++t) {
        Value total = row.value(tracked(spans[0].funding, t));
        for (size_t i = 1; i < spans.size(); ++i) total = total + row.value(tracked(spans[i].funding, t));
        row.setValue(tracked("TotCatADAFund", t), total);
    }
}

Value trackAda(const Recordset& row, size_t t) {
    return row.value(tracked("GKto3", t)) + row.value(tracked("G4to6ADA", t)) + row.value(tracked("G7to8", t)) +
           row.value(tracked("G9to12", t));
}

// The charter's days-of-operation factor rows of the variant's table, for the LEA and period of
// the current row.
std::unique_ptr<Recordset> penaltyRows(CalcScope& scope, std::string_view table) {
    return Select(scope, "*", table, SelectLea(scope.rows()));
}

// ---------------------------------------------------------------------------------------------
// General-purpose block grant by track

struct GrantVariant {
    const char* penaltyTable;
    bool countyOffice;  // in-lieu tax from the charter's own in-lieu rows, no tax per ADA
};
constexpr GrantVariant kGrantVariants[] = {
    {"ADAPenaltyFactorEHS", false},
    {"ADAPenaltyFactorBGU", false},
    {"ADAPenaltyFactorBGCOE", true},
    {"ADAPenaltyFactorRL", false},
};

class TrackGrant {
public:
    void open(CalcScope& scope) {
        Recordset& entry = scope.rows();
        const auto variant = VariantOf(entry.source(), {"BlockGrantEHSTrack", "BlockGrantBGUTrack",
                                                        "BlockGrantBGCOETrack", "BlockGrantRLTrack"});
        year_ = KeyValue(entry.value("Fiscal_Year"));
        scope.stateParameters();
        inLieu_ = Select(scope, "sum(DistTotal) AS DistTOT", "InLieuPropTax", SelectLea(entry));
        if (!variant) throw DbError("the rows name no block grant track table");
        variant_ = kGrantVariants[*variant];
        penalty_ = penaltyRows(scope, variant_.penaltyTable);
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        Recordset& param = scope.stateParameters();
        writeTrackFunding(row, param, kGrantSpans);
        const Value tax = variant_.countyOffice ? kIntegerZero : taxPerAda(scope, row);
        // The unrounded in-lieu bounds of each track, from the ADA as seeded.
        std::array<Value, 5> capacity, grant;
        if (variant_.countyOffice) {
            row.setValue("taxperada", kIntegerZero);
            for (size_t t = 0; t < 5; ++t) row.setValue(lettered("Track", t, "CharterADA"), kIntegerZero);
        } else {
            row.setValue("taxperada", tax);
            for (size_t t = 0; t < 5; ++t) row.setValue(lettered("Track", t, "CharterADA"), trackAda(row, t));
            for (size_t t = 0; t < 5; ++t) {
                capacity[t] = trackAda(row, t) * tax;
                grant[t] = param.value("BGPADAKTO3") * row.value(tracked("GKto3", t)) +
                           param.value("BGPADAG4TO6") * row.value(tracked("G4to6ADA", t)) +
                           param.value("BGPADA7TO8") * row.value(tracked("G7to8", t)) +
                           param.value("BGPADA9TO12") * row.value(tracked("G9to12", t));
            }
        }
        Value inLieuSum{Decimal()};
        if (HasRow(*inLieu_) && !inLieu_->value(0).isNull()) inLieuSum = inLieu_->value(0);
        for (size_t t = 0; t < 5; ++t) {
            const std::string column = tracked("ActinLieuPropTax", t);
            if (variant_.countyOffice) row.setValue(column, inLieuSum);
            else
                row.setValue(column, RoundHalfUp(capacity[t] < grant[t] ? capacity[t] : grant[t], kWholeDollars));
        }
        // Never more in-lieu tax than the track's funding; a Null on either side changes nothing.
        for (size_t t = 0; t < 5; ++t) {
            const std::string column = tracked("ActinLieuPropTax", t);
            const Value funding = row.value(tracked("TotCatADAFund", t));
            const Value charged = row.value(column);
            if (!funding.isNull() && !charged.isNull() && !(funding > charged)) row.setValue(column, funding);
        }
        for (size_t t = 0; t < 5; ++t)
            row.setValue(tracked("TotStAidBG", t),
                         RoundHalfUp(row.value(tracked("TotCatADAFund", t)) - row.value(tracked("ActinLieuPropTax", t)),
                                     kWholeDollars));
        for (size_t t = 0; t < 5; ++t)
            row.setValue(lettered("Track", t, "175Adj"), penalty_->value(lettered("", t, "Penalty")));
        for (size_t t = 0; t < 5; ++t)
            row.setValue(lettered("Track", t, "175AdjBG"),
                         RoundHalfUp(row.value(tracked("TotStAidBG", t)) * row.value(lettered("Track", t, "175Adj")),
                                     kWholeDollars));
        row.setValue("GrandTotStAidBG", RoundHalfUp(sumOver(row, "175AdjBG"), kWholeDollars));
        for (size_t t = 0; t < 5; ++t)
            row.setValue(lettered("Track", t, "Tax"),
                         RoundHalfUp(row.value(tracked("ActinLieuPropTax", t)) * row.value(lettered("Track", t, "175Adj")),
                                     kWholeDollars));
        row.setValue("GrandTrackTax", sumOver(row, "Tax"));
    }

private:
    // The tax per ADA of the charter's tax district (its own or its paired one), school 0 of the
    // row's county; the Integer 0 without a Preload row.
    Value taxPerAda(CalcScope& scope, const Recordset& row) const {
        KeySelection sel;
        sel.andValue("Fiscal_Year", year_).and_("County_ID", row);
        sel.andValue("School_District_ID", TaxDistrictOf(KeyValue(row.value("School_District_ID"))));
        sel.andValue("School_ID", Value(0));
        auto preload = Select(scope, "*", "Preload", sel, "LEA_TYPE, ROP");
        return HasRow(*preload) ? preload->value("TaxPerADA") : kIntegerZero;
    }

    static Value sumOver(const Recordset& row, std::string_view after) {
        Value sum = row.value(lettered("Track", 0, after));
        for (size_t t = 1; t < 5; ++t) sum = sum + row.value(lettered("Track", t, after));
        return sum;
    }

    GrantVariant variant_{};
    Value year_;
    std::unique_ptr<Recordset> inLieu_, penalty_;
};

// ---------------------------------------------------------------------------------------------
// Categorical block grant by track

class TrackCategoricalGrant {
public:
    void open(CalcScope& scope) {
        // "Ehs" in mixed case: the spelling with which the charter batch opens that table.
        const auto variant = VariantOf(scope.rows().source(), {"CatBlkFundEhsTrack", "CatBlkFundBGUTrack",
                                                               "CatBlkFundBGCOETrack", "CatBlkFundRLTrack"});
        scope.stateParameters();
        if (!variant) throw DbError("the rows name no categorical block grant track table");
        penalty_ = penaltyRows(scope, kGrantVariants[*variant].penaltyTable);
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        writeTrackFunding(row, scope.stateParameters(), kCategoricalSpans);
        for (size_t t = 0; t < 5; ++t)
            row.setValue(lettered("Track", t, "175Adj"), penalty_->value(lettered("", t, "Penalty")));
        for (size_t t = 0; t < 5; ++t)
            row.setValue(lettered("Track", t, "175AdjBG"),
                         RoundHalfUp(row.value(lettered("Track", t, "175Adj")) * row.value(tracked("TotCatADAFund", t)),
                                     kWholeDollars));
        Value total = row.value("TrackA175AdjBG");
        for (size_t t = 1; t < 5; ++t) total = total + row.value(lettered("Track", t, "175AdjBG"));
        row.setValue("StTotCatBlkFund", RoundHalfUp(total, kWholeDollars));
    }

private:
    std::unique_ptr<Recordset> penalty_;
};

// The queries are made on the row current at the call, before the first row is sought.
template <class Grant>
int16_t runTrackGrant(Recordset& rows) {
    Grant grant;
    return RunCalculation(rows, {.before = {},
                                 .atEntry = [&grant](CalcScope& scope) { grant.open(scope); },
                                 .eachRow = [&grant](CalcScope& scope) { grant.row(scope); }});
}

}  // namespace

int16_t CalcCharterBlockGrantByTrack(Recordset& rows, Params*) { return runTrackGrant<TrackGrant>(rows); }

int16_t CalcCharterCategoricalBlockGrantByTrack(Recordset& rows, Params*) {
    return runTrackGrant<TrackCategoricalGrant>(rows);
}

}  // namespace corvanta::calc
