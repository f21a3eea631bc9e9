#include "generator/printable_atoms.h"

#include "core/options.h"

bool isPrintableAtom(ATOM const& atom) {
    if (ATOM::Predicates.hidden[atom.getPredicate()]) return false;
    if (PredFilter.empty() && PredPFilter.empty()) return true;
    char const* name = atom.getName();
    char const* positive = name[0] == '-' ? name + 1 : name;
    if (PredFilter.count(positive)) return true;
    return name[0] != '-' && PredPFilter.count(name);
}
