/*
 * Moves values between the widgets of a page and the columns of a Recordset. findBoundFields pairs
 * them by object name, and the widget's Tag decides how a value is converted: "chk" as 1 or 0, "Z"
 * and "cbo" as text, "I" as not saved, others as numbers. SetValuesInRs and unwritableField both
 * take their values from boundValue, so the check made beforehand judges just what the save would
 * write. SetValuesFromRs goes the other way, or clears the fields.
 */
#include "core/record_binding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// DATE may stand anywhere in the name and in any case, so LAST_UPDATED counts as a date column
// too.
bool isDateColumn(const std::string& column) {
    std::string up = column;
    for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up.find("DATE") != std::string::npos;
}

// The typed widgets are asked first because their text is not in a "text" property; a widget that
// has no such property gives an empty string.
std::string textOfWidget(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText().toStdString();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText().toStdString();
    return w->property("text").toString().toStdString();
}

void setWidgetText(QWidget* w, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // findText gives -1 for a text not in the list. A fixed list then shows no selection,
        // while an editable box keeps the text as if typed.
        const int i = c->findText(q);
        if (i >= 0 || !c->isEditable())
            c->setCurrentIndex(i);
        else
            c->setEditText(q);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(q);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(q);
    } else {
        w->setProperty("text", q);
    }
}

void setChecked(QWidget* w, bool on) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(on);
}

bool isChecked(QWidget* w) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    return b && b->isChecked();
}

// Strips spaces only, not tabs or line breaks: " 12 " has its first other character at 1 and its
// last at 2, so two characters are kept. A text of spaces alone gives an empty one.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// The search goes through nested containers as well. A widget named txtFORM_DATE is bound to the
// column FORM_DATE and marked as a date.
std::vector<BoundField> findBoundFields(QWidget& page) {
    std::vector<BoundField> out;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        const std::string name = w->objectName().toStdString();
        if (name.rfind("txt", 0) != 0 || name.rfind("txtDUMMY", 0) == 0) continue;
        std::string column = name.substr(3);
        // Worked out before the push_back below, which moves the column name away.
        const bool date = isDateColumn(column);
        out.push_back({w, std::move(column), w->property("Tag").toString().toStdString(), date});
    }
    return out;
}

bool SetValuesInRs(Recordset& rs, QWidget& page) { return SetValuesInRs(rs, findBoundFields(page)); }

void SetValuesFromRs(Recordset& rs, QWidget& page, bool clear) { SetValuesFromRs(rs, findBoundFields(page), clear); }

namespace {

// The value a bound field writes into its column (not for fields tagged "I").
Value boundValue(const BoundField& f, std::string& text) {
    // Returns before `text` is filled, so a check box reported by unwritableField carries an empty
    // text.
    if (f.tag == "chk") return Value(int32_t{isChecked(f.widget) ? 1 : 0});
    text = textOfWidget(f.widget);
    const bool numeric = f.tag != "Z" && f.tag != "cbo";
    // A numeric box left empty holds nothing: it stores 0, as it shows 0.
    if (numeric && trimmed(text).empty()) return Value(int32_t{0});
    // Trimming serves only the test for emptiness; the text goes on with its spaces, and turning
    // it into the column's type is left to the Recordset.
    return Value(text);
}

}  // namespace

// A field that fails does not by itself end the loop: the later ones are still written unless the
// trap says to leave. True means that every field not tagged "I" was written.
bool SetValuesInRs(Recordset& rs, const std::vector<BoundField>& fields) {
    Trap t("modCOE", "SetValuesInRs");
    bool all = true;
    for (const BoundField& f : fields) {
        if (t.left()) break;
        if (f.tag == "I") continue;
        bool written = false;
        t.step([&] {
            std::string text;
            rs.setValue(f.column, boundValue(f, text));
            // Reached only when setValue did not throw, so a failed field leaves the flag false.
            written = true;
        });
        all = all && written;
    }
    return all && !t.left();
}

// A trial run of the save: each value is converted for its column but never stored, so the record
// stays unchanged. The first field that fails is returned with its text, and the flag sets a
// number too large apart from other failures.
std::optional<UnwritableField> unwritableField(const Recordset& rs, const std::vector<BoundField>& fields) {
    for (const BoundField& f : fields) {
        if (f.tag == "I") continue;
        const int index = rs.fieldIndex(f.column);
        if (index < 0) continue;  // SetValuesInRs reports a field the rows have no column for
        std::string text;
        const Value v = boundValue(f, text);
        try {
            (void)Recordset::convertForField(rs.field(index), v);
        } catch (const VbError& e) {
            return UnwritableField{f, text, e.number() == vberr::Overflow};
        } catch (const std::exception&) {
            return UnwritableField{f, text, false};
        }
    }
    return std::nullopt;
}

void SetValuesFromRs(Recordset& rs, const std::vector<BoundField>& fields, bool clear) {
    Trap t("modCOE", "SetValuesFromRs");
    for (const BoundField& f : fields) {
        if (t.left()) break;
        t.step([&] {
            // Keeps the widget's signals quiet until this step ends, so its handlers do not take
            // the loading of a record for an edit by the user.
            const QSignalBlocker quiet(f.widget);
            const bool date = f.date;
            if (clear) {
                if (f.tag == "Z")
                    setWidgetText(f.widget, date ? kEmptyDateText : "");
                else if (f.tag == "cbo")
                    qobject_cast<QComboBox*>(f.widget) ? qobject_cast<QComboBox*>(f.widget)->setCurrentIndex(-1)
                                                       : setWidgetText(f.widget, "");
                else if (f.tag == "chk")
                    setChecked(f.widget, false);
                else
                    setWidgetText(f.widget, "0");
                return;
            }
            const Value v = rs.value(f.column);
            // A text column may hold the empty date mask itself rather than null; both show as the
            // empty date.
            if (date && f.tag == "Z" && (v.isNull() || (v.isString() && v.str() == "  /  /    "))) {
                setWidgetText(f.widget, kEmptyDateText);
            } else if (date) {
                // Dates are dealt with ahead of the other tags so that they never reach the number
                // conversion at the end.
                setWidgetText(f.widget, v.isNull() ? std::string() : textOf(v));
            } else if (f.tag == "I") {
                // not bound
            } else if (v.isNull()) {
                if (f.tag == "chk")
                    setChecked(f.widget, false);
                else
                    setWidgetText(f.widget, "0");
            } else if (f.tag == "Z" || f.tag == "cbo") {
                setWidgetText(f.widget, trimmed(textOf(v)));
            } else if (f.tag == "chk") {
                // Only 1 checks the box, matching what boundValue writes; any other number, such
                // as -1, leaves it unchecked.
                setChecked(f.widget, v == Value(int32_t{1}));
            } else {
                setWidgetText(f.widget, textOf(Value(CDbl(v))));
            }
        });
    }
}

// The result is declared outside the trapped block, so it is still null if the block fails before
// the query returns; callers must test for that.
std::unique_ptr<Recordset> getSchoolList(const std::string& table) {
    std::unique_ptr<Recordset> rs;
    trap("modCOE", "getSchoolList", [&] {
        // A table name cannot be passed as a ? parameter, so it is looked up in the database and
        // quoted, while the other values are bound.
        const std::string name = gAdoUtils().Conn().tableName(table);
        if (name.empty()) throw DbError("The table '" + table + "' does not exist.");
        const GlobalParam& g = app().gGlobalParam;
        rs = DataAccess().GetRecordset(
            "select  a.school_id ,a.school_name   from qel_leas a , " + quoteIdentifier(name) +
                " b where a.school_id = b.school_id and b.county_id = ? and b.school_district_id = ? and "
                "b.fiscal_year=? and b.period_id=?",
            gConnectString(), gAdoUtils().connection(), false,
            {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod)});
    });
    return rs;
}

}  // namespace corvanta
