#pragma once
// The program-wide state: the global context and the values that the main window, the screens and
// their dialogs hand to each other. One instance for the whole run (app()).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/global_param.h"
#include "core/secret_setting.h"

class QSettings;

namespace corvanta {

// A period as the program holds it: the period setting, with the global context's ReportPeriod
// and PeriodText.
struct PeriodHeld {
    std::string setting;
    int32_t period = 0;
    std::string text;
};

struct AppState {
    GlobalParam gGlobalParam;          // the global context; screens take copies with CopyTo
    std::string gVersionText;          // "3.17": major, ".", minor and revision run together; set by start-up
    int32_t gProcessID = 0;            // id of the running process, recorded by start-up
    std::string gPeriodSetting;        // "1", "2", "3", "PY_P2", "PY_ANNUAL"; empty counts as "1"
    bool gPriorYearMode = false;       // the period setting begins with "PY"
    // The period the program read (at start, or as the user last chose it from the Period menu)
    // while the logon works on a period of its own; empty while the period in use is that one.
    // The next logon starts from it (startLogonAfresh).
    std::optional<PeriodHeld> gPeriodRead;
    std::string gCaller;               // who calls the form-open bookkeeping
    std::string gNewRecTable;          // table of the screen that opens the Add New Record dialog
    int32_t gNewRecKey1 = 0;           // first key chosen there; 0 = nothing chosen
    int32_t gNewRecKey2 = 0;           // second key chosen there; 0 = nothing chosen
    int16_t gNewRecRocpType = 0;
    int32_t gNewRecLeaDistrictID = 0, gNewRecLeaSchoolID = 0;
    int32_t gNewRecLea2DistrictID = 0, gNewRecLea2SchoolID = 0;
    int16_t gInfantFundingPage = 0;    // 1 allocation page, 2 transfer page, 0 neither
    int16_t gInfantTransferType = 0;   // 1 in, 2 out, 0 none
    int32_t gResCountyID = 0, gResSchoolDistrictID = 0;
    int16_t gCurrentRecordType = 0;    // charter block-grant record type 1, 11, 2
    bool gCharterCeasedOperation = false;
    bool gTrackChangeBlocked = false;
    int16_t gPyFormNo = 0;
    std::string gPyCorrectionNote;
    int16_t gPyReasonCode = 0;
    bool gPyReasonOpen = false;
    int16_t gMessageBoxResult = 0;     // last answer of the answer box: 6, 7, 1, 2; 0 before the first
    std::array<int16_t, 2> gSavedGridPositions{};  // main window: LEA list (0), entry-screen list (1)
    std::string gPrintLog;
    std::string gPrintCaller;          // "MAIN", "FORM" or empty
    bool gBatchReportPrinting = false;
    bool gCoeBlockGrantPrint = false;
    int16_t gBlockGrantPrintChoice = 0;  // 1 "Block Grant COE", 2 "ADA Allocation", 999 no choice
    int16_t gPrintTaxType = 0;         // 999 = no tax type
    std::string gForecastingCaption;   // "Forecasting Mode 2003 - 04" ... while forecasting, else empty
    std::string gContactEditMode;      // "New User", "Edit", "ImportContact"
    bool gQuestionsCancelled = false;
    bool gKeepWaitMessage = false;
    bool gRevalidateWarningShown = false;
    // The provider chosen at Add New of the extraordinary cost pool and NPS/LCI screens (a nonpublic
    // school or agency), with the licensed children's institution of the NPS/LCI screen; a user-added
    // flag is -1 for an entry typed rather than taken from the directory. gNpsNpaTypeID is the NPS/LCI
    // screen's provider type: 0 NPS, 1 NPA.
    std::string gNpsName, gNpsCode, gNpsAddress, gNpsCity, gNpsState, gNpsZipCode;
    int16_t gNpsUserAdded = 0;
    int16_t gNpsNpaTypeID = 0;
    std::string gLciName, gLciAddress, gLciCity, gLciState, gLciZip, gLciLicenseNumber;
    int16_t gUserAddedNpsNpa = 0, gUserAddedLci = 0;

    // Orientation the next print job takes (1 portrait, 2 landscape): the program's printer setting.
    int printerOrientation = 1;
    // The program folder; empty means the folder of the running program. Tests point it elsewhere.
    std::string programFolderOverride;
    // Secret settings by key, as this run found and stored them; those no keyring took are kept
    // here until the program ends, never written.
    std::map<std::string, SecretOfRun> secrets;
};

AppState& app();

// "Corvanta": the caption of the program's message boxes and the name its single-instance guard uses.
const std::string& programTitle();
// The folder of the program (applicationDirPath, or the override), without a trailing "/".
std::string programFolder();
// Version 3.1 revision 7: versionText() "3.17", versionDotted() "3.1.7".
std::string versionText();
std::string versionDotted();

// The per-user settings store, application KVR-QEL, positioned in its section "Setting".
std::unique_ptr<QSettings> openSettings();
// Reads one setting of section "Setting" as the user's file holds it on the disk (else as the
// system's settings hold it); empty when nothing is stored.
std::string readSetting(const std::string& key);
// Where a lock of the settings file stands that a program that ended left and the user cannot
// take over (root's save killed in the user's home), a box names it and the command that removes
// it, with Retry (which looks again) and Cancel; answers whether the lock is gone.
bool settingsLockTakenBack();

// Writes one setting, or removes it, as one save of the settings file (core/settings_file.h):
// nothing is written where the file holds that already. A setting that cannot be kept (a file the
// user made read-only, a folder that cannot be written, a full disk, a file-size limit, a file of
// another user's that cannot be given back to that user) is told through the message service with
// the file and the system's reason, the file as it was before, and the caller goes on; a lock left
// as above is told first (settingsLockTakenBack), and Retry saves again.
void writeSetting(const std::string& key, const std::string& value);
void removeSetting(const std::string& key);
// Settings written together, as one save (the upload's parameters): while it stands, what cannot be
// kept is gathered, and told in one box as it ends, each file and reason with the settings it kept
// out, removals with the rest. A lock another program holds is waited for once: once a save has
// waited it out, the rest are not kept for the same reason at once (LockWaitedOnce).
class SettingsSavedTogether {
public:
    SettingsSavedTogether();
    ~SettingsSavedTogether();
    SettingsSavedTogether(const SettingsSavedTogether&) = delete;
    SettingsSavedTogether& operator=(const SettingsSavedTogether&) = delete;
};

}  // namespace corvanta
