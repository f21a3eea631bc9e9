#pragma once
// The precedence of objects: an object precedes (is more specific than)
// every one of its ancestors. It becomes the facts "__prec"(o, a) of `EDB`,
// which the rules that override defeasible atoms consult.
#include <vector>

#include "language/object_ids.h"

// Inserts "__prec"(object, a) into `EDB` for every ancestor a reached from
// `parents` through the parent lists of `objects`, each once. The walk keeps
// its own stack and a visited mark per object, so long chains and diamonds
// cost one visit per ancestor.
void generateOIDPrecedence(OID const& object, std::vector<unsigned> const* parents, std::vector<OID> const& objects);

// Inserts only the precedence facts a rule can read: "__prec"(d, a) for each
// object a with defeasible atoms and each descendant d of a. Only the rules
// that override a's atoms read "__prec", always with a as the less specific
// object, so the answer sets are those of the full relation, while a chain
// of objects without overriding costs no fact at all instead of one per
// pair. Work and memory grow with the facts made and the parent lists. The
// predicate "__prec" is entered even when no fact is needed.
void generateNeededPrecedence(std::vector<OID> const& objects);
