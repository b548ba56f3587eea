#pragma once
// The charter calculations by track and by funding type: the days-of-operation factors, the ADA
// adjustment worksheets by track, the general-purpose and categorical block grants by track, the
// unified charter block grant and the ADA adjustment worksheets of the block-grant and
// county-program charters. Each answers -1 (done, also for no rows) or 0 (failed in its trap).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

// Reached by four codes each; the variant follows the recordset's Source, never the code.
int16_t CalcCharterDaysOfOperationFactor(Recordset& rows, Params* params);
int16_t CalcCharterTrackAda(Recordset& rows, Params* params);
int16_t CalcCharterBlockGrantByTrack(Recordset& rows, Params* params);
int16_t CalcCharterCategoricalBlockGrantByTrack(Recordset& rows, Params* params);

int16_t CalcCharterBlockGrantUnified(Recordset& rows, Params* params);
int16_t CalcCharterAdaBlockGrantCoe(Recordset& rows, Params* params);
int16_t CalcCharterAdaBlockGrantEhs(Recordset& rows, Params* params);
int16_t CalcCharterAdaBlockGrantUnifiedResident(Recordset& rows, Params* params);
int16_t CalcCharterAdaCoeRevenueLimit(Recordset& rows, Params* params);

// The index of the first of `names` that the source text holds, compared with exact case, in the
// order given; none when it holds none of them.
inline std::optional<size_t> VariantOf(std::string_view source, std::initializer_list<std::string_view> names) {
    size_t i = 0;
    for (auto name : names) {
        if (source.find(name) != std::string_view::npos) return i;
        ++i;
    }
    return std::nullopt;
}

// The track suffixes of the per-track columns: none for track A, 1 to 4 for tracks B to E.
inline constexpr std::string_view kTrackSuffixes[] = {"", "1", "2", "3", "4"};
inline constexpr char kTrackLetters[] = {'A', 'B', 'C', 'D', 'E'};

}  // namespace corvanta::calc
