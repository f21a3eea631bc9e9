/*
 * Interns the 0-ary atoms "$abs" and "$goal" before grounding and finds their ground atoms again
 * later; lookUp ends the run with an internal error when a predicate or ground atom was never
 * interned.
 */
#include "frontends/planning/reserved_atoms.h"

#include "core/internal_error.h"

namespace {

// The ground atom of the 0-ary predicate `name`, which must be interned.
GATOM lookUp(char const* name) {
    auto [predicate, known] = ATOM::Predicates.find(name);
    if (!known) InternalError("freeze violation");
    auto entry = GATOM::h2iTable.find(ATOM(predicate, {}));
    if (entry == GATOM::h2iTable.end()) InternalError("freeze violation");
    return GATOM(entry->second);
}

}  // namespace

void internReservedAtoms() {
    GATOM(ATOM("$abs", nullptr, PREDICATE_NAMES::TYPE_IDB));
    GATOM(ATOM("$goal", nullptr, PREDICATE_NAMES::TYPE_IDB));
}

GATOM absAtom() { return lookUp("$abs"); }
GATOM goalAtom() { return lookUp("$goal"); }
