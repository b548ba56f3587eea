/*
 * Configures a single-record entry screen with one page, built from edsCsPage(), and registers a
 * factory for it under a form name. Loading is left to the base form, after which the school's
 * name is added to the window title.
 */
#include "screens/charter/eds_cs_screen.h"

#include "core/error_handler.h"
#include "screens/charter/eds_cs_page.h"

namespace corvanta::screens {

ScreenConfig edsCsConfig() {
    ScreenConfig c;
    c.name = "frmEDS_CS";
    c.table = "EDS_CS";
    c.kind = RecordKind::Single;
    c.editCheck = EditCheckKind::NoneCheckDisabled;
    c.buttons = {
        {"cmdRecalculate", "&Save", "", 2460},
        {"cmdEditCheck", "Chec&k/Save", "", 3690},
        {"cmdDelete", "&Delete", "", 4920},
        {"cmdCancel", "&Cancel", "", 6150},
        {"cmdClose", "Clos&e", "", 7380},
    };
    c.pages = {{"ctlEDS_CS_11", "Additional Funding", 75,
                [](QWidget* parent) { return new EntryPage(edsCsPage(), parent); }}};
    return c;
}

EdsCsScreen::EdsCsScreen(QWidget* parent) : EntryScreenForm(edsCsConfig(), parent) {}

void EdsCsScreen::load(const GlobalParam& context) {
    // The base load must come first, since the title step appends to the title as it then stands.
    EntryScreenForm::load(context);
    trap(moduleName(), "Form_Load",
         [&] { setWindowTitle(windowTitle() + " \\ " + QString::fromStdString(GParam().SchoolName)); });
}

void registerEdsCsScreen() {
    // Registering builds no screen; each call of the lambda makes a new one, owned by the caller.
    registerScreen("EDS_CS", [](QWidget* parent) { return std::make_unique<EdsCsScreen>(parent); });
}

}  // namespace corvanta::screens
