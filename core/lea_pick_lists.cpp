#include "core/lea_pick_lists.h"

#include <functional>
#include <optional>
#include <vector>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

using namespace picklist;

const GlobalParam& ctx() { return app().gGlobalParam; }

// One SELECT over the LEA directory (alias d), its conditions joined by AND, values bound.
struct Query {
    std::string columns;
    std::string from = "QEL_LEAS d";
    std::vector<std::string> where;
    std::vector<Value> params;
    std::string orderBy;

    Query(std::string cols) : columns(std::move(cols)) {}  // NOLINT
    Query& cond(std::string c) {
        where.push_back(std::move(c));
        return *this;
    }
    Query& cond(std::string c, Value v) {
        params.push_back(std::move(v));
        return cond(std::move(c));
    }
    Query& open() { return cond("d.STAT_TYPE = 'OPEN'"); }
    Query& year() { return cond("d.FISCAL_YEAR = ?", Value(ctx().ReportYear)); }
    Query& order(std::string by) {
        orderBy = std::move(by);
        return *this;
    }
    std::string text() const {
        std::string sql = "SELECT " + columns + " FROM " + from;
        for (size_t i = 0; i < where.size(); ++i) sql += (i ? " AND " : " WHERE ") + where[i];
        if (!orderBy.empty()) sql += " ORDER BY " + orderBy;
        return sql;
    }
};

// District ids whose text begins with the digits 10 are county-level ids.
constexpr char kNotDigits10[] = "Mid(d.SCHOOL_DISTRICT_ID,1,2) <> '10'";
constexpr char kDigits10[] = "Mid(d.SCHOOL_DISTRICT_ID,1,2) = '10'";
constexpr char kHashedValue[] = "Str(d.SCHOOL_DISTRICT_ID) || ':' || Str(d.SCHOOL_ID) AS HashedValue";
constexpr char kDistrictColumns[] =
    "DISTINCT d.SCHOOL_DISTRICT_ID AS district_id, d.SCHOOL_DISTRICT_NAME AS district, d.COUNTY_ID AS county_id";
constexpr char kRocpDistrictColumns[] =
    "DISTINCT d.SCHOOL_DISTRICT_ID AS school_district_id, d.SCHOOL_DISTRICT_NAME AS school_district_name";
constexpr char kSchoolColumns[] = "d.SCHOOL_ID AS school_id, d.SCHOOL_NAME AS school_name";
constexpr char kByDistrictName[] = "d.SCHOOL_DISTRICT_NAME";

// An id a caller passes as a number or as the key text of another list. Null and empty count
// as -1; a text that is no number matches no row (Null).
Value idArgument(const Value& v) {
    if (v.isNull() || v.isEmpty() || (v.isString() && v.str().empty())) return Value(int32_t{-1});
    if (v.isString()) {
        double d = 0;
        if (!parseNumber(v.str(), d)) return Value::null();
    }
    return Value(CLng(v));
}

Value idText(const std::string& text) { return idArgument(Value(text)); }

// The district-type condition of forms 50 and 25, taken from the current district type by exact case.
std::optional<std::string> districtTypeCondition() {
    const std::string& type = ctx().DistrictType;
    if (type == "ELEM" || type == "ELEMENTARY")
        return std::string("( d.DISTRICT_TYPE = 'ELEMENTARY' OR d.DISTRICT_TYPE = 'UNIFIED' )");
    if (type == "HIGH") return std::string("( d.DISTRICT_TYPE = 'HIGH' OR d.DISTRICT_TYPE = 'UNIFIED' )");
    return std::nullopt;
}

std::unique_ptr<Recordset> unopened() { return std::make_unique<Recordset>(); }

std::unique_ptr<Recordset> openConnected(const Query& q) { return gAdoUtils().openRecordset(q.text(), q.params); }

// A detached list through DataAccess, whose failures are reported as its own; on Ignore the
// caller receives the list unopened.
std::unique_ptr<Recordset> openDetached(const std::optional<Query>& q) {
    auto rs = unopened();
    trap("clsDataAccess", "GetRecordset", [&] {
        DataAccess da;
        rs = q ? da.GetRecordset(q->text(), gConnectString(), gAdoUtils().connection(), false, q->params)
               : da.GetRecordset(std::string(), gConnectString(), gAdoUtils().connection());
    });
    return rs;
}

enum class Kind { Connected, Detached };
enum class Errors { Ignored, Reported };

// The frame every member runs: compose the statement (none: the list stays unopened, except that
// a detached list still tries to open it and reports the failure), open it, and for the members
// that answer null, drop an empty list. Failing steps are skipped silently or reported by the
// central error handler under the member's name.
std::unique_ptr<Recordset> pickList(const char* member, Kind kind, Errors errors, bool nullWhenEmpty,
                                    const std::function<std::optional<Query>()>& compose) {
    auto rs = unopened();
    std::optional<Query> query;
    Trap t("modMain", member);
    auto step = [&](const std::function<void()>& body) {
        return errors == Errors::Reported ? t.step(body) : ignoreErrors(body);
    };
    step([&] { query = compose(); });
    if (t.left()) return rs;
    if (!query && kind == Kind::Connected) return rs;
    step([&] { rs = kind == Kind::Connected ? openConnected(*query) : openDetached(query); });
    if (t.left()) return rs;
    if (nullWhenEmpty && isOpened(*rs) && rs->recordCount() <= 0) return nullptr;
    return rs;
}

// The school lists of the current district (forms 110, 111, 112).
std::unique_ptr<Recordset> currentDistrictSchools(const char* member, bool exception2501, const char* typeCondition) {
    return pickList(member, Kind::Connected, Errors::Reported, true, [&] {
        Query q(kSchoolColumns);
        q.open()
            .cond("d.COUNTY_ID = ?", Value(ctx().CountyID))
            .cond("d.SCHOOL_DISTRICT_ID = ?", Value(ctx().DistrictID));
        if (exception2501) q.cond("d.EXCEPTION_SD_SCH_2501 = -1");
        q.cond("d.LEA_TYPE = 4").cond("d.CHARTER_ID = 'N'").cond(typeCondition);
        return std::optional<Query>(q.order("d.SCHOOL_NAME"));
    });
}

}  // namespace

std::unique_ptr<Recordset> getRS_Counties() {
    return pickList("getRS_Counties", Kind::Connected, Errors::Ignored, false, [] {
        Query q("DISTINCT d.COUNTY_ID AS county_id, d.COUNTY_NAME AS county");
        const int32_t form = ctx().FormNo;
        if (form == 25) {
            q.year().cond("d.LEA_TYPE = 2").cond("d.EXCEPTION_ATT_SUPP_LIST = -1").open();
        } else if (form == 22 && ctx().CountyID == kCourtOrderCounty) {
            q.year().cond("d.LEA_TYPE = 2").open().cond("d.COUNTY_ID = ?", Value(ctx().CountyID));
        } else if (form == 80) {
            q.cond("d.COUNTY_ID <> ?", Value(ctx().CountyID)).year().cond("d.LEA_TYPE = 2").open();
        } else {
            q.year().cond("d.LEA_TYPE = 2").open();
        }
        return std::optional<Query>(q);
    });
}

std::unique_ptr<Recordset> getRS_TaxCounties() {
    return pickList("getRS_TaxCounties", Kind::Detached, Errors::Reported, false, []() -> std::optional<Query> {
        const int32_t form = ctx().FormNo;
        if (form == 29) {
            // P-1 and P-2 look at the counties the current county disburses to, Annual at those it receives from.
            const bool disbursed = ctx().ReportPeriod == 1 || ctx().ReportPeriod == 2;
            Query q(disbursed ? "DISTINCT d.loc_county_id AS countyid, d.county_name AS COUNTY"
                              : "DISTINCT d.county_id AS countyid, d.county_name AS COUNTY");
            q.from = disbursed ? "taxcoe d" : "taxcoe1 d";
            q.cond(disbursed ? "d.county_id = ?" : "d.loc_county_id = ?", Value(ctx().CountyID));
            return q;
        }
        if (form == 30) {
            Query q("DISTINCT d.COUNTY_ID AS COUNTY_ID, d.COUNTY_NAME AS COUNTY_Name");
            return q.open().cond("d.LEA_TYPE = 2").cond("d.COUNTY_ID = ?", Value(ctx().CountyID));
        }
        return std::nullopt;
    });
}

std::unique_ptr<Recordset> getRS_Districts(const Value& vntCountyID) {
    return pickList("getRS_Districts", Kind::Connected, Errors::Ignored, false, [&]() -> std::optional<Query> {
        const Value county = idArgument(vntCountyID);
        if (!(county > Value(int32_t{0}))) return std::nullopt;
        Query q(kDistrictColumns);
        const int32_t form = ctx().FormNo;
        if (form == 22) {
            Query span("d.LOWEST_GRADE AS lowest_grade, d.HIGHEST_GRADE AS highest_grade");
            span.year()
                .cond("d.SCHOOL_ID = 0")
                .cond("d.COUNTY_ID = ?", Value(ctx().CountyID))
                .cond("d.SCHOOL_DISTRICT_ID = ?", Value(ctx().DistrictID))
                .open()
                .cond("d.LEA_TYPE = 3");
            auto current = openConnected(span);
            if (current->eof()) return std::nullopt;
            const Value low = current->value("lowest_grade");
            const Value high = current->value("highest_grade");
            if (low.isNull() || high.isNull()) return std::nullopt;
            q.cond("d.IS_BASIC_AID <> -1");
            if (ctx().CountyID == kCourtOrderCounty) q.cond("d.EXCEPTION_COURTORDER = -1");
            q.open()
                .cond("d.COUNTY_ID = ?", county)
                .cond("d.DISTRICT_TYPE IN ('ELEMENTARY', 'UNIFIED', 'HIGH')")
                .year()
                .cond("d.SCHOOL_ID = 0")
                .cond(kNotDigits10);
            // The two grade spans overlap, bounds included.
            q.cond("((d.LOWEST_GRADE BETWEEN ? AND ?) OR (d.HIGHEST_GRADE BETWEEN ? AND ?) "
                   "OR (? BETWEEN d.LOWEST_GRADE AND d.HIGHEST_GRADE) OR (? BETWEEN d.LOWEST_GRADE AND d.HIGHEST_GRADE))");
            q.params.insert(q.params.end(), {low, high, low, high, low, high});
            return q.order(kByDistrictName);
        }
        q.open().cond("d.COUNTY_ID = ?", county);
        if (form == 50) {
            q.cond("d.LEA_TYPE = 3").year().cond("d.SCHOOL_ID = 0").cond(kNotDigits10);
            if (auto type = districtTypeCondition()) q.cond(*type);
            return q.order(kByDistrictName);
        }
        if (form == 25) {
            q.cond("d.EXCEPTION_ATT_SUPP_LIST = -1 AND d.LEA_TYPE = 3 AND d.IS_BASIC_AID <> -1");
            if (auto type = districtTypeCondition()) q.cond(*type);
            return q.year().cond("d.SCHOOL_ID = 0").order(kByDistrictName);
        }
        if (form == 45) return q.year().cond("d.SCHOOL_ID <> -1").cond("d.LEA_TYPE IN (3, 2, 4)").order(kByDistrictName);
        if (form == 26) return q.cond("d.AdultEdCOEParticipation = -1");
        return q.year().cond("d.SCHOOL_ID = 0").cond("d.LEA_TYPE = 3").cond(kNotDigits10).order(kByDistrictName);
    });
}

std::unique_ptr<Recordset> getRS_DistrictsHE(const Value&) {
    return currentDistrictSchools(
        "getRS_DistrictsHE", true,
        "( d.DISTRICT_TYPE = 'ELEMENTARY' OR d.DISTRICT_TYPE = 'UNIFIED' ) AND "
        "(d.SCHL_TYPE = 'ELEMENTARY' or d.SCHL_TYPE = 'MIDDLE')");
}

std::unique_ptr<Recordset> getRS_DistrictsHE2(const Value&) {
    static const std::string type =
        "( d.DISTRICT_TYPE = 'HIGH' OR d.DISTRICT_TYPE = 'UNIFIED' ) AND "
        "(( d.SCHL_TYPE = 'HIGH SCHOOL' OR d.SCHL_TYPE = 'JUNIOR HIGH' or d.SCHL_TYPE = 'JUVENILE HALL' ) "
        "or d.SCHOOL_ID = " + std::to_string(kHighSchoolException) + " )";
    return currentDistrictSchools("getRS_DistrictsHE2", true, type.c_str());
}

std::unique_ptr<Recordset> getRS_DistrictsNSCHS(const Value&) {
    return currentDistrictSchools("getRS_DistrictsNSCHS", false,
                                  "( d.DISTRICT_TYPE = 'HIGH' OR d.DISTRICT_TYPE = 'UNIFIED' ) AND "
                                  "d.SCHL_TYPE = 'CONTINUATION'");
}

std::unique_ptr<Recordset> getRS_SELPADistricts(const std::string& strSelpaRegion, bool blnAllocationOnly) {
    return pickList("getRS_SELPADistricts", Kind::Connected, Errors::Reported, true, [&] {
        std::string columns = std::string("d.SCHOOL_DISTRICT_ID AS SELPA_DISTRICT_ID, ") +
                              "d.SCHOOL_DISTRICT_NAME AS SELPA_DISTRICT_NAME, d.SCHOOL_ID AS SELPA_SCHOOL_ID, " +
                              kHashedValue;
        if (blnAllocationOnly)
            columns += ", d.SELPA_AU_REGION AS SELPA_AU_Region, d.SELPA_DISTRICTREGION AS SELPA_DistrictRegion";
        Query q(columns);
        q.open().cond("d.SELPA_AU_REGION = ?", Value(strSelpaRegion));
        if (blnAllocationOnly) q.cond("d.AllocationProgram = -1");
        return std::optional<Query>(q.order(kByDistrictName));
    });
}

std::unique_ptr<Recordset> getRS_SELPAAus(const std::string& strSelpaRegion) {
    return pickList("getRS_SELPAAus", Kind::Connected, Errors::Reported, true, [&] {
        const int32_t form = ctx().FormNo;
        const bool ofCounty = form == 88 || form == 89;
        Query q(std::string("d.SCHOOL_DISTRICT_ID AS SELPA_DISTRICT_ID, ") +
                (ofCounty ? "d.SELPA_NAME" : "d.SCHOOL_DISTRICT_NAME") +
                " AS SELPA_AU_NAME, d.SCHOOL_ID AS SELPA_SCHOOL_ID, " + kHashedValue);
        q.open();
        if (ofCounty) {
            q.cond("(d.LEA_TYPE = 5 )")
                .cond("d.SELPA_AU_REGION IS NOT NULL")
                .cond("d.COUNTY_ID = ?", Value(ctx().CountyID))
                .year();
            const int32_t county = ctx().CountyID;
            if (form == 89 && (county == kSelpaDigits10CountyA || county == kSelpaDigits10CountyB)) q.cond(kDigits10);
        } else {
            q.cond("d.LEA_TYPE = 5").cond("d.SELPA_AU_REGION <> ?", Value(strSelpaRegion));
        }
        return std::optional<Query>(q.order(kByDistrictName));
    });
}

std::unique_ptr<Recordset> getRS_ROCPCounties(bool blnSmallOnly) {
    return pickList("getRS_ROCPCounties", Kind::Connected, Errors::Ignored, false, [&]() -> std::optional<Query> {
        const int32_t group = ctx().UserGroup;
        if (group != 2 && group != 3) return std::nullopt;
        if (blnSmallOnly && group == 2) {
            Query q(std::string(kRocpDistrictColumns) + ", d.ROCP AS rocp");
            return q.open()
                .cond("d.ROCP_TYPE = 1")
                .cond("d.LEA_TYPE = 6")
                .cond("d.ROCP_SMALL = 1")
                .cond("d.COUNTY_ID = ?", Value(ctx().CountyID))
                .year()
                .order(kByDistrictName);
        }
        Query q(kRocpDistrictColumns);
        q.open().cond("d.LEA_TYPE = 6");
        if (blnSmallOnly) q.cond("d.ROCP_SMALL = 1");
        return q.cond("d.COUNTY_ID = ?", Value(ctx().CountyID))
            .cond("d.SCHOOL_DISTRICT_ID = ?", Value(ctx().RocpId))
            .year()
            .order(kByDistrictName);
    });
}

std::unique_ptr<Recordset> getRS_DistrictsForCOETax(const Value& vntCountyID) {
    return pickList("getRS_DistrictsForCOETax", Kind::Connected, Errors::Ignored, false,
                    [&]() -> std::optional<Query> {
                        const int32_t form = ctx().FormNo;
                        if (form != 29 && form != 30) return std::nullopt;
                        Query q(kDistrictColumns);
                        // Form 30 lists the current county's own LEAs, whatever county is passed.
                        q.open()
                            .cond("d.COUNTY_ID = ?", form == 29 ? idArgument(vntCountyID) : Value(ctx().CountyID))
                            .year()
                            .cond("d.SCHOOL_ID = 0")
                            .cond(form == 29 ? "d.LEA_TYPE = 2" : "d.LEA_TYPE IN (2, 3)");
                        return q.order(kByDistrictName);
                    });
}

std::unique_ptr<Recordset> getRS_DistrictsForROCP(const std::string& strRocpID, int16_t intFormNo) {
    return pickList("getRS_DistrictsForROCP", Kind::Detached, Errors::Ignored, false, [&]() -> std::optional<Query> {
        const int32_t group = ctx().UserGroup;
        if ((intFormNo != 94 && intFormNo != 95 && intFormNo != 96) || (group != 2 && group != 3)) return std::nullopt;
        const Value rocp = idText(strRocpID);
        Query q(kRocpDistrictColumns);
        q.open();
        if (intFormNo == 94) {
            q.cond("d.ROCP = ?", rocp).year().cond("d.SCHOOL_ID = 0");
            if (group == 3) return q.cond("d.LEA_TYPE IN (3, 2)").order(kByDistrictName);
            return q.cond("d.COUNTY_ID = ?", Value(ctx().CountyID)).cond("d.LEA_TYPE = 2").order(kByDistrictName);
        }
        q.year().cond("d.SCHOOL_ID = 0").cond("d.COUNTY_ID = ?", Value(ctx().CountyID));
        // Form 95 of a district user: its own district only.
        if (intFormNo == 95 && group == 3) q.cond("d.SCHOOL_DISTRICT_ID = ?", Value(ctx().DistrictID));
        q.cond("d.ROCP_SMALL = 1").cond("d.LEA_TYPE = 3").cond("d.ROCP = ?", rocp);
        if (group == 2) q.order(kByDistrictName);
        return q;
    });
}

std::unique_ptr<Recordset> getRS_SchoolForROCP(const std::string& strDistrictID, const std::string& strRocpID) {
    return pickList("getRS_SchoolForROCP", Kind::Detached, Errors::Ignored, false, [&] {
        Query q(std::string("DISTINCT ") + kSchoolColumns);
        return std::optional<Query>(q.open()
                                        .cond("d.SCHOOL_DISTRICT_ID = ?", idText(strDistrictID))
                                        .year()
                                        .cond("d.LEA_TYPE = 4")
                                        .cond("d.CHARTER_ID = 'N'")
                                        .cond("d.ROCP = ?", idText(strRocpID))
                                        .order("d.SCHOOL_NAME"));
    });
}

}  // namespace corvanta
