#include "frontends/diagnosis/diagnosis_input.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "core/options.h"
#include "core/program.h"
#include "core/user_error.h"
#include "frontends/diagnosis/diag_scanner.h"
#include "language/parse_error.h"
#include "language/parser_state.h"

std::vector<WEIGHTEDATOM> diagH;
std::vector<TLITERAL<ATOM>> diagO;
bool diagParseLiterals = false;

void ResetDiagnosisInput() {
    diagH.clear();
    diagO.clear();
    diagParseLiterals = false;
}

namespace {

// Mode 3 of FDiag: "-FDmincost", the only mode in which hypotheses carry
// weights.
constexpr int MinimumCostMode = 3;

// A weight that does not fit the chosen mode makes the whole problem
// meaningless: the run ends here, as an error of the input. The message
// names the line of the statement's full stop: the parser may already have
// read on to the next token, lines further down.
[[noreturn]] void refuseWeightMode(char const* message, unsigned line) {
    std::cout.flush();
    parser_line = line;
    yyerror(message);
    EndOnUserError(1);
}

}  // namespace

// Every error of these files is counted: a statement skipped, or a stray
// "-" dropped from "-light" or "p(-5)", would leave the run answering a
// different problem from the one written.
void diagyyerror(char const* message) { ReportParseError(message); }

void setAtomIDB(ATOM const& atom) {
    PREDICATE_NAMES::TYPE& type = ATOM::Predicates.types[atom.getPredicate()];
    if (type == PREDICATE_NAMES::TYPE_IDB) return;
    PREDICATE_NAMES::TYPE const before = type;
    type = PREDICATE_NAMES::TYPE_IDB;
    if (before == PREDICATE_NAMES::TYPE_UNKNOWN || atom.getPredicate() >= EDB.size()) return;
    ATOMSET& facts = EDB[atom.getPredicate()];
    for (ATOM const& fact : facts) IDB.emplace_back(std::make_unique<TDISJUNCTION<ATOM>>(1, fact), nullptr);
    facts.clear();
}

void ParseDiagnosisFile(std::FILE* input, bool observations) {
    diagParseLiterals = observations;
    diagyyin = input;
    diagyyrestart(input);
    diagyyparse();  // a syntax error has been reported and counted
    diagyylex_destroy();
}

void DiagnosisStatement(TLITERAL<ATOM> literal, unsigned line) {
    if (diagParseLiterals) {
        diagO.push_back(std::move(literal));
        return;
    }
    if (FDiag == MinimumCostMode) refuseWeightMode("-FDmincost selected but unweighted hypothesis encountered.", line);
    diagH.emplace_back(std::move(literal.atom), 0u);
}

void DiagnosisWeightedStatement(TLITERAL<ATOM> literal, unsigned line, char const* weight) {
    if (diagParseLiterals) {
        diagyyerror("Weights are not allowed in observations");
        return;
    }
    if (FDiag != MinimumCostMode) refuseWeightMode("-FD selected but weighted hypothesis encountered. ", line);
    // At most nine digits: the value fits an unsigned.
    unsigned long const value = std::strtoul(weight, nullptr, 10);
    if (value > MaxHypothesisWeight) {
        diagyyerror(("hypothesis weight " + std::string(weight) + " is too large (at most " +
                         std::to_string(MaxHypothesisWeight) + ")").c_str());
        return;
    }
    diagH.emplace_back(std::move(literal.atom), static_cast<unsigned>(value));
}

ATOM DiagnosisAtom(char const* name, std::vector<TERM> const* arguments) {
    ATOM atom(name, arguments, PREDICATE_NAMES::TYPE_UNKNOWN);
    setAtomIDB(atom);
    return atom;
}

TERM DiagnosisNumber(char const* digits) {
    int const value = static_cast<int>(std::strtol(digits, nullptr, 10));
    if (value > MaxIntegerSeen) MaxIntegerSeen = value;
    return TERM::integer(value);
}
