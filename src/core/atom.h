#pragma once
// The atom of the whole system, non-ground and ground: a predicate index
// into `ATOM::Predicates` and one owned payload, either the argument terms
// or, for an aggregate predicate, an aggregate atom. Atoms are values: every
// copy is deep.
//
// The payload kind is kept with the atom, decided when the atom is built; it
// is never read back from the predicate's current type, which later passes
// may overwrite. An atom built with an empty argument vector behaves exactly
// like one built without.
//
// Memory layout: an atom is 24 bytes. Up to two argument terms live inside
// the atom itself, so the atoms of the grounder's stored relations (mostly
// of small arity) cost one set node and no separate argument block; longer
// argument lists are one owned heap array, an aggregate payload one owned
// pointer, both kept in the same bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <cstring>
#include <memory>
#include <vector>

#include "core/predicate_names.h"
#include "core/term.h"

class AGGREGATEATOM;
class GATOM;
class ATOM;

// The argument terms of an ordinary atom as a read-only contiguous range
// (`ATOM::getParams`). It lives inside its atom and is valid as long as the
// atom is; the atom alone creates, copies and frees what it holds.
class TERMS {
public:
    static constexpr unsigned INLINE = 2;  // terms kept inside the atom; more go to a heap array

    unsigned size() const { return count_; }
    bool empty() const { return count_ == 0; }
    TERM const* data() const { return count_ <= INLINE ? storage_.terms : heapTerms(); }
    TERM const* begin() const { return data(); }
    TERM const* end() const { return data() + count_; }
    TERM const& operator[](std::size_t i) const { return data()[i]; }
    TERM const& front() const { return data()[0]; }
    TERM const& back() const { return data()[count_ - 1]; }
    std::vector<TERM> toVector() const { return std::vector<TERM>(begin(), end()); }

private:
    friend class ATOM;
    static constexpr std::uint32_t AGGREGATE_TAG = 0xFFFFFFFFu;  // `count_` of an aggregate atom

    // Pointers are kept in 32-bit words so that the atom stays 4-byte
    // aligned and 24 bytes long; they are copied in and out with memcpy.
    union STORAGE {
        TERM terms[INLINE];
        std::uint32_t words[2 * INLINE];
        STORAGE() : words{} {}
    };

    template <class T>
    T* pointer() const {
        T* p;
        std::memcpy(&p, storage_.words, sizeof p);
        return p;
    }
    template <class T>
    void setPointer(T* p) { std::memcpy(storage_.words, &p, sizeof p); }
    TERM* heapTerms() const { return pointer<TERM>(); }

    std::uint32_t count_ = 0;  // number of arguments, or AGGREGATE_TAG
    STORAGE storage_;          // the terms, or the heap array of terms, or the aggregate payload
};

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
    ATOM(char const* name, TERMS const* args, PREDICATE_NAMES::TYPE type);
    ATOM(char const* name, std::nullptr_t, PREDICATE_NAMES::TYPE type);

    // An ordinary atom of a known predicate; no table check (for the
    // grounder, which builds atoms of predicates it already knows).
    ATOM(unsigned predicate, std::vector<TERM> const& args);
    ATOM(unsigned predicate, TERM const* args, unsigned arity);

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

    bool isAggregate() const { return args_.count_ == TERMS::AGGREGATE_TAG; }

    // Arguments: null when the atom has none (and for aggregate atoms).
    TERMS const* getParams() const { return isAggregate() || args_.count_ == 0 ? nullptr : &args_; }
    unsigned getArity() const { return isAggregate() ? 0 : args_.count_; }
    TERM const& getParam(unsigned i) const { return args_[i]; }
    // Argument `i` becomes `term` (for scratch atoms refilled in place).
    void setParam(unsigned i, TERM term) {
        (args_.count_ <= TERMS::INLINE ? args_.storage_.terms : args_.heapTerms())[i] = term;
    }

    // The aggregate payload; null for an ordinary atom or an empty payload.
    AGGREGATEATOM const* getAggregate() const { return aggregatePayload(); }
    AGGREGATEATOM* getAggregate() { return aggregatePayload(); }

    // The argument vector becomes a copy of `args` (none when null); the
    // atom is an ordinary atom afterwards.
    void setParams(std::vector<TERM> const* args);
    void setParams(TERMS const* args);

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
    static bool getAtomByPredName(char const* name, TERMS const* args, ATOM& out);

    // Three-way order of every set of atoms and equality of the ground-atom
    // table: predicate index, then arity and the terms in order (aggregate
    // atoms by guards, function and ground set).
    static int compare(ATOM const& a, ATOM const& b);

private:
    // Builds the arguments from `arity` terms (none when `args` is null).
    void assignTerms(TERM const* args, unsigned arity);
    void assignAggregate(AGGREGATEATOM* owned);  // takes `owned` over
    AGGREGATEATOM* aggregatePayload() const {
        return isAggregate() ? args_.pointer<AGGREGATEATOM>() : nullptr;
    }
    void release();  // frees the heap array or the aggregate payload; no arguments afterwards
    void registerName(char const* name, unsigned arity, PREDICATE_NAMES::TYPE type);

    unsigned predicate_ = 0;  // index into Predicates
    TERMS args_;              // the arguments, or the aggregate payload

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
