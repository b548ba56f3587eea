// The one step protocol of the three sequences (see batch/sequences.h).
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "batch/batch_window.h"
#include "batch/sequences.h"
#include "batch/storage_failure.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"

namespace corvanta::batch {

namespace {

// Holds the one replacement clock that setBatchClock stores and runLogHeader reads. It starts as
// an empty function, which stands for the system clock.
std::function<std::string()>& clock() {
    static std::function<std::string()> c;
    return c;
}

void letEventsRun() { QCoreApplication::processEvents(); }

// A column that the query does not select and a null both give 0, so callers can read optional
// columns without testing which form of a query was opened.
int32_t longOf(const Recordset& rs, const char* column) {
    if (!rs.hasField(column)) return 0;
    const Value v = rs.value(column);
    return v.isNull() ? 0 : CLng(v);
}
std::string textOfColumn(const Recordset& rs, const char* column) {
    if (!rs.hasField(column)) return {};
    const Value v = rs.value(column);
    return v.isNull() ? std::string() : textOf(v);
}

// The further arguments of a call, from the query row.
void fillArgs(StepArgs& a, const StepRow& step, const Recordset* row, int32_t leaSchool) {
    a.FeFhType = step.feFhType;
    // The cases fall through from the fullest row to the plainest: RocpSchoolRow also sets the ROP
    // district and the ROP, RocpDistrictRow also the ROP, and SchoolRowDate also the school id.
    // These row cases dereference the row untested, so they suit only kinds of run that pass one
    // (WhenRows, PerRow, Participation); the other kinds pass null.
    switch (step.args) {
    case ArgSource::None: break;
    case ArgSource::LogonGroup: a.LogUserGroup = static_cast<int16_t>(app().gGlobalParam.LogonUserGroup); break;
    case ArgSource::LeaSchool: a.lngSchoolId = leaSchool; break;
    case ArgSource::SchoolRowDate: a.DateApproved = textOfColumn(*row, "daterapproved"); [[fallthrough]];
    case ArgSource::SchoolRow: a.lngSchoolId = longOf(*row, "school_id"); break;
    case ArgSource::RocpSchoolRow:
        a.lngSchoolId = longOf(*row, "School_id");
        a.RocpSchoolName = textOfColumn(*row, "HIGHSCHOOL");
        [[fallthrough]];
    case ArgSource::RocpDistrictRow:
        a.lngRocpDist = longOf(*row, "rop_district");
        a.RocpDistName = textOfColumn(*row, "ropdistname");
        [[fallthrough]];
    case ArgSource::RocpRow:
        a.lngRocp = longOf(*row, "ROP");
        a.RocpName = textOfColumn(*row, "ROPNAME");
        break;
    }
}

// The ROC/P participation list of a district: its ROPs with their ROP districts, or, when the
// district has small-school ROC/P rows, those rows; null when the first ROP is none of the
// directory's (its calls then do not run).
std::unique_ptr<Recordset> participationList(const QueryFields& f) {
    constexpr int32_t kSingleDistrictRop = 74872;  // a ROP whose list keeps no ROP district
    const std::string df = " school_district_id = {D} and   COUNTY_ID={C} and fiscal_year = {Y} and period_id = {P}";
    auto list = openQuery(bindQuery("Select distinct ROP,school_district_id,ropname,county_id from Rocplocal where " + df, f));
    auto small = openQuery(bindQuery("Select distinct ROP,school_district_id,ropname,county_id from rocpschoolrevlocal where " + df, f));
    // Only the first row decides. For the single-district ROP the short list stays, and without
    // the rop_district and ropdistname columns fillArgs yields 0 and an empty name.
    if (!list->eof() && longOf(*list, "ROP") != kSingleDistrictRop)
        list = openQuery(bindQuery("Select distinct ROP,school_district_id,ropname,county_id,rop_district,ropdistname from Rocplocal where " + df, f));
    // Small-school rows replace whichever list was chosen above, even an empty one.
    if (!small->eof())
        list = openQuery(bindQuery("Select * from rocpschoolrevlocal where " + df + "  order by school_district_id,school_id ", f));
    if (list->eof()) return nullptr;
    // Whether the directory has a row of the ROP of any type but 1, each side of 1 a range of its index.
    const Value rop(longOf(*list, "ROP"));
    // Two ranges instead of "<> 1" give the same answer: a directory row of type 2 gives 1, while
    // a ROP with only type 1 or null types gives 0. Again only the first ROP of the list is
    // tested, and it stands for all its rows.
    const Value listed = gAdoUtils().Conn().scalar(
        "select exists (select 1 from qel_leas where rocp = ? and rocp_type < 1) or "
        "exists (select 1 from qel_leas where rocp = ? and rocp_type > 1)",
        {rop, rop});
    if (CLng(listed) == 0) return nullptr;
    return list;
}

// Runs one step for one LEA. False when the run ends on an abort.
bool runStep(BatchWindow& w, const StepRow& step, const QueryFields& f, int32_t district, int32_t school,
             const std::string& leaName, const std::string& fundingType) {
    const std::string caption = std::string("Processing [") + step.title + "]";
    // Acts on a pending abort: the window is reset here, so the caller has only to return false.
    auto stopped = [&] {
        if (!w.AbortRequested) return false;
        w.ResetBatchWindow();
        return true;
    };
    // Each call starts from a fresh StepArgs, so nothing carries over from the previous row. The
    // adjust function runs last and can therefore override what fillArgs has set.
    auto call = [&](const Recordset* row, auto&& adjust) {
        StepArgs a;
        a.MyTable = step.table;
        a.lngDistId = district;
        a.Intfrmno = step.number;
        fillArgs(a, step, row, school);
        adjust(a);
        // An ordinary failure is noted for the final log and the run goes on. A refused write is
        // left out of that list, because it ends the run with its own message below.
        if (!w.Base_Revenue(a) && w.writeRefused.empty()) w.failedSteps += "\t" + caption + " - " + leaName + "\r\n";
    };
    // Stops a row loop between two calls. For a step tested Before, an abort raised inside the
    // loop is not handled in this step: it waits for a later test or for the one at the end of
    // runSequence.
    auto going = [&] { return !w.AbortRequested && w.writeRefused.empty(); };
    auto noAdjust = [](StepArgs&) {};

    std::unique_ptr<Recordset> rows;
    // The query is opened before anything is shown, since having no rows may mean that the step
    // stays silent.
    if (step.query[0] != '\0') rows = openQuery(bindQuery(step.query, f));
    // Rows count as a call for every kind. DeniedCharter and Participation count as calling before
    // their own lists are read, so they show their caption even if no call follows. For
    // CountyCharter the search is pinned to position 0: 1062 matches, 2101 does not.
    const bool calls = step.runs == Runs::Always || (rows && !rows->eof()) || step.runs == Runs::DeniedCharter ||
                       step.runs == Runs::Participation ||
                       (step.runs == Runs::CountyCharter && std::to_string(district).rfind("10", 0) == 0) ||
                       (step.runs == Runs::DirectFunded && fundingType == "D");
    if (step.hiddenWhenSkipped && !calls) return true;
    // Unlike a hidden step, a quiet one still moves the bar, so the progress does not stand still
    // over skipped steps.
    if (step.quietWhenSkipped && !calls) {
        w.showProgress(step.bar, step.percent);
        return true;
    }
    if (step.quietWhenSkipped) letEventsRun();
    w.showStep(caption);
    // A step that makes no call has no abort test before it.
    if (step.test == AbortTest::Before && calls && stopped()) return false;

    switch (step.runs) {
    case Runs::Always: call(nullptr, noAdjust); break;
    case Runs::CountyCharter:
    case Runs::DirectFunded:
        if (calls) call(nullptr, noAdjust);
        break;
    case Runs::WhenRows:
        if (rows && !rows->eof()) call(rows.get(), noAdjust);
        break;
    case Runs::PerRow:
        while (rows && !rows->eof() && going()) {
            call(rows.get(), noAdjust);
            letEventsRun();
            rows->moveNext();
        }
        break;
    case Runs::Participation:
        // The list replaces any rows of the step's own query, and null means no calls.
        rows = participationList(f);
        while (rows && !rows->eof() && going()) {
            call(rows.get(), noAdjust);
            letEventsRun();
            rows->moveNext();
        }
        break;
    case Runs::DeniedCharter: {
        // A charter school of type 2 that names the district as its denying LEA.
        auto denied = openQuery(bindQuery(
            "Select * from qel_leas where  DeniedLEA = {D} and   COUNTY_ID={C} and fiscal_year = {Y} and lea_type = 4 "
            "and stat_type = 'OPEN' and charter_id = 'Y' and charter_type = 2", f));
        // A denied charter takes precedence over the step's own query, and only the first one
        // found is used: its district id becomes the denial code. Without one, rows of the step's
        // query lead to a call with the LEA's own district as the code; with neither, nothing is
        // called.
        if (!denied->eof()) {
            const int32_t code = longOf(*denied, "school_district_id");
            call(nullptr, [code](StepArgs& a) { a.isDeniedList = true; a.DenialCode = code; });
        } else if (rows && !rows->eof()) {
            call(nullptr, [district](StepArgs& a) { a.isDeniedList = false; a.DenialCode = district; });
        }
        break;
    }
    }
    rows.reset();
    if (!w.writeRefused.empty()) {
        // Every later step would fail alike: the run ends here, told once.
        MessageService::critical(writeRefusedMessage(
            w.writeRefused, "The calculation stopped at \"" + caption + "\" for " + leaName +
                                ": that step stored nothing; the steps before it stored their results. Run the "
                                "calculation again when the database can be written."));
        return false;
    }
    // After and Loop are treated alike here: both test once the body is done, and an abort leaves
    // the bar where it was.
    if (step.test != AbortTest::Before && stopped()) return false;
    w.showProgress(step.bar, step.percent);
    if (step.eventsAfter) letEventsRun();
    return true;
}

}  // namespace

BoundSql bindQuery(std::string_view text, const QueryFields& f) {
    static const std::pair<std::string_view, int32_t QueryFields::*> fields[] = {
        {"{D}", &QueryFields::district},   {"{S}", &QueryFields::school},
        {"{C}", &QueryFields::county},     {"{Y}", &QueryFields::year},
        {"{LY}", &QueryFields::logonYear}, {"{P}", &QueryFields::period},
        {"{SP}", &QueryFields::smallPeriod}, {"{LD}", &QueryFields::logonDistrict},
        {"{LS}", &QueryFields::logonSchool},
    };
    BoundSql q;
    q.text.reserve(text.size());
    // One pass from left to right keeps the parameters in the order of their question marks, and a
    // field used twice is bound twice. With district 5 and year 2003, "a={D} and b={Y} or c={D}"
    // becomes "a=? and b=? or c=?" with 5, 2003, 5.
    for (size_t at = 0; at < text.size();) {
        bool bound = false;
        if (text[at] == '{') {
            for (const auto& [name, member] : fields) {
                // The closing brace is part of the name, so {S} cannot match the start of {SP},
                // and the order of the table does not matter.
                if (text.compare(at, name.size(), name) != 0) continue;
                q.text += '?';
                q.params.emplace_back(f.*member);
                at += name.size();
                bound = true;
                break;
            }
        }
        // A brace that opens no known field is copied like any other character.
        if (!bound) q.text += text[at++];
    }
    return q;
}

std::unique_ptr<Recordset> openQuery(const BoundSql& q) {
    DataAccess da;
    return da.GetRecordset(q.text, gConnectString(), gAdoUtils().connection(), false, q.params);
}

void setBatchClock(std::function<std::string()> c) { clock() = std::move(c); }

std::string runLogHeader(const std::string& header) {
    if (clock()) return header + clock()();
    // Read once, so that the month and the day come from the same moment even around midnight. The
    // month's name follows the default locale.
    const QDateTime now = QDateTime::currentDateTime();
    return header + QLocale().toString(now, "MMM").toStdString() + now.toString("-dd-yyyy hh:mm:ss").toStdString();
}

bool runSequence(BatchWindow& w, const Sequence& s) {
    const GlobalParam& g = app().gGlobalParam;
    // Year, district, school and small period stay 0 until the step loop sets them, so the text of
    // an LEA list can rely only on {C}, {LY}, {P}, {LD} and {LS}.
    QueryFields f;
    f.county = g.CountyID;
    f.logonYear = g.ReportYear;
    f.period = g.ReportPeriod;
    f.logonDistrict = g.DistrictID;
    f.logonSchool = g.SchoolId;
    const char* leaQuery = g.LogonUserGroup == 2                              ? s.leaQueryCounty
                           : g.LogonUserGroup == 4 && s.leaQuerySchool[0] != '\0' ? s.leaQuerySchool
                                                                                  : s.leaQueryOther;
    auto leas = openQuery(bindQuery(leaQuery, f));
    // Kept now because after the loop an empty list and a finished one both stand at their end.
    const bool listed = !leas->eof();
    w.cmdAbort->setEnabled(true);

    std::string log;
    // Without a line per LEA, the first row's name stands for the whole run.
    if (!s.logEachLea && !leas->eof()) log += "\tLEA - " + textOfColumn(*leas, s.nameColumn) + "\r\n";
    for (; !leas->eof(); leas->moveNext()) {
        const std::string name = textOfColumn(*leas, s.nameColumn);
        const int32_t district = longOf(*leas, s.idColumn);
        const int32_t school = s.schoolColumn[0] ? longOf(*leas, s.schoolColumn) : 0;
        const std::string fundingType = s.fundingTypeColumn[0] ? textOfColumn(*leas, s.fundingTypeColumn) : "";
        w.showLea(name);
        letEventsRun();
        if (s.logEachLea) log += "\tLEA - " + name + "\r\n";
        letEventsRun();
        for (const StepRow& step : s.steps) {
            // Read at every step: the calculation step renews the window's context copy.
            f.year = w.GParam.ReportYear;
            f.district = district;
            f.school = school;
            f.smallPeriod = g.ReportPeriod;
            // The query binds {D} and {Y}, so both must be set first. Period 3 becomes 2 when no
            // open row of type 3 has the migrant mark; periods 1 and 2 pass unchanged and cost no
            // query.
            if (g.ReportPeriod == 3 &&
                openQuery(bindQuery("select * from qel_leas where school_district_id = {D} and stat_type = 'OPEN' and "
                                    "lea_type = 3 and migrantpopulation = -1 and fiscal_year = {Y}", f))->eof())
                f.smallPeriod = 2;
            // False ends the whole sequence, not just this LEA, and no log is shown.
            if (!runStep(w, step, f, district, school, name, fundingType)) return false;
        }
        if (s.preEndBar > 0) w.showProgress(s.preEndBar, s.preEndPercent);
        // Shown after each LEA, so the bar runs its full course once per LEA.
        w.showStep("Calculation Process Completed");
        w.showProgress(s.endBar, "100 %");
        if (s.eventsAtEnd) letEventsRun();
    }
    Utilities::ScreenMouseEnabled(true);
    if (w.AbortRequested) return false;  // confirmed after the last step: no log
    if (!listed && s.emptyLog[0] != '\0') {
        w.showStep("");
        w.showProgress(0, "");
        log = s.emptyLog;
    }
    // A step whose writes were refused was rolled back: the run did not complete.
    const std::string end = w.failedSteps.empty()
                                ? "Operation Completed."
                                : "These steps failed and stored nothing:\r\n" + w.failedSteps + "Operation Not Completed.";
    // The outcome comes last, below the LEA lines. A single failed step is enough to report the
    // operation as not completed, though the other steps kept their results.
    Utilities::TransferStatus(runLogHeader(s.header) + "\r\n\r\n" + log + "\r\n\r\n" + end + "\r\n");
    return true;
}

}  // namespace corvanta::batch
