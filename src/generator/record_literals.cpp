#include "generator/record_literals.h"

#include <limits>

#include "core/user_error.h"

void RECORD_LITERALS::clear(std::size_t records) {
    atoms_.clear();
    shape_.clear();
    shape_.reserve(records);
}

std::uint32_t RECORD_LITERALS::position() const {
    // Positions are 32-bit: a ground program this large does not fit.
    if (atoms_.size() >= std::numeric_limits<std::uint32_t>::max())
        ExitOnUserError("Error: the ground program is too large for the model generator.");
    return static_cast<std::uint32_t>(atoms_.size());
}

void RECORD_LITERALS::openRecord() {
    std::uint32_t here = position();
    shape_.push_back(SHAPE{here, here, here, here});
}

void RECORD_LITERALS::addBody(TCONJUNCTION<TLITERAL<GATOM>> const& body) {
    SHAPE& shape = shape_.back();
    shape.pos = position();
    for (auto it = body.begin(); it != body.pos_end(); ++it) atoms_.push_back(it->atom.index);
    shape.neg = position();
    for (auto it = body.neg_begin(); it != body.end(); ++it) atoms_.push_back(it->atom.index);
    position();
}

void RECORD_LITERALS::build(std::vector<TRULE<GATOM, TLITERAL<GATOM>>> const& rules) {
    clear(rules.size());
    for (auto const& rule : rules) {
        openRecord();
        if (rule.head)
            for (GATOM atom : *rule.head) atoms_.push_back(atom.index);
        SHAPE& shape = shape_.back();
        if (rule.body) {
            addBody(*rule.body);
        } else {
            shape.pos = shape.neg = position();
        }
        closeRecord();
    }
}
