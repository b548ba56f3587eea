#pragma once
// frmQuestions ("Data modification"): the certification questionnaire the certified export shows
// before it writes a certified data file. The logged-on user's kind of certifier (LogonUserGroup)
// decides the statement and the questions; the answers are one TolvLeaNotes row per LEA key,
// fiscal year, period and kind. OK stores them (gQuestionsCancelled false); Cancel stores nothing
// and sets gQuestionsCancelled, which stops the export.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "engines/interface/value.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace corvanta {

class Recordset;

class QuestionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuestionsWindow(QWidget* parent = nullptr);
    ~QuestionsWindow() override;

    // The LEA being certified; each converts on assignment.
    void setCtyId(const Value& v);
    void setDistid(const Value& v);
    void setPeriodId(const Value& v);
    void setYearId(const Value& v);
    void setSchId(const Value& v);
    void setSchDistName(const Value& v);
    void setSchName(const Value& v);

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Slot {
        QRadioButton* yes = nullptr;
        QRadioButton* no = nullptr;
        QPlainTextEdit* comments = nullptr;
        const char* message = nullptr;
    };
    struct Frame {
        int32_t group = 0;
        const char* type = nullptr;
        QGroupBox* box = nullptr;
        std::vector<Slot> answers;
    };

    void Form_Load();
    void answerYes(Slot& slot, size_t k);
    void answerNo(Slot& slot);
    Frame* logonFrame();

    int32_t CtyId_ = 0, distid_ = 0, PeriodId_ = 0, YearId_ = 0, SchId_ = 0;
    std::string SchDistName_, SchName_;

    std::vector<Frame> frames_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    std::unique_ptr<Recordset> AnswerRecordset;
    std::array<std::string, 4> StoredComments;
    std::string LoadMarker;
    bool loaded_ = false;
};

}  // namespace corvanta
