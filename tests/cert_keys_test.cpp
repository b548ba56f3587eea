// Certification keys of rows and forms, and the clauses that select and order a form's rows,
// with figures worked by hand from the published CRC-32.
#include <gtest/gtest.h>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/form_keys.h"
#include "engines/interface/convert.h"
#include "support/core_fixture.h"
#include "support/sql_fixture.h"

namespace cert_keys_test {

using namespace corvanta;

namespace {

// CERT_KEY stands among the columns on purpose: wherever it stands, it is the one column left out.
const char* kSchema = R"(
CREATE TABLE FORM_T (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, ADA DOUBLE, CERT_KEY INTEGER, NOTE TEXT(20),
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));
CREATE TABLE ONE_KEY_T (ID INTEGER NOT NULL, CERT_KEY INTEGER, PRIMARY KEY (ID));
CREATE TABLE NO_KEY_T (A INTEGER, CERT_KEY INTEGER);
CREATE TABLE QEL_LEAS (COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, LEA_TYPE INTEGER,
  CS_BA_CHARTER_FILL_BY_DIST YESNO);
INSERT INTO QEL_LEAS VALUES (7, 70001, 0, 2, 0);      -- the county office of county 7
INSERT INTO QEL_LEAS VALUES (7, 61119, 0, 3, 0);
INSERT INTO QEL_LEAS VALUES (7, 61119, 123, 4, -1);   -- a charter whose supplement form the district fills
INSERT INTO QEL_LEAS VALUES (7, 62000, 0, 3, 0);
CREATE TABLE CS_BA (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, AMT DOUBLE, CERT_KEY INTEGER,
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));
CREATE TABLE AttCsBgCoe (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, X DOUBLE, CERT_KEY INTEGER,
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));
CREATE TABLE AttCsBgCoeADA (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, LINE INTEGER NOT NULL, CERT_KEY INTEGER,
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LINE));
CREATE TABLE SciCs (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, CERT_KEY INTEGER,
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));
CREATE TABLE SciCsTrack (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, TrackNumber INTEGER NOT NULL, CERT_KEY INTEGER,
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TrackNumber));
)";

// The checksum of a text from its second character (the CRC-32 of "bc" for "abc" and so on).
int32_t crcAfterFirst(const char* text);

class CertKeysTest : public corvanta::testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        path = dir.file("keys.db");
        corvanta::testing::makeDatabase(path, kSchema);
        setMdbFileSource([this] { return path; });
        createSharedConnection().OpenConn();
        app().gGlobalParam.CountyID = 7;
        gp.ReportYear = 2003;
        gp.ReportPeriod = 2;
        gp.CountyID = 7;
        gp.DistrictID = 61119;
        gp.SchoolId = 0;
    }
    void TearDown() override {
        gAdoUtils().CloseConn();
        setMdbFileSource(nullptr);
        CoreFixture::TearDown();
    }
    std::unique_ptr<Recordset> rows(const std::string& sql) {
        return DataAccess().GetRecordset(sql, gConnectString(), gAdoUtils().connection());
    }
    int32_t rowKey(const std::string& table, const std::string& sql) {
        auto rs = rows(sql);
        SetCertKeysInRs(table, *rs, true);
        return CLng(rs->value("CERT_KEY"));
    }
    std::string path;
    GlobalParam gp;
};

TEST_F(CertKeysTest, RowKeyCoversEveryOtherColumnInTableOrder) {
    gAdoUtils().Conn().execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 61119, 0, 12.5, 999, NULL)");
    auto rs = rows("SELECT NOTE, CERT_KEY, ADA, SCHOOL_ID, SCHOOL_DISTRICT_ID, COUNTY_ID, PERIOD_ID, FISCAL_YEAR FROM FORM_T");
    EXPECT_EQ(fcnGetStringForCertKey("FORM_T", *rs), "20032161119012.5");
    SetCertKeysInRs("FORM_T", *rs, true);
    EXPECT_EQ(CLng(rs->value("CERT_KEY")), -1330967271);
    // The form key of that one row: the checksum of "-1330967271" without its sign, shown as 56F8C600.
    EXPECT_EQ(static_cast<uint32_t>(GetGroupCertKey(*rs, GetSortOrder(gp, "FORM_T"))), 0x56F8C600u);
}

TEST_F(CertKeysTest, RowKeyTextRules) {
    auto& db = gAdoUtils().Conn();
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 1, 0, NULL, NULL, NULL)");
    auto text = [&](const std::string& set) {
        db.execute("UPDATE FORM_T SET " + set);
        auto rs = rows("SELECT * FROM FORM_T");
        return fcnGetStringForCertKey("FORM_T", *rs);
    };
    EXPECT_EQ(text("NOTE = NULL"), text("NOTE = ''"));       // Null and empty text give the same text
    EXPECT_NE(text("NOTE = 'a'"), text("NOTE = 'a  '"));     // trailing blanks count
    EXPECT_EQ(text("ADA = 0.333333333333333333, NOTE = NULL"), "200321100.333333333333333");  // 15 digits
    EXPECT_EQ(text("ADA = 1234, NOTE = NULL"), "200321101234");
    // Characters moved between adjacent columns: district 12 and school 3 against district 1 and school 23.
    db.execute("DELETE FROM FORM_T");
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 12, 3, NULL, NULL, NULL)");
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 1, 23, NULL, NULL, NULL)");
    auto a = rows("SELECT * FROM FORM_T WHERE SCHOOL_ID = 3");
    auto b = rows("SELECT * FROM FORM_T WHERE SCHOOL_ID = 23");
    EXPECT_EQ(fcnGetStringForCertKey("FORM_T", *a), fcnGetStringForCertKey("FORM_T", *b));
}

// A text outside the code page (twelve letters of the basic plane's outside, as a box takes them)
// is keyed with one "?" for each, where it once stopped the save with an overflow; a text the code
// page holds keeps its key.
TEST_F(CertKeysTest, EveryTextABoxHoldsHasAKey) {
    struct Case {
        const char* note;
        int32_t key;  // the CRC-32 of "0032161119012.5" and the note's bytes
    };
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "\xF0\x9D\x90\x80";  // U+1D400, four bytes, one character
    const Case cases[] = {
        {twelve.c_str(), 808447673},           // twelve "?": 0x302FEEB9
        {"R\xC3\xA9\xE4\xB8\xAD", 1325324854},  // "Ré" as 52 E9, the CJK letter as "?": 0x4EFEDA36
        {"", -1330967271},                       // no note: the key it always had
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        gAdoUtils().Conn().execute("DELETE FROM FORM_T");
        gAdoUtils().Conn().execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 61119, 0, 12.5, NULL, ?)", {Value(c.note)});
        EXPECT_EQ(rowKey("FORM_T", "SELECT * FROM FORM_T"), c.key);
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    }
}

TEST_F(CertKeysTest, FormKeyFollowsTheKeyOrder) {
    auto& db = gAdoUtils().Conn();
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 2, 0, NULL, 345, NULL)");
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 1, 0, NULL, 12, NULL)");
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 3, 0, NULL, NULL, NULL)");
    auto rs = rows("SELECT * FROM FORM_T ORDER BY SCHOOL_DISTRICT_ID DESC");
    const std::string sort = GetSortOrder(gp, "FORM_T");
    // Keys 12 and 345 in key order give the text 12345; the Null key adds nothing.
    EXPECT_EQ(GetGroupCertKey(*rs, sort), crcAfterFirst("12345"));
    EXPECT_EQ(genFormCertKey(*rs), crcAfterFirst("34512"));  // the recordset's own order
    EXPECT_EQ(rs->sort(), "");                              // the sort is cleared afterwards
    auto none = rows("SELECT * FROM FORM_T WHERE 1 = 0");
    EXPECT_EQ(GetGroupCertKey(*none, sort), 0);
    EXPECT_EQ(genFormCertKey(*none), 0);
}

TEST_F(CertKeysTest, SetCertKeysOfEveryRowAndGenRecCertKeyCommitsThem) {
    auto& db = gAdoUtils().Conn();
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 61119, 0, 12.5, NULL, NULL)");
    db.execute("INSERT INTO FORM_T VALUES (2003, 2, 1, 61120, 0, 12.5, NULL, NULL)");
    auto rs = rows("SELECT * FROM FORM_T ORDER BY SCHOOL_DISTRICT_ID");
    SetCertKeysInRs("FORM_T", *rs, false);
    EXPECT_TRUE(rs->eof());
    rs->moveFirst();
    EXPECT_EQ(CLng(rs->value("CERT_KEY")), -1330967271);

    gp.formname = "FORM_T";
    auto live = gAdoUtils().openRecordset("SELECT * FROM FORM_T ORDER BY SCHOOL_DISTRICT_ID");
    genRecCertKey(gp, *live, "");
    EXPECT_EQ(textOf(db.scalar("SELECT CERT_KEY FROM FORM_T WHERE SCHOOL_DISTRICT_ID = 61119")), "-1330967271");
    EXPECT_FALSE(db.scalar("SELECT CERT_KEY FROM FORM_T WHERE SCHOOL_DISTRICT_ID = 61120").isNull());
}

TEST_F(CertKeysTest, CharterBasicAidRowsKeepTheirKeyWhenMovedToTheCountyOffice) {
    auto& db = gAdoUtils().Conn();
    db.execute("INSERT INTO CS_BA VALUES (2003, 2, 7, 61119, 123, 5.5, NULL)");
    db.execute("INSERT INTO CS_BA VALUES (2003, 2, 7, 70001, 123, 5.5, NULL)");
    db.execute("INSERT INTO CS_BA VALUES (2003, 2, 7, 62000, 123, 5.5, NULL)");  // no such charter there
    const int32_t district = rowKey("cs_ba", "SELECT * FROM CS_BA WHERE SCHOOL_DISTRICT_ID = 61119");
    const int32_t office = rowKey("CS_BA", "SELECT * FROM CS_BA WHERE SCHOOL_DISTRICT_ID = 70001");
    const int32_t other = rowKey("CS_BA", "SELECT * FROM CS_BA WHERE SCHOOL_DISTRICT_ID = 62000");
    EXPECT_EQ(district, office);
    EXPECT_EQ(other, crcAfterFirst("20032762000123" "5.5"));
}

TEST_F(CertKeysTest, TwoTableFormKeys) {
    auto& db = gAdoUtils().Conn();
    db.execute("INSERT INTO AttCsBgCoe VALUES (2003, 2, 7, 61119, 0, 1, 12)");
    auto mainRows = rows("SELECT * FROM AttCsBgCoe");
    gp.formname = "AttCsBgCoe";
    // No allocation rows: the text is the main key alone.
    const int32_t mainKey = crcAfterFirst("12");
    EXPECT_EQ(getAttCsBgCoeGroupCertKey(gp, *mainRows, true), crcAfterFirst(std::to_string(mainKey).c_str()));
    EXPECT_EQ(gp.NumRecord, 1);
    EXPECT_EQ(gp.formname, "AttCsBgCoe");
    db.execute("INSERT INTO AttCsBgCoeADA VALUES (2003, 2, 7, 61119, 0, 1, 34)");
    db.execute("INSERT INTO AttCsBgCoeADA VALUES (2003, 2, 7, 61119, 0, 2, 56)");
    auto alloc = rows("SELECT * FROM AttCsBgCoeADA");
    const std::string both = std::to_string(mainKey) + std::to_string(crcAfterFirst("3456"));
    EXPECT_EQ(getAttCsBgCoeGroupCertKey(gp, *alloc, false), crcAfterFirst(both.c_str()));
    EXPECT_EQ(gp.NumRecord, 3);  // both tables' rows

    auto empty = rows("SELECT * FROM SciCs");
    EXPECT_EQ(getSciCsGroupCertKey(gp, *empty), 0);
    db.execute("INSERT INTO SciCs VALUES (2003, 2, 7, 61119, 0, 17)");
    db.execute("INSERT INTO SciCsTrack VALUES (2003, 2, 7, 61119, 0, 1, 28)");
    auto sci = rows("SELECT * FROM SciCs");
    const std::string sciText = std::to_string(crcAfterFirst("17")) + std::to_string(crcAfterFirst("28"));
    EXPECT_EQ(getSciCsGroupCertKey(gp, *sci), crcAfterFirst(sciText.c_str()));
    EXPECT_EQ(gp.NumRecord, 1);  // the track rows are not counted
}

TEST_F(CertKeysTest, WhereClauseByUserGroup) {
    struct Case {
        int logon, current;
        size_t keys;  // how many of period, year, county, district and school the clause binds
    };
    const Case cases[] = {{2, 3, 3}, {7, 4, 3}, {3, 3, 4}, {3, 4, 5}, {8, 8, 5}, {5, 5, 5}};
    const std::string text[] = {" Where PERIOD_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ?",
                                " and SCHOOL_DISTRICT_ID = ?", " and SCHOOL_ID = ?"};
    const std::vector<int32_t> values{2, 2003, 7, 61119, 5};
    gp.SchoolId = 5;
    for (const auto& c : cases) {
        gp.LogonUserGroup = c.logon;
        gp.UserGroup = c.current;
        const BoundSql clause = GetWhereClause(gp);
        std::string expected = text[0];
        for (size_t k = 3; k < c.keys; ++k) expected += text[k - 2];
        EXPECT_EQ(clause.text, expected) << c.logon << "/" << c.current;
        std::vector<int32_t> bound;
        for (const Value& v : clause.params) bound.push_back(CLng(v));
        EXPECT_EQ(bound, std::vector<int32_t>(values.begin(), values.begin() + c.keys)) << c.logon << "/" << c.current;
    }
}

TEST_F(CertKeysTest, SortOrderOfTheKey) {
    gp.formname = "FORM_T";
    EXPECT_EQ(GetSortOrder(gp), " Order by FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    EXPECT_EQ(GetSortOrder(gp, ""), GetSortOrder(gp, "FORM_T"));
    EXPECT_EQ(GetSortOrder(gp, "ONE_KEY_T"), " Order by ID");
    EXPECT_EQ(GetSortOrder(gp, "NO_KEY_T"), "");
}

int32_t crcAfterFirst(const char* text) {
    // Worked independently of the program's checksum: bitwise CRC-32 over the bytes after the first.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char* p = *text ? text + 1 : text; *p; ++p) {
        crc ^= static_cast<unsigned char>(*p);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return static_cast<int32_t>(~crc);
}

}  // namespace

}  // namespace cert_keys_test
