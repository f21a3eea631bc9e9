#include "frontends/sql/translation.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "core/atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "frontends/sql/correlations.h"
#include "frontends/sql/sql_errors.h"
#include "language/parser_state.h"
#include "language/statement_builders.h"

namespace sql {

std::map<std::string, std::vector<std::string>> sql_schemata;
std::vector<std::string> querynames;
NameSpace predicate_names{"sql2kd__intern", 0};
std::string SQL_Interesting_Predicate;

namespace {

TERM termOf(Binding const& binding) {
    return binding.is_variable ? TERM::variable(binding.number) : TERM::constant(binding.text);
}

// The state of one SELECT block.
void resetQuerySpecification() {
    head_arguments.clear();
    correlations_reverse.clear();
    correlations.clear();
    current_bindings.clear();
    variable_names.counter = 0;
}

void releaseAll() {
    resetQuerySpecification();
    sql_schemata.clear();
    querynames.clear();
    attribute_affiliations.clear();
    predicate_names.counter = 0;
}

// The body atom of one correlation: the bindings of its relation's
// attributes, a variable of its own for each attribute referenced nowhere.
void integrate_correlation(std::string const& correlation, TCONJUNCTION<TLITERAL<ATOM>>& body) {
    std::string const& relation = correlations.at(correlation);
    std::vector<std::string> const& attributes = sql_schemata[relation];
    std::vector<TERM> arguments;
    arguments.reserve(attributes.size());
    for (std::string const& attribute : attributes) {
        Binding const* binding = current_bindings.lookup(correlation, attribute);
        arguments.push_back(binding ? termOf(*binding) : TERM::variable(variable_names.counter++));
    }
    body.add(TLITERAL<ATOM>(ATOM(relation.c_str(), &arguments, PREDICATE_NAMES::TYPE_UNKNOWN), false));
}

// The grounder keeps one substitution slot per variable number of a rule.
void checkVariableNumbers(std::vector<TERM> const& head, TCONJUNCTION<TLITERAL<ATOM>> const& body) {
    auto tooHigh = [](TERM const& term) { return term.isVariable() && term.index >= int(MaxVariablesPerStatement); };
    bool refused = std::any_of(head.begin(), head.end(), tooHigh);
    for (TLITERAL<ATOM> const& literal : body)
        if (std::vector<TERM> const* arguments = literal.atom.getParams())
            refused = refused || std::any_of(arguments->begin(), arguments->end(), tooHigh);
    if (!refused) return;
    SQLParseError();
    std::cerr << "Error: Query specifications needing more than " << MaxVariablesPerStatement
              << " variables not supported yet.\n";
    SQLExit(4);
}

}  // namespace

void startFile() {
    releaseAll();
    querynames.push_back(predicate_names.get());
    SQL_Interesting_Predicate = querynames.back();
}

void endFile() { releaseAll(); }

void declareRelation(std::string const& relation, std::vector<std::string> const& attributes) {
    sql_schemata[relation] = attributes;
    for (std::string const& attribute : attributes) attribute_affiliations.emplace(attribute, relation);
}

void beginWithElement(std::string const& name, std::vector<std::string> const& columns) {
    querynames.push_back(name);
    declareRelation(name, columns);
}

void endWithElement() { querynames.pop_back(); }

void endQueryStatement() { querynames.push_back(predicate_names.get()); }

void endQuerySpecification(SelectList const& selectList, SqlTree& where) {
    processSelectList(selectList);
    conditions_proc(where);
    integrate_rules(querynames.back());
    resetQuerySpecification();
}

void integrate_rules(std::string const& name) {
    std::vector<TERM> headArguments;
    headArguments.reserve(head_arguments.size());
    for (Binding const* binding : head_arguments) headArguments.push_back(termOf(*binding));

    // Registered without a type and stored as a parsed rule is: a head
    // predicate that already has facts (a WITH name that is also a relation
    // of the program) becomes rule-defined with its facts kept, instead of
    // clashing with them.
    auto head = std::make_unique<TDISJUNCTION<ATOM>>();
    head->emplace_back(name.c_str(), &headArguments, PREDICATE_NAMES::TYPE_UNKNOWN);

    TCONJUNCTION<TLITERAL<ATOM>> body;
    for (auto const& [correlation, attributes] : current_bindings.byCorrelation())
        if (!attributes.empty()) integrate_correlation(correlation, body);
    checkVariableNumbers(headArguments, body);
    newRule(TRULE<ATOM, TLITERAL<ATOM>>(std::move(head), std::make_unique<TCONJUNCTION<TLITERAL<ATOM>>>(body)));
}

}  // namespace sql
