// The blank necessary small school forms: their titles, column headings, ruled rows to fill in by
// hand and the ADA total line, as the report engine lays them out over the blank report's empty row.
#include "printing/layouts/screen_detail.h"
#include "printing/report_factory.h"
#include "support/report_fixture.h"

namespace print_small_school_blank_test {

using namespace corvanta;
using namespace corvanta::printing;

namespace {

// Adds nothing to the report fixture; it only gives this suite its own name.
class SmallSchoolBlankFormTest : public corvanta::testing::ReportFixture {};

TEST_F(SmallSchoolBlankFormTest, EachFormPrintsItsTitleHeadingsAndRuledRows) {
    struct Case {
        const char* form;
        const char* title;
        std::vector<QString> headings;
        int rules;
        const char* total;
    };
    // The rule counts follow the columns: four headings go with 92 rules, which is 4 x 23, and the
    // fifth heading, Date, brings them to 5 x 23 = 115. The total's spelling differs in the last
    // form and is compared exactly.
    const Case cases[] = {
        {"BRL_SD_NSES_ADA", "School District Report of Average Daily Attendance for New Small Elementary School ADA",
         {"School Code", "School Name", "ADA", "Number of FTE Certificated Teachers"}, 92, "ADA Total"},
        {"BRL_SD_NSHS_ADA", "School District Report of Average Daily Attendance for New Necessary Small High School",
         {"School Code", "School Name", "ADA", "Number of FTE Certificated Employees"}, 92, "ADA Total"},
        {"BRL_SD_NSCHS_ADA", "School District Report of Average Daily Attendance for New Necessary Continuation High School",
         {"School Code", "School Name", "ADA", "Number of FTE Certificated Employees", "Date"}, 115, "Ada Total"},
    };
    registerBuiltInLayouts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<Report> report = GetReport(c.form);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->layout().name, QString("rpt") + c.form);
        // The row is built from the report's own layout, so it has to be fetched by name before
        // its data source can be set.
        report->setDataSource(ReportSource(blankRow(report->layout())));
        report->setPrintTime(printTime());
        const std::optional<RenderedReport> r = report->render();
        ASSERT_TRUE(r.has_value());
        QStringList texts;
        int rules = 0;
        for (const DisplayItem& item : r->items()) {
            if (item.kind == DisplayItem::Kind::Text) texts << item.text;
            // Only line items whose control name starts with "Line" count as rules; a line under
            // another name doesn't disturb the number.
            if (item.kind == DisplayItem::Kind::Line && item.control.startsWith("Line")) ++rules;
        }
        // The list is searched for a whole item, so a title or heading split over two controls
        // would not be found.
        EXPECT_TRUE(texts.contains(c.title));
        for (const QString& h : c.headings) EXPECT_TRUE(texts.contains(h)) << h.toStdString();
        EXPECT_EQ(rules, c.rules);
        EXPECT_TRUE(texts.contains(c.total));
        // One total label per page, however many pages the ruled rows take.
        EXPECT_EQ(r->find("lblAdaTotal").size(), static_cast<size_t>(r->pageCount())) << "on every page";
    }
}

}  // namespace

}  // namespace print_small_school_blank_test
