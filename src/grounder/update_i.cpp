// Merging an increment into I, together with the argument indices on I.
#include <algorithm>

#include "grounder/grounding.h"
#include "grounder/index_type.h"

namespace {

using INDEX_VECTOR = std::vector<std::unique_ptr<INDEX_TYPE>>;

// Moves one atom of the increment's true part into the true part of I
// (out of its undefined part, where it may have been); the atom's node is
// moved, not copied.
struct UpdateIpositive {
    unsigned* sizeInDelta;
    unsigned* sizeInI;
    INDEX_VECTOR& indices;
    DERIVED_ATOMS const& derived;

    void operator()(ATOMSET::node_type node) {
        ATOM const& atom = node.value();
        unsigned p = atom.getPredicate();
        ++sizeInI[p];
        sizeInDelta[p] = 0;
        INDEX_TYPE* index = p < indices.size() ? indices[p].get() : nullptr;
        // Only an atom known to be undefined in I is looked for there.
        ATOMSET& undefined = I.undefined[p];
        auto found = !undefined.empty() && derived.inIUndefined(derived.find(atom)) ? undefined.find(atom)
                                                                                    : undefined.end();
        if (found != undefined.end()) {
            if (index)
                for (unsigned i = 0; i < index->arity; ++i)
                    if (index->built[i])
                        if (INDEX_TABLE* table = index->undefTable(i)) table->remove(atom.getParam(i), found);
            undefined.erase(found);
        }
        auto inserted = I.positive[p].insert(std::move(node));
        if (inserted.inserted) updateIndicesInPositiveI(*inserted.position, inserted.position, index);
    }

    void updateIndicesInPositiveI(ATOM const& atom, ATOMSET::const_iterator position, INDEX_TYPE* index) {
        if (!index || index->arity == 0) return;
        for (unsigned i = 0; i < index->arity; ++i)
            if (index->built[i]) index->tables[i].insert(atom.getParam(i), position);
    }
};

// Moves one atom of the increment's undefined part into the undefined part
// of I.
struct UpdateIundefined {
    unsigned* sizeInDelta;
    unsigned* sizeInI;
    INDEX_VECTOR& indices;

    void operator()(ATOMSET::node_type node) {
        unsigned p = node.value().getPredicate();
        ++sizeInI[p];
        sizeInDelta[p] = 0;
        INDEX_TYPE* index = p < indices.size() ? indices[p].get() : nullptr;
        auto inserted = I.undefined[p].insert(std::move(node));
        if (inserted.inserted) updateIndicesInUndefinedI(*inserted.position, inserted.position, index);
    }

    void updateIndicesInUndefinedI(ATOM const& atom, ATOMSET::const_iterator position, INDEX_TYPE* index) {
        if (!index || index->arity == 0) return;
        for (unsigned i = 0; i < index->arity; ++i)
            if (index->built[i])
                if (INDEX_TABLE* table = index->undefTable(i)) table->insert(atom.getParam(i), position);
    }
};

}  // namespace

void GROUNDING::UpdateI(INTERPRET& increment, unsigned* sizeInIncrement, INDEX_VECTOR& indexObjects) {
    // Only the predicates the increment holds are visited, in predicate order.
    std::sort(deltaPredicates.begin(), deltaPredicates.end());
    I.positive.expand();
    I.undefined.expand();
    // A predicate whose part of I is still empty takes the increment's whole
    // set at once: the same atoms in the same order, without one ordered
    // insertion per atom.
    auto takeWhole = [&](ATOMSET& set, ATOMSET& into, unsigned p, auto updateIndices) {
        if (!into.empty()) return false;
        sizeInI[p] += static_cast<unsigned>(set.size());
        sizeInIncrement[p] = 0;
        into.swap(set);
        INDEX_TYPE* index = p < indexObjects.size() ? indexObjects[p].get() : nullptr;
        if (index && index->arity != 0)
            for (auto atom = into.begin(); atom != into.end(); ++atom) updateIndices(*atom, atom, index);
        return true;
    };
    UpdateIpositive positive{sizeInIncrement, sizeInI.get(), indexObjects, derived};
    for (unsigned p : deltaPredicates) {
        if (p >= increment.positive.size()) continue;
        ATOMSET& set = increment.positive[p];
        if (set.empty()) continue;
        auto update = [&](ATOM const& atom, ATOMSET::const_iterator at, INDEX_TYPE* index) {
            positive.updateIndicesInPositiveI(atom, at, index);
        };
        if (I.undefined[p].empty() && takeWhole(set, I.positive[p], p, update)) continue;
        while (!set.empty()) positive(set.extract(set.begin()));
    }
    UpdateIundefined undefined{sizeInIncrement, sizeInI.get(), indexObjects};
    for (unsigned p : deltaPredicates) {
        if (p >= increment.undefined.size()) continue;
        ATOMSET& set = increment.undefined[p];
        if (set.empty()) continue;
        auto update = [&](ATOM const& atom, ATOMSET::const_iterator at, INDEX_TYPE* index) {
            undefined.updateIndicesInUndefinedI(atom, at, index);
        };
        if (takeWhole(set, I.undefined[p], p, update)) continue;
        while (!set.empty()) undefined(set.extract(set.begin()));
    }
}
