#pragma once
// frmFormNote: one free-text note per entry-screen form, LEA, fiscal year and period, kept in
// TOLV_FORM_NOTES. The entry screens open it ("Add &Note") through ShowFormNote with their own
// context; a note is stored only while the form itself holds data for the LEA, year and period.
#include <memory>
#include <string>

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class GlobalParam;
class Recordset;

class FormNoteWindow : public QDialog {
    Q_OBJECT
public:
    explicit FormNoteWindow(QWidget* parent = nullptr);
    ~FormNoteWindow() override;

    // The calling screen's context, held by reference: a period forced into 1..3 lands there.
    void setGParam(GlobalParam& context) { GParam = &context; }
    // Loads the note of the form the context names.
    void RefreshData();

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
    // Steps 1 to 4 of a save: false when the form holds no data ("Cannot save now!").
    bool storeNote();

    GlobalParam* GParam = nullptr;
    std::unique_ptr<Recordset> NoteRecordset;
    std::string SavedNoteText;
    QPlainTextEdit* txtformnote_;
    bool activated_ = false;
    bool unloaded_ = false;
};

// ShowFormNote's dialog: the note of the context's form, shown modally.
void showFormNoteDialog(GlobalParam& context);

}  // namespace corvanta
