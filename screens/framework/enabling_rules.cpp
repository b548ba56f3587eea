#include "screens/framework/enabling_rules.h"

#include <algorithm>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/entry_page.h"

namespace corvanta::screens {

namespace {

std::string tagOf(const QWidget* w) { return w->property("Tag").toString().toStdString(); }

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The page's controls that carry a Tag, in the page's order.
std::vector<QWidget*> taggedControls(QWidget& page) {
    std::vector<QWidget*> out;
    for (QWidget* w : page.findChildren<QWidget*>())
        if (!tagOf(w).empty()) out.push_back(w);
    return out;
}

// Replaces the fiscal-year placeholders of one caption; false when it holds none.
bool replaceYears(std::string& text, int32_t year) {
    if (text.find('$') == std::string::npos) return false;
    const Value y(year);
    if (text.find("$year$") != std::string::npos) text = ReplaceFYTextCurrent(text, y);
    if (text.find("$pyear$") != std::string::npos) text = ReplaceFYTextPrevious(text, y);
    if (text.find("$ppyear$") != std::string::npos) text = ReplaceFYTextPriorPrior(text, y);
    return true;
}

}  // namespace

std::string gradeCode(int grade) {
    static const char* const kCodes[] = {"K", "O", "T", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
    if (grade >= 0 && grade <= 12) return kCodes[grade];
    return std::to_string(grade);
}

std::string spanCodes(int low, int high) {
    std::string span;
    for (int g = low; g <= high; ++g) span += gradeCode(g);
    return span;
}

bool gradeTagMatches(const std::string& tag, const std::string& span) {
    if (span.empty()) return false;
    const std::string t = trimmed(tag);
    if (t.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t end = t.find(';', start);
        const std::string element = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (span.find(element) != std::string::npos) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

void applyGradeSpan(QWidget& page, const GlobalParam& context) {
    const std::string span = spanCodes(context.GradeEditLow, context.GradeEditHigh);
    for (QWidget* w : taggedControls(page)) {
        if (gradeTagMatches(tagOf(w), span))
            Utilities::EnableControl(w);
        else
            Utilities::DisableControl(w);
    }
}

void applyDistrictType(QWidget& page, const GlobalParam& context) {
    // The comparison is whole and case-sensitive: "Unified" or "UNIFIED" disables no word.
    const std::string& type = context.DistrictType;
    const char* word = (type == "ELEMENTARY" || type == "ELEM") ? "high" : type == "HIGH" ? "elem" : nullptr;
    for (QWidget* w : taggedControls(page)) {
        const std::string tag = tagOf(w);
        if (tag.find("disabled") != std::string::npos || (word && tag.find(word) != std::string::npos))
            Utilities::DisableControl(w);
    }
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            std::string text = l->text().toStdString();
            if (replaceYears(text, context.ReportYear)) l->setText(QString::fromStdString(text));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            std::string text = b->text().toStdString();
            if (replaceYears(text, context.ReportYear)) b->setText(QString::fromStdString(text));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            std::string text = g->title().toStdString();
            if (replaceYears(text, context.ReportYear)) g->setTitle(QString::fromStdString(text));
        }
    }
}

EnablingRule gradeSpanRule() {
    return [](EntryPage& page, GlobalParam& context) { applyGradeSpan(page, context); };
}

EnablingRule districtTypeRule() {
    return [](EntryPage& page, GlobalParam& context) { applyDistrictType(page, context); };
}

EnablingRule annualOnlyRule(const std::string& letter) {
    return [letter](EntryPage& page, GlobalParam& context) {
        for (QWidget* w : taggedControls(page)) {
            if (tagOf(w).find(letter) == std::string::npos) continue;
            if (context.ReportPeriod == 3)
                Utilities::EnableControl(w);
            else
                Utilities::DisableControl(w);
        }
    };
}

EnablingRule disableWhen(std::vector<std::string> columns, ContextPredicate predicate) {
    return [columns = std::move(columns), predicate = std::move(predicate)](EntryPage& page, GlobalParam& context) {
        // A condition that cannot be decided closes the fields rather than leaving them open.
        bool holds = true;
        Trap t(page.spec().className, "SetLEAType");
        if (!t.step([&] { holds = predicate(context); })) return;
        if (!holds) return;
        for (const std::string& c : columns) Utilities::DisableControl(page.field(c));
    };
}

EnablingRule closedWhen(std::vector<std::string> columns, ContextPredicate predicate) {
    return [columns = std::move(columns), predicate = std::move(predicate)](EntryPage& page, GlobalParam& context) {
        bool holds = true;
        Trap t(page.spec().className, "SetLEAType");
        t.step([&] { holds = predicate(context); });
        for (const std::string& c : columns) {
            if (holds)
                Utilities::DisableControl(page.field(c));
            else
                Utilities::EnableControl(page.field(c));
        }
    };
}

ContextPredicate atAnnualPeriod() {
    // The program-wide period: the screen's copy holds the same one while it is open.
    return [](const GlobalParam&) { return app().gGlobalParam.ReportPeriod == 3; };
}

ContextPredicate rocpTypeIn(std::vector<int32_t> types) {
    return [types = std::move(types)](const GlobalParam&) {
        const int32_t type = app().gGlobalParam.RocpType;
        return std::find(types.begin(), types.end(), type) != types.end();
    };
}

ContextPredicate directoryFlagSet(std::string flag, int32_t leaType) {
    return [flag = std::move(flag), leaType](const GlobalParam&) {
        Database& db = gAdoUtils().Conn();
        const std::string column = db.columnName("QEL_LEAS", flag);
        if (column.empty()) throw DbError("The LEA directory has no column '" + flag + "'.");
        const GlobalParam& g = app().gGlobalParam;
        std::vector<Value> params = {Value(g.ReportYear), Value(g.DistrictID), Value(g.CountyID)};
        std::string sql = "select count(*) from QEL_LEAS where STAT_TYPE = 'OPEN' and " + quoteIdentifier(column) +
                          " = -1 and FISCAL_YEAR = ? and SCHOOL_DISTRICT_ID = ? and COUNTY_ID = ?";
        if (leaType != 0) {
            sql += " and LEA_TYPE = ?";
            params.push_back(Value(leaType));
        }
        return CLng(db.scalar(sql, params)) > 0;
    };
}

ContextPredicate isNot(ContextPredicate predicate) {
    return [predicate = std::move(predicate)](const GlobalParam& context) { return !predicate(context); };
}

}  // namespace corvanta::screens
