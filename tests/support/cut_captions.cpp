#include "support/cut_captions.h"

#include <QLabel>

namespace corvanta::testing {

std::vector<std::string> cutCaptions(const QWidget* page) {
    std::vector<std::string> cut;
    for (const QLabel* l : page->findChildren<QLabel*>("lblFields")) {
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height())
            cut.push_back(l->text().toStdString() + " (needs " + std::to_string(needed) + " px, has " +
                          std::to_string(l->height()) + ")");
    }
    return cut;
}

}  // namespace corvanta::testing
