#include <gtest/gtest.h>

#include "core/my_collection.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/message_script.h"

namespace my_collection_test {

using corvanta::MyCollection;
using corvanta::Value;

namespace {

std::string joined(const MyCollection& c) { return c.Join("|"); }

// The "Exception" boxes of a run, each as "Source / Procedure", answered Ignore.
struct Reported {
    corvanta::testing::MessageScript script;
    explicit Reported(int boxes) {
        for (int i = 0; i < boxes; ++i) script.answer(corvanta::answer::Ignore);
    }
    std::vector<std::string> sources() const {
        std::vector<std::string> out;
        for (const auto& m : script.log()) {
            EXPECT_EQ(m.title, "Exception");
            EXPECT_NE(m.text.find("Error No: 9\r\nDescription: Subscript out of range"), std::string::npos) << m.text;
            const auto from = m.text.find("Source: "), to = m.text.find("\r\nVersion: ");
            std::string s = m.text.substr(from + 8, to - from - 8);
            s.replace(s.find("\r\nProcedure: "), 13, " / ");
            out.push_back(s);
        }
        return out;
    }
};

TEST(MyCollection, NewListIsEmptyButHasNoBounds) {
    corvanta::testing::MessageScript quiet;
    MyCollection c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Join(), "");
    EXPECT_FALSE(c.ContainData("A"));
    EXPECT_TRUE(c.Item(1).isNull());
    EXPECT_EQ(MyCollection{"a"}.Subtract(c).Count(), 1);  // walks only this list
    EXPECT_TRUE(quiet.log().empty());
}

// An error of the list is reported under the list's own name and the operation that failed;
// after Ignore the operation answers what it had (a bound or item that failed gives 0 or Empty).
TEST(MyCollection, ErrorsAreReportedAsTheListsOwn) {
    MyCollection none;  // never held an item: no bounds
    {
        Reported r(1);
        EXPECT_EQ(none.i1(), 0);
        EXPECT_EQ(r.sources(), std::vector<std::string>{"clsMyCollection / i1[Get]"});
    }
    {
        Reported r(2);
        EXPECT_EQ(none.Union(MyCollection{"a"}).Join(), "a");
        EXPECT_EQ(r.sources(), (std::vector<std::string>{"clsMyCollection / i1[Get]", "clsMyCollection / i2[Get]"}));
    }
    {
        Reported r(2);
        EXPECT_EQ(MyCollection{"a"}.Intersect(none).Count(), 0);  // walks the argument
        EXPECT_EQ(r.sources(), (std::vector<std::string>{"clsMyCollection / i1[Get]", "clsMyCollection / i2[Get]"}));
    }
    MyCollection c{"a", "b"};
    {
        Reported r(2);
        EXPECT_TRUE(c.Item(0).isEmpty());
        c.setItem(0, "x");
        EXPECT_EQ(c.Join("|"), "a|b");
        EXPECT_EQ(r.sources(), (std::vector<std::string>{"clsMyCollection / Item[Get]", "clsMyCollection / Item[Let]"}));
    }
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
