#include "core/my_collection.h"

#include <cctype>

#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

std::string upperText(const Value& v) {
    std::string t = textOf(v);
    for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

[[noreturn]] void outOfRange() { throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range"); }

// Every operation reports its own errors to the central handler under the list's own name; after
// Ignore it answers what it had when the error came (an item or bound that failed gives Empty or 0).
constexpr const char* kModule = "clsMyCollection";

template <class R, class Body> R reported(const char* procedure, R result, Body&& body) {
    Trap t(kModule, procedure);
    t.step([&] { body(result); });
    return result;
}

template <class Body> void reported(const char* procedure, Body&& body) {
    Trap t(kModule, procedure);
    t.step([&] { body(); });
}

}  // namespace

MyCollection::MyCollection(std::initializer_list<Value> items) {
    for (const auto& v : items) Add(v);
}

void MyCollection::Add(const Value& aData) {
    reported("Add", [&] {
        items_.push_back(aData);
        hasStorage_ = true;
    });
}

void MyCollection::AddUnique(const Value& aData) {
    reported("AddUnique", [&] {
        if (!ContainData(aData)) Add(aData);
    });
}

bool MyCollection::ContainData(const Value& aData) const {
    return reported("ContainData", false, [&](bool& found) {
        const std::string key = upperText(aData);
        for (const auto& v : items_)
            if (upperText(v) == key) {
                found = true;
                return;
            }
    });
}

void MyCollection::removeAll() {
    reported("removeAll", [&] {
        items_.clear();
        hasStorage_ = true;
    });
}

std::string MyCollection::Join(const std::string& separator) const {
    return reported("Join", std::string(), [&](std::string& out) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i) out += separator;
            out += textOf(items_[i]);
        }
    });
}

Value MyCollection::Item(long i) const {
    return reported("Item[Get]", Value(), [&](Value& item) {
        if (i < 1) outOfRange();
        item = i > Count() ? Value::null() : items_[static_cast<size_t>(i - 1)];
    });
}

void MyCollection::setItem(long i, const Value& v) {
    reported("Item[Let]", [&] {
        if (i < 1) outOfRange();
        if (i > Count())
            Add(v);
        else
            items_[static_cast<size_t>(i - 1)] = v;
    });
}

long MyCollection::i1() const {
    return reported("i1[Get]", 0L, [&](long& bound) {
        if (!hasStorage_) outOfRange();
        bound = 1;
    });
}

long MyCollection::i2() const {
    return reported("i2[Get]", 0L, [&](long& bound) {
        if (!hasStorage_) outOfRange();
        bound = Count();
    });
}

MyCollection MyCollection::Union(const MyCollection& other) const {
    return reported("Union", MyCollection(), [&](MyCollection& out) {
        out.removeAll();
        for (long i = i1(), last = i2(); i >= 1 && i <= last; ++i) out.AddUnique(Item(i));
        for (long i = other.i1(), last = other.i2(); i >= 1 && i <= last; ++i) out.AddUnique(other.Item(i));
    });
}

MyCollection MyCollection::Intersect(const MyCollection& other) const {
    return reported("Intersect", MyCollection(), [&](MyCollection& out) {
        out.removeAll();
        for (long i = other.i1(), last = other.i2(); i >= 1 && i <= last; ++i)
            if (ContainData(other.Item(i))) out.AddUnique(other.Item(i));
    });
}

MyCollection MyCollection::Subtract(const MyCollection& other) const {
    return reported("Subtract", MyCollection(), [&](MyCollection& out) {
        out.removeAll();
        for (long i = i1(), last = i2(); i >= 1 && i <= last; ++i)
            if (!other.ContainData(Item(i))) out.AddUnique(Item(i));
    });
}

bool MyCollection::SameData(const MyCollection& other) const {
    return reported("SameData", false, [&](bool& same) {
        if (Count() != other.Count()) return;
        for (long i = i1(), last = i2(); i >= 1 && i <= last; ++i)
            if (!other.ContainData(Item(i))) return;
        same = true;
    });
}

bool MyCollection::SameDataAndOrder(const MyCollection& other) const {
    return reported("SameDataAndOrder", false, [&](bool& same) {
        if (Count() != other.Count()) return;
        for (long i = i1(), last = i2(); i >= 1 && i <= last; ++i)
            if (textOf(Item(i)) != textOf(other.Item(i))) return;
        same = true;
    });
}

std::vector<std::string> MyCollection::texts() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& v : items_) out.push_back(textOf(v));
    return out;
}

}  // namespace corvanta
