#include "core/aggregate.h"

std::unordered_map<AGGREGATESET, unsigned, AGGREGATESET_hasher> AGGREGATEFUNCTION::h2iAggregateSetTable;
std::vector<AGGREGATESET const*> AGGREGATEFUNCTION::i2hAggregateSetTable;

std::unordered_map<AGGREGATEFUNCTIONPTR, unsigned, AGGREGATEFUNCTIONPTR_hasher> AGGREGATEATOM::h2iAggregateFunctionTable;
std::vector<AGGREGATEFUNCTION*> AGGREGATEATOM::i2hAggregateFunctionTable;
unsigned AGGREGATEATOM::aggregateFunctionsCount = 0;

void AGGREGATEATOM::resetTables() {
    i2hAggregateFunctionTable.clear();
    h2iAggregateFunctionTable.clear();
    aggregateFunctionsCount = 0;
    AGGREGATEFUNCTION::i2hAggregateSetTable.clear();
    AGGREGATEFUNCTION::h2iAggregateSetTable.clear();
}

std::size_t AGGREGATESET_hasher::operator()(AGGREGATESET const& set) const {
    ATOM_hasher hashAtom;
    std::uint32_t h = 0;
    for (AGGREGATEELEMENT const& element : set)
        if (element.second.index < GATOM::count()) h += static_cast<std::uint32_t>(hashAtom(element.second.getAtom()));
    return h;
}

bool operator==(AGGREGATEFUNCTIONPTR const& a, AGGREGATEFUNCTIONPTR const& b) {
    if (!a.function || !b.function) return a.function == b.function;
    return a.function->kind == b.function->kind && a.function->setIndex == b.function->setIndex;
}

void AGGREGATEFUNCTION::internGroundSet() {
    if (!groundSet) return;
    auto found = h2iAggregateSetTable.find(*groundSet);
    if (found == h2iAggregateSetTable.end()) {
        // The owned set is freed anyway, so the table takes it over.
        unsigned n = static_cast<unsigned>(h2iAggregateSetTable.size());
        found = h2iAggregateSetTable.emplace(std::move(*groundSet), n).first;
        i2hAggregateSetTable.push_back(&found->first);
    }
    setIndex = found->second;
    groundSet.reset();
}

void AGGREGATEATOM::internFunction() {
    if (!function) return;
    // The key takes the function over; an equal key already present keeps
    // its own, and the new one is freed with the temporary key.
    AGGREGATEFUNCTIONPTR key(std::move(function));
    auto found = h2iAggregateFunctionTable.find(key);
    if (found == h2iAggregateFunctionTable.end()) {
        unsigned n = static_cast<unsigned>(h2iAggregateFunctionTable.size());
        found = h2iAggregateFunctionTable.emplace(std::move(key), n).first;
        i2hAggregateFunctionTable.push_back(found->first.function.get());
        ++aggregateFunctionsCount;
    }
    functionIndex = found->second;
}

void internGroundAggregate(GATOM atom) {
    if (atom.index >= GATOM::count()) return;
    ATOM const& key = atom.getAtom();
    if (!key.isAggregate()) return;
    // The payload is reached through the key's owning pointer: swapping a
    // set or function for its index changes neither hash nor equality.
    AGGREGATEATOM* aggregate = key.aggregatePayload();
    if (!aggregate) return;
    if (AGGREGATEFUNCTION* f = aggregate->getFunction(); f && f->groundSet) f->internGroundSet();
    aggregate->internFunction();
}
