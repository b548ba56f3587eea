/*
 * Builds one scrolling page of entry fields from its table, then runs the page's focus, lookups
 * and checks. The constructor puts labels and fields on the canvas, links them into a Tab chain
 * between the two sentinels and has the page filter the events of both. From then on a focus
 * change arrives in eventFilter, which turns a sentinel's focus into a signal for the host and a
 * field's focus into scrolling. The value accessors find their widget through the column map that
 * makeField fills.
 */
#include "screens/framework/entry_page.h"

#include <algorithm>
#include <cctype>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "screens/framework/date_box.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/page_style.h"

namespace corvanta::screens {

namespace {

// A label of one text line stands level with the fields of its line.
constexpr int kOneLine = 300;


// A focus catcher that cannot be seen or typed into: it takes the focus by Tab only.
QWidget* makeSentinel(QWidget* page, const char* name) {
    auto* w = new QWidget(page);
    w->setObjectName(name);
    w->setFocusPolicy(Qt::TabFocus);
    w->setGeometry(0, 0, 1, 1);
    return w;
}

}  // namespace

// The body reads spec_ only, as spec has been moved from. The canvas must exist before labels and
// fields are made on it, and fields_ must be filled before the Tab chain is linked.
EntryPage::EntryPage(PageSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setObjectName(QString::fromStdString(spec_.className));
    setFont(pageFont());
    setFocusPolicy(Qt::NoFocus);

    entry_ = makeSentinel(this, "txtDUMMYOnReachEndFocus");

    picParent_ = new QScrollArea(this);
    picParent_->setObjectName("picParent");
    picParent_->setFrameShape(QFrame::NoFrame);
    picParent_->setFocusPolicy(Qt::NoFocus);
    picParent_->horizontalScrollBar()->setObjectName("HScroll1");
    picParent_->verticalScrollBar()->setObjectName("VScroll1");
    picParent_->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    picParent_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    picParent_->setWidgetResizable(false);

    // Made without a parent because setWidget hands it to the scroll area, which then owns it. Its
    // fixed size makes a smaller clip window scroll rather than squeeze the canvas.
    picChild_ = new QWidget;
    picChild_->setObjectName("picChild");
    picChild_->setFixedSize(twips(spec_.canvasWidth), twips(spec_.canvasHeight));
    picParent_->setWidget(picChild_);

    for (const LabelSpec& l : spec_.labels) makeLabel(l);

    // Fields are made in their designed focus order, so the binding and Tab see the same order.
    std::vector<const FieldSpec*> ordered;
    // These pointers reach into spec_.fields, so that vector must not change while they are in
    // use. The stable sort keeps fields of equal tabIndex in table order.
    for (const FieldSpec& f : spec_.fields) ordered.push_back(&f);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const FieldSpec* a, const FieldSpec* b) { return a->tabIndex < b->tabIndex; });
    for (const FieldSpec* f : ordered) fields_.push_back(makeField(*f));

    end_ = makeSentinel(this, "txtDUMMYOnReachEnd");
    entry_->lower();
    end_->lower();

    // Tab runs from the entry sentinel over the fields to the end sentinel; the fields designed
    // after the end sentinel follow it.
    QWidget* previous = entry_;
    bool pastEnd = false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        QWidget* f = fields_[i];
        // ordered and fields_ run in step, so i names the same field in both. With endTabIndex 20
        // and fields at 5, 20 and 21 the chain is entry, 5, 20, end, 21.
        if (!pastEnd && ordered[i]->tabIndex > spec_.endTabIndex) {
            setTabOrder(previous, end_);
            previous = end_;
            pastEnd = true;
        }
        if (ordered[i]->showsPageTop) topFields_.insert(f);
        if (ordered[i]->showsPageTop && ordered[i]->pagesFromOldView) fromOldView_.insert(f);
        if (f->focusPolicy() == Qt::NoFocus) continue;
        setTabOrder(previous, f);
        previous = f;
    }
    if (!pastEnd) setTabOrder(previous, end_);

    entry_->installEventFilter(this);
    end_->installEventFilter(this);
}

// The Qt signals connected here (textEdited, clicked, activated) follow the user's action and not
// setText, setChecked or setCurrentIndex. That keeps program writes from raising PropChanged;
// textChanged, for example, would break it.
QWidget* EntryPage::makeField(const FieldSpec& f) {
    QWidget* w = nullptr;
    const QString name = QString::fromStdString(f.name);
    switch (f.kind) {
        case FieldKind::Numeric: {
            auto* box = new NumericBox(QString::fromStdString(f.format.pattern), f.format.decimals, f.digits, picChild_);
            connect(box, &NumericBox::edited, this, &EntryPage::PropChanged);
            w = box;
            break;
        }
        case FieldKind::Date: {
            auto* box = new DateBox(picChild_);
            connect(box, &DateBox::edited, this, &EntryPage::PropChanged);
            w = box;
            break;
        }
        case FieldKind::Text: {
            auto* box = new QLineEdit(picChild_);
            connect(box, &QLineEdit::textEdited, this, &EntryPage::PropChanged);
            w = box;
            break;
        }
        case FieldKind::Check: {
            auto* box = new QCheckBox(QString::fromStdString(f.caption), picChild_);
            connect(box, &QCheckBox::clicked, this, &EntryPage::PropChanged);
            w = box;
            break;
        }
        case FieldKind::Option: {
            auto* box = new QRadioButton(QString::fromStdString(f.caption), picChild_);
            if (!f.group.empty()) {
                const QString groupName = QString::fromStdString("grp" + f.group);
                // The first button of a group creates it under this name and later ones find and
                // join it. Buttons with no group fall under Qt's own rule that radio buttons of
                // one parent exclude each other.
                auto* group = findChild<QButtonGroup*>(groupName);
                if (!group) {
                    group = new QButtonGroup(this);
                    group->setObjectName(groupName);
                }
                group->addButton(box);
            }
            connect(box, &QRadioButton::clicked, this, &EntryPage::PropChanged);
            w = box;
            break;
        }
        case FieldKind::Combo: {
            auto* box = new QComboBox(picChild_);
            for (const std::string& item : f.items) box->addItem(QString::fromStdString(item));
            // Adding the first item to an empty combo box selects it, so the selection is cleared
            // again.
            box->setCurrentIndex(-1);
            connect(box, &QComboBox::activated, this, &EntryPage::PropChanged);
            w = box;
            break;
        }
    }
    w->setObjectName(name);
    w->setProperty("Tag", QString::fromStdString(f.tag));
    w->setToolTip(QString::fromStdString(f.toolTip));
    w->setGeometry(twipsRect(f.left, f.top, f.width, f.height));
    // A closed field still shows its value (totals are only shown): grey text on the grey ground.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    w->setPalette(palette);
    w->installEventFilter(this);
    if (f.enabled)
        Utilities::EnableControl(w);
    else
        Utilities::DisableControl(w);
    // The key is upper-cased just as field() does it; the two must agree. If two fields name one
    // column, the one made later is found.
    byColumn_[upperAscii(f.column())] = w;
    return w;
}

void keepTextWhole(QLabel* label) {
    if (label->height() > twips(kOneLine)) return;
    // The width of the text on one line in the label's present font, so the font must be set
    // before this runs.
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height() : needed > label->width();
    if (!cut) return;
    label->setWordWrap(false);  // a text that wraps at its very width may still break
    // A centred text stays over what it heads.
    const int left = label->alignment() & Qt::AlignHCenter ? label->x() - (needed - label->width()) / 2 : label->x();
    // Half of the growth goes to the left: a centred label at x 400, 40 wide and needing 60, moves
    // to 390, and its middle stays at 420.
    label->setGeometry(left, label->y(), needed, label->height());
}

void EntryPage::makeLabel(const LabelSpec& l) {
    // A caption stored with a doubled ampersand shows one, as the form's labels did.
    auto* label = new QLabel(QString::fromStdString(l.text).replace(QStringLiteral("&&"), QStringLiteral("&")), picChild_);
    label->setObjectName(QString::fromStdString(l.name));
    label->setGeometry(twipsRect(l.left, l.top, l.width, l.height));
    label->setToolTip(QString::fromStdString(l.toolTip));
    switch (l.style) {
        case LabelStyle::Caption:
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | (l.height > kOneLine ? Qt::AlignTop : Qt::AlignVCenter));
            break;
        case LabelStyle::LineNumber:
            label->setFont(headingFont());
            label->setAlignment(Qt::AlignHCenter | (l.height > kOneLine ? Qt::AlignTop : Qt::AlignVCenter));
            break;
        case LabelStyle::ColumnHeading:
            label->setFont(headingFont());
            label->setWordWrap(l.height > 2 * kOneLine);  // a heading of several lines
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            break;
        case LabelStyle::Heading:
            label->setFont(headingFont());
            label->setWordWrap(l.height > kOneLine);  // a heading of two lines
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
    }
    // Comes last because the measuring depends on the font, wrapping, alignment and size set
    // above.
    if (spec_.keepTextWhole) keepTextWhole(label);
}

void EntryPage::SetLEAType(GlobalParam& context) {
    Trap t(spec_.className, "SetLEAType");
    // The rules run in table order, so a later one can change what an earlier one enabled or
    // disabled.
    for (const EnablingRule& rule : spec_.rules) t.step([&] { rule(*this, context); });
}

QString EntryPage::RES_COUNTY_ID() const { return QString::number(app().gResCountyID); }

QString EntryPage::RES_SCHOOL_DISTRICT_ID() const { return QString::number(app().gResSchoolDistrictID); }

double EntryPage::fieldValue(const std::string& column) const {
    // Stays 0 when no field is bound to the column, so a caller cannot tell a missing column from
    // a field that holds 0.
    double d = 0;
    ignoreErrors([&] {
        if (QWidget* w = field(column)) d = Val(w->property("text").toString().toStdString());
    });
    return d;
}

void EntryPage::setFieldValue(const std::string& column, double value) {
    ignoreErrors([&] {
        if (QWidget* w = field(column)) w->setProperty("text", QString::fromStdString(doubleText(value)));
    });
}

QWidget* EntryPage::field(const std::string& column) const {
    const auto it = byColumn_.find(upperAscii(column));
    return it == byColumn_.end() ? nullptr : it->second;
}

// Walks Qt's focus chain, which is a ring, from the entry sentinel to the end sentinel, so fields
// placed after the end are not considered. The canvas test passes over other widgets in the chain.
// isVisibleTo(this), unlike isVisible, also finds a field while the page itself is hidden; on a
// disabled page there is none to find, as its children count as disabled.
bool EntryPage::focusFirstField() {
    for (QWidget* w = entry_->nextInFocusChain(); w && w != entry_ && w != end_; w = w->nextInFocusChain()) {
        if (picChild_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// The same walk backwards from the end sentinel. eventFilter uses it when Shift+Tab lands on that
// sentinel, so the focus goes on to the last field before the end.
bool EntryPage::focusLastField() {
    for (QWidget* w = end_->previousInFocusChain(); w && w != end_ && w != entry_; w = w->previousInFocusChain()) {
        if (picChild_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool EntryPage::valuesFit(const Recordset& rs) {
    // A failure here returns at once, so the message below is not shown as well.
    if (!NumericBox::figuresWhole(*this) || !DateBox::yearsWhole(*this)) return false;
    const std::optional<UnwritableField> misfit = unwritableField(rs, Controls());
    if (!misfit) return true;
    const QString name = fieldCaption(*misfit->field.widget);
    const std::string what = misfit->tooLarge ? "is too large to be stored" : "cannot be stored";
    Utilities::ScreenMouseEnabled(true);
    MessageService::exclamation("The figure " + misfit->text + " in \"" + name.toStdString() + "\" " + what +
                                ". The data has not been saved.");
    return false;
}

// Qt disables the children with the page and, on enabling, leaves alone those disabled by
// themselves, so the fields' own states survive the pair.
void EntryPage::enablePage() { setEnabled(true); }

void EntryPage::disablePage() { setEnabled(false); }

// Starting at 50 twips and giving up 100 of the width leaves 50 on either side. The clamp to 0
// covers a page smaller than its margins.
void EntryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The clip window keeps a margin left and right and below. The canvas stays where it was
    // scrolled: the form's layout also returned it to its left edge, losing the user's place.
    picParent_->setGeometry(twips(50), 0, std::max(0, width() - twips(100)), std::max(0, height() - twips(100)));
}

bool EntryPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Shift+Tab reaches a sentinel from the other side: backwards, not on.
        const bool back = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason;
        // Any reason but Shift+Tab counts as forward, also a focus set by the program.
        if (watched == entry_)
            back ? emit OnReachStart() : emit OnEnter();
        else if (watched == end_)
            back ? (void)focusLastField() : emit OnReachEnd();
        else if (auto* w = qobject_cast<QWidget*>(watched); w && picChild_->isAncestorOf(w))
            bringIntoView(w);
    }
    return QWidget::eventFilter(watched, event);
}

void EntryPage::bringIntoView(QWidget* w) {
    QScrollBar* bar = picParent_->verticalScrollBar();
    // The view before, in canvas pixels: its top and bottom edges, and the box's top.
    const int viewTop = bar->value(), viewBottom = viewTop + picParent_->height();
    const int boxTop = w->mapTo(picChild_, QPoint(0, 0)).y();
    // This may move the scroll bar, so the old view has to be read before it.
    picParent_->ensureWidgetVisible(w, twips(120), twips(450));
    if (!topFields_.count(w)) return;
    // With a view 400 pixels high scrolled to 100, the old bottom edge is 500: a box of
    // fromOldView_ at 520 sets the bar to 400, one at 480 leaves it at 0. The bar holds the value
    // within its range, so a short canvas stops at its end.
    bar->setValue(0);
    // Paged from the view before: a box above it or inside it leaves the page at its top; one
    // below it pages one clip window down.
    if (fromOldView_.count(w) && boxTop > viewBottom) bar->setValue(picParent_->height());
}

}  // namespace corvanta::screens
