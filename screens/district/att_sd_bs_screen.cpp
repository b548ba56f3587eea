// frmATT_SD_BS: the basic aid choice and transfer attendance screen (form 22, table ATT_SD_BS),
// one row per district of residence of the pupils a district reports.
#include "screens/district/att_sd_bs_screen.h"

#include "screens/district/att_sd_bs_pages.h"

namespace corvanta::screens {

ResidenceScreenSpec attSdBsSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmATT_SD_BS";
    s.config.table = "ATT_SD_BS";
    s.config.kind = RecordKind::Multi;
    s.config.pages = {
        {"ctlATT_SD_BS_11", "Regular ADA", 47, residencePageMaker(attSdBsRegularAdaPage, s.header)},
        {"ctlATT_SD_BS_22", "ROC/P, Adult and Other ADA", 48,
         [](QWidget* parent) { return new EntryPage(attSdBsRocpAdultPage(), parent); }},
    };
    return s;
}

void registerAttSdBsScreen() {
    registerScreen("ATT_SD_BS", [](QWidget* parent) { return std::make_unique<ResidenceScreen>(attSdBsSpec(), parent); });
}

}  // namespace corvanta::screens
