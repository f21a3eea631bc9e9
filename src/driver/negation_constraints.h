#pragma once
// The constraints that keep true negation consistent: an atom and its
// true-negated complement are never both true.

// For each true-negated predicate -p seen by the parser (in index order)
// whose positive predicate p exists with the same arity, appends the
// constraint ":- p(X0,...), -p(X0,...)." (marked as not from the program's
// text) when both predicates are defined somewhere. A predicate and its
// complement with different arities are reported, one line each; the result
// is then false and the caller ends the run with status 1.
bool AddTrueNegationConstraints();
