// The entry screens against their plain anchors, in one run on a fresh copy of the program's
// database (headless, the offscreen platform painting into its backing store):
//
// - save: Save (its button, cmdRecalculate, and the File menu's Save by Ctrl+S) and Check/Save of
//   the district attendance screen (ATT_SD), a value typed and the command given, until every
//   event it left (its repaints included) has been handled, against the same SQL statements
//   (captured from the program's connections, the engines' included) replayed through plain
//   sqlite3 on a copy of the database made at the same state, with the same pragmas;
// - open: ATT_SD and the largest screen of each folder of screens/, built, loaded, shown and
//   painted, against a plain QDialog holding the same widgets as plain Qt classes (the same
//   geometry, texts, fonts, icons, items, one regular-expression validator per pattern) shown
//   and painted, plus the statements of the screen's load replayed plain.
//
// Each figure is the median of paired repetitions (the two sides one after the other, the order
// alternating) with the spread of the per-pair ratios, in wall and CPU time; the peak memory each
// side adds comes with it, and the paint events of one save and of one opening.
//
//   entry_screen_bench [repetitions (30)]
//
// ENTRY_BENCH_ONLY=save (or open) runs one part; ENTRY_BENCH_PNG=<folder> saves a picture of each
// screen and of its plain dialog there; ENTRY_BENCH_SIZES=1 lists the widgets of every registered
// screen by folder instead (how the largest screen of each folder was chosen).
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "bench/bench_support.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_screens.h"
#include "screens/county/county_screens.h"
#include "screens/district/district_screens.h"
#include "screens/framework/screen_registry.h"
#include "screens/selpa/selpa_screens.h"

using namespace corvanta;
using namespace corvanta::bench;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- the statements the program runs

struct Statement {
    sqlite3* connection;
    std::string sql;  // with its bound values written in
};

// Every connection the process opens is traced (an SQLite auto extension); while `gCapture` is set
// the statements started go into it. The pragmas that set a connection up are kept per connection,
// so that the plain replay's connections run as the program's do.
std::vector<Statement>* gCapture = nullptr;
std::map<sqlite3*, std::vector<std::string>> gPragmas;

int traceStatement(unsigned, void*, void* statement, void* text) {
    const char* sql = static_cast<const char*>(text);
    if (sql[0] == '-' && sql[1] == '-') return 0;  // a trigger's statement: runs inside its own
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    sqlite3* db = sqlite3_db_handle(stmt);
    if (sqlite3_strnicmp(sql, "PRAGMA", 6) == 0 && std::strchr(sql, '=')) gPragmas[db].push_back(sql);
    if (!gCapture) return 0;
    char* expanded = sqlite3_expanded_sql(stmt);
    gCapture->push_back({db, expanded ? expanded : sql});
    sqlite3_free(expanded);
    return 0;
}

int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    gPragmas.erase(db);  // a new connection at an address an old one had
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// The captured statements replayed through plain sqlite3 on `file`: one kept connection for each
// of the program's, set up with its pragmas; every row stepped and every column read.
class PlainReplay {
public:
    PlainReplay(const std::vector<Statement>& captured, const std::string& file) {
        std::map<sqlite3*, sqlite3*> plainOf;
        for (const Statement& s : captured) {
            sqlite3*& plain = plainOf[s.connection];
            if (!plain) {
                sqlite3_open_v2(file.c_str(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
                sqlite3_busy_timeout(plain, 5000);
                for (const std::string& p : gPragmas[s.connection]) sqlite3_exec(plain, p.c_str(), nullptr, nullptr, nullptr);
                connections_.push_back(plain);
            }
            statements_.push_back({plain, s.sql});
        }
    }
    ~PlainReplay() {
        for (sqlite3* c : connections_) sqlite3_close_v2(c);
    }
    PlainReplay(const PlainReplay&) = delete;
    PlainReplay& operator=(const PlainReplay&) = delete;

    void run() {
        for (const Statement& s : statements_) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(s.connection, s.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                fail(s);
                continue;
            }
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const int n = sqlite3_column_count(st);
                for (int i = 0; i < n; ++i) {
                    switch (sqlite3_column_type(st, i)) {
                    case SQLITE_INTEGER: sink_ += static_cast<double>(sqlite3_column_int64(st, i)); break;
                    case SQLITE_FLOAT: sink_ += sqlite3_column_double(st, i); break;
                    case SQLITE_TEXT:
                    case SQLITE_BLOB: sink_ += sqlite3_column_bytes(st, i); break;
                    default: break;
                    }
                }
            }
            if (rc != SQLITE_DONE) fail(s);
            sqlite3_finalize(st);
        }
    }
    size_t statements() const { return statements_.size(); }
    size_t connections() const { return connections_.size(); }

private:
    void fail(const Statement& s) {
        if (failures_++ < 5) std::fprintf(stderr, "replay: %s: %.200s\n", sqlite3_errmsg(s.connection), s.sql.c_str());
    }
    std::vector<sqlite3*> connections_;
    std::vector<Statement> statements_;
    double sink_ = 0;
    int failures_ = 0;
};

// A consistent copy of the database file as it stands (its log included).
void copyDatabase(const std::string& from, const std::string& to) {
    fs::remove(to);
    fs::remove(to + "-wal");
    fs::remove(to + "-shm");
    sqlite3 *src = nullptr, *dst = nullptr;
    sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(to.c_str(), &dst);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_exec(dst, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_close(src);
    sqlite3_close(dst);
}

// ---------------------------------------------------------------- the program's side

// Questions are answered Yes, other boxes OK; an error box is said once.
class Answers : public MessageBackend {
public:
    int ask(const Message& m) override {
        if (m.title == "Exception" || m.text.find("Error No") != std::string::npos)
            std::fprintf(stderr, "box: %s\n", m.text.c_str());
        return m.buttons == MsgButtons::AbortRetryIgnore ? answer::Ignore : answer::Yes;
    }
    void status(const std::string&) override {}
    std::optional<std::string> fileName(const Message&) override { return std::nullopt; }
};

// Every event the work left behind handled: posted events, repaints, deferred deletes.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// An LEA and form the launcher would open a screen for, in period 2 of 2003.
struct Lea {
    int32_t county, district, school;
    const char *countyName, *districtName, *type;
    int32_t userGroup;
};
constexpr Lea kDunmere{7, 61004, 0, "Brannoch", "Dunmere Unified School District", "UNIFIED", 3};
constexpr Lea kArtsCharter{7, 61004, 730003, "Brannoch", "Dunmere Unified School District", "UNIFIED", 4};
constexpr Lea kCountyOffice{7, 10074, 0, "Brannoch", "Brannoch County Office of Education", "COUNTY OFFICE", 2};
constexpr Lea kSelpa{7, 10074, 790001, "Brannoch", "Brannoch County SELPA", "SELPA", 5};

void selectForm(const Lea& l, const std::string& form) {
    Database& db = gAdoUtils().Conn();
    GlobalParam& g = app().gGlobalParam;
    const Value formNo = db.scalar("select FORM_NO from KVR_TOLV_FORMS where FORM_NAME = ?", {Value(form)});
    const Value display = db.scalar("select FORM_DISPLAY_NAME from KVR_TOLV_FORMS where FORM_NAME = ?", {Value(form)});
    g.formname = form;
    g.FormNo = formNo.isEmpty() ? 0 : static_cast<int32_t>(formNo.longValue());
    g.FormDisplayName = display.isEmpty() ? form : display.str();
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    g.CountyID = l.county;
    g.DistrictID = l.district;
    g.SchoolId = l.school;
    g.CountyName = l.countyName;
    g.DistrictName = l.districtName;
    g.DistrictType = l.type;
    g.GradeEditLow = 0;
    g.GradeEditHigh = 12;
    g.UserGroup = l.userGroup;
    app().gPeriodSetting = "2";
    db.execute("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
               "SCHOOL_ID, FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, 2, ?, ?, ?, ?, 0, 'No')",
               {Value(l.county), Value(l.district), Value(l.school), Value(g.FormNo)});
}

std::unique_ptr<screens::ScreenWindow> openScreen(const std::string& form) {
    std::unique_ptr<screens::ScreenWindow> w = screens::createScreen(form, app().gGlobalParam);
    if (!w) return w;
    w->show();
    settle();
    return w;
}

void closeScreen(std::unique_ptr<screens::ScreenWindow>& w) {
    if (!w) return;
    w->hide();
    w.reset();
    settle();
}

// ---------------------------------------------------------------- the plain dialog

// A widget of the screen as the plain Qt class it is made of, with what it shows.
struct Node {
    enum Kind { Widget, Frame, GroupBox, Label, LineEdit, PushButton, ToolButton, CheckBox, RadioButton, ComboBox,
                ListWidget, ScrollArea, TabWidget, TabBar, MenuBar, PlainText } kind = Widget;
    QRect geometry;
    bool hidden = false, disabled = false;
    std::optional<QFont> font;
    std::optional<QPalette> palette;
    QString text, pattern, mask;
    QIcon icon;
    Qt::Alignment alignment;
    QStringList items;
    int current = -1, maxLength = 32767, frameShape = 0;
    bool checked = false, checkable = false, readOnly = false, wordWrap = false, editable = false, resizable = false;
    std::vector<std::pair<QString, QStringList>> menus;
    std::vector<Node> children;
};

Node describe(const QWidget* w) {
    Node n;
    n.geometry = w->geometry();
    n.hidden = w->isHidden();
    n.disabled = w->testAttribute(Qt::WA_Disabled);
    if (w->testAttribute(Qt::WA_SetFont)) n.font = w->font();
    if (w->testAttribute(Qt::WA_SetPalette)) n.palette = w->palette();
    bool container = false;
    if (auto* s = qobject_cast<const QScrollArea*>(w)) {
        n.kind = Node::ScrollArea;
        n.resizable = s->widgetResizable();
        if (s->widget()) n.children.push_back(describe(s->widget()));
    } else if (auto* m = qobject_cast<const QMenuBar*>(w)) {
        n.kind = Node::MenuBar;
        for (QAction* a : m->actions()) {
            QStringList entries;
            if (a->menu())
                for (QAction* e : a->menu()->actions()) entries << (e->isSeparator() ? QString() : e->text());
            n.menus.push_back({a->text(), entries});
        }
    } else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        n.kind = Node::TabWidget;
        for (int i = 0; i < t->count(); ++i) {
            n.items << t->tabText(i);
            n.children.push_back(describe(t->widget(i)));
        }
        n.current = t->currentIndex();
    } else if (auto* b = qobject_cast<const QTabBar*>(w)) {
        n.kind = Node::TabBar;
        for (int i = 0; i < b->count(); ++i) n.items << b->tabText(i);
        n.resizable = b->expanding();
        n.checked = b->drawBase();
        n.current = b->currentIndex();
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        n.kind = Node::ComboBox;
        for (int i = 0; i < c->count(); ++i) n.items << c->itemText(i);
        n.current = c->currentIndex();
        n.editable = c->isEditable();
        n.text = c->currentText();
    } else if (auto* l = qobject_cast<const QListWidget*>(w)) {
        n.kind = Node::ListWidget;
        for (int i = 0; i < l->count(); ++i) n.items << l->item(i)->text();
        n.current = l->currentRow();
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        n.kind = Node::LineEdit;
        n.text = e->text();
        n.alignment = e->alignment();
        n.mask = e->inputMask();
        n.maxLength = e->maxLength();
        n.readOnly = e->isReadOnly();
        if (auto* v = qobject_cast<const QRegularExpressionValidator*>(e->validator()))
            n.pattern = v->regularExpression().pattern();
    } else if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
        n.kind = Node::PlainText;
        n.text = p->toPlainText();
        n.readOnly = p->isReadOnly();
    } else if (auto* k = qobject_cast<const QCheckBox*>(w)) {
        n.kind = Node::CheckBox;
        n.text = k->text();
        n.checked = k->isChecked();
    } else if (auto* r = qobject_cast<const QRadioButton*>(w)) {
        n.kind = Node::RadioButton;
        n.text = r->text();
        n.checked = r->isChecked();
    } else if (auto* pb = qobject_cast<const QPushButton*>(w)) {
        n.kind = Node::PushButton;
        n.text = pb->text();
        n.icon = pb->icon();
    } else if (auto* tb = qobject_cast<const QToolButton*>(w)) {
        n.kind = Node::ToolButton;
        n.text = tb->text();
        n.icon = tb->icon();
    } else if (auto* lb = qobject_cast<const QLabel*>(w)) {
        n.kind = Node::Label;
        n.text = lb->text();
        n.alignment = lb->alignment();
        n.wordWrap = lb->wordWrap();
        n.frameShape = lb->frameShape();
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        n.kind = Node::GroupBox;
        n.text = g->title();
        n.checkable = g->isCheckable();
        n.checked = g->isChecked();
        container = true;
    } else if (auto* f = qobject_cast<const QFrame*>(w)) {
        n.kind = Node::Frame;
        n.frameShape = f->frameShape();
        container = true;
    } else {
        container = true;
    }
    if (container)
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<const QWidget*>(o);
            if (child && !child->isWindow()) n.children.push_back(describe(child));
        }
    return n;
}

int widgetsOf(const Node& n) {
    int count = 1;
    for (const Node& c : n.children) count += widgetsOf(c);
    return count;
}

// Builds the plain widget of `n` under `parent`; one validator per pattern, as a careful plain
// program keeps them.
class PlainBuilder {
public:
    explicit PlainBuilder(QWidget* top) : top_(top) {}
    QWidget* build(const Node& n, QWidget* parent) {
        QWidget* w = nullptr;
        switch (n.kind) {
        case Node::ScrollArea: {
            auto* s = new QScrollArea(parent);
            s->setWidgetResizable(n.resizable);
            if (!n.children.empty()) s->setWidget(build(n.children.front(), nullptr));
            w = s;
            break;
        }
        case Node::MenuBar: {
            auto* m = new QMenuBar(parent);
            for (const auto& [title, entries] : n.menus) {
                QMenu* menu = m->addMenu(title);
                for (const QString& e : entries) e.isEmpty() ? (void)menu->addSeparator() : (void)menu->addAction(e);
            }
            w = m;
            break;
        }
        case Node::TabWidget: {
            auto* t = new QTabWidget(parent);
            for (size_t i = 0; i < n.children.size(); ++i) t->addTab(build(n.children[i], nullptr), n.items.value(int(i)));
            t->setCurrentIndex(n.current);
            w = t;
            break;
        }
        case Node::TabBar: {
            auto* t = new QTabBar(parent);
            t->setExpanding(n.resizable);
            t->setDrawBase(n.checked);
            for (const QString& s : n.items) t->addTab(s);
            t->setCurrentIndex(n.current);
            w = t;
            break;
        }
        case Node::ComboBox: {
            auto* c = new QComboBox(parent);
            c->setEditable(n.editable);
            c->addItems(n.items);
            c->setCurrentIndex(n.current);
            if (n.editable) c->setEditText(n.text);
            w = c;
            break;
        }
        case Node::ListWidget: {
            auto* l = new QListWidget(parent);
            l->addItems(n.items);
            l->setCurrentRow(n.current);
            w = l;
            break;
        }
        case Node::LineEdit: {
            auto* e = new QLineEdit(parent);
            e->setAlignment(n.alignment);
            if (!n.mask.isEmpty()) e->setInputMask(n.mask);
            e->setMaxLength(n.maxLength);
            e->setReadOnly(n.readOnly);
            if (!n.pattern.isEmpty()) {
                QValidator*& v = validators_[n.pattern];
                if (!v) v = new QRegularExpressionValidator(QRegularExpression(n.pattern), top_);
                e->setValidator(v);
            }
            e->setText(n.text);
            w = e;
            break;
        }
        case Node::PlainText: {
            auto* p = new QPlainTextEdit(parent);
            p->setPlainText(n.text);
            p->setReadOnly(n.readOnly);
            w = p;
            break;
        }
        case Node::CheckBox: {
            auto* k = new QCheckBox(n.text, parent);
            k->setChecked(n.checked);
            w = k;
            break;
        }
        case Node::RadioButton: {
            auto* r = new QRadioButton(n.text, parent);
            r->setAutoExclusive(false);
            r->setChecked(n.checked);
            w = r;
            break;
        }
        case Node::PushButton: w = new QPushButton(n.icon, n.text, parent); break;
        case Node::ToolButton: {
            auto* t = new QToolButton(parent);
            t->setText(n.text);
            t->setIcon(n.icon);  // loaded once, as a plain program keeps its icons
            w = t;
            break;
        }
        case Node::Label: {
            auto* l = new QLabel(n.text, parent);
            l->setAlignment(n.alignment);
            l->setWordWrap(n.wordWrap);
            l->setFrameShape(static_cast<QFrame::Shape>(n.frameShape));
            w = l;
            break;
        }
        case Node::GroupBox: {
            auto* g = new QGroupBox(n.text, parent);
            g->setCheckable(n.checkable);
            if (n.checkable) g->setChecked(n.checked);
            w = g;
            break;
        }
        case Node::Frame: {
            auto* f = new QFrame(parent);
            f->setFrameShape(static_cast<QFrame::Shape>(n.frameShape));
            w = f;
            break;
        }
        case Node::Widget: w = new QWidget(parent); break;
        }
        if (n.font) w->setFont(*n.font);
        if (n.palette) w->setPalette(*n.palette);
        if (n.kind == Node::Widget || n.kind == Node::Frame || n.kind == Node::GroupBox)
            for (const Node& c : n.children) build(c, w);
        w->setGeometry(n.geometry);
        if (n.hidden) w->hide();
        if (n.disabled) w->setEnabled(false);
        return w;
    }

private:
    QWidget* top_;
    std::map<QString, QValidator*> validators_;
};

// The screen as a plain dialog: its title, size and font, its widgets in place.
struct PlainScreen {
    Node top;
    QString title;
    std::unique_ptr<QDialog> open() const {
        auto d = std::make_unique<QDialog>();
        d->setWindowTitle(title);
        if (top.font) d->setFont(*top.font);
        PlainBuilder builder(d.get());
        for (const Node& c : top.children) builder.build(c, d.get());
        d->resize(top.geometry.size());
        d->show();
        settle();
        return d;
    }
};

// ---------------------------------------------------------------- measuring

// Peak resident memory, in KiB, that `work` adds above what the process holds when it starts
// (freed memory given back first, the high-water mark reset).
long peakAdded(const std::function<void()>& work) {
    malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before = statusKb("VmRSS:");
    work();
    return statusKb("VmHWM:") - before;
}

struct Timed {
    Paired wall, cpu;
};

// `reps` pairs: `prepare` (not timed), then each side timed in wall and CPU time, the order
// alternating; `after` (not timed) follows each side.
Timed pairs(int reps, const std::function<void(int)>& prepare, const std::function<void()>& ours,
            const std::function<void()>& plain, const std::function<void()>& afterOurs = [] {},
            const std::function<void()>& afterPlain = [] {}) {
    Timed t;
    auto one = [](const std::function<void()>& work, const std::function<void()>& after, double& wall, double& cpu) {
        const double w0 = wallSeconds(), c0 = cpuSeconds();
        work();
        cpu = cpuSeconds() - c0;
        wall = wallSeconds() - w0;
        after();
    };
    for (int r = 0; r < reps; ++r) {
        prepare(r);
        double ow, oc, pw, pc;
        if (r % 2 == 0) {
            one(ours, afterOurs, ow, oc);
            one(plain, afterPlain, pw, pc);
        } else {
            one(plain, afterPlain, pw, pc);
            one(ours, afterOurs, ow, oc);
        }
        for (auto [p, o, q] : {std::tuple{&t.wall, ow, pw}, std::tuple{&t.cpu, oc, pc}}) {
            p->ours.push_back(o);
            p->plain.push_back(q);
            p->ratio.push_back(q > 0 ? o / q : 0);
        }
    }
    return t;
}

void reportTimed(const std::string& name, const Timed& t) {
    report((name + " wall").c_str(), t.wall);
    report((name + " CPU").c_str(), t.cpu);
}

// Paint events handed to widgets while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) ++paints;
        return false;
    }
    int paints = 0;
};

// ---------------------------------------------------------------- the two benchmarks

void typeValue(QWidget& screen, const char* column, int value) {
    auto* w = screen.findChild<QWidget*>(QString("txt") + column);
    w->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, QString::number(value));
    settle();
}

void benchSave(int reps, const std::string& folder) {
    std::printf("\n-- save of ATT_SD (Dunmere Unified, P-2 2003): the click until its repaints are done, "
                "against its statements replayed plain\n");
    selectForm(kDunmere, "ATT_SD");
    auto screen = openScreen("ATT_SD");
    QApplication::setActiveWindow(screen.get());
    const char* column = "ELEM_REGSCHL_KINDER";
    int value = 10;
    // The Save button (cmdRecalculate), the File menu's Save by its key, and Check/Save.
    const char* buttons[] = {"cmdRecalculate", "Ctrl+S", "cmdEditCheck"};
    const char* names[] = {"Save (button)", "Save (Ctrl+S)", "Check/Save"};
    constexpr int kinds = 3;
    auto click = [&](const char* button) {
        if (std::string(button) == "Ctrl+S")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(screen->findChild<QPushButton*>(button), Qt::LeftButton);
        settle();
    };
    std::vector<Statement> captured[kinds];
    for (int b = 0; b < kinds; ++b) {
        for (int i = 0; i < 3; ++i) {  // warm: the row exists, the engines are loaded
            typeValue(*screen, column, ++value);
            click(buttons[b]);
        }
        typeValue(*screen, column, ++value);
        gCapture = &captured[b];
        click(buttons[b]);
        gCapture = nullptr;
        typeValue(*screen, column, ++value);
        PaintCounter paints;
        click(buttons[b]);
        std::printf("%s: %zu statements, %d paint events\n", names[b], captured[b].size(), paints.paints);
    }
    const std::string copy = folder + "/replay.db";
    copyDatabase(folder + "/QELLEA.db", copy);
    for (int b = 0; b < kinds; ++b) {
        PlainReplay replay(captured[b], copy);
        replay.run();  // warm, as the program's side is
        const Timed t = pairs(
            reps, [&](int) { typeValue(*screen, column, ++value); }, [&] { click(buttons[b]); }, [&] { replay.run(); });
        reportTimed(names[b], t);
        typeValue(*screen, column, ++value);
        const long ours = peakAdded([&] { click(buttons[b]); });
        const long plain = peakAdded([&] { replay.run(); });
        reportMemory((std::string(names[b]) + " peak memory").c_str(), ours, plain);
    }
    closeScreen(screen);
}

struct ScreenCase {
    const char* folder;
    const char* form;
    Lea lea;
};

void benchOpen(int reps, const std::string& folder, const std::vector<ScreenCase>& cases) {
    std::printf("\n-- opening a screen (built, loaded, shown, painted) against a plain dialog of the same widgets "
                "with the load's statements replayed plain\n");
    const std::string copy = folder + "/replay.db";
    for (const ScreenCase& c : cases) {
        selectForm(c.lea, c.form);
        // Warm, then once more to capture the load's statements and describe the widgets.
        { auto w = openScreen(c.form); closeScreen(w); }
        std::vector<Statement> captured;
        gCapture = &captured;
        auto w = openScreen(c.form);
        gCapture = nullptr;
        if (!w) {
            std::printf("%s: no screen\n", c.form);
            continue;
        }
        PlainScreen plain{describe(w.get()), w->windowTitle()};
        if (const char* pictures = std::getenv("ENTRY_BENCH_PNG")) {  // both sides, to be looked at
            w->grab().save(QString("%1/%2.png").arg(pictures, c.form));
            auto d = plain.open();
            d->grab().save(QString("%1/%2_plain.png").arg(pictures, c.form));
        }
        const int widgets = static_cast<int>(w->findChildren<QWidget*>().size()) + 1;
        closeScreen(w);
        copyDatabase(folder + "/QELLEA.db", copy);
        PlainReplay replay(captured, copy);
        replay.run();
        int paints[2];
        {
            PaintCounter counter;
            w = openScreen(c.form);
            paints[0] = counter.paints;
        }
        closeScreen(w);
        {
            PaintCounter counter;
            auto d = plain.open();
            paints[1] = counter.paints;
        }
        settle();
        std::printf("%s (%s): %d widgets (%d in the plain dialog), %zu statements, %d paint events (plain %d)\n",
                    c.form, c.folder, widgets, widgetsOf(plain.top), replay.statements(), paints[0], paints[1]);
        std::unique_ptr<QDialog> dialog;
        const Timed t = pairs(
            reps, [](int) {}, [&] { w = openScreen(c.form); },
            [&] {
                replay.run();
                dialog = plain.open();
            },
            [&] { closeScreen(w); },
            [&] {
                dialog.reset();
                settle();
            });
        reportTimed(std::string("open ") + c.form, t);
        const long ours = peakAdded([&] { w = openScreen(c.form); });
        closeScreen(w);
        const long plainKb = peakAdded([&] {
            replay.run();
            dialog = plain.open();
        });
        dialog.reset();
        settle();
        reportMemory((std::string("open ") + c.form + " peak memory").c_str(), ours, plainKb);
    }
}

// Every registered screen's widgets (built, not loaded), by folder.
void listSizes() {
    const std::pair<const char*, void (*)()> folders[] = {{"district", screens::registerDistrictScreens},
                                                          {"charter", screens::registerCharterScreens},
                                                          {"county", screens::registerCountyScreens},
                                                          {"selpa", screens::registerSelpaScreens}};
    for (const auto& [name, registerAll] : folders) {
        screens::clearScreenRegistry();
        registerAll();
        for (const std::string& form : screens::registeredScreens()) {
            selectForm(kDunmere, form);
            auto w = screens::createScreen(form, app().gGlobalParam);
            std::printf("%-8s %-16s %5d widgets\n", name, form.c_str(),
                        w ? static_cast<int>(w->findChildren<QWidget*>().size()) + 1 : -1);
            closeScreen(w);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int reps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (text.contains("propagateSizeHints") || text.contains("XDG_RUNTIME_DIR") ||
            text.contains("does not support raise"))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(text));
        if (type == QtFatalMsg) std::abort();
    });
    int qargc = 1;
    QApplication qapp(qargc, argv);

    char pattern[] = "/tmp/entry_screen_bench.XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const std::string folder = pattern;
    fs::copy_file(std::string(CORVANTA_APP_DIR) + "/QELLEA_Template.db", folder + "/QELLEA.db");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder + "/settings"));
    Answers answers;
    MessageService::setBackend(&answers);
    Utilities::setPauseHandler([] {});
    app().programFolderOverride = folder;
    setMdbFileSource([folder] { return folder + "/QELLEA.db"; });
    createSharedConnection().OpenConn();
    setEngineFolder(CORVANTA_APP_DIR);
    if (!ComponentStatus(2003, 2)) return 3;

    if (std::getenv("ENTRY_BENCH_SIZES")) {
        listSizes();
    } else {
        screens::registerDistrictScreens();
        screens::registerCharterScreens();
        screens::registerCountyScreens();
        screens::registerSelpaScreens();
        std::printf("%d repetitions\n", reps);
        const char* only = std::getenv("ENTRY_BENCH_ONLY");  // "save" or "open": that part alone
        if (!only || std::string(only) == "save") benchSave(reps, folder);
        if (!only || std::string(only) == "open")
            benchOpen(reps, folder,
                  {{"district", "ATT_SD", kDunmere},
                   {"district", "ATT_SD_BS", kDunmere},
                   {"charter", "ATT_CS_BG_U", kArtsCharter},
                   {"county", "SCICS", kCountyOffice},
                   {"selpa", "InfantFunding", kSelpa}});
    }
    MessageService::setBackend(nullptr);
    gAdoUtils().CloseConn();
    fs::remove_all(folder);
    return 0;
}
