// The importing user's scope as the main window offers it: the LEAs of the LEA list of every
// category the logon may switch to, and for each of them the forms of that category's entry-screen
// list whose launcher tests hold. Built lazily: an LEA list is read once per category, a form tested once per
// LEA. Nothing here shows anything or opens a window.
#include <map>
#include <set>
#include <tuple>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"
#include "interchange/import_scope.h"
#include "mainwin/applicability.h"
#include "mainwin/launcher.h"
#include "mainwin/lea_lists.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/screen_dispatch.h"

namespace corvanta {

namespace {

using ScopeLeaKey = std::tuple<int32_t, int32_t, int32_t>;

// The LEA categories each logon group may switch to through the LEA menu: the user group of the
// LEA list and the catalogue category of the entry-screen list (attendance, revenue, charter
// attendance, taxes, SELPA).
struct ScopeCategory {
    int32_t userGroup;
    const char* code;
};
std::vector<ScopeCategory> categoriesOfLogon(int32_t logonGroup) {
    switch (logonGroup) {
        case 2: return {{2, "A"}, {2, "R"}, {3, "A"}, {3, "R"}, {4, "CA"}, {5, "S"}, {7, "T"}};
        case 3: return {{3, "A"}, {3, "R"}, {4, "CA"}, {5, "S"}};
        case 4: return {{4, "CA"}};
        case 5: return {{5, "S"}};
        case 7: return {{7, "T"}};
        case 8: return {{8, "A"}};
        default: return {};  // group 6 has no entry-screen category
    }
}

// One row of one LEA list: the context the launcher would work in and the row's texts.
struct ListedLea {
    GlobalParam context;
    std::string category;
    std::map<std::string, std::string> texts;  // upper-case column name: text
};

// A whole copy: CopyTo leaves the target's SELPA facts, which the LEA lists read.
GlobalParam wholeCopy(const GlobalParam& from) {
    GlobalParam to;
    from.CopyTo(to);
    to.bSelpaAu = from.bSelpaAu;
    to.bDifferentSelpaLocation = from.bDifferentSelpaLocation;
    to.AuCountyId = from.AuCountyId;
    return to;
}

std::string cellText(const Recordset& rs, const char* column) {
    if (!rs.hasField(column)) return {};
    const Value v = rs.value(column);
    return v.isNull() || v.isEmpty() ? std::string() : textOf(v);
}

class LauncherScope : public interchange::ImportScope {
public:
    explicit LauncherScope(const GlobalParam& own) : own_(wholeCopy(own)) {
        Database& db = gAdoUtils().Conn();
        priorYearP2_ = mainWindow() && mainWindow()->menus().checked("mnu_PY_P2");
        for (const ScopeCategory& category : categoriesOfLogon(own.LogonUserGroup)) {
            GlobalParam g = wholeCopy(own);
            g.UserGroup = category.userGroup;
            const BoundSql list = leaListQuery(g, own);
            for (auto rs = db.query(list.text, list.params); !rs->eof(); rs->moveNext()) {
                ListedLea lea;
                lea.context = wholeCopy(g);
                lea.category = category.code;
                // As the LEA list's move makes the row the current LEA.
                lea.context.CountyID = CLng(rs->value("COUNTY_ID"));
                lea.context.DistrictID = CLng(rs->value("DISTRICT_ID"));
                lea.context.SchoolId = CLng(rs->value("SCHOOL_ID"));
                const std::string type = cellText(*rs, "DISTRICT_TYPE");
                lea.context.DistrictType = category.userGroup == 3 ? type.substr(0, 4) : type;
                for (const char* c : {"DISTRICT_ID", "SCHOOL_ID", "SELPA_AU_REGION", "SELPA_ID", "SCHOOL_NAME", "DISTRICT_NAME"})
                    lea.texts[c] = cellText(*rs, c);
                leas_.emplace(ScopeLeaKey{lea.context.CountyID, lea.context.DistrictID, lea.context.SchoolId},
                              std::move(lea));
            }
        }
    }

    bool offersLea(int32_t county, int32_t district, int32_t school) override {
        return leas_.count({county, district, school}) > 0;
    }

    bool opensForm(int32_t county, int32_t district, int32_t school, int32_t formNo) override {
        const auto key = std::make_tuple(county, district, school, formNo);
        if (const auto it = opens_.find(key); it != opens_.end()) return it->second;
        bool opens = false;
        const auto [first, last] = leas_.equal_range({county, district, school});
        for (auto it = first; it != last && !opens; ++it) opens = launches(it->second, formNo);
        opens_[key] = opens;
        return opens;
    }

private:
    // The form is in the LEA's entry-screen list and the launcher's tests hold for it.
    bool launches(const ListedLea& lea, int32_t formNo) {
        GlobalParam g = wholeCopy(lea.context);
        Database& db = gAdoUtils().Conn();
        const Value name = db.scalar("SELECT f.FORM_NAME FROM KVR_TOLV_FORMS f WHERE" + entryFormsCondition(g, priorYearP2_) +
                                         entryFormsYearTest(db, g.ReportYear) +
                                         " and f.CATEGORY = ? and f.REPORTING_PERIOD like ? and f.FORM_NO = ?",
                                     {Value(lea.category), Value("%" + g.PeriodText + "%"), Value(formNo)});
        if (name.isNull() || name.isEmpty()) return false;
        g.formname = textOf(name);
        g.FormNo = formNo;
        g.GradeEditLow = 0;
        g.GradeEditHigh = 12;
        g.SmallDistrict = false;
        try {
            readDistrictFacts(g);
            DispatchInput in{upperName(g.formname), g, own_,
                             [&lea](const std::string& column) {
                                 const auto it = lea.texts.find(upperName(column));
                                 return it == lea.texts.end() ? std::string() : it->second;
                             },
                             nullptr};
            return entryScreenApplies(in);
        } catch (...) {
            return false;  // a test that cannot read the directory opens nothing
        }
    }

    GlobalParam own_;
    bool priorYearP2_ = false;
    std::multimap<ScopeLeaKey, ListedLea> leas_;
    std::map<std::tuple<int32_t, int32_t, int32_t, int32_t>, bool> opens_;
};

}  // namespace

void installImportScope() {
    interchange::setImportScopeMaker([](const GlobalParam& logon) -> std::unique_ptr<interchange::ImportScope> {
        // The main window's own context holds the logon LEA; the global context moves with its list.
        const MainWindow* w = mainWindow();
        GlobalParam own = wholeCopy(w ? w->GParam : logon);
        own.bSelpaAu = logon.bSelpaAu;
        own.bDifferentSelpaLocation = logon.bDifferentSelpaLocation;
        own.AuCountyId = logon.AuCountyId;
        own.LogonUserGroup = logon.LogonUserGroup;
        own.ReportYear = logon.ReportYear;
        own.ReportPeriod = logon.ReportPeriod;
        own.PeriodText = logon.PeriodText;
        return std::make_unique<LauncherScope>(own);
    });
}

}  // namespace corvanta
