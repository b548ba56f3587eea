// Entry-screen printing: the print query, the report factory, the class size penalty texts, and
// mPrintForm through its two paths (the preview of an entry screen, the report list) on the demo
// database with fixture rows.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QTimer>

#include "core/app_state.h"
#include "core/no_printer_message.h"
#include "engines/interface/vb_error.h"
#include "printing/class_size_penalty.h"
#include "printing/layouts/blank_layouts.h"
#include "printing/layouts/county_layouts.h"
#include "printing/layouts/entry_layouts.h"
#include "printing/layouts/selpa_layouts.h"
#include "printing/layouts/special_layouts.h"
#include "printing/print_form.h"
#include "printing/print_form_sql.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "support/demo_db.h"
#include "support/form_print_fixture.h"

namespace print_form_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

// Each no-break space takes two bytes in UTF-8, so this string is four bytes long but two
// characters wide. Widths of texts that hold it have to be measured on a QString, not on the
// std::string.
const std::string kNbsp2 = "\u00A0\u00A0";

// --- the print query -------------------------------------------------------------------------

TEST(PrintFormSqlTest, FormsTakeTheirOwnTextWhateverTheCaseOfTheirName) {
    // form and table are the names passed in, choice is the print choice, starts is the text the
    // query must begin with, and contains is a piece expected anywhere in it.
    struct Case {
        std::string form, table;
        int16_t choice;
        std::string starts, contains;
    };
    // The names come in mixed case, yet each row expects the query of its own form. The last row
    // passes a table called "anything" and still gets the class size query, so there the form name
    // alone decides.
    const Case cases[] = {
        {"att_sd", "ATT_SD", 0, "select *,", "ATT_SD.school_id = ?"},
        {"Gate", "Gate", 0, "select iif(GateParticipation=1, 'YES' , 'No') as GateParticipation ,*", "Gate,qel_leas where"},
        {"ATT_CS_RL", "ATT_CS_RL", 0, "select iif(OptionDay=1, 'Yes' , 'No') as CEASE,*", " and qel_leas.school_id = ?"},
        {"AttCsBgCoe", "AttCsBgCoe", 0, "select *,", "AttCsBgCoe.fiscal_year = ?"},
        {"ATT_CS_BG_U", "ATT_CS_BG_U", 0, "select *,", "ATT_CS_BG_U.type = 1"},
        {"BRL_SD_CSP_NEW", "anything", 0, "select DISTINCT SCHOOL_DISTRICT_ID", "school_id = ?"},
    };
    for (const Case& c : cases) {
        // GetPrintFormSQL takes both names by reference and may rewrite them, so every case works
        // on copies and the const table stays as written.
        std::string form = c.form, table = c.table;
        const BoundSql sql = GetPrintFormSQL(form, table, 2003, 7, 2, 61001, 0, c.choice);
        EXPECT_EQ(sql.text.rfind(c.starts, 0), 0u) << sql.text;
        EXPECT_NE(sql.text.find(c.contains), std::string::npos) << sql.text;
        // The year and the district must travel as bound parameters. If either number shows up in
        // the text, a value was pasted into the query.
        for (const char* value : {"2003", "61001"}) EXPECT_EQ(sql.text.find(value), std::string::npos) << sql.text;
        // One placeholder per parameter: a branch that adds a condition without its value, or a
        // value without its condition, breaks this count before any database is involved.
        EXPECT_EQ(std::count(sql.text.begin(), sql.text.end(), '?'), static_cast<std::ptrdiff_t>(sql.params.size()));
        EXPECT_EQ(sql.text.substr(sql.text.size() - 1), "?") << "ends with its last key, so a caller may append AND";
        // With choice 0 the table name comes back untouched. Only a choice that switches to
        // another table may change it, as the next test shows.
        EXPECT_EQ(table, c.table);
    }
}

// The allocation choice turns the block grant form into a print of another table. Both names are
// written back through the reference arguments, because the caller goes on to use them after the
// query is built.
TEST(PrintFormSqlTest, TheAdaAllocationChoiceRewritesBothNames) {
    std::string form = "AttCsBgCoe", table = "AttCsBgCoe";
    const BoundSql sql = GetPrintFormSQL(form, table, 2003, 7, 2, 10074, 0, kChoiceAdaAllocation);
    EXPECT_EQ(form, "ATTCSBGCOEADA");
    EXPECT_EQ(table, "ATTCSBGCOEADA");
    EXPECT_EQ(sql.text.find("select *,"), 0u);
    EXPECT_NE(sql.text.find(" from ATTCSBGCOEADA,qel_leas where"), std::string::npos);
}

// A table name cannot be bound as a parameter and has to go into the query text itself, so a name
// with blanks or a semicolon must raise VbError instead of giving a query.
TEST(PrintFormSqlTest, ATableNameThatIsNoIdentifierIsRefused) {
    std::string form = "ATT_SD", table = "ATT_SD; drop table QEL_LEAS";
    EXPECT_THROW(GetPrintFormSQL(form, table, 2003, 7, 2, 61001, 0, 0), VbError);
}

// --- the report factory ----------------------------------------------------------------------

TEST(ReportFactoryTest, NamesAreMatchedInUpperCaseAndEachCallMakesItsOwnLayout) {
    // The layouts have to be registered before GetReport can find them by name.
    registerBuiltInLayouts();
    auto a = GetReport("att_sd"), b = GetReport("Att_Sd");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "rptATT_SD");
    // Changing a caption in one report must not reach the other, since the print code writes each
    // job's header into the layout it was given. The two lookups also differ in case, which shows
    // that control names are matched without regard to it.
    a->control(u"Section1", u"lblformname").caption = "changed";
    EXPECT_EQ(b->control(u"Section1", u"LBLFORMNAME").caption, "lblformname");
    // A form without a layout gives a null pointer, not an exception. The caller has to test for
    // it; the driver then answers "Not yet implemented".
    EXPECT_EQ(GetReport("TAX"), nullptr);
    EXPECT_EQ(GetReport("ATT_CS_BG_EHS"), nullptr);
    // The layout name is not always "rpt" plus the form name, so it has to come from layoutNameFor
    // and cannot be built by hand.
    EXPECT_EQ(layoutNameFor("ATT_CS_BG_U"), "rptATT_CS_BG_U_11");
    ASSERT_NE(GetReport("ATT_CS_BG_U"), nullptr);
    EXPECT_EQ(GetReport("ATT_CS_BG_U")->name(), "rptATT_CS_BG_U_11");
}

// --- class size penalty texts ----------------------------------------------------------------

ClassSizeRow row(const char* grade, int full, double avg, double classes, double fraction) {
    // In the second field 0 means full period and 1 less than full: rows with 0 end up in the Full
    // labels, rows with 1 in the Less labels. This helper takes plain numbers, so a row with a
    // null column must be written out as a braced ClassSizeRow.
    return {grade, full, Value(avg), Value(classes), Value(fraction)};
}

// Splits at each CR LF pair. Text after the last pair is dropped, so a label that does not end its
// last line loses it here. A label that starts with a line break gives an empty element 0, which
// is why the figures of the Comp labels are read from index 1.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // The search result is assigned inside the loop condition, and the step moves two bytes on,
    // past both CR and LF.
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        out.push_back(text.substr(start, at - start));
    return out;
}

// Columns counted in characters (the no-break space is one character).
QString q(const std::string& s) { return QString::fromStdString(s); }

// The kindergarten limit is 33 pupils a class. Average 34 in 2 classes gives 68 pupils against 66
// allowed, an excess of 2. Average 36 in 1 class gives 36 against 33, an excess of 3. Average 33
// is not above the limit, so its last two columns are asterisks. The rows go in unsorted to show
// that the list sorts them.
TEST(ClassSizePenaltyTextsTest, FullPeriodListAndTotalLineOfKindergarten) {
    auto t = classSizePenaltyTexts({row("K", 0, 36, 1, 1), row("K", 0, 33, 2, 1), row("K", 0, 34, 2, 1)}, {});
    const auto list = lines(t["lblKinderFull"]);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(q(list[0]).trimmed().startsWith("33")) << "ascending by average";
    EXPECT_TRUE(q(list[0]).endsWith("*******     *******"));
    EXPECT_EQ(q(list[1]).simplified(), "34 2 68 66 2");
    // The length is taken in characters, and every line of a full-period list has the same 59, so
    // the columns stay aligned under each other.
    EXPECT_EQ(q(list[1]).size(), 59);

    // The total has 1 + 2 + 2 = 5 classes and 36 + 66 + 68 = 170 pupils. The allowed pupils, 33 +
    // 66 = 99, and the excess, 3 + 2 = 5, come from the rows above the limit only; the asterisk
    // row adds nothing to them.
    const QString total = q(lines(t["lblKinderFullTotal"]).at(0));
    EXPECT_TRUE(total.startsWith(q(kNbsp2 + "Total")));
    EXPECT_EQ(total.size(), 59);
    // Columns 5, 170, 99 and 5 end at 20, 35, 47 and 59.
    EXPECT_EQ(total.mid(0, 20).trimmed().right(1), "5");
    // Checking the right end of each prefix proves that a figure is right-aligned at its column,
    // whatever its number of digits.
    EXPECT_EQ(total.mid(0, 35).right(3), "170");
    EXPECT_EQ(total.mid(0, 47).right(2), "99");
    EXPECT_EQ(total.mid(0, 59).right(1), "5");
}

// The modified excess is pupils above the limit, times classes, times the fraction in session. The
// limit is 33 for K and 30 for O: (38 - 33) x 2 x 0.45 and (35 - 30) x 2 x 0.45 are both 4.50, but
// round differently.
TEST(ClassSizePenaltyTextsTest, ModifiedExcessRoundsByGrade) {
    struct Case {
        const char* grade;
        double avg, classes, fraction;
        const char* column11;
    };
    // The two 4.50 rows are the ones that tell the rounding rules apart; 3.50 goes to 4 under
    // either. The third row, (34 - 33) x 1 x 0.40 = 0.40, would round to 0 but any excess below
    // one pupil is raised to 1.
    const Case cases[] = {
        {"K", 38, 2, 0.45, "5"},   // 4.50: kindergarten rounds halves up
        {"O", 35, 2, 0.45, "4"},   // 4.50: grades 1-3 take the even neighbour
        {"K", 34, 1, 0.40, "1"},   // between 0 and 1 counts 1
        {"O", 31, 7, 0.5, "4"},    // 3.50
    };
    for (const Case& c : cases) {
        auto t = classSizePenaltyTexts({row(c.grade, 1, c.avg, c.classes, c.fraction)}, {});
        // The total label has the list's name with "Total" added, so one name serves both lookups.
        const std::string label = std::string(c.grade) == "K" ? "lblKinderLess" : "lblGradeLess";
        const QString line = q(lines(t[label]).at(0));
        // A less-than-full line is 68 characters long, nine more than a full-period line, and its
        // last ten characters hold the modified excess.
        EXPECT_EQ(line.size(), 68) << c.grade << c.avg;
        EXPECT_EQ(line.right(10).trimmed(), c.column11) << c.grade << c.avg;
        const QString total = q(lines(t[label + "Total"]).at(0));
        // With a single row the total must equal the rounded figure. Adding unrounded values and
        // rounding afterwards could print a total that does not match the lines above it.
        EXPECT_EQ(total.right(10).trimmed(), c.column11) << "the total adds the printed figures";
    }
}

// An F row uses its fields differently: the average field holds the pupils and the fraction field
// the teachers, so 1,234 / 45.5 prints as 27.1. The class count of 0 plays no part.
TEST(ClassSizePenaltyTextsTest, NoClassesGiveAsterisksAndZeroCalculations) {
    auto t = classSizePenaltyTexts({row("F", 0, 1234, 0, 45.5)}, {});
    // Presence is tested with count, because reading a missing key with the brackets would add it
    // to the map with an empty text.
    EXPECT_EQ(t.count("lblKinderFull"), 0u) << "a list without rows leaves its label alone";
    // The blanks put the asterisks where the figures would end: 7 + 9 + 4 = 20, then 35, 47 and
    // 59, the same columns as a total line with numbers.
    EXPECT_EQ(t["lblKinderFullTotal"], kNbsp2 + "Total" + std::string(9, ' ') + "****" + std::string(11, ' ') + "****" +
                                           std::string(5, ' ') + "*******" + std::string(5, ' ') + "*******\r\n");
    // With no classes the average is printed as 0 and not divided out.
    EXPECT_EQ(t["lblKinderComp"], "\r\n0\r\n0\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(t["lblGrade48comp"], "\r\n1,234\r\n45.5\r\n27.1\r\n\r\n");
    EXPECT_EQ(t.count("lblSmallSchool"), 0u);
}

// Small schools come in as a second list of id and name, apart from the class rows. The K rows mix
// full and less-than-full periods, because the calculation label puts both together while the
// lists keep them separate.
TEST(ClassSizePenaltyTextsTest, ExcessCalculationAndSmallSchools) {
    auto t = classSizePenaltyTexts({row("K", 0, 100, 4, 1), row("K", 1, 26, 2, 0.5), row("O", 0, 25, 3, 1),
                                    row("O", 0, 26, 1, 1), row("F", 0, 101, 0, 4)},
                                   {{Value(123), Value("Hilltop")}});
    // 4 full-period classes of 100 and 2 shorter ones of 26: 6 classes, 452 pupils, 75.3 a class.
    EXPECT_EQ(lines(t["lblKinderComp"]).at(1), "6");
    // The pupils are 4 x 100 + 2 x 26 = 452; the fraction of 0.5 does not reduce them.
    EXPECT_EQ(lines(t["lblKinderComp"]).at(2), "452");
    EXPECT_EQ(lines(t["lblKinderComp"]).at(3), "75.3");
    // The full-period excess is (100 - 33) x 4 = 268. The other row's average of 26 is below the
    // limit and adds nothing.
    EXPECT_EQ(lines(t["lblKinderComp"]).at(4), "268") << "full-period excess only: less-than-full is asterisks";
    // 101 pupils in 4 classes, and 101 pupils to 4 teachers: 25.25, whose half goes up.
    EXPECT_EQ(lines(t["lblGradeComp"]).at(3), "25.3");
    // This label has three figures, pupils, teachers and pupils per teacher, and no class count or
    // excess. The teachers keep one decimal even when whole.
    EXPECT_EQ(t["lblGrade48comp"], "\r\n101\r\n4.0\r\n25.3\r\n\r\n");
    // The school number is padded with zeros to seven digits, so 123 prints as 0000123.
    EXPECT_EQ(t["lblSmallSchool"],
              "Necessary Small Schools maintained by the district that are excluded from this report:\r\n\r\n"
              "0000123 Hilltop\r\n");
}

// A null counts differently by column. A missing fraction in a less-than-full row stops with
// VbError, since the modified excess cannot be worked out without it, while a missing class count
// in a full-period row only leaves columns blank.
TEST(ClassSizePenaltyTextsTest, ALessThanFullRowWithoutItsFractionIsAnError) {
    EXPECT_THROW(classSizePenaltyTexts({{"K", 1, Value(40), Value(2), Value::null()}}, {}), VbError);
    auto t = classSizePenaltyTexts({{"K", 0, Value(40), Value::null(), Value(1)}}, {});
    EXPECT_EQ(q(lines(t["lblKinderFull"]).at(0)).size(), 59) << "blank columns keep the line's length";
}

// --- the print driver ------------------------------------------------------------------------

class PrintFormTest : public corvanta::testing::FormPrintFixture {
protected:
    // The base fixture goes first, since the script needs its database open. The version text is
    // set to a fixed value because it is printed in the header, and the log is emptied because
    // tests compare its whole text.
    void SetUp() override {
        FormPrintFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the cases make their own rows
        app().gVersionText = "3.17";
        app().gPrintLog.clear();
    }
    void TearDown() override {
        // The application state outlives a test, so a flag left on would send the next test's
        // print down the report list path.
        app().gBatchReportPrinting = false;
        FormPrintFixture::TearDown();
    }

    // The context of a form of an LEA of county 7 (Brannoch), P-2 of 2003.
    GlobalParam context(const std::string& form, int32_t formNo, int32_t district, int32_t school,
                        const std::string& title) {
        // The district name is Ashgrove's whatever district number is passed. A test of another
        // district must replace it, both in the returned copy and in app().gGlobalParam.
        return formContext(form, formNo, district, "Ashgrove Elementary School District", school, 2, title);
    }

    // Writes the form's status row for 2003, P-2, county 7, replacing one with the same key. Year,
    // period and county are fixed, so a test that needs another period has to insert its own row.
    // A null certificate stands for a form that has none.
    void status(int32_t formNo, int32_t district, int32_t school, const Value& certificate, int records = 1) {
        exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
             " FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 2, 7, ?, ?, ?, ?, ?, '2004-01-05 10:00:00')",
             {Value(district), Value(school), Value(formNo), Value(records), certificate});
    }

    // The text of a control on the first page.
    static QString textOf(const RenderedReport& r, const char* control) {
        auto items = r.find(control, 1);
        return items.empty() ? QStringLiteral("<none>") : items.front().text;
    }
};

TEST_F(PrintFormTest, ACharterPrintsItsCodesAndCertificateInTheHeader) {
    // The funding code is stored with blanks around it and must still be recognised as D, which
    // gives the "Direct Funded" line under the form name.
    exec("UPDATE QEL_LEAS SET CHARTER_NO = 102, CharterFundingType = ' D ' WHERE SCHOOL_ID = 730002");
    exec("INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id, GateParticipation, CERT_KEY)"
         " VALUES (7, 61001, 730002, 2003, 2, 1, 5)");
    // The P-1 status row of the same charter and form, with a certificate of its own, sorts first.
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
         " FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 1, 7, 61001, 730002, 28, 1, 16,"
         " '2003-11-05 10:00:00')");
    // The certificate prints in hexadecimal: 439041101 is 1A2B3C4D. The P-1 row holds 16, so
    // picking the wrong period's row would show at once in lblCertKey.
    status(28, 61001, 730002, Value(439041101));
    GlobalParam g = context("GATE", 28, 61001, 730002, "Gifted and Talented Education Program");
    const RenderedReport r = preview(g);
    ASSERT_EQ(r.pageCount(), 1);
    // The school number is padded to seven digits and the charter number to four, so 730002 and
    // 102 print as 0730002 and 0102.
    EXPECT_EQ(textOf(r, "lblSchoolID"), "0730002  0102");
    EXPECT_EQ(textOf(r, "lblCertKey"), "Certificate Number: 1A2B3C4D");
    EXPECT_EQ(textOf(r, "lblCountyID"), "07");
    EXPECT_EQ(textOf(r, "lblDistrictID"), "61001");
    EXPECT_EQ(textOf(r, "lblDistrictName"), "District: Ashgrove Elementary School District : Ashgrove Discovery Charter");
    EXPECT_EQ(textOf(r, "lblFormName"),
              "Gifted and Talented Education Program\r\n Direct Funded Charter School -- Yes");
    EXPECT_EQ(textOf(r, "lblFiscalYear"), "Fiscal Year:  2003-04");
    EXPECT_EQ(textOf(r, "lblVersion"), "2003-3.17");
    EXPECT_EQ(textOf(r, "Label4"), "Corvanta");
    EXPECT_TRUE(messages->texts().empty());
}

// Total lines print the stored total columns: in no entry-screen layout does a total the screen
// closes (ADA B-6, hours totals, class totals) print as a shaded cell the form leaves empty.
TEST_F(PrintFormTest, NoLayoutShadesAStoredTotal) {
    // Counts the shaded cells met, so that the test cannot pass merely because the loops found
    // none.
    int shaded = 0;
    for (const auto& list : {entryLayouts(), countyLayouts(), selpaLayouts(), specialLayouts(), blankLayouts()})
        for (const auto& [name, build] : list)
            for (const ReportSection& section : build().sections)
                for (const ReportControl& c : section.controls) {
                    // A name beginning with "shd" marks a shaded cell, where the "txt" control of
                    // the same column would print a figure. The match on TOT takes any position
                    // and case, so a shaded column that merely contains those letters fails too.
                    if (!c.name.startsWith(QStringLiteral("shd"))) continue;
                    ++shaded;
                    EXPECT_FALSE(c.name.contains(QStringLiteral("TOT"), Qt::CaseInsensitive))
                        << name << ": " << c.name.toStdString();
                }
    EXPECT_GT(shaded, 0) << "the layouts still shade the cells the forms leave empty";
}

TEST_F(PrintFormTest, TheDistrictAttendanceFormPrintsItsFourPagesOfLines) {
    // The three values cover the number format: thousands are grouped, two decimals are printed,
    // and a negative number stands in parentheses without a minus sign.
    exec("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER,"
         " ELEM_REGSCHL_GRADE1TO3, HIGH_REGSCHL_GRADE9TO12) VALUES (2003, 2, 7, 61001, 0, 1234.5, -12.5, 0)");
    status(21, 61001, 0, Value::null());
    GlobalParam g = context("ATT_SD", 21, 61001, 0, "School District Attendance");
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 2);
    EXPECT_EQ(textOf(r, "txtELEM_REGSCHL_KINDER"), "1,234.50");
    EXPECT_EQ(textOf(r, "txtELEM_REGSCHL_GRADE1TO3"), "(12.50)");
    EXPECT_EQ(textOf(r, "capA-1"), "Kindergarten");
    EXPECT_EQ(textOf(r, "linA-1"), "A-1");
    EXPECT_FALSE(r.find("shdHIGH_REGSCHL_KINDER").empty()) << "a cell the form leaves empty prints shaded";
    EXPECT_TRUE(r.find("txtHIGH_REGSCHL_KINDER").empty());
    EXPECT_FALSE(r.find("txtELEM_COMM_AFTER_8TH_HR").empty()) << "page 4's last line prints";
    // School 0 is the district itself, so the school field stays empty and is not filled with
    // zeros.
    EXPECT_EQ(textOf(r, "lblSchoolID"), "");
    EXPECT_EQ(textOf(r, "lblCertKey"), "") << "no certificate: the designed caption";
    EXPECT_EQ(r.find("lblformname", 1).front().text, "School District Attendance");
}

// The basic aid choice and transfer form of Kestrel Unified: each residence row on a page of its
// own, under its county and district of residence, with both pages' lines.
TEST_F(PrintFormTest, TheBasicAidTransferFormPrintsEachResidenceRowWithItsCodesAndNames) {
    GlobalParam g = context("ATT_SD_BS", 22, 63002, 0, "Court-Ordered Voluntary Pupil Transfer");
    // context() is made for county 7, so county and district are changed in g and in
    // app().gGlobalParam together; if they differed, the print could mix two places.
    g.CountyID = app().gGlobalParam.CountyID = 41;
    g.CountyName = app().gGlobalParam.CountyName = "Eldmoor";
    g.DistrictName = app().gGlobalParam.DistrictName = "Kestrel Unified School District";
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 2);
    // Per control its text in the first row (Juniper Flat, K-8) and in the second (Larkspur, 9-12).
    struct Cell {
        const char* control;
        const char* first;
        const char* second;
    };
    for (const Cell& c : {Cell{"txtRES_COUNTY_ID", "41", "41"}, Cell{"txtRES_COUNTY_NAME", "Eldmoor", "Eldmoor"},
                          Cell{"txtRES_SCHOOL_DISTRICT_ID", "63001", "63003"},
                          Cell{"txtRES_SCHOOL_DISTRICT_NAME", "Juniper Flat Elementary School District",
                               "Larkspur Union High School District"},
                          Cell{"txtELEM_REGSCHL_GRADE1TO3", "28.25", "0.00"},
                          Cell{"txtHIGH_REGSCHL_GRADE9TO12", "0.00", "35.50"},
                          Cell{"txtHIGH_REG_OCCU_ADA", "0.00", "1.50"},
                          Cell{"txtELEM_ADA_TOT", "65.75", "0.00"}, Cell{"txtHIGH_ADA_TOT", "0.00", "41.00"},
                          Cell{"txtELEM_GRADE1TO12_CUM_ADA", "58", "0"}, Cell{"txtHIGH_GRADE1TO12_CUM_ADA", "0", "38"}}) {
        // Without a page number find returns the control from the whole report in print order, one
        // item per residence row.
        const auto items = r.find(c.control);
        // An ASSERT and not an EXPECT, because the next lines index two items and must not run
        // when fewer were printed.
        ASSERT_EQ(items.size(), 2u) << c.control;
        EXPECT_EQ(items[0].text, c.first) << c.control;
        EXPECT_EQ(items[1].text, c.second) << c.control;
    }
    // The second row begins a page of its own.
    EXPECT_TRUE(r.find("txtRES_SCHOOL_DISTRICT_ID", 2).empty());
    EXPECT_EQ(r.find("linB-7").size(), 2u);
    // The cells the form leaves empty print shaded: high-school, elementary, B-1 to
    // B-5; the B-6 totals print.
    for (const char* shaded : {"shdHIGH_REGSCHL_KINDER", "shdELEM_REGSCHL_GRADE9TO12", "shdELEM_REG_OCCU_ADA"})
        EXPECT_EQ(r.find(shaded).size(), 2u) << shaded;
    // A cell is either shaded or printed: where the shaded control stands, its text control must
    // not appear as well.
    EXPECT_TRUE(r.find("txtHIGH_REGSCHL_KINDER").empty());
}

// The district attendance supplement of Dunmere prints through the same residence layout, with the
// B-1 caption's ampersand once.
TEST_F(PrintFormTest, TheAttendanceSupplementPrintsEachResidenceRowOfDunmere) {
    GlobalParam g = context("ATT_SD_SUPP", 25, 61004, 0, "Attendance Supplement SD");
    g.DistrictName = app().gGlobalParam.DistrictName = "Dunmere Unified School District";
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 2);
    const auto names = r.find("txtRES_SCHOOL_DISTRICT_NAME");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, "Ashgrove Elementary School District");
    EXPECT_EQ(names[1].text, "Coldwater Joint Union High School District");
    const auto totals = r.find("txtHIGH_ADA_TOT");
    ASSERT_EQ(totals.size(), 2u);
    // Index 1 is the Coldwater row, following the order of the names checked above.
    EXPECT_EQ(totals[1].text, "20.50");
    EXPECT_EQ(r.find("capB-1").front().text, "Regional Occupational Centers & Programs (Divisor 85/135/175)");
    EXPECT_EQ(r.find("capA-16").front().text,
              "Extended Year Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]");
}

// The demo's saved P-1 form of Elmstead Unified: its figures and the form's certificate as the
// screen stored them.
TEST_F(PrintFormTest, TheSavedDemoDistrictAttendancePrintsItsFiguresAndCertificate) {
    GlobalParam g = context("ATT_SD", 21, 61005, 0, "School District Attendance");
    // context() gives P-2, so the period number is moved to 1 in both places. The printed "P-1" is
    // a text of its own and has to be changed with it.
    g.ReportPeriod = app().gGlobalParam.ReportPeriod = 1;
    g.PeriodText = "P-1";
    g.DistrictName = app().gGlobalParam.DistrictName = "Elmstead Unified School District";
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 2);
    EXPECT_EQ(textOf(r, "lblCertKey"), "Certificate Number: 3129C267");
    EXPECT_EQ(textOf(r, "lblDistrictName"), "District: Elmstead Unified School District");
    EXPECT_EQ(textOf(r, "lblPeriod"), "P-1");
    struct Cell {
        const char* control;
        const char* text;
    };
    // Attendance figures print with two decimals, while the summer school and cumulative columns
    // print as whole numbers; both group their thousands.
    for (const Cell& c : {Cell{"txtELEM_REGSCHL_GRADE7TO8", "412.35"}, Cell{"txtHIGH_REGSCHL_GRADE9TO12", "1,186.40"},
                          Cell{"txtHIGH_ADULT_EDU_NOT_CONCURR", "21.40"}, Cell{"txtHIGH_SUMMERSCHL_GRADEK12_CORE", "2,450"},
                          Cell{"txtHIGH_CUM_ADA_TOT", "1,402"}}) {
        const auto items = r.find(c.control);
        // The search covers all pages, as these lines are spread over the form, and exactly one
        // item shows that no line is printed twice.
        ASSERT_EQ(items.size(), 1u) << c.control;
        EXPECT_EQ(items.front().text, c.text) << c.control;
    }
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(PrintFormTest, TheHighRiskYouthFormPrintsBothSections) {
    // Days and hours are whole numbers here, so 1250 must print as 1,250 without decimals.
    exec("INSERT INTO HighRiskYouth (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NumberOfSchDaysFT,"
         " SuppAcademicHoursFT, DaysOfEnrollmentTY) VALUES (2003, 2, 7, 61001, 0, 180, 1250, 4321)");
    status(212, 61001, 0, Value::null());
    GlobalParam g = context("HighRiskYouth", 212, 61001, 0, "High-Risk Youth Education and Public Safety Program");
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(textOf(r, "txtNumberOfSchDaysFT"), "180");
    EXPECT_EQ(textOf(r, "txtSuppAcademicHoursFT"), "1,250");
    EXPECT_EQ(textOf(r, "txtDaysOfEnrollmentTY"), "4,321");
    EXPECT_EQ(textOf(r, "capA-1"), "Maximum number of instructional days/year");
    EXPECT_EQ(textOf(r, "linB-5"), "B-5");
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(PrintFormTest, TheReportListLogsCountsAndEmptyForms) {
    exec("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 7, 61001, 0)");
    status(21, 61001, 0, Value(1), 1);
    // With this flag on, mPrintForm writes its outcome to gPrintLog. The test calls it directly
    // instead of through preview, which is the other path.
    app().gBatchReportPrinting = true;
    GlobalParam g = context("ATT_SD", 21, 61001, 0, "School District Attendance");
    std::string table = "ATT_SD";
    mPrintForm(g, table, false);
    // No printer here: the five-line message once, and the count line.
    EXPECT_EQ(messages->texts(), std::vector<std::string>{std::string(kNoPrinterMessage)});
    // The count is logged even though no printer took the job.
    EXPECT_EQ(app().gPrintLog, "\t- Number of Record(s) Printed = 1\r\n");

    app().gPrintLog.clear();
    // District 61002 has no row for this form, so the log gets the no-records line in place of a
    // count.
    g = context("ATT_SD", 21, 61002, 0, "School District Attendance");
    mPrintForm(g, table, false);
    EXPECT_EQ(app().gPrintLog, kNoRecordsLine);

    app().gPrintLog.clear();
    // Form name and table stay the same and only the form number changes, to 101, so the number is
    // what selects the county wording.
    g = context("ATT_SD", 101, 61002, 0, "County form");
    mPrintForm(g, table, false);
    EXPECT_EQ(app().gPrintLog, kCountyNoRecordsLine);
}

TEST_F(PrintFormTest, AFormWithoutLayoutOrTableIsToldOnce) {
    GlobalParam g = context("ATT_CS_BG_EHS", 95, 61001, 0, "Charter block grant, elementary and high school");
    std::string table = "ATT_CS_BG_EHS";
    mPrintForm(g, table, false);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Not yet implemented"});
    EXPECT_TRUE(app().gPrintLog.empty());

    messages->clear();
    // The answer is set before the print, because the box is answered while mPrintForm is still
    // running. If Retry started the print again, the missing table would bring a second box and
    // the log would hold more than one entry.
    messages->answer(answer::Retry);
    g = context("ATT_SD", 21, 61001, 0, "School District Attendance");
    // The form has a layout, so the print gets past that check and fails on the table. The error
    // is reported in a box and does not leave mPrintForm as an exception.
    table = "ATT_SD_MISSING";
    mPrintForm(g, table, false);
    ASSERT_EQ(messages->log().size(), 1u) << "one Exception box; Retry ends the print too";
    EXPECT_NE(messages->log()[0].text.find("Procedure: mPrintForm"), std::string::npos);
    EXPECT_NE(messages->log()[0].text.find("Source: modMain"), std::string::npos);
}

TEST_F(PrintFormTest, ACountyOfficeGatePrintListsItsParticipatingCharters) {
    exec("DELETE FROM Gate");  // the demo's own rows of county 7 make way for the case's
    // The charters' rows carry GateParticipation 0 and are still listed, so the list does not
    // depend on that flag. School 761041 has a row as well and is left out because it is no
    // charter.
    exec("INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id, GateParticipation) VALUES"
         " (7, 10074, 0, 2003, 2, 1), (7, 61001, 730002, 2003, 2, 0), (7, 61004, 730003, 2003, 2, 0),"
         " (7, 61004, 761041, 2003, 2, 0)");
    status(28, 10074, 0, Value::null());
    GlobalParam g = context("GATE", 28, 10074, 0, "Gifted and Talented Education Program");
    // g is a copy made before this line, so the user group changes in the shared context only.
    app().gGlobalParam.LogonUserGroup = app().gGlobalParam.UserGroup = 2;
    const RenderedReport r = preview(g);
    const QString list = textOf(r, "SchoolsList");
    // Comparing the start of the text fixes the heading, the blank line after it, the line format
    // of district, seven-digit school and name, and that the charter of district 61001 comes
    // first.
    EXPECT_TRUE(list.startsWith("Charter Schools Funded Through Revenue Limits\r\n\r\n61001    0730002    Ashgrove Discovery Charter\r\n"))
        << list.toStdString();
    EXPECT_TRUE(list.contains("61004    0730003    Dunmere Academy of the Arts Charter"));
    EXPECT_FALSE(list.contains("761041")) << "not a charter";

    // The county office's own row, school 0, is kept so that the form still has something to
    // print; only the list loses its rows.
    exec("DELETE FROM Gate WHERE SCHOOL_ID <> 0");
    const RenderedReport empty = preview(g);
    EXPECT_TRUE(empty.find("SchoolsList").empty()) << "no charters: the list is hidden";
}

TEST_F(PrintFormTest, TheClassSizePenaltyReportFillsItsLabels) {
    // The less-than-full row gives (38 - 33) x 2 x 0.45 = 4.50, which kindergarten rounds up to
    // the 5 expected below. The S row names a small school by number only, so the name printed for
    // it has to be looked up.
    exec("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, FULL_PERIOD,"
         " AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES"
         " (2003, 2, 7, 61001, 0, 'K', 0, 34, 2, 1), (2003, 2, 7, 61001, 0, 'K', 1, 38, 2, 0.45),"
         " (2003, 2, 7, 61001, 761011, 'S', 0, 0, 0, 0)");
    status(24, 61001, 0, Value(439041101));
    GlobalParam g = context("BRL_SD_CSP_NEW", 24, 61001, 0, "School District Class Size Penalties");
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(r.orientation, Orientation::Landscape);
    EXPECT_TRUE(textOf(r, "lblKinderLess").trimmed().endsWith("5")) << textOf(r, "lblKinderLess").toStdString();
    const auto small = r.find("lblSmallSchool");
    // Stops here when the label is missing, because front() on an empty list is undefined.
    ASSERT_FALSE(small.empty());
    EXPECT_TRUE(small.front().text.contains("0761011 Ashgrove Upper Meadow Middle")) << small.front().text.toStdString();
    EXPECT_EQ(textOf(r, "lblCertKey"), "Certificate Number: 1A2B3C4D");
    EXPECT_EQ(textOf(r, "lblDistrictName"), "District: Ashgrove Elementary School District");
}

}  // namespace

}  // namespace print_form_test
