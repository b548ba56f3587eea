#include "core/my_collection.h"

#include <cctype>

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

}  // namespace

MyCollection::MyCollection(std::initializer_list<Value> items) {
    for (const auto& v : items) Add(v);
}

void MyCollection::Add(const Value& aData) {
    items_.push_back(aData);
    hasStorage_ = true;
}

void MyCollection::AddUnique(const Value& aData) {
    if (!ContainData(aData)) Add(aData);
}

bool MyCollection::ContainData(const Value& aData) const {
    const std::string key = upperText(aData);
    for (const auto& v : items_)
        if (upperText(v) == key) return true;
    return false;
}

void MyCollection::removeAll() {
    items_.clear();
    hasStorage_ = true;
}

std::string MyCollection::Join(const std::string& separator) const {
    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += separator;
        out += textOf(items_[i]);
    }
    return out;
}

Value MyCollection::Item(long i) const {
    if (i < 1) outOfRange();
    if (i > Count()) return Value::null();
    return items_[static_cast<size_t>(i - 1)];
}

void MyCollection::setItem(long i, const Value& v) {
    if (i < 1) outOfRange();
    if (i > Count())
        Add(v);
    else
        items_[static_cast<size_t>(i - 1)] = v;
}

long MyCollection::i1() const {
    if (!hasStorage_) outOfRange();
    return 1;
}

long MyCollection::i2() const {
    if (!hasStorage_) outOfRange();
    return Count();
}

MyCollection MyCollection::Union(const MyCollection& other) const {
    MyCollection out;
    out.removeAll();
    for (long i = i1(); i <= i2(); ++i) out.AddUnique(Item(i));
    for (long i = other.i1(); i <= other.i2(); ++i) out.AddUnique(other.Item(i));
    return out;
}

MyCollection MyCollection::Intersect(const MyCollection& other) const {
    MyCollection out;
    out.removeAll();
    for (long i = other.i1(); i <= other.i2(); ++i)
        if (ContainData(other.Item(i))) out.AddUnique(other.Item(i));
    return out;
}

MyCollection MyCollection::Subtract(const MyCollection& other) const {
    MyCollection out;
    out.removeAll();
    for (long i = i1(); i <= i2(); ++i)
        if (!other.ContainData(Item(i))) out.AddUnique(Item(i));
    return out;
}

bool MyCollection::SameData(const MyCollection& other) const {
    if (Count() != other.Count()) return false;
    for (long i = i1(); i <= i2(); ++i)
        if (!other.ContainData(Item(i))) return false;
    return true;
}

bool MyCollection::SameDataAndOrder(const MyCollection& other) const {
    if (Count() != other.Count()) return false;
    for (long i = i1(); i <= i2(); ++i)
        if (textOf(Item(i)) != textOf(other.Item(i))) return false;
    return true;
}

std::vector<std::string> MyCollection::texts() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& v : items_) out.push_back(textOf(v));
    return out;
}

}  // namespace corvanta
