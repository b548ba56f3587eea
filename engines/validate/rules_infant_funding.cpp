// Infant funding of a SELPA administrative unit: the allocation rows must exist and agree with the
// saved entitlement row, the transfers must balance the allocated total, and a redistribution of
// units must be justified. Every figure is read from the database as saved.
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/error_rows.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

const TrapLabel kInfantTrap{"InfantFunding"};

constexpr ErrorLine kNoAllocation{"B", "1", "A", "E", "InSeSDC1", "Allocation"};
constexpr ErrorLine kTotal{"A", "5", "A", "E", "InAllocTotal", "Total"};
constexpr ErrorLine kJustification{"D", "1", "A", "E", "Justification", "Justification for redistribution of Units"};
constexpr ErrorLine kCertificated{"A", "6", "A", "E", "InDTSCert", "Certificated"};
constexpr ErrorLine kClassified{"A", "7", "A", "E", "InDTSClass", "Classified"};

// The six unit kinds of an allocation row, allocated and operated, of period P-1 or P-2.
constexpr const char* kUnitKinds[] = {"SDC1Se", "SDC2Se", "SDC1NSe", "SDC2Nse", "ResSplt", "DIS"};

std::string allocationUnits(const std::string& period, const char* suffix) {
    std::string sum;
    for (const char* kind : kUnitKinds) sum += (sum.empty() ? "" : "+") + period + "Alloc" + kind + suffix;
    return sum;
}

// The unit's rows: its own key, the values as query parameters.
constexpr const char* kKeyFilter =
    " WHERE school_district_id = ? AND school_id = ? AND county_id = ? AND fiscal_year = ? AND period_id = ?";

// The allocated and operated units of the main row differ in at least one of the four programs
// (a pair with a Null is no difference).
bool AllocatedDiffersFromOperated(const Recordset& rs) {
    static const std::pair<const char*, const char*> kPairs[] = {
        {"InAllocSDC1", "InOpSDC1"}, {"InAllocSDC2", "InOpSDC2"}, {"InAllocRs", "InOpRs"}, {"InAllocDIS", "InOpDIS"}};
    bool differs = false;
    for (const auto& [allocated, operated] : kPairs)
        differs = isTrue(ne(rs.value(allocated), rs.value(operated))) || differs;
    return differs;
}

std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::unique_ptr<Recordset> ValidateInfantFunding(Recordset& currentValues, Params*) {
    return Trapped(kInfantTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        auto db = OpenConnection();
        const std::vector<Value> key = {
            KeyValue(currentValues, "School_District_ID"), KeyValue(currentValues, "School_ID"),
            KeyValue(currentValues, "County_ID"), KeyValue(currentValues, "Fiscal_Year"),
            KeyValue(currentValues, "Period_ID")};
        const auto allocations = db->query(std::string("SELECT * FROM InfantFundingAllocation") + kKeyFilter, key);
        const auto main = db->query(std::string("SELECT * FROM InfantFunding") + kKeyFilter, key);
        const bool hasMain = !main->eof();
        auto mainValue = [&](const char* column) { return hasMain ? main->value(column) : Value(int32_t{0}); };
        // A total over no rows, or over rows each with a Null term, counts as 0.
        auto total = [&](const std::string& table, const std::string& expression, const std::string& extra = "") {
            return Nz(db->scalar("SELECT Sum(" + expression + ") FROM " + table + kKeyFilter + extra, key),
                      Value(int32_t{0}));
        };

        if (allocations->eof())
            RaiseError(errors, kNoAllocation, "Allocation must have at least one record", currentValues);

        const std::string period = isTrue(eq(currentValues.value("Period_ID"), Value(int32_t{1}))) ? "P1" : "P2";
        const Value operated = total("InfantFundingAllocation", allocationUnits(period, "Op"));
        if (CDec(operated) != CDec(mainValue("InOpTotal")))
            RaiseError(errors, kTotal,
                       "Sum of Operated Units of all records of Allocation must be equal to Total Operated of "
                       "Infant Funding",
                       currentValues);

        // Read from the main row itself: without one this fails and the trap ends the check.
        const bool redistributed = AllocatedDiffersFromOperated(*main);
        const Value justification = main->value("Justification");
        if (redistributed && !justification.isNull() && trimBlanks(textOf(justification)).empty())
            RaiseError(errors, kJustification, "Justification must be filled", currentValues);

        if (CDec(total("InfantFundingAllocation", "InDTSCert")) != CDec(mainValue("InDTSCert")))
            RaiseError(errors, kCertificated,
                       "Sum of DIS FTE Certificated Of Allocation must be equal to DIS FTE Certificated of Infant "
                       "Funding",
                       currentValues);
        if (CDec(total("InfantFundingAllocation", "InDTSClass")) != CDec(mainValue("InDTSClass")))
            RaiseError(errors, kClassified,
                       "Sum of DIS FTE Classified of Allocation must be equal to DIS FTE Classified of Infant Funding",
                       currentValues);

        const Value allocated = total("InfantFundingAllocation", allocationUnits(period, ""));
        const std::string transferUnits = "TrSDC1+TrSDC2+TrRs+TrDIS";
        const Value transferIn = total("InfantFundingTransfer", transferUnits, " AND TrType = 1");
        const Value transferOut = total("InfantFundingTransfer", transferUnits, " AND TrType = 2");
        if (isTrue(ne(mainValue("InAllocTotal") + (transferIn - transferOut), allocated)))
            RaiseError(errors, kTotal,
                       "Sum of Allocated Units (B-1 to B-6) of all records of allocation must be equal to Total "
                       "Allocated of Infant Funding + (Sum of Transfer In - Sum of Transfer Out) of all records of "
                       "Transfer",
                       currentValues);
    });
}

}  // namespace corvanta::validate
