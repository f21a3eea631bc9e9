#pragma once
// The check program of a part of the ground program, and the inner check
// that searches it.
//
// For a total interpretation the models of the check program over a
// candidate set X are exactly the unfounded sets U within X (with respect to
// the part's rules) that hold a chosen or must-be-true atom. Every rule
// that could support an atom of X becomes the clause "if all its true head
// atoms are in U, one of its positive body atoms in X is in U" (the
// swapping form: those body atoms become the head, the true head atoms the
// body); the covering rule, a disjunctive fact over the chosen or
// must-be-true atoms of X, demands that U hold one of them.
//
// The direct form of the same transformation keeps the direction: the true
// head atoms stay the head and the positive body atoms in X form the body;
// it gives the reduced program of model-check mode 5.
#include <span>
#include <vector>

#include "checker/ground_access.h"

// How an inner check decides its check program.
enum MCM_MODE : unsigned {
    MCM_NONE = 0,       // head-cycle-free program: no inner check is expected
    MCM_GENERATOR = 1,  // a second model generator (not provided: no option selects it)
    MCM_SAT = 2         // the SAT solver
};

// Where an inner check reports the unfounded set it finds; either may be null.
struct UNFOUNDED_SET_REPORT {
    GATOMSET* set = nullptr;  // receives the set, every byte written
    bool* found = nullptr;    // becomes true when a set is reported
};

// The builder of one transformed rule: a head and a body under
// construction, and the vectors the result goes to.
class RULE_FACTORY {
public:
    RULE_FACTORY(std::vector<GROUND_RULE>& rules, std::vector<GROUND_CONSTRAINT>& constraints)
        : rules_(rules), constraints_(constraints) {}

    void addHeadAtom(GATOM a) {
        head_.push_back(a);
        headEmpty = false;
    }
    void addBodyLiteral(GROUND_LITERAL const& literal) {
        body_.add(literal);
        bodyEmpty = false;
    }
    // Appends the result: a constraint when the head is empty, else a rule
    // with this head and this (possibly empty) body. The builder's parts are
    // moved out; it is not used afterwards.
    void append();

    bool headEmpty = true;  // nothing added to the head yet
    bool bodyEmpty = true;  // nothing added to the body yet

private:
    GROUND_HEAD head_;
    GROUND_BODY body_;
    std::vector<GROUND_RULE>& rules_;
    std::vector<GROUND_CONSTRAINT>& constraints_;
};

// Transforms one rule for X into `factory`, in the swapping (`swap` true)
// or the direct form. Returns false, appending nothing, for a rule that can
// support no atom of X: a true default-negated atom, a false positive body
// atom, a positive body atom that is also a head atom, no head atom, a true
// head atom outside X, or no true head atom at all.
bool addTransformedRule(GROUND_RULE const& rule, GINTERPRET const& I, GATOMSET const& X, RULE_FACTORY& factory,
                        bool swap);

// The check program of a rule sequence: the covering rule first (over the
// atoms of `members`, the members of X in increasing order, that are chosen
// or must-be-true; its head may be empty), then the swapping form of every
// rule. Returns how many rules were transformed, the covering rule not
// counted.
unsigned TransformAllRules(GROUND_PROGRAM const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                           GATOMSET const& X, std::span<unsigned const> members,
                           std::vector<GROUND_RULE>& checkRules, std::vector<GROUND_CONSTRAINT>& checkConstraints);
unsigned TransformAllRules(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                           GATOMSET const& X, std::span<unsigned const> members,
                           std::vector<GROUND_RULE>& checkRules, std::vector<GROUND_CONSTRAINT>& checkConstraints);

// The inner check of a part: true when X (whose members, in increasing
// order, are `members`) holds no unfounded set that the check program
// captures. On a failure it reports through `report`: the solver's model,
// or, when no rule could be transformed, the lowest chosen or must-be-true
// atom of X (nothing when X has none). Keeps the statistics of the largest
// X and the longest inner check. A method other than MCM_SAT ends the run
// with the internal error "model check" (an empty X passes first).
bool ExecuteInnerMCAlgorithm(GROUND_PROGRAM const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                             GATOMSET const& X, std::span<unsigned const> members, unsigned method,
                             UNFOUNDED_SET_REPORT report);
bool ExecuteInnerMCAlgorithm(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                             GATOMSET const& X, std::span<unsigned const> members, unsigned method,
                             UNFOUNDED_SET_REPORT report);
