#pragma once
// The atom of the whole system, non-ground and ground: a predicate index
// into `ATOM::Predicates` and one owned payload, either the argument terms
// or, for an aggregate predicate, an aggregate atom. Atoms are values: every
// copy is deep.
//
// The payload kind is kept with the atom (the alternative held by the
// variant), decided when the atom is built; it is never read back from the
// predicate's current type, which later passes may overwrite. An atom built
// with an empty argument vector behaves exactly like one built without.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <variant>
#include <vector>

#include "core/predicate_names.h"
#include "core/term.h"

class AGGREGATEATOM;
class GATOM;

class ATOM {
public:
    static PREDICATE_NAMES Predicates;  // the one predicate table of the run

    ATOM();  // the predicate of index 0 without arguments (a placeholder)

    // Registers `name` with arity = number of `args` (0 when null) and
    // `type`. A new or fitting name, or type 5, gives the atom with a copy of
    // `args`; the name's stored type 4 makes it an aggregate atom (payload
    // null until `setAggregate`). An arity clash prints
    // "<name>, first used with arity <a>, now seen with arity <b>." and ends
    // the process with status 1; a type clash at equal arity is the internal
    // error "ATOM constructor".
    ATOM(char const* name, std::vector<TERM> const* args, PREDICATE_NAMES::TYPE type);

    // An ordinary atom of a known predicate; no table check (for the
    // grounder, which builds atoms of predicates it already knows).
    ATOM(unsigned predicate, std::vector<TERM> args);

    // Copy with every variable whose slot in `binding` is not a null
    // constant replaced by the slot's term; aggregate atoms are copied as
    // `AGGREGATEATOM(a, binding)` does (guards normalised).
    ATOM(ATOM const& other, TERM const* binding);

    ATOM(ATOM const& other);
    ATOM(ATOM&& other) noexcept;
    ATOM& operator=(ATOM const& other);
    ATOM& operator=(ATOM&& other) noexcept;
    ~ATOM();

    unsigned getPredicate() const { return predicate_; }
    // The predicate's name and current type ("" and TYPE_UNKNOWN for a
    // placeholder atom whose predicate is not in the table yet).
    char const* getName() const { return predicate_ < Predicates.size() ? Predicates.getName(predicate_) : ""; }
    PREDICATE_NAMES::TYPE getType() const {
        return predicate_ < Predicates.size() ? Predicates.types[predicate_] : PREDICATE_NAMES::TYPE_UNKNOWN;
    }

    bool isAggregate() const { return payload_.index() == 1; }

    // Arguments: null when the atom has none (and for aggregate atoms).
    std::vector<TERM> const* getParams() const;
    unsigned getArity() const;
    TERM const& getParam(unsigned i) const { return std::get<0>(payload_)[i]; }

    // The aggregate payload; null for an ordinary atom or an empty payload.
    AGGREGATEATOM const* getAggregate() const;
    AGGREGATEATOM* getAggregate();

    // The argument vector becomes a copy of `args` (none when null); the
    // atom is an ordinary atom afterwards.
    void setParams(std::vector<TERM> const* args);

    // The payload becomes a copy of `*a` with its function cloned by kind
    // (an empty aggregate payload when `a` is null); the atom is an
    // aggregate atom afterwards.
    void setAggregate(AGGREGATEATOM const* a);
    void setAggregate(std::unique_ptr<AGGREGATEATOM> a);  // takes `a` over, no copy

    // Prints the atom without its first argument (the object identifier)
    // when the complementary predicate name exists.
    std::ostream& printWithoutObjectID(std::ostream& out) const;

    // Whether "-p" (for p) or "p" (for -p) is a known predicate name.
    bool occursComplementary() const;

    // When `name` is a known predicate: `out` becomes an atom of it with a
    // copy of `args` (arity not checked) and the result is true; otherwise
    // false and `out` is unchanged.
    static bool getAtomByPredName(char const* name, std::vector<TERM> const* args, ATOM& out);

    // Three-way order of every set of atoms and equality of the ground-atom
    // table: predicate index, then arity and the terms in order (aggregate
    // atoms by guards, function and ground set).
    static int compare(ATOM const& a, ATOM const& b);

private:
    using ARGUMENTS = std::vector<TERM>;
    using AGGREGATE = std::unique_ptr<AGGREGATEATOM>;

    unsigned predicate_ = 0;                  // index into Predicates
    std::variant<ARGUMENTS, AGGREGATE> payload_;  // arguments, or the aggregate atom

    friend void internGroundAggregate(GATOM atom);
};

// Three-way comparison (negative, 0, positive), as `ATOM::compare`.
inline int operator!=(ATOM const& a, ATOM const& b) { return ATOM::compare(a, b); }
inline bool operator==(ATOM const& a, ATOM const& b) { return ATOM::compare(a, b) == 0; }
inline bool operator<(ATOM const& a, ATOM const& b) { return ATOM::compare(a, b) < 0; }

// The name and, when there are arguments, "(" the arguments joined by ","
// ")"; aggregate atoms print with guards, kind and set.
std::ostream& operator<<(std::ostream& out, ATOM const& atom);

// Hash for the ground-atom table: the name bytes, then (ordinary atoms only)
// one word per argument. Never allocates.
struct ATOM_hasher {
    std::size_t operator()(ATOM const& atom) const;
};
