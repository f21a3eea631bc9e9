#pragma once
// The "--depgraph" report: the dependency graphs of the rules before and
// after grounding, each with and without negative and head-head
// dependencies joining components. A single graph's report is
// `DEPGRAPH::debug`.
#include <iostream>
#include <vector>

#include "core/literal.h"
#include "core/rule.h"

// Builds four graphs (non-ground over `rules` and `constraints` with flags
// 0x11 and 0x10001, ground over `groundRules` and `groundConstraints` with
// flags 0x10 and 0), writes their reports with their headings to `out`, and
// destroys them. The driver calls it with IDB, Constraints, GroundIDB and
// GroundConstraints and exits with status 0 afterwards.
void testDEPGRAPH(std::vector<TRULE<ATOM, TLITERAL<ATOM>>> const& rules,
                  std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const& constraints,
                  std::vector<TRULE<GATOM, TLITERAL<GATOM>>> const& groundRules,
                  std::vector<TCONSTRAINT<TLITERAL<GATOM>>> const& groundConstraints, std::ostream& out = std::cout);
