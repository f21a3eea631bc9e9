#pragma once
// The records of an action description. The planning parser keeps atoms,
// literals and statements as plain text, not as core-language terms: the
// translation later writes them out as core-language program text, and the
// plan printing reads the ground atoms that grounding made of that text.
// All records are values; a copy is deep.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

using KPARAMLIST = std::vector<std::string>;  // arguments as written; "T$1" stands for time

struct KATOM {
    bool negative = false;               // true negation ("-" or "~")
    std::string name;                    // predicate name, or the operator text of a built-in
    std::optional<KPARAMLIST> params;    // none for an atom written without parentheses
};

struct KLITERAL {
    bool naf = false;  // default negation ("not" or "non")
    KATOM atom;
};

using KLITERALS = std::vector<KLITERAL>;

// One statement of the initially or always sections, or one declaration of
// the actions or fluents sections. An absent list differs from an empty one.
struct KRULE {
    bool initial = false;      // statement of the initial state; for a declaration false only for a C action
    bool executable = false;   // executable or total statement; true for every declaration
    bool declaration = false;  // action or fluent declaration
    std::optional<std::string> costs;      // "cost:level" of an action declaration
    std::optional<KATOM> head;             // none stands for false
    std::optional<KLITERALS> ifPart;       // if part; requires part of a declaration
    std::optional<KLITERALS> afterPart;    // after part; where part of a declaration

    // Appends to `ifPart` the requirements that the declarations of the
    // head and of the collected literals bring along.
    void save();
    // Adds the time arguments and parses the statement's rule with the core
    // parser; ends the run when the rule is refused.
    void translate();
};

// A parameter list of one to three strings; a null second or third string
// is left out.
struct KPARAMS {
    KPARAMLIST list;
    explicit KPARAMS(char const* first, char const* second = nullptr, char const* third = nullptr);
};

// "-" when negative, the name, and "(" the parameters joined by "," ")"
// unless there are none.
std::ostream& operator<<(std::ostream& out, KATOM const& atom);
// "not " for a default-negated literal, then the atom.
std::ostream& operator<<(std::ostream& out, KLITERAL const& literal);
// The literals joined by ",".
void printLiterals(std::ostream& out, KLITERALS const& literals);
// The statement as it would be written, ending in ".".
std::ostream& operator<<(std::ostream& out, KRULE const& rule);
