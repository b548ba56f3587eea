/*
 * Presents two trees of three-state check pictures, LEAs and program forms, and turns the user's
 * picks into an ExportRequest for ExportCertified. The first show fills both trees from the
 * database, LEAs first, because the program tree depends on the charter flag set there. Mouse and
 * space bar arrive through the event filter and change each node's image role; the export checks
 * read that role together with the node key, so the key's text layout is a contract between
 * loading and exporting. leaNodes_ and LeaTable run in step by index, which ties a picked node to
 * its database row.
 */
#include "interchange/export_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/twips.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "dialogs/questions_dialog.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "interchange/form_tables.h"

namespace corvanta::interchange {

namespace {

// The key role identifies a node; the image role holds "None", "Some" or "All" and is the real
// state, the icon being only its display.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

const QString kNone = QStringLiteral("None"), kSome = QStringLiteral("Some"), kAll = QStringLiteral("All");
const QString kRoot = QStringLiteral("root");
const QString kCoeGroup = QStringLiteral("County Offices of Education");
const QString kDistrictGroup = QStringLiteral("District(s)"), kCharterGroup = QStringLiteral("Charter School(s)");
const QString kSelpaGroup = QStringLiteral("SELPA(s)");
const QString kProgramDistrict = QStringLiteral("District"), kProgramCharter = QStringLiteral("Charter");
const QString kProgramSelpa = QStringLiteral("SELPA");

// The three 14 x 14 check pictures.
QIcon picture(const QString& state) {
    // Filled on first use, so no pixmap is made during static initialisation, before the
    // application object exists.
    static std::map<QString, QIcon> icons;
    auto it = icons.find(state);
    if (it != icons.end()) return it->second;
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(state == kNone ? QColor(128, 128, 128) : QColor(64, 64, 64));
    p.setBrush(state == kSome ? QColor(192, 192, 192) : Qt::white);
    p.drawRect(0, 0, 13, 13);
    if (state != kNone) {
        p.setPen(QPen(state == kAll ? Qt::black : QColor(96, 96, 96), 2));
        p.drawLine(3, 7, 6, 10);
        p.drawLine(6, 10, 11, 3);
    }
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return icons[state] = QIcon(pm);
}

// Writes state and icon together so that they cannot disagree. Relatives are not touched;
// ChangeStatus brings them into line.
void setImage(QTreeWidgetItem* node, const QString& state) {
    node->setData(0, kImageRole, state);
    node->setIcon(0, picture(state));
}

// Gives every descendant the node's state. A node at "Some" hands down "None", since a mixed state
// says nothing about a single child. The node itself stays as it is.
void CheckChildrenNode(QTreeWidgetItem* node) {
    const QString state = ExportWindow::image(node) == kAll ? kAll : kNone;
    for (int i = 0; i < node->childCount(); ++i) {
        setImage(node->child(i), state);
        CheckChildrenNode(node->child(i));
    }
}

// Recomputes each ancestor from its direct children, nearest first, so that each level reads
// states already updated below it. Children All and None make the parent Some, and that Some child
// then makes the grandparent Some as well.
void CheckParentNode(QTreeWidgetItem* node) {
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) {
        bool some = false, all = false, none = false;
        for (int i = 0; i < parent->childCount(); ++i) {
            const QString s = ExportWindow::image(parent->child(i));
            some |= s == kSome;
            all |= s == kAll;
            none |= s == kNone;
        }
        if (some || (all && none)) setImage(parent, kSome);
        else if (all) setImage(parent, kAll);
        else if (none) setImage(parent, kNone);
    }
}

std::string text(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// Pads with zeros to seven digits: 1234 gives "0001234" and null gives "0000000".
std::string sevenDigits(const Value& v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%07d", v.isNull() ? 0 : CLng(v));
    return buf;
}

// Three is a minimum width: 28 becomes "028". The program keys rely on it, as their readers take
// the form number from the first three characters.
QString threeDigits(int n) { return QString("%1").arg(n, 3, 10, QChar('0')); }

}  // namespace

// Builds widgets and connections only. No query runs here, because the context arrives later
// through setGlobeParam and loading waits for the first show.
ExportWindow::ExportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmExport");
    setWindowTitle("Export Certified");
    // Closing must not delete the object: showExportWindow holds it on the stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    tvwLEA = new QTreeWidget(this);
    tvwProgram = new QTreeWidget(this);
    tvwLEA->setObjectName("tvwLEA");
    tvwProgram->setObjectName("tvwProgram");
    for (QTreeWidget* tree : {tvwLEA, tvwProgram}) {
        tree->setHeaderHidden(true);
        tree->setIconSize(QSize(14, 14));
        // The design size is the least; the trees share the dialog's width as it grows, and the
        // one column is as wide as its longest caption (scrolled sideways when the tree is narrower).
        tree->setMinimumSize(twips(4335), twips(4695));
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        // Key presses go to the tree itself but mouse events go to its viewport, so the filter has
        // to sit on both.
        tree->installEventFilter(this);
        tree->viewport()->installEventFilter(this);
    }
    // Remembers the last collapsed node until the next left click; treeClick consults and then
    // clears it.
    connect(tvwLEA, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { CollapsedLeaKey = key(n); });
    connect(tvwProgram, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* n) { CollapsedProgramKey = key(n); });
    cmdStart = new QPushButton("&Export", this);
    cmdStart->setObjectName("cmdStart");
    Cancel = new QPushButton("&Cancel", this);
    Cancel->setObjectName("Cancel");
    connect(cmdStart, &QPushButton::clicked, this, &ExportWindow::cmdStart_Click);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The trees stand at 240, 240 and, at their design width, 4800, 240: the form's margin round
    // them and its gap between them; the buttons follow below.
    auto* trees = new QHBoxLayout;
    // Works out to 225 twips, the space between the right edge of the first tree and the left edge
    // of the second.
    trees->setSpacing(twips(4800 - 240 - 4335));
    trees->addWidget(tvwLEA, 1);
    trees->addWidget(tvwProgram, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStart);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(240), twips(240), twips(240), twips(240));
    layout->addLayout(trees, 1);
    layout->addLayout(buttons);
}

// Only the address is kept, so the context has to outlive the window. If none is set, showEvent
// falls back to ownContext_.
void ExportWindow::setGlobeParam(GlobalParam& context) { GParam = &context; }

QString ExportWindow::image(const QTreeWidgetItem* node) { return node->data(0, kImageRole).toString(); }
QString ExportWindow::key(const QTreeWidgetItem* node) { return node->data(0, kKeyRole).toString(); }

QTreeWidgetItem* ExportWindow::nodeByKey(QTreeWidget* tree, const QString& k) {
    // Visits all nodes depth first, collapsed ones included, and the first match wins.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (key(*it) == k) return *it;
    return nullptr;
}

std::vector<QTreeWidgetItem*>& ExportWindow::nodesOf(const QTreeWidget* tree) {
    return tree == tvwLEA ? leaNodes_ : programNodes_;
}
const std::vector<QTreeWidgetItem*>& ExportWindow::nodesOf(const QTreeWidget* tree) const {
    return tree == tvwLEA ? leaNodes_ : programNodes_;
}

void ExportWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (loaded_) return;
    // Set before loading, so a later show neither adds the nodes a second time nor retries a load
    // that failed.
    loaded_ = true;
    if (!GParam) GParam = &ownContext_;
    trap("frmExport", "Form_Load", [&] { Form_Load(); });
}

// Every node starts at "None" and is appended to its tree's list. For the LEA tree the caller must
// also push one LeaTable row, or the two lists fall out of step.
QTreeWidgetItem* ExportWindow::addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& k,
                                       const QString& caption) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, caption);
    node->setData(0, kKeyRole, k);
    setImage(node, kNone);
    nodesOf(tree).push_back(node);
    return node;
}

// The order matters: PopulateLEAs sets HasCharterSchools, which PopulatePrograms reads, and the
// widths can be measured only once all captions exist.
void ExportWindow::Form_Load() {
    PopulateLEAs();
    if (!leaNodes_.empty()) CheckChildrenNode(leaNodes_.front());
    PopulatePrograms();
    if (!programNodes_.empty()) CheckChildrenNode(programNodes_.front());
    for (QTreeWidget* tree : {tvwLEA, tvwProgram}) fitCaptions(tree);
}

void ExportWindow::fitCaptions(QTreeWidget* tree) {
    // Every caption, expanded or not, at its depth; at most about half the screen each.
    int widest = 0;
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.decorationSize = tree->iconSize();
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 1;  // the root is decorated too
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        // Each level adds one indentation: with an indentation of 20, a node two levels below the
        // root has depth 3 and starts at 60 pixels, to which the delegate's width for icon and
        // text is added.
        const int width = tree->indentation() * depth + tree->itemDelegate()->sizeHint(option, tree->indexFromItem(*it)).width();
        widest = std::max(widest, width);
    }
    // Leaves room for the frame on both sides and for a vertical scroll bar, which would otherwise
    // take space from the widest caption.
    int width = widest + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
    // Caps each tree at 45 percent of the available width, 864 of 1920 pixels, so that two fit
    // side by side.
    if (const QScreen* s = screen()) width = std::min(width, s->availableGeometry().width() * 9 / 20);
    // The design width is applied last and so wins over the screen cap.
    tree->setMinimumWidth(std::max(width, twips(4335)));
}

// The logon user group decides which LEAs appear: 2 gets all three groups, 3 districts and
// charters, 4 charters, 7 the county office. Any other value leaves just the root.
void ExportWindow::PopulateLEAs() {
    const GlobalParam& c = *GParam;
    const int32_t group = c.LogonUserGroup;
    QTreeWidgetItem* root = addNode(tvwLEA, nullptr, kRoot, "LEA(s)");
    // The root is no LEA, but it takes a filler row so that LeaTable[i] keeps describing
    // leaNodes_[i]. Group headings do the same.
    LeaTable.push_back({"DUMMY", "", "", "", "", "", "", "", "", "0"});
    root->setExpanded(true);
    Database& db = gAdoUtils().Conn();
    const Value county(c.CountyID), district(c.DistrictID), year(c.ReportYear), school(c.SchoolId);

    auto addGroup = [&](const QString& groupKey, Recordset& rs, bool charters) {
        // A query without rows adds no heading, so code looking for a group must allow for its
        // absence.
        if (rs.eof()) return;
        QTreeWidgetItem* g = addNode(tvwLEA, root, groupKey, groupKey);
        LeaTable.push_back({"DUMMY", "", "", "", "", "", "", "", "", "0"});
        for (; !rs.eof(); rs.moveNext()) {
            const std::string districtName = text(rs.value("SCHOOL_DISTRICT_NAME"));
            const std::string schoolName = text(rs.value("SCHOOL_NAME"));
            // The list size before adding is the index the new node will get: with the root at 0
            // and a heading at 1, the first LEA is "002". The number keeps keys distinct when
            // names repeat, and its leading digit marks the node as an LEA rather than a heading.
            const QString n = threeDigits(static_cast<int>(leaNodes_.size()));
            const QString caption =
                charters ? QString::fromStdString(sevenDigits(rs.value("SCHOOL_ID")) + "   " + schoolName)
                         : QString::fromStdString(text(rs.value("SCHOOL_DISTRICT_ID")) + "   " + districtName);
            addNode(tvwLEA, g, n + ":" + groupKey + ":" + QString::fromStdString(charters ? schoolName : districtName),
                    caption);
            // Other code addresses these columns by position. The last one, index 9, is the
            // selected flag, which stays "0" until ArrangeSelectedLEAs sets it.
            LeaTable.push_back({text(rs.value("SCHOOL_DISTRICT_ID")), sevenDigits(rs.value("SCHOOL_ID")), districtName,
                                schoolName, text(rs.value("COUNTY_ID")), text(rs.value("PY_LEA_CORRECTED")),
                                text(rs.value("LEA_TYPE")), text(rs.value("SELPA_DISTRICTREGION")),
                                text(rs.value("AU_COUNTY")), "0"});
        }
    };

    if (group == 2 || group == 7) {
        auto rs = db.query("SELECT * FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                           "AND SCHOOL_ID = ? AND LEA_TYPE = 2 AND STAT_TYPE = 'OPEN'",
                           {county, district, year, school});
        addGroup(kCoeGroup, *rs, false);
    }
    if (group == 2 || group == 3) {
        auto rs = group == 2 ? db.query("SELECT * FROM QEL_LEAS WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 3 "
                                        "AND STAT_TYPE = 'OPEN' ORDER BY SCHOOL_DISTRICT_NAME",
                                        {county, year})
                             : db.query("SELECT * FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                        "SCHOOL_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' "
                                        "ORDER BY SCHOOL_DISTRICT_NAME",
                                        {county, district, school, year});
        addGroup(kDistrictGroup, *rs, false);
    }
    if (group == 2 || group == 3 || group == 4) {
        // Conditions and parameters grow side by side, because the parameters are bound by
        // position. For group 4 the order is county, district, school, year.
        std::string sql = "SELECT * FROM QEL_LEAS WHERE COUNTY_ID = ?";
        std::vector<Value> params{county};
        if (group == 3 || group == 4) {
            sql += " AND SCHOOL_DISTRICT_ID = ?";
            params.push_back(district);
        }
        if (group == 4) {
            sql += " AND SCHOOL_ID = ?";
            params.push_back(school);
        }
        sql += " AND FISCAL_YEAR = ? AND LEA_TYPE = 4 AND CHARTER_ID = 'Y' AND STAT_TYPE = 'OPEN' "
               "ORDER BY SCHOOL_DISTRICT_NAME, SCHOOL_NAME";
        params.push_back(year);
        auto rs = db.query(sql, params);
        // Has to be read before addGroup, which moves the recordset to its end.
        HasCharterSchools = !rs->eof();
        addGroup(kCharterGroup, *rs, true);
    }
}

void ExportWindow::PopulatePrograms() {
    const GlobalParam& c = *GParam;
    const int32_t group = c.LogonUserGroup;
    Database& db = gAdoUtils().Conn();
    const Value period("%" + c.PeriodText + "%");
    auto& hooks = exportMainWindowHooks();
    const bool priorYearP2 = hooks.priorYearP2 && hooks.priorYearP2();
    // Follows the LIKE condition in addCategory, so an extra condition must come before ORDER BY.
    // Forms 27 and 28 drop out when the prior-year hook is set and returns true.
    const std::string attendanceEnd = priorYearP2 ? " AND FORM_NO NOT IN (27, 28) ORDER BY FORM_NAME" : " ORDER BY FORM_NAME";

    QTreeWidgetItem* root = addNode(tvwProgram, nullptr, kRoot, "Program(s)");
    root->setExpanded(true);
    auto addForms = [&](QTreeWidgetItem* parent, const QString& groupKey, Recordset& rs) {
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = QString::fromStdString(text(rs.value("FORM_DISPLAY_NAME")));
            // Form 28 under District gets a key starting "028:District:". GetSelectedFormNos reads
            // the first three characters, and InvalidLeaSharedProgram also reads five from
            // position 4.
            addNode(tvwProgram, parent, threeDigits(CLng(rs.value("FORM_NO"))) + ":" + groupKey + ":" + name, name);
        }
    };
    // Wraps the caller's begin and end around the shared period condition, whose value is bound as
    // a parameter. A category without forms gets no node. Its key joins group and caption, as in
    // "District-Attendance", and GetProgramExportType compares such keys literally.
    auto addCategory = [&](QTreeWidgetItem* g, const QString& groupKey, const QString& caption, const std::string& begin,
                           const std::string& end) {
        auto rs = db.query("SELECT * FROM KVR_TOLV_FORMS WHERE " + begin + " AND REPORTING_PERIOD LIKE ?" + end, {period});
        if (rs->eof()) return;
        QTreeWidgetItem* category = addNode(tvwProgram, g, groupKey + "-" + caption, caption);
        addForms(category, groupKey, *rs);
    };

    if (group == 2 || group == 7) {
        QTreeWidgetItem* g = addNode(tvwProgram, root, kCoeGroup, kCoeGroup);
        g->setExpanded(true);
        if (group == 2) {
            addCategory(g, kCoeGroup, "Attendance", "COE = 'Y' AND CATEGORY = 'A'", attendanceEnd);
            addCategory(g, kCoeGroup, "Revenue Limits", "COE = 'Y' AND CATEGORY = 'R'",
                        " AND FORM_NO NOT IN (94, 96, 80) ORDER BY FORM_NAME");
            addCategory(g, kCoeGroup, "Tax", "COE = 'Y' AND CATEGORY = 'T'", " ORDER BY FORM_NAME");
        } else {
            // Group 7 sees the Tax category alone, without forms 89 and 30.
            addCategory(g, kCoeGroup, "Tax", "COE = 'Y' AND CATEGORY = 'T' AND FORM_NO NOT IN (89, 30)",
                        " ORDER BY FORM_NAME");
        }
    }
    if (group == 2 || group == 3) {
        QTreeWidgetItem* g = addNode(tvwProgram, root, kProgramDistrict, kProgramDistrict);
        g->setExpanded(true);
        addCategory(g, kProgramDistrict, "Attendance", "SCHD = 'Y' AND CATEGORY = 'A'", attendanceEnd);
        addCategory(g, kProgramDistrict, "Revenue Limits", "SCHD = 'Y' AND CATEGORY = 'R'",
                    " AND FORM_NO NOT IN (94, 96) ORDER BY FORM_NAME");
    }
    if (HasCharterSchools) {
        // Compares the first two digits of the district number, so 1012345 counts and 1912345 does
        // not. Such districts use the COE column even for group 4; the other groups use it in any
        // case.
        const bool countyDistrict = std::to_string(c.DistrictID).substr(0, 2) == "10";
        const std::string column = group == 4 && !countyDistrict ? "CHARTER" : "COE";
        auto rs = db.query("SELECT * FROM KVR_TOLV_FORMS WHERE " + column +
                               " = 'Y' AND CATEGORY = 'CA' AND REPORTING_PERIOD LIKE ? ORDER BY FORM_NAME",
                           {period});
        if (!rs->eof()) {
            QTreeWidgetItem* g = addNode(tvwProgram, root, kProgramCharter, kProgramCharter);
            // Charter forms hang directly below their group, with no category level between.
            addForms(g, kProgramCharter, *rs);
        }
    }
}

// All becomes None, while None and Some become All, except that a root at Some is cleared. The new
// state goes down to the descendants first, then the ancestors are recomputed from it.
void ExportWindow::ChangeStatus(QTreeWidgetItem* node) {
    const QString state = image(node);
    if (key(node) == kRoot && state == kSome) setImage(node, kNone);
    else setImage(node, state == kAll ? kNone : kAll);
    CheckChildrenNode(node);
    CheckParentNode(node);
}

bool ExportWindow::eventFilter(QObject* watched, QEvent* e) {
    for (QTreeWidget* tree : {tvwLEA, tvwProgram}) {
        if (watched == tree->viewport() && e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            // The toggle runs before the tree handles the release; the false returned next lets
            // the tree do its own work with it.
            if (me->button() == Qt::LeftButton) treeClick(tree, me->position().toPoint());
            return false;
        }
        if (watched == tree && e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Space) {
                if (QTreeWidgetItem* node = tree->currentItem()) ChangeStatus(node);
                return true;
            }
            // Typed characters never reach the tree (no search by letter); navigation keys do.
            return !ke->text().isEmpty() && ke->text().at(0).isPrint();
        }
    }
    return QDialog::eventFilter(watched, e);
}

// A click toggles a node only on its picture; a click on its text changes nothing.
void ExportWindow::treeClick(QTreeWidget* tree, const QPoint& pos) {
    // A reference, so that the clear at the end resets the member of the tree that was clicked.
    QString& collapsed = tree == tvwLEA ? CollapsedLeaKey : CollapsedProgramKey;
    const QString selpaKey = tree == tvwLEA ? kSelpaGroup : kProgramSelpa;
    QTreeWidgetItem* node = tree->itemAt(pos);
    if (node) {
        const QRect cell = tree->visualItemRect(node);
        // The cell begins after the node's indentation, so the limit moves with depth: 14 pixels
        // of icon plus 4 of margin, 18 from the cell's left edge.
        const bool onPicture = pos.x() < cell.left() + tree->iconSize().width() + 4;
        QTreeWidgetItem* selpaGroup = nodeByKey(tree, selpaKey);
        auto isSelpaProgram = [&](QTreeWidgetItem* n) {
            return key(n).contains(selpaKey) && (tree == tvwLEA || !key(n).startsWith("088"));
        };
        if (key(node) == kRoot) {
            // When a node other than the root was collapsed since the last click, a click on the
            // root changes nothing.
            if ((collapsed == kRoot || collapsed.isEmpty()) && onPicture) {
                ChangeStatus(node);
                if (selpaGroup && image(selpaGroup) != kNone) ChangeStatus(selpaGroup);
            }
        } else if (onPicture) {
            ChangeStatus(node);
            if (image(node) != kNone && isSelpaProgram(node)) {
                // SELPA data go into a file of their own: checking them clears the other groups.
                const QStringList others = tree == tvwLEA ? QStringList{kCoeGroup, kDistrictGroup, kCharterGroup}
                                                          : QStringList{kCoeGroup, kProgramDistrict, kProgramCharter};
                for (const QString& k : others)
                    if (QTreeWidgetItem* g = nodeByKey(tree, k); g && image(g) != kNone) {
                        // ChangeStatus turns Some into All but All into None, so forcing All first
                        // makes the group end at None from either state.
                        setImage(g, kAll);
                        ChangeStatus(g);
                    }
            }
            if (!isSelpaProgram(node) && selpaGroup && image(selpaGroup) != kNone) ChangeStatus(selpaGroup);
        }
    }
    // Done on every left click, even one on empty space, so a remembered collapse affects one
    // click at most.
    collapsed.clear();
}

// ---- the Export command ----

bool ExportWindow::TreesAreBalanced() const {
    // Pairs each LEA heading with the program heading that must be chosen or unchosen along with
    // it. Some counts as chosen: District(s) at Some with District at All passes, with District at
    // None it fails. A pair with a heading absent from either tree is not compared.
    const std::pair<QString, QString> pairs[] = {{kCoeGroup, kCoeGroup},
                                                 {kDistrictGroup, kProgramDistrict},
                                                 {kCharterGroup, kProgramCharter},
                                                 {kSelpaGroup, kProgramSelpa}};
    for (QTreeWidgetItem* lea : leaNodes_) {
        for (const auto& [leaKey, programKey] : pairs) {
            if (key(lea) != leaKey) continue;
            const bool chosen = image(lea) != kNone;
            for (QTreeWidgetItem* program : programNodes_)
                if (key(program) == programKey && (image(program) != kNone) != chosen) return false;
        }
    }
    return true;
}

// Returns 0 for nothing, 1 for LEA groups, 2 for SELPA, 3 for both. Reading the headings is
// enough, because CheckParentNode keeps a heading off None while anything below it is chosen.
int ExportWindow::GetExportType() const {
    bool lea = false, selpa = false;
    for (QTreeWidgetItem* n : leaNodes_) {
        if (image(n) == kNone) continue;
        const QString k = key(n);
        if (k == kCharterGroup || k == kDistrictGroup || k == kCoeGroup) lea = true;
        else if (k == kSelpaGroup) selpa = true;
    }
    return lea && selpa ? 3 : lea ? 1 : selpa ? 2 : 0;
}

// Returns 2 for county tax forms alone, 3 for other programs alone, 1 for both and 0 for neither.
// The bare county heading is left out of the list on purpose of the count: it is also chosen when
// only Tax is, which would turn a 2 into a 1.
int ExportWindow::GetProgramExportType() const {
    static const QStringList others{kProgramSelpa, kProgramCharter, "District-Revenue Limits", kProgramDistrict,
                                    "County Offices of Education-Revenue Limits",
                                    "County Offices of Education-Attendance"};
    bool tax = false, other = false;
    for (QTreeWidgetItem* n : programNodes_) {
        if (image(n) == kNone) continue;
        if (key(n) == "County Offices of Education-Tax") tax = true;
        else if (others.contains(key(n))) other = true;
    }
    return tax && other ? 1 : tax ? 2 : other ? 3 : 0;
}

// Rewrites every flag on each run, so an earlier selection does not linger. Only LEA keys start
// with a digit, which keeps headings at "0" even when they show All.
void ExportWindow::ArrangeSelectedLEAs() {
    for (size_t i = 0; i < leaNodes_.size() && i < LeaTable.size(); ++i) {
        const QString k = key(leaNodes_[i]);
        LeaTable[i][9] = image(leaNodes_[i]) == kAll && !k.isEmpty() && k.at(0).isDigit() ? "1" : "0";
    }
}

// Builds a list such as "(27,94)" from the forms at All, or an empty string if there are none.
// Heading keys fail the number conversion and are skipped. A form checked under two groups is
// listed twice.
std::string ExportWindow::GetSelectedFormNos() const {
    std::string list;
    for (QTreeWidgetItem* n : programNodes_) {
        bool ok = false;
        const int form = key(n).left(3).toInt(&ok);
        if (!ok || image(n) != kAll) continue;
        list += (list.empty() ? "" : ",") + std::to_string(form);
    }
    return list.empty() ? std::string() : "(" + list + ")";
}

// The form list does not say under which group a form was checked; for these five numbers this
// tells whether an LEA type is left out. With form 27 checked under District but not under the
// county offices, type 2 gives true and type 3 false. Other forms and types give false.
bool ExportWindow::InvalidLeaSharedProgram(int32_t formNo, int32_t leaType) const {
    if (formNo != 27 && formNo != 28 && formNo != 94 && formNo != 95 && formNo != 212) return false;
    if (leaType != 2 && leaType != 3) return false;
    const QString group = leaType == 3 ? "Distr" : "Count";
    for (QTreeWidgetItem* n : programNodes_) {
        const QString k = key(n);
        if (k.left(3).toInt() == formNo && k.left(3).at(0).isDigit() && k.mid(4, 5) == group && image(n) == kNone)
            return true;
    }
    return false;
}

void ExportWindow::cmdStart_Click() {
    Trap t("frmExport", "cmdStart_Click");
    t.step([&] {
        // The root is None only when nothing beneath it is chosen, so one look at it covers the
        // whole tree.
        if (leaNodes_.empty() || image(leaNodes_.front()) == kNone)
            return MessageService::information("Select one or more LEA(s) and try again");
        if (programNodes_.empty() || image(programNodes_.front()) == kNone)
            return MessageService::information("Select one or more program(s) and try again");
        if (!TreesAreBalanced()) return MessageService::information("Make proper selections and try again");
        const int exportType = GetExportType();
        const int programType = GetProgramExportType();
        // Still possible after the root test: a root without any group below it can itself be
        // checked.
        if (exportType == 0) return MessageService::information("Select one or more LEA(s) and try again");
        if (exportType == 3)
            return MessageService::information("SELPA data cannot be exported along with other data. ", "Export Certified");

        ExportRequest request;
        request.selpaExport = exportType == 2;
        request.partialSelection = !(image(leaNodes_.front()) == kAll && image(programNodes_.front()) == kAll);
        request.programExportType = static_cast<int16_t>(programType);

        // A contact detail the file cannot carry is told before the questionnaire writes its answers.
        if (const auto tooLong = contactDetailTooLong(app().gGlobalParam))
            return MessageService::exclamation(*tooLong);

        // The ids come from the window's context, while the logon group is read from the
        // application-wide parameters; the two need not be the same object.
        const GlobalParam& c = *GParam;
        const int32_t logonGroup = app().gGlobalParam.LogonUserGroup;
        // Cleared first, or a cancel from an earlier run would end this one too.
        app().gQuestionsCancelled = false;
        {
            QuestionsWindow questions(this);
            questions.setCtyId(Value(c.CountyID));
            questions.setDistid(Value(c.DistrictID));
            questions.setPeriodId(Value(c.ReportPeriod));
            questions.setYearId(Value(c.ReportYear));
            questions.setSchId(Value(c.SchoolId));
            questions.setSchDistName(Value(logonGroup == 5 ? c.AuName : c.DistrictName));
            questions.setSchName(Value(logonGroup == 4 ? c.EditSchoolName : std::string()));
            // Closing the questionnaire by its close box certifies nothing either.
            if (questions.exec() != QDialog::Accepted || app().gQuestionsCancelled) return;
        }
        // Has to come before the loop that copies the flagged rows. Standing after the
        // questionnaire, it leaves the previous flags alone when the user cancels.
        ArrangeSelectedLEAs();
        request.formNumbers = GetSelectedFormNos();
        auto& hooks = exportMainWindowHooks();
        request.correctionMode = hooks.correctionPeriod && hooks.correctionPeriod();
        for (const LeaRow& row : LeaTable)
            if (row[9] == "1") request.leas.push_back(row);
        // Captures the window and reads the live program tree when called, so the request must not
        // be used after the window is gone.
        request.invalidLeaSharedProgram = [this](int32_t form, int32_t type) {
            return InvalidLeaSharedProgram(form, type);
        };
        // Keeps the user from changing the trees, which the callback above still reads, if events
        // are processed during the run.
        setEnabled(false);
        lastOutcome_ = ExportCertified(request, c);
    });
    // The early returns above leave only the lambda, so they reach this line as well.
    setEnabled(true);
    QApplication::processEvents();
}

// Blocks until the window closes. Each call builds a new window, so trees and selection start
// afresh.
void showExportWindow(GlobalParam& context) {
    ExportWindow window(QApplication::activeWindow());
    window.setGlobeParam(context);
    window.exec();
}

}  // namespace corvanta::interchange
