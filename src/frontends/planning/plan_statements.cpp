/*
 * Turns each kind of statement into the basic records. Inertial and default statements become
 * caused statements with added conditions, and a nonexecutable statement becomes a headless
 * constraint over its after part. Executable and total statements keep their heads and are marked
 * executable. Language C rejects some statements and uses other added conditions. Several
 * functions set the parser state `init` before they call processRule, which copies it into the
 * record.
 */
#include "frontends/planning/plan_statements.h"

#include <iostream>
#include <optional>

#include "core/options.h"
#include "frontends/planning/plan_checks.h"
#include "frontends/planning/plan_tables.h"

namespace {

bool languageC() { return OptionFrontend == FRONTEND_PLANNING_C; }

// The literal whose atom is `atom` with its true negation inverted,
// default-negated.
KLITERAL defaultNegatedComplement(KATOM const& atom) {
    KLITERAL literal;
    literal.naf = true;
    literal.atom = atom;
    literal.atom.negative = !atom.negative;
    return literal;
}

// `base` (absent: empty) followed by `added`.
KLITERALS extended(KLITERALS const* base, KLITERAL const& added) {
    KLITERALS list = base ? *base : KLITERALS{};
    list.push_back(added);
    return list;
}

// One error is reported for each default-negated literal; a null list reports nothing.
void reportNegationAsFailure(KLITERALS const* list, char const* message) {
    if (!list) return;
    for (KLITERAL const& literal : *list)
        if (literal.naf) planError(message);
}

}  // namespace

void storeDeclaration(KATOM const& atom, KLITERALS const* requires_) {
    processDecl(atom, requires_, std::nullopt, nullptr);
    if (!languageC()) return;
    // Under C a declared action is executable whenever its requirements
    // hold, and a declared fluent is total in the initial state.
    init = declType == 1;
    processRule(&atom, requires_, nullptr, true);
}

void storeDeclarationWithCosts(KATOM const& atom, KLITERALS const* requires_, std::string const& costs,
                               KLITERALS const* where) {
    // The error is only reported, so the declaration is still stored with its costs.
    if (languageC()) planError("Costs not allowed inPlanning Language C");
    processDecl(atom, requires_, costs, where);
}

void storeNonexecutable(KLITERALS const* list, KLITERALS const* ifs, KLITERALS const* afters) {
    if (afters) planError("No after part allowed in nonexecutable statements");
    if (list) {
        for (KLITERAL const& literal : *list) {
            if (literal.naf)
                planError("Negation as failure not allowed for A in rule: nonexecutable A if B");
            else if (!isActionName(literal.atom.name))
                planError("Only actions allowed for A in rule: nonexecutable A if B");
        }
    }
    // The result is a constraint with no head, whose after part holds the conditions followed by
    // the actions; for example, "nonexecutable a if b" is stored as "caused false after b,a".
    KLITERALS after = ifs ? *ifs : KLITERALS{};
    if (list) after.insert(after.end(), list->begin(), list->end());
    processRule(nullptr, nullptr, &after, false);
}

void storeExecutable(KATOM const& atom, KLITERALS const* ifs, KLITERALS const* afters) {
    if (languageC())
        planError("Executable not allowed in Frontend -FPc");
    else if (!isActionName(atom.name))
        planError("Only actions allowed for A in rule: executable A if B");
    if (afters) planError("No after part allowed in executable statements");
    // An executable statement always belongs to the dynamic part, even inside the initially
    // section. `init` is restored afterwards so that the section's following statements keep it.
    bool saved = init;
    init = false;
    processRule(&atom, ifs, nullptr, true);
    init = saved;
}

void storeInertial(KLITERALS const* list, KLITERALS const* ifs, KLITERALS const* afters) {
    if (languageC() && (ifs || afters)) planError("inertial ... if... after ... not allowed in Frontend -FPc");
    reportNegationAsFailure(list, "Negation as failure not allowed for A in rule: inertial A if B after C");
    if (!list) return;
    // Each literal gets only its own added literals: the inertia of one
    // fluent must not depend on the others of the same statement.
    for (KLITERAL const& literal : *list) {
        // Outside C, "inertial f" becomes "caused f if not -f after f": f stays true unless its
        // complement is known. Under C the literal itself is the condition: "caused f if f after
        // f".
        KLITERAL const condition = languageC() ? literal : defaultNegatedComplement(literal.atom);
        KLITERALS const ifList = extended(ifs, condition);
        KLITERALS const afterList = extended(afters, literal);
        processRule(&literal.atom, &ifList, &afterList, false);
    }
}

void storeTotal(KATOM const& atom, KLITERALS const* ifs, KLITERALS const* afters) {
    // As elsewhere the errors only report, and the statement is still stored.
    if (atom.negative) planError("True negation not allowed for A in rule: total A if B after C");
    if (languageC())
        planError("Total not allowed in Frontend -FPc");
    else if (!isFluentName(atom.name))
        planError("Only fluents allowed for A in rule: total A if B");
    processRule(&atom, ifs, afters, true);
}

void storeDefault(KLITERALS const* list) {
    reportNegationAsFailure(list, "Negation as failure not allowed for A in rule: default A");
    if (!list) return;
    for (KLITERAL const& literal : *list) {
        // "default f" becomes "caused f if not -f" outside C and "caused f if f" under C.
        KLITERALS const condition{languageC() ? literal : defaultNegatedComplement(literal.atom)};
        processRule(&literal.atom, &condition, nullptr, false);
    }
}

void storeNoConcurrency() {
    // When either bound is already set, both are left alone; otherwise at most one action is
    // allowed per step.
    if (minActions == 0 && maxActions == 0) maxActions = 1;
}

void storeSecurePlan() {
    if (languageC()) planError("Secure Planning not allowed in Frontend -FPc");
    // Secure mode, bit value 1 of FPlan, is set only when bit value 2 is unset; the output and the
    // callbacks test bit value 1.
    if (!(FPlan & 2)) FPlan |= 1;
}

void setGoal(KLITERALS const* literals, int length) {
    if (Goal) {
        // The lengths are only for the warning. A length given on the command line (maxPlanLength
        // >= 0) is shown for both goals; otherwise the new goal's own length or 0, and the old
        // parsed length or 0.
        int newLength = maxPlanLength >= 0 ? maxPlanLength : (length >= 0 ? length : 0);
        int oldLength = maxPlanLength >= 0 ? maxPlanLength : (maxPlanLengthParsed == -1 ? 0 : maxPlanLengthParsed);
        std::cerr << "Warning: goal: ";
        if (literals) printLiterals(std::cerr, *literals);
        std::cerr << "? (" << newLength << (length >= 0 ? ") replaces goal: " : ") replaces goal:");
        printLiterals(std::cerr, *Goal);
        std::cerr << "? (" << oldLength << ")\n";
    }
    // A command-line length keeps its priority, so a parsed length is recorded only when none was
    // given. A goal without a length clears the earlier parsed one.
    if (length >= 0) {
        if (maxPlanLength < 0) maxPlanLengthParsed = length;
    } else {
        maxPlanLengthParsed = -1;
    }
    // A null list resets Goal, so the next goal gives no warning.
    if (literals) Goal = *literals;
    else Goal.reset();
}
