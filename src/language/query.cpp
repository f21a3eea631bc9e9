#include "language/query.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "core/options.h"
#include "core/program.h"
#include "language/aggregate_atoms.h"
#include "language/builtin_atoms.h"
#include "language/literal_roles.h"
#include "language/parse_error.h"
#include "language/parser_state.h"
#include "language/safety.h"

namespace {

bool hasVariable(NonGroundLiteral const& literal) {
    for (TERM const& t : ArgumentsOf(literal.atom))
        if (t.isVariable()) return true;
    return false;
}

void addQueryConstraint(NonGroundBody body) {
    TCONSTRAINT<NonGroundLiteral> constraint(std::move(body));
    constraint.fromQuery = true;
    Constraints.push_back(std::move(constraint));
}

// The comparison that holds exactly when `code`'s does not.
unsigned oppositeComparison(unsigned code) {
    switch (code) {
        case BUILTIN_EQ: return BUILTIN_NE;
        case BUILTIN_NE: return BUILTIN_EQ;
        case BUILTIN_LT: return BUILTIN_GE;
        case BUILTIN_GT: return BUILTIN_LE;
        case BUILTIN_LE: return BUILTIN_GT;
        default: return BUILTIN_LT;
    }
}

// Whether a ground "#int", "#succ", "+" or "*" atom holds. The parser keeps
// every integer within 0..#maxint, so only the arithmetic itself is left to
// test; a symbolic constant has no arithmetic value.
bool groundArithmeticHolds(ATOM const& atom) {
    TERMS const& args = ArgumentsOf(atom);
    long long value[3] = {0, 0, 0};
    for (std::size_t i = 0; i < args.size() && i < 3; ++i) {
        if (!args[i].isInteger()) return false;
        value[i] = args[i].intValue();
    }
    switch (atom.getPredicate()) {
        case BUILTIN_INT: return true;
        case BUILTIN_SUCC: return value[0] + 1 == value[1];
        case BUILTIN_PLUS: return value[0] + value[1] == value[2];
        default: return value[0] * value[1] == value[2];
    }
}

// The constraint that ground query literal `literal` must hold: its
// complement as the one body literal. A built-in cannot be negated, so a
// comparison is required through the opposite comparison, and an
// arithmetic built-in is decided here: nothing when it holds, a constraint
// with an empty body (violated whatever the answer set) when it does not.
void requireQueryLiteral(NonGroundLiteral const& literal) {
    NonGroundBody complement;
    if (IsComparison(literal.atom)) {
        complement.add(NonGroundLiteral(BuiltinAtom(oppositeComparison(literal.atom.getPredicate()),
                                                    ArgumentsOf(literal.atom).toVector()),
                                        false));
    } else if (IsBuiltin(literal.atom)) {
        if (groundArithmeticHolds(literal.atom)) return;
    } else {
        complement.add(NonGroundLiteral(literal.atom, !literal.negative));
    }
    addQueryConstraint(std::move(complement));
}

}  // namespace

void newQuery(std::unique_ptr<ParsedBody> query) {
    StatementEnd end;
    if (query->refused) return;  // the refused aggregate was reported
    // The query is read as plain literals; an aggregate there has no
    // arguments to answer with.
    if (ContainsAggregate(query->literals)) return ReportParseError("Aggregates are not allowed in queries");
    auto body = std::make_unique<NonGroundBody>(std::move(query->literals));
    if (Query) std::cout << "Query " << *body << " replaces " << *Query << "." << std::endl;
    if (!isSafe(*body))
        ReportParseError("Query is not safe");
    else if (LocalVariables.count > MaxVariablesPerStatement)
        ReportParseError("Query contains too many variables");
    Query = std::move(body);
}

bool HandleQuery() {
    if (!Query) {
        if (OptionFrontend != FRONTEND_BRAVE && OptionFrontend != FRONTEND_CAUTIOUS) return true;
        std::cerr << "No query supplied. Cannot continue." << std::endl;
        return false;
    }
    int highestVariable = -1;
    for (NonGroundLiteral const& literal : *Query)
        for (TERM const& t : ArgumentsOf(literal.atom))
            if (t.isVariable()) highestVariable = std::max(highestVariable, static_cast<int>(t.index));
    IsQueryGround = highestVariable < 0;

    if (OptionFrontend == FRONTEND_CAUTIOUS && IsQueryGround) {
        addQueryConstraint(*Query);
        return true;
    }
    if (OptionFrontend != FRONTEND_CAUTIOUS) {
        if (OptionFrontend != FRONTEND_BRAVE && !IsQueryGround) {
            std::cerr << "Non-ground queries are only supported with brave and cautious reasoning." << std::endl;
            return false;
        }
        for (NonGroundLiteral const& literal : *Query)
            if (!hasVariable(literal)) requireQueryLiteral(literal);
        if (IsQueryGround) return true;
    }

    std::vector<TERM> answer;
    for (int v = 0; v <= highestVariable; ++v) answer.push_back(TERM::variable(static_cast<unsigned>(v)));
    ATOM head("#query", &answer, PREDICATE_NAMES::TYPE_IDB);
    IDB.emplace_back(std::make_unique<TDISJUNCTION<ATOM>>(1, std::move(head)),
                     std::make_unique<NonGroundBody>(*Query));
    return true;
}
