#include <string>

#include "core/aggregate.h"
#include "core/user_error.h"

AGGREGATEFUNCTION::AGGREGATEFUNCTION(int k) : kind(k) {}

AGGREGATEFUNCTION::AGGREGATEFUNCTION(AGGREGATEFUNCTION const& other)
    : variables(other.variables),
      conjunction(other.conjunction),
      setIndex(other.setIndex),
      groundSet(other.groundSet ? std::make_unique<AGGREGATESET>(*other.groundSet) : nullptr),
      lowerBound(other.lowerBound),
      upperBound(other.upperBound),
      kind(other.kind),
      variableNames(other.variableNames),
      writtenSet(other.writtenSet) {}

AGGREGATEFUNCTION::AGGREGATEFUNCTION(AGGREGATEFUNCTION const& f, TERM const* binding)
    : variables(f.variables),
      setIndex(f.setIndex),
      groundSet(f.groundSet ? std::make_unique<AGGREGATESET>(*f.groundSet) : nullptr),
      lowerBound(f.lowerBound),
      upperBound(f.upperBound),
      kind(f.kind) {
    if (ATOM const* aux = f.getAuxAtom()) conjunction.add(TLITERAL<ATOM>(ATOM(*aux, binding), false));
}

AGGREGATEFUNCTION::~AGGREGATEFUNCTION() = default;

std::unique_ptr<AGGREGATEFUNCTION> AGGREGATEFUNCTION::make(int kind) {
    switch (kind) {
    case COUNT:
        return std::make_unique<COUNTFUNCTION>();
    case MAX:
        return std::make_unique<MAXFUNCTION>();
    case MIN:
        return std::make_unique<MINFUNCTION>();
    case SUM:
        return std::make_unique<SUMFUNCTION>();
    case TIMES:
        return std::make_unique<TIMESFUNCTION>();
    default:
        return std::unique_ptr<AGGREGATEFUNCTION>(new AGGREGATEFUNCTION(kind));
    }
}

char const* AGGREGATEFUNCTION::kindName(int kind) {
    static char const* const names[] = {"#any", "#avg", "#count", "#max", "#min", "#sum", "#times"};
    return kind >= ANY && kind <= TIMES ? names[kind] : "#aggregate";
}

void AGGREGATEFUNCTION::updateBounds(TERM const&) {}
void AGGREGATEFUNCTION::updateBounds(TERM const&, bool) {}

std::unique_ptr<AGGREGATEFUNCTION> AGGREGATEFUNCTION::newAggregateFunction() const {
    return kind >= COUNT && kind <= TIMES ? clone() : nullptr;
}

std::unique_ptr<AGGREGATEFUNCTION> AGGREGATEFUNCTION::newAggregateFunction(TERM const* binding) const {
    return kind >= COUNT && kind <= TIMES ? cloneUnderBinding(binding) : nullptr;
}

AGGREGATESET const& AGGREGATEFUNCTION::getGroundSet() const {
    static AGGREGATESET const empty;
    if (groundSet) return *groundSet;
    return setIndex < i2hAggregateSetTable.size() ? *i2hAggregateSetTable[setIndex] : empty;
}

ATOM const* AGGREGATEFUNCTION::getAuxAtom() const {
    return conjunction.empty() ? nullptr : &conjunction[0].atom;
}

void AGGREGATEFUNCTION::verifyIsInt(TERM const& t) const {
    if (t.isInteger()) return;
    ExitOnUserError(std::string("Error: free variables inside the ") + getKindName() +
                    " aggregate must only be instantiated with integer values.");
}

int AGGREGATEFUNCTION::valueOf(TERM const& t) const {
    verifyIsInt(t);
    return t.intValue();
}

int AGGREGATEFUNCTION::fitting(long long value) const {
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    ExitOnUserError(std::string("Error: value of the ") + getKindName() + " aggregate is out of the integer range.");
}

// Count: the number of true elements, and the number not yet false.

void COUNTFUNCTION::initBounds() {
    lowerBound = 0;
    upperBound = 0;
}

void COUNTFUNCTION::updateBounds(TERM const&) { upperBound = fitting(upperBound + 1LL); }

void COUNTFUNCTION::updateBounds(TERM const&, bool becameTrue) {
    if (becameTrue)
        lowerBound = fitting(lowerBound + 1LL);
    else
        upperBound = fitting(upperBound - 1LL);
}

// Sum: the sum of the true values, and the sum of the values not yet false.

void SUMFUNCTION::initBounds() {
    lowerBound = 0;
    upperBound = 0;
}

void SUMFUNCTION::updateBounds(TERM const& t) { upperBound = fitting(upperBound + static_cast<long long>(valueOf(t))); }

void SUMFUNCTION::updateBounds(TERM const& t, bool becameTrue) {
    long long v = valueOf(t);
    if (becameTrue)
        lowerBound = fitting(lowerBound + v);
    else
        upperBound = fitting(upperBound - v);
}

// Product: the upper bound multiplies the positive values; `product`
// collects the true values while a zero factor is still possible, and the
// lower bound takes it over once no zero can come: when the last undefined
// element of value 0 became false, not merely the first.

void TIMESFUNCTION::initBounds() {
    product = 1;
    upperBound = 1;
    lowerBound = 0;
    undefinedZeros = 0;
}

void TIMESFUNCTION::updateBounds(TERM const& t) {
    long long v = valueOf(t);
    if (v > 0) upperBound = fitting(upperBound * v);
}

void TIMESFUNCTION::finishBounds() {
    // The set orders its elements by value, so the zeros come first; it
    // holds only the elements that are still undefined.
    undefinedZeros = 0;
    for (AGGREGATEELEMENT const& element : getGroundSet()) {
        if (!element.first.isInteger() || element.first.intValue() != 0) break;
        ++undefinedZeros;
    }
    if (undefinedZeros == 0) lowerBound = product;
    if (product == 0) upperBound = 0;
}

void TIMESFUNCTION::updateBounds(TERM const& t, bool becameTrue) {
    long long v = valueOf(t);
    if (lowerBound == 0 && upperBound == 0 && product == 0) return;
    if (v == 0 && undefinedZeros > 0) --undefinedZeros;
    if (becameTrue) {
        if (lowerBound != 0)
            lowerBound = fitting(lowerBound * v);
        else
            product = fitting(product * v);
        if (product == 0) upperBound = 0;
    } else if (v != 0) {
        upperBound = fitting(upperBound / v);
    } else if (undefinedZeros == 0) {
        lowerBound = product;
    }
}

// Minimum: `minUndef` is the smallest value of the set, `minTrue` the
// smallest true value. While no element is true the upper bound is
// INT_MAX, the value of a minimum whose elements all end false.

void MINFUNCTION::initBounds() {
    lowerBound = INT_MIN;
    upperBound = INT_MIN;
    minUndef = INT_MIN;
    minTrue = INT_MAX;
}

void MINFUNCTION::updateBounds(TERM const& t) {
    int v = valueOf(t);
    if (minUndef == INT_MIN || v < minUndef) minUndef = v;
    upperBound = minTrue;
    lowerBound = minUndef < minTrue ? minUndef : minTrue;
}

void MINFUNCTION::updateBounds(TERM const& t, bool becameTrue) {
    if (becameTrue) {
        int v = valueOf(t);
        minTrue = minTrue == INT_MAX ? v : (v < minTrue ? v : minTrue);
    }
    upperBound = minTrue;
    lowerBound = minTrue < minUndef ? minTrue : minUndef;
}


// Maximum: `maxUndef` is the largest value of the set, `maxTrue` the
// largest true value.

void MAXFUNCTION::initBounds() {
    lowerBound = INT_MIN;
    upperBound = INT_MIN;
    maxUndef = INT_MIN;
    maxTrue = INT_MIN;
}

void MAXFUNCTION::updateBounds(TERM const& t) {
    int v = valueOf(t);
    if (v > maxUndef) maxUndef = v;
    lowerBound = maxTrue;
    upperBound = maxUndef < maxTrue ? maxTrue : maxUndef;
}

void MAXFUNCTION::updateBounds(TERM const& t, bool becameTrue) {
    if (becameTrue) {
        int v = valueOf(t);
        if (v > maxTrue) maxTrue = v;
    }
    lowerBound = maxTrue;
    upperBound = maxUndef >= maxTrue ? maxUndef : maxTrue;
}


// A minimum or maximum has no value on the empty set: nothing was seen yet.
bool AGGREGATEFUNCTION::emptyAndUnbounded() const {
    return getGroundSet().empty() && lowerBound == INT_MIN && upperBound == INT_MIN;
}

bool AGGREGATEFUNCTION::certainlyHasValue() const { return kind != MAX || getMaxTrue() != INT_MIN; }

bool MINFUNCTION::isUndefinedOnEmptySet() const { return emptyAndUnbounded(); }
bool MAXFUNCTION::isUndefinedOnEmptySet() const { return emptyAndUnbounded(); }

// Clones by kind.

std::unique_ptr<AGGREGATEFUNCTION> COUNTFUNCTION::clone() const { return std::make_unique<COUNTFUNCTION>(*this); }
std::unique_ptr<AGGREGATEFUNCTION> SUMFUNCTION::clone() const { return std::make_unique<SUMFUNCTION>(*this); }
std::unique_ptr<AGGREGATEFUNCTION> TIMESFUNCTION::clone() const { return std::make_unique<TIMESFUNCTION>(*this); }
std::unique_ptr<AGGREGATEFUNCTION> MINFUNCTION::clone() const { return std::make_unique<MINFUNCTION>(*this); }
std::unique_ptr<AGGREGATEFUNCTION> MAXFUNCTION::clone() const { return std::make_unique<MAXFUNCTION>(*this); }

std::unique_ptr<AGGREGATEFUNCTION> COUNTFUNCTION::cloneUnderBinding(TERM const* binding) const {
    return std::make_unique<COUNTFUNCTION>(*this, binding);
}
std::unique_ptr<AGGREGATEFUNCTION> SUMFUNCTION::cloneUnderBinding(TERM const* binding) const {
    return std::make_unique<SUMFUNCTION>(*this, binding);
}
std::unique_ptr<AGGREGATEFUNCTION> TIMESFUNCTION::cloneUnderBinding(TERM const* binding) const {
    return std::make_unique<TIMESFUNCTION>(*this, binding);
}
std::unique_ptr<AGGREGATEFUNCTION> MINFUNCTION::cloneUnderBinding(TERM const* binding) const {
    return std::make_unique<MINFUNCTION>(*this, binding);
}
std::unique_ptr<AGGREGATEFUNCTION> MAXFUNCTION::cloneUnderBinding(TERM const* binding) const {
    return std::make_unique<MAXFUNCTION>(*this, binding);
}
