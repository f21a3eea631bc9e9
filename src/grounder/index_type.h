#pragma once
// The argument index of one predicate, built on demand, one table per
// argument (INDEX_TABLE). Three kinds:
//   INDEX_EDB           over the facts of a facts-only predicate;
//   INDEX_ON_I          over the true part (`tables`) and the undefined part
//                       (`undefTables`) of I, for a predicate with rules;
//   INDEX_ON_I_DELTANF  in addition over the true and the undefined part of
//                       the increment, for a predicate still being derived.
// `built` says which arguments have tables filled; only those follow the
// changes of I and are refilled from each new increment.
#include <iosfwd>
#include <vector>

#include "grounder/index_table.h"

// Indices per argument, with their printed form.
class INDICES : public std::vector<INDEX_TABLE> {
public:
    using std::vector<INDEX_TABLE>::vector;
    void print(std::ostream& out) const;
};

class INDEX_TYPE {
public:
    INDEX_TYPE(unsigned predicate, unsigned arity);
    virtual ~INDEX_TYPE();

    // The table searched for a key of `argument` (`positive`: true or
    // undefined part, where the kind has both).
    virtual INDEX_TABLE const& tableFor(unsigned argument, bool positive) const { (void)positive; return tables[argument]; }
    // The first entry with `key` in that table, INDEX_TABLE::NONE when none.
    std::uint32_t findInstancesWithKEY(TERM const& key, unsigned argument, bool positive) const {
        return tableFor(argument, positive).find(key);
    }
    virtual void insert(unsigned argument, TERM const& key, ATOMSET::const_iterator entry);
    virtual int getType() const = 0;
    virtual int isIndexedOn() const = 0;
    virtual void clearMultiMapElements();  // empties every table, keeping one per argument
    virtual void clear();                  // no argument built, no table
    virtual void print(std::ostream& out) const;

    // The increment's tables; null for kinds without them.
    virtual INDEX_TABLE* deltaTable(unsigned argument, bool positive) { (void)argument; (void)positive; return nullptr; }
    virtual INDEX_TABLE* undefTable(unsigned argument) { (void)argument; return nullptr; }

    unsigned predicate;         // the predicate index
    unsigned arity;             // its arity
    INDICES tables;             // facts (INDEX_EDB) or the true part of I
    std::vector<bool> built;    // per argument: its table exists and is filled
    int idxPar = -1;            // the argument cells look this predicate up on
};

class INDEX_EDB : public INDEX_TYPE {
public:
    using INDEX_TYPE::INDEX_TYPE;
    int getType() const override { return 1; }
    int isIndexedOn() const override { return 1; }
    void print(std::ostream& out) const override;
};

class INDEX_ON_I : public INDEX_TYPE {
public:
    INDEX_ON_I(unsigned predicate, unsigned arity);
    INDEX_TABLE const& tableFor(unsigned argument, bool positive) const override {
        return positive ? tables[argument] : undefTables[argument];
    }
    int getType() const override { return 2; }
    int isIndexedOn() const override { return 2; }
    void clearMultiMapElements() override;
    void clear() override;
    void print(std::ostream& out) const override;
    INDEX_TABLE* undefTable(unsigned argument) override { return &undefTables[argument]; }

    INDICES undefTables;  // the undefined part of I
};

class INDEX_ON_I_DELTANF : public INDEX_ON_I {
public:
    INDEX_ON_I_DELTANF(unsigned predicate, unsigned arity);
    int isIndexedOn() const override { return 4; }
    void clearMultiMapElements() override;
    void clear() override;
    void print(std::ostream& out) const override;
    INDEX_TABLE* deltaTable(unsigned argument, bool positive) override {
        return positive ? &deltaTables[argument] : &deltaUndefTables[argument];
    }
    // Empties the increment's tables (after the increment joined I).
    void clearDelta();

    INDICES deltaTables;       // the true part of the increment
    INDICES deltaUndefTables;  // the undefined part of the increment
};
