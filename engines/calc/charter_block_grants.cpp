// The general-purpose block grant of a county-office charter and of an elementary/high-school
// charter: grade-span funding at the state's rates, the in-lieu property tax that offsets it, the
// state aid that remains and its days-of-operation reduction. The two differ only in where the
// in-lieu tax comes from and in the tables of the days-of-operation inputs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/calc/tax_districts.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


struct GrantSpan {
    std::string_view ada, rate, amount;
};

constexpr std::array<GrantSpan, 4> kSpans = {{
    {"GKto3", "BGPADAKto3", "TotGKto3Fund"},
    {"G4to6ADA", "BGPADAG4to6", "TotG4to6"},
    {"G7to8", "BGPADA7to8", "TotG7to8"},
    {"G9to12", "BGPADA9to12", "TotG9to12"},
}};

enum class InLieuSource { CharterAllocations, DistrictTaxPerAda };

struct GrantKind {
    InLieuSource inLieu;
    const char* trackTable;
    const char* penaltyTable;
};

constexpr GrantKind kCountyOffice{InLieuSource::CharterAllocations, "BlockGrantBGCOETrack", "ADAPenaltyFactorBGCOE"};
constexpr GrantKind kElementaryHigh{InLieuSource::DistrictTaxPerAda, "BlockGrantEHSTrack", "ADAPenaltyFactorEHS"};


// The in-lieu tax of an elementary/high-school charter row: its total ADA at the district's tax
// per ADA, or the unrounded funding at the year's rates when that is not more.
void districtInLieu(CalcScope& scope, Recordset& row, const Value& year) {
    KeySelection sel;
    sel.andValue("Fiscal_Year", year).and_("County_ID", row).andValue("School_District_ID",
                                                                       TaxDistrictOf(KeyValue(row.value("School_District_ID"))));
    sel.andValue("School_ID", Value(0));
    auto preload = Select(scope, "*", "Preload", sel, "LEA_TYPE, ROP");
    const Value tax = HasRow(*preload) ? preload->value("TaxPerADA") : kIntegerZero;
    row.setValue("TaxPerADA", tax);
    const Value ada = row.value("GKto3") + row.value("G4to6ADA") + row.value("G7to8") + row.value("G9to12");
    row.setValue("TotalCharterADA", ada);
    Recordset& param = scope.stateParameters();
    Value funding;
    for (size_t i = 0; i < kSpans.size(); ++i) {
        const Value product = param.value(kSpans[i].rate) * row.value(kSpans[i].ada);
        funding = i == 0 ? product : funding + product;
    }
    const Value inLieu = ada * tax;
    row.setValue("ActinLieuPropTax", inLieu < funding ? inLieu : funding);
}

int16_t runBlockGrant(Recordset& rows, const GrantKind& kind) {
    std::unique_ptr<Recordset> allocations, track, penalty;
    bool hasTrack = false, hasPenalty = false;
    Value year;
    return RunCalculation(
        rows,
        {.before = {},
         // Every row takes the in-lieu sum, penalty and track rows of the LEA current on entry.
         .atEntry =
             [&](CalcScope& scope) {
                 const KeySelection lea = SelectLea(scope.rows());
                 year = KeyValue(scope.rows().value("Fiscal_Year"));
                 scope.stateParameters();
                 if (kind.inLieu == InLieuSource::CharterAllocations)
                     allocations = Select(scope, "sum(DistTotal) AS DistTOT", "InLieuPropTax", lea);
                 track = Select(scope, "*", kind.trackTable, lea);
                 hasTrack = HasRow(*track);
                 KeySelection penalized = lea;
                 penalized.where += " AND SinglePenalty > 0";
                 penalty = Select(scope, "*", kind.penaltyTable, penalized);
                 hasPenalty = HasRow(*penalty);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 for (const GrantSpan& s : kSpans) row.setValue(s.rate, param.value(s.rate));
                 for (const GrantSpan& s : kSpans)
                     row.setValue(s.amount, RoundHalfUp(row.value(s.rate) * row.value(s.ada), kWholeDollars));
                 row.setValue("TotCatADAFund", row.value("TotGKto3Fund") + row.value("TotG4to6") +
                                                   row.value("TotG7to8") + row.value("TotG9to12"));
                 if (kind.inLieu == InLieuSource::CharterAllocations) {
                     const Value sum = allocations->value("DistTOT");
                     row.setValue("ActinLieuPropTax", sum.isNull() ? kIntegerZero : sum);
                 } else {
                     districtInLieu(scope, row, year);
                 }
                 row.setValue("ActinLieuPropTax", RoundHalfUp(row.value("ActinLieuPropTax"), kWholeDollars));
                 // Never more in-lieu tax than funding; a Null funding is left alone.
                 if (row.value("TotCatADAFund") <= row.value("ActinLieuPropTax"))
                     row.setValue("ActinLieuPropTax", row.value("TotCatADAFund"));
                 row.setValue("TotStAidBG", row.value("TotCatADAFund") - row.value("ActinLieuPropTax"));
                 for (const char* f : {"TrackBlockGrant", "TrackInLieu", "AdjustedInlieu", "SinglePenaltyFactor"})
                     row.setValue(f, kIntegerZero);
                 // A single-track penalty takes precedence over the track-by-track reduction.
                 if (hasPenalty) {
                     const Value factor = penalty->value("SinglePenalty");
                     row.setValue("TrackBlockGrant", factor * row.value("TotStAidBG"));
                     row.setValue("TrackInLieu", RoundHalfUp(factor * row.value("ActinLieuPropTax"), kWholeDollars));
                     row.setValue("SinglePenaltyFactor", factor);
                 } else if (hasTrack) {
                     row.setValue("TrackBlockGrant", track->value("GrandTotStAidBG"));
                     row.setValue("TrackInLieu", track->value("GrandTrackTax"));
                 }
                 row.setValue("TrackBlockGrant", RoundHalfUp(row.value("TrackBlockGrant"), kWholeDollars));
                 row.setValue("AdjustedInlieu", row.value("ActinLieuPropTax") - row.value("TrackInLieu"));
                 if (row.value("AdjustedInlieu") < kIntegerZero) row.setValue("AdjustedInlieu", kIntegerZero);
                 row.setValue("STTotStAid", row.value("TotStAidBG") - row.value("TrackBlockGrant"));
                 if (row.value("STTotStAid") < kIntegerZero) row.setValue("STTotStAid", kIntegerZero);
             }});
}

}  // namespace

int16_t CalcCharterBlockGrantCoe(Recordset& rows, Params*) { return runBlockGrant(rows, kCountyOffice); }

int16_t CalcCharterBlockGrantEhs(Recordset& rows, Params*) { return runBlockGrant(rows, kElementaryHigh); }

}  // namespace corvanta::calc
