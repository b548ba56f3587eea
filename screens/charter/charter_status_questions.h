#pragma once
// The charter status questions of a charter entry page: "Did the charter school cease operation
// during the current fiscal year?" (OpDayYes / OpDayNo), "Is this Charter School in its First Year
// of Operation?" (Opt1 / Opt2) and the date instruction commenced (txtDater, bound to the column
// Dater). The answers are option buttons, not columns: the host reads and sets them through the
// properties below. Choosing an answer, by the user's click or by the host's property, runs its
// effect first (the first-year answer opens or empties the date) and then raises the answer's
// event; only the user's click counts as a change of the screen. A page may instead have the
// events raised by the user's clicks alone (StatusQuestionsBehaviour).
#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "engines/interface/value.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

class EntryPage;

// Where the three questions stand on the page's canvas (twips), and how their controls start.
struct StatusQuestionsLayout {
    int ceasedTop = 120;
    int firstYearTop = 360;
    int dateTop = 600;
    int dateTabIndex = 12;
    // The options stand after every box, and after the page's end sentinel (its endTabIndex):
    // a clicked answer takes a Tab stop for its group, so only the sentinel keeps the boxes' Tab
    // from reaching it.
    int optionTabIndex = 220;
    // The tab indexes of Opt1, Opt2, OpDayYes and OpDayNo where a page orders them itself; none:
    // Opt2 at optionTabIndex, Opt1 after it, OpDayYes and OpDayNo 8 and 9 after it.
    std::optional<std::array<int, 4>> optionTabs;
    int ceasedNoLeft = 9305;
    int firstYearNoLeft = 9300;
    int dateLineLeft = 8040;  // the line label "A"
    std::string optionTag = "I";
    bool startOpen = true;  // the options and the date, before the page's enabling decides
    bool dateShowsPageTop = false;  // the date box brings the page back to its top
};

// How the answers behave where a page differs from the common questions.
struct StatusQuestionsBehaviour {
    // True: each click of the user on an answer (also on the one already chosen) raises its
    // event, and the host's properties raise none. False: each answer newly chosen raises its
    // event once, by click or property.
    bool eventsOnClick = false;
    // Tab reaches the answers as it does the boxes.
    bool tabStops = false;
    // Where set, whether the row on show enters the date: a Yes set by the host opens the date
    // only when it holds, and a cleared first-year answer opens it when it holds. A click on Yes
    // always opens it.
    std::function<bool()> rowEntersDate;
};

// Appends the questions' labels, option buttons and date box to a page table.
void addCharterStatusQuestions(PageSpec& page, const StatusQuestionsLayout& layout = {});

class CharterStatusQuestions : public QObject {
    Q_OBJECT
public:
    // Works on the controls that addCharterStatusQuestions put on `page`.
    explicit CharterStatusQuestions(EntryPage& page, StatusQuestionsBehaviour behaviour = {});

    bool OptionYes() const;
    bool OptionNo() const;
    bool OptionDayYes() const;
    bool OptionDayNo() const;
    // True selects the answer (its effect and event follow, as a click's do, but it is not an
    // edit; where only clicks raise the events, its effect alone follows, also when it was already
    // chosen); false clears it and raises nothing.
    void setOptionYes(bool on);
    void setOptionNo(bool on);
    void setOptionDayYes(bool on);
    void setOptionDayNo(bool on);
    // Neither first-year answer chosen (the date opened where rowEntersDate holds).
    void clearFirstYearAnswer();
    // The first-year answer the date gives: Yes for a valid date with digits, else No.
    void answerFirstYearFromDate();
    // The answers of a stored row (`stored`), or none for a new record: the first-year answer from
    // the date, the ceased answer from `OptionDay` (1 is Yes) and always Yes at the Annual report.
    // Answers whether the charter has ceased operation.
    bool showStoredAnswers(bool stored, const Value& optionDay, bool annual);

    // The date as the box shows it, "__/__/____" when blank. Writing it is never an edit.
    QString Dater() const;
    void setDater(const QString& text);

    // The date box follows the first-year answer: open for Yes, closed for No, as it is with none.
    void applyFirstYearState();
    // The ceased-operation answers open or closed.
    void setCeasedAnswerEnabled(bool enabled);
    // The answers opened or closed as the page's boxes are: grey when closed.
    void openFirstYearAnswer(bool open);
    void openCeasedAnswer(bool open);

signals:
    void OptionYesChosen();
    void OptionNoChosen();
    void OptionDayYesChosen();
    void OptionDayNoChosen();

private:
    // The answer's effect on the date: No closes and empties it, Yes opens it when `opensDate`.
    void effect(const char* name, bool opensDate);
    // The answer chosen: its effect, then its event.
    void chosen(const char* name);
    // The host's answer.
    void set(const char* name, bool on);
    bool dateOpenForRow() const;
    void select(const char* name, bool on);
    bool selected(const char* name) const;

    EntryPage& page_;
    StatusQuestionsBehaviour behaviour_;
};

}  // namespace corvanta::screens
