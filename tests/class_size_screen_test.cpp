// The class size penalty window through its real window, headless: the grade-span rule of its
// three tabs, the checks and writes of the kindergarten and grades 1-3 class lines, the grades 4-8
// row, the excluded small schools, the delete rule and the close question; checked on what the
// window shows and on what lands in BRL_SD_CSP_NEW and the form's status row.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/twips.h"
#include "core/cert_keys.h"
#include "engines/interface/convert.h"
#include "screens/district/class_size_window.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/access_keys.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"
#include "support/user_dialogs_fixture.h"

namespace class_size_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kElementary;

namespace {

constexpr int kFormNo = 24;
constexpr int kMiddleSchool = 761011;  // Ashgrove Upper Meadow Middle, open, not a charter
// Ashgrove's rows of the year and period the cases work in.
const std::string kAshgroveRows =
    " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61001";

class ClassSizeFixture : public corvanta::testing::ScreenFixture {
protected:
    ClassSizeFixture() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerClassSizePenaltyScreen();
    }
    void TearDown() override {
        if (window_) {
            window_->hide();
            window_.reset();
        }
        setFormPrinter(nullptr);
        ScreenFixture::TearDown();
    }

    // Ashgrove (kindergarten to grade 8) with the span given, as the launcher opens the window.
    ClassSizePenaltyWindow& openFor(int low = 0, int high = 8, bool small = false) {
        DemoDistrict d = kElementary;
        d.low = static_cast<int16_t>(low);
        d.high = static_cast<int16_t>(high);
        selectDistrict(d, "BRL_SD_CSP_NEW");
        app().gGlobalParam.SmallDistrict = small;
        ensureStatusRow(kFormNo);
        std::unique_ptr<ScreenWindow> w = createScreen("BRL_SD_CSP_NEW", app().gGlobalParam);
        window_.reset(dynamic_cast<ClassSizePenaltyWindow*>(w.release()));
        EXPECT_NE(window_, nullptr);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    template <class W = QWidget> W* w(const char* name) const { return window_->findChild<W*>(name); }
    bool enabled(const char* name) const { return w(name)->isEnabled(); }
    void press(const char* name) {
        auto* b = w<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void tab(int index) { w<QTabWidget>("SSTabGrade")->setCurrentIndex(index); }
    void choose(int grade, int period) {
        w<QComboBox>("cboGrade")->setCurrentIndex(grade);
        w<QComboBox>("cboFullPeriod")->setCurrentIndex(period);
    }
    void type(const char* name, const QString& text) {
        QWidget* box = w(name);
        ASSERT_TRUE(box->isEnabled()) << name;
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    QString value(const char* name) const { return w<NumericBox>(name)->value(); }
    // A new class line typed in and saved.
    void addLine(const QString& size, const QString& classes, const QString& fraction = {}) {
        press("cmdAddNew");
        type("txtAVG_CLASS_ENROLL_SIZE", size);
        type("txt_NO_CLASSES_SIZE", classes);
        if (!fraction.isEmpty()) type("txt_FRACTION", fraction);
        press("cmdSave");
    }
    int64_t rows(const std::string& where) {
        return scalar("select count(*) from BRL_SD_CSP_NEW" + kAshgroveRows + " and " + where).longValue();
    }
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = 0 and FORM_NO = 24");
    }
    void insertRow(const char* grade, int school = 0, double size = 20, double classes = 1, double fraction = 1) {
        exec("insert into BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
             "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) values (2003, 2, 7, 61001, ?, ?, "
             "0, ?, ?, ?)",
             {Value(school), Value(std::string(grade)), Value(size), Value(classes), Value(fraction)});
    }

    std::unique_ptr<ClassSizePenaltyWindow> window_;
};

class ClassSizePenaltyWindowTest : public ClassSizeFixture {};

TEST_F(ClassSizePenaltyWindowTest, TheGradeSpanDecidesWhatEachTabTakes) {
    struct Case {
        const char* what;
        int low, high;
        bool kindergarten, grades1to3, grades4to8, smallSchools;
    };
    const Case cases[] = {
        {"kindergarten to grade 8", 0, 8, true, true, true, true},
        {"grades 4-8 only", 4, 8, false, false, true, true},
        {"grades 1-3 only", 1, 3, false, true, false, true},
        {"high school grades only", 9, 12, false, false, false, false},
        {"kindergarten only", 0, 0, true, false, false, true},
        {"grade 8 to grade 12", 8, 12, false, false, true, true},
        {"an empty span: low grade above the high one", 5, 4, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassSizePenaltyWindow& s = openFor(c.low, c.high);
        EXPECT_EQ(s.windowTitle().toStdString(), s.gparam().FormDisplayName +
                                                     " \\ FY 2003-04 \\ P-2 \\ Brannoch \\ Ashgrove Elementary School District");
        // Nothing loads at opening.
        EXPECT_FALSE(enabled("cmdAddNew"));
        EXPECT_FALSE(enabled("txtAVG_CLASS_ENROLL_SIZE"));
        EXPECT_EQ(w<QLabel>("Text2")->text(), "");
        messages->clear();
        choose(0, 0);
        EXPECT_EQ(enabled("cmdAddNew"), c.kindergarten);
        choose(1, 0);
        EXPECT_EQ(enabled("cmdAddNew"), c.grades1to3);
        tab(ClassSizePenaltyWindow::Grades4to8);
        EXPECT_EQ(enabled("txt_NO_PUPILS_ENROLL"), c.grades4to8);
        EXPECT_EQ(enabled("cmdSave2"), c.grades4to8);
        tab(ClassSizePenaltyWindow::SmallSchools);
        EXPECT_EQ(enabled("cmdSave3"), c.smallSchools);
        EXPECT_EQ(enabled("lstAvailableSchools"), c.smallSchools);
        // Back on the first tab the choices come back.
        tab(ClassSizePenaltyWindow::GradesKto3);
        EXPECT_EQ(w<QComboBox>("cboGrade")->currentText(), "Grades 1-3");
        EXPECT_EQ(w<QComboBox>("cboFullPeriod")->currentText(), "Full Second Period");
        press("cmdClose");
    }
}

// Add New answers Alt+A, as on the other screens, and no other command of the window shares it.
TEST_F(ClassSizePenaltyWindowTest, AddNewAnswersItsAccessKey) {
    ClassSizePenaltyWindow& win = openFor();
    EXPECT_EQ(w<QPushButton>("cmdAddNew")->text(), "&Add New");
    EXPECT_EQ(corvanta::testing::repeatedAccessKeys(win), std::vector<std::string>{});
    choose(0, 0);  // kindergarten, the full period: Add New is on
    ASSERT_TRUE(enabled("cmdAddNew"));
    corvanta::testing::snapshot(win, "class-size-add-new-key");
    QTest::keyClick(&win, Qt::Key_A, Qt::AltModifier);
    // A button's key presses it as a click does, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w<QLabel>("Text2")->text() == "New"; }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), w("txtAVG_CLASS_ENROLL_SIZE"));
}

TEST_F(ClassSizePenaltyWindowTest, AClassLineIsCheckedBeforeItIsWritten) {
    struct Case {
        const char* what;
        int period;  // 0 full second period, 1 less
        QString size, classes, fraction;
        const char* refusal;  // nullptr: saved
    };
    const Case cases[] = {
        {"nothing typed", 0, "", "", "", "Invalid data. Cannot save"},
        {"size 100", 0, "100", "3", "", "Average Class Enrollment Size cannot have more than two digits"},
        {"size 99", 0, "99", "3", "", nullptr},
        {"10000 classes", 0, "20", "10000", "", "Number of Classes of this Size cannot have more than four digits"},
        {"9999 classes", 0, "21", "9999", "", nullptr},
        {"fraction 1 for less than the full period", 1, "22", "2", "1",
         "Fraction of period in session for less than full second period should be greater than 0 and less than 1"},
        {"fraction 0 for less than the full period", 1, "22", "2", "0",
         "Fraction of period in session for less than full second period should be greater than 0 and less than 1"},
        {"fraction 0.5", 1, "22", "2", "0.5", nullptr},
        {"fraction 0.01", 1, "23", "2", "0.01", nullptr},
        {"fraction 0.99", 1, "24", "2", "0.99", nullptr},
        {"fraction 1.01 for less than the full period", 1, "25", "2", "1.01",
         "Fraction of period in session for less than full second period should be greater than 0 and less than 1"},
        {"size 1", 0, "1", "3", "", nullptr},
        {"1 class", 0, "26", "1", "", nullptr},
        // The limits count the digits of the whole figure, not the characters of its text.
        {"size 7.0", 0, "7.0", "3", "", nullptr},
        {"size 12.", 0, "12.", "3", "", nullptr},
        {"size 13.0", 1, "13.0", "3", "0.5", nullptr},
        {"size 100.0", 0, "100.0", "3", "", "Average Class Enrollment Size cannot have more than two digits"},
        {"1234.0 classes", 0, "27", "1234.0", "", nullptr},
        {"9999. classes", 0, "28", "9999.", "", nullptr},
        {"10000.0 classes", 0, "29", "10000.0", "", "Number of Classes of this Size cannot have more than four digits"},
    };
    openFor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(0, c.period);
        const int64_t before = rows("1");
        messages->clear();
        press("cmdAddNew");
        if (!c.size.isEmpty()) type("txtAVG_CLASS_ENROLL_SIZE", c.size);
        if (!c.classes.isEmpty()) type("txt_NO_CLASSES_SIZE", c.classes);
        if (!c.fraction.isEmpty()) type("txt_FRACTION", c.fraction);
        press("cmdSave");
        if (c.refusal) {
            ASSERT_FALSE(messages->texts().empty());
            EXPECT_EQ(messages->last().text, c.refusal);
            EXPECT_EQ(rows("1"), before);
            // The edit stays: typed values, Save on, other tabs locked.
            EXPECT_EQ(value("txtAVG_CLASS_ENROLL_SIZE"), c.size.isEmpty() ? "0" : c.size);
            EXPECT_TRUE(enabled("cmdSave"));
            EXPECT_FALSE(w<QTabWidget>("SSTabGrade")->isTabEnabled(1));
            press("cmdCancel");
        } else {
            EXPECT_EQ(rows("1"), before + 1);
            EXPECT_EQ(rows("GRADE = 'K' and AVG_CLASS_ENROLL_SIZE = " + c.size.toStdString() +
                           " and FULL_PERIOD = " + std::to_string(c.period) +
                           " and FRACTION_IN_SESSION = " + (c.period ? c.fraction.toStdString() : "1")),
                      1);
            EXPECT_TRUE(w<QTabWidget>("SSTabGrade")->isTabEnabled(1));
            EXPECT_FALSE(window_->IsDirty());
        }
    }
}

// A class size, a number of classes and a count of pupils are whole numbers: a point goes in as
// typed (the minus sign a class line cannot take does not), and Save refuses the fraction with one message naming the box, before
// the line's own checks, storing nothing; the box keeps the figure and the focus.
TEST_F(ClassSizePenaltyWindowTest, AFractionOfAClassOrAPupilIsRefusedInItsBox) {
    struct Case {
        int tab;
        const char* box;
        const char* keys;
        const char* typed;  // what the box takes of them
        const char* caption;
        const char* save;
        const char* grade;  // of the rows that must not be written
    };
    const Case cases[] = {
        {ClassSizePenaltyWindow::GradesKto3, "txtAVG_CLASS_ENROLL_SIZE", "-20.5", "20.5", "Average Class Enrollment Size",
         "cmdSave", "K"},
        {ClassSizePenaltyWindow::GradesKto3, "txt_NO_CLASSES_SIZE", "-2.5", "2.5", "Number of Classes of this Size", "cmdSave",
         "K"},
        {ClassSizePenaltyWindow::Grades4to8, "txt_NO_PUPILS_ENROLL", "480.5", "480.5", "Total number of pupils enrolled",
         "cmdSave2", "F"},
    };
    openFor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        tab(c.tab);
        if (c.tab == ClassSizePenaltyWindow::GradesKto3) {
            choose(0, 0);
            press("cmdAddNew");
            type("txtAVG_CLASS_ENROLL_SIZE", "20");
            type("txt_NO_CLASSES_SIZE", "3");
        } else {
            type("txt_NO_FULLTIME_TEACHERS", "19.5");
        }
        auto* box = w<NumericBox>(c.box);
        QSignalSpy refused(box, &NumericBox::refused);
        type(c.box, c.keys);
        EXPECT_EQ(value(c.box), c.typed) << "the point taken";
        EXPECT_EQ(refused.count(), c.keys[0] == '-' ? 1 : 0) << "a class line's minus sign refused";
        messages->clear();
        press(c.save);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{std::string("The figure ") + c.typed + " in \"" + c.caption +
                                                              "\" is not a whole number: the box takes whole numbers "
                                                              "only. The data has not been saved."});
        EXPECT_EQ(rows(std::string("GRADE = '") + c.grade + "'"), 0);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->QLineEdit::text(), c.typed);
        EXPECT_TRUE(window_->IsDirty());
        press(c.tab == ClassSizePenaltyWindow::GradesKto3 ? "cmdCancel" : "cmdCancel2");
    }
}

TEST_F(ClassSizePenaltyWindowTest, ASecondLineOfTheSameSizeIsRefused) {
    openFor();
    choose(0, 0);
    addLine("25", "4");
    ASSERT_EQ(rows("GRADE = 'K'"), 1);
    messages->clear();
    addLine("25", "7");
    EXPECT_EQ(messages->last().text, "Record already exists. Cannot save");
    EXPECT_EQ(CDbl(scalar("select NO_CLASSES_SIZE from BRL_SD_CSP_NEW" + kAshgroveRows)), 4);
    press("cmdCancel");
    // The same size in grades 1-3 is another line.
    choose(1, 0);
    addLine("25", "7");
    EXPECT_EQ(rows("GRADE = 'O'"), 1);
    // A shown line saved unchanged is refused; a changed number of classes is an update.
    messages->clear();
    type("txt_NO_CLASSES_SIZE", "7");
    press("cmdSave");
    EXPECT_EQ(messages->last().text, "Record already exists. Cannot update");
    type("txt_NO_CLASSES_SIZE", "9");
    press("cmdSave");
    EXPECT_EQ(rows("GRADE = 'O' and NO_CLASSES_SIZE = 9"), 1);
    EXPECT_EQ(w<QLabel>("Text2")->text(), "1 of 1");
}

TEST_F(ClassSizePenaltyWindowTest, ASaveRecordsTheFormAsCheckedWithoutErrors) {
    openFor();
    choose(1, 1);
    addLine("18", "2", "0.75");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{0}));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE").longValue(), 1);
    auto rs = db().query("select * from BRL_SD_CSP_NEW" + kAshgroveRows);
    ASSERT_FALSE(rs->eof());
    const Value stored = rs->value("CERT_KEY");
    SetCertKeysInRs("BRL_SD_CSP_NEW", *rs, true);
    EXPECT_EQ(rs->value("CERT_KEY"), stored);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(window_->gparam().CertKey));
}

TEST_F(ClassSizePenaltyWindowTest, TheGrades4to8RowRefusesZeroAndIsWrittenOnce) {
    openFor();
    tab(ClassSizePenaltyWindow::Grades4to8);
    type("txt_NO_PUPILS_ENROLL", "480");
    press("cmdSave2");
    EXPECT_EQ(messages->last().text, "Invalid data. Cannot save");
    EXPECT_EQ(rows("GRADE = 'F'"), 0);
    type("txt_NO_FULLTIME_TEACHERS", "19.5");
    press("cmdSave2");
    EXPECT_EQ(rows("GRADE = 'F' and AVG_CLASS_ENROLL_SIZE = 480 and FRACTION_IN_SESSION = 19.5 and "
                   "NO_CLASSES_SIZE = 0 and FULL_PERIOD = 0 and SCHOOL_ID = 0"),
              1);
    type("txt_NO_PUPILS_ENROLL", "500");
    press("cmdSave2");
    EXPECT_EQ(rows("GRADE = 'F'"), 1);
    EXPECT_EQ(rows("GRADE = 'F' and AVG_CLASS_ENROLL_SIZE = 500"), 1);
    EXPECT_TRUE(enabled("cmdDelete2"));
    // Cancel brings back the stored figures without reading again.
    type("txt_NO_PUPILS_ENROLL", "7");
    press("cmdCancel2");
    EXPECT_EQ(value("txt_NO_PUPILS_ENROLL"), "500");
    // Seven digits before the decimal point fit; the eighth is refused, as is the teachers' second decimal.
    type("txt_NO_PUPILS_ENROLL", "12345678");
    EXPECT_EQ(value("txt_NO_PUPILS_ENROLL"), "1234567");
    type("txt_NO_FULLTIME_TEACHERS", "12345678.25");
    EXPECT_EQ(value("txt_NO_FULLTIME_TEACHERS"), "1234567.2");
    press("cmdSave2");
    EXPECT_EQ(rows("GRADE = 'F' and AVG_CLASS_ENROLL_SIZE = 1234567 and FRACTION_IN_SESSION = 1234567.2"), 1);
    // Seven digits of a whole figure typed with its point and zeros fit too.
    type("txt_NO_PUPILS_ENROLL", "7654321.0");
    EXPECT_EQ(value("txt_NO_PUPILS_ENROLL"), "7654321.0");
    messages->clear();
    press("cmdSave2");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    EXPECT_EQ(rows("GRADE = 'F' and AVG_CLASS_ENROLL_SIZE = 7654321"), 1);
}

TEST_F(ClassSizePenaltyWindowTest, DeletingTheLastLineTakesTheExcludedSchoolsAlongAfterAsking) {
    insertRow("K");
    insertRow("S", kMiddleSchool, 0, 0, 0);
    openFor();
    ASSERT_EQ(w<QListWidget>("lstSelectedSchools")->count(), 1);
    choose(0, 0);
    // No: nothing goes.
    messages->answer(answer::No);
    press("cmdDelete");
    EXPECT_EQ(messages->last().text, "This will delete the excluded necessary schools.\rDo you really want to delete?");
    EXPECT_EQ(messages->last().title, "Delete?");
    EXPECT_EQ(rows("1"), 2);
    messages->answer(answer::Yes);
    press("cmdDelete");
    EXPECT_EQ(rows("1"), 0);
    EXPECT_EQ(w<QListWidget>("lstSelectedSchools")->count(), 0);
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{0}));
}

TEST_F(ClassSizePenaltyWindowTest, TheGrades4to8LineCountsAmongTheMainLinesOfADelete) {
    struct Case {
        const char* label;
        std::vector<const char*> lines;  // the district's class lines beside its excluded school
        ClassSizePenaltyWindow::Tab tab;  // where the shown line is deleted
        int grade;                        // on the grades K-3 tab
        bool last;                        // the schools go along, after the long question
    };
    const Case cases[] = {
        {"the last grades 1-3 line", {"O"}, ClassSizePenaltyWindow::GradesKto3, 1, true},
        {"the last grades 4-8 line", {"F"}, ClassSizePenaltyWindow::Grades4to8, 0, true},
        {"a kindergarten line beside a grades 4-8 line", {"K", "F"}, ClassSizePenaltyWindow::GradesKto3, 0, false},
        {"the grades 4-8 line beside a kindergarten line", {"K", "F"}, ClassSizePenaltyWindow::Grades4to8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exec("delete from BRL_SD_CSP_NEW" + kAshgroveRows);
        for (const char* grade : c.lines)
            if (std::string(grade) == "F")
                insertRow("F", 0, 300, 0, 12);  // pupils, no classes, teachers
            else
                insertRow(grade);
        insertRow("S", kMiddleSchool, 0, 0, 0);
        openFor();
        tab(c.tab);
        if (c.tab == ClassSizePenaltyWindow::GradesKto3) choose(c.grade, 0);
        messages->clear();
        messages->answer(answer::Yes);
        press(c.tab == ClassSizePenaltyWindow::GradesKto3 ? "cmdDelete" : "cmdDelete2");
        ASSERT_FALSE(messages->texts().empty());
        EXPECT_EQ(messages->texts().front(), c.last ? "This will delete the excluded necessary schools.\rDo you "
                                                      "really want to delete?"
                                                    : "Do you really want to delete?");
        EXPECT_EQ(rows("GRADE <> 'S'"), static_cast<int64_t>(c.lines.size()) - 1);
        EXPECT_EQ(rows("GRADE = 'S'"), c.last ? 0 : 1);
        EXPECT_EQ(w<QListWidget>("lstSelectedSchools")->count(), c.last ? 0 : 1);
    }
}

// A delete counts the rows again and dates the change, but the error and warning counts the
// form's status held when the window opened stay as they were.
TEST_F(ClassSizePenaltyWindowTest, ADeleteLeavesTheErrorAndWarningCountsAsTheyStand) {
    struct Case {
        const char* label;
        ClassSizePenaltyWindow::Tab tab;
        const char* button;
    };
    const Case cases[] = {
        {"a kindergarten line", ClassSizePenaltyWindow::GradesKto3, "cmdDelete"},
        {"the grades 4-8 line", ClassSizePenaltyWindow::Grades4to8, "cmdDelete2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exec("delete from BRL_SD_CSP_NEW" + kAshgroveRows);
        insertRow("K", 0, 20);
        insertRow("K", 0, 24);
        insertRow("F", 0, 300, 0, 12);
        exec("update LEA_FORMS_STATUS set NUM_RECORD = 3, NUM_ERROR = 2, NUM_WARNING = 1, LAST_MODIFIED_DATE = "
             "'2004-01-05 09:00:00' where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and "
             "SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = 0 and FORM_NO = 24");
        // As the launcher copies them from the status row.
        app().gGlobalParam.NumError = 2;
        app().gGlobalParam.NumWarning = 1;
        openFor();
        tab(c.tab);
        if (c.tab == ClassSizePenaltyWindow::GradesKto3) choose(0, 0);
        messages->answer(answer::Yes);
        press(c.button);
        EXPECT_EQ(rows("1"), 2);
        EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{2}));
        EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{2}));
        EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{1}));
        EXPECT_EQ(status("LAST_MODIFIED_DATE > '2004-01-05 09:00:00'").longValue(), 1);
        EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE").longValue(), 1);
        window_.reset();
        app().gGlobalParam.NumError = 0;
        app().gGlobalParam.NumWarning = 0;
    }
}

// Enter moves the focus to the field's own next one: the grades 4-8 fields to each other, the
// class line's number of classes to the fraction only when the line runs less than the full
// second period.
TEST_F(ClassSizePenaltyWindowTest, EnterMovesTheFocusToTheFieldsOwnNextField) {
    struct Case {
        const char* label;
        ClassSizePenaltyWindow::Tab tab;
        int period;  // on the grades K-3 tab: 0 full second period, 1 less
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"pupils to teachers", ClassSizePenaltyWindow::Grades4to8, 0, "txt_NO_PUPILS_ENROLL", "txt_NO_FULLTIME_TEACHERS"},
        {"teachers back to pupils", ClassSizePenaltyWindow::Grades4to8, 0, "txt_NO_FULLTIME_TEACHERS",
         "txt_NO_PUPILS_ENROLL"},
        {"size to classes", ClassSizePenaltyWindow::GradesKto3, 0, "txtAVG_CLASS_ENROLL_SIZE", "txt_NO_CLASSES_SIZE"},
        {"classes back to size, full period", ClassSizePenaltyWindow::GradesKto3, 0, "txt_NO_CLASSES_SIZE",
         "txtAVG_CLASS_ENROLL_SIZE"},
        {"classes to fraction, less than full", ClassSizePenaltyWindow::GradesKto3, 1, "txt_NO_CLASSES_SIZE",
         "txt_FRACTION"},
        {"fraction back to size", ClassSizePenaltyWindow::GradesKto3, 1, "txt_FRACTION", "txtAVG_CLASS_ENROLL_SIZE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        openFor();
        tab(c.tab);
        if (c.tab == ClassSizePenaltyWindow::GradesKto3) {
            choose(0, c.period);
            press("cmdAddNew");
        }
        type(c.from, "12");
        QTest::keyClick(w(c.from), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.to);
        EXPECT_EQ(value(c.from), "12");
        window_.reset();
    }
}

// The window's layout, counted from its inside below the menu: the tab control fills all but 700
// of the inside's height, the three button panels stand 1300 above the outer foot (the inside and
// the menu, and the caption bar's 400) and the tab list leaves room for its switch buttons.
TEST_F(ClassSizePenaltyWindowTest, TheLayoutKeepsItsMarginsFromTheWindowsSize) {
    openFor();
    ASSERT_NE(w("picParent"), nullptr);
    const QWidget* inside = w("picParent")->parentWidget();
    EXPECT_EQ(inside->geometry(), twipsRect(0, 300, 10800, 6030)) << "below the menu";
    corvanta::testing::expectControlsPlaced(window_.get(), {
        {"picParent", nullptr, -5, 0, 10800, 5330},
        {"picChild", nullptr, -5, 0, 10800, 5330},
        {"SSTabGrade", nullptr, 0, 0, 10800, 5330},
        {"picGradKto3", nullptr, 50, 5430, 10700, 600},
        {"picGrade4to8", nullptr, 50, 5430, 10700, 600},
        {"picSmallSchools", nullptr, 50, 5430, 10700, 600},
        {"cmdtabcomb", nullptr, 0, 0, 10300, 330},
        {"cmdCombo", nullptr, 10285, 0, 330, 330},
        {"cmdTab", nullptr, 10285, 0, 330, 330},
    });
    // Every button of the panels shows its caption whole in the panel's height.
    for (const char* panel : {"picGradKto3", "picGrade4to8", "picSmallSchools"})
        for (const QPushButton* b : w(panel)->findChildren<QPushButton*>()) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_LE(b->geometry().bottom(), w(panel)->height() - 1);
            EXPECT_GE(b->height(), b->fontMetrics().height() + 4);
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 8);
        }
}

TEST_F(ClassSizePenaltyWindowTest, ASmallDistrictIsAskedTheShortQuestion) {
    insertRow("F", 0, 300, 0, 12);
    insertRow("S", kMiddleSchool, 0, 0, 0);
    openFor(0, 8, true);
    tab(ClassSizePenaltyWindow::Grades4to8);
    messages->answer(answer::Yes);
    press("cmdDelete2");
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(rows("GRADE = 'F'"), 0);
    EXPECT_EQ(rows("GRADE = 'S'"), 1);
}

TEST_F(ClassSizePenaltyWindowTest, ExcludedSchoolsNeedTheFormsRowsOfADistrictThatIsNotSmall) {
    openFor();
    tab(ClassSizePenaltyWindow::SmallSchools);
    auto* left = w<QListWidget>("lstAvailableSchools");
    auto* right = w<QListWidget>("lstSelectedSchools");
    ASSERT_GE(left->count(), 1);
    EXPECT_EQ(left->item(0)->text().left(12), "0761011     ");
    press("cmdRightAll");
    EXPECT_TRUE(window_->IsDirty());
    EXPECT_FALSE(w<QTabWidget>("SSTabGrade")->isTabEnabled(0));
    press("cmdSave3");
    EXPECT_EQ(messages->texts().front(), "Records not saved for Class Size Penalties.\r\nCannot perform this operation now");
    EXPECT_EQ(right->count(), 0);
    EXPECT_EQ(rows("GRADE = 'S'"), 0);
    EXPECT_TRUE(w<QTabWidget>("SSTabGrade")->isTabEnabled(0));

    // With a class line the schools are stored, replacing what was there.
    insertRow("O");
    insertRow("S", 1234, 0, 0, 0);
    press("cmdCancel3");
    left->item(0)->setSelected(true);
    press("cmdRight");
    messages->clear();
    press("cmdSave3");
    EXPECT_EQ(messages->last().text, "Record(s) saved");
    EXPECT_EQ(rows("GRADE = 'S'"), 1);
    EXPECT_EQ(rows("GRADE = 'S' and SCHOOL_ID = 761011"), 1);
    EXPECT_FALSE(window_->IsDirty());
}

TEST_F(ClassSizePenaltyWindowTest, ClosingWithARefusedSaveKeepsTheWindowOpen) {
    openFor();
    choose(0, 0);
    press("cmdAddNew");
    type("txt_NO_CLASSES_SIZE", "3");
    messages->answer(answer::Yes);
    press("cmdClose");
    EXPECT_EQ(messages->last().text, "Invalid data. Cannot save");
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->IsDirty());
    // No closes without saving; the form's status is cleared as it holds no row.
    messages->answer(answer::No);
    press("cmdClose");
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(rows("1"), 0);
}

// A close right after Alt+S waits for the pressed Save instead of asking about the line it stores.
TEST_F(ClassSizePenaltyWindowTest, ACloseRightAfterAltSAsksNothing) {
    struct Way { const char* name; std::function<void(ClassSizePenaltyWindow&)> close; };
    const std::vector<Way> closes{
        {"Ctrl+E", [](ClassSizePenaltyWindow& w) { QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier); }},
        {"close box", [](ClassSizePenaltyWindow& w) { w.close(); }},
    };
    int size = 20;
    for (const Way& way : closes) {
        SCOPED_TRACE(way.name);
        ClassSizePenaltyWindow& win = openFor();
        choose(0, 0);
        press("cmdAddNew");
        type("txtAVG_CLASS_ENROLL_SIZE", QString::number(++size));
        type("txt_NO_CLASSES_SIZE", "3");
        messages->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        way.close(win);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !win.isVisible(); }, 2000));
        EXPECT_EQ(messages->texts(), std::vector<std::string>{});
        EXPECT_EQ(rows("AVG_CLASS_ENROLL_SIZE = " + std::to_string(size)), 1);
    }
}

// A close while the mouse holds Save down waits for the press to end. Let go or dragged off the
// button, or its focus taken, the press ends without a click: the close runs then, as any close (it asks, the line being changed);
// here Yes meets a line without its class size, so the window stays, and a later Save only saves.
TEST_F(ClassSizePenaltyWindowTest, ACloseWhileSaveIsHeldRunsWhenThePressEndsWithoutAClick) {
    struct Way { const char* name; std::function<void(QAbstractButton&)> end; bool stillHeld = false; };
    const QPoint off(-5, -5);
    const std::vector<Way> ends{
        {"let go off the button", [off](QAbstractButton& b) { QTest::mouseRelease(&b, Qt::LeftButton, {}, off); }},
        {"dragged off, then let go",
         [off](QAbstractButton& b) {
             QMouseEvent move(QEvent::MouseMove, off, b.mapToGlobal(off), Qt::NoButton, Qt::LeftButton, {});
             QApplication::sendEvent(&b, &move);
             QTest::mouseRelease(&b, Qt::LeftButton, {}, off);
         }},
        {"the focus taken away", [this](QAbstractButton&) { w("txt_NO_CLASSES_SIZE")->setFocus(); }, true},
        // A key let go and a drag off that come in one batch of events, handled together: the key's
        // release ends no press, and the drag lets go without a click.
        {"a key let go and dragged off at once, then let go",
         [off](QAbstractButton& b) {
             QCoreApplication::postEvent(&b, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
             QCoreApplication::postEvent(
                 &b, new QMouseEvent(QEvent::MouseMove, off, b.mapToGlobal(off), Qt::NoButton, Qt::LeftButton, {}));
             QApplication::processEvents();
             QTest::mouseRelease(&b, Qt::LeftButton, {}, off);
         }},
    };
    int size = 40;
    for (const Way& way : ends) {
        SCOPED_TRACE(way.name);
        ClassSizePenaltyWindow& win = openFor();
        choose(0, 0);
        press("cmdAddNew");
        type("txt_NO_CLASSES_SIZE", "3");
        auto* save = w<QAbstractButton>("cmdSave");
        QTest::mousePress(save, Qt::LeftButton);
        messages->clear();
        messages->answer(answer::Yes);
        QTest::keyClick(save, Qt::Key_E, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(messages->texts(), std::vector<std::string>{}) << "nothing asked while Save is held";
        way.end(*save);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages->log().empty(); }, 2000));
        EXPECT_EQ(messages->texts(),
                  (std::vector<std::string>{"Do you want to save the data?", "Invalid data. Cannot save"}));
        ASSERT_TRUE(win.isVisible());
        if (way.stillHeld) QTest::mouseRelease(save, Qt::LeftButton, {}, off);

        type("txtAVG_CLASS_ENROLL_SIZE", QString::number(++size));
        messages->clear();
        press("cmdSave");
        QTest::qWait(50);
        EXPECT_TRUE(win.isVisible()) << "a later Save does not close the window";
        EXPECT_EQ(rows("AVG_CLASS_ENROLL_SIZE = " + std::to_string(size)), 1);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{});
    }
}

// Let go on the button, the held Save clicks: the close runs once the line is stored, asking nothing.
TEST_F(ClassSizePenaltyWindowTest, ACloseWhileSaveIsHeldRunsAfterItsClick) {
    ClassSizePenaltyWindow& win = openFor();
    choose(0, 0);
    press("cmdAddNew");
    type("txtAVG_CLASS_ENROLL_SIZE", "27");
    type("txt_NO_CLASSES_SIZE", "3");
    auto* save = w<QAbstractButton>("cmdSave");
    QTest::mousePress(save, Qt::LeftButton);
    messages->clear();
    QTest::keyClick(save, Qt::Key_E, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(win.isVisible());
    QTest::mouseRelease(save, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !win.isVisible(); }, 2000));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{});
    EXPECT_EQ(rows("AVG_CLASS_ENROLL_SIZE = 27"), 1);
}

// Let go on the button, the held Save clicks and its command shows a message while events run
// on: the close waits until that command has returned, then runs as any close (it asks).
TEST_F(ClassSizePenaltyWindowTest, ACloseWhileSaveIsHeldWaitsForItsCommandsMessage) {
    ClassSizePenaltyWindow& win = openFor();
    choose(0, 0);
    press("cmdAddNew");
    type("txt_NO_CLASSES_SIZE", "3");
    auto* save = w<QAbstractButton>("cmdSave");
    QTest::mousePress(save, Qt::LeftButton);
    messages->clear();
    QTest::keyClick(save, Qt::Key_E, Qt::ControlModifier);
    std::vector<std::string> shownOver;  // boxes that came up while another was up
    int up = 0;
    messages->whileShown([&](const corvanta::Message& m) {
        if (up > 0) shownOver.push_back(m.text);
        ++up;
        QTest::qWait(30);
        --up;
    });
    messages->answer(answer::No);
    QTest::mouseRelease(save, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !win.isVisible(); }, 2000));
    messages->whileShown(nullptr);
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"Invalid data. Cannot save", "Do you want to save the data?"}));
    EXPECT_EQ(shownOver, std::vector<std::string>{});
}

TEST_F(ClassSizePenaltyWindowTest, PrintNeedsTheDistrictsOwnRows) {
    int printed = 0;
    setFormPrinter([&printed](GlobalParam&, const std::string& form, bool) {
        EXPECT_EQ(form, "BRL_SD_CSP_NEW");
        ++printed;
    });
    insertRow("S", kMiddleSchool, 0, 0, 0);
    openFor(0, 8, true);
    window_->mnuFile_Print_Click();
    EXPECT_EQ(messages->last().text, "No records to print");
    EXPECT_EQ(printed, 0);
    insertRow("K");
    window_->mnuFile_Print_Click();
    EXPECT_EQ(printed, 1);
}

TEST_F(ClassSizePenaltyWindowTest, FindStepsThroughTheLinesOfOneSize) {
    for (double fraction : {0.5, 0.75}) {
        exec("insert into BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
             "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) values (2003, 2, 7, 61001, 0, "
             "'K', 1, 25, 2, ?)",
             {Value(fraction)});
    }
    exec("insert into BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
         "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) values (2003, 2, 7, 61001, 0, "
         "'K', 1, 30, 4, 0.5)");
    openFor();
    choose(0, 1);
    EXPECT_EQ(w<QLabel>("Text2")->text(), "1 of 3");
    press("cmdMoveLast");
    EXPECT_EQ(value("txtAVG_CLASS_ENROLL_SIZE"), "30");
    EXPECT_FALSE(enabled("cmdMoveNext"));
    type("txtFIND", "25");
    press("cmdFIND");
    EXPECT_EQ(w<QLabel>("Text2")->text(), "1 of 3");
    press("cmdFIND");
    EXPECT_EQ(w<QLabel>("Text2")->text(), "2 of 3");
    EXPECT_EQ(value("txt_FRACTION"), "0.75");
    messages->clear();
    press("cmdFIND");
    EXPECT_EQ(messages->last().text, "Average Class Enrollment Size search completed");
    EXPECT_EQ(w<QLabel>("Text2")->text(), "2 of 3");
    type("txtFIND", "40");
    press("cmdFIND");
    EXPECT_EQ(messages->last().text, "Average Class Enrollment Size was not found");
    EXPECT_EQ(w<QLabel>("Text2")->text(), "2 of 3");
}

// A fraction stored with more places than the box takes (an imported line) comes back from Cancel
// rounded to hundredths, its half going up.
TEST_F(ClassSizePenaltyWindowTest, CancelShowsTheFractionRoundedHalfUp) {
    const struct {
        double size, stored;
        const char* shown;
    } cases[] = {{25, 0.125, "0.13"}, {26, 0.285, "0.29"}, {27, 0.145, "0.15"}};
    for (const auto& c : cases)
        exec("insert into BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
             "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) values (2003, 2, 7, 61001, 0, "
             "'K', 1, ?, 2, ?)",
             {Value(c.size), Value(c.stored)});
    openFor();
    choose(0, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(value("txtAVG_CLASS_ENROLL_SIZE"), QString::number(c.size));
        type("txt_NO_CLASSES_SIZE", "3");
        press("cmdCancel");
        EXPECT_EQ(value("txt_NO_CLASSES_SIZE"), "2");
        EXPECT_EQ(value("txt_FRACTION"), c.shown);
        if (enabled("cmdMoveNext")) press("cmdMoveNext");
    }
    EXPECT_EQ(rows("FRACTION_IN_SESSION = 0.125"), 1) << "only what is shown is rounded";
}

TEST_F(ClassSizePenaltyWindowTest, AWriteThatFailsLeavesTheExcludedSchoolsAsTheyWere) {
    insertRow("K");
    insertRow("S", kMiddleSchool, 0, 0, 0);
    openFor();
    // The class line cannot be deleted: the excluded schools deleted before it come back.
    exec("create temp trigger no_k_delete before delete on BRL_SD_CSP_NEW when old.GRADE = 'K' "
         "begin select raise(abort, 'locked'); end");
    choose(0, 0);
    messages->answer(answer::Yes).answer(answer::Ignore);
    press("cmdDelete");
    EXPECT_EQ(rows("GRADE = 'K'"), 1);
    EXPECT_EQ(rows("GRADE = 'S'"), 1);
    exec("drop trigger no_k_delete");

    // The new excluded schools cannot be written: the old ones, deleted first, stay.
    insertRow("S", 1234, 0, 0, 0);
    exec("create temp trigger no_s_insert before insert on BRL_SD_CSP_NEW when new.GRADE = 'S' "
         "begin select raise(abort, 'locked'); end");
    tab(ClassSizePenaltyWindow::SmallSchools);
    press("cmdLeftAll");
    auto* left = w<QListWidget>("lstAvailableSchools");
    for (int i = 0; i < left->count(); ++i) left->item(i)->setSelected(true);
    press("cmdRight");
    messages->clear();
    messages->answer(answer::Ignore);
    press("cmdSave3");
    EXPECT_EQ(rows("GRADE = 'S' and SCHOOL_ID = 761011"), 1);
    EXPECT_EQ(rows("GRADE = 'S' and SCHOOL_ID = 1234"), 1);
    exec("drop trigger no_s_insert");
}

}  // namespace

}  // namespace class_size_screen_test
