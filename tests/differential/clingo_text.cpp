// Translating a program into the other engine's language.
#include "program.h"
#include "text_join.h"

#include <algorithm>
#include <cctype>

namespace difftest {

namespace {

// Declared ahead because aggregates nest conjunctions, which translate their literals in turn.
std::string clingoLiteral(Literal const& literal);

std::string clingoConjunction(std::vector<Literal> const& literals) {
    std::vector<std::string> parts;
    for (Literal const& l : literals) parts.push_back(clingoLiteral(l));
    return join(parts, ", ");
}

std::string timesGuardCondition(Aggregate const& a, std::string const& value) {
    // Turns the guards into tests on value: lower "1" "<" and upper "3" "<=" with "K_T" give "1 <
    // K_T, K_T <= 3".
    std::vector<std::string> conditions;
    if (!a.assignTo.empty()) conditions.push_back(value + " = " + a.assignTo);
    if (!a.equals.empty()) conditions.push_back(value + " = " + a.equals);
    if (!a.lower.empty()) conditions.push_back(a.lower + " " + a.lowerOp + " " + value);
    if (!a.upper.empty()) conditions.push_back(value + " " + a.upperOp + " " + a.upper);
    return join(conditions, ", ");
}

std::string clingoLiteral(Literal const& literal) {
    std::string text = literal.negated ? "not " : "";
    auto const& args = literal.arguments;
    switch (literal.kind) {
    case Literal::Kind::Atom: return text + atomText(literal.atom);
    case Literal::Kind::Comparison:
        // Equality is written "=" in the other language; the other operators are the same.
        return text + args[0] + " " + (literal.op == "==" ? "=" : literal.op) + " " + args[1];
    case Literal::Kind::Arithmetic: {
        // The built-ins become the k_ relations that clingoHelpers defines over 0..#maxint.
        std::string name = literal.op == "#int" ? "k_int" : literal.op == "#succ" ? "k_succ"
                         : literal.op == "+"    ? "k_plus" : "k_times";
        return name + "(" + join(args, ",") + ")";
    }
    case Literal::Kind::Aggregate: {
        Aggregate const& a = *literal.aggregate;
        std::string n = std::to_string(a.number);
        if (a.function == "times")
            return a.assignTo.empty() ? text + "k_ta" + n : "k_tv" + n + "(" + a.assignTo + ")";
        // For example "#sum{V0_0 : f0(V0_0)}", to which guardedAggregate then adds the guards.
        std::string function = "#" + a.function + "{" + join(a.variables, ",") + " : " +
                               clingoConjunction(a.conjunction) + "}";
        // An assignment of #min/#max over an empty set fails here; there it
        // binds the variable to #sup or #inf.
        if (!a.assignTo.empty() && (a.function == "min" || a.function == "max"))
            return guardedAggregate(a, function) + ", " + a.assignTo + " != " +
                   (a.function == "min" ? "#sup" : "#inf");
        return text + guardedAggregate(a, function);
    }
    }
    return text;
}

// A product has no aggregate of its own there: it is the product over the
// values v of v to the number of true elements of value v, 0 when an
// element of value 0 is true, 1 over no true element.
std::string timesHelpers(Aggregate const& a, int maxint) {
    std::string n = std::to_string(a.number), m = std::to_string(maxint);
    std::string conjunction = clingoConjunction(a.conjunction);
    std::string first = a.variables[0];
    std::string text;
    // k_tc(V,N): N elements of value V are true, for every V from 1 to #maxint, including N = 0.
    text += "k_tc" + n + "(K_V,K_N) :- k_int(K_V), K_V >= 1, K_N = #count{" + join(a.variables, ",") + " : " +
            conjunction + ", " + first + " = K_V}.\n";
    text += "k_tz" + n + " :- " + conjunction + ", " + first + " = 0.\n";
    text += "k_tp" + n + "(0,1).\n";
    // k_tp(V,P) is the partial product over the values 1..V: with elements of value 2 and 3 true
    // and #maxint 3, it gives k_tp(1,1), k_tp(2,2), k_tp(3,6), so k_tv is 6.
    text += "k_tp" + n + "(K_V,K_P*(K_V**K_N)) :- k_tc" + n + "(K_V,K_N), k_tp" + n + "(K_W,K_P), K_W = K_V-1.\n";
    text += "k_tv" + n + "(0) :- k_tz" + n + ".\n";
    text += "k_tv" + n + "(K_P) :- k_tp" + n + "(" + m + ",K_P), not k_tz" + n + ".\n";
    // Only an aggregate without an assignment gets the guard test; an assigned one is read from
    // k_tv directly.
    if (a.assignTo.empty()) text += "k_ta" + n + " :- k_tv" + n + "(K_T), " + timesGuardCondition(a, "K_T") + ".\n";
    return text;
}

void collectVariables(std::vector<std::string> const& terms, std::vector<std::string>& out) {
    for (auto const& t : terms)
        if (!t.empty() && std::isupper(static_cast<unsigned char>(t[0])) &&
            std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
}

// The variables of a weak constraint's body that are bound outside its
// aggregates: they tell one instance from another.
std::vector<std::string> globalVariables(std::vector<Literal> const& body) {
    std::vector<std::string> variables;
    for (Literal const& l : body) {
        if (l.kind == Literal::Kind::Atom) collectVariables(l.atom.arguments, variables);
        else if (l.kind == Literal::Kind::Aggregate) {
            // Variables local to an aggregate's set are left out; only an assigned result counts.
            if (!l.aggregate->assignTo.empty()) collectVariables({l.aggregate->assignTo}, variables);
        } else collectVariables(l.arguments, variables);
    }
    return variables;
}

} // namespace

std::string clingoHelpers(int maxint, bool weak) {
    std::string m = std::to_string(maxint);
    // Sums and products above #maxint are left out, as the built-ins stay within 0..#maxint.
    std::string text = "k_int(0.." + m + ").\n"
                       "k_succ(K_X,K_X+1) :- k_int(K_X), K_X < " + m + ".\n"
                       "k_plus(K_X,K_Y,K_X+K_Y) :- k_int(K_X), k_int(K_Y), K_X+K_Y <= " + m + ".\n"
                       "k_times(K_X,K_Y,K_X*K_Y) :- k_int(K_X), k_int(K_Y), K_X*K_Y <= " + m + ".\n";
    if (weak) {
        text += "k_lvl.\n";
        for (int level = 1; level <= maxLevel; ++level)
            text += ":~ k_lvl. [1@" + std::to_string(level) + ",k_lvl]\n";
    }
    return text;
}

std::string clingoText(Program const& program) {
    std::string text;
    bool weak = false;
    int weakNumber = 0;
    for (Statement const& s : program.statements) {
        for (Literal const& l : s.body)
            if (l.kind == Literal::Kind::Aggregate && l.aggregate->function == "times")
                text += timesHelpers(*l.aggregate, program.maxint);
        switch (s.kind) {
        case Statement::Kind::Rule:
            text += ruleText(s, " ; ", clingoConjunction(s.body));
            break;
        case Statement::Kind::Constraint: text += ":- " + clingoConjunction(s.body) + ".\n"; break;
        case Statement::Kind::Weak: {
            weak = true;
            // The other engine counts violations with equal tuples once, so the statement's
            // ordinal keeps distinct weak constraints apart, and its global variables keep
            // distinct instances apart.
            std::vector<std::string> tuple = {s.weight + "@" + s.level, std::to_string(weakNumber++)};
            for (auto const& v : globalVariables(s.body)) tuple.push_back(v);
            text += ":~ " + clingoConjunction(s.body) + ". [" + join(tuple, ",") + "]\n";
            break;
        }
        case Statement::Kind::Query: {
            auto variables = queryVariables(s);
            // The query becomes a k_query rule over its variables; queryTuples and holdsQuery read
            // these atoms back from the reference's answer sets.
            text += "k_query" + (variables.empty() ? "" : "(" + join(variables, ",") + ")") + " :- " +
                    clingoConjunction(s.body) + ".\n";
            break;
        }
        }
    }
    // Helpers come first; whether the level constraints are needed is known only once every
    // statement has been seen.
    return clingoHelpers(program.maxint, weak) + text;
}

} // namespace difftest
