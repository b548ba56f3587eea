// The seeds of the calculation step (batch/seeds.h). Every seed deletes the LEA's rows of the
// result table for the report year and period and inserts fresh ones with one INSERT ... SELECT
// that joins the LEA's directory row (A) to its source rows (b); the engine reads the selection
// text and recognises the calculation's variant by the table name spelled in it, so the texts keep
// the table codes exactly as the sequence passes them. The keys are bound: one text per table.
#include "batch/seeds.h"

#include <array>
#include <map>
#include <vector>

#include "batch/batch_window.h"
#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

namespace corvanta::batch {

namespace {


// The column and select lists.
constexpr const char* kPlainColumns = " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name )";
constexpr const char* kPlainSelect = "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, School_Name";
constexpr const char* kPlainSelectA =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, a.School_Name";
constexpr const char* kTrackColumns =
    " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name, GKto3,G4to6ADA,G7to8,G9to12,"
    "GKto31,G4to6ADA1,G7to81,G9to121,GKto32,G4to6ADA2,G7to82,G9to122,GKto33,G4to6ADA3,G7to83,G9to123,GKto34,G4to6ADA4,"
    "G7to84,G9to124 )";
constexpr const char* kTrackSelect =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, a.School_Name,"
    "(GKinderADA+GG1to3ADA) as GKto3,GG4to6ADA,GG7to8ADA,GG9to12ADA,(GKinderADA1+GG1to3ADA1) as GKto31,GG4to6ADA1,"
    "GG7to8ADA1,GG9to12ADA1,(GKinderADA2+GG1to3ADA2) as GKto32,GG4to6ADA2,GG7to8ADA2,GG9to12ADA2,"
    "(GKinderADA3+GG1to3ADA3) as GKto33,GG4to6ADA3,GG7to8ADA3,GG9to12ADA3,(GKinderADA4+GG1to3ADA4) as GKto34,"
    "GG4to6ADA4,GG7to8ADA4,GG9to12ADA4";
// The non-resident worksheet keeps each row's district of residence: its calculation finds the
// row's own form row by it, and the rows would otherwise be alike.
constexpr const char* kNonResidentColumns =
    " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID )";
constexpr const char* kNonResidentSelect =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, School_Name, b.RES_COUNTY_ID, "
    "b.RES_SCHOOL_DISTRICT_ID";
constexpr const char* kResidenceColumns =
    " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name,res_County_ID, "
    "res_School_District_ID,Res_County_Name, Res_School_District_Name )";
constexpr const char* kResidenceSelect =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, a.School_Name,res_County_ID, "
    "res_School_District_ID,Res_County_Name, Res_School_District_Name";
// The county-program worksheet names its residence names as its source does.
constexpr const char* kCountyProgramColumns =
    " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name,res_County_ID, "
    "res_School_District_ID,resCountyname, resSchoolDistname )";
constexpr const char* kCountyProgramSelect =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, a.School_Name,res_County_ID, "
    "res_School_District_ID,resCountyname, resSchoolDistname";
constexpr const char* kInLieuColumns =
    " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name,res_school_district_id,"
    "res_county_id,res_county_name,res_school_district_name)";
// The allocation rows carry their residence's names as the allocation screen wrote them.
constexpr const char* kInLieuSelect =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, a.School_Name,"
    "b.res_school_district_id,b.res_county_id,res_county_name,res_school_district_name";
constexpr const char* kGrantColumns =
    " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name, GKto3,G4to6ADA,G7to8,G9to12 )";
constexpr const char* kGrantSelect =
    "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, a.School_Name,"
    "(GKinderADA+GG1to3ADA) as GKto3,GG4to6ADA,GG7to8ADA,GG9to12ADA";

// The conditions (line 4).
constexpr const char* kOpen = "where a.stat_type='OPEN' and a.Charter_ID = 'Y'";
constexpr const char* kUnifiedDays = "where form_no=45 and type = 2 and a.stat_type='OPEN' and a.Charter_ID = 'Y'";
constexpr const char* kEhsDays = "where form_no=43 and type = 2 and a.stat_type='OPEN' and a.Charter_ID = 'Y'";
constexpr const char* kEhsAda = "where form_no=43 and type = 1 and a.stat_type='OPEN' and a.Charter_ID = 'Y'";
constexpr const char* kUnifiedResident = "where form_no=45 and type = 1 and a.stat_type='OPEN' and a.Charter_ID = 'Y'";
constexpr const char* kUnifiedNonResident = "where form_no=45 and type = 11 and a.stat_type='OPEN' and a.Charter_ID = 'Y'";

struct PatternSeed {
    const char* columns;
    const char* select;
    const char* source;
    const char* condition;
};

// The seeds that follow the pattern unchanged, by step number.
const std::map<int16_t, PatternSeed>& patternSeeds() {
    static const std::map<int16_t, PatternSeed> seeds = {
        // Days-of-operation factors and ADA by track.
        {300, {kPlainColumns, kPlainSelect, "ATT_CS_BG_U", kUnifiedDays}},
        {301, {kPlainColumns, kPlainSelect, "ATT_CS_BG_U", kEhsDays}},
        {302, {kPlainColumns, kPlainSelect, "ATT_CS_RL", kOpen}},
        {303, {kPlainColumns, kPlainSelectA, "AttCsBgCoe", kOpen}},
        {304, {kPlainColumns, kPlainSelect, "ATT_CS_BG_U", kEhsDays}},
        {305, {kPlainColumns, kPlainSelect, "ATT_CS_BG_U", kUnifiedDays}},
        {306, {kPlainColumns, kPlainSelect, "ATT_CS_RL", kOpen}},
        {307, {kPlainColumns, kPlainSelectA, "AttCsBgCoe", kOpen}},
        // Block grants and categorical block grants by track, from the ADA by track.
        {308, {kTrackColumns, kTrackSelect, "ADATrackEHS", kOpen}},
        {309, {kTrackColumns, kTrackSelect, "ADATrackBGU", kOpen}},
        {310, {kTrackColumns, kTrackSelect, "ADATrackBGCOE", kOpen}},
        {312, {kTrackColumns, kTrackSelect, "ADATrackEHS", kOpen}},
        {313, {kTrackColumns, kTrackSelect, "ADATrackBGU", kOpen}},
        {315, {kTrackColumns, kTrackSelect, "ADATrackBGCOE", kOpen}},
        // ADA adjustment worksheets.
        {54, {kPlainColumns, kPlainSelect, "ATT_CS_BG_U", kEhsAda}},
        {60, {kPlainColumns, kPlainSelect, "ATT_CS_BG_U", kUnifiedResident}},
        {69, {kNonResidentColumns, kNonResidentSelect, "ATT_CS_BG_U", kUnifiedNonResident}},
        {11, {kPlainColumns, kPlainSelect, "ATT_CS_RL", kOpen}},
        {12, {kPlainColumns, kPlainSelect, "ATT_CS_RL", kOpen}},
        {53, {kPlainColumns, kPlainSelectA, "AttCsBgCoe", kOpen}},
        {71, {kResidenceColumns, kResidenceSelect, "AttCsBgCoeAda", kOpen}},
        {317, {kResidenceColumns, kResidenceSelect, "cs_ba", kOpen}},
        {74, {kCountyProgramColumns, kCountyProgramSelect, "AttCoeCHCcSe", kOpen}},
        // Funding.
        {75, {kInLieuColumns, kInLieuSelect, "AttCsBgCoeAda", kOpen}},
        {4, {kGrantColumns, kGrantSelect, "ADACoe", kOpen}},
        {8, {kGrantColumns, kGrantSelect, "ADACoe", kOpen}},
        {18, {kGrantColumns, kGrantSelect, "ADAEhs", kOpen}},
        {3, {kGrantColumns, kGrantSelect, "ADAEhs", kOpen}},
    };
    return seeds;
}

// The 44 program columns of the county-program form, elementary before high, each key "A-n" in order.
constexpr std::array<const char*, 22> kCountyPrograms = {
    "CountySchoolTuitionFund#",   "JuvenileHallsHomesCamps#",  "CountyGroupHomeInstitutionPupils#",
    "CommunitySchoolsPupils#1",   "CommunitySchoolsPupils#2",  "CommunitySchoolsPupils#3",
    "OpportunitySchools#",        "SpecializedSchools#",       "TechAGNationalResource#",
    "ADAStudentsCalSafe#",        "MandatoryExpelledPupils#",  "AllOtherPupils#",
    "Th5hourADA#1",               "Th6hourADA#1",              "Th5hourADA#2",
    "Th6hourADA#2",               "ROCP#",                     "AdultsCorrectionalFacilities#",
    "HandicappedAdults#",         "Adults#",                   "ADAIncludedROCP#",
    "ADAIncludedAdults#",
};

struct Keys {
    int32_t Y, P, C, D, S;
};

Keys keysOf(const StepArgs& a) {
    const GlobalParam& g = app().gGlobalParam;
    return {g.ReportYear, g.ReportPeriod, g.CountyID, a.lngDistId, a.lngSchoolId};
}

// A statement part with its parameters: the seeds bind the LEA's keys, so that each seed's text
// is the same for every LEA and its statement is prepared once per run.
// The LEA's rows of the year and period: of the charter, or (district steps) of the whole district.
BoundSql conditionsOf(const Keys& k, bool district) {
    BoundSql b{"?  AND Period_ID=  ? AND County_ID=? AND School_District_ID= ?", {Value(k.Y), Value(k.P), Value(k.C), Value(k.D)}};
    if (!district) b += BoundSql{" and school_id = ?", {Value(k.S)}};
    return b;
}
BoundSql scopeOf(const Keys& k, bool district) {
    BoundSql b{" WHERE Fiscal_Year=", {}};
    return b += conditionsOf(k, district);
}
BoundSql keyTerms(const Keys& k, bool district, const char* period = " AND PERIOD_ID = ") {
    BoundSql b{std::string(" AND A.FISCAL_YEAR = ?") + period + "? AND A.SCHOOL_DISTRICT_ID = ? AND A.COUNTY_ID = ?",
            {Value(k.Y), Value(k.P), Value(k.D), Value(k.C)}};
    if (!district) b += BoundSql{" and a.school_id = ?", {Value(k.S)}};
    return b;
}
// Deletes the LEA's rows of the table; the result of a seed that inserted `rows`.
SeedResult cleared(Database& db, const std::string& table, const Keys& k, bool district) {
    const BoundSql scope = scopeOf(k, district);
    db.execute("DELETE FROM " + table + scope.text, scope.params);
    return {{"SELECT * FROM " + table + scope.text, scope.params}, scope, 0};
}
long insert(Database& db, const std::string& head, const BoundSql& terms) {
    return db.execute(head + terms.text, terms.params);
}
std::string joinOf(const std::string& source, const char* on = "a.SCHOOL_ID = b.SCHOOL_ID") {
    return "FROM QEL_LEAS as A INNER JOIN " + source + " as b ON (" + on + " and A.Fiscal_Year = B.Fiscal_Year)";
}

std::string patternSource(const PatternSeed& s) { return joinOf(s.source) + "\r" + s.condition + "\r"; }

SeedResult pattern(Database& db, const StepArgs& a, const PatternSeed& s) {
    const Keys k = keysOf(a);
    SeedResult seed = cleared(db, a.MyTable, k, false);
    seed.rows = insert(db, "INSERT INTO " + a.MyTable + s.columns + "\r" + s.select + "\r" + patternSource(s),
                       keyTerms(k, false));
    return seed;
}

// Steps 51 (WsCsBg, resident and non-resident ADA apart) and 34 (CatBlkFund, their sum): from the
// charter's resident rows, its non-resident rows, or every pair of the two.
SeedResult unifiedGrant(Database& db, const StepArgs& a) {
    const Keys k = keysOf(a);
    SeedResult seed = cleared(db, a.MyTable, k, false);
    const BoundSql conditions = conditionsOf(k, false);
    const int32_t resident =
        CLng(db.scalar("SELECT count(*) FROM ADABguR WHERE Fiscal_Year=" + conditions.text, conditions.params));
    const int32_t nonResident =
        CLng(db.scalar("SELECT count(*) FROM ADABguNR WHERE Fiscal_Year=" + conditions.text, conditions.params));
    const bool catBlk = a.Intfrmno == 34;
    enum { ResidentOnly, NonResidentOnly, Both } which = resident > 0 && nonResident <= 0   ? ResidentOnly
                                                         : nonResident > 0 && resident <= 0 ? NonResidentOnly
                                                                                            : Both;
    std::string columns, ada, join;
    const std::string residentJoin =
        "INNER JOIN ADABguR as b ON (a.SCHOOL_ID = b.SCHOOL_ID and A.Fiscal_Year = B.Fiscal_Year))";
    if (catBlk) {
        columns = " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name, GKto3,G4to6ADA,G7to8,G9to12 )";
        ada = which == Both ? "(b.GKinderADA+b.GG1to3ADA+c.GKinderADA+C.GG1to3ADA) as GKto3R, (b.GG4to6ADA+c.GG4to6ADA) "
                              "as G4to6,(b.GG7to8ADA+c.GG7to8ADA) as G7to8,(b.GG9to12ADA+c.GG9to12ADA) as G9to12"
                            : "(b.GKinderADA+b.GG1to3ADA) as GKto3R, (b.GG4to6ADA) as G4to6,(b.GG7to8ADA) as G7to8,"
                              "(b.GG9to12ADA) as G9to12";
    } else if (which == Both) {
        columns = " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name, GKto3R,G4to6R,G7to8R,"
                  "G9to12R,GKto3NR,G4to6NR,G7to8NR,G9to12NR )";
        ada = "(b.GKinderADA+b.GG1to3ADA) as GKto3R, b.GG4to6ADA,b.GG7to8ADA,b.GG9to12ADA,\r"
              "(c.GKinderADA+C.GG1to3ADA) as GKto3NR, c.GG4to6ADA,c.GG7to8ADA,c.GG9to12ADA";
    } else {
        const char* k = which == ResidentOnly ? "R" : "NR";
        columns = std::string(" ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, School_Name, GKto3") +
                  k + ",G4to6" + k + ",G7to8" + k + ",G9to12" + k + " )";
        ada = std::string("(b.GKinderADA+b.GG1to3ADA) as GKto3") + k + ", (b.GG4to6ADA) as G4to6" + k +
              ",(b.GG7to8ADA) as G7to8" + k + ",(b.GG9to12ADA)as G9to12" + k + " ";
    }
    if (which == NonResidentOnly)
        join = "INNER JOIN ADABguNR as b ON (a.SCHOOL_ID = b.SCHOOL_ID and A.Fiscal_Year = B.Fiscal_Year))";
    else if (which == ResidentOnly)
        join = residentJoin;
    else
        join = residentJoin + "\rINNER JOIN ADABgunR as C ON (a.SCHOOL_ID = C.SCHOOL_ID and A.Fiscal_Year = C.Fiscal_Year)";
    seed.rows = insert(db,
                       "INSERT INTO " + a.MyTable + columns + "\r" +
                           "SELECT A.Fiscal_Year, B.Period_ID, A.County_ID, A.School_District_ID, A.School_ID, "
                           "a.School_Name,\r" + ada + "\rFROM( QEL_LEAS as A \r" + join + "\r" + kOpen + "\r",
                       keyTerms(k, false,
                                which == Both ? " AND B.Period_ID = C.PERIOD_ID AND b.PERIOD_ID = " : " AND b.PERIOD_ID = "));
    return seed;
}

// Step 52 (ADAScics): one row per adjustment key and county-program row of the charter.
SeedResult countyProgramAda(Database& db, const StepArgs& a) {
    const Keys k = keysOf(a);
    SeedResult seed = cleared(db, a.MyTable, k, false);
    const std::string head = "INSERT INTO " + a.MyTable +
                             " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, AdaAdjustmentKey,"
                             "School_Name, TotalReportedADA,ClassTotalReportedADA )";
    const std::string tail = " FROM QEL_LEAS as A INNER JOIN SciCs as b ON (a.SCHOOL_ID = b.SCHOOL_ID and A.Fiscal_Year = "
                             "B.Fiscal_Year)\r" + std::string(kOpen) + "\r";
    const BoundSql terms = keyTerms(k, false);
    int key = 0;
    for (const std::string program : kCountyPrograms) {
        for (const char* level : {"Elementary", "High"}) {
            std::string column = program;
            column.replace(column.find('#'), 1, level);
            seed.rows += insert(db,
                                head + "\rSELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, 'A-" +
                                    std::to_string(++key) + "' as AdaAdjustmentKey,a.School_Name," + column + ",Class" +
                                    column + " " + tail,
                                terms);
            // Every statement joins the same rows: when the first finds none, so do the others.
            if (seed.rows == 0) return seed;
        }
    }
    return seed;
}

// Step 7 (basic aid choice and court-ordered transfers): one row per district of residence of the
// district's transfer rows. A district id may stand in another county too: the form's rows are
// matched on the county as well as the district and year.
SeedResult basicAidChoice(Database& db, const StepArgs& a) {
    const Keys k = keysOf(a);
    SeedResult seed = cleared(db, a.MyTable, k, true);
    seed.rows = insert(db,
                       "INSERT INTO " + a.MyTable +
                           " ( Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, res_County_ID, "
                           "res_School_District_ID,res_County_name, Res_School_District_Name )\r"
                           "SELECT A.Fiscal_Year, Period_ID, A.County_ID, A.School_District_ID, A.School_ID, b.res_County_ID, "
                           "b.res_School_District_ID,b.res_County_name, b.RES_SCHOOL_DISTRICT_NAME\r" +
                           joinOf("Att_Sd_BS", "a.SCHOOL_district_ID = b.SCHOOL_district_ID and A.COUNTY_ID = B.COUNTY_ID") +
                           "\rwhere a.stat_type='OPEN' and a.lea_type = 3\r",
                       keyTerms(k, true));
    return seed;
}

// Step 318 (basic aid supplement of a district): one row per distinct residence of the pupils of
// the district's charters, and with another denial code also of the charters that name the
// district as their denying LEA. The charters' rows are matched on the county as well.
SeedResult basicAidSupplement(Database& db, const StepArgs& a) {
    const Keys k = keysOf(a);
    SeedResult seed = cleared(db, a.MyTable, k, true);
    const std::string columns = " ( Fiscal_Year, Period_ID, County_ID, school_id , School_District_ID,  res_County_ID, "
                                "res_School_District_ID,res_County_name, Res_School_District_Name )";
    const std::string residence = " ,  b.res_County_ID, b.res_School_District_ID,b.res_County_name, b.RES_SCHOOL_DISTRICT_NAME";
    if (a.lngDistId == a.DenialCode) {
        seed.rows = insert(db,
                           "INSERT INTO " + a.MyTable + columns +
                               "\rSELECT distinct A.Fiscal_Year, Period_ID, A.County_ID, 0 ,A.School_District_ID" + residence +
                               "\r" + joinOf("AdaCsBa", "a.SCHOOL_district_ID = b.SCHOOL_district_ID and A.COUNTY_ID = B.COUNTY_ID") +
                               "\rwhere a.stat_type='OPEN' and a.lea_type = 3\r",
                           keyTerms(k, true));
    } else {
        seed.rows = insert(
            db,
            "INSERT INTO " + a.MyTable + columns + "\rSELECT distinct A.Fiscal_Year, Period_ID, A.County_ID, 0 ,?" +
                residence + "\r" +
                joinOf("AdaCsBa", "(a.SCHOOL_district_ID = b.SCHOOL_district_ID or a.DeniedLEA = b.SCHOOL_district_ID) and "
                                  "A.COUNTY_ID = B.COUNTY_ID") +
                "\rwhere a.stat_type='OPEN' and a.lea_type = 4\r AND A.FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                "(A.SCHOOL_DISTRICT_ID = ? or a.DeniedLEA = ?) AND A.COUNTY_ID = ?",
            BoundSql{"", {Value(k.D), Value(k.Y), Value(k.P), Value(k.D), Value(k.D), Value(k.C)}});
    }
    return seed;
}

}  // namespace

bool seedFindsNothing(Database& db, const StepArgs& a) {
    const auto it = patternSeeds().find(a.Intfrmno);
    if (it == patternSeeds().end()) return false;
    const Keys k = keysOf(a);
    BoundSql q = BoundSql{"SELECT EXISTS (SELECT 1 FROM " + a.MyTable, {}} += scopeOf(k, false);
    q += BoundSql{") OR EXISTS (SELECT 1 " + patternSource(it->second), {}};
    q += keyTerms(k, false);
    q.text += ")";
    return CLng(db.scalar(q.text, q.params)) == 0;
}

std::optional<SeedResult> runSeed(Database& db, const StepArgs& a) {
    const auto& seeds = patternSeeds();
    if (auto it = seeds.find(a.Intfrmno); it != seeds.end()) return pattern(db, a, it->second);
    switch (a.Intfrmno) {
    case 51:
    case 34: return unifiedGrant(db, a);
    case 52: return countyProgramAda(db, a);
    case 7: return basicAidChoice(db, a);
    case 318: return basicAidSupplement(db, a);
    default: return std::nullopt;
    }
}

}  // namespace corvanta::batch
