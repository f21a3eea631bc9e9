// The translation of the whole action description, after parsing.
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/dependency_graph.h"
#include "core/gatom.h"
#include "core/options.h"
#include "core/program.h"
#include "core/internal_error.h"
#include "frontends/planning/concurrency_limits.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/plan_text.h"
#include "frontends/planning/planning.h"
#include "frontends/planning/reserved_atoms.h"
#include "language/nonground_types.h"
#include "language/parse_error.h"
#include "language/parser_state.h"
#include "language/safety.h"
#include "language/statement_builders.h"
#include "rewriting/projection.h"

namespace {

// Flushes standard output first so that the message follows everything already printed, then ends
// the run with status 1; it never returns.
[[noreturn]] void refuse(std::string const& message) {
    std::cout.flush();
    std::cerr << message << std::endl;
    SafeExit(1);
}

// ASCII upper case only; an argument that starts with one is read as a variable, both in cost
// texts and in goal arguments.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Refuses a background with weak constraints or aggregates, and fluent or action names that the
// background uses as predicates; an unstratified or disjunctive background only draws a warning.
// It runs first in PlanCallbackAfterParsing, before any generated rule is parsed, so the predicate
// table then holds only names interned while reading the input.
void checkBackground() {
    if (!WConstraints.empty()) refuse("Background knowledge must not contain weak constraints.");
    for (auto const& constraint : Constraints)
        for (NonGroundLiteral const& literal : constraint.body)
            if (literal.atom.getType() == PREDICATE_NAMES::TYPE_AGGREGATE || literal.atom.isAggregate())
                refuse("Background knowledge must not contain aggregates.");
    // Facts have no body and are skipped.
    for (NonGroundRule const& rule : IDB)
        if (rule.body)
            for (NonGroundLiteral const& literal : *rule.body)
                if (literal.atom.getType() == PREDICATE_NAMES::TYPE_AGGREGATE || literal.atom.isAggregate())
                    refuse("Background knowledge must not contain aggregates.");

    // The dependency graph covers the background rules alone, at predicate level; its components
    // decide the warning, which is printed at most once.
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const noConstraints;
    DEPGRAPH<ATOM> graph(IDB, noConstraints, DEPGRAPH_ALL_DEPENDENCIES | DEPGRAPH_PREDICATE_LEVEL);
    graph.computeSpecialEdges();
    for (unsigned c = 0; c < graph.getComponentCount(); ++c) {
        if (!graph.isStratifiedComponent(c) || graph.isDisjunctiveComponent(c)) {
            std::cerr << "Warning: Background knowledge is either unstratified or includes disjunction." << std::endl;
            break;
        }
    }

    // A name counts as used when it or its true-negated form "-name" is in the predicate table.
    auto usedByBackground = [](std::string const& name) {
        return ATOM::Predicates.find(name.c_str()).second || ATOM::Predicates.find(("-" + name).c_str()).second;
    };
    for (auto const& [name, index] : fluents.map)
        if (usedByBackground(name.c_str()))
            refuse("Predicate names used in the background knowledge can not be used as fluent names.");
    for (auto const& [name, index] : actions.map)
        if (usedByBackground(name.c_str()))
            refuse("Predicate names used in the background knowledge can not be used as action names.");
}

// Whether the executability conditions of the actions depend on each other
// in a cycle (an action executable only when another one is executed).
bool executabilityIsCyclic() {
    // Each positive action literal in the if-part of a statement about an action becomes a 0-ary
    // rule "$head :- $literal"; the "$" keeps these predicates apart from the user's. For "a if b"
    // and "b if a" this gives two rules whose predicates form one component of two members.
    std::vector<NonGroundRule> pairs;
    for (KRULE const& statement : krules) {
        if (!statement.head || !isActionName(statement.head->name) || !statement.ifPart) continue;
        for (KLITERAL const& literal : *statement.ifPart) {
            if (literal.naf || !isActionName(literal.atom.name)) continue;
            auto head = std::make_unique<TDISJUNCTION<ATOM>>();
            head->push_back(ATOM(("$" + statement.head->name).c_str(), nullptr, PREDICATE_NAMES::TYPE_IDB));
            auto body = std::make_unique<NonGroundBody>();
            body->add(NonGroundLiteral(ATOM(("$" + literal.atom.name).c_str(), nullptr, PREDICATE_NAMES::TYPE_IDB), false));
            pairs.emplace_back(std::move(head), std::move(body));
        }
    }
    // No action depends on another action, so no cycle is possible.
    if (pairs.empty()) return false;
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const noConstraints;
    DEPGRAPH<ATOM> graph(pairs, noConstraints, DEPGRAPH_PREDICATE_LEVEL);
    // A component with several members, or a single predicate depending on itself as in "a if a",
    // makes the conditions cyclic.
    for (unsigned c = 0; c < graph.getComponentCount(); ++c)
        if (graph.getComponentMembers(c).size() > 1 || graph.isCyclicComponent(c)) return true;
    return false;
}

void joinLiterals(std::ostream& out, KLITERALS const& literals) { printLiterals(out, literals); }

// The weak constraint and the defining rule of the costs of one action.
void translateCosts(KRULE const& declaration) {
    // The costs text is split at its first colon into weight and level; without a colon the level
    // is empty. For "C:2" the weight is "C" and the level "2".
    std::string const& costs = *declaration.costs;
    std::size_t colon = costs.find(':');
    std::string const weight = costs.substr(0, colon);
    std::string const level = colon == std::string::npos ? std::string() : costs.substr(colon + 1);
    KATOM const& action = *declaration.head;
    std::string parameters;
    if (action.params)
        for (std::string const& p : *action.params) parameters += p + ",";
    parameters += "T$";

    // The cost atom carries the action's parameters, the time variable T$, the level only when
    // some declaration names one, and the weight last; for a(X) with "C:2" it reads
    // "$costs_a(X,T$,2,C)".
    std::string costAtom = std::string(costsPrefix) + action.name + "(" + parameters;
    if (costLevelsUsed) costAtom += "," + level;
    costAtom += "," + weight + ")";

    std::ostringstream text;
    text << ":~ " << costAtom;
    // A weight or level given as a variable must be positive, by an extra comparison in the weak
    // constraint.
    if (!weight.empty() && isUpper(weight[0])) text << ", 0 < " << weight;
    if (!level.empty() && isUpper(level[0])) text << ", 0 < " << level;
    text << ". [" << costs << "]";
    bool ok = parseStringStream(text);

    // The costs or the after-part may use the next time T$1; the defining rule then binds it
    // through $nexttime.
    bool nextTime = costs.find("T$1") != std::string::npos;
    if (declaration.afterPart)
        for (KLITERAL const& literal : *declaration.afterPart)
            if (literal.atom.params)
                for (std::string const& p : *literal.atom.params)
                    if (p == "T$1") nextTime = true;
    // The cost atom holds wherever the action (true-negated when the declared head is) is executed
    // under the declaration's if- and after-parts.
    text << costAtom << " :- " << (action.negative ? "-" : "") << action.name << "(" << parameters << ")";
    if (declaration.ifPart) {
        text << ", ";
        joinLiterals(text, *declaration.ifPart);
    }
    if (declaration.afterPart) {
        text << ", ";
        joinLiterals(text, *declaration.afterPart);
    }
    if (nextTime) text << ", $nexttime(T$,T$1)";
    text << '.';
    if (ok) ok = parseStringStream(text);
    // A failure in either parse ends the run, showing the declaration as written.
    if (!ok) {
        std::ostringstream shown;
        shown << declaration;
        refuse("Error while translating declaration:\n   " + shown.str());
    }
}

// Executability conditions that depend on each other cyclically are not
// asked before an action is chosen; choosing an action whose condition
// fails makes "$abs" true instead.
void rewriteCyclicExecutability() {
    // The count is taken once, so the statements appended below are not visited again; the action
    // head is copied because push_back can reallocate krules.
    std::size_t const count = krules.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!krules[i].head || !isActionName(krules[i].head->name) || !krules[i].ifPart) continue;
        KATOM const action = *krules[i].head;
        KATOM exec = action;
        exec.negative = false;
        // The original statement now only derives "$exec_" plus the action name, always positive,
        // from its conditions.
        exec.name = std::string(execPrefix) + action.name;
        krules[i].head = exec;
        krules[i].executable = false;

        // An executable statement with the action as head, which translate writes as the
        // disjunction of the action and its true negation, so the action is chosen freely.
        KRULE executable;
        executable.executable = true;
        executable.head = action;
        krules.push_back(executable);

        // A head-less statement whose after-part holds when the action happens without its
        // executability atom.
        KRULE check;
        check.afterPart = KLITERALS{KLITERAL{false, action}, KLITERAL{true, exec}};
        krules.push_back(check);
    }
}

// The length written with the goal wins over the command-line option; with neither it is zero. The
// chosen length is stored back into maxPlanLength and raises MaxIntegerSeen to at least itself.
int planLength() {
    int length = 0;
    if (maxPlanLengthParsed >= 0) {
        length = maxPlanLengthParsed;
    } else if (maxPlanLength >= 0) {
        length = maxPlanLength;
    } else {
        std::cerr << "Warning: No plan length given. Plan length defaults to zero." << std::endl;
    }
    maxPlanLength = length;
    if (length > MaxIntegerSeen) MaxIntegerSeen = length;
    if (MaxInteger >= 0 && MaxInteger < length) std::cerr << "Warning: #maxint is smaller than plan length." << std::endl;
    return length;
}

// For length 2 this adds $time(0), $time(1), $time(2), $actiontime(0), $actiontime(1),
// $nexttime(0,1) and $nexttime(1,2); for length 0 only $time(0), so no action has a time to
// happen.
void addTimeDomain(int length) {
    for (int t = 0; t <= length; ++t) {
        std::vector<TERM> const args{TERM::integer(t)};
        EDB.add(ATOM("$time", &args, PREDICATE_NAMES::TYPE_EDB));
    }
    for (int t = 0; t < length; ++t) {
        std::vector<TERM> const one{TERM::integer(t)};
        EDB.add(ATOM("$actiontime", &one, PREDICATE_NAMES::TYPE_EDB));
        std::vector<TERM> const two{TERM::integer(t), TERM::integer(t + 1)};
        EDB.add(ATOM("$nexttime", &two, PREDICATE_NAMES::TYPE_EDB));
    }
}

// The goal as the rule "$goal :- goal literals at time L" and the
// constraint that "$goal" must hold.
void addGoal(int length) {
    if (!Goal) refuse("No goal query has been specified.");
    // A copy taken before the length is appended, for the error message.
    KLITERALS const asWritten = *Goal;
    for (KLITERAL& literal : *Goal) {
        if (!isFluentName(literal.atom.name)) refuse("Only fluent literals allowed in planning goal queries.");
        if (!literal.atom.params) literal.atom.params.emplace();
        // The length becomes the last argument, the time point of the final state.
        literal.atom.params->push_back(std::to_string(length));
    }
    NonGroundBody goalRequired;
    goalRequired.add(NonGroundLiteral(ATOM("$goal", nullptr, PREDICATE_NAMES::TYPE_IDB), true));
    Constraints.emplace_back(std::move(goalRequired));

    LOCAL_VARIABLES variables;
    auto body = std::make_unique<NonGroundBody>();
    for (KLITERAL const& literal : *Goal) {
        std::vector<TERM> args;
        for (std::string const& p : *literal.atom.params) {
            // Arguments starting with a digit, among them the appended length, become integers;
            // each "_" is a fresh variable, an upper-case name the same variable at every
            // occurrence, anything else a constant.
            if (p[0] >= '0' && p[0] <= '9') args.push_back(TERM::integer(std::stoi(p)));
            else if (p == "_") args.push_back(TERM::variable(variables.fresh()));
            else if (isUpper(p[0])) args.push_back(TERM::variable(variables.number(p)));
            else args.push_back(TERM::constant(p));
        }
        ATOM atom = literal.atom.negative ? newNegativeATOM(literal.atom.name.c_str(), &args)
                                          : ATOM(literal.atom.name.c_str(), &args, PREDICATE_NAMES::TYPE_IDB);
        body->add(NonGroundLiteral(std::move(atom), literal.naf));
    }
    if (!isSafe(*body)) {
        std::ostringstream shown;
        printLiterals(shown, asWritten);
        refuse("Goal query is not safe:\n   " + shown.str() + "? (" + std::to_string(length) + ")");
    }
    auto head = std::make_unique<TDISJUNCTION<ATOM>>();
    head->push_back(ATOM("$goal", nullptr, PREDICATE_NAMES::TYPE_IDB));
    IDB.emplace_back(std::move(head), std::move(body));
}

// The security test of plans tells a constraint on later states from one on
// the initial state by its fluent and action literals: projection must not
// hide them in auxiliary atoms. Constraints without fluents (over actions
// and the background only) may still be projected: in the test, the actions
// that happen are a subset of the plan's, which already satisfies them.
void keepStateConstraintsAsWritten() {
    // Marks each predicate interned so far whose name, with any leading "-" removed, is a fluent.
    ConstraintsKeptWith.assign(ATOM::Predicates.size(), false);
    for (unsigned p = 0; p < ATOM::Predicates.size(); ++p) {
        std::string_view name = ATOM::Predicates.getName(p);
        if (name.starts_with('-')) name.remove_prefix(1);
        ConstraintsKeptWith[p] = isFluentName(name);
    }
}

// The role of one ground instance of a constraint: a constraint on states
// holds at every time point, and the time of its "$time" literal tells the
// initial state from a later one.
std::uint8_t instanceRole(TCONSTRAINT<TLITERAL<ATOM>> const& constraint, TERM const* binding) {
    // Only constraints on states need the time of their instance; the others keep the role set by
    // translation.
    if (constraint.role != STATE_CONSTRAINT) return constraint.role;
    auto const [timePredicate, known] = ATOM::Predicates.find("$time");
    for (TLITERAL<ATOM> const& literal : constraint.body) {
        ATOM const& atom = literal.atom;
        if (!known || literal.negative || atom.isAggregate() || atom.getPredicate() != timePredicate ||
            atom.getArity() != 1)
            continue;
        TERM const& time = atom.getParam(0);
        // A variable time takes its value from the binding at the variable's index: with
        // $time(T$1) bound to 0 the instance is on the initial state, bound to 3 on a later one.
        TERM const& value = time.isVariable() && binding ? binding[time.index] : time;
        return value.isInteger() && value.intValue() > 0 ? LATER_STATE_CONSTRAINT : INITIAL_STATE_CONSTRAINT;
    }
    // Without a positive unary $time literal the instance is told by its literals.
    return TOLD_BY_LITERALS;
}

void limitConcurrency() {
    if (minActions != 0 && maxActions != 0 && minActions > maxActions)
        refuse("-planminactions: Minimum number of actions must be less than or equal to maximum number of actions "
               "per time.");
    // Both zero means no limit; a maximum of one without a minimum has its own translation, any
    // other limit the general one.
    if (minActions == 0 && maxActions == 0) return;
    if (minActions == 0 && maxActions == 1) processNoConc();
    else constrainNumberOfActions();
}

}  // namespace

// The order matters: the background is checked before generated rules enter it, cyclicity is found
// before the rewrite changes the heads, save adds declared requirements before translate appends
// time arguments, and the length is fixed before the time facts and the goal use it. The fluent
// marks and the reserved atoms come last, once every generated predicate is interned, and the role
// hook is set for grounding.
void PlanCallbackAfterParsing() {
    checkBackground();
    execCyclic = executabilityIsCyclic();
    for (KRULE const& declaration : declarations)
        if (declaration.costs) translateCosts(declaration);
    if (execCyclic) rewriteCyclicExecutability();
    for (KRULE& statement : krules) {
        statement.save();
        statement.translate();
    }
    limitConcurrency();
    int const length = planLength();
    addTimeDomain(length);
    addGoal(length);
    keepStateConstraintsAsWritten();
    GroundConstraintRole = instanceRole;
    internReservedAtoms();
}
