#pragma once
// The objects of a program: named blocks of facts and rules, each with the
// list of objects it inherits from. The core parser registers the objects,
// resolves parent names and marks the atoms of ancestors that a descendant
// contradicts (the defeasible atoms); the inheritance rewriting later turns
// all objects into plain rules.
//
// Invariants: a parent is always defined before its child, so every index in
// a parent list is smaller than its object's index and walks over parent
// lists end; the default object (entry 0) is never a parent.
#include <memory>
#include <vector>

#include "core/atom_set.h"
#include "core/rule.h"
#include "core/term.h"

struct OID {
    using RULES = std::vector<TRULE<ATOM, TLITERAL<ATOM>>>;

    TERM term;                                       // the object's name, a symbolic constant
    std::unique_ptr<std::vector<unsigned>> parents;  // direct parents as written; null without a parent list
    VATOMSET* facts = nullptr;                       // facts of the block; `EDB` for the default object
    RULES* rules = nullptr;                          // rules of the block; `IDB` for the default object
    std::unique_ptr<ATOMSET> defeasible;             // atoms a descendant overrides; null for the default object

    // The default object: its tables are the program's own (not owned).
    OID(TERM name, VATOMSET* programFacts, RULES* programRules);
    // A declared object owning new empty tables and an empty defeasible set.
    OID(TERM name, std::unique_ptr<std::vector<unsigned>> parentList);

private:
    std::unique_ptr<VATOMSET> ownedFacts_;  // the block's own fact table
    std::unique_ptr<RULES> ownedRules_;     // the block's own rule table
};

extern std::vector<OID> ObjectIDs;  // all objects in order of definition; entry 0 the default object

// No object at all, not even the default one, and nothing remembered about
// names or definitions: the state before a run enters its default object.
void ResetObjectIDs();

// Visits the objects reached from `parents` through the parent lists, depth
// first in the order written and each once (a diamond is not walked once per
// path), on an explicit stack since a chain of parents may be as long as the
// program. `visit(index)` answers whether the walk goes on into that
// object's own parents. Indices outside `objects` are skipped.
template <class VISIT>
void walkAncestors(std::vector<unsigned> const* parents, std::vector<OID> const& objects, VISIT visit) {
    if (!parents) return;
    std::vector<bool> visited(objects.size(), false);
    std::vector<unsigned> pending(parents->rbegin(), parents->rend());
    while (!pending.empty()) {
        unsigned const index = pending.back();
        pending.pop_back();
        if (index >= objects.size() || visited[index]) continue;
        visited[index] = true;
        if (!visit(index)) continue;
        if (auto const* above = objects[index].parents.get()) pending.insert(pending.end(), above->rbegin(), above->rend());
    }
}

// Registers the object `name` (a second object of the same name is allowed)
// with the given parent list, which it keeps (null: no parent list), and
// makes it the current object (`CurrentOID`).
void newObjectID(char const* name, std::unique_ptr<std::vector<unsigned>> parents);

// Appends to `parents` the index of the first object called `name`; without
// one reports the counted parse error "Undefined object identifier".
// Returns `parents`.
std::vector<unsigned>* newOIDindex(std::vector<unsigned>* parents, char const* name);

// Marks `atom` as defeasible in the ancestors reached through `parents`: an
// ancestor whose facts or rule heads hold an equal atom gets it in its
// defeasible set. Nothing happens for a null or empty list. An ancestor that
// already holds the atom was walked when it was marked, so its branch is not
// walked again; the other parents still are.
void set_defeasible(ATOM const& atom, std::vector<unsigned> const* parents);
