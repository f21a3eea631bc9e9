#pragma once
// Aggregate atoms and aggregate functions. An aggregate literal is an `ATOM`
// of an aggregate predicate (named by its kind) whose payload is an
// `AGGREGATEATOM`: two guards and a function. The function holds the
// aggregated variables, the conjunction aggregated over (one auxiliary atom
// after rewriting), the ground set of (term, ground atom) pairs, and two
// running bounds of the aggregate's value that the grounder and the model
// generator keep through the virtual bound operations.
//
// After grounding, ground sets and functions are interned: equal sets and
// equal functions (same kind over the same set) are shared by index, and an
// aggregate ground atom then holds only the index of its function.
//
// Bound arithmetic is done in 64 bits; a value that does not fit a signed
// 32-bit integer stops the run with "Error: value of the <kind> aggregate is
// out of the integer range." and status 1, as does a non-integer term with
// "Error: free variables inside the <kind> aggregate must only be
// instantiated with integer values.".
#include <climits>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/gatom.h"
#include "core/literal.h"
#include "core/term.h"

// One element of a ground set: the aggregated term and the ground atom that
// contributes it. Sets order by term, then by ground atom (larger numbers
// first).
using AGGREGATEELEMENT = std::pair<TERM, GATOM>;
using AGGREGATESET = std::set<AGGREGATEELEMENT>;

// Sum of the atom hashes of the elements' ground atoms (terms not hashed).
struct AGGREGATESET_hasher {
    std::size_t operator()(AGGREGATESET const& set) const;
};

class AGGREGATEFUNCTION {
public:
    enum KIND { ANY = 0, AVG = 1, COUNT = 2, MAX = 3, MIN = 4, SUM = 5, TIMES = 6 };

    // `setIndex` of a function whose set was never interned, so that it can
    // never be taken for the interned set 0.
    static constexpr unsigned NO_SET = 0xFFFFFFFFu;

    static std::unordered_map<AGGREGATESET, unsigned, AGGREGATESET_hasher> h2iAggregateSetTable;  // interned sets
    static std::vector<AGGREGATESET const*> i2hAggregateSetTable;  // entry i: the set of index i

    std::vector<TERM> variables;              // the aggregated variables; the first is the value
    TCONJUNCTION<TLITERAL<ATOM>> conjunction;  // aggregated over; its first atom is printed and compared
    unsigned setIndex = NO_SET;               // interned set; meaningful when groundSet is null
    std::unique_ptr<AGGREGATESET> groundSet;  // owned ground set, or null once interned
    int lowerBound = 0;                       // running lower bound of the value
    int upperBound = 0;                       // running upper bound of the value
    int const kind;                           // KIND; fixed by the class that is built
    // For messages about the statement as the user wrote it; null when the
    // aggregate was not read from a program text, and in ground copies
    // (made under a binding), which no such message names.
    std::shared_ptr<std::vector<std::string> const> variableNames;  // the statement's variable names by number
    std::shared_ptr<std::string const> writtenSet;  // the set as written, when rewriting replaced its conjunction

    // A new function of `kind`: the subclass of kinds 2 to 6, or a plain
    // function for kinds 0 and 1 (they print but have no bounds).
    static std::unique_ptr<AGGREGATEFUNCTION> make(int kind);

    // "#any", "#avg", "#count", "#max", "#min", "#sum", "#times".
    static char const* kindName(int kind);
    char const* getKindName() const { return kindName(kind); }

    AGGREGATEFUNCTION(AGGREGATEFUNCTION const& other);
    AGGREGATEFUNCTION& operator=(AGGREGATEFUNCTION const&) = delete;

    // The bound operations, in the order of the virtual table.
    virtual void initBounds() {}
    virtual ~AGGREGATEFUNCTION();
    virtual void updateBounds(TERM const& t);                   // t may become true
    virtual void updateBounds(TERM const& t, bool becameTrue);  // t became true or false
    virtual void finishBounds() {}                              // after the last element
    virtual bool isUndefinedOnEmptySet() const { return false; }
    virtual int getMaxUndef() const { return 0; }
    virtual int getMaxTrue() const { return 0; }
    virtual int getMinUndef() const { return 0; }
    virtual int getMinTrue() const { return 0; }
    virtual void setMaxUndef(int) {}
    virtual void setMaxTrue(int) {}
    virtual void setMinUndef(int) {}
    virtual void setMinTrue(int) {}

    // A copy of the subclass given by `kind`, with its extra fields; null
    // for kinds 0 and 1. Every copy of an aggregate atom clones this way.
    std::unique_ptr<AGGREGATEFUNCTION> newAggregateFunction() const;

    // The same under a binding: the conjunction becomes its first literal's
    // atom copied under `binding`, as one positive literal.
    std::unique_ptr<AGGREGATEFUNCTION> newAggregateFunction(TERM const* binding) const;

    // The owned ground set, or else the interned set of `setIndex` (an
    // empty set when there is neither).
    AGGREGATESET const& getGroundSet() const;

    // The atom of the first literal of the conjunction; null when empty.
    ATOM const* getAuxAtom() const;

    // False while a maximum has no true element: it may still end with no
    // value, which no guard admits, so its bounds alone cannot make it
    // certainly true. A minimum always has one: over no true element it is
    // INT_MAX, which a guard reaching up to INT_MAX admits.
    bool certainlyHasValue() const;

    // Returns when `t` is an INTEGER; otherwise ends the run with the
    // "free variables" message.
    void verifyIsInt(TERM const& t) const;

    // Interns the owned ground set: `setIndex` becomes its index and the
    // owned set is freed. Nothing when there is no owned set.
    void internGroundSet();

protected:
    explicit AGGREGATEFUNCTION(int k);
    AGGREGATEFUNCTION(AGGREGATEFUNCTION const& f, TERM const* binding);

    virtual std::unique_ptr<AGGREGATEFUNCTION> clone() const { return nullptr; }
    virtual std::unique_ptr<AGGREGATEFUNCTION> cloneUnderBinding(TERM const*) const { return nullptr; }

    // The value of integer term `t` (checked as verifyIsInt does).
    int valueOf(TERM const& t) const;
    // `value` when it fits a signed 32-bit integer; otherwise ends the run
    // with the "out of the integer range" message.
    int fitting(long long value) const;
    // The ground set is empty and both bounds are still INT_MIN.
    bool emptyAndUnbounded() const;
};

class COUNTFUNCTION : public AGGREGATEFUNCTION {
public:
    COUNTFUNCTION() : AGGREGATEFUNCTION(COUNT) {}
    COUNTFUNCTION(COUNTFUNCTION const&) = default;
    COUNTFUNCTION(COUNTFUNCTION const& f, TERM const* binding) : AGGREGATEFUNCTION(f, binding) {}

    void initBounds() override;
    void updateBounds(TERM const& t) override;
    void updateBounds(TERM const& t, bool becameTrue) override;

protected:
    std::unique_ptr<AGGREGATEFUNCTION> clone() const override;
    std::unique_ptr<AGGREGATEFUNCTION> cloneUnderBinding(TERM const* binding) const override;
};

class SUMFUNCTION : public AGGREGATEFUNCTION {
public:
    SUMFUNCTION() : AGGREGATEFUNCTION(SUM) {}
    SUMFUNCTION(SUMFUNCTION const&) = default;
    SUMFUNCTION(SUMFUNCTION const& f, TERM const* binding) : AGGREGATEFUNCTION(f, binding) {}

    void initBounds() override;
    void updateBounds(TERM const& t) override;
    void updateBounds(TERM const& t, bool becameTrue) override;

protected:
    std::unique_ptr<AGGREGATEFUNCTION> clone() const override;
    std::unique_ptr<AGGREGATEFUNCTION> cloneUnderBinding(TERM const* binding) const override;
};

class TIMESFUNCTION : public AGGREGATEFUNCTION {
public:
    int product = 1;         // product of the values that became true while a zero factor was still possible
    int undefinedZeros = 0;  // elements of value 0 that can still become true; the lower bound is 0 while any can

    TIMESFUNCTION() : AGGREGATEFUNCTION(TIMES) {}
    TIMESFUNCTION(TIMESFUNCTION const&) = default;
    TIMESFUNCTION(TIMESFUNCTION const& f, TERM const* binding)
        : AGGREGATEFUNCTION(f, binding), product(f.product), undefinedZeros(f.undefinedZeros) {}

    void initBounds() override;
    void updateBounds(TERM const& t) override;
    void updateBounds(TERM const& t, bool becameTrue) override;
    void finishBounds() override;

protected:
    std::unique_ptr<AGGREGATEFUNCTION> clone() const override;
    std::unique_ptr<AGGREGATEFUNCTION> cloneUnderBinding(TERM const* binding) const override;
};

class MINFUNCTION : public AGGREGATEFUNCTION {
public:
    int minUndef = INT_MIN;  // smallest value seen at set-up; INT_MIN: none yet
    int minTrue = INT_MAX;   // smallest value that became true; INT_MAX: none

    MINFUNCTION() : AGGREGATEFUNCTION(MIN) {}
    MINFUNCTION(MINFUNCTION const&) = default;
    MINFUNCTION(MINFUNCTION const& f, TERM const* binding)
        : AGGREGATEFUNCTION(f, binding), minUndef(f.minUndef), minTrue(f.minTrue) {}

    void initBounds() override;
    void updateBounds(TERM const& t) override;
    void updateBounds(TERM const& t, bool becameTrue) override;
    bool isUndefinedOnEmptySet() const override;
    int getMinUndef() const override { return minUndef; }
    int getMinTrue() const override { return minTrue; }
    void setMinUndef(int v) override { minUndef = v; }
    void setMinTrue(int v) override { minTrue = v; }

protected:
    std::unique_ptr<AGGREGATEFUNCTION> clone() const override;
    std::unique_ptr<AGGREGATEFUNCTION> cloneUnderBinding(TERM const* binding) const override;
};

class MAXFUNCTION : public AGGREGATEFUNCTION {
public:
    int maxUndef = INT_MIN;  // largest value seen at set-up
    int maxTrue = INT_MIN;   // largest value that became true

    MAXFUNCTION() : AGGREGATEFUNCTION(MAX) {}
    MAXFUNCTION(MAXFUNCTION const&) = default;
    MAXFUNCTION(MAXFUNCTION const& f, TERM const* binding)
        : AGGREGATEFUNCTION(f, binding), maxUndef(f.maxUndef), maxTrue(f.maxTrue) {}

    void initBounds() override;
    void updateBounds(TERM const& t) override;
    void updateBounds(TERM const& t, bool becameTrue) override;
    bool isUndefinedOnEmptySet() const override;
    int getMaxUndef() const override { return maxUndef; }
    int getMaxTrue() const override { return maxTrue; }
    void setMaxUndef(int v) override { maxUndef = v; }
    void setMaxTrue(int v) override { maxTrue = v; }

protected:
    std::unique_ptr<AGGREGATEFUNCTION> clone() const override;
    std::unique_ptr<AGGREGATEFUNCTION> cloneUnderBinding(TERM const* binding) const override;
};

// Key of the function table: owns a clone of the function. Two keys are
// equal when their functions have the same kind and the same set index.
struct AGGREGATEFUNCTIONPTR {
    std::unique_ptr<AGGREGATEFUNCTION> function;

    explicit AGGREGATEFUNCTIONPTR(std::unique_ptr<AGGREGATEFUNCTION> f) : function(std::move(f)) {}
    explicit AGGREGATEFUNCTIONPTR(AGGREGATEFUNCTION const& f) : function(f.newAggregateFunction()) {}
    AGGREGATEFUNCTIONPTR(AGGREGATEFUNCTIONPTR const& other)
        : function(other.function ? other.function->newAggregateFunction() : nullptr) {}
    AGGREGATEFUNCTIONPTR(AGGREGATEFUNCTIONPTR&&) noexcept = default;

    friend bool operator==(AGGREGATEFUNCTIONPTR const& a, AGGREGATEFUNCTIONPTR const& b);
};

struct AGGREGATEFUNCTIONPTR_hasher {
    std::size_t operator()(AGGREGATEFUNCTIONPTR const& key) const { return key.function ? key.function->setIndex : 0; }
};

// A guard: "<=" when inclusive, "<" otherwise.
struct AGGREGATEGUARD {
    TERM term;               // an INTEGER or a variable
    bool inclusive = false;  // "<=" rather than "<"
};

class AGGREGATEATOM {
public:
    // `functionIndex` of an atom that has no interned function, so that it
    // can never be taken for the interned function 0.
    static constexpr unsigned NO_FUNCTION = 0xFFFFFFFFu;

    static std::unordered_map<AGGREGATEFUNCTIONPTR, unsigned, AGGREGATEFUNCTIONPTR_hasher>
        h2iAggregateFunctionTable;                                       // interned functions
    static std::vector<AGGREGATEFUNCTION*> i2hAggregateFunctionTable;  // entry i: the function of index i
    static unsigned aggregateFunctionsCount;                           // number of interned functions

    // Empties the function and set tables: indices start again from 0.
    static void resetTables();

    std::unique_ptr<AGGREGATEFUNCTION> function;  // owned function; null once interned
    unsigned functionIndex = NO_FUNCTION;         // interned function; meaningful when function is null
    AGGREGATEGUARD lower;                         // lower guard
    AGGREGATEGUARD upper;                         // upper guard
    bool assignment = false;                      // both guards are one variable: the value is assigned to it

    AGGREGATEATOM() = default;
    AGGREGATEATOM(std::unique_ptr<AGGREGATEFUNCTION> f, AGGREGATEGUARD lo, AGGREGATEGUARD up, bool assigns = false)
        : function(std::move(f)), lower(lo), upper(up), assignment(assigns) {}

    // Deep copy; the function is cloned by kind.
    AGGREGATEATOM(AGGREGATEATOM const& other);
    AGGREGATEATOM& operator=(AGGREGATEATOM const& other);

    // Copy under `binding` that normalises both guards to inclusive integer
    // guards: a strict lower guard gets its value plus 1, a strict upper
    // guard its value minus 1, variables are replaced by their bound values.
    // A guard that is neither an integer nor bound to one is copied as it is.
    AGGREGATEATOM(AGGREGATEATOM const& a, TERM const* binding);

    // The owned function, or else the interned one of `functionIndex`; null
    // when there is neither.
    AGGREGATEFUNCTION const* getFunction() const;
    AGGREGATEFUNCTION* getFunction();

    // Interns the owned function (its ground set must be interned first):
    // `functionIndex` becomes its index and the owned function is freed.
    // Nothing when there is no owned function.
    void internFunction();

    // E.g. "1 <= #count{_0 : aux(_0,_1)} < 3", or with its ground set
    // "1 <= #count{<a,aux(a,b)>,<c,aux(c,b)>} < 3".
    std::ostream& printTo(std::ostream& out) const;

    // Three-way comparison of two aggregate atoms of one predicate: guards,
    // assignment flag, variables, first atom, ground set, lower bound.
    static int compare(AGGREGATEATOM const& a, AGGREGATEATOM const& b);
};

// Interns the parts of the aggregate ground atom `atom` in place in the
// ground-atom table's key: its function's ground set, then its function.
// Neither changes the key's hash or equality. Nothing for ordinary atoms.
void internGroundAggregate(GATOM atom);
