#include "frontends/sql/translation.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <utility>

#include "core/atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "frontends/sql/correlations.h"
#include "frontends/sql/sql_errors.h"
#include "frontends/sql/statement_steps.h"
#include "language/builtin_atoms.h"
#include "language/parser_state.h"
#include "language/statement_builders.h"

namespace sql {

std::map<std::string, std::vector<std::string>> sql_schemata;
std::vector<std::string> querynames;
NameSpace predicate_names{"sql2kd__intern", 0};
std::string SQL_Interesting_Predicate;

namespace {

// A WITH element in scope: its name, the predicate its query defines, and
// what it hides of a declared relation of the same name until it goes out
// of scope.
struct WithElement {
    std::string name;
    std::string predicate;
    std::vector<std::string> columns;
    bool hidesDeclaration = false;
    std::vector<std::string> hiddenAttributes;  // the declared attribute list it replaces
    std::vector<std::multimap<std::string, std::string>::iterator> affiliations;  // the pairs it added
};

std::vector<WithElement> with_elements;  // in scope, innermost last
std::vector<std::size_t> with_clauses;   // per open WITH clause, the number of elements in scope before it
// The WITH predicates are numbered over the whole run: files answer into
// the same statement predicates, but their WITH elements stay apart.
NameSpace with_predicate_names{"sql2kd__with", 0};

TERM termOf(Binding const& binding) {
    return binding.is_variable ? TERM::variable(binding.number) : TERM::constant(binding.text);
}

// The state of one SELECT block.
void resetQuerySpecification() {
    head_arguments.clear();
    current_comparisons.clear();
    correlations_reverse.clear();
    correlations.clear();
    current_bindings.clear();
    variable_names.counter = 0;
}

void releaseAll() {
    resetQuerySpecification();
    with_elements.clear();
    with_clauses.clear();
    sql_schemata.clear();
    querynames.clear();
    attribute_affiliations.clear();
    predicate_names.counter = 0;
}

}  // namespace

void ResetTranslation() {
    dropStatementSteps();
    releaseAll();
    with_predicate_names.counter = 0;
    SQL_Interesting_Predicate.clear();
}

namespace {

WithElement const* withElementOf(std::string const& relation) {
    for (auto element = with_elements.rbegin(); element != with_elements.rend(); ++element)
        if (element->name == relation) return &*element;
    return nullptr;
}

// The arguments of the body atom of one correlation: the bindings of its
// relation's attributes, a variable of its own for each attribute
// referenced nowhere.
std::vector<TERM> argumentsOf(std::string const& correlation, std::string const& relation) {
    std::vector<std::string> const& attributes = sql_schemata[relation];
    std::vector<TERM> arguments;
    arguments.reserve(attributes.size());
    for (std::string const& attribute : attributes) {
        Binding const* binding = current_bindings.lookup(correlation, attribute);
        arguments.push_back(binding ? termOf(*binding) : TERM::variable(variable_names.counter++));
    }
    return arguments;
}

// Unification merges variables and leaves gaps in their numbering, while the
// grounder keeps one substitution slot per number: the variables are
// renumbered 0, 1, ... in the order of their old numbers. A rule that needs
// more variables than a statement may have is refused.
void numberCompactly(std::vector<std::vector<TERM>*> const& termLists) {
    std::set<int> used;
    for (std::vector<TERM> const* terms : termLists)
        for (TERM const& term : *terms)
            if (term.isVariable()) used.insert(term.index);
    if (used.size() > MaxVariablesPerStatement) {
        SQLParseError();
        std::cerr << "Error: Query specifications needing more than " << MaxVariablesPerStatement
                  << " variables not supported yet.\n";
        SQLExit(4);
    }
    std::map<int, int> renumbered;
    for (int number : used) renumbered.emplace(number, int(renumbered.size()));
    for (std::vector<TERM>* terms : termLists)
        for (TERM& term : *terms)
            if (term.isVariable()) term = TERM::variable(renumbered.at(term.index));
}

// The WITH element whose query is being translated must have as many
// columns as its select list; otherwise its atoms would clash in arity.
void checkWithColumns(std::string const& head, std::size_t selected) {
    for (WithElement const& element : with_elements) {
        if (element.predicate != head || element.columns.size() == selected) continue;
        SQLParseError();
        if (element.columns.empty()) {
            std::cerr << "Error: WITH elements without a column list are not supported yet.\n";
            SQLExit(4);
        }
        std::cerr << "Error: WITH element " << element.name << " has " << element.columns.size()
                  << " columns, but its query selects " << selected << ".\n";
        SQLExit(1);
    }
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

void beginWithClause() { with_clauses.push_back(with_elements.size()); }

void beginWithElement(std::string const& name, std::vector<std::string> const& columns) {
    WithElement element;
    element.name = name;
    element.predicate = with_predicate_names.get() + "_" + name;
    element.columns = columns;
    if (auto declared = sql_schemata.find(name); declared != sql_schemata.end()) {
        element.hidesDeclaration = true;
        element.hiddenAttributes = declared->second;
    }
    sql_schemata[name] = columns;
    for (std::string const& column : columns) element.affiliations.push_back(attribute_affiliations.emplace(column, name));
    querynames.push_back(element.predicate);
    with_elements.push_back(std::move(element));
}

void endWithElement() { querynames.pop_back(); }

void endWithQuery() {
    std::size_t const outer = with_clauses.back();
    with_clauses.pop_back();
    while (with_elements.size() > outer) {
        WithElement const& element = with_elements.back();
        for (auto affiliation : element.affiliations) attribute_affiliations.erase(affiliation);
        if (element.hidesDeclaration)
            sql_schemata[element.name] = element.hiddenAttributes;
        else
            sql_schemata.erase(element.name);
        with_elements.pop_back();
    }
}

std::string const& predicateOf(std::string const& relation) {
    WithElement const* element = withElementOf(relation);
    return element ? element->predicate : relation;
}

bool hiddenByWith(std::string const& relation, std::string const& attribute) {
    WithElement const* element = withElementOf(relation);
    return element && std::find(element->columns.begin(), element->columns.end(), attribute) == element->columns.end();
}

void endQueryStatement() { querynames.push_back(predicate_names.get()); }

void endQuerySpecification(SelectList const& selectList, SqlTree& where) {
    processSelectList(selectList);
    conditions_proc(where);
    integrate_rules(querynames.back());
    resetQuerySpecification();
}

void integrate_rules(std::string const& name) {
    checkWithColumns(name, head_arguments.size());
    std::vector<TERM> headArguments;
    headArguments.reserve(head_arguments.size());
    for (Binding const* binding : head_arguments) headArguments.push_back(termOf(*binding));

    // Every relation of the FROM clause takes part in the join, also one
    // that nothing refers to: a product with an empty relation is empty.
    std::vector<std::pair<std::string, std::vector<TERM>>> atoms;
    for (auto const& [correlation, relation] : correlations)
        atoms.emplace_back(predicateOf(relation), argumentsOf(correlation, relation));
    std::vector<std::vector<TERM>> comparisonArguments;
    for (Comparison const& comparison : current_comparisons)
        comparisonArguments.push_back({termOf(*comparison.left), termOf(*comparison.right)});

    std::vector<std::vector<TERM>*> termLists{&headArguments};
    for (auto& atom : atoms) termLists.push_back(&atom.second);
    for (auto& arguments : comparisonArguments) termLists.push_back(&arguments);
    numberCompactly(termLists);

    // Registered without a type and stored as a parsed rule is: a head
    // predicate that already has facts becomes rule-defined with its facts
    // kept, instead of clashing with them.
    auto head = std::make_unique<TDISJUNCTION<ATOM>>();
    head->emplace_back(name.c_str(), &headArguments, PREDICATE_NAMES::TYPE_UNKNOWN);

    auto body = std::make_unique<TCONJUNCTION<TLITERAL<ATOM>>>();
    for (auto const& [predicate, arguments] : atoms)
        body->add(TLITERAL<ATOM>(ATOM(predicate.c_str(), &arguments, PREDICATE_NAMES::TYPE_UNKNOWN), false));
    // The comparison codes are those of the built-in comparisons.
    for (std::size_t i = 0; i < current_comparisons.size(); ++i)
        body->add(TLITERAL<ATOM>(BuiltinAtom(unsigned(current_comparisons[i].op), comparisonArguments[i]), false));
    newRule(TRULE<ATOM, TLITERAL<ATOM>>(std::move(head), std::move(body)));
}

}  // namespace sql
