#pragma once
// Subsumption checking: removes rules that another rule makes redundant.
// A rule r1 subsumes r2 when one substitution of r1's variables turns every
// head atom of r1 into a head atom of r2 and every body literal of r1 into a
// body literal of r2 of the same sign (r2's variables count as fixed
// symbols); every ground instance of r2 then follows from one of r1.
#include <vector>

#include "core/literal.h"
#include "core/rule.h"

// Whether `r1` subsumes `r2`, by a greedy search without backtracking: at
// every step it binds the literal of r1 with the fewest images in r2 (ties:
// the one with more unbound variables) to the last of its images, so it may
// miss a substitution that exists. Aggregate literals match nothing; "==",
// "!=", "+" and "*" also match with their first two arguments exchanged.
bool subsumes(TRULE<ATOM, TLITERAL<ATOM>> const& r1, TRULE<ATOM, TLITERAL<ATOM>> const& r2);

// Deletes every rule of `rules` that another rule subsumes, comparing the
// rules pairwise in order; of two rules that subsume each other the later
// one stays. The other rules keep their order. Always returns true.
bool SubsumptionCheckingRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);
