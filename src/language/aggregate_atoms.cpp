/*
 * Builds aggregate atoms while parsing. `AggregateFunction` refuses refused or nested
 * conjunctions. `AggregateAtom` rewrites both guards into inclusive form, and `newAggregate` wraps
 * the function and guards into an aggregate-typed ATOM. Errors go through `ReportParseError`, and
 * a null or placeholder result is returned so that parsing can continue.
 */
#include "language/aggregate_atoms.h"

#include <climits>
#include <string>
#include <utility>

#include "language/parse_error.h"

// A missing guard becomes inclusive 0 or INT_MAX, the widest range that standardized guards may
// span.
AGGREGATEGUARD NoLowerGuard() { return {TERM::integer(0), true}; }
AGGREGATEGUARD NoUpperGuard() { return {TERM::integer(INT_MAX), true}; }

namespace {

// Reports the error and still returns an inclusive guard, so callers can go on building the atom.
AGGREGATEGUARD invalidGuard(char const* message) {
    ReportParseError(message);
    return {TERM::constant("#invalid_guard#"), true};
}

}  // namespace

// Strict integer guards become inclusive: an exclusive lower 3 becomes 4, and an exclusive upper 5
// becomes 4. Variables keep their given strictness. An exclusive lower INT_MAX and an exclusive
// upper 0 are refused, since adding or subtracting one would leave the range.
AGGREGATEGUARD standardizeGuard(TERM const& term, bool inclusive, bool isLower) {
    if (term.isVariable()) return {term, inclusive};
    if (!term.isInteger()) return invalidGuard("A guard should be a number or a variable");
    int const value = term.intValue();
    if (isLower) {
        if (value < 0) return invalidGuard("Lower guard should be greater-or-equal than 0");
        if (inclusive) return {term, true};
        if (value == INT_MAX) return invalidGuard("Lower guard should be less than MAXINT");
        return {TERM::integer(value + 1), true};
    }
    if (value < 0) return invalidGuard("Upper guard should be greater-or-equal than 0");
    if (inclusive) return {term, true};
    if (value == 0) return invalidGuard("Upper guard should be greater than 0");
    return {TERM::integer(value - 1), true};
}

// ANY and AVG are refused, giving an atom of unknown type named by the keyword.
ATOM newAggregate(AGGREGATEGUARD const& lower, AGGREGATEGUARD const& upper, AGGREGATEPRED const& definition) {
    char const* keyword = AGGREGATEFUNCTION::kindName(definition.kind);
    if (definition.kind == AGGREGATEFUNCTION::ANY || definition.kind == AGGREGATEFUNCTION::AVG) {
        ReportParseError(std::string("Unsupported aggregate predicate ") + keyword);
        return ATOM(keyword, nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    }
    std::unique_ptr<AGGREGATEFUNCTION> function = AGGREGATEFUNCTION::make(definition.kind);
    function->variables = definition.variables;
    function->conjunction = definition.conjunction;
    function->groundSet = std::make_unique<AGGREGATESET>();
    function->initBounds();
    // "X = #f{...}" and "X <= #f{...} <= X" assign the value to X; strict
    // guards with one variable on both sides hold for no value at all.
    bool const assignment = lower.term.isVariable() && upper.term == lower.term && lower.inclusive && upper.inclusive;
    AGGREGATEATOM const payload(std::move(function), lower, upper, assignment);
    ATOM atom(keyword, nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    atom.setAggregate(&payload);
    return atom;
}

std::unique_ptr<AGGREGATEPRED> AggregateFunction(int kind, std::vector<TERM> terms,
                                                 std::unique_ptr<ParsedBody> conjunction) {
    // A refused conjunction is already reported, so it yields null without a second message.
    if (conjunction->refused) return nullptr;  // reported where the inner aggregate was refused
    if (ContainsAggregate(conjunction->literals)) {
        ReportParseError("Aggregates cannot be nested");
        return nullptr;
    }
    return std::make_unique<AGGREGATEPRED>(AGGREGATEPRED{kind, std::move(terms), std::move(conjunction->literals)});
}

std::unique_ptr<ATOM> AggregateAtom(std::unique_ptr<AGGREGATEPRED> function, AGGREGATEGUARD lower,
                                    AGGREGATEGUARD upper) {
    // A refused function propagates as a null atom.
    if (!function) return nullptr;
    // The upper guard is standardized first, so its error is reported before the lower guard's.
    AGGREGATEGUARD const standardUpper = standardizeGuard(upper.term, upper.inclusive, false);
    AGGREGATEGUARD const standardLower = standardizeGuard(lower.term, lower.inclusive, true);
    return std::make_unique<ATOM>(newAggregate(standardLower, standardUpper, *function));
}

// Returns false for an empty body.
bool ContainsAggregate(NonGroundBody const& body) {
    for (NonGroundLiteral const& literal : body)
        if (literal.atom.isAggregate()) return true;
    return false;
}
