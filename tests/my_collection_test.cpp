#include <gtest/gtest.h>

#include "core/my_collection.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace my_collection_test {

using corvanta::MyCollection;
using corvanta::Value;

namespace {

std::string joined(const MyCollection& c) { return c.Join("|"); }

TEST(MyCollection, NewListIsEmptyButHasNoBounds) {
    MyCollection c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Join(), "");
    EXPECT_FALSE(c.ContainData("A"));
    EXPECT_TRUE(c.Item(1).isNull());
    EXPECT_THROW(c.i1(), corvanta::VbError);
    EXPECT_THROW(c.Union(MyCollection{"a"}), corvanta::VbError);
    EXPECT_THROW(MyCollection{"a"}.Intersect(c), corvanta::VbError);  // walks the argument
    EXPECT_EQ(MyCollection{"a"}.Subtract(c).Count(), 1);             // walks only this list
}

TEST(MyCollection, AddJoinAndMembershipIgnoreCase) {
    MyCollection c;
    c.Add("a");
    c.Add("B");
    EXPECT_EQ(c.Join(), "a,B");
    EXPECT_EQ(c.Join("|"), "a|B");
    EXPECT_TRUE(c.ContainData("A"));
    EXPECT_TRUE(c.ContainData("b"));
    EXPECT_TRUE(c.Item(3).isNull());
    c.Add("a");
    EXPECT_EQ(c.Count(), 3);
    c.AddUnique("A");
    EXPECT_EQ(c.Count(), 3);
}

TEST(MyCollection, ItemWriteBeyondTheEndAppends) {
    MyCollection c{"a", "b"};
    c.setItem(7, "z");
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(corvanta::textOf(c.Item(3)), "z");
    c.setItem(1, "y");
    EXPECT_EQ(joined(c), "y|b|z");
    EXPECT_THROW(c.Item(0), corvanta::VbError);
    EXPECT_THROW(c.setItem(0, "x"), corvanta::VbError);
}

TEST(MyCollection, SetOperations) {
    struct Case {
        const char* what;
        MyCollection result;
        const char* expected;
    };
    const Case cases[] = {
        {"union keeps first spelling", MyCollection{"a", "B"}.Union(MyCollection{"b", "c"}), "a|B|c"},
        {"intersect takes the argument's order and case", MyCollection{"a", "b"}.Intersect(MyCollection{"B", "c"}), "B"},
        {"subtract drops repeats", MyCollection{"a", "b", "A"}.Subtract(MyCollection{"B"}), "a"},
        {"union of empty lists", [] { MyCollection x; x.removeAll(); return x.Union(x); }(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(joined(c.result), c.expected) << c.what;
}

TEST(MyCollection, SameDataLooksOnlyOneWay) {
    EXPECT_TRUE((MyCollection{"a", "a"}.SameData(MyCollection{"a", "b"})));
    EXPECT_FALSE((MyCollection{"a", "b"}.SameData(MyCollection{"a", "a"})));
    EXPECT_TRUE((MyCollection{"a"}.SameData(MyCollection{"A"})));
    EXPECT_FALSE((MyCollection{"a"}.SameDataAndOrder(MyCollection{"A"})));
    EXPECT_FALSE((MyCollection{"a"}.SameData(MyCollection{"a", "b"})));
}

TEST(MyCollection, RemoveAllLeavesBoundsOneAndZero) {
    MyCollection c{"a", "b"};
    c.removeAll();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.i1(), 1);
    EXPECT_EQ(c.i2(), 0);
    EXPECT_EQ(c.Union(c).Count(), 0);
    EXPECT_EQ(c.Intersect(c).Count(), 0);
    EXPECT_EQ(c.Subtract(c).Count(), 0);
}

}  // namespace

}  // namespace my_collection_test
