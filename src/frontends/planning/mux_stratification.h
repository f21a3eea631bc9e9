#pragma once
// The mux-stratification test of the ground planning program. The security
// test of plans may not work correctly for domains that fail it.
#include <set>

#include "frontends/planning/secure_plans.h"

// Every choice of the causation rules of time index `t` (heads at time
// t+1) from rule `index` on, given the rules `chosen` and the rule indices
// `excluded` so far: a rule excluded by a chosen one is left out, a rule
// with mutex partners is tried both left out and taken (taking it excludes
// its partners), any other rule is taken. True when every completed choice
// is stratified.
bool muxStrat(unsigned index, unsigned t, PLAN_GRULES chosen, std::set<unsigned> excluded);

// Collects `causationRules` and `mutexLists` when the ground program is not
// stratified, and in secure or interactive planning warns on the error
// stream when the domain is probably not mux-stratified.
void testMuxStratification();
