// One pass over the ground rules against the final true part of I.
#include <utility>

#include "grounder/grounding.h"

void GROUNDING::SimplifyGroundIDB() {
    for (ATOMSET& set : I.undefined) set.clear();
    I.undefined.expand();
    derived.clearUndefined();
    auto isTrue = [this](GATOM atom) { return derived.inIPositive(derived.find(atom.getAtom())); };
    std::size_t position = 0;
    while (position < GroundIDB.size()) {
        G_RULE& rule = GroundIDB[position];
        bool satisfied = false;
        for (GATOM atom : *rule.head) satisfied = satisfied || isTrue(atom);
        // A rule is satisfied when a head atom is true, or when a negative body literal's atom is
        // true so the body is false; either way it is removed.
        if (!satisfied && rule.body)
            for (auto literal = rule.body->neg_begin(); literal != rule.body->end() && !satisfied; ++literal)
                satisfied = isTrue(literal->atom);
        if (satisfied) {
            // The last rule takes the freed place and is examined next.
            if (position + 1 < GroundIDB.size()) rule = std::move(GroundIDB.back());
            GroundIDB.pop_back();
            continue;
        }
        for (GATOM atom : *rule.head) {
            I.undefined.add(atom.getAtom());
            derived.record(atom.getAtom()).undefinedPass = derived.merged;
        }
        if (rule.body)
            for (auto literal = rule.body->begin(); literal != rule.body->pos_end();) {
                if (isTrue(literal->atom))
                    literal = rule.body->erase(literal);
                else
                    ++literal;
            }
        ++position;
    }
}
