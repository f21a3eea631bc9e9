#pragma once
// The bindings of one SELECT block: every attribute reference of its
// select list and condition becomes one argument of the rule built for it,
// a variable shared by all references that denote the same value. One
// binding is kept per (correlation, attribute) pair; an equality in the
// condition merges two of them. The state is emptied at the end of every
// SELECT block.
#include <map>
#include <string>
#include <vector>

namespace sql {

// What an attribute reference stands for: a variable, by its number within
// the SELECT block, or a constant, by its own copy of the text.
struct Binding {
    bool is_variable = true;
    unsigned number = 0;  // the variable's number, when is_variable
    std::string text;     // the constant's text, otherwise

    static Binding variable(unsigned number);

    // This binding becomes a copy of `other`.
    void setTo(Binding const& other);

    // Merges this binding (the left operand of an equality) with `other`
    // (the right one), throughout `current_bindings`: two variables end on
    // the right one's number, a variable and a constant end on the
    // constant. Two different constants end the process (status 3).
    // Expects both bindings to be stored in `current_bindings`.
    void unify(Binding& other);
};

// Correlation name -> attribute name -> binding, both in byte-wise order. A
// stored binding keeps its address until the map is emptied, so the head
// arguments may refer to it.
class Bindings {
public:
    // The binding of the pair, or null when it has none.
    Binding* lookup(std::string const& correlation, std::string const& attribute);

    // Stores a copy of `b` for the pair, or, when the pair already has a
    // binding, unifies that one with `b`.
    void insert(std::string const& correlation, std::string const& attribute, Binding& b);

    // Every variable binding numbered `number` becomes a copy of `b`.
    void setTo(unsigned number, Binding const& b);

    void clear() { map_.clear(); }

    using ATTRIBUTES = std::map<std::string, Binding>;
    std::map<std::string, ATTRIBUTES> const& byCorrelation() const { return map_; }

private:
    std::map<std::string, ATTRIBUTES> map_;  // correlation -> attribute -> binding
};

// The rule head in select-list order: bindings of `current_bindings`, the
// same one possibly more than once.
using HeadArguments = std::vector<Binding const*>;

// Names made of a prefix and a counter: "X0", "X1", ... for variables,
// "sql2kd__intern0", ... for statement predicates.
struct NameSpace {
    std::string prefix;
    unsigned counter = 0;  // the number of the next name

    // The prefix followed by the counter in decimal; then counts one on.
    std::string get();
};

extern Bindings current_bindings;  // the bindings of the SELECT block being translated
extern HeadArguments head_arguments;  // its head, filled by the select list
extern NameSpace variable_names;   // its variable numbers ("X")

}  // namespace sql
