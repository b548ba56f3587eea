#pragma once
// frmNewUser: the contact dialog. It creates a contact ("New User", from the logon dialog),
// edits the logged-on contact ("Edit", Tools > User Information) or shows the contact imported
// for an LEA, read-only ("ImportContact", Tools > Contact Information). The mode is
// app().gContactEditMode, set by the caller before the window opens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/global_param.h"
#include "engines/interface/value.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class BoundCombo;
class MaskedBox;

// Writes the user's name into the second panel of the main window's status bar. The main
// window fills it; empty does nothing. Answers the one replaced.
using StatusUserNameWriter = std::function<void(const std::string&)>;
StatusUserNameWriter setStatusUserNameWriter(StatusUserNameWriter writer);

// The user-group texts and their UserGroupCode.
int32_t userGroupCode(const std::string& groupText);  // 0 for any other text
std::string userGroupText(int32_t code);              // "" for any other code

class ContactWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContactWindow(QWidget* parent = nullptr);
    ~ContactWindow() override;

    // The preset texts of the ImportContact mode; each keeps its value as text.
    void setContactName(const Value& v) { presetContact_ = v; }
    void setUserGroup(const Value& v) { presetGroup_ = v; }
    void setCounty(const Value& v) { presetCounty_ = v; }
    void setSDist(const Value& v) { presetDistrict_ = v; }
    void setSchool(const Value& v) { presetSchool_ = v; }
    void setPhone(const Value& v) { presetPhone_ = v; }
    void setFax(const Value& v) { presetFax_ = v; }
    void setEmail(const Value& v) { presetEmail_ = v; }

    void cboUserGroup_Click();
    void cboCounty_Click();
    void cboSDistId_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdOK_Click();
    bool ValidateEntries();

    // The numbers the phone and fax boxes show, read by place, as a save stores them: the digits of
    // the area code, the exchange, the line and the phone's extension; none where a box shows an
    // incomplete number.
    std::optional<std::string> phoneText() const;
    std::optional<std::string> faxText() const;

signals:
    // A key or paste the phone or fax mask cannot place was refused, with the beep.
    void keyRefused();

public:

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    // Every box of the window, in its order.
    std::vector<QWidget*> boxes() const;
    void widenForTexts();
    void Form_Unload();
    void chooseGroup(int32_t code);
    void addGroupItem(const std::string& text);
    void saveNewContact();
    void saveEdit();
    void CloseAfterSave();
    std::string mode() const;

    QFrame* Frame1_;
    QLineEdit* txtContact_;
    QComboBox* cboUserGroup_;
    BoundCombo* cboCounty_;
    BoundCombo* cboSDistId_;
    BoundCombo* cboSchool_;
    MaskedBox* txtPhone_;
    MaskedBox* txtFax_;
    QLineEdit* txtEmail_;
    QComboBox* Combo1_;
    QComboBox* Combo2_;
    QComboBox* Combo3_;
    QLabel* Label3_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdOK_;

    Value presetContact_, presetGroup_, presetCounty_, presetDistrict_, presetSchool_, presetPhone_, presetFax_,
        presetEmail_;
    std::string loadedName_;   // the name the Edit mode loaded from the stored row
    bool hasLoadedName_ = false;
    GlobalParam GParam;        // the window's own context (New User, and Edit without a stored row)
    bool loaded_ = false;
    bool unloaded_ = false;
};

// The New User mode's window, shown without waiting (the logon dialog has gone).
ContactWindow* showContactDialog();
// The Edit mode's window, shown modally over the main window (Tools > User Information).
void runUserInformationDialog();
// The ImportContact mode's window with the contact imported for an LEA, shown modally (Tools >
// Contact Information).
void runContactInformationDialog(const std::string& contactName, int32_t userGroup, const std::string& county,
                                 const std::string& district, const std::string& school, const std::string& phone,
                                 const std::string& fax, const std::string& email);

}  // namespace corvanta
