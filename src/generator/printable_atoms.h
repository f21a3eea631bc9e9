#pragma once
// Which atoms the printed answers show: never those of hidden (internal)
// predicates, and, when "-filter=" or "-pfilter=" named predicates, only
// those the lists admit: "-filter=" admits a predicate with its true
// negation, "-pfilter=" the positive predicate only.
#include "core/atom.h"

bool isPrintableAtom(ATOM const& atom);
