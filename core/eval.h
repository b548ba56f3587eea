#pragma once
// Eval: evaluates expressions given as text (numbers, "texts", #dates#, named variables, 30
// built-in functions, arithmetic, text, comparison and logical operators, assignments with ++/--,
// statements separated by ";" and "'" comments). A failure never leaves EvalExpr: it is kept in
// the object (Error, ErrDescription) and the result is Empty. Variables live in the object's store
// and last from one evaluation to the next until ClearMemVars.
//
// Beside it: the list and text utilities the evaluator is built on (aAdd, aDel, FixSize, Token,
// CountChr, aFind, tUbound, InLine), usable by any caller.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {

struct EvalItem;

// A growable list of values with bounds 0..n-1; a list that never received an element, or was
// cleared, is unallocated (no bounds).
struct EvalList {
    bool allocated = false;
    std::vector<EvalItem> items;
    EvalList() = default;
    EvalList(std::initializer_list<EvalItem> init);
    size_t size() const;  // defined below, where EvalItem is complete
};

// One element of a list or the store: a value, or a list standing in a value's place.
struct EvalItem {
    Value value;
    std::shared_ptr<EvalList> list;  // set when the element is a list
    EvalItem() = default;
    EvalItem(Value v) : value(std::move(v)) {}                                            // NOLINT
    EvalItem(const char* s) : value(s) {}                                                 // NOLINT
    EvalItem(double d) : value(d) {}                                                      // NOLINT
    EvalItem(int i) : value(static_cast<int32_t>(i)) {}                                   // NOLINT
    EvalItem(EvalList l) : list(std::make_shared<EvalList>(std::move(l))) {}              // NOLINT
    bool isList() const { return list != nullptr; }
};

inline size_t EvalList::size() const { return items.size(); }

// A table of names and values: rows of (name, value).
using EvalTable = std::vector<std::array<EvalItem, 2>>;

class Eval {
public:
    Eval();

    // Evaluates `expression`; `pairs` are name/value pairs stored first (when at least two are
    // given; a list element is read as a nested pair list).
    Value EvalExpr(std::string_view expression, const std::vector<EvalItem>& pairs = {});
    void ClearMemVars();
    void setReturnBoolean(bool b) { returnBoolean_ = b; }
    bool Error() const { return error_; }
    const std::string& ErrDescription() const { return errDescription_; }

    // The store: keys are "~" + the upper-case name, in the order of first assignment.
    void setVarNamesAndValues(const EvalTable& table);
    EvalTable VarNamesAndValues() const;
    EvalList VarValues() const;
    EvalList VarNames() const;  // error 9 when the store is empty
    void setVarAndVal1D(const EvalList& pairs);  // error 9 for a name without a value
    EvalList VarAndVal1D() const;

    // List and text utilities.
    static void aAdd(EvalList& list, EvalItem what = EvalItem());
    static void aDel(EvalList& list, int32_t begin, const int32_t& howMany);
    static std::string FixSize(const std::string& s, int32_t& newLen, const std::string& appendChr);
    static std::string Token(const std::string& s, const int16_t& field, const std::string& delimiters,
                             int16_t& startPos);
    static int32_t CountChr(const std::string& s, const std::string& chrs, int32_t& startPos);
    static int32_t aFind(const EvalList& list, const Value& x);
    static Value tUbound(const EvalList& list);
    static EvalItem InLine(EvalItem& x, const EvalItem& y);

    // The function names, in the order of the built-in list.
    const std::vector<std::string>& functionNames() const { return functions_; }

private:
    friend struct EvalScan;
    Value evaluate(std::string_view expression, const std::vector<EvalItem>& pairs);
    Value nested(std::string_view expression, bool& failed);
    Value EvalFunc(const std::string& args, const std::string& name, bool& failed);
    std::string GetArg(const std::string& args, int16_t argNo, bool required, const std::string& name);
    static std::string StripQuotes(const std::string& s);
    static bool IsAlpha(char c);
    static Value ZeroOf(const Value& v);
    float rnd(double arg);

    EvalItem GetMemVar(const std::string& key) const;
    void SetMemVar(const std::string& key, const EvalItem& value);
    void SetVarPairs(const EvalList& pairs);

    bool returnBoolean_ = false;
    bool error_ = false;
    std::string errDescription_;
    std::vector<std::string> functions_;
    EvalList keys_;
    EvalList values_;
    int depth_ = 0;
    uint32_t rndSeed_ = 0x50000;  // the old generator's seed at start
    float rndLast_ = 0.0f;
};

}  // namespace corvanta
