#pragma once
// The atoms of the ground rules, constraints or weak constraints the model
// generator works on, copied once into one flat array so that propagation
// scans a record's head and body without following the records' pointers.
// Per record: its head atoms, then its positive body atoms, then its
// negative body atoms, each in the order of the record (a constraint has no
// head atoms).
#include <cstdint>
#include <span>
#include <vector>

#include "core/rule.h"

class RECORD_LITERALS {
public:
    // The atoms of every rule, in rule order.
    void build(std::vector<TRULE<GATOM, TLITERAL<GATOM>>> const& rules);
    // The body atoms of every constraint (also weak constraints).
    template <class C>
    void buildBodies(std::vector<C> const& constraints) {
        std::size_t total = 0;
        for (C const& c : constraints) total += HEADER + c.body.size();
        clear(constraints.size(), total);
        for (C const& c : constraints) {
            openRecord();
            addBody(c.body);
            closeRecord();
        }
    }

    std::size_t size() const { return start_.size() - 1; }

    std::span<std::uint32_t const> head(std::size_t r) const {
        std::uint32_t s = start_[r];
        return {atoms_.data() + s + HEADER, atoms_[s]};
    }
    std::span<std::uint32_t const> posBody(std::size_t r) const {
        std::uint32_t s = start_[r];
        return {atoms_.data() + s + HEADER + atoms_[s], atoms_[s + 1]};
    }
    std::span<std::uint32_t const> negBody(std::size_t r) const {
        std::uint32_t s = start_[r];
        return slice(s + HEADER + atoms_[s] + atoms_[s + 1], start_[r + 1]);
    }
    // Positive, then negative body atoms.
    std::span<std::uint32_t const> body(std::size_t r) const {
        std::uint32_t s = start_[r];
        return slice(s + HEADER + atoms_[s], start_[r + 1]);
    }

private:
    // Each record starts with its number of head atoms and of positive body
    // atoms, so that finding a part costs one load of `start_` and then
    // reads the cache line that holds the atoms themselves.
    static constexpr std::uint32_t HEADER = 2;

    std::span<std::uint32_t const> slice(std::uint32_t from, std::uint32_t to) const {
        return {atoms_.data() + from, to - from};
    }

    // Empty, with room for `records` records of `atoms` entries in all
    // (counts included): the array is built once and kept all search long.
    void clear(std::size_t records, std::size_t atoms);
    void openRecord();
    void closeRecord() { start_.push_back(position()); }
    void addBody(TCONJUNCTION<TLITERAL<GATOM>> const& body);
    std::uint32_t position() const;

    std::vector<std::uint32_t> atoms_;     // per record: the two counts, then its atoms
    std::vector<std::uint32_t> start_{0};  // where each record begins; the last entry is the end of the last
};
