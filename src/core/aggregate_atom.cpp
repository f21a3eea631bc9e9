/*
 * Implements aggregate atoms: copying, copying under a binding with guard normalisation, printing
 * and three-way ordering. A plain copy clones an owned function by kind and keeps the interned
 * index, so copies of an interned atom share one table entry. The binding copy turns strict
 * integer guards into inclusive ones and binds the auxiliary atom. getFunction resolves the owned
 * or the interned function, and printTo and compare both go through it, so they work the same
 * before and after interning.
 */
#include <ostream>
#include <string>

#include "core/aggregate.h"
#include "core/user_error.h"

namespace {

// A guard term as aggregate atoms print it: "_n", the integer value, or
// nothing for any other kind.
void printGuardTerm(std::ostream& out, TERM const& term) {
    if (term.isVariable())
        out << '_' << term.index;
    else if (term.isInteger())
        out << term.intValue();
}

// Reduces a 64-bit difference to -1, 0 or 1, so ints can be compared by subtraction without
// overflow, e.g. INT_MAX minus INT_MIN.
int sign(long long x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

int compareGuards(AGGREGATEGUARD const& x, AGGREGATEGUARD const& y) {
    // A strict guard orders before an inclusive one: false minus true gives -1.
    if (x.inclusive != y.inclusive) return int(x.inclusive) - int(y.inclusive);
    return TERM::compare(x.term, y.term);
}

// The guard copied under `binding` and made inclusive: a strict guard moves
// by `step` (+1 below, -1 above). A guard that is not an integer and not
// bound to one cannot be normalised and is copied as it is.
AGGREGATEGUARD normaliseGuard(AGGREGATEGUARD const& guard, TERM const* binding, int step, char const* kind) {
    TERM term = guard.term;
    // A variable whose binding entry is null stays a variable and is returned unchanged by the
    // next check.
    if (binding && term.isVariable() && !binding[term.index].isNull()) term = binding[term.index];
    if (!term.isInteger()) return AGGREGATEGUARD{term, guard.inclusive};
    if (guard.inclusive) return AGGREGATEGUARD{term, true};
    // The step is taken in 64 bits, so a strict lower guard of INT_MAX ends the run instead of
    // wrapping; e.g. "3 <" becomes "4 <=".
    long long value = static_cast<long long>(term.intValue()) + step;
    if (value < INT_MIN || value > INT_MAX)
        ExitOnUserError(std::string("Error: value of the ") + kind + " aggregate is out of the integer range.");
    return AGGREGATEGUARD{TERM::integer(static_cast<int>(value)), true};
}

}  // namespace

// newAggregateFunction gives null for kinds 0 and 1, so a copy of an owned #any or #avg function
// owns none.
AGGREGATEATOM::AGGREGATEATOM(AGGREGATEATOM const& other)
    : function(other.function ? other.function->newAggregateFunction() : nullptr),
      functionIndex(other.functionIndex),
      lower(other.lower),
      upper(other.upper),
      assignment(other.assignment) {}

AGGREGATEATOM& AGGREGATEATOM::operator=(AGGREGATEATOM const& other) {
    if (this != &other) {
        function = other.function ? other.function->newAggregateFunction() : nullptr;
        functionIndex = other.functionIndex;
        lower = other.lower;
        upper = other.upper;
        assignment = other.assignment;
    }
    return *this;
}

AGGREGATEATOM::AGGREGATEATOM(AGGREGATEATOM const& a, TERM const* binding) : assignment(a.assignment) {
    AGGREGATEFUNCTION const* source = a.getFunction();
    // kindName(-1) yields "#aggregate", which appears only in a range message for an atom with no
    // function.
    char const* kind = source ? source->getKindName() : AGGREGATEFUNCTION::kindName(-1);
    lower = normaliseGuard(a.lower, binding, +1, kind);
    upper = normaliseGuard(a.upper, binding, -1, kind);
    // An owned function is cloned with its auxiliary atom bound; an interned one stays shared by
    // index.
    if (a.function)
        function = a.function->newAggregateFunction(binding);
    else
        functionIndex = a.functionIndex;  // already interned: keep referring to it
}

AGGREGATEFUNCTION const* AGGREGATEATOM::getFunction() const {
    if (function) return function.get();
    // An index past the table, such as NO_FUNCTION or one kept across resetTables, gives null
    // instead of reading out of range.
    return functionIndex < i2hAggregateFunctionTable.size() ? i2hAggregateFunctionTable[functionIndex] : nullptr;
}

AGGREGATEFUNCTION* AGGREGATEATOM::getFunction() {
    if (function) return function.get();
    return functionIndex < i2hAggregateFunctionTable.size() ? i2hAggregateFunctionTable[functionIndex] : nullptr;
}

std::ostream& AGGREGATEATOM::printTo(std::ostream& out) const {
    AGGREGATEFUNCTION const* f = getFunction();
    printGuardTerm(out, lower.term);
    out << (lower.inclusive ? " <= " : " < ");
    if (f) out << f->getKindName();
    out << '{';
    AGGREGATESET const* set = f ? &f->getGroundSet() : nullptr;
    // A non-empty ground set prints as term and atom pairs; otherwise the non-ground form
    // "variables : aux atom" is printed.
    if (set && !set->empty()) {
        for (auto element = set->begin(); element != set->end(); ++element) {
            if (element != set->begin()) out << ',';
            out << '<' << element->first << ',';
            // A ground-atom index outside the ground-atom table is printed as its bare number.
            if (element->second.index < GATOM::count())
                out << element->second;
            else
                out << element->second.index;
            out << '>';
        }
    } else if (f) {
        for (auto variable = f->variables.begin(); variable != f->variables.end(); ++variable) {
            if (variable != f->variables.begin()) out << ',';
            out << *variable;
        }
        out << " : ";
        if (ATOM const* aux = f->getAuxAtom()) out << *aux;
    }
    out << '}';
    out << (upper.inclusive ? " <= " : " < ");
    printGuardTerm(out, upper.term);
    return out;
}

int AGGREGATEATOM::compare(AGGREGATEATOM const& a, AGGREGATEATOM const& b) {
    if (int c = compareGuards(a.lower, b.lower)) return c;
    if (int c = compareGuards(a.upper, b.upper)) return c;
    if (a.assignment != b.assignment) return int(a.assignment) - int(b.assignment);

    AGGREGATEFUNCTION const* f = a.getFunction();
    AGGREGATEFUNCTION const* g = b.getFunction();
    // An atom without a function orders first; two without are equal.
    if (!f || !g) return int(f != nullptr) - int(g != nullptr);

    // Variables: an order rather than a mere "unequal", so that sets of
    // aggregate atoms stay consistent.
    if (f->variables.size() != g->variables.size()) return f->variables.size() < g->variables.size() ? -1 : 1;
    for (std::size_t i = 0; i < f->variables.size(); ++i)
        if (int c = TERM::compare(f->variables[i], g->variables[i])) return c;

    ATOM const* x = f->getAuxAtom();
    ATOM const* y = g->getAuxAtom();
    if (!x || !y) {
        // A missing auxiliary atom orders first; when both are missing, comparison goes on to the
        // ground sets.
        if (x || y) return int(x != nullptr) - int(y != nullptr);
    } else if (int c = ATOM::compare(*x, *y)) {
        return c;
    }

    AGGREGATESET const& s = f->getGroundSet();
    AGGREGATESET const& t = g->getGroundSet();
    if (s.size() != t.size()) return s.size() < t.size() ? -1 : 1;
    // The sizes are equal here, so j steps with i and never passes the end of t.
    for (auto i = s.begin(), j = t.begin(); i != s.end(); ++i, ++j) {
        if (int c = TERM::compare(i->first, j->first)) return c;
        // The larger ground-atom index orders first: i at 7 against j at 5 gives -1.
        if (i->second.index != j->second.index) return j->second.index > i->second.index ? 1 : -1;
    }

    // The lower bound decides last, through a 64-bit difference.
    return sign(static_cast<long long>(f->lowerBound) - g->lowerBound);
}
