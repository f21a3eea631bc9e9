/*
 * Builds the flat per-atom lists in call order: startCounting zeroes the tallies, count fills
 * them, startPlacing turns them into offsets and slot cursors, place fills items_, and endPlacing
 * frees the tallies. clear empties every list but keeps the atom count.
 */
#include "generator/occurrence_lists.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/user_error.h"

void OCCURRENCE_LISTS::startCounting(unsigned atoms) {
    atoms_ = atoms;
    back_.assign(atoms, 0);
    front_.assign(atoms, 0);
}

void OCCURRENCE_LISTS::startPlacing() {
    start_.resize(std::size_t{atoms_} + 1);
    frontEnd_.resize(atoms_);
    std::uint64_t position = 0;
    for (unsigned a = 0; a < atoms_; ++a) {
        // Read before back_[a] is overwritten, since back_ becomes the back cursor.
        std::uint32_t total = back_[a];
        start_[a] = static_cast<std::uint32_t>(position);
        // Example: start 10, 3 occurrences, 1 front: frontEnd 11, the front one goes to slot 10,
        // and the back ones go to slots 11 and 12.
        frontEnd_[a] = static_cast<std::uint32_t>(position + front_[a]);
        front_[a] = frontEnd_[a];
        back_[a] = frontEnd_[a];
        position += total;
        // Positions are 32-bit: a ground program this large does not fit.
        if (position > std::numeric_limits<std::uint32_t>::max())
            ExitOnUserError("Error: the ground program is too large for the model generator.");
    }
    start_[atoms_] = static_cast<std::uint32_t>(position);
    items_.resize(position);
}

void OCCURRENCE_LISTS::endPlacing() {
    // Swapping with an empty vector releases the capacity, which clear() would keep.
    std::vector<std::uint32_t>().swap(back_);
    std::vector<std::uint32_t>().swap(front_);
}

void OCCURRENCE_LISTS::clear() {
    start_.assign(std::size_t{atoms_} + 1, 0);
    frontEnd_.assign(atoms_, 0);
    items_.clear();
}
