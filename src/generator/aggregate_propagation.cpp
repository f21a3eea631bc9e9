// Aggregate propagation: the running bounds of each interned aggregate
// function follow the atoms of its ground set; aggregate atoms whose bounds
// settle them are decided, and a must-be-true or false aggregate atom
// forces the elements that must go one way.
//
// Bound arithmetic is done in 64 bits, so guards at the ends of the integer
// range and products of large values cannot overflow.
#include <climits>

#include "core/aggregate.h"
#include "generator/model_generator.h"

namespace {

long long valueOf(TERM const& term) { return term.isInteger() ? term.intValue() : 0; }

// The guard values as stored; a guard that is not an integer does not
// bound the aggregate.
long long lowerValue(AGGREGATEATOM const& g) { return g.lower.term.isInteger() ? g.lower.term.intValue() : LLONG_MIN / 4; }
long long upperValue(AGGREGATEATOM const& g) { return g.upper.term.isInteger() ? g.upper.term.intValue() : LLONG_MAX / 4; }

// The guards as inclusive bounds: a strict guard moves one step inwards.
long long inclusiveLower(AGGREGATEATOM const& g) { return lowerValue(g) + (g.lower.inclusive ? 0 : 1); }
long long inclusiveUpper(AGGREGATEATOM const& g) { return upperValue(g) - (g.upper.inclusive ? 0 : 1); }

bool isTrue(std::int32_t v) { return v > TV_MUST_BE_TRUE + 1; }
bool isTrueOrMBT(std::int32_t v) { return v == TV_MUST_BE_TRUE || isTrue(v); }

// Calls step(atom, value) for the undefined elements of the set from the
// greatest down, as long as it answers true. An element forced by an
// earlier step is no longer undefined when its turn comes.
template <class STEP>
void descendUndefined(AGGREGATESET const& set, GINTERPRET const& I, STEP step) {
    for (auto it = set.rbegin(); it != set.rend(); ++it)
        if (I.isUndefined(it->second) && !step(it->second.index, valueOf(it->first))) return;
}

}  // namespace

void MODEL_GENERATOR::forceFalse(unsigned atom, GINTERPRET& I) {
    if (I.isUndefined(GATOM(atom))) Propagate_Derive_False(GATOM(atom), I);
}

void MODEL_GENERATOR::forceMustBeTrue(unsigned atom, GINTERPRET& I) {
    if (I.isUndefined(GATOM(atom))) Propagate_Derive_MustBeTrue(GATOM(atom), I);
}

bool MODEL_GENERATOR::PropagateInAggregate(GATOM const& atom, GINTERPRET& I, bool becameTrue) {
    if (wellFoundedMode || atom.index >= aggregateOccurrences.size()) return true;
    for (std::pair<unsigned, TERM> const& occurrence : aggregateOccurrences[atom.index]) {
        unsigned f = occurrence.first;
        AGGREGATEFUNCTION* function = functionOf(f);
        if (!function) continue;
        // Both bounds go on the trail: a minimum moves its upper bound when
        // an element becomes true and its lower bound when one becomes
        // false, and a product may move either in both cases.
        boundTrail.push(currentLevel, &function->lowerBound);
        boundTrail.push(currentLevel, &function->upperBound);
        // The kind fixes the class (AGGREGATEFUNCTION::make).
        switch (function->kind) {
        case AGGREGATEFUNCTION::MIN: {
            auto* min = static_cast<MINFUNCTION*>(function);
            boundTrail.push(currentLevel, &min->minUndef);
            boundTrail.push(currentLevel, &min->minTrue);
            break;
        }
        case AGGREGATEFUNCTION::MAX: {
            auto* max = static_cast<MAXFUNCTION*>(function);
            boundTrail.push(currentLevel, &max->maxUndef);
            boundTrail.push(currentLevel, &max->maxTrue);
            break;
        }
        case AGGREGATEFUNCTION::TIMES: {
            auto* times = static_cast<TIMESFUNCTION*>(function);
            boundTrail.push(currentLevel, &times->product);
            boundTrail.push(currentLevel, &times->undefinedZeros);
            break;
        }
        default:
            break;
        }
        updateAggregate(occurrence, I);
        function->updateBounds(occurrence.second, becameTrue);

        for (GATOM g : functionAggregateAtoms[f]) {
            AGGREGATEATOM const* aggregate = g.getAtom().getAggregate();
            if (!aggregate) continue;
            long long L = inclusiveLower(*aggregate);
            long long U = inclusiveUpper(*aggregate);
            std::int32_t value = I.values[g.index];
            if (L > U || L > function->upperBound || U < function->lowerBound) {
                if (isTrueOrMBT(value)) return false;
                if (value == TV_UNDEFINED) Propagate_Derive_False(g, I);
                PropagateFalseAggregate(g, I);
            } else if (function->lowerBound >= L && function->upperBound <= U && function->certainlyHasValue()) {
                if (value == TV_FALSE) return false;
                if (value == TV_MUST_BE_TRUE) deriveTrueFromMBT(g.index, I);
                if (value == TV_UNDEFINED) deriveTrueFromUndefined(g.index, I);
            } else if (value == TV_MUST_BE_TRUE) {
                PropagateMustBeTrueAggregate(g, I);
            } else if (value == TV_FALSE) {
                PropagateFalseAggregate(g, I);
            }
        }
    }
    return true;
}

void MODEL_GENERATOR::updateAggregate(std::pair<unsigned, TERM> const& occurrence, GINTERPRET const& I) {
    AGGREGATEFUNCTION* function = functionOf(occurrence.first);
    if (!function || !occurrence.second.isInteger()) return;
    int value = occurrence.second.intValue();
    if (function->kind == AGGREGATEFUNCTION::MAX && value == function->getMaxUndef())
        findMaxUndefTrueInAggregateSet(*function, I);
    else if (function->kind == AGGREGATEFUNCTION::MIN && value == function->getMinUndef())
        findMinUndefTrueInAggregateSet(*function, I);
}

void MODEL_GENERATOR::findMinUndefTrueInAggregateSet(AGGREGATEFUNCTION& f, GINTERPRET const& I) const {
    f.setMinUndef(INT_MAX);
    bool undefinedFound = false, trueFound = false;
    for (AGGREGATEELEMENT const& element : f.getGroundSet()) {
        std::int32_t v = I.values[element.second.index];
        int value = static_cast<int>(valueOf(element.first));
        if (!undefinedFound && v == TV_UNDEFINED) {
            f.setMinUndef(value);
            undefinedFound = true;
        }
        if (!trueFound && isTrueOrMBT(v)) {
            if (value < f.getMinTrue()) f.setMinTrue(value);
            trueFound = true;
        }
        if (undefinedFound && trueFound) break;
    }
}

void MODEL_GENERATOR::findMaxUndefTrueInAggregateSet(AGGREGATEFUNCTION& f, GINTERPRET const& I) const {
    f.setMaxUndef(INT_MIN);
    bool undefinedFound = false, trueFound = false;
    AGGREGATESET const& set = f.getGroundSet();
    for (auto it = set.rbegin(); it != set.rend(); ++it) {
        std::int32_t v = I.values[it->second.index];
        int value = static_cast<int>(valueOf(it->first));
        if (!undefinedFound && v == TV_UNDEFINED) {
            f.setMaxUndef(value);
            undefinedFound = true;
        }
        if (!trueFound && isTrueOrMBT(v)) {
            if (value > f.getMaxTrue()) f.setMaxTrue(value);
            trueFound = true;
        }
        if (undefinedFound && trueFound) break;
    }
}

bool MODEL_GENERATOR::PropagateMustBeTrueAggregate(GATOM const& atom, GINTERPRET& I) {
    if (wellFoundedMode) return true;
    AGGREGATEATOM const* aggregate = atom.getAtom().getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    if (!function) return true;
    AGGREGATESET const& set = function->getGroundSet();
    long long L = lowerValue(*aggregate), U = upperValue(*aggregate);
    long long lower = function->lowerBound, upper = function->upperBound;
    switch (function->kind) {
    case AGGREGATEFUNCTION::COUNT:
        if (lower == U) {
            for (AGGREGATEELEMENT const& e : set) forceFalse(e.second.index, I);
        } else if (upper == L) {
            for (AGGREGATEELEMENT const& e : set) forceMustBeTrue(e.second.index, I);
        }
        break;
    case AGGREGATEFUNCTION::MAX: {
        // Elements above the upper guard cannot be true. Between the guards
        // an element must be true unless one is already: the one element
        // there that is not false is forced when it is still undefined.
        // Values are read from the interpretation, since an element can be
        // true before its change reached the bounds, and `maxTrue` adds the
        // elements true after grounding, which are not in the set.
        unsigned open = 0, last = 0;
        bool lastUndefined = false;
        for (auto it = set.rbegin(); it != set.rend(); ++it) {
            long long v = valueOf(it->first);
            std::int32_t value = I.values[it->second.index];
            if (v > U) {
                forceFalse(it->second.index, I);
                continue;
            }
            if (v < L) break;
            if (value == TV_FALSE) continue;
            ++open;
            last = it->second.index;
            lastUndefined = value == TV_UNDEFINED;
        }
        if (open == 1 && lastUndefined && function->getMaxTrue() < L) forceMustBeTrue(last, I);
        break;
    }
    case AGGREGATEFUNCTION::SUM:
        descendUndefined(set, I, [&](unsigned a, long long v) {
            if (lower + v > U) {
                forceFalse(a, I);
                return true;
            }
            if (upper - v >= L) return false;
            forceMustBeTrue(a, I);  // without it the sum cannot reach L
            return true;
        });
        break;
    case AGGREGATEFUNCTION::TIMES:
        descendUndefined(set, I, [&](unsigned a, long long v) {
            if (lower * v > U) {
                forceFalse(a, I);
                return true;
            }
            if (v < 1 || upper / v >= L) return false;
            forceMustBeTrue(a, I);
            return true;
        });
        break;
    default:
        break;  // a minimum forces nothing
    }
    return true;
}

bool MODEL_GENERATOR::PropagateFalseAggregate(GATOM const& atom, GINTERPRET& I) {
    if (wellFoundedMode) return true;
    AGGREGATEATOM const* aggregate = atom.getAtom().getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    if (!function) return true;
    AGGREGATESET const& set = function->getGroundSet();
    long long L = lowerValue(*aggregate), U = upperValue(*aggregate);
    long long lower = function->lowerBound, upper = function->upperBound;
    switch (function->kind) {
    case AGGREGATEFUNCTION::COUNT:
        if (lower >= L && upper - 1 == U) {
            for (AGGREGATEELEMENT const& e : set) forceMustBeTrue(e.second.index, I);  // the count must exceed U
        } else if (upper <= U && lower == L - 1) {
            for (AGGREGATEELEMENT const& e : set) forceFalse(e.second.index, I);  // the count must stay below L
        }
        break;
    case AGGREGATEFUNCTION::MAX:
        return PropagateFalseMax(atom, I);
    case AGGREGATEFUNCTION::MIN: {
        long long strictL = inclusiveLower(*aggregate), strictU = inclusiveUpper(*aggregate);
        bool settled = lower >= strictL && upper <= strictU;
        bool missed = strictL > strictU || strictL > upper || strictU < lower;
        if (settled || missed) break;
        bool someTrue = false;
        for (AGGREGATEELEMENT const& e : set) someTrue = someTrue || isTrue(I.values[e.second.index]);
        if (!someTrue) break;
        if (L <= lower) {
            // The minimum cannot be below L, so it must exceed U.
            for (AGGREGATEELEMENT const& e : set) {
                long long v = valueOf(e.first);
                if (v > U) break;
                if (v >= L) forceFalse(e.second.index, I);
            }
        } else if (U >= upper) {
            // The minimum must be below L: the only element left there.
            unsigned undefinedBelow = 0, trueBelow = 0, last = 0;
            for (AGGREGATEELEMENT const& e : set) {
                if (valueOf(e.first) >= L) continue;
                std::int32_t value = I.values[e.second.index];
                if (isTrueOrMBT(value)) ++trueBelow;
                if (value == TV_UNDEFINED) {
                    ++undefinedBelow;
                    last = e.second.index;
                }
            }
            if (trueBelow == 0 && undefinedBelow == 1) forceMustBeTrue(last, I);
        }
        break;
    }
    case AGGREGATEFUNCTION::SUM:
        descendUndefined(set, I, [&](unsigned a, long long v) {
            if (upper <= U && lower + v >= L) {
                forceFalse(a, I);  // it would bring the sum into the range
                return true;
            }
            if (lower < L || upper - v > U) return false;
            forceMustBeTrue(a, I);  // only with it can the sum exceed U
            return true;
        });
        break;
    case AGGREGATEFUNCTION::TIMES:
        descendUndefined(set, I, [&](unsigned a, long long v) {
            if (upper <= U && lower * v >= L) {
                forceFalse(a, I);
                return true;
            }
            if (v < 1 || lower < L || upper / v > U) return false;
            forceMustBeTrue(a, I);
            return true;
        });
        break;
    default:
        break;
    }
    return true;
}

bool MODEL_GENERATOR::PropagateFalseMax(GATOM const& atom, GINTERPRET& I) {
    AGGREGATEATOM const* aggregate = atom.getAtom().getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    if (!function) return true;
    AGGREGATESET const& set = function->getGroundSet();
    long long L = lowerValue(*aggregate), U = upperValue(*aggregate);
    bool someTrue = false;
    for (AGGREGATEELEMENT const& e : set) someTrue = someTrue || isTrue(I.values[e.second.index]);
    if (!someTrue) return true;
    if (function->lowerBound >= L) {
        // The maximum cannot be below L, so it must exceed U: the only
        // undefined element above U, unless one there is true already.
        unsigned undefinedAbove = 0, last = 0;
        bool trueAbove = false;
        for (auto it = set.rbegin(); it != set.rend() && valueOf(it->first) > U; ++it) {
            std::int32_t value = I.values[it->second.index];
            if (isTrueOrMBT(value)) {
                trueAbove = true;
                break;
            }
            if (value == TV_UNDEFINED) {
                ++undefinedAbove;
                last = it->second.index;
            }
        }
        if (!trueAbove && undefinedAbove == 1) {
            forceMustBeTrue(last, I);
            return true;
        }
    }
    if (U < function->upperBound) return true;
    // The maximum cannot exceed U, so it must be below L.
    unsigned undefinedBelow = 0;
    bool trueBelow = false;
    for (AGGREGATEELEMENT const& e : set) {
        if (valueOf(e.first) >= L) continue;
        std::int32_t value = I.values[e.second.index];
        if (isTrueOrMBT(value)) trueBelow = true;
        if (value == TV_UNDEFINED) ++undefinedBelow;
    }
    descendUndefined(set, I, [&](unsigned a, long long v) {
        if (v >= L && v <= U) {
            forceFalse(a, I);
        } else if (v < L && !trueBelow && undefinedBelow == 1) {
            forceMustBeTrue(a, I);
            return false;
        }
        return true;
    });
    return true;
}
