/*
 * Rewrites each aggregate of a statement's body so that it ranges over one atom of a hidden
 * predicate instead of its written conjunction. standardizeBody first checks the aggregated terms
 * across all aggregates. For each aggregate that passes, buildAuxRuleBody sorts the conjunction
 * through SortedBody and adds binders taken from the enclosing body. buildAuxAtom then spells the
 * predicate's name with identToToken, and the new rule is stored once per name. The conjunction is
 * replaced by the auxiliary atom, while writtenSet keeps the original text for messages. The
 * global LocalVariables is copied at the start and restored before each stored rule and at the
 * end.
 */
#include "language/aggregate_rewriting.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/written_names.h"
#include "language/aggregate_atoms.h"
#include "language/literal_roles.h"
#include "language/parse_error.h"
#include "language/statement_builders.h"

namespace {

bool contains(std::vector<TERM> const& terms, TERM const& t) {
    return std::find(terms.begin(), terms.end(), t) != terms.end();
}

// The first literal of `body` that binds `variable`, or null.
NonGroundLiteral const* firstBinder(NonGroundBody const& body, TERM const& variable) {
    // Body order decides which binder is returned, so buildAuxRuleBody always copies the earliest
    // positive ordinary or arithmetic literal that has the variable as an argument.
    for (NonGroundLiteral const& literal : body)
        if (IsBindingLiteral(literal) && HasArgument(literal.atom, variable)) return &literal;
    return nullptr;
}

bool boundIn(NonGroundBody const& body, TERM const& variable) { return firstBinder(body, variable) != nullptr; }

// The statement's variable names by number; "_" for the anonymous ones.
VARIABLE_NAMES variableNames(LOCAL_VARIABLES const& variables) {
    // Numbers with no entry stay "_", and names whose number is at or beyond count are dropped.
    // Example: count 3 and names {X:0, Y:2} give {"X","_","Y"}.
    VARIABLE_NAMES names(variables.count, "_");
    for (auto const& [name, number] : variables.names)
        if (number < names.size()) names[number] = name;
    return names;
}

// "{A : q(A,Y), not r(Y)}": the set of an aggregate as the user wrote it,
// for messages once its conjunction is replaced by an auxiliary atom.
std::string writtenSet(std::vector<TERM> const& variables, NonGroundBody const& conjunction,
                       VARIABLE_NAMES const& names) {
    std::ostringstream out;
    out << '{';
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (i) out << ',';
        PrintWrittenTerm(out, variables[i], &names);
    }
    out << " : ";
    // The written order and signs are kept here, unlike in the sorted auxiliary body.
    for (auto literal = conjunction.begin(); literal != conjunction.end(); ++literal) {
        if (literal != conjunction.begin()) out << ", ";
        if (literal->negative) out << "not ";
        PrintWrittenAtom(out, literal->atom, &names);
    }
    out << '}';
    return out.str();
}

// The literals of an auxiliary body kept sorted (positives, then negatives,
// each in atom order) and without duplicates, so that equal conjunctions
// spell equal names.
class SortedBody {
public:
    void insert(NonGroundLiteral const& literal) {
        std::vector<NonGroundLiteral>& part = literal.negative ? negatives_ : positives_;
        // The comparator looks only at atoms, and the sign has already chosen the vector. So
        // inserting "p(X)" twice keeps one copy, while "p(X)" and "not p(X)" both stay.
        auto at = std::lower_bound(part.begin(), part.end(), literal,
                                   [](NonGroundLiteral const& a, NonGroundLiteral const& b) { return a.atom < b.atom; });
        if (at != part.end() && at->atom == literal.atom) return;
        part.insert(at, literal);
    }

    NonGroundBody body() const {
        NonGroundBody result;
        // Positives come before negatives in both the rule body and the name, so the same
        // conjunction written in another order spells the same name.
        for (NonGroundLiteral const& literal : positives_) result.add(literal);
        for (NonGroundLiteral const& literal : negatives_) result.add(literal);
        return result;
    }

private:
    std::vector<NonGroundLiteral> positives_;  // in atom order
    std::vector<NonGroundLiteral> negatives_;  // in atom order
};

// The conjunction sorted; nothing (reported) when a variable of one of its
// non-binding literals is bound neither in the enclosing body nor in it.
std::optional<SortedBody> sortedConjunction(NonGroundBody const& body, NonGroundBody const& conjunction) {
    SortedBody sorted;
    for (NonGroundLiteral const& literal : conjunction) {
        // Only non-binding literals (negated literals, comparisons and non-assigning aggregates)
        // need their variables bound elsewhere. Example: "not r(Y)" is refused when no positive
        // ordinary literal of the body or the conjunction has Y.
        if (IsNonBindingLiteral(literal)) {
            for (TERM const& t : ArgumentsOf(literal.atom)) {
                // boundIn looks at the whole conjunction, so a binder written after the literal
                // still counts.
                if (t.isVariable() && !boundIn(body, t) && !boundIn(conjunction, t)) {
                    ReportParseError("Aggregate conjunction is not safe");
                    return std::nullopt;
                }
            }
        }
        sorted.insert(literal);
    }
    return sorted;
}

// Whether the conjunction is a single literal over the aggregated terms
// only: the grounder matches it as it is.
bool isSimpleConjunction(NonGroundBody const& auxBody, std::vector<TERM> const& aggregated) {
    // Example: in "#count{X : p(X)}" the only variable is aggregated, so no rule is made;
    // "#count{X : p(X,Y)}" has Y and is rewritten. Constants never prevent the simple case.
    if (auxBody.size() != 1) return false;
    for (TERM const& t : ArgumentsOf(auxBody[0].atom))
        if (t.isVariable() && !contains(aggregated, t)) return false;
    return true;
}

}  // namespace

bool freeVarsToBeAggregatedOver(AGGREGATEATOM const& aggregate, NonGroundBody const& body) {
    AGGREGATEFUNCTION const* function = aggregate.getFunction();
    // An aggregate without a function has no aggregated terms to check.
    if (!function) return true;
    // Each term must appear in some conjunction literal. Outside the conjunction it must appear
    // neither as an argument of a non-aggregate literal nor as a guard of any aggregate, this one
    // included. So "#count{X : p(X)} = X" fails.
    for (TERM const& t : function->variables) {
        bool inConjunction = false;
        for (NonGroundLiteral const& literal : function->conjunction)
            inConjunction = inConjunction || HasArgument(literal.atom, t);
        if (!inConjunction) return false;
        for (NonGroundLiteral const& literal : body) {
            AGGREGATEATOM const* other = literal.atom.getAggregate();
            // Other aggregates are checked only by their guards; a term used in another
            // aggregate's set is caught by standardizeBody instead.
            if (literal.atom.isAggregate()) {
                if (other && (other->lower.term == t || other->upper.term == t)) return false;
            } else if (HasArgument(literal.atom, t)) {
                return false;
            }
        }
    }
    return true;
}

std::pair<NonGroundBody, bool> initAuxRuleBodyWithAggregateConjunction(NonGroundBody const& body,
                                                                       NonGroundBody const& conjunction) {
    std::optional<SortedBody> sorted = sortedConjunction(body, conjunction);
    if (!sorted) return {NonGroundBody(), false};
    return {sorted->body(), true};
}

std::pair<NonGroundBody, bool> buildAuxRuleBody(NonGroundBody const& body, NonGroundBody const& conjunction) {
    auto [initial, ok] = initAuxRuleBodyWithAggregateConjunction(body, conjunction);
    if (!ok) return {NonGroundBody(), false};
    SortedBody sorted;
    for (NonGroundLiteral const& literal : initial) sorted.insert(literal);
    for (NonGroundLiteral const& literal : initial) {
        if (!IsNonBindingLiteral(literal)) continue;
        // The snapshot is retaken for each literal, so a binder added for an earlier literal
        // already binds the variables of later ones.
        NonGroundBody const current = sorted.body();
        std::vector<TERM> unbound;
        for (TERM const& t : ArgumentsOf(literal.atom))
            if (t.isVariable() && !boundIn(current, t) && !contains(unbound, t)) unbound.push_back(t);
        for (TERM const& t : unbound)
            if (NonGroundLiteral const* binder = firstBinder(body, t)) sorted.insert(*binder);
    }
    return {sorted.body(), true};
}

// Example: constant index 4 appends "$4", integer 7 appends "#7", and a variable appends "_" and
// its number. Any other kind appends nothing.
void identToToken(TERM const* term, std::string& text, LOCAL_VARIABLES& numbering) {
    switch (term->kind) {
    case TERM::STRING:
        text += "$" + std::to_string(term->index);
        break;
    case TERM::INTEGER:
        text += "#" + std::to_string(term->intValue());
        break;
    case TERM::VARIABLE:
        // The key is the statement's variable index, so one variable spells the same number
        // wherever it occurs in the name. Numbers start at 0 in first-met order, which makes
        // renamed but equal conjunctions spell equal names.
        text += "_" + std::to_string(numbering.number(std::to_string(term->index)));
        break;
    default:
        break;
    }
}

bool buildAuxAtom(AGGREGATEATOM const& aggregate, NonGroundBody const& body, NonGroundBody const& auxBody,
                  ATOM& result) {
    AGGREGATEFUNCTION const& function = *aggregate.getFunction();
    // A term is shared when a non-aggregate literal of the enclosing body has it as an argument
    // (negated and comparison literals included), or when it is the lower guard of an assigning
    // aggregate.
    auto const sharedWithBody = [&body](TERM const& t) {
        for (NonGroundLiteral const& literal : body) {
            if (!literal.atom.isAggregate()) {
                if (HasArgument(literal.atom, t)) return true;
            } else if (IsAssigningAggregate(literal.atom) && literal.atom.getAggregate()->lower.term == t) {
                return true;
            }
        }
        return false;
    };
    std::vector<TERM> arguments;
    // Only variables written in the conjunction can become arguments; binders copied from the body
    // add none. Example: "#count{X : p(X,Y), q(Y,Z)}" in a body with r(Z) gives arguments (Z, X),
    // and Y stays local.
    for (NonGroundLiteral const& literal : function.conjunction)
        for (TERM const& t : ArgumentsOf(literal.atom))
            if (t.isVariable() && !contains(function.variables, t) && !contains(arguments, t) && sharedWithBody(t))
                arguments.push_back(t);
    arguments.insert(arguments.end(), function.variables.begin(), function.variables.end());

    LOCAL_VARIABLES numbering;
    // Continuing that example with p's atoms sorting first, the name is "aux#_0_1~P_1_2~Q_2_0|2",
    // where P and Q are the predicates' indices. A negated literal puts "!" before its "~".
    std::string name = "aux#";
    for (TERM const& t : arguments) identToToken(&t, name, numbering);
    for (NonGroundLiteral const& literal : auxBody) {
        if (literal.negative) name += "!";
        name += "~" + std::to_string(literal.atom.getPredicate());
        for (TERM const& t : ArgumentsOf(literal.atom)) identToToken(&t, name, numbering);
    }
    // The argument count ends the name, so two atoms with equal names have equal arity.
    name += "|" + std::to_string(arguments.size());

    // The lookup runs before the ATOM is built from the name. A conjunction already seen gives
    // false here, so its rule is not stored again.
    bool const isNew = !ATOM::Predicates.find(name.c_str()).second;
    result = ATOM(name.c_str(), &arguments, PREDICATE_NAMES::TYPE_IDB);
    return isNew;
}

void standardizeBody(NonGroundBody& body) {
    if (!ContainsAggregate(body)) return;
    std::vector<TERM> aggregated;
    // In the first pass, a term aggregated by two aggregates, as in "#count{X : p(X)}" and "#sum{X
    // : q(X)}", is reported once.
    for (NonGroundLiteral const& literal : body) {
        AGGREGATEATOM const* aggregate = literal.atom.getAggregate();
        if (!aggregate || !aggregate->getFunction()) continue;
        for (TERM const& t : aggregate->getFunction()->variables) {
            if (contains(aggregated, t))
                ReportParseError("Variables to be aggregated over can not be used in a different aggregate atom");
            else
                aggregated.push_back(t);
        }
    }

    // Restoring this copy before each newRule call and at the end keeps every auxiliary rule and
    // the caller on the statement's variable numbers.
    LOCAL_VARIABLES const statement = LocalVariables;
    auto const names = std::make_shared<VARIABLE_NAMES const>(variableNames(statement));
    for (std::size_t i = 0; i < body.size(); ++i) {
        AGGREGATEATOM* aggregate = body[i].atom.getAggregate();
        if (!aggregate || !aggregate->getFunction()) continue;
        AGGREGATEFUNCTION& function = *aggregate->getFunction();
        // The names are set before the checks, so an aggregate refused below can still be printed
        // with its variables' names.
        function.variableNames = names;
        if (!freeVarsToBeAggregatedOver(*aggregate, body)) {
            ReportParseError("Variables to be aggregated over must be free");
            // A refused aggregate keeps its conjunction as written and gets no auxiliary rule.
            continue;
        }
        // The conjunction is copied because it is cleared and refilled below, while
        // buildAuxRuleBody and writtenSet need the original.
        NonGroundBody const conjunction = function.conjunction;
        // A term aggregated in another aggregate must not occur in this conjunction either; the
        // break reports it at most once per term.
        for (TERM const& t : aggregated) {
            if (contains(function.variables, t)) continue;
            for (NonGroundLiteral const& literal : conjunction) {
                if (HasArgument(literal.atom, t)) {
                    ReportParseError("Variables to be aggregated over can not be used in a different aggregate atom");
                    break;
                }
            }
        }
        auto [auxBody, ok] = buildAuxRuleBody(body, conjunction);
        if (!ok || isSimpleConjunction(auxBody, function.variables)) continue;

        ATOM auxAtom;
        // When the predicate already exists, its earlier rule serves this aggregate too, and only
        // the conjunction is replaced.
        if (buildAuxAtom(*aggregate, body, auxBody, auxAtom)) {
            // The auxiliary rule is checked against the enclosing statement's
            // variables, whose numbers it uses.
            LocalVariables = statement;
            newRule(NonGroundRule(std::make_unique<TDISJUNCTION<ATOM>>(1, auxAtom),
                                  std::make_unique<NonGroundBody>(std::move(auxBody))));
        }
        function.writtenSet = std::make_shared<std::string const>(writtenSet(function.variables, conjunction, *names));
        function.conjunction.clear();
        function.conjunction.add(NonGroundLiteral(auxAtom, false));
    }
    // LocalVariables is restored even when no rule was stored.
    LocalVariables = statement;
}
