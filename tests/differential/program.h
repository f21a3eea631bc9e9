// The programs the differential test compares: a small syntax tree that the
// generator builds and that prints itself in KALDRO's language and in the
// other engine's, so that both engines read the same program.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace difftest {

struct Atom {
    std::string predicate;              // without the "-" of true negation
    bool trueNegation = false;          // written "-p(...)"
    std::vector<std::string> arguments; // variables, symbolic constants, integers
};

struct Aggregate;

// One body literal. Built-ins keep KALDRO's argument order: "+"/"*" hold
// (A, B, C) for C = A op B, "#succ" (A, B) for B = A + 1.
struct Literal {
    enum class Kind { Atom, Comparison, Arithmetic, Aggregate } kind = Kind::Atom;
    bool negated = false;               // default negation
    Atom atom;                          // Kind::Atom
    std::string op;                     // "==", "<", ...; "#int", "#succ", "+", "*"
    std::vector<std::string> arguments; // comparison and arithmetic arguments
    bool infix = false;                 // "+"/"*" written "C = A + B"
    std::shared_ptr<Aggregate> aggregate;
};

// An aggregate literal with the guards as written: "lower lowerOp F upperOp
// upper", either side may be absent; "X = F" when assignTo is set. A guard
// written on the other side of the function ("A >= F", "F > A") is kept as
// written through the flipped flags.
struct Aggregate {
    std::string function;               // count, sum, min, max, times
    std::vector<std::string> variables; // the aggregated variables
    std::vector<Literal> conjunction;
    std::string lower, lowerOp;         // lowerOp "<" or "<="
    std::string upper, upperOp;
    bool lowerWrittenRight = false;     // "F > A" / "F >= A" instead of "A < F"
    bool upperWrittenLeft = false;      // "A > F" / "A >= F" instead of "F < A"
    std::string assignTo;               // "X = F"
    std::string equals;                 // "F = A" with A a constant or a bound variable
    int number = 0;                     // names the other engine's helpers for #times
};

struct Statement {
    enum class Kind { Rule, Constraint, Weak, Query } kind = Kind::Rule;
    std::vector<Atom> head;             // a rule without body is a fact
    std::vector<Literal> body;
    std::string weight, level;          // weak constraints
};

enum class Mode { Plain, Weak, Brave, Cautious };

struct Program {
    int maxint = 0;                     // the #maxint statement
    Mode mode = Mode::Plain;
    std::vector<Statement> statements;
};

std::string modeName(Mode mode);
std::string atomText(Atom const& atom);
// A rule or fact with its head atoms joined by the separator and the body
// already written in the language at hand.
std::string ruleText(Statement const& rule, std::string const& separator, std::string const& body);
// The function's text with its guards; both languages write them alike.
std::string guardedAggregate(Aggregate const& aggregate, std::string const& function);

// The program in KALDRO's language.
std::string kaldroText(Program const& program);

// The program in the other engine's language: built-ins as relations over
// 0..#maxint, products as chains of partial products, each weak-constraint
// instance counted on its own, one always violated weak constraint per level
// (so that every level shows in the costs) and the query as the rule of
// k_query. Every helper predicate begins with "k_".
std::string clingoText(Program const& program);

// What every translated program holds: the built-ins as relations over
// 0..maxint ("k_int", "k_succ", "k_plus", "k_times") and, with weak
// constraints, the always violated helper of each level 1..maxLevel.
std::string clingoHelpers(int maxint, bool weak);

// The query's variables in the order KALDRO numbers them (first occurrence
// in the text).
std::vector<std::string> queryVariables(Statement const& query);

// Levels 1..maxLevel hold the always violated helper weak constraints.
constexpr int maxLevel = 3;

} // namespace difftest
