#pragma once
// The chooser of Add New on the extraordinary cost pool and NPS/LCI screens. It offers the
// nonpublic schools (or, on the NPS/LCI screen with type NPA, the nonpublic agencies) of the
// directory NpsDirectory and, on the NPS/LCI screen, the licensed children's institutions of
// LciDirectory. Picking a line fills the boxes below the list; the user may also type a provider
// or an institution the directory lacks, which is then marked as added by the user (-1). OK leaves
// the choice in the program's NPS values (gNpsName ...; gLciName ... and the two user-added flags
// for the NPS/LCI screen); Cancel, or OK with a blank name, chooses nothing.
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "engines/interface/value.h"

class QLineEdit;
class QListWidget;

namespace corvanta::screens {

enum class NpsChooserKind { CostPool, NpsLci };

class NpsChooserDialog : public QDialog {
    Q_OBJECT
public:
    // `providerType`: 0 nonpublic schools, 1 nonpublic agencies.
    NpsChooserDialog(NpsChooserKind kind, int16_t providerType, QWidget* parent = nullptr);

    QListWidget* providers() const { return lstProvider_; }
    QListWidget* institutions() const { return lstLci_; }

    void accept() override;

private:
    struct Entry {
        std::string code, name, address, city, state, zip;
    };
    struct Boxes {
        QLineEdit *code = nullptr, *name = nullptr, *address = nullptr, *city = nullptr, *state = nullptr,
                  *zip = nullptr;
    };
    static std::vector<Entry> read(const std::string& sql, const std::vector<Value>& params);
    static bool listed(const std::vector<Entry>& list, const Boxes& b);
    void fill(const Boxes& b, const Entry& e);

    NpsChooserKind kind_;
    std::vector<Entry> providerRows_, lciRows_;
    QListWidget* lstProvider_ = nullptr;
    QListWidget* lstLci_ = nullptr;
    Boxes provider_, lci_;
};

// Shows the chooser for the screen whose table gNewRecTable names ("SeCostPool", "SeNpsLci"),
// modally. Another chooser may be installed (tests do); null restores the dialog.
using NpsChooser = std::function<void()>;
NpsChooser setNpsChooser(NpsChooser chooser);
void showNpsChooser(QWidget* parent);

}  // namespace corvanta::screens
