/*
 * Builds the infant funding pages from layout tables. Spec functions turn rows of captions,
 * positions and name stems into labels and number boxes, and the page classes hand those specs to
 * EntryPage. The justification page instead places its own multi-line editor, which converts line
 * breaks on the way in and out and separates program writes from typing. On the allocation and
 * transfer pages, id setters write to labels found by object name and fill in names through one
 * shared directory query. School ids and the report year must be set before the ids, because the
 * lookup reads them at that moment.
 */
#include "screens/selpa/infant_pages.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/text_box_limit.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta::screens {

namespace {

// In twips, like the other positions here. Columns on the entitlement page start 1800 apart, so
// this width leaves a gap of 300 between boxes.
constexpr int kInfantBoxWidth = 1500;

// The box name is "txt" plus the column, so unitBox("InAllocSDC1", ...) yields txtInAllocSDC1. The
// tag and the enabled flag are independent arguments: a box that takes no input needs both
// "high;disabled" and false. The tip is stored as given, so callers first pass it through shown()
// if it may hold "&&".
FieldSpec unitBox(const std::string& column, int left, int top, int tab, const std::string& tip,
                  const std::string& tag = "high", bool enabled = true, int digits = 7) {
    FieldSpec f;
    f.name = "txt" + column;
    f.format = kInfantUnitFormat;
    f.left = left;
    f.top = top;
    f.width = kInfantBoxWidth;
    f.tabIndex = tab;
    f.tag = tag;
    f.toolTip = tip;
    f.enabled = enabled;
    f.digits = digits;
    return f;
}

// A stored caption's "&&" shows as one "&" (a label here interprets no mnemonics).
std::string shown(std::string caption) {
    // One character of the pair is erased and the search resumes after the one kept, so the
    // survivor is not paired again: "&&&&" becomes "&&". A single "&" is left alone, which makes a
    // second pass over a text with one "&" harmless.
    for (size_t at = caption.find("&&"); at != std::string::npos; at = caption.find("&&", at + 1)) caption.erase(at, 1);
    return caption;
}

// The line estimate allows 80 twips a character, counted after "&&" is reduced. "Resource
// Specialist Programs (1 Aide)" has 37 characters, so 2960: at width 2800 it is treated as two
// lines, raised by 60 and made 420 high, while at width 3150 it stays on one line. Changing a
// width or a wording can therefore move the label.
void caption(PageSpec& page, const std::string& text, int left, int top, int width, const std::string& tip = {}) {
    // A caption that takes two lines stands a little higher, level with its box.
    const bool twoLines = shown(text).size() * 80 > static_cast<size_t>(width);
    page.labels.push_back({"lblFields", shown(text), left, twoLines ? top - 60 : top, width, twoLines ? 420 : 300,
                           LabelStyle::Caption, shown(tip)});
}

// Many labels share one object name, such as lblFieldsH, so such a name cannot single out a label.
// Labels that are rewritten later carry a name of their own within their page.
void lineNumber(PageSpec& page, const char* name, const std::string& text, int left, int top, int width = 450) {
    page.labels.push_back({name, text, left, top, width, 300, LabelStyle::LineNumber, {}});
}

void heading(PageSpec& page, const char* name, const std::string& text, int left, int top, int width,
             LabelStyle style = LabelStyle::ColumnHeading, const std::string& tip = {}) {
    page.labels.push_back({name, shown(text), left, top, width, 300, style, tip});
}

// The lookups are bound parameters: the id goes in as a whole number or finds nothing.
bool wholeNumber(const QString& text, int32_t& out) {
    // Parsing in 64 bits first lets the range test see values that do not fit: "3000000000" parses
    // but is refused, as are "12.5" and an empty text. Blanks around the number are accepted. On
    // failure out keeps its old value.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
}

}  // namespace

QString directoryName(const QString& id, int32_t schoolId, bool selpaOnly, int32_t reportYear) {
    int32_t district = 0;
    if (!wholeNumber(id, district)) return {};
    QString name;
    // The name is assigned last, inside the guarded block, so a query that fails leaves it empty
    // and the caller shows a blank instead of an error.
    ignoreErrors([&] {
        // Only these two fixed texts are joined into the statement; the id, school id and year are
        // bound, in the order of the question marks. The comparison in the order clause puts the
        // report year's row first. With rows for 2021, 2023 and 2024, report year 2023 picks 2023,
        // and report year 2025 matches none and picks 2024.
        const std::string types = selpaOnly ? "lea_type = 5" : "(lea_type = 3 or lea_type = 2 or lea_type = 5)";
        const Value v = gAdoUtils().Conn().scalar(
            "select school_district_name from qel_leas where " + types +
                " and stat_type = 'OPEN' and school_district_id = ? and school_id = ? "
                "order by (fiscal_year = ?) desc, fiscal_year desc limit 1",
            {Value(district), Value(schoolId), Value(reportYear)});
        if (!v.isNull() && !v.isEmpty()) name = QString::fromStdString(CStr(v));
    });
    return name;
}

// ------------------------------------------------------------------ entitlement page

PageSpec infantEntitlementPage() {
    PageSpec page;
    page.className = "ctlInfantFunding_1";
    page.canvasWidth = 10500;  // the non-severe column ends at 10380
    page.canvasHeight = 5700;
    heading(page, "lblFieldsH", "Available/Allocated", 3465, 120, kInfantBoxWidth);
    heading(page, "lblFieldsH", "Operated", 5265, 120, kInfantBoxWidth);
    heading(page, "lblFieldsH", "Severe", 7065, 120, kInfantBoxWidth);
    heading(page, "lblFieldsH", "Non Severe", 8865, 120, kInfantBoxWidth);

    // One table row yields a caption, a line number and two or four boxes, whose names join a
    // column prefix and the stem: "InOp" and "Rs" give txtInOpRs.
    struct Line {
        const char* number;
        const char* caption;
        int top;
        const char* stem;  // SDC1, SDC2, Rs, DIS, Total
        int allocTab, opTab;
        bool operatedEntered;
        int seTab, nseTab;  // 0: no severe and non-severe boxes
    };
    // The tab numbers run down a column before moving right: severe 28 and 29, then non-severe 30
    // and 31. The entered operated boxes follow with 32 and 33, and the boxes below the table
    // continue at 34.
    const Line lines[] = {
        {"A-1", "Special Day Class (1 Aide)", 600, "SDC1", 9, 24, false, 28, 30},
        {"A-2", "Special Day Class (2 Aides)", 1140, "SDC2", 12, 26, false, 29, 31},
        {"A-3", "Resource Specialist Programs (1 Aide)", 1620, "Rs", 15, 32, true, 0, 0},
        {"A-4", "Designated Instruction && Services", 2130, "DIS", 18, 33, true, 0, 0},
        {"A-5", "Total", 2640, "Total", 21, 39, false, 0, 0},
    };
    for (const Line& l : lines) {
        const std::string tip = std::string(l.caption) + ":";
        caption(page, l.caption, 180, l.top, 2800, tip);
        lineNumber(page, "lblFieldsH", l.number, 3000, l.top);
        // The stem is wrapped in a string because comparing two character pointers would compare
        // addresses, not text. The total's allocated box gets 10 digits where the other rows get
        // 7.
        const bool total = std::string(l.stem) == "Total";
        page.fields.push_back(unitBox(std::string("InAlloc") + l.stem, 3465, l.top, l.allocTab, shown(tip),
                                      "high;disabled", false, total ? 10 : 7));
        // Rows A-1 and A-2 take their operated units in the severe and non-severe boxes, so their
        // operated box is disabled, as is the total's. The disabled ones have room for 10 digits,
        // the entered ones for 7.
        page.fields.push_back(unitBox(std::string("InOp") + l.stem, 5265, l.top, l.opTab, shown(tip),
                                      l.operatedEntered ? "high" : "high;disabled", l.operatedEntered,
                                      l.operatedEntered ? 7 : 10));
        // Zero stands for "no boxes", so a row that has the pair must have a tab number other than
        // 0.
        if (l.seTab) {
            page.fields.push_back(unitBox(std::string("InSe") + l.stem, 7065, l.top, l.seTab, shown(tip)));
            // Tab number 31 doubles as the mark of row A-2, whose box stands 15 further right and
            // has its own tip. Renumbering that row in the table would also drop both differences.
            // Its right edge, 8880 + 1500, is the 10380 that the canvas width allows for.
            FieldSpec nse = unitBox(std::string("InNSe") + l.stem, l.nseTab == 31 ? 8880 : 8865, l.top, l.nseTab,
                                    l.nseTab == 31 ? "Special Day Classes 2:" : shown(tip));
            page.fields.push_back(nse);
        }
    }
    heading(page, "lblFieldsH", "Designated Instruction && Services Full-Time Equivalent Employees", 180, 3180, 7000,
            LabelStyle::Heading);
    caption(page, "Certificated", 180, 3600, 2800, "Certificated:");
    lineNumber(page, "lblFieldsH", "A-6", 3000, 3600);
    page.fields.push_back(unitBox("InDTSCert", 3465, 3600, 34, "Certificated:"));
    caption(page, "Classified", 180, 4020, 2800, "Classified:");
    lineNumber(page, "lblFieldsH", "A-7", 3000, 4020);
    page.fields.push_back(unitBox("InDTSClass", 3465, 4020, 35, "Classified:"));
    caption(page, "Select Payment Recipient", 180, 4680, 2800, "Select Payment Recipient:");
    lineNumber(page, "lblFieldsH", "A-8", 3000, 4680);
    // Filled in by hand, since unitBox sets a number format and digit count that a choice list has
    // no use for. Tab number 36 puts it right after the staff boxes.
    FieldSpec recipient;
    recipient.name = "txtInPmtType";
    recipient.kind = FieldKind::Combo;
    recipient.left = 3480;
    recipient.top = 4680;
    recipient.width = 1455;
    recipient.height = 315;
    recipient.tabIndex = 36;
    recipient.tag = "cbo";
    recipient.toolTip = "Select Payment Recipient:";
    recipient.items = {"SELPA AU", "Districts"};
    page.fields.push_back(recipient);
    return page;
}

// ------------------------------------------------------------------ justification page

JustificationBox::JustificationBox(QWidget* parent) : QWidget(parent) {
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName("edtJustification");
    edit_->setTabChangesFocus(true);  // Tab leaves the box; Enter starts a new line
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    // Focus given to the outer widget passes to the editor, so the page can treat the box as one
    // control in its tab chain.
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    limitTextLength(*edit_, kMaxLength);
    // After the limit, so that a key it cuts whole is no edit.
    connect(edit_->document(), &QTextDocument::contentsChanged, this, &JustificationBox::onChanged);
}

// Each line break grows by one character: "a", break, "b" is 3 characters in the editor and 4
// here. The editor's plain text separates lines with a line feed alone, so no carriage return is
// doubled.
QString JustificationBox::text() const {
    QString s = edit_->toPlainText();
    s.replace("\n", "\r\n");
    return s;
}

void JustificationBox::setText(const QString& stored) {
    QString typed = stored;
    // Pairs are reduced before lone carriage returns. The other way round, one stored pair would
    // turn into two line breaks.
    typed.replace("\r\n", "\n");
    typed.replace('\r', '\n');
    // setPlainText raises contentsChanged before it returns, so the flag need only be up around
    // this call. The comparison text is then read back from the editor rather than taken from the
    // argument, so it matches what the editor really holds.
    writing_ = true;
    edit_->setPlainText(typed);
    writing_ = false;
    shown_ = edit_->toPlainText();
}

void JustificationBox::onChanged() {
    if (writing_) return;
    const QString now = edit_->toPlainText();
    // The document also signals changes of formatting, so only a difference in text counts as an
    // edit. The new text is recorded before the signal goes out, so a receiver that writes to the
    // box again finds a consistent state.
    if (now == shown_) return;
    shown_ = now;
    emit edited();
}

// The base class needs its spec before this body runs, so a lambda builds it in place. The spec
// has labels but no fields; the editor is added by hand below.
InfantJustificationPage::InfantJustificationPage(QWidget* parent) : EntryPage([] {
    PageSpec page;
    page.className = "ctlInfantFunding_4";
    page.canvasWidth = 8640;
    page.canvasHeight = 3840;
    page.labels.push_back({"lblFields", "Justification for Redistribution of Units", 180, 300, 3270, 195,
                           LabelStyle::Heading, "Justification for Redistribution of Units:"});
    page.labels.push_back({"lblFields2", "", 6700, 540, 120, 300, LabelStyle::Heading, ""});
    page.keepTextWhole = true;
    return page;
}(), parent) {
    box_ = new JustificationBox(canvas());
    box_->setObjectName("txtJustification");
    box_->setProperty("Tag", "Z");
    // This geometry does not go through the page spec, so the twips are converted here.
    box_->setGeometry(twips(120), twips(720), twips(8055), twips(1155));
    connect(box_, &JustificationBox::edited, this, &EntryPage::PropChanged);
    // The box is not among the spec's fields, so it is linked by hand between the page's two
    // sentinels.
    setTabOrder(entrySentinel(), box_);
    setTabOrder(box_, endSentinel());
}

// Returns the stored form, with a carriage return and line feed for each break.
QString InfantJustificationPage::Justification() const { return box_->text(); }

// ------------------------------------------------------------------ allocation page

PageSpec infantAllocationPage() {
    PageSpec page;
    page.className = "ctlInfantFunding_2";
    page.canvasWidth = 10560;
    page.canvasHeight = 4980;
    heading(page, "lblFieldsHH", "SELPA District", 240, 360, 2400, LabelStyle::Heading);
    // setDistrictId and ClearLabelCaptions find this label and the next by these exact names;
    // after a rename they would silently do nothing.
    page.labels.push_back({"lblDistrictID", "District id", 5040, 360, 1100, 300, LabelStyle::Caption, {}});
    page.labels.push_back({"lblDistrictName", "District Name", 6240, 360, 4200, 300, LabelStyle::Caption, {}});
    // The group headers name what their columns hold, without the period.
    heading(page, "Label1", "P1 Allocated Units", 3795, 840, 1600, LabelStyle::ColumnHeading, "Allocated Units:");
    heading(page, "Label2", "P1 Operated Units", 5483, 840, 1600, LabelStyle::ColumnHeading, "Operated Units:");
    heading(page, "Label4", "P2 Allocated Units", 7155, 840, 1600, LabelStyle::ColumnHeading, "Allocated Units:");
    heading(page, "Label3", "P2 Operated Units", 8858, 840, 1600, LabelStyle::ColumnHeading, "Operated Units:");
    struct Line {
        const char* number;
        const char* caption;
        int top;
        const char* stem;
    };
    // The stem enters the box names letter for letter, capitals included: "SDC2Nse" gives
    // txtP1AllocSDC2Nse and txtP1AllocSDC2NseOp.
    const Line lines[] = {
        {"B-1", "Special Day Class (1 Aide) Severe", 1200, "SDC1Se"},
        {"B-2", "Special Day Class (2 Aides) Severe", 1608, "SDC2Se"},
        {"B-3", "Special Day Class (1 Aide) Non-Severe", 2016, "SDC1NSe"},
        {"B-4", "Special Day Class (2 Aides) Non-Severe", 2424, "SDC2Nse"},
        {"B-5", "Resource Specialist Programs (1 Aide)", 2832, "ResSplt"},
        {"B-6", "Designated Instruction && Services", 3240, "DIS"},
    };
    // Tab numbers follow the order of creation, across each row and then down: B-1 has 0 to 3, B-6
    // has 20 to 23, and the staff boxes end with 24 and 25. Moving a call changes the tab order.
    int tab = 0;
    for (const Line& l : lines) {
        const std::string tip = shown(std::string(l.caption) + ":");
        caption(page, l.caption, 180, l.top, 3150, tip);
        lineNumber(page, "lblFields1", l.number, 3375, l.top);
        const std::string stem = l.stem;
        page.fields.push_back(unitBox("P1Alloc" + stem, 3840, l.top, tab++, tip));
        page.fields.push_back(unitBox("P1Alloc" + stem + "Op", 5520, l.top, tab++, tip));
        page.fields.push_back(unitBox("P2Alloc" + stem, 7200, l.top, tab++, tip));
        page.fields.push_back(unitBox("P2Alloc" + stem + "Op", 8895, l.top, tab++, tip));
    }
    heading(page, "lblFieldsH", "Designated Instruction && Services Full-Time Equivalent Employees", 180, 3720, 7000,
            LabelStyle::Heading);
    caption(page, "Certificated", 180, 4080, 3150, "Certificated:");
    lineNumber(page, "lblFieldsH", "B-7", 3375, 4080);
    page.fields.push_back(unitBox("InDTSCert", 3840, 4080, tab++, "Certificated:"));
    caption(page, "Classified", 180, 4500, 3150, "Classified:");
    lineNumber(page, "lblFieldsH", "B-8", 3375, 4500);
    page.fields.push_back(unitBox("InDTSClass", 3840, 4500, tab++, "Classified:"));
    return page;
}

InfantAllocationPage::InfantAllocationPage(QWidget* parent) : EntryPage(infantAllocationPage(), parent) {}

// The school id and report year are read during this call, so setting them later does not refresh
// the name. An id without a directory row still appears, beside an empty name.
void InfantAllocationPage::setDistrictId(const QString& id) {
    if (auto* l = findChild<QLabel*>("lblDistrictID")) l->setText(id);
    if (auto* l = findChild<QLabel*>("lblDistrictName"))
        l->setText(directoryName(id, districtSchoolId_, false, reportYear));
}

// Reads the label itself, as no copy of the name is kept; after ClearLabelCaptions it is empty.
QString InfantAllocationPage::districtName() const {
    auto* l = findChild<QLabel*>("lblDistrictName");
    return l ? l->text() : QString();
}

void InfantAllocationPage::ClearLabelCaptions() {
    for (const char* name : {"lblDistrictID", "lblDistrictName"})
        if (auto* l = findChild<QLabel*>(name)) l->clear();
}

// ------------------------------------------------------------------ transfer page

PageSpec infantTransferPage() {
    PageSpec page;
    page.className = "ctlInfantFunding_3";
    page.canvasWidth = 10320;
    page.canvasHeight = 3540;
    page.keepTextWhole = true;
    // The captions of the transfer type and the looked-up names grow to their texts (keepTextWhole).
    page.labels.push_back({"lblAU", "SELPA AU", 240, 360, 915, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblAUID", "SELPA AU id", 5040, 360, 1125, 195, LabelStyle::Caption, {}});
    page.labels.push_back({"lblAUName", "SELPA AUName", 6360, 360, 1395, 195, LabelStyle::Caption, {}});
    page.labels.push_back({"lblDist", "SELPA District", 240, 720, 1260, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblDistrictId", "SELPA Dist Id", 5040, 720, 1215, 195, LabelStyle::Caption, {}});
    page.labels.push_back({"lblDistrictName", "SELPA DistName", 6360, 720, 1470, 195, LabelStyle::Caption, {}});
    page.labels.push_back({"lblFieldsHE", "Transfer In Units", 7695, 1305, 1440, 195, LabelStyle::ColumnHeading, {}});
    // Captions have a top and width of their own because they do not all line up with their boxes:
    // the C-4 caption sits at 2940, 60 below its box at 2880.
    struct Line {
        const char* number;
        const char* caption;
        int top, captionTop, captionWidth;
        const char* column;
        int boxLeft;
        const char* tip;
    };
    const Line lines[] = {
        {"C-1", "Special Day Class (1 Aide)", 1620, 1620, 1860, "TrSDC1", 7665, "Special Day Class (1 Aide):"},
        {"C-2", "Special Day Class (2 Aides)", 2040, 2040, 1935, "TrSDC2", 7665, "Special Day Class (2 Aides):"},
        {"C-3", "Resource Specialist Programs (1 Aide)", 2460, 2460, 2700, "TrRs", 7665,
         "Resource Specialist Programs (1 Aide):"},
        {"C-4", "Designated Instruction && Services", 2880, 2940, 2385, "TrDIS", 7680, "DIS:"},
    };
    // Counts from 1, so the four boxes get 1 to 4 from top to bottom.
    int tab = 1;
    for (const Line& l : lines) {
        page.labels.push_back({"lblFields", shown(l.caption), 180, l.captionTop, l.captionWidth, 195,
                               LabelStyle::Caption, shown(std::string(l.caption) + ":")});
        page.labels.push_back({"lblFields1", l.number, 7095, l.top, 300, 195, LabelStyle::LineNumber, {}});
        page.fields.push_back(unitBox(l.column, l.boxLeft, l.top, tab++, l.tip));
    }
    return page;
}

InfantTransferPage::InfantTransferPage(QWidget* parent) : EntryPage(infantTransferPage(), parent) {}

// Only 1 selects the incoming wording; 2, 0 and any other value get the outgoing one.
void InfantTransferPage::setTranType(int16_t type) {
    const bool in = type == 1;
    showWhole("lblAU", in ? "Sending SELPA AU" : "Receiving SELPA AU");
    showWhole("lblDist", in ? "Transferring in SELPA District" : "Transferring out SELPA District");
    showWhole("lblFieldsHE", in ? "Transfer in Units" : "Transfer out Units");
}

// The lookup is limited to lea_type 5 and uses the unit's own school id, whereas the district line
// below also accepts types 2 and 3. Both read the school id and report year at the time of the
// call.
void InfantTransferPage::setAuId(const QString& id) {
    showWhole("lblAUID", id);
    showWhole("lblAUName", directoryName(id, auSchoolId_, true, reportYear));
}

void InfantTransferPage::setDistrictId(const QString& id) {
    showWhole("lblDistrictId", id);
    showWhole("lblDistrictName", directoryName(id, districtSchoolId_, false, reportYear));
}

// The text goes in before keepTextWhole, so that the label is fitted to the new text and not the
// previous one. An unknown label name is ignored.
void InfantTransferPage::showWhole(const char* label, const QString& text) {
    if (auto* l = findChild<QLabel*>(label)) {
        l->setText(text);
        keepTextWhole(l);
    }
}

QString InfantTransferPage::SelpaAuName() const {
    auto* l = findChild<QLabel*>("lblAUName");
    return l ? l->text() : QString();
}

QString InfantTransferPage::SelpaDistrictName() const {
    auto* l = findChild<QLabel*>("lblDistrictName");
    return l ? l->text() : QString();
}

// Empties the ids and names only. The captions worded by setTranType stay, and so do the school
// ids and report year for the next lookup.
void InfantTransferPage::ClearLabelCaptions() {
    for (const char* name : {"lblAUID", "lblDistrictId", "lblAUName", "lblDistrictName"})
        if (auto* l = findChild<QLabel*>(name)) l->clear();
}

}  // namespace corvanta::screens
