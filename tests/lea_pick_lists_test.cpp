// The LEA pick lists of the record dialogs, on a small LEA directory built for them: which rows
// each variant offers, in which order, and what an empty, unopened or failed list looks like.
#include <algorithm>
#include <optional>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/lea_pick_lists.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "support/program_folder.h"

namespace lea_pick_lists_test {

using namespace corvanta;

namespace {

// One row of the LEA directory; fields in the order of designated initialisers below.
struct Lea {
    // The defaults of year and county match the report year and county that SetUp makes current,
    // so a row that names neither belongs to the current county in the current year.
    int year = 2003;
    int county = 19;
    // Ids that begin with 10 are a group of their own: county offices carry them, and so does the
    // district 10621, which the plain district list leaves out for that reason.
    int district = 0;
    // Zero marks a row that is not a school or SELPA unit. It shows in the hashed keys, where
    // district 62001 reads " 62001: 0" and a unit reads " 10199: 1990002".
    int school = 0;
    // The rows below use 2 for county offices, 3 for districts, 4 for schools, 5 for SELPA units
    // and 6 for ROC/Ps.
    int type = 3;
    std::string name;             // SCHOOL_DISTRICT_NAME
    std::string schoolName;
    std::string districtType = "UNIFIED";
    std::string schlType;
    // The default span of 0 to 12 overlaps every other span here, so a row is left out of the form
    // 22 list for its grades only when it, or the current district, narrows the span.
    Value low = Value(int32_t{0});
    Value high = Value(int32_t{12});
    std::string stat = "OPEN";
    std::string charter = "N";
    // These flags hold 0 for no and -1 for yes.
    int basicAid = 0, courtOrder = 0, attSupp = 0, sch2501 = 0, adultEd = 0, allocation = 0;
    // On a district, school or county office, rocp holds the district id of the ROC/P that serves
    // it, such as 71901. The ROC/P rows leave rocp at 0 and set rocpType.
    int rocp = 0, rocpSmall = 0, rocpType = 0;
    // Null means that no region is assigned. The unit 790002 keeps this default and must stay out
    // of the lists that ask for a region.
    Value auRegion = Value::null();
    std::string selpaName;
};

// Nearly every expected list in the tests is derived from these rows, so a row added or changed
// here can alter several of them. Most rows exist to be left out of some list for one reason:
// closed, another year, a charter, a missing flag or an id that begins with 10.
const std::vector<Lea>& directory() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Lea> rows{
        // County offices; Fenwarra's is closed.
        {.county = 7, .district = 10074, .type = 2, .name = "Brannoch County Office", .districtType = "COUNTY OFFICE"},
        {.district = 10199, .type = 2, .name = "Corrisande County Office", .districtType = "COUNTY OFFICE",
         .attSupp = -1, .rocp = 71901},
        {.county = 41, .district = 10413, .type = 2, .name = "Eldmoor County Office", .districtType = "COUNTY OFFICE"},
        {.county = 52, .district = 10520, .type = 2, .name = "Fenwarra County Office", .districtType = "COUNTY OFFICE",
         .stat = "CLOSED"},
        // Districts of Corrisande (county 19).
        {.district = 62001, .name = "Alder Elementary", .districtType = "ELEMENTARY", .high = Value(int32_t{8}),
         .adultEd = -1, .allocation = -1, .rocp = 71901, .rocpSmall = 1, .auRegion = Value("1901")},
        {.district = 62002, .name = "Birch High", .districtType = "HIGH", .low = Value(int32_t{9}), .attSupp = -1,
         .auRegion = Value("1901")},
        {.district = 62003, .name = "Cedar Unified", .allocation = -1, .rocp = 71901, .rocpSmall = 1,
         .auRegion = Value("1901")},
        {.district = 62004, .name = "Dogwood Unified", .low = Value(int32_t{6})},
        {.district = 62005, .name = "Elm Basic Aid Unified", .basicAid = -1},
        {.district = 10621, .name = "Fir County Level Elementary", .districtType = "ELEMENTARY",
         .high = Value(int32_t{8}), .attSupp = -1},
        {.district = 62007, .name = "Gum Closed Elementary", .districtType = "ELEMENTARY", .high = Value(int32_t{8}),
         .stat = "CLOSED"},
        {.year = 2002, .district = 62001, .name = "Alder Elementary", .districtType = "ELEMENTARY",
         .high = Value(int32_t{8}), .adultEd = -1, .allocation = -1, .auRegion = Value("1901")},
        {.year = 2002, .district = 62008, .name = "Hazel Elementary", .districtType = "ELEMENTARY",
         .high = Value(int32_t{8}), .adultEd = -1},
        // Schools of Cedar Unified.
        {.district = 62003, .school = 6203001, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar Elementary",
         .schlType = "ELEMENTARY", .sch2501 = -1, .rocp = 71901},
        {.district = 62003, .school = 6203002, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar Middle",
         .schlType = "MIDDLE", .sch2501 = -1},
        {.district = 62003, .school = 6203003, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar High",
         .schlType = "HIGH SCHOOL", .sch2501 = -1, .rocp = 71901},
        {.district = 62003, .school = 6203004, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar Continuation",
         .schlType = "CONTINUATION"},
        {.district = 62003, .school = 2730133, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar Special Program",
         .schlType = "COMMUNITY DAY", .sch2501 = -1},
        {.district = 62003, .school = 6203005, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar Charter",
         .schlType = "ELEMENTARY", .charter = "Y", .sch2501 = -1, .rocp = 71901},
        {.district = 62003, .school = 6203006, .type = 4, .name = "Cedar Unified", .schoolName = "Cedar Ridge Elementary",
         .schlType = "ELEMENTARY", .adultEd = -1, .auRegion = Value("1901")},
        // ROC/Ps.
        {.district = 71901, .type = 6, .name = "Corrisande ROP", .districtType = "ROC/P", .rocpSmall = 1, .rocpType = 1},
        {.district = 71902, .type = 6, .name = "Second Valley ROP", .districtType = "ROC/P", .rocpType = 2},
        // SELPA administrative units.
        {.district = 10199, .school = 1990002, .type = 5, .name = "Corrisande County Office SELPA",
         .districtType = "SELPA AU", .auRegion = Value("1902"), .selpaName = "Corrisande Office SELPA AU"},
        {.district = 62003, .school = 1990001, .type = 5, .name = "Harrow Bay Regional SELPA", .districtType = "SELPA AU",
         .auRegion = Value("1901"), .selpaName = "Harrow Bay SELPA AU"},
        {.county = 7, .district = 10074, .school = 790001, .type = 5, .name = "Brannoch County SELPA",
         .districtType = "SELPA AU", .auRegion = Value("0701"), .selpaName = "Brannoch SELPA AU"},
        {.county = 7, .district = 10074, .school = 790002, .type = 5, .name = "Brannoch Unassigned SELPA",
         .districtType = "SELPA AU", .selpaName = "Brannoch Unassigned AU"},
        {.year = 2002, .county = 7, .district = 10074, .school = 790003, .type = 5, .name = "Brannoch Old SELPA",
         .districtType = "SELPA AU", .auRegion = Value("0702"), .selpaName = "Brannoch Old AU"},
        // Eldmoor (county 41): one court-order district; Kestrel is served by Corrisande's ROP.
        {.county = 41, .district = 63001, .name = "Juniper Flat Elementary", .districtType = "ELEMENTARY",
         .high = Value(int32_t{8}), .courtOrder = -1},
        {.county = 41, .district = 63002, .name = "Kestrel Unified", .rocp = 71901},
    };
    return rows;
}

// Every county without a case gets the last name. That is right for 52, but a new county in the
// directory needs its own case.
std::string countyName(int county) {
    switch (county) {
        case 7: return "Brannoch";
        case 19: return "Corrisande";
        case 41: return "Eldmoor";
        default: return "Fenwarra";
    }
}

class LeaPickListsTest : public corvanta::testing::ProgramFolderFixture {
protected:
    // Runs before each test, so changes a test makes to the table or to the four context values
    // set below do not reach the next one. FormNo, UserGroup, DistrictType and RocpId are not set
    // here; a test whose lists depend on them sets them itself.
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        auto db = Database::open(database());
        // The table is emptied first, so that the lists can hold only rows of the directory above.
        db->execute("DELETE FROM QEL_LEAS");
        // The column names, the placeholders and the values are matched by position, 25 of each,
        // so a new field of Lea has to be added at the same place in all three.
        for (const Lea& l : directory())
            db->execute(
                "INSERT INTO QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, COUNTY_NAME, "
                "SCHOOL_DISTRICT_NAME, SCHOOL_NAME, DISTRICT_TYPE, SCHL_TYPE, LOWEST_GRADE, HIGHEST_GRADE, STAT_TYPE, "
                "CHARTER_ID, IS_BASIC_AID, EXCEPTION_COURTORDER, EXCEPTION_ATT_SUPP_LIST, EXCEPTION_SD_SCH_2501, "
                "AdultEdCOEParticipation, AllocationProgram, ROCP, ROCP_SMALL, ROCP_TYPE, SELPA_AU_REGION, SELPA_NAME) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {Value(l.year), Value(l.county), Value(l.district), Value(l.school), Value(l.type),
                 Value(countyName(l.county)), Value(l.name), Value(l.schoolName), Value(l.districtType),
                 Value(l.schlType), l.low, l.high, Value(l.stat), Value(l.charter), Value(l.basicAid),
                 Value(l.courtOrder), Value(l.attSupp), Value(l.sch2501), Value(l.adultEd), Value(l.allocation),
                 Value(l.rocp), Value(l.rocpSmall), Value(l.rocpType), l.auRegion, Value(l.selpaName)});
        // The tax tables of form 29: where the county's taxes go (taxcoe) and come from (taxcoe1).
        db->executeScript(R"(
            DELETE FROM taxcoe;
            DELETE FROM taxcoe1;
            INSERT INTO taxcoe VALUES (19, 41, 'Eldmoor'), (19, 52, 'Fenwarra'), (19, 52, 'Fenwarra'), (7, 19, 'Corrisande');
            INSERT INTO taxcoe1 VALUES (7, 19, 'Brannoch'), (52, 19, 'Fenwarra'), (41, 7, 'Eldmoor');)");
        // The connection used for filling is given up before the shared one, which the pick lists
        // use, is opened.
        db.reset();
        openSharedConnection();
        // District 62003 is the current one because it is the only district of the directory with
        // schools.
        auto& ctx = app().gGlobalParam;
        ctx.ReportYear = 2003;
        ctx.ReportPeriod = 1;
        ctx.CountyID = 19;
        ctx.DistrictID = 62003;
    }

    // Returns a reference, so an assignment through it changes the very context that the pick
    // lists read.
    static GlobalParam& ctx() { return app().gGlobalParam; }
};

// The values of one column, in the list's order; nullopt for a null or unopened list.
std::optional<std::vector<std::string>> column(const std::unique_ptr<Recordset>& rs, const char* name) {
    // A null pointer and an unopened recordset give the same result here. Where the difference
    // matters, the tests compare the pointer with nullptr themselves.
    if (!rs || !isOpened(*rs)) return std::nullopt;
    std::vector<std::string> out;
    // Going back to the first row lets a test read several columns from one recordset, one after
    // the other. An open list without rows gives an empty vector, which is not equal to nullopt.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out.push_back(textOf(rs->value(name)));
    return out;
}
// For lists whose order a test does not fix. The sort is by text, so "41" comes before "7"; a
// missing list passes through unchanged.
std::optional<std::vector<std::string>> sorted(std::optional<std::vector<std::string>> v) {
    if (v) std::sort(v->begin(), v->end());
    return v;
}
using Ids = std::vector<std::string>;
// Stands for a null list as well as an unopened one, as column() gives nullopt for both.
const std::optional<Ids> kUnopened = std::nullopt;

TEST_F(LeaPickListsTest, TheDistrictListTakesItsCountyAsNumberOrKeyText) {
    // Hazel Elementary, 62008, is missing because its only row is of 2002, and Alder Elementary
    // appears once although it has a row in each year.
    const Ids all{"62001", "62002", "62003", "62004", "62005"};  // by name; not closed, not a 10 id, not a school
    // The type of the county value must not matter: 19 as a long, a short, a double or text gives
    // the same list.
    for (const Value& county : {Value(int32_t{19}), Value("19"), Value(19.0), Value(int16_t{19})})
        EXPECT_EQ(column(getRS_Districts(county), "district_id"), all) << textOf(county);
    // A county that is missing, not a number or below 1 leaves the list unopened, which differs
    // from an open list without rows.
    for (const Value& county : {Value::null(), Value(), Value(""), Value(int32_t{0}), Value(int32_t{-3}), Value("abc")})
        EXPECT_EQ(column(getRS_Districts(county), "district_id"), kUnopened) << '"' << textOf(county) << '"';
    auto rs = getRS_Districts(Value(int32_t{19}));
    EXPECT_EQ(rs->activeConnection(), gAdoUtils().connection());  // a connected list
    EXPECT_EQ(column(rs, "district"), (Ids{"Alder Elementary", "Birch High", "Cedar Unified", "Dogwood Unified",
                                         "Elm Basic Aid Unified"}));
    // Five copies of "19", one for each district listed.
    EXPECT_EQ(column(rs, "county_id"), Ids(5, "19"));
    // 99 is a valid county number that no row has, so the statement runs and finds nothing.
    EXPECT_EQ(column(getRS_Districts(Value(int32_t{99})), "district_id"), Ids{});  // open and empty
    EXPECT_EQ(column(getRS_Districts(Value(int32_t{1})), "district_id"), Ids{});   // the least county opens
}

TEST_F(LeaPickListsTest, Form22OffersNonBasicAidDistrictsWhoseGradesOverlapTheCurrentOnes) {
    // The counties are given in text order, since they are compared after sorting. The passed
    // county always equals the current one here.
    struct Case { int32_t county, district; Value passed; std::optional<Ids> districts; Ids counties; };
    ctx().FormNo = 22;
    // Birch High spans 9 to 12, so it starts after Alder's last grade, 8, and Alder in turn ends
    // before Birch begins. Dogwood, 6 to 12, overlaps both. Elm overlaps both too, but is left out
    // for its basic aid flag. In county 41, Kestrel lacks the court-order flag, which leaves only
    // Juniper Flat.
    for (const Case& c : std::vector<Case>{
             // Grades 0-8: the 9-12 district is left out, 0-12 and 6-12 are offered.
             {19, 62001, Value(int32_t{19}), Ids{"62001", "62003", "62004"}, {"19", "41", "7"}},
             {19, 62002, Value(int32_t{19}), Ids{"62002", "62003", "62004"}, {"19", "41", "7"}},
             // The court-order county: itself alone, and only its flagged districts.
             {41, 63001, Value(int32_t{41}), Ids{"63001"}, {"41"}},
             // No open row of the current district: nothing to compare with.
             {19, 99999, Value(int32_t{19}), kUnopened, {"19", "41", "7"}}}) {
        SCOPED_TRACE(c.district);
        ctx().CountyID = c.county;
        // The grades to compare with come from the current district in the context, not from an
        // argument.
        ctx().DistrictID = c.district;
        EXPECT_EQ(column(getRS_Districts(c.passed), "district_id"), c.districts);
        EXPECT_EQ(sorted(column(getRS_Counties(), "county_id")), c.counties);
    }
    // The loop ends on district 99999, which has no row, so the context has to be put back to a
    // real district with grades 0 to 8.
    ctx().CountyID = 19;
    ctx().DistrictID = 62001;
    // A span that meets grades 0-8 at grade 8 alone overlaps them: the bounds are included.
    gAdoUtils().Conn().execute("UPDATE QEL_LEAS SET LOWEST_GRADE = 8 WHERE SCHOOL_DISTRICT_ID = 62004");
    // Dogwood now spans 8 to 12 and stays in the list only because grade 8 counts on both sides.
    EXPECT_EQ(column(getRS_Districts(Value(int32_t{19})), "district_id"), (Ids{"62001", "62003", "62004"}));
    // Without a highest grade the current district has no span to compare, and the list stays
    // unopened instead of offering every district or none.
    gAdoUtils().Conn().execute("UPDATE QEL_LEAS SET HIGHEST_GRADE = NULL WHERE SCHOOL_DISTRICT_ID = 62001");
    EXPECT_EQ(column(getRS_Districts(Value(int32_t{19})), "district_id"), kUnopened);
}

TEST_F(LeaPickListsTest, TheDistrictListsOfTheOtherForms) {
    struct Case { const char* name; int32_t form; std::string districtType; Ids districts; };
    // On form 50, ELEMENTARY and ELEM drop only Birch High, and HIGH drops only Alder Elementary;
    // unified districts stay in both. The type is compared with its letter case, so "Elementary"
    // sets no condition. On form 25 the county office 10199 is flagged as well, but it is not a
    // district and is not offered.
    for (const Case& c : std::vector<Case>{
             {"form 50 unified: no type condition", 50, "UNIFIED", {"62001", "62002", "62003", "62004", "62005"}},
             {"form 50 in other letter case: no type condition", 50, "Elementary",
              {"62001", "62002", "62003", "62004", "62005"}},
             {"form 50 elementary", 50, "ELEMENTARY", {"62001", "62003", "62004", "62005"}},
             {"form 50 ELEM", 50, "ELEM", {"62001", "62003", "62004", "62005"}},
             {"form 50 high", 50, "HIGH", {"62002", "62003", "62004", "62005"}},
             // The supplement list keeps ids that begin with 10.
             {"form 25", 25, "", {"62002", "10621"}},
             {"form 25 elementary", 25, "ELEMENTARY", {"10621"}},
             // County offices and the districts of schools beside districts, each once.
             {"form 45", 45, "", {"62001", "62002", "62003", "10199", "62004", "62005", "10621"}},
         }) {
        SCOPED_TRACE(c.name);
        ctx().FormNo = c.form;
        ctx().DistrictType = c.districtType;
        // Compared in list order, which is by name and not by id: Corrisande County Office, 10199,
        // stands between Cedar and Dogwood, and Fir, 10621, comes last.
        EXPECT_EQ(column(getRS_Districts(Value(int32_t{19})), "district_id"), c.districts);
    }
    // Form 26: flagged districts of any year and the districts of flagged schools, once each.
    ctx().FormNo = 26;
    // 62001 is flagged in both years and appears once, 62008 is flagged in 2002 only, and 62003
    // comes in through its flagged school 6203006.
    EXPECT_EQ(sorted(column(getRS_Districts(Value(int32_t{19})), "district_id")), (Ids{"62001", "62003", "62008"}));
}

TEST_F(LeaPickListsTest, CountyLists) {
    struct Case { int32_t form; Ids counties; };
    // County 52 is never offered because its office is closed. Form 25 leaves only county 19, the
    // one county with rows on the supplement list, and form 80 leaves out the current county.
    for (const Case& c : std::vector<Case>{{0, {"19", "41", "7"}},  // open county offices of the year
                                           {7, {"19", "41", "7"}},
                                           {25, {"19"}},
                                           {80, {"41", "7"}}}) {
        ctx().FormNo = c.form;
        auto rs = getRS_Counties();
        EXPECT_EQ(sorted(column(rs, "county_id")), c.counties) << c.form;
    }
    ctx().FormNo = 25;
    EXPECT_EQ(column(getRS_Counties(), "county"), Ids{"Corrisande"});
}

TEST_F(LeaPickListsTest, SchoolListsOfTheCurrentDistrict) {
    // Cedar Charter is an elementary school with the flag set, but its charter mark keeps it out.
    // Cedar Ridge Elementary is left out because it lacks the flag.
    EXPECT_EQ(column(getRS_DistrictsHE(), "school_id"), (Ids{"6203001", "6203002"}));
    EXPECT_EQ(column(getRS_DistrictsHE(), "school_name"), (Ids{"Cedar Elementary", "Cedar Middle"}));
    // School 2730133 is a high school of the list whatever its type.
    EXPECT_EQ(column(getRS_DistrictsHE2(), "school_id"), (Ids{"6203003", "2730133"}));
    // Cedar Continuation is listed by its type, although its sch2501 flag is not set.
    EXPECT_EQ(column(getRS_DistrictsNSCHS(), "school_id"), Ids{"6203004"});
    ctx().DistrictID = 62001;  // no schools: no list at all
    // Compared with nullptr directly, because column() could not tell a null list from an unopened
    // one.
    EXPECT_EQ(getRS_DistrictsHE(), nullptr);
    EXPECT_EQ(getRS_DistrictsHE2(), nullptr);
    EXPECT_EQ(getRS_DistrictsNSCHS(), nullptr);
    // A district without schools is an ordinary result and must not raise a message box.
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(LeaPickListsTest, SelpaDistrictListsOfARegion) {
    // With true, the list keeps the rows of the region that carry the allocation flag: Alder in
    // 2003 and 2002, and Cedar. The hashed key is a blank, the district id, a colon, a blank and
    // the school id.
    auto allocation = getRS_SELPADistricts("1901", true);
    EXPECT_EQ(column(allocation, "HashedValue"), (Ids{" 62001: 0", " 62001: 0", " 62003: 0"}));  // any year
    EXPECT_EQ(column(allocation, "SELPA_DistrictRegion"), Ids(3, ""));
    EXPECT_TRUE(allocation->hasField("SELPA_AU_Region"));

    // With false, the allocation flag plays no part, so Birch High, the school Cedar Ridge and the
    // SELPA unit of Harrow Bay join the list.
    auto transfer = getRS_SELPADistricts("1901", false);
    // Every open row of the region, whatever its year or type; a school shows its district's name.
    EXPECT_EQ(column(transfer, "SELPA_DISTRICT_NAME"), (Ids{"Alder Elementary", "Alder Elementary", "Birch High",
                                                          "Cedar Unified", "Cedar Unified",
                                                          "Harrow Bay Regional SELPA"}));
    // Sorted, because two rows share the name Cedar Unified and their order among themselves is
    // not fixed by the name.
    EXPECT_EQ(sorted(column(transfer, "HashedValue")),
              (Ids{" 62001: 0", " 62001: 0", " 62002: 0", " 62003: 0", " 62003: 1990001", " 62003: 6203006"}));
    EXPECT_FALSE(transfer->hasField("SELPA_AU_Region"));

    // A region without rows gives no recordset at all, not an empty one.
    EXPECT_EQ(getRS_SELPADistricts("9999", false), nullptr);
    EXPECT_EQ(getRS_SELPADistricts("1901' OR '1'='1", false), nullptr);  // the region is a value, never SQL
}

TEST_F(LeaPickListsTest, SelpaUnitLists) {
    struct Case { const char* name; int32_t form, county; std::string region; std::optional<Ids> units; Ids names; };
    // Forms 88 and 89 show the unit's SELPA_NAME, other forms its SCHOOL_DISTRICT_NAME. In county
    // 7, unit 790002 drops out for want of a region and 790003 because it is of 2002. The other
    // forms look at neither county nor year, so 790003 returns there, and a region that is passed
    // removes its own unit: 1901 removes 62003: 1990001.
    for (const Case& c : std::vector<Case>{
             {"form 89 in county 19: ids beginning with 10", 89, 19, "", Ids{" 10199: 1990002"},
              {"Corrisande Office SELPA AU"}},
             {"form 88 in county 19", 88, 19, "", Ids{" 10199: 1990002", " 62003: 1990001"},
              {"Corrisande Office SELPA AU", "Harrow Bay SELPA AU"}},
             {"form 89 elsewhere: units with a region, of the year", 89, 7, "", Ids{" 10074: 790001"},
              {"Brannoch SELPA AU"}},
             {"other form, empty region: every unit with a region", 891, 19, "",
              Ids{" 10074: 790001", " 10074: 790003", " 10199: 1990002", " 62003: 1990001"},
              {"Brannoch County SELPA", "Brannoch Old SELPA", "Corrisande County Office SELPA",
               "Harrow Bay Regional SELPA"}},
             {"other form: the units of other regions", 102, 19, "1901",
              Ids{" 10074: 790001", " 10074: 790003", " 10199: 1990002"},
              {"Brannoch County SELPA", "Brannoch Old SELPA", "Corrisande County Office SELPA"}},
             {"no unit", 88, 41, "", std::nullopt, {}}}) {
        SCOPED_TRACE(c.name);
        ctx().FormNo = c.form;
        ctx().CountyID = c.county;
        auto rs = getRS_SELPAAus(c.region);
        // No unit means a null pointer here, so the test must go on to the next case before it
        // reads a column.
        if (!c.units) {
            EXPECT_EQ(rs, nullptr);
            continue;
        }
        EXPECT_EQ(column(rs, "HashedValue"), c.units);
        EXPECT_EQ(column(rs, "SELPA_AU_NAME"), c.names);
    }
}

TEST_F(LeaPickListsTest, RocpLists) {
    // withRocp tells whether the recordset carries a rocp column, which only the small list of a
    // county office does.
    struct Case { const char* name; bool small; int32_t group, rocpId; std::optional<Ids> rocps; bool withRocp; };
    // Group 3 is a district user and group 2 a county office. ROC/P 71902 is not small, so the
    // small list of a district user opens without rows, while a user group that has no list leaves
    // it unopened. The small list of a county office does not depend on RocpId, which is 0 in that
    // case.
    for (const Case& c : std::vector<Case>{{"small, district user", true, 3, 71901, Ids{"71901"}, false},
                                           {"small, district user, ROC/P not small", true, 3, 71902, Ids{}, false},
                                           {"small, county office: every small type-1 ROC/P", true, 2, 0, Ids{"71901"},
                                            true},
                                           {"all, county office", false, 2, 71902, Ids{"71902"}, false},
                                           {"all, district user", false, 3, 71901, Ids{"71901"}, false},
                                           {"other user group", false, 4, 71901, kUnopened, false}}) {
        SCOPED_TRACE(c.name);
        ctx().UserGroup = c.group;
        ctx().RocpId = c.rocpId;
        auto rs = getRS_ROCPCounties(c.small);
        EXPECT_EQ(column(rs, "school_district_id"), c.rocps);
        // The field is looked up only where a list is expected, since the last case may return no
        // recordset to ask.
        if (c.rocps) EXPECT_EQ(rs->hasField("rocp"), c.withRocp);
    }
}

TEST_F(LeaPickListsTest, DistrictsServedByARocp) {
    struct Case { const char* name; int16_t form; int32_t group; std::string rocp; Ids districts; };
    // Form 95 offers a district user only the current district, so the case below depends on this
    // value.
    ctx().DistrictID = 62003;
    // Several schools of Cedar carry 71901 too, yet Cedar is listed once. Kestrel, 63002, lies in
    // county 41 and so shows only for the district user of form 94. A key that is no number gives
    // an open, empty list here, unlike the county of getRS_Districts.
    for (const Case& c : std::vector<Case>{
             {"94, district user: any county", 94, 3, "71901", {"62001", "62003", "10199", "63002"}},
             {"94, county office: its county office", 94, 2, "71901", {"10199"}},
             {"95, district user: its own district", 95, 3, "71901", {"62003"}},
             {"95, county office", 95, 2, "71901", {"62001", "62003"}},
             {"96, county office", 96, 2, "71901", {"62001", "62003"}},
             {"a ROC/P key that is no number", 94, 3, "abc", {}}}) {
        SCOPED_TRACE(c.name);
        ctx().UserGroup = c.group;
        auto rs = getRS_DistrictsForROCP(c.rocp, c.form);
        EXPECT_EQ(column(rs, "school_district_id"), c.districts);
        EXPECT_EQ(rs->activeConnection(), nullptr);  // detached
    }
    ctx().UserGroup = 3;
    EXPECT_EQ(sorted(column(getRS_DistrictsForROCP("71901", 96), "school_district_id")), (Ids{"62001", "62003"}));

    // Cedar Charter is served by 71901 as well but is left out, as in the other school lists.
    EXPECT_EQ(column(getRS_SchoolForROCP("62003", "71901"), "school_id"), (Ids{"6203001", "6203003"}));
    // No school is served by 71902, which gives an open list without rows and no message.
    EXPECT_EQ(column(getRS_SchoolForROCP("62003", "71902"), "school_id"), Ids{});
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(LeaPickListsTest, TaxCountyAndDistrictListsOfForms29And30) {
    struct Case { int32_t form, period; Ids counties; };
    // For county 19, taxcoe holds 41 once and 52 twice, and 52 must appear once. Period 3 turns to
    // taxcoe1, where 7 and 52 pay to county 19; its row from 41 goes to county 7 and is left out.
    for (const Case& c : std::vector<Case>{{29, 1, {"41", "52"}},  // disbursed to
                                           {29, 2, {"41", "52"}},
                                           {29, 3, {"52", "7"}}}) {  // received from
        ctx().FormNo = c.form;
        ctx().ReportPeriod = c.period;
        auto rs = getRS_TaxCounties();
        EXPECT_EQ(sorted(column(rs, "countyid")), c.counties) << c.period;
        EXPECT_EQ(rs->activeConnection(), nullptr);
    }
    ctx().FormNo = 30;
    // Form 30 offers just the current county, and its columns are named COUNTY_ID and COUNTY_Name
    // where form 29 has countyid.
    auto own = getRS_TaxCounties();
    EXPECT_EQ(column(own, "COUNTY_ID"), Ids{"19"});
    EXPECT_EQ(column(own, "COUNTY_Name"), Ids{"Corrisande"});

    ctx().FormNo = 29;
    // Form 29 offers the county office of the passed county, not its districts 63001 and 63002.
    EXPECT_EQ(column(getRS_DistrictsForCOETax(Value(int32_t{41})), "district_id"), Ids{"10413"});
    EXPECT_EQ(column(getRS_DistrictsForCOETax(Value("41")), "district"), Ids{"Eldmoor County Office"});
    // A null or empty county opens an empty list here, whereas getRS_Districts leaves its list
    // unopened.
    EXPECT_EQ(column(getRS_DistrictsForCOETax(Value::null()), "district_id"), Ids{});
    EXPECT_EQ(column(getRS_DistrictsForCOETax(Value("")), "district_id"), Ids{});
    ctx().FormNo = 30;  // the current county, whatever county is passed
    EXPECT_EQ(column(getRS_DistrictsForCOETax(Value(int32_t{41})), "district_id"),
              (Ids{"62001", "62002", "62003", "10199", "62004", "62005", "10621"}));
    ctx().FormNo = 31;
    // A form other than 29 and 30 leaves this list unopened without a message, while
    // getRS_TaxCounties reports the same situation in a box.
    EXPECT_EQ(column(getRS_DistrictsForCOETax(Value(int32_t{19})), "district_id"), kUnopened);
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(LeaPickListsTest, FailuresAreSkippedOrReportedAsEachListDoes) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Recordset>()> list;
        const char* reportedBy;  // "Source: ...\r\nProcedure: ..." of the box, or none
    };
    auto call = [](auto f) { return std::function<std::unique_ptr<Recordset>()>(f); };
    // A null last field marks a list that swallows its failure and shows nothing; the others show
    // exactly one box that names the failing procedure.
    const std::vector<Case> cases{
        {"counties", call([] { return getRS_Counties(); }), nullptr},
        {"districts", call([] { return getRS_Districts(Value(int32_t{19})); }), nullptr},
        {"ROC/Ps", call([] { return getRS_ROCPCounties(false); }), nullptr},
        {"tax districts", call([] { return getRS_DistrictsForCOETax(Value(int32_t{19})); }), nullptr},
        {"schools of the district", call([] { return getRS_DistrictsHE(); }), "modMain\r\nProcedure: getRS_DistrictsHE"},
        {"SELPA districts", call([] { return getRS_SELPADistricts("1901", false); }),
         "modMain\r\nProcedure: getRS_SELPADistricts"},
        {"SELPA units", call([] { return getRS_SELPAAus(""); }), "modMain\r\nProcedure: getRS_SELPAAus"},
        // The detached lists: the recordset access reports its own failure.
        {"tax counties", call([] { return getRS_TaxCounties(); }), "clsDataAccess\r\nProcedure: GetRecordset"},
        {"schools of a ROC/P", call([] { return getRS_SchoolForROCP("62003", "71901"); }),
         "clsDataAccess\r\nProcedure: GetRecordset"},
    };
    // Form 30 and user group 3 give each list a statement to run. With form 31 or group 4 some
    // lists would stay unopened for lack of a statement, and the missing table would never be
    // tried.
    ctx().FormNo = 30;
    ctx().UserGroup = 3;
    // The connection stays open, and only statements that name this table fail.
    gAdoUtils().Conn().execute("ALTER TABLE QEL_LEAS RENAME TO QEL_LEAS_MOVED");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each list, so that the count of one box below belongs to this list alone.
        messages->clear();
        // An answer is queued only where a box is expected.
        if (c.reportedBy) messages->answer(answer::Ignore);
        auto rs = c.list();
        // The column name is never looked up, since column() returns before reading anything from
        // a null or unopened list. That lets one name serve lists that have no such column.
        EXPECT_EQ(column(rs, "district_id"), kUnopened);
        if (!c.reportedBy) {
            EXPECT_TRUE(messages->log().empty());
            continue;
        }
        // Ends the test if there is no box, so that last() is not asked for a message that does
        // not exist.
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_NE(messages->last().text.find(std::string("Source: ") + c.reportedBy), std::string::npos)
            << messages->last().text;
    }
}

TEST_F(LeaPickListsTest, ListsWithoutAStatementForTheirFormNumber) {
    ctx().FormNo = 31;
    // One answer for each of the three calls below, as each raises its own box.
    messages->answer(answer::Ignore).answer(answer::Ignore).answer(answer::Ignore);
    EXPECT_EQ(column(getRS_TaxCounties(), "countyid"), kUnopened);
    ctx().UserGroup = 3;
    // User group 3 is valid here, so the form number 97 alone is the reason that there is no
    // statement.
    EXPECT_EQ(column(getRS_DistrictsForROCP("71901", 97), "school_district_id"), kUnopened);
    ctx().UserGroup = 4;
    // The reverse case: form 94 has a list, but not for user group 4.
    EXPECT_EQ(column(getRS_DistrictsForROCP("71901", 94), "school_district_id"), kUnopened);
    // Opening no statement fails inside the recordset access, which tells it.
    ASSERT_EQ(messages->texts().size(), 3u);
    for (const auto& text : messages->texts())
        EXPECT_NE(text.find("Source: clsDataAccess\r\nProcedure: GetRecordset"), std::string::npos) << text;
}

}  // namespace

}  // namespace lea_pick_lists_test
