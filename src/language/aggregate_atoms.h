#pragma once
// Aggregate atoms as the parser builds them from the text, such as
// "1 < #count{X : p(X,Y)} <= 3": the function as written, two guards
// normalised to inclusive integer bounds (or variables), and the atom of the
// aggregate predicate that owns them.
#include <memory>
#include <vector>

#include "core/aggregate.h"
#include "language/nonground_types.h"
#include "language/parsed_body.h"

// An aggregate function as written: its kind, the terms before the colon
// and the literals after it. Lives until the aggregate atom is built.
struct AGGREGATEPRED {
    int kind = 0;                 // 0 "#any", 1 "#avg", 2 "#count", 3 "#max", 4 "#min", 5 "#sum", 6 "#times"
    std::vector<TERM> variables;  // the aggregated terms
    NonGroundBody conjunction;    // what is aggregated over
};

// The guard of a missing lower bound (0) and of a missing upper bound
// (the largest integer), both inclusive.
AGGREGATEGUARD NoLowerGuard();
AGGREGATEGUARD NoUpperGuard();

// Checks and normalises one guard: a variable keeps its strictness; an
// integer becomes inclusive (a strict bound moves by one). A guard of any
// other kind, a negative integer, or a strict bound that cannot move is
// reported and becomes the constant "#invalid_guard#".
AGGREGATEGUARD standardizeGuard(TERM const& term, bool inclusive, bool isLower);

// The aggregate atom of `definition` with the two guards. "#any" and "#avg"
// are reported as unsupported and give a plain atom named by the keyword.
ATOM newAggregate(AGGREGATEGUARD const& lower, AGGREGATEGUARD const& upper, AGGREGATEPRED const& definition);

// The function "kind{terms : conjunction}". Aggregates do not nest: a
// conjunction holding an aggregate is reported ("Aggregates cannot be
// nested") and gives null, which refuses the enclosing statement.
std::unique_ptr<AGGREGATEPRED> AggregateFunction(int kind, std::vector<TERM> terms,
                                                 std::unique_ptr<ParsedBody> conjunction);

// The aggregate literal's atom with the guards as written: the upper guard
// is standardised first, so its messages come first. Null for a null
// (refused) function.
std::unique_ptr<ATOM> AggregateAtom(std::unique_ptr<AGGREGATEPRED> function, AGGREGATEGUARD lower,
                                    AGGREGATEGUARD upper);

// Whether some literal of the body is an aggregate.
bool ContainsAggregate(NonGroundBody const& body);
