/*
 * Builds the charter status controls of an entry page and then runs them.
 * addCharterStatusQuestions writes the labels, four option buttons and a date box into the page
 * table; CharterStatusQuestions later finds these controls by name and keeps no copy of the
 * answers, so the controls themselves are the state. A click goes through chosen and a host's
 * answer through set, and effect ties the date to the first-year answer. For a stored row the date
 * must be in its box before showStoredAnswers runs, because the first-year answer is read from it.
 */
#include "screens/charter/charter_status_questions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

#include <QRegularExpression>

#include <array>
#include <utility>

#include "core/record_binding.h"
#include "engines/interface/convert.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "core/utilities.h"
#include "screens/framework/entry_page.h"

namespace corvanta::screens {

namespace {

// `group` pairs the button with its opposite answer. The tag and the opening state come from the
// layout, so the four buttons start alike.
FieldSpec option(const char* name, const char* caption, const char* group, int left, int top, int width, int tab,
                 const StatusQuestionsLayout& l) {
    FieldSpec f;
    f.name = name;
    f.kind = FieldKind::Option;
    f.caption = caption;
    f.group = group;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = 195;
    f.tabIndex = tab;
    f.tag = l.optionTag;
    f.enabled = l.startOpen;
    return f;
}

}  // namespace

// With the default optionTabIndex of 220, Opt2 gets tab 220, Opt1 221, OpDayYes 228 and OpDayNo
// 229. A page's own optionTabs replaces all four.
void addCharterStatusQuestions(PageSpec& page, const StatusQuestionsLayout& l) {
    // Opt1, Opt2, OpDayYes, OpDayNo
    const std::array<int, 4> tabs = l.optionTabs.value_or(std::array<int, 4>{
        l.optionTabIndex + 1, l.optionTabIndex, l.optionTabIndex + 8, l.optionTabIndex + 9});
    page.labels.push_back({"lblFieldsH", "Did the charter school cease operation during the current fiscal year?", 200,
                           l.ceasedTop, 5940, 195, LabelStyle::Heading, {}});
    page.fields.push_back(option("OpDayYes", "Yes", "Ceased", 8445, l.ceasedTop, 735, tabs[2], l));
    page.fields.push_back(option("OpDayNo", "No", "Ceased", l.ceasedNoLeft, l.ceasedTop, 615, tabs[3], l));
    page.labels.push_back({"lblFieldsH", "Is this Charter School in its First Year of Operation?", 180, l.firstYearTop,
                           4395, 195, LabelStyle::Heading, {}});
    page.fields.push_back(option("Opt1", "Yes", "FirstYear", 8440, l.firstYearTop, 735, tabs[0], l));
    page.fields.push_back(option("Opt2", "No", "FirstYear", l.firstYearNoLeft, l.firstYearTop, 615, tabs[1], l));
    page.labels.push_back({"lblFieldsH", "Enter Date (month, day, year) that instruction commenced", 180, l.dateTop,
                           4920, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFields1", "A", l.dateLineLeft, l.dateTop, 135, 195, LabelStyle::LineNumber, {}});
    FieldSpec date;
    // The name carries the "txt" prefix here, while the methods below look the box up as "Dater".
    date.name = "txtDater";
    date.kind = FieldKind::Date;
    date.left = 8445;
    date.top = l.dateTop;
    date.tabIndex = l.dateTabIndex;
    date.tag = "Z";
    date.enabled = l.startOpen;
    date.showsPageTop = l.dateShowsPageTop;
    page.fields.push_back(date);
}

CharterStatusQuestions::CharterStatusQuestions(EntryPage& page, StatusQuestionsBehaviour behaviour)
    : QObject(&page), page_(page), behaviour_(std::move(behaviour)) {
    for (const char* name : {"Opt1", "Opt2", "OpDayYes", "OpDayNo"}) {
        auto* b = qobject_cast<QAbstractButton*>(page_.field(name));
        // A page that lacks one of the buttons still works: the missing answer is skipped here and
        // reads as not chosen in selected.
        if (!b) continue;
        // Tabbing through the boxes never lands on an answer: it is clicked.
        if (!behaviour_.tabStops) b->setFocusPolicy(Qt::ClickFocus);
        // setChecked emits toggled but not clicked, so this choice decides whether a host's answer
        // reaches chosen.
        if (behaviour_.eventsOnClick) {
            connect(b, &QAbstractButton::clicked, this, [this, name] { chosen(name); });
            continue;
        }
        // A click on the answer already chosen changes nothing.
        connect(b, &QAbstractButton::toggled, this, [this, name](bool on) {
            // The button that loses its check toggles too; without this test a change from Yes to
            // No would raise both events.
            if (on) chosen(name);
        });
    }
}

bool CharterStatusQuestions::selected(const char* name) const {
    auto* b = qobject_cast<QAbstractButton*>(page_.field(name));
    return b && b->isChecked();
}

void CharterStatusQuestions::select(const char* name, bool on) {
    auto* b = qobject_cast<QAbstractButton*>(page_.field(name));
    if (!b) return;
    // An exclusive group cannot clear its checked button by itself.
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    if (!on && exclusive) group->setExclusive(false);
    b->setChecked(on);
    if (!on && exclusive) group->setExclusive(true);
}

// The ceased answers match neither name and leave the date alone. Opt2 also overwrites a date
// already entered with the empty text.
void CharterStatusQuestions::effect(const char* name, bool opensDate) {
    const std::string n = name;
    if (n == "Opt1") {
        if (opensDate) Utilities::EnableControl(page_.field("Dater"));
    } else if (n == "Opt2") {
        Utilities::DisableControl(page_.field("Dater"));
        setDater(kEmptyDateText);
    }
}

// A page that gives no rowEntersDate counts as one whose row enters the date.
bool CharterStatusQuestions::dateOpenForRow() const {
    return !behaviour_.rowEntersDate || behaviour_.rowEntersDate();
}

void CharterStatusQuestions::chosen(const char* name) {
    // The effect comes before the event, so a host's handler already finds the date box opened, or
    // closed and emptied.
    effect(name, true);
    const std::string n = name;
    if (n == "Opt1")
        emit OptionYesChosen();
    else if (n == "Opt2")
        emit OptionNoChosen();
    else if (n == "OpDayYes")
        emit OptionDayYesChosen();
    else if (n == "OpDayNo")
        emit OptionDayNoChosen();
}

void CharterStatusQuestions::set(const char* name, bool on) {
    select(name, on);
    // Where only clicks raise the events, the host's answer still has its effect on the date.
    if (on && behaviour_.eventsOnClick) effect(name, dateOpenForRow());
}

bool CharterStatusQuestions::OptionYes() const { return selected("Opt1"); }
bool CharterStatusQuestions::OptionNo() const { return selected("Opt2"); }
bool CharterStatusQuestions::OptionDayYes() const { return selected("OpDayYes"); }
bool CharterStatusQuestions::OptionDayNo() const { return selected("OpDayNo"); }
void CharterStatusQuestions::setOptionYes(bool on) { set("Opt1", on); }
void CharterStatusQuestions::setOptionNo(bool on) { set("Opt2", on); }
void CharterStatusQuestions::setOptionDayYes(bool on) { set("OpDayYes", on); }
void CharterStatusQuestions::setOptionDayNo(bool on) { set("OpDayNo", on); }

// Without a rowEntersDate the date box is left as it stands here, whereas dateOpenForRow then
// answers true.
void CharterStatusQuestions::clearFirstYearAnswer() {
    select("Opt1", false);
    select("Opt2", false);
    // The question waits for its answer with the date open, where the row enters it.
    if (behaviour_.rowEntersDate && behaviour_.rowEntersDate()) Utilities::EnableControl(page_.field("Dater"));
}

QString CharterStatusQuestions::Dater() const {
    QWidget* box = page_.field("Dater");
    return box ? box->property("text").toString() : QString();
}

void CharterStatusQuestions::setDater(const QString& text) {
    if (QWidget* box = page_.field("Dater")) {
        // The box's signals are held back while the text is written, so nothing that listens to
        // the box takes it for typing.
        const QSignalBlocker quiet(box);
        box->setProperty("text", text);
    }
}

// Unlike effect, this leaves the text of the date alone, also for No; with neither answer chosen
// it changes nothing.
void CharterStatusQuestions::applyFirstYearState() {
    if (OptionYes()) Utilities::EnableControl(page_.field("Dater"));
    if (OptionNo()) Utilities::DisableControl(page_.field("Dater"));
}

void CharterStatusQuestions::setCeasedAnswerEnabled(bool enabled) {
    for (const char* name : {"OpDayYes", "OpDayNo"})
        if (QWidget* b = page_.field(name)) b->setEnabled(enabled);
}

void CharterStatusQuestions::openFirstYearAnswer(bool open) {
    for (const char* name : {"Opt1", "Opt2"})
        open ? Utilities::EnableControl(page_.field(name)) : Utilities::DisableControl(page_.field(name));
}

void CharterStatusQuestions::openCeasedAnswer(bool open) {
    for (const char* name : {"OpDayYes", "OpDayNo"})
        open ? Utilities::EnableControl(page_.field(name)) : Utilities::DisableControl(page_.field(name));
}

void CharterStatusQuestions::answerFirstYearFromDate() {
    const QString dater = Dater();
    // The digit test turns the blank "__/__/____" into No whatever IsValidDater says of it. A text
    // that fails either test also gives No.
    if (IsValidDater(dater) && dater.contains(QRegularExpression("[0-9]")))
        setOptionYes(true);
    else
        setOptionNo(true);
}

bool CharterStatusQuestions::showStoredAnswers(bool stored, const Value& optionDay, bool annual) {
    bool ceased = annual;
    if (stored) {
        answerFirstYearFromDate();
        // Blank is tested before CLng converts. A stored 1 gives Yes and a stored 0 gives No,
        // unless the report is Annual.
        ceased = ceased || (!optionDay.isNull() && !optionDay.isEmpty() && CLng(optionDay) == 1);
    } else {
        // A new record: the first-year question waits for its answer.
        setDater(kEmptyDateText);
        clearFirstYearAnswer();
    }
    // The opposite answer is cleared first, which raises nothing; the answer then set runs its
    // effect and event as the page's behaviour lays down. A new record outside Annual gets No
    // here, while its first-year answer stays open.
    if (ceased) {
        setOptionDayNo(false);
        setOptionDayYes(true);
    } else {
        setOptionDayYes(false);
        setOptionDayNo(true);
    }
    return ceased;
}

}  // namespace corvanta::screens
