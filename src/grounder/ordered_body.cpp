/*
 * Builds and keeps the join order of one clause body. The constructor marks each recursive literal
 * and gives it a range (I, the increment, or both). It then counts variables and sorts the
 * positive literals by relation size, with isolated ones at the back. Depending on
 * OptionGroundingReorder, it next moves built-ins behind their binders or runs the cost-based
 * greedy ordering, and finally holds aggregate literals back until their global variables are
 * bound. Reorder moves deltaLit to the next recursive literal for the next semi-naive variant and
 * refines the order it already has. After every change, invert or rebuildNewIdx keeps newIdx the
 * inverse of order.
 */
#include "grounder/ordered_body.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <utility>

#include "core/aggregate.h"
#include "core/internal_error.h"
#include "core/options.h"
#include "core/user_error.h"
#include "grounder/clause_text.h"
#include "grounder/selectivity_dictionary.h"

namespace {

// Null for any atom that is not an aggregate, so callers test and fetch in one step.
AGGREGATEATOM const* aggregateOf(ATOM const& atom) { return atom.isAggregate() ? atom.getAggregate() : nullptr; }

// Null when the aggregate has no function; callers then have no aux atom to scan.
ATOM const* auxAtomOf(AGGREGATEATOM const& aggregate) {
    AGGREGATEFUNCTION const* function = aggregate.getFunction();
    return function ? function->getAuxAtom() : nullptr;
}

// Linear search that keeps first-seen order, which reportCyclicAssignment uses to name the first
// unbound variable.
void addUnique(std::vector<unsigned>& to, unsigned variable) {
    if (std::find(to.begin(), to.end(), variable) == to.end()) to.push_back(variable);
}

// Any nonzero OptionGroundingReorder sorts the positive literals by size; zero keeps the written
// order.
bool reordering() { return OptionGroundingReorder != 0; }

}  // namespace

OrderedBody::OrderedBody(BODY const& b, unsigned const* sizeI, unsigned const* sizeDelta, bool const* completeFlags,
                         bool const* certainFlags, bool exit, unsigned iteration, INTERPRET const* increment)
    : body(&b),
      exitRule(exit),
      nPositive(static_cast<unsigned>(b.firstNegative())),
      size(static_cast<unsigned>(b.size())),
      sizeInI(sizeI),
      sizeInDelta(sizeDelta),
      complete(completeFlags),
      certain(certainFlags),
      delta(increment) {
    // Every per-literal vector is indexed by old index. Each range starts at rI, which
    // non-recursive literals keep.
    order.assign(size, nullptr);
    recursive.assign(size, 0);
    ranges.assign(size, rI);
    newIdx.assign(size, 0);
    globalVarsInAggregates.assign(size, {});

    // Classify the literals.
    for (unsigned k = 0; k < size; ++k) {
        LITERAL const& literal = b[k];
        ATOM const& atom = literal.atom;
        if (isBuiltinAtom(atom) && atom.getPredicate() > bGE && MaxInteger == -1) InternalError("#maxint undefined");
        // Aggregates range over predicates of earlier components (rules
        // where they do not are refused before), so they never read the
        // increment.
        bool rec = !exitRule && !literal.negative && !isFactsOnlyAtom(atom) && !isBuiltinAtom(atom) &&
                   !atom.isAggregate() && !complete[atom.getPredicate()];
        if (!rec) continue;
        // lastRecursiveLit ends as the greatest old index of a recursive literal, which atEnd
        // compares with deltaLit.
        recursive[k] = 1;
        lastRecursiveLit = static_cast<int>(k);
        if (deltaLit == -1) {
            deltaLit = static_cast<int>(k);
            ranges[k] = (!OptionGroundingSemiNaive || iteration == 0) ? rI_DeltaNF : rDeltaNF;
        } else {
            ranges[k] = rI_DeltaNF;
        }
    }

    // Count the variables.
    countVariables();

    // Place the literals.
    placePositiveLiterals();
    // placePositiveLiterals stopped at an empty literal that no later variant can refill. The rest
    // of the order stays unset and no further ordering is done.
    if (atEndFlag) return;
    // Negative literals keep their written order after the positive part.
    for (unsigned k = nPositive; k < size; ++k) order[k] = &b[k];
    rebuildNewIdx();

    // The written order must still evaluate its comparisons.
    if (!reordering()) {
        // With reordering off, built-ins are checked only when one is positive.
        // reorderBuiltins(false) ends the run on a comparison with unbound variables instead of
        // moving it.
        bool builtinNoted = false;
        for (unsigned k = 0; k < nPositive; ++k) builtinNoted = builtinNoted || isBuiltinAtom(b[k].atom);
        if (builtinNoted) reorderBuiltins(false);
    }

    // Aggregates learn which of their variables are global; then the
    // order is refined by the chosen strategy.
    computeGlobalVarsInAggregates();
    // An empty variant gets no refinement; Reorder repeats it for the next variant.
    if (!noGroundFlag) {
        if (OptionGroundingReorder == 1)
            reorderBuiltins(true);
        else if (OptionGroundingReorder == 2)
            AdvancedReordering();
    }
    // The cost-based ordering places aggregates itself. Otherwise they are held back here, even
    // when the variant is empty.
    if (OptionGroundingReorder != 2) placeAggregates();
}

bool OrderedBody::atEnd() const {
    return atEndFlag || deltaLit == lastRecursiveLit || !OptionGroundingSemiNaive;
}

// Counts every occurrence of each variable over all literals, including aggregate guards and aux
// atom arguments, and records the greatest variable number.
void OrderedBody::countVariables() {
    occurrences.assign(SubstitutionSize, 0);
    auto count = [&](TERM const& term) {
        if (!term.isVariable()) return;
        // Variable numbers index arrays of SubstitutionSize entries, so a larger one is a user
        // error.
        if (static_cast<unsigned>(term.index) >= SubstitutionSize)
            ExitOnUserError("Error: a statement uses more than 60 variables.");
        ++occurrences[term.index];
        maxVar = std::max(maxVar, static_cast<int>(term.index));
    };
    for (unsigned k = 0; k < size; ++k) {
        ATOM const& atom = (*body)[k].atom;
        if (AGGREGATEATOM const* aggregate = aggregateOf(atom)) {
            aggregateStatus = 1;
            count(aggregate->lower.term);
            // When the upper guard equals the lower one it is counted once.
            if (!(aggregate->upper.term == aggregate->lower.term)) count(aggregate->upper.term);
            if (ATOM const* aux = auxAtomOf(*aggregate))
                if (TERMS const* args = aux->getParams())
                    for (TERM const& term : *args) count(term);
            continue;
        }
        TERMS const* args = atom.getParams();
        if (!args) continue;
        for (TERM const& term : *args) count(term);
        // An extension still growing is estimated afresh for every body.
        if (!(*body)[k].negative && !isFactsOnlyAtom(atom) && !isBuiltinAtom(atom) && !complete[atom.getPredicate()])
            dictionary->reset(atom.getPredicate());
    }
}

unsigned OrderedBody::sizeUnderRange(unsigned oldIndex, INTERPRETATIONS_RANGE range) const {
    ATOM const& atom = (*body)[oldIndex].atom;
    unsigned p = atom.getPredicate();
    if (isFactsOnlyAtom(atom)) return sizeInI[p];
    if (isBuiltinAtom(atom)) return 1;
    if (atom.isAggregate()) return UINT_MAX;
    unsigned inDelta = sizeInDelta ? sizeInDelta[p] : 0;
    switch (range) {
    case rI:
        return sizeInI[p];
    case rDeltaNF:
        return inDelta;
    default:
        return sizeInI[p] + inDelta;
    }
}

unsigned OrderedBody::getSize(unsigned oldIndex) const { return sizeUnderRange(oldIndex, ranges[oldIndex]); }

// With reordering on, each positive literal is insertion-sorted by size into a sorted prefix, and
// isolated literals fill the positive part from its end. With reordering off, each literal keeps
// its own position.
void OrderedBody::placePositiveLiterals() {
    unsigned sorted = 0;  // literals in the sorted prefix
    std::vector<unsigned> sizes(size, 0);
    for (unsigned k = 0; k < nPositive; ++k) {
        LITERAL const* literal = &(*body)[k];
        unsigned literalSize = getSize(k);
        sizes[k] = literalSize;
        if (static_cast<int>(k) == deltaLit) deltaSize = literalSize;
        // Isolated means every argument is a variable occurring only once in the body, so the
        // literal shares no variable with the join.
        bool isolated = reordering() && isIsolated(*literal, occurrences, 2);
        if (literalSize == 0) {
            noGroundFlag = true;
            if (!(static_cast<int>(k) == deltaLit && deltaLit != lastRecursiveLit)) {
                atEndFlag = true;
                return;
            }
            if (reordering() && !isolated) {
                std::copy_backward(order.begin(), order.begin() + sorted, order.begin() + sorted + 1);
                order[0] = literal;
                ++sorted;
                continue;
            }
        }
        if (!reordering()) {
            order[k] = literal;
        } else if (isolated) {
            // Example: with 5 positive literals and two isolated ones, the first goes to slot 4
            // and the second to slot 3.
            order[nPositive - 1 - nIsolated] = literal;
            ++nIsolated;
        } else {
            // Stable ascending by size: after the last literal not larger.
            unsigned at = sorted;
            while (at > 0 && sizes[oldIndexOf(order[at - 1])] > literalSize) --at;
            // Example: prefix sizes 2,5,5 and a new literal of size 5. The scan stops at once at
            // slot 3, giving 2,5,5,5 with the new literal last among equals.
            std::copy_backward(order.begin() + at, order.begin() + sorted, order.begin() + sorted + 1);
            order[at] = literal;
            ++sorted;
        }
    }
}

// Null slots, left when placement stopped early, are skipped.
void OrderedBody::rebuildNewIdx() {
    for (unsigned i = 0; i < size; ++i)
        if (order[i]) newIdx[oldIndexOf(order[i])] = static_cast<int>(i);
}

// Only the two swapped entries of newIdx need updating, unlike a full rebuildNewIdx.
void OrderedBody::invert(unsigned i, unsigned j) {
    if (i == j) return;
    std::swap(order[i], order[j]);
    newIdx[oldIndexOf(order[i])] = static_cast<int>(i);
    newIdx[oldIndexOf(order[j])] = static_cast<int>(j);
}

// For each aggregate literal the globals are: the lower guard if it is a variable; the upper guard
// if it is a variable and the aggregate is not an assignment; and each variable aux argument not
// among the function's own variables. The lower guard comes first. The vectors are cleared first,
// so Reorder can recompute them.
void OrderedBody::computeGlobalVarsInAggregates() {
    for (unsigned k = 0; k < size; ++k) {
        std::vector<unsigned>& globals = globalVarsInAggregates[k];
        globals.clear();
        AGGREGATEATOM const* aggregate = aggregateOf((*body)[k].atom);
        if (!aggregate) continue;
        if (aggregate->lower.term.isVariable()) addUnique(globals, aggregate->lower.term.index);
        if (aggregate->upper.term.isVariable() && !aggregate->assignment)
            addUnique(globals, aggregate->upper.term.index);
        AGGREGATEFUNCTION const* function = aggregate->getFunction();
        ATOM const* aux = auxAtomOf(*aggregate);
        if (!function || !aux || !aux->getParams()) continue;
        for (TERM const& term : *aux->getParams()) {
            if (!term.isVariable()) continue;
            if (std::find(function->variables.begin(), function->variables.end(), term) != function->variables.end())
                continue;
            addUnique(globals, term.index);
        }
    }
}

// The variables an aggregate literal reads: its global variables, less the
// one it assigns itself. An arithmetic built-in that binds one of them must
// stay before it.
template <class EACH>
void OrderedBody::aggregateInputs(unsigned oldIndex, EACH&& each) const {
    AGGREGATEATOM const* aggregate = aggregateOf((*body)[oldIndex].atom);
    for (unsigned v : globalVarsInAggregates[oldIndex]) {
        // Only an assignment's variable lower guard is left out.
        bool assigned = aggregate && aggregate->assignment && aggregate->lower.term.isVariable() &&
                        static_cast<unsigned>(aggregate->lower.term.index) == v;
        if (!assigned) each(v);
    }
}

bool OrderedBody::isAggrGlobalVar(unsigned variable, unsigned oldIndex) const {
    std::vector<unsigned> const& globals = globalVarsInAggregates[oldIndex];
    return std::find(globals.begin(), globals.end(), variable) != globals.end();
}

void OrderedBody::literalVariables(unsigned newIndex, std::vector<unsigned>& out) const {
    LITERAL const& literal = *order[newIndex];
    if (literal.atom.isAggregate()) {
        for (unsigned v : globalVarsInAggregates[oldIndexOf(&literal)]) addUnique(out, v);
        return;
    }
    if (TERMS const* args = literal.atom.getParams())
        for (TERM const& term : *args)
            if (term.isVariable()) addUnique(out, static_cast<unsigned>(term.index));
}

// Constants count as bound: p(1,X) with X unbound gives 1.
unsigned OrderedBody::getNumberBound(LITERAL const& literal, std::vector<char> const& bound) const {
    if (literal.atom.isAggregate()) return 0;
    TERMS const* args = literal.atom.getParams();
    if (!args) return 0;
    unsigned n = 0;
    for (TERM const& term : *args)
        if (!term.isVariable() || bound[term.index]) ++n;
    return n;
}

// Reads boundVar, which AdvancedReordering keeps up to date.
unsigned OrderedBody::unboundArguments(LITERAL const& literal) const {
    TERMS const* args = literal.atom.getParams();
    return args ? static_cast<unsigned>(args->size()) - getNumberBound(literal, boundVar) : 0;
}

bool OrderedBody::isRecursivePred(ATOM const& atom) const {
    return !isFactsOnlyAtom(atom) && !isBuiltinAtom(atom) && !complete[atom.getPredicate()];
}

bool OrderedBody::isIsolated(LITERAL const& literal, std::vector<unsigned> const& counts, unsigned limit) const {
    if (literal.atom.isAggregate()) return false;
    TERMS const* args = literal.atom.getParams();
    if (!args) return false;
    for (TERM const& term : *args)
        if (!term.isVariable() || counts[term.index] >= limit) return false;
    return true;
}

// Built-ins behind the literals that bind their variables. A comparison may
// have no unbound variable, an arithmetic built-in one (it computes it).
void OrderedBody::reorderBuiltins(bool move) {
    enum : char { NONE = 0, BOUND = 1, MARKED = 2 };  // MARKED: unbound at a built-in
    unsigned limit = size - nIsolated;
    std::vector<char> mark(SubstitutionSize, NONE);
    std::vector<unsigned> pending;
    auto variablesOf = [](LITERAL const& literal, auto&& each) {
        if (TERMS const* args = literal.atom.getParams())
            for (TERM const& term : *args)
                if (term.isVariable()) each(static_cast<unsigned>(term.index));
    };
    // pos advances only when the literal at it is accepted. After a move, the literal that slid
    // into pos is examined next.
    unsigned pos = 0;
    while (pos < limit) {
        LITERAL const& literal = *order[pos];
        ATOM const& atom = literal.atom;
        if (atom.isAggregate()) {
            ++pos;
            continue;
        }
        if (!isBuiltinAtom(atom)) {
            // A negative literal only tests: it binds nothing.
            if (!literal.negative) variablesOf(literal, [&](unsigned v) { mark[v] = BOUND; });
            ++pos;
            continue;
        }
        // A comparison needs every variable bound; an arithmetic built-in may lack one, which it
        // computes. pending holds this built-in's variables that are still unmarked, now set to
        // MARKED.
        bool comparison = isComparisonBuiltin(atom.getPredicate());
        unsigned allowed = comparison ? 0 : 1;
        pending.clear();
        variablesOf(literal, [&](unsigned v) {
            if (mark[v] == NONE) {
                mark[v] = MARKED;
                pending.push_back(v);
            }
        });
        if (pending.size() <= allowed) {
            ++pos;
            continue;
        }
        // Without moving, a comparison on unbound variables ends the run with a user error, while
        // an arithmetic built-in stays in place.
        if (!move) {
            if (comparison) {
                std::cout.flush();
                std::cerr << "Simple built-in predicate used on unbound parameters." << '\n'
                          << "Could not compensate due to -OGo0 - giving up." << std::endl;
                EndOnUserError(1);
            }
            ++pos;  // an arithmetic built-in enumerates
            continue;
        }
        // Scan the following literals, each moving one place forward, until
        // enough of the built-in's variables are bound.
        LITERAL const* builtin = order[pos];
        // If no later literal binds enough variables, the built-in lands on the last walked
        // position.
        unsigned target = limit - 1;
        // Example: [X<Y, p(X), q(Y)] starts with pending {X,Y}. p(X) shifts to 0 and leaves {Y};
        // q(Y) shifts to 1 and empties pending, so the target is 2. The result is [p(X), q(Y),
        // X<Y].
        for (unsigned q = pos + 1; q < limit; ++q) {
            LITERAL const& next = *order[q];
            ATOM const& nextAtom = next.atom;
            bool nextBuiltin = isBuiltinAtom(nextAtom);
            // A negative literal reads the variables the built-in binds: the
            // built-in stays before it, and enumerates if nothing earlier
            // binds them.
            if (next.negative) {
                bool holdsMarked = false;
                variablesOf(next, [&](unsigned v) { holdsMarked = holdsMarked || mark[v] == MARKED; });
                if (holdsMarked) {
                    target = q - 1;
                    break;
                }
            }
            // An arithmetic built-in stays ahead of a later built-in or aggregate that reads its
            // still-marked variables.
            if ((nextBuiltin || nextAtom.isAggregate()) && !comparison) {
                bool holdsMarked = false;
                auto check = [&](unsigned v) { holdsMarked = holdsMarked || mark[v] == MARKED; };
                if (nextBuiltin)
                    variablesOf(next, check);
                else
                    aggregateInputs(oldIndexOf(&next), check);
                if (holdsMarked) {
                    target = q - 1;
                    break;
                }
            }
            order[q - 1] = order[q];
            // A positive ordinary literal always binds here. A scanned arithmetic built-in binds
            // only for a moving comparison, while comparisons, aggregates and negative literals
            // never bind.
            bool binds = !nextAtom.isAggregate() && !next.negative &&
                         (!nextBuiltin || (comparison && !isComparisonBuiltin(nextAtom.getPredicate())));
            if (binds) {
                variablesOf(next, [&](unsigned v) {
                    if (mark[v] != MARKED) return;
                    mark[v] = NONE;
                    pending.erase(std::remove(pending.begin(), pending.end(), v), pending.end());
                });
            }
            if (pending.size() <= allowed) {
                target = q;
                break;
            }
        }
        // The shift moved a whole range, so newIdx is rebuilt in full.
        order[target] = builtin;
        rebuildNewIdx();
        // The walk goes on at the position the built-in left.
    }
}

// A variable's domain is its largest estimate over positive ordinary occurrences: MaxInteger in a
// built-in, otherwise the dictionary count for that argument. selectivity starts equal to domain
// and boundVar starts clear. occurrences is overwritten with counts over positive literals only.
void OrderedBody::computeDomainsAndOccurrences() {
    domain.assign(SubstitutionSize, 0.0);
    selectivity.assign(SubstitutionSize, 0.0);
    boundVar.assign(SubstitutionSize, 0);
    std::vector<unsigned>& positiveOccurrences = occurrences;  // recounted over positive ordinary literals
    positiveOccurrences.assign(SubstitutionSize, 0);
    for (unsigned k = 0; k < nPositive; ++k) {
        LITERAL const& literal = (*body)[k];
        if (literal.atom.isAggregate()) continue;
        TERMS const* args = literal.atom.getParams();
        if (!args) continue;
        bool builtin = isBuiltinAtom(literal.atom);
        for (unsigned i = 0; i < args->size(); ++i) {
            TERM const& term = (*args)[i];
            if (!term.isVariable()) continue;
            ++positiveOccurrences[term.index];
            double d = builtin ? static_cast<double>(MaxInteger) : dictionaryCount(literal, i);
            domain[term.index] = std::max(domain[term.index], d);
        }
    }
    selectivity = domain;
}

// Passes the literal's size under its current range and the increment to the dictionary.
double OrderedBody::dictionaryCount(LITERAL const& literal, unsigned argument) {
    unsigned old = oldIndexOf(&literal);
    return dictionary->getSelectivity(literal.atom, isRecursivePred(literal.atom), argument, getSize(old), delta);
}

// True only when every global variable among the aux arguments is already bound and the aux
// predicate is both complete and certain.
bool OrderedBody::isEvaluableAssignment(unsigned oldIndex) const {
    AGGREGATEATOM const* aggregate = aggregateOf((*body)[oldIndex].atom);
    ATOM const* aux = aggregate ? auxAtomOf(*aggregate) : nullptr;
    if (!aux) return false;
    if (TERMS const* args = aux->getParams())
        for (TERM const& term : *args)
            if (term.isVariable() && isAggrGlobalVar(term.index, oldIndex) && !boundVar[term.index]) return false;
    unsigned q = aux->getPredicate();
    return complete[q] && certain[q];
}

// Example: an assignment whose guard N is its only unbound global is placeable if evaluable; with
// two unbound globals it must wait.
bool OrderedBody::aggrCanBePlaced(unsigned oldIndex) const {
    unsigned unbound = 0;
    for (unsigned v : globalVarsInAggregates[oldIndex])
        if (!boundVar[v]) ++unbound;
    if (unbound == 0) return true;
    // Only a positive assignment binds its variable; under "not" the
    // aggregate compares with a value another literal binds.
    AGGREGATEATOM const* aggregate = aggregateOf((*body)[oldIndex].atom);
    return unbound == 1 && aggregate && aggregate->assignment && !(*body)[oldIndex].negative &&
           isEvaluableAssignment(oldIndex);
}

// A lower value is preferred in precede. A built-in is evaluable with two bound arguments, or with
// one for bINT and bSUCC.
OrderedBody::PRIORITY OrderedBody::assignPriority(LITERAL const& literal) const {
    ATOM const& atom = literal.atom;
    if (atom.isAggregate()) return aggrCanBePlaced(oldIndexOf(&literal)) ? pAggregate : pAggrNotPlaceable;
    TERMS const* args = atom.getParams();
    unsigned arity = args ? static_cast<unsigned>(args->size()) : 0;
    unsigned bound = getNumberBound(literal, boundVar);
    if (isBuiltinAtom(atom)) {
        unsigned code = atom.getPredicate();
        if (bound >= 2 || ((code == bINT || code == bSUCC) && bound >= 1)) return pEvalBuiltin;
        return isComparisonBuiltin(code) ? pCompUnbound : pArithEnum;
    }
    if (!literal.negative) return bound == arity ? pBoundPos : pPosStd;
    return bound == arity ? pBoundNeg : pNegUnbound;
}

// Starts from the relation size. For each variable argument the cost is scaled by
// selectivity/domain² if the variable recurs in the positive body, and by the argument's
// count/domain² if it is bound. Example: size 100 and one bound, non-recurring variable with
// domain 10 and count 10 give 100·10/100 = 10.
double OrderedBody::priorityPosStdLiteral(LITERAL const& literal) {
    double cost = static_cast<double>(getSize(oldIndexOf(&literal)));
    TERMS const* args = literal.atom.getParams();
    if (!args) return cost;
    for (unsigned i = 0; i < args->size(); ++i) {
        TERM const& term = (*args)[i];
        if (!term.isVariable()) continue;
        unsigned v = static_cast<unsigned>(term.index);
        // An empty domain would divide by zero; it carries no information.
        double square = domain[v] > 0 ? domain[v] * domain[v] : 1.0;
        if (occurrences[v] > 1) cost = cost * selectivity[v] / square;
        if (boundVar[v]) cost = cost * dictionaryCount(literal, i) / square;
    }
    return cost;
}

bool OrderedBody::precede(LITERAL const& x, LITERAL const& y, PRIORITY cx, PRIORITY cy) {
    // Outside the positive standard class, only the classes decide, and ties keep x. Inside it,
    // lower cost wins, then the smaller relation, then x wins if it has at least as many unbound
    // arguments.
    if (cx != pPosStd || cy != pPosStd) return cy >= cx;
    unsigned sizeX = getSize(oldIndexOf(&x));
    unsigned sizeY = getSize(oldIndexOf(&y));
    double costX = priorityPosStdLiteral(x);
    double costY = priorityPosStdLiteral(y);
    if (costY > costX || (costY == costX && sizeX < sizeY)) return true;
    if (costX != costY || sizeX != sizeY) return false;
    return unboundArguments(x) >= unboundArguments(y);
}

// Once a literal is placed, each variable's selectivity is scaled by the argument's estimate over
// its domain. Built-in arguments use 1, and a zero domain leaves the value alone.
void OrderedBody::updateSelectivity(LITERAL const& literal, unsigned literalSize) {
    TERMS const* args = literal.atom.getParams();
    if (!args) return;
    bool builtin = isBuiltinAtom(literal.atom);
    for (unsigned i = 0; i < args->size(); ++i) {
        TERM const& term = (*args)[i];
        if (!term.isVariable()) continue;
        unsigned v = static_cast<unsigned>(term.index);
        double x = builtin ? 1.0
                           : dictionary->getSelectivity(literal.atom, isRecursivePred(literal.atom), i, literalSize,
                                                        delta);
        if (domain[v] > 0) selectivity[v] = x * selectivity[v] / domain[v];
    }
}

// Selection sort: each position takes the best remaining literal by precede. Its variables are
// then marked bound, which changes the classes of the rest.
void OrderedBody::AdvancedReordering() {
    // A single non-isolated literal without aggregates leaves nothing to order.
    if (aggregateStatus == 0 && size - nIsolated <= 1) return;
    computeDomainsAndOccurrences();
    unsigned limit = size - nIsolated;
    for (unsigned p = 0; p < limit; ++p) {
        unsigned best = p;
        PRIORITY bestClass = assignPriority(*order[p]);
        for (unsigned q = p + 1; q < limit; ++q) {
            PRIORITY c = assignPriority(*order[q]);
            if (!precede(*order[best], *order[q], bestClass, c)) {
                best = q;
                bestClass = c;
            }
        }
        // When the best remaining literal is an aggregate that cannot be placed, ordering stops
        // and the rest keep their places. A cyclic assignment is reported only when the aux
        // predicate is complete and certain.
        if (bestClass == pAggrNotPlaceable) {
            if (evaluatedOnlyWhenPlaced(*order[best])) reportCyclicAssignment(*order[best]);
            return;
        }
        invert(p, best);
        LITERAL const& literal = *order[p];
        // The aux predicate's selectivity is computed once. A positive assignment binds only its
        // own guard variable.
        if (AGGREGATEATOM const* aggregate = aggregateOf(literal.atom)) {
            if (ATOM const* aux = auxAtomOf(*aggregate))
                if (!dictionary->isComputed(aux->getPredicate()))
                    dictionary->computeSelectivity(*aux, false, 1, true, delta);
            if (!literal.negative && aggregate->assignment && aggregate->lower.term.isVariable())
                boundVar[aggregate->lower.term.index] = 1;
        } else if (!literal.negative && literal.atom.getParams()) {
            updateSelectivity(literal, getSize(oldIndexOf(&literal)));
            for (TERM const& term : *literal.atom.getParams())
                if (term.isVariable()) boundVar[term.index] = 1;
        }
    }
    if (OptionStatsGrounding) printReorderedRule(std::cerr);
}

bool OrderedBody::evaluatedOnlyWhenPlaced(LITERAL const& literal) const {
    AGGREGATEATOM const* aggregate = aggregateOf(literal.atom);
    ATOM const* aux = aggregate ? auxAtomOf(*aggregate) : nullptr;
    return aux && complete[aux->getPredicate()] && certain[aux->getPredicate()];
}

// Setting aggregateStatus to 2 makes invalidAggregate true, so the caller grounds nothing.
void OrderedBody::reportCyclicAssignment(LITERAL const& literal) {
    // Name the variable that keeps the aggregate from being placed: its
    // first unbound global variable (an assignment's own guard comes
    // first), never a constant guard.
    unsigned blocking = 0;
    for (unsigned v : globalVarsInAggregates[oldIndexOf(&literal)])
        if (!boundVar[v]) {
            blocking = v;
            break;
        }
    std::cerr << "Cyclic assignment dependency for ";
    printVariableAsWritten(std::cerr, blocking, *aggregateOf(literal.atom));
    std::cerr << " in ";
    printAggregateLiteralAsWritten(std::cerr, literal);
    std::cerr << '\n';
    aggregateStatus = 2;
}

// An aggregate joined before its global variables are bound would collect
// its set over every value of them. Without the -OGo2 ordering each
// aggregate literal waits, keeping the order of the others, until the
// literals before it bind its global variables (an assignment's own guard
// excepted). A built-in binds its variables (an arithmetic one computes or
// enumerates the one it lacks), a comparison binds nothing, and a negative
// literal binds nothing.
void OrderedBody::placeAggregates() {
    // boundVar is cleared and refilled by place, which aggrCanBePlaced then reads.
    if (aggregateStatus == 0) return;
    boundVar.assign(SubstitutionSize, 0);
    std::vector<LITERAL const*> placed;
    std::vector<LITERAL const*> waiting;
    placed.reserve(size);
    auto place = [&](LITERAL const* literal) {
        placed.push_back(literal);
        ATOM const& atom = literal->atom;
        if (literal->negative || (isBuiltinAtom(atom) && isComparisonBuiltin(atom.getPredicate()))) return;
        if (AGGREGATEATOM const* aggregate = aggregateOf(atom)) {
            if (aggregate->assignment && aggregate->lower.term.isVariable())
                boundVar[aggregate->lower.term.index] = 1;
            return;
        }
        if (TERMS const* args = atom.getParams())
            for (TERM const& term : *args)
                if (term.isVariable()) boundVar[term.index] = 1;
    };
    for (unsigned i = 0; i < size; ++i) {
        LITERAL const* literal = order[i];
        if (literal->atom.isAggregate() && !aggrCanBePlaced(oldIndexOf(literal))) {
            waiting.push_back(literal);
            continue;
        }
        place(literal);
        // A literal may free waiting aggregates, and each of those others.
        for (auto w = waiting.begin(); w != waiting.end();) {
            if (!aggrCanBePlaced(oldIndexOf(*w))) {
                ++w;
                continue;
            }
            LITERAL const* ready = *w;
            waiting.erase(w);
            place(ready);
            w = waiting.begin();
        }
    }
    // Aggregates still waiting go last in their relative order. Only the first one whose aux
    // predicate is complete and certain is reported.
    for (LITERAL const* literal : waiting)
        if (evaluatedOnlyWhenPlaced(*literal)) {
            reportCyclicAssignment(*literal);
            break;
        }
    placed.insert(placed.end(), waiting.begin(), waiting.end());
    order = std::move(placed);
    rebuildNewIdx();
}

// Bubbles the literal left past neighbours with a larger relation size; a position at or past
// limit is left alone.
void OrderedBody::moveTowardsFront(unsigned oldIndex, unsigned literalSize, unsigned limit) {
    unsigned pos = static_cast<unsigned>(newIdx[oldIndex]);
    if (pos >= limit) return;
    while (pos > 0 && getSize(oldIndexOf(order[pos - 1])) > literalSize) {
        invert(pos - 1, pos);
        --pos;
    }
}

// Bubbles the literal right past neighbours with a smaller relation size, staying below limit.
void OrderedBody::moveTowardsBack(unsigned oldIndex, unsigned literalSize, unsigned limit) {
    unsigned pos = static_cast<unsigned>(newIdx[oldIndex]);
    if (pos >= limit) return;
    while (pos + 1 < limit && getSize(oldIndexOf(order[pos + 1])) < literalSize) {
        invert(pos, pos + 1);
        ++pos;
    }
}

void OrderedBody::Reorder() {
    noGroundFlag = false;
    unsigned limit = nPositive - nIsolated;
    unsigned previous = static_cast<unsigned>(deltaLit);
    ranges[previous] = rI;
    unsigned newSize = getSize(previous);
    if (newSize == 0) {
        noGroundFlag = true;
        atEndFlag = true;
        return;
    }
    if (reordering()) {
        if (newSize < deltaSize)
            moveTowardsFront(previous, newSize, limit);
        else if (newSize > deltaSize)
            moveTowardsBack(previous, newSize, limit);
    }

    unsigned next = previous + 1;
    while (next < size && !recursive[next]) ++next;
    if (next >= size) {  // no recursive literal after it: nothing left
        atEndFlag = true;
        noGroundFlag = true;
        return;
    }
    deltaLit = static_cast<int>(next);
    ranges[next] = rDeltaNF;
    unsigned nextSize = getSize(next);
    // An empty new delta literal makes this variant empty. Unless it is the last recursive
    // literal, it goes to the front, as in placePositiveLiterals.
    if (nextSize == 0) {
        noGroundFlag = true;
        if (deltaLit == lastRecursiveLit) return;
        if (reordering()) moveTowardsFront(next, 0, limit);
    } else if (reordering()) {
        moveTowardsFront(next, nextSize, limit);
    }
    deltaSize = nextSize;
    // The join starts again at the first position of the new order.
    currentIdx = 0;
    computeGlobalVarsInAggregates();
    // Refinement starts from the previous variant's order, not the written one.
    if (!noGroundFlag) {
        if (OptionGroundingReorder == 1) {
            reorderBuiltins(true);
            placeAggregates();
        } else if (OptionGroundingReorder == 2) {
            AdvancedReordering();
        }
    }
}

void OrderedBody::printReorderedRule(std::ostream& out) const {
    // The heading is printed only with grounding statistics; the order line is always printed.
    if (OptionStatsGrounding) out << "               Ordered Body:\n" << "               ";
    for (unsigned i = 0; i < size; ++i) {
        if (i > 0) out << ", ";
        out << *order[i];
    }
    out << '\n';
}
