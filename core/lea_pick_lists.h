#pragma once
// The LEA pick lists of the record dialogs: the counties, districts, schools, SELPA units and
// ROC/Ps that fit the open form (gGlobalParam.FormNo), the user group and the current LEA of the
// global context. Each list is one query over the LEA directory QEL_LEAS (the form-29 tax list
// reads taxcoe or taxcoe1) with every value bound as a parameter.
//
// Every member answers a recordset the caller owns:
// - an open list (possibly without rows);
// - an unopened list, a recordset without fields (isOpened false), when no statement applies
//   or a step failed;
// - null for an empty list of getRS_DistrictsHE, HE2, NSCHS, getRS_SELPADistricts and getRS_SELPAAus.
// Connected lists stay attached to the shared connection; getRS_TaxCounties,
// getRS_DistrictsForROCP and getRS_SchoolForROCP answer detached lists.
#include <memory>
#include <string>

#include "engines/interface/recordset.h"
#include "engines/interface/value.h"

namespace corvanta {

// Fixed ids of the state's rules that the lists test.
namespace picklist {
inline constexpr int32_t kCourtOrderCounty = 41;        // form 22: court-order exceptions only
inline constexpr int32_t kSelpaDigits10CountyA = 36;    // form 89: units whose id begins with 10
inline constexpr int32_t kSelpaDigits10CountyB = 19;
inline constexpr int32_t kHighSchoolException = 2730133;  // always in the form-112 school list
}  // namespace picklist

inline bool isOpened(const Recordset& rs) { return rs.fieldCount() > 0; }

// county_id, county. A county argument is a number or the key text of a county list.
std::unique_ptr<Recordset> getRS_Counties();
// Form 29: countyid, COUNTY (taxcoe at P-1 and P-2, taxcoe1 otherwise); form 30: COUNTY_ID, COUNTY_Name.
std::unique_ptr<Recordset> getRS_TaxCounties();
// district_id, district, county_id of the county given; unopened without a county above 0.
std::unique_ptr<Recordset> getRS_Districts(const Value& vntCountyID);
// school_id, school_name of the current district: elementary and middle schools (form 111),
// high schools (form 112), continuation high schools (form 110). The county is not used.
std::unique_ptr<Recordset> getRS_DistrictsHE(const Value& vntCountyID = Value());
std::unique_ptr<Recordset> getRS_DistrictsHE2(const Value& vntCountyID = Value());
std::unique_ptr<Recordset> getRS_DistrictsNSCHS(const Value& vntCountyID = Value());
// SELPA_DISTRICT_ID, SELPA_DISTRICT_NAME, SELPA_SCHOOL_ID, HashedValue (and with
// blnAllocationOnly SELPA_AU_Region, SELPA_DistrictRegion) of the region.
std::unique_ptr<Recordset> getRS_SELPADistricts(const std::string& strSelpaRegion, bool blnAllocationOnly);
// SELPA_DISTRICT_ID, SELPA_AU_NAME, SELPA_SCHOOL_ID, HashedValue.
std::unique_ptr<Recordset> getRS_SELPAAus(const std::string& strSelpaRegion);
// school_district_id, school_district_name (and rocp for the small list of user group 2).
std::unique_ptr<Recordset> getRS_ROCPCounties(bool blnSmallOnly);
// district_id, district, county_id for forms 29 and 30.
std::unique_ptr<Recordset> getRS_DistrictsForCOETax(const Value& vntCountyID);
// school_district_id, school_district_name of the districts a ROC/P serves (forms 94, 95, 96).
std::unique_ptr<Recordset> getRS_DistrictsForROCP(const std::string& strRocpID, int16_t intFormNo);
// school_id, school_name of the district's schools that the ROC/P serves.
std::unique_ptr<Recordset> getRS_SchoolForROCP(const std::string& strDistrictID, const std::string& strRocpID);

}  // namespace corvanta
