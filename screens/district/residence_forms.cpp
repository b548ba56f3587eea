// The two residence forms as data: their window, module, bar, menus, pages, header and help.
#include "screens/district/residence_forms.h"

#include "screens/district/att_sd_bs_pages.h"
#include "screens/district/att_sd_supp_pages.h"

namespace corvanta::screens {

namespace {
EntryPage* plainPage(PageSpec spec, QWidget* parent) { return new EntryPage(std::move(spec), parent); }
}  // namespace

// frmATT_SD_BS: the basic aid choice and transfer attendance, one row per district of residence of
// the pupils a district reports.
ResidenceScreenSpec attSdBsSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmATT_SD_BS";
    s.config.table = "ATT_SD_BS";
    s.config.module = "ATT_SD_BS";
    s.config.kind = RecordKind::Multi;
    s.config.pages = {
        {"ctlATT_SD_BS_11", "Regular ADA", 47, residencePageMaker(attSdBsRegularAdaPage, s.header)},
        {"ctlATT_SD_BS_22", "ROC/P, Adult and Other ADA", 48,
         [](QWidget* parent) { return plainPage(attSdBsRocpAdultPage(), parent); }},
    };
    return s;
}

// frmATT_SD_SUPP: the district attendance supplement of a district flagged for it, the twin of the
// basic aid form with its own captions, bar and hidden ASCII items.
ResidenceScreenSpec attSdSuppSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmATT_SD_SUPP";
    s.config.table = "ATT_SD_SUPP";
    s.config.module = "ATT_SD_SUPP";
    s.config.kind = RecordKind::Multi;
    s.config.barWidth = 9375;
    s.config.buttons = {
        {"cmdAddNew", "&Add New", "Add New Record", 2205, 117, 735, 255},
        {"cmdDelete", "Delete", "Delete Current Record", 2925, 117, 735, 255},
        {"cmdRecalculate", "&Save", "", 4380},
        {"cmdEditCheck", "Chec&k/Save", "", 5640},
        {"cmdCancel", "&Cancel", "", 6840},
        {"cmdClose", "Clos&e", "", 8100},
    };
    s.header.countyTop = 60;
    s.header.idLeft = 6120;
    s.header.nameLeft = 7140;
    s.header.countyToolTip = "County of Residence:";
    s.header.districtToolTip = "District of Residence:";
    s.config.pages = {
        {"ctlATT_SD_SUPP_11", "Regular ADA", 34, residencePageMaker(attSdSuppRegularAdaPage, s.header)},
        {"ctlATT_SD_SUPP_22", "ROC/P, Adult and Other ADA", 50,
         [](QWidget* parent) { return plainPage(attSdSuppRocpAdultPage(), parent); }},
    };
    s.hiddenFileItems = {{"mnuSep0", "-", ""},
                         {"mnuFile_ImportAscii", "&Import ASCII", "Ctrl+I"},
                         {"mnuFile_ExportAscii", "Expor&t ASCII", "Ctrl+T"}};
    s.contextTakesNames = true;
    return s;
}

void registerResidenceScreens() {
    registerScreen("ATT_SD_BS", [](QWidget* parent) { return std::make_unique<ResidenceScreen>(attSdBsSpec(), parent); });
    registerScreen("ATT_SD_SUPP",
                   [](QWidget* parent) { return std::make_unique<ResidenceScreen>(attSdSuppSpec(), parent); });
}

}  // namespace corvanta::screens
