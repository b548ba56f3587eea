#pragma once
// MyCollection: the program's ordered list of texts (column names, mostly). Positions count from 1;
// membership compares without regard to case; set operations build new lists.
#include <string>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {

class MyCollection {
public:
    MyCollection() = default;
    MyCollection(std::initializer_list<Value> items);

    void Add(const Value& aData);
    void AddUnique(const Value& aData);
    bool ContainData(const Value& aData) const;
    void removeAll();
    std::string Join(const std::string& separator = ",") const;
    MyCollection Union(const MyCollection& other) const;
    long Count() const { return static_cast<long>(items_.size()); }
    Value Item(long i) const;              // Null above Count; error 9 below 1
    void setItem(long i, const Value& v);  // appends above Count; error 9 below 1
    MyCollection Intersect(const MyCollection& other) const;
    MyCollection Subtract(const MyCollection& other) const;
    bool SameData(const MyCollection& other) const;
    bool SameDataAndOrder(const MyCollection& other) const;
    long i1() const;  // 1; error 9 on a list that never held an item
    long i2() const;  // Count; error 9 on such a list

    // Plain texts, for callers that walk the list with C++ loops.
    std::vector<std::string> texts() const;

private:
    std::vector<Value> items_;
    bool hasStorage_ = false;  // a new list has none until its first Add or removeAll
};

}  // namespace corvanta
