// The general-purpose block grant of a unified block-grant charter: the state's rate on its funded
// resident and non-resident ADA by grade span, the in-lieu property tax at its tax district's tax
// per ADA, the state aid that remains, and their reduction for days not operated, from its
// single-track penalty factor or else from its block grant by track.
#include <array>
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/charter_track_calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/calc/tax_districts.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {



// A grade span: the Param rate, the rate column, the funded ADA seeded from the two worksheets and
// the grant columns.
struct UnifiedSpan {
    std::string_view param, rate, residentAda, nonResidentAda, residentGrant, nonResidentGrant;
};
constexpr std::array<UnifiedSpan, 4> kSpans = {{
    {"BGPADAKTO3", "GKto3ADA", "GKto3R", "GKto3NR", "GKto3BGR", "GKto3BGNR"},
    {"BGPADAG4TO6", "G4to6ADA", "G4to6R", "G4to6NR", "G4to6BGR", "G4to6BGNR"},
    {"BGPADA7TO8", "G7to8ADA", "G7to8R", "G7to8NR", "G7to8BGR", "G7to8BGNR"},
    {"BGPADA9TO12", "G9to12ADA", "G9to12R", "G9to12NR", "G9to12BGR", "G9to12BGNR"},
}};

class UnifiedGrant {
public:
    void open(CalcScope& scope) {
        Recordset& first = scope.rows();
        year_ = KeyValue(first.value("Fiscal_Year"));
        scope.stateParameters();
        track_ = Select(scope, "*", "BlockGrantBGUTrack", SelectLea(first));
        KeySelection penalized = SelectLea(first);
        penalized.where += " AND SinglePenalty > 0";
        penalty_ = Select(scope, "*", "ADAPenaltyFactorBGU", penalized);
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        Recordset& param = scope.stateParameters();
        for (const auto& s : kSpans) row.setValue(s.rate, param.value(s.param));
        for (const auto& s : kSpans)
            row.setValue(s.residentGrant, RoundHalfUp(row.value(s.rate) * row.value(s.residentAda), kWholeDollars));
        row.setValue("TotBGR", sum(row, &UnifiedSpan::residentGrant));
        for (const auto& s : kSpans)
            row.setValue(s.nonResidentGrant,
                         RoundHalfUp(row.value(s.rate) * row.value(s.nonResidentAda), kWholeDollars));
        row.setValue("TotBGNR", sum(row, &UnifiedSpan::nonResidentGrant));
        row.setValue("TotBG", row.value("TotBGR") + row.value("TotBGNR"));

        row.setValue("TaxPerADA", taxPerAda(scope, row));
        Value ada = row.value(kSpans[0].residentAda);
        for (size_t i = 1; i < kSpans.size(); ++i) ada = ada + row.value(kSpans[i].residentAda);
        for (const auto& s : kSpans) ada = ada + row.value(s.nonResidentAda);
        row.setValue("TotalCharterADA", ada);
        const Value capacity = row.value("TotalCharterADA") * row.value("TaxPerADA");
        Value grant;
        bool first = true;
        for (auto ada : {&UnifiedSpan::residentAda, &UnifiedSpan::nonResidentAda})
            for (const auto& s : kSpans) {
                const Value product = param.value(s.param) * row.value(s.*ada);
                grant = first ? product : grant + product;
                first = false;
            }
        row.setValue("TotTax", RoundHalfUp(capacity < grant ? capacity : grant, kWholeDollars));
        // Never more in-lieu tax than the whole grant; a Null on either side changes nothing.
        const Value total = row.value("TotBG"), tax = row.value("TotTax");
        if (!total.isNull() && !tax.isNull() && !(total > tax)) row.setValue("TotTax", total);
        row.setValue("TotStAid", row.value("TotBG") - row.value("TotTax"));

        for (const char* f : {"TrackBlockGrant", "TrackInLieu", "AdjustedInlieu", "SinglePenaltyFactor"})
            row.setValue(f, kIntegerZero);
        // A single-track penalty takes precedence over the reductions by track.
        if (HasRow(*penalty_)) {
            const Value factor = penalty_->value("SinglePenalty");
            row.setValue("TrackBlockGrant", row.value("TotStAid") * factor);
            row.setValue("TrackInLieu", RoundHalfUp(row.value("TotTax") * factor, kWholeDollars));
            row.setValue("SinglePenaltyFactor", factor);
        } else if (HasRow(*track_)) {
            row.setValue("TrackBlockGrant", track_->value("GrandTotStAidBG"));
            row.setValue("TrackInLieu", track_->value("GrandTrackTax"));
        }
        row.setValue("TrackBlockGrant", RoundHalfUp(row.value("TrackBlockGrant"), kWholeDollars));
        row.setValue("AdjustedInlieu", row.value("TotTax") - row.value("TrackInLieu"));
        if (row.value("AdjustedInlieu") < kIntegerZero) row.setValue("AdjustedInlieu", kIntegerZero);
        row.setValue("STTotStAid", row.value("TotStAid") - row.value("TrackBlockGrant"));
        if (row.value("STTotStAid") < kIntegerZero) row.setValue("STTotStAid", kIntegerZero);
    }

private:
    static Value sum(const Recordset& row, std::string_view UnifiedSpan::*column) {
        Value total = row.value(kSpans[0].*column);
        for (size_t i = 1; i < kSpans.size(); ++i) total = total + row.value(kSpans[i].*column);
        return total;
    }

    // The tax per ADA of the charter's tax district, school 0 of the row's county; 0 without a
    // Preload row.
    Value taxPerAda(CalcScope& scope, const Recordset& row) const {
        KeySelection sel;
        sel.andValue("Fiscal_Year", year_).and_("County_ID", row);
        sel.andValue("School_District_ID", TaxDistrictOf(KeyValue(row.value("School_District_ID"))));
        sel.andValue("School_ID", Value(0));
        auto preload = Select(scope, "*", "Preload", sel, "LEA_TYPE, ROP");
        return HasRow(*preload) ? preload->value("TaxPerADA") : kIntegerZero;
    }

    Value year_;
    std::unique_ptr<Recordset> track_, penalty_;
};

}  // namespace

int16_t CalcCharterBlockGrantUnified(Recordset& rows, Params*) {
    UnifiedGrant grant;
    return RunCalculation(rows, {.before = [&grant](CalcScope& scope) { grant.open(scope); },
                                 .eachRow = [&grant](CalcScope& scope) { grant.row(scope); }});
}

}  // namespace corvanta::calc
