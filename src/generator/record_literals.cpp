/*
 * Fills the flat record array in one pass per record. openRecord writes two zero counts, the head
 * atoms follow and the head count is filled in, and addBody appends the positive atoms, fills
 * their count, then adds the negatives. closeRecord stores where the record ends.
 */
#include "generator/record_literals.h"

#include <limits>

#include "core/user_error.h"

void RECORD_LITERALS::clear(std::size_t records, std::size_t atoms) {
    atoms_.clear();
    atoms_.reserve(atoms);
    start_.clear();
    start_.reserve(records + 1);
    start_.push_back(0);
}

std::uint32_t RECORD_LITERALS::position() const {
    // Positions are 32-bit: a ground program this large does not fit.
    if (atoms_.size() >= std::numeric_limits<std::uint32_t>::max())
        ExitOnUserError("Error: the ground program is too large for the model generator.");
    return static_cast<std::uint32_t>(atoms_.size());
}

void RECORD_LITERALS::openRecord() {
    // The counts are filled in as the parts are added.
    atoms_.push_back(0);
    atoms_.push_back(0);
}

void RECORD_LITERALS::addBody(TCONJUNCTION<TLITERAL<GATOM>> const& body) {
    std::uint32_t s = start_.back();
    for (auto it = body.begin(); it != body.pos_end(); ++it) atoms_.push_back(it->atom.index);
    // Example: start 10, two head atoms, three positive atoms gives position 17, and 17-10-2-2 =
    // 3.
    atoms_[s + 1] = position() - s - HEADER - atoms_[s];
    for (auto it = body.neg_begin(); it != body.end(); ++it) atoms_.push_back(it->atom.index);
    // Called only for its size check after the negative atoms.
    position();
}

void RECORD_LITERALS::build(std::vector<TRULE<GATOM, TLITERAL<GATOM>>> const& rules) {
    std::size_t total = 0;
    for (auto const& rule : rules)
        total += HEADER + (rule.head ? rule.head->size() : 0) + (rule.body ? rule.body->size() : 0);
    clear(rules.size(), total);
    for (auto const& rule : rules) {
        openRecord();
        std::uint32_t s = start_.back();
        if (rule.head)
            for (GATOM atom : *rule.head) atoms_.push_back(atom.index);
        atoms_[s] = position() - s - HEADER;
        if (rule.body) addBody(*rule.body);
        closeRecord();
    }
}
