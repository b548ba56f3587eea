#include "support/cut_captions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

void expectControlsPlaced(const QWidget* page, const std::vector<PlacedControl>& controls) {
    for (const PlacedControl& c : controls) {
        SCOPED_TRACE(std::string(c.name) + (c.text ? std::string(" \"") + c.text + "\"" : std::string()));
        if (!c.text) {
            const QWidget* w = page->findChild<QWidget*>(c.name);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->geometry(), QRect(twips(c.left), twips(c.top), twips(c.width), twips(c.height)));
            continue;
        }
        const QLabel* found = nullptr;
        for (const QLabel* l : page->findChildren<QLabel*>(c.name))
            if (l->text() == QString::fromUtf8(c.text) && l->y() == twips(c.top)) found = l;
        ASSERT_NE(found, nullptr) << "no such label at " << c.top;
        expectLabelPlaced(found, c.left, c.top, c.width, c.height);
    }
}

void expectShowsPageTop(const QWidget* page, const std::vector<TopShowingBox>& boxes) {
    const QScrollArea* clip = page->findChild<QScrollArea*>("picParent");
    ASSERT_NE(clip, nullptr);
    QScrollBar* bar = clip->verticalScrollBar();
    for (const TopShowingBox& c : boxes) {
        SCOPED_TRACE(std::string(c.box) + (c.scrolled ? " clicked" : " tabbed into from ") +
                     (c.scrolled ? std::string() : std::string(c.from)));
        QWidget* box = page->findChild<QWidget*>(c.box);
        QWidget* from = page->findChild<QWidget*>(c.from);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(from, nullptr);
        ASSERT_TRUE(box->isEnabled());
        from->setFocus(Qt::TabFocusReason);
        if (c.scrolled) {
            bar->setValue(twips(c.scrolled));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            ASSERT_GT(bar->value(), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(bar->value(), 0);
    }
}

}  // namespace corvanta::testing
