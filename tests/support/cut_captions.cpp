#include "support/cut_captions.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/twips.h"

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

bool textWhole(const QLabel* l) {
    return l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                         : l->fontMetrics().horizontalAdvance(l->text()) <= l->width();
}

void expectLabelPlaced(const QLabel* l, int left, int top, int width, int height) {
    EXPECT_EQ(l->pos(), QPoint(twips(left), twips(top)));
    EXPECT_EQ(l->height(), twips(height));
    EXPECT_TRUE(textWhole(l)) << "cut at " << l->width() << " px";
    if (l->width() != twips(width)) {
        const int needed = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_EQ(l->width(), needed) << "the form's width " << twips(width) << " px";
        EXPECT_LT(twips(width), needed);
    }
}

}  // namespace corvanta::testing
