#include "dialogs/logon_setup.h"

#include <functional>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/logon_afresh.h"
#include "core/settings.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

// The first row of a lookup on the shared connection; null when it has none.
std::unique_ptr<Recordset> firstRow(const std::string& sql, const std::vector<Value>& params) {
    auto rs = gAdoUtils().Conn().query(sql, params);
    if (rs->recordCount() < 1) return nullptr;
    rs->moveFirst();
    return rs;
}

// One statement of the set-up: a failure (a Null value, a failed lookup) skips it alone.
void step(const std::function<void()>& body) { ignoreErrors(body); }

}  // namespace

std::string logonContactListSql() {
    return "SELECT distinct qel_leas.COUNTY_name AS COUNTY, "
           "qel_leas.COUNTY_ID AS COUNTY_ID, "
           "contacts.id as id,CONTACTS.CONTACT, "
           "CONTACTS.SCHOOL_DISTRICT_ID, "
           "CONTACTS.PHONE, "
           "CONTACTS.FAX, "
           "CONTACTS.EMAIL, "
           "CONTACTS.SCHOOL_ID, "
           "CONTACTS.USER_GROUP "
           "FROM CONTACTS INNER JOIN qel_leas "
           "ON CONTACTS.COUNTY_ID = qel_leas.COUNTY_ID where CONTACTS.USER_GROUP = 3 OR CONTACTS.USER_GROUP = 4 "
           "ORDER BY CONTACTS.CONTACT";
}

std::string getDistrictName(const Value& districtId) {
    std::string name;
    trap("frmLogon", "getDistrictName", [&] {
        DataAccess da;
        auto rs = da.GetRecordset(
            "Select distinct School_district_name from qel_leas where school_district_id = ? and stat_type = 'OPEN'",
            gConnectString(), gAdoUtils().connection(), false, {districtId});
        if (rs->recordCount() > 0) {
            rs->moveFirst();
            name = CStr(rs->value("school_district_name"));
        }
    });
    return name;
}

void LogonSetup(Recordset& contact) {
    const auto col = [&contact](const char* name) { return contact.value(name); };

    // The logon starts where the same logon starts in a freshly started program: nothing of the
    // contact, LEA, form or record of the logon before survives (a school name, a fax or a SELPA
    // unit name of another user must never reach a file for the state); a Null of this contact,
    // or a lookup that finds nothing, leaves the field's default.
    startLogonAfresh(app());
    GlobalParam& g = app().gGlobalParam;

    // The contact's identity and LEA, field by field.
    step([&] { g.logonUserid = CLng(col("id")); });
    step([&] { g.Username = CStr(col("contact")); });
    step([&] { g.CountyName = CStr(col("COUNTY")); });
    step([&] { g.UserCountyName = CStr(col("COUNTY")); });
    step([&] { g.CountyID = CLng(col("COUNTY_ID")); });
    step([&] { g.DistrictID = CLng(col("SCHOOL_DISTRICT_ID")); });
    step([&] { g.UserGroup = CLng(col("USER_GROUP")); });
    step([&] { g.LogonUserGroup = CLng(col("USER_GROUP")); });
    step([&] { g.SchoolId = CLng(col("SCHOOL_ID")); });
    step([&] { g.UserPhone = CStr(col("PHONE")); });
    step([&] { g.UserFax = CStr(col("FAX")); });
    step([&] { g.UserEMail = CStr(col("EMAIL")); });
    step([&] { g.lnglogonCounty = CLng(col("COUNTY_ID")); });
    step([&] { g.lnglogonDistrict = CLng(col("SCHOOL_DISTRICT_ID")); });
    step([&] { g.lnglogonSchool = CLng(col("SCHOOL_ID")); });

    // The school's name: the first directory row of the school id decides, whatever its year or kind.
    step([&] {
        if (auto rs = firstRow("select school_name from qel_leas where school_id = ?", {col("school_id")}))
            g.EditSchoolName = CStr(rs->value(0));
    });

    g.bSelpaAu = false;
    g.bDifferentSelpaLocation = false;
    g.AURegion.clear();
    g.AuCountyId = 0;

    step([&] {
        switch (g.LogonUserGroup) {
        case 5:  // a SELPA: its own administrative-unit row
            if (auto rs = firstRow("select distinct selpa_AU_Region, school_district_name from qel_leas "
                                   " where school_district_id = ? and school_id = ?  and (lea_type = 5 ) ",
                                   {col("school_district_id"), col("school_id")})) {
                step([&] { g.AURegion = CStr(rs->value(0)); });
                g.bSelpaAu = true;
                step([&] { g.AuName = CStr(rs->value("school_district_name")); });
            }
            break;
        case 3:  // a district: home of a SELPA, or a member whose unit may lie in another county
            if (auto rs = firstRow("select distinct selpa_AU_Region from qel_leas "
                                   " where school_district_id = ?  and (lea_type = 5 ) ",
                                   {col("school_district_id")})) {
                step([&] { g.AURegion = CStr(rs->value(0)); });
                g.bSelpaAu = true;
            } else if (auto own = firstRow("select distinct selpa_AU_Region, au_county from qel_leas "
                                           " where school_district_id = ?  and lea_type = 3 ",
                                           {col("school_district_id")})) {
                step([&] { g.AURegion = CStr(own->value("selpa_AU_Region")); });
                step([&] {
                    const Value auCounty = own->value("au_county");
                    if (!auCounty.isNull() && CLng(auCounty) != g.CountyID) g.bDifferentSelpaLocation = true;
                });
            }
            break;
        case 2:  // a county office whose SELPA unit lies in another county
            if (auto rs = firstRow("select AU_COUNTY from qel_leas "
                                   " where COUNTY_ID = ? And Au_county <> ?  and (lea_type = 2 ) ",
                                   {col("COUNTY_ID"), col("COUNTY_ID")})) {
                step([&] { g.AuCountyId = CLng(rs->value("AU_COUNTY")); });
                g.bDifferentSelpaLocation = true;
            }
            break;
        default:
            break;
        }
    });

    // SELPA and county-auditor users have no prior-year P-2 correction: they work on the Annual,
    // in this logon alone; the settings and the next logon keep the Corrected P-2.
    step([&] {
        if (app().gPeriodSetting == "PY_P2" && (g.LogonUserGroup == 5 || g.LogonUserGroup == 7))
            setLogonPeriod(app(), "3", 3);
    });

    step([&] {
        g.UserDistrictName = g.DistrictID > 0 ? getDistrictName(Value(g.DistrictID)) : kCountySuperintendent;
    });
    step([&] { g.DistrictName = g.UserDistrictName; });
    step([&] {
        if (g.ReportPeriod <= 0) g.ReportPeriod = 1;
    });
    step([&] { getPeriodText(); });

    g.LogonCountyID = g.CountyID;
    g.LogonDistrictID = g.DistrictID;
    g.LogonCountyName = g.CountyName;
    g.LogonDistrictName = g.DistrictName;

    g.EditCounty = g.CountyID;
    g.EditDistrict = g.DistrictID;
    g.EditSchool = g.SchoolId;
    step([&] { g.EditContact = CStr(col("contact")); });
    g.EditDistrictName = g.DistrictName;
}

}  // namespace corvanta
