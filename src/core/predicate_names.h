#pragma once
// The predicate table: every predicate of the run (user, built-in, rewriting
// and aggregate predicates) once, with a dense index that atoms refer to.
// Per index it keeps the arity the predicate was first used with, its kind,
// and whether its name is internal (its atoms are never printed in answer
// sets). The four per-index parts always have one element per predicate.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/term.h"

class PREDICATE_NAMES : public INTERN_TABLE<NAMES_ITEM> {
public:
    enum TYPE : std::int32_t {
        TYPE_UNKNOWN = 0,    // the name occurred; its kind is settled later
        TYPE_EDB = 1,        // defined by facts only
        TYPE_IDB = 2,        // defined by rules
        TYPE_BUILTIN = 3,    // built-in predicate
        TYPE_AGGREGATE = 4,  // aggregate kind name; its atoms carry an aggregate atom
        TYPE_QUERY = 5       // looked up to print query answers; atoms are built whatever the checks say
    };

    std::vector<TYPE> types;        // kind per predicate; later passes write it directly
    std::vector<unsigned> arities;  // arity per predicate; the objects rewriting raises it directly
    std::vector<bool> hidden;       // internal name, decided once when the name is first added

    // Adds `name` or looks it up. A new name gets the next index with the
    // given arity and type. A known name is ok when the arity is the same and
    // the types fit (the requested type is 0, or equals the stored one, or
    // the stored one is 0 and is then replaced). Not ok leaves the table as
    // it was; the caller decides what a clash means.
    std::pair<unsigned, bool> add(char const* name, unsigned arity, TYPE type);

    // (index, found); (0, false) for an unknown name. Adds nothing.
    std::pair<unsigned, bool> find(char const* name) const;

    // Gives predicate `index` the new name `name` when no predicate has it
    // yet: the name enters the map leading to the same index and becomes the
    // name of `index`; the old name keeps its map entry (it still leads to
    // `index`). Returns false, changing nothing, when the name is in use.
    bool rename(unsigned index, char const* name);

    char const* getName(unsigned index) const { return keyOf(index).c_str(); }
    NAMES_ITEM const& getItem(unsigned index) const { return keyOf(index); }
};

// Arities of the ten built-ins, indexed by their codes: "==", "!=", "<", ">",
// "<=", ">=", "#int", "#succ", "+", "*".
extern int builtin_arity[10];
