#pragma once
// Scratch instances of atoms under a substitution. Looking the instance of
// a body or head atom up in a set of atoms, or in the ground-atom table,
// would otherwise build a fresh atom with its own argument vector for every
// candidate; here each predicate has one scratch atom, made on first use and
// refilled in place, so a look-up allocates nothing.
#include <memory>
#include <vector>

#include "core/atom.h"

class PROBE_ATOMS {
public:
    // The instance of the ordinary atom `pattern`: every variable argument
    // replaced by its slot in `substitution` (an unbound slot leaves the
    // variable). Valid until the next call for the same predicate.
    ATOM const& instance(ATOM const& pattern, TERM const* substitution);

private:
    std::vector<std::unique_ptr<ATOM>> probes_;  // per predicate index its scratch atom, null until used
};
