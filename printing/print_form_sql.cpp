#include "printing/print_form_sql.h"

#include <QString>

#include "core/qt_text.h"
#include "engines/interface/vb_error.h"

namespace corvanta::printing {

namespace {


bool plainIdentifier(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The standard print query after its prefix, its key values bound. `typeCondition` stands before
// the directory's second district condition (the charter block grant's record type); `rocp` leaves
// out the school conditions of the data table (every school of the district prints).
BoundSql standardQuery(const std::string& prefix, const std::string& t, int32_t fy, int32_t county, int32_t period,
                       int32_t district, int32_t school, const BoundSql& typeCondition, bool rocp) {
    BoundSql s{prefix + t + ",qel_leas where qel_leas.fiscal_year = " + t + ".fiscal_year and" +
                   " qel_leas.school_district_id = ? and qel_leas.county_id = ? and " + t + ".fiscal_year = ? and " +
                   t + ".county_id = ? and period_id = ? and " + t + ".school_district_id = ?",
               {Value(district), Value(county), Value(fy), Value(county), Value(period), Value(district)}};
    if (!rocp) {
        s += {" and " + t + ".school_id = ?", {Value(school)}};
        s += typeCondition;
        s += {" and qel_leas.school_district_id = ?", {Value(district)}};
    }
    s += {" and qel_leas.school_id = ?", {Value(school)}};
    return s;
}

}  // namespace

std::string qualifiedDirectoryKeys() {
    return "qel_leas.fiscal_year as [qel_leas.fiscal_year],qel_leas.county_id as [qel_leas.county_id],"
           "qel_leas.school_district_id as [qel_leas.school_district_id],qel_leas.school_id as [qel_leas.school_id]";
}

BoundSql blockGrantRowsSQL(const std::string& t, int32_t type, bool withCease, int32_t fy, int32_t county,
                           int32_t period, int32_t district, int32_t school) {
    if (!plainIdentifier(t))
        throw VbError(3078, "The Microsoft Jet database engine cannot find the input table or query '" + t + "'.");
    const std::string prefix = std::string(withCease ? "select iif(Optionday=0,'No','Yes') as CEASE," : "select ") +
                               "*," + qualifiedDirectoryKeys() + " from ";
    return standardQuery(prefix, t, fy, county, period, district, school, {" and " + t + ".type = ?", {Value(type)}},
                         false);
}

BoundSql GetPrintFormSQL(std::string& formName, std::string& tableName, int32_t fy, int32_t county, int32_t period,
                         int32_t district, int32_t school, int16_t choice) {
    const std::string form = upperText(formName);
    if (form == "BRL_SD_CSP_NEW")
        return {"select DISTINCT SCHOOL_DISTRICT_ID,PERIOD_ID,FISCAL_YEAR,COUNTY_ID,SCHOOL_ID from BRL_SD_CSP_NEW WHERE"
                " fiscal_year = ? and county_id = ? and period_id = ? and school_district_id = ? and school_id = ?",
                {Value(fy), Value(county), Value(period), Value(district), Value(school)}};

    if (form == "ATTCSBGCOE" && choice == kChoiceAdaAllocation) formName = tableName = "ATTCSBGCOEADA";
    if (!plainIdentifier(tableName))
        throw VbError(3078, "The Microsoft Jet database engine cannot find the input table or query '" + tableName + "'.");
    const std::string& t = tableName;
    const std::string star = "*," + qualifiedDirectoryKeys() + " from ";
    const std::string plain = "select " + star;

    if (form == "ROCPSCHOOL") return standardQuery(plain, t, fy, county, period, district, school, {}, true);
    if (form == "SENPSLCI")
        return standardQuery(
            "select  iif(NpsNpaTypeID=0,'NPS','NPA') as NpsNpaTypeID ,  "
            " iif(UserAddedNpsNpa=-1, code || char(13) || Name || ' (User Added)', code || char(13) || Name) as Name ,"
            " iif(UserAddedLCI=-1, LCIName || ' (User Added)',LCIName)  || char(13) ||  LCIAddress || char(13) || "
            "LCICity || char(13) || LCIState || '  ' || LCIZip as LCIName   ," + star,
            t, fy, county, period, district, school, {}, false);
    if (form == "ATT_CS_BG_U")
        return standardQuery(plain, t, fy, county, period, district, school, {" and " + t + ".type = 1", {}}, false);
    if (form == "GATE")
        return standardQuery("select iif(GateParticipation=1, 'YES' , 'No') as GateParticipation ," + star, t, fy,
                             county, period, district, school, {}, false);
    if ((form == "ATTCSBGCOE" && choice == kChoiceForm) || form == "ATT_CS_RL")
        return standardQuery("select iif(OptionDay=1, 'Yes' , 'No') as CEASE," + star, t, fy, county, period,
                             district, school, {}, false);
    return standardQuery(plain, t, fy, county, period, district, school, {}, false);
}

}  // namespace corvanta::printing
