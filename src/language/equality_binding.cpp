#include "language/equality_binding.h"

#include <algorithm>
#include <vector>

#include "core/aggregate.h"
#include "language/builtin_atoms.h"
#include "language/literal_roles.h"

namespace {

void replaceIn(std::vector<TERM>& terms, TERM const& replacement, TERM const& replaced) {
    std::replace(terms.begin(), terms.end(), replaced, replacement);
}

void replaceArguments(ATOM& atom, TERM const& replacement, TERM const& replaced) {
    if (!HasArgument(atom, replaced)) return;
    std::vector<TERM> arguments = ArgumentsOf(atom).toVector();
    replaceIn(arguments, replacement, replaced);
    atom.setParams(&arguments);
}

// The aggregate's set shares the statement's variables through its
// conjunction (the auxiliary atom after rewriting): a variable bound outside
// must be bound there too, or the set would range over all its values.
void replaceInAggregate(AGGREGATEATOM& aggregate, TERM const& replacement, TERM const& replaced) {
    if (AGGREGATEFUNCTION* function = aggregate.getFunction()) {
        replaceIn(function->variables, replacement, replaced);
        for (TLITERAL<ATOM>& element : function->conjunction)
            if (!element.atom.isAggregate()) replaceArguments(element.atom, replacement, replaced);
    }
    if (aggregate.lower.term == replaced) aggregate.lower.term = replacement;
    if (aggregate.upper.term == replaced) aggregate.upper.term = replacement;
    // An assignment's variable, now a constant, is a value to compare with:
    // left an assignment, the grounder would take the aggregate as true
    // once it had assigned the value.
    if (!aggregate.lower.term.isVariable()) aggregate.assignment = false;
}

}  // namespace

void substitute(NonGroundBody& body, TERM const& replacement, TERM const& replaced) {
    for (NonGroundLiteral& literal : body) {
        ATOM& atom = literal.atom;
        if (atom.isAggregate()) {
            if (AGGREGATEATOM* aggregate = atom.getAggregate()) replaceInAggregate(*aggregate, replacement, replaced);
        } else {
            replaceArguments(atom, replacement, replaced);
        }
    }
}

void bindTermOfBuiltinEquality(TDISJUNCTION<ATOM>* head, NonGroundBody& body, std::vector<TERM*> const& alsoIn) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        ATOM const& atom = body[i].atom;
        if (atom.getPredicate() != BUILTIN_EQ || !IsBuiltin(atom)) continue;
        TERMS const& sides = ArgumentsOf(atom);
        if (sides.size() != 2) continue;
        TERM variable, constant;
        if (sides[0].isVariable() && IsConstantTerm(sides[1])) {
            variable = sides[0];
            constant = sides[1];
        } else if (IsConstantTerm(sides[0]) && sides[1].isVariable()) {
            variable = sides[1];
            constant = sides[0];
        } else {
            continue;
        }
        if (head)
            for (ATOM& headAtom : *head) replaceArguments(headAtom, constant, variable);
        substitute(body, constant, variable);
        for (TERM* term : alsoIn)
            if (*term == variable) *term = constant;
    }
}
