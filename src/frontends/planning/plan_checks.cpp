/*
 * Checks each parsed statement or declaration against the names declared so far and appends a
 * record for it. processDecl also enters the declared name, so a check in a later call, such as
 * whether a head is a fluent, depends on the declarations having been processed first. Both
 * functions read the parser state `init` and `declType`, which the caller must set before the
 * call.
 */
#include "frontends/planning/plan_checks.h"

#include "core/options.h"
#include "frontends/planning/plan_tables.h"
#include "language/parse_error.h"
#include "language/parser_state.h"

namespace {

// A parameter counts as a variable when its first character is an ASCII capital letter; an empty
// string never counts.
bool startsUpper(std::string const& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

}  // namespace

void planError(std::string const& message) { ReportParseError(message); }

void processRule(KATOM const* head, KLITERALS const* ifs, KLITERALS const* afters, bool executable) {
    // Each check here only reports: the function goes on and the record is stored even after an
    // error.
    if (!head && !ifs && !afters) planError("Empty rules not allowed");
    if (init && afters) planError("No dynamic rules allowed in initial section");
    // Executable and total statements may have an action as head, so only a caused statement's
    // head must be a declared fluent.
    if (head && !executable && !isFluentName(head->name)) planError("Only fluents can be caused");
    KRULE rule;
    rule.initial = init;
    rule.executable = executable;
    if (head) rule.head = *head;
    if (ifs) rule.ifPart = *ifs;
    if (afters) rule.afterPart = *afters;
    krules.push_back(std::move(rule));
}

void processDecl(KATOM const& atom, KLITERALS const* requires_, std::optional<std::string> const& costs,
                 KLITERALS const* where) {
    // declType 1 is the fluents section and 0 the actions section, as the choice of table below
    // shows.
    if (costs && declType == 1) planError("Costs not allowed for fluents");
    if (atom.params)
        for (std::string const& parameter : *atom.params)
            if (!startsUpper(parameter)) planError("Only variables allowed in action/fluent declaration");
    // This runs before the name is added below, so a name declared twice, or as both a fluent and
    // an action, is reported.
    if (isFluentName(atom.name) || isActionName(atom.name)) planError("Action/Fluent name already in use");
    unsigned parameters = atom.params ? static_cast<unsigned>(atom.params->size()) : 0;
    PREDICATE_NAMES& table = declType == 1 ? fluents : actions;
    // The extra argument is the time argument that each action and fluent atom gets; for example,
    // move(X,Y) is entered with arity 3.
    table.add(atom.name.c_str(), parameters + 1, PREDICATE_NAMES::TYPE_IDB);
    if (declType == 0 && parameters > maxActionArity) maxActionArity = parameters;
    KRULE rule;
    // Only an action declaration under language C belongs to the dynamic part; every other
    // declaration is initial.
    rule.initial = !(OptionFrontend == FRONTEND_PLANNING_C && declType == 0);
    rule.executable = true;
    rule.declaration = true;
    rule.costs = costs;
    rule.head = atom;
    if (requires_) rule.ifPart = *requires_;
    if (where) rule.afterPart = *where;
    declarations.push_back(std::move(rule));
}
