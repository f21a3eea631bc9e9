#pragma once
// Per ground atom, the records (rules, constraints or weak constraints, by
// their position in the ground vector) in which the atom occurs in one
// role, all lists in one flat array.
//
// The lists are built in two passes over the records: first every
// occurrence is counted, then every occurrence is placed. An occurrence is
// placed either at the back of its atom's list (so these keep the order in
// which they are placed) or in the front part of the list, where each new
// one goes in front of the earlier ones; `frontEnd` marks where the front
// part ends. Once built, the lists are read only until the next build, and
// the per-atom tallies of the build are let go (kept, they would double the
// memory of the lists all search long).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class OCCURRENCE_LISTS {
public:
    // Starts a new build for `atoms` atoms: every list is empty and
    // occurrences may be counted. The storage of a previous build is reused.
    void startCounting(unsigned atoms);

    // Counts one occurrence of `atom`, to be placed in front or at the back.
    void count(unsigned atom, bool front) {
        ++back_[atom];
        if (front) ++front_[atom];
    }

    // Ends the counting: lays the lists out; from now on every counted
    // occurrence is placed exactly once.
    void startPlacing();

    // Places `record` in the list of `atom` (in front: before the front
    // occurrences placed so far).
    void place(unsigned atom, std::uint32_t record, bool front) {
        if (front)
            items_[--front_[atom]] = record;
        else
            items_[back_[atom]++] = record;
    }
    // Ends the build: every counted occurrence is placed.
    void endPlacing();

    // Every list empty; the number of atoms stays.
    void clear();

    unsigned atoms() const { return atoms_; }

    // The whole list of `atom`; the front part first.
    std::span<std::uint32_t const> operator[](unsigned atom) const {
        return {items_.data() + start_[atom], start_[atom + 1] - start_[atom]};
    }
    // The front part of the list of `atom`.
    std::span<std::uint32_t const> front(unsigned atom) const {
        return {items_.data() + start_[atom], frontEnd_[atom] - start_[atom]};
    }
    bool empty(unsigned atom) const { return start_[atom] == start_[atom + 1]; }

private:
    unsigned atoms_ = 0;
    std::vector<std::uint32_t> start_{0};      // list of atom a: items_[start_[a], start_[a+1])
    std::vector<std::uint32_t> frontEnd_;      // end of the front part of each list
    std::vector<std::uint32_t> items_;         // all lists, one after the other
    // Per atom, while counting: its occurrences, and its front ones; while
    // placing: its next back slot, and its next front slot (+1).
    std::vector<std::uint32_t> back_;
    std::vector<std::uint32_t> front_;
};
