#pragma once
// The global context: the logged-on user, the current LEA, fiscal year, period and form, the
// counters of the open form, the working mode and the database paths. One instance lives in
// app().gGlobalParam; every screen works on its own copy made with CopyTo.
#include <cstdint>
#include <string>

#include "engines/interface/value.h"

namespace corvanta {

class GlobalParam {
public:
    int32_t logonUserid = 0;
    int32_t UserGroup = 0;            // UserGroupCode of the LEA category in use
    int32_t LogonUserGroup = 0;       // UserGroupCode of the logged-on contact
    std::string Username;
    std::string CountyName;
    std::string UserCountyName;
    std::string DistrictName;
    std::string DistrictType;         // "ELEMENTARY", "HIGH", "UNIFIED" ...
    std::string ResDistrictType;
    std::string formname;             // table name of the open form, also its screen and engine code
    std::string FormDisplayName;
    std::string FormGroupName;
    int32_t ReportYear = 2003;        // fiscal year as its first calendar year
    int32_t ReportPeriod = 0;         // 1 P-1, 2 P-2, 3 Annual
    std::string PeriodText;
    int32_t CountyID = 0;
    int32_t DistrictID = 0;
    std::string FiscalYearText = "FY 2003-04";
    int32_t LogonCountyID = 0;
    int32_t LogonDistrictID = 0;
    std::string LogonCountyName;
    std::string LogonDistrictName;
    std::string LogonSchoolName;
    int32_t SchoolId = 0;
    int32_t RescountyId = 0;
    std::string ResCountyName;
    int32_t ReschdistId = 0;
    std::string ResDistName;
    std::string UserDistrictName;
    int32_t FormNo = 0;
    int16_t NumRecord = 0;
    int16_t NumError = 0;
    int16_t NumWarning = 0;
    Date EditCheckDate;               // the zero date (30 December 1899) when missing
    Date LastModifiedDate;
    int32_t CertKey = 0;
    std::string UserPhone;
    std::string UserFax;
    std::string UserEMail;
    std::string FormTitle;
    std::string FormDisplayTitle;
    int32_t LocCountyID = 0;
    int32_t EditCounty = 0;
    int32_t EditDistrict = 0;
    int32_t EditSchool = 0;
    std::string EditSchoolName;
    std::string EditDistrictName;
    std::string SchoolName;
    std::string EditContact;
    int16_t GradeEditLow = 0;
    int16_t GradeEditHigh = 0;
    std::string BasePath;             // folder under which the reconciliation database and Export lie
    int16_t SplRLAdj = 0;
    bool SmallDistrict = false;
    Date LastExportDate;
    Date LastImportDate;
    std::string PyReasonCode;
    std::string PyCorrectionNote;
    std::string PyFormsCorrected;
    bool AllCharterDistrict = false;
    int32_t RocpId = 0;
    int32_t RocpType = 0;
    bool SmallRocp = false;
    bool AttSdBlockRocp = false;
    bool AttCoeBlockRocp = false;
    int32_t CSPSequence = 0;
    std::string AURegion;
    bool ReconciliationMode = false;
    bool ForecastingMode = false;
    bool bSelpaAu = false;
    bool bDifferentSelpaLocation = false;
    int32_t AuCountyId = 0;
    std::string AuName;
    int32_t lnglogonCounty = 0;
    int32_t lnglogonDistrict = 0;
    int32_t lnglogonSchool = 0;

    // Copies every field into the target except CertKey (a screen computes its own) and the three
    // SELPA facts of the logon (bSelpaAu, bDifferentSelpaLocation, AuCountyId), which stay the target's.
    void CopyTo(GlobalParam& target) const;
    // The database file in use: ReconMDBFile in reconciliation mode, else RegMDBFile.
    std::string MDBFile() const;
    // The setting "Database", read anew on every call; default <program folder>/Data/QELLEA.db.
    std::string RegMDBFile() const;
    // BasePath + "/Data/QELLEA_Recon.db".
    std::string ReconMDBFile() const;
    // BasePath + "/Export/".
    std::string ExportPath() const;

    // Calls f(name, field) for every field in declaration order.
    template <class F> void forEachField(F&& f);
};

template <class F> void GlobalParam::forEachField(F&& f) {
    f("logonUserid", logonUserid); f("UserGroup", UserGroup); f("LogonUserGroup", LogonUserGroup);
    f("Username", Username); f("CountyName", CountyName); f("UserCountyName", UserCountyName);
    f("DistrictName", DistrictName); f("DistrictType", DistrictType); f("ResDistrictType", ResDistrictType);
    f("formname", formname); f("FormDisplayName", FormDisplayName); f("FormGroupName", FormGroupName);
    f("ReportYear", ReportYear); f("ReportPeriod", ReportPeriod); f("PeriodText", PeriodText);
    f("CountyID", CountyID); f("DistrictID", DistrictID); f("FiscalYearText", FiscalYearText);
    f("LogonCountyID", LogonCountyID); f("LogonDistrictID", LogonDistrictID);
    f("LogonCountyName", LogonCountyName); f("LogonDistrictName", LogonDistrictName);
    f("LogonSchoolName", LogonSchoolName); f("SchoolId", SchoolId); f("RescountyId", RescountyId);
    f("ResCountyName", ResCountyName); f("ReschdistId", ReschdistId); f("ResDistName", ResDistName);
    f("UserDistrictName", UserDistrictName); f("FormNo", FormNo); f("NumRecord", NumRecord);
    f("NumError", NumError); f("NumWarning", NumWarning); f("EditCheckDate", EditCheckDate);
    f("LastModifiedDate", LastModifiedDate); f("CertKey", CertKey); f("UserPhone", UserPhone);
    f("UserFax", UserFax); f("UserEMail", UserEMail); f("FormTitle", FormTitle);
    f("FormDisplayTitle", FormDisplayTitle); f("LocCountyID", LocCountyID); f("EditCounty", EditCounty);
    f("EditDistrict", EditDistrict); f("EditSchool", EditSchool); f("EditSchoolName", EditSchoolName);
    f("EditDistrictName", EditDistrictName); f("SchoolName", SchoolName); f("EditContact", EditContact);
    f("GradeEditLow", GradeEditLow); f("GradeEditHigh", GradeEditHigh); f("BasePath", BasePath);
    f("SplRLAdj", SplRLAdj); f("SmallDistrict", SmallDistrict); f("LastExportDate", LastExportDate);
    f("LastImportDate", LastImportDate); f("PyReasonCode", PyReasonCode);
    f("PyCorrectionNote", PyCorrectionNote); f("PyFormsCorrected", PyFormsCorrected);
    f("AllCharterDistrict", AllCharterDistrict); f("RocpId", RocpId); f("RocpType", RocpType);
    f("SmallRocp", SmallRocp); f("AttSdBlockRocp", AttSdBlockRocp); f("AttCoeBlockRocp", AttCoeBlockRocp);
    f("CSPSequence", CSPSequence); f("AURegion", AURegion); f("ReconciliationMode", ReconciliationMode);
    f("ForecastingMode", ForecastingMode); f("bSelpaAu", bSelpaAu);
    f("bDifferentSelpaLocation", bDifferentSelpaLocation); f("AuCountyId", AuCountyId); f("AuName", AuName);
    f("lnglogonCounty", lnglogonCounty); f("lnglogonDistrict", lnglogonDistrict);
    f("lnglogonSchool", lnglogonSchool);
}

}  // namespace corvanta
