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
        clear(constraints.size());
        for (C const& c : constraints) {
            openRecord();
            addBody(c.body);
            closeRecord();
        }
    }

    std::size_t size() const { return shape_.size(); }

    std::span<std::uint32_t const> head(std::size_t r) const { return slice(shape_[r].head, shape_[r].pos); }
    std::span<std::uint32_t const> posBody(std::size_t r) const { return slice(shape_[r].pos, shape_[r].neg); }
    std::span<std::uint32_t const> negBody(std::size_t r) const { return slice(shape_[r].neg, end(r)); }
    // Positive, then negative body atoms.
    std::span<std::uint32_t const> body(std::size_t r) const { return slice(shape_[r].pos, end(r)); }

private:
    struct SHAPE {
        std::uint32_t head;  // first head atom
        std::uint32_t pos;   // first positive body atom (end of the head)
        std::uint32_t neg;   // first negative body atom (end of the positive body)
        std::uint32_t end;   // end of the record: no look at the next one (16 bytes in all)
    };

    std::uint32_t end(std::size_t r) const { return shape_[r].end; }
    std::span<std::uint32_t const> slice(std::uint32_t from, std::uint32_t to) const {
        return {atoms_.data() + from, to - from};
    }

    void clear(std::size_t records);
    void openRecord();
    void closeRecord() { shape_.back().end = position(); }
    void addBody(TCONJUNCTION<TLITERAL<GATOM>> const& body);
    std::uint32_t position() const;

    std::vector<std::uint32_t> atoms_;  // the atoms of all records, one record after the other
    std::vector<SHAPE> shape_;          // per record where its parts begin
};
