/*
 * Adds to the selectivity dictionary one table per interpretation part and predicate, mapping each
 * first-argument value to the run of atoms that share it in the part's ordered set. A table is
 * filled on its first request and kept until dropped. `built` and `builtList` record the
 * predicates whose selectivity was computed here, so that resetNotComplete and clear visit only
 * those predicates.
 */
#include "grounder/first_argument_tables/first_argument_dictionary.h"

#include "core/program.h"
#include "grounder/grounding_types.h"

FIRST_ARGUMENT_DICTIONARY::FIRST_ARGUMENT_DICTIONARY() {
    unsigned n = ATOM::Predicates.size();
    for (auto& part : tables) part.resize(n);
    for (auto& part : filled) part.assign(n, 0);
    built.assign(n, 0);
}

void FIRST_ARGUMENT_DICTIONARY::computeSelectivityAndIndices(ATOM const& literalAtom, bool notComplete,
                                                             unsigned size, bool noCount, INTERPRET const* delta) {
    unsigned p = literalAtom.getPredicate();
    // Predicates numbered beyond the count seen at construction are not tracked, and the list
    // holds each tracked predicate once.
    if (p < built.size() && !built[p]) {
        built[p] = 1;
        builtList.push_back(p);
    }
    DBDICTIONARY::computeSelectivity(literalAtom, notComplete, size, noCount, delta);
}

FIRST_ARGUMENT_TABLE const& FIRST_ARGUMENT_DICTIONARY::table(FIRST_ARGUMENT_PART part, unsigned predicate,
                                                             ATOMSET const& atoms) {
    FIRST_ARGUMENT_TABLE& table = tables[part][predicate];
    // Filled only once per part and predicate: later calls answer the stored table even if the set
    // has changed, until dropTable clears it.
    if (!filled[part][predicate]) {
        filled[part][predicate] = 1;
        ATOMSET::FIND_RESULT range = rangeOf(atoms, predicate);
        computeSelectivityAndIndices(range, table);
    }
    return table;
}

void FIRST_ARGUMENT_DICTIONARY::findFirstArgumentRun(FIRST_ARGUMENT_PART part, unsigned predicate,
                                                     ATOMSET const& atoms, TERM const& key,
                                                     ATOMSET::FIND_RESULT& run) {
    FIRST_ARGUMENT_TABLE const& runs = table(part, predicate, atoms);
    auto found = runs.find(key);
    // A missing key leaves `run` as the caller passed it, and positionIn sets it empty beforehand.
    if (found != runs.end()) run = found->second;
}

void FIRST_ARGUMENT_DICTIONARY::computeSelectivityAndIndices(ATOMSET::FIND_RESULT& range,
                                                             FIRST_ARGUMENT_TABLE& table) {
    ATOMSET::FIND_RESULT run = range;
    bool inRun = false;
    auto keyOf = [](ATOM const& atom) -> TERM const& { return (*atom.getParams())[0]; };
    for (; !range.atEnd(); range.advance()) {
        TERMS const* args = range->getParams();
        if (!args || args->empty()) continue;
        // Atoms with equal first arguments extend the current run. For example, first arguments a,
        // a, b give a run of two atoms for a and a run of one atom for b.
        if (inRun && (*args)[0] == keyOf(*run.current)) continue;
        if (inRun) {
            run.end = range.current;
            // try_emplace keeps the first run stored for a key, so a later stretch with the same
            // key is not recorded.
            table.try_emplace(keyOf(*run.current), run);
        }
        run.current = range.current;
        inRun = true;
    }
    if (inRun) {
        run.end = range.end;
        table.try_emplace(keyOf(*run.current), run);
    }
}

void FIRST_ARGUMENT_DICTIONARY::dropTable(FIRST_ARGUMENT_PART part, unsigned predicate) {
    if (!filled[part][predicate]) return;
    filled[part][predicate] = 0;
    tables[part][predicate].clear();
}

void FIRST_ARGUMENT_DICTIONARY::invalidateTables(unsigned predicate) {
    if (predicate >= built.size() || !built[predicate]) return;
    built[predicate] = 0;
    // The facts part is not dropped here, while clear drops every part.
    for (FIRST_ARGUMENT_PART part : {faTrue, faUndefined, faIncrementTrue, faIncrementUndefined})
        dropTable(part, predicate);
}

void FIRST_ARGUMENT_DICTIONARY::resetNotComplete(bool const* complete) {
    DBDICTIONARY::resetNotComplete(complete);
    std::size_t kept = 0;
    // Compacts builtList in place: complete predicates stay, and the others lose their tables and
    // their tracking.
    for (unsigned p : builtList) {
        if (complete[p]) {
            builtList[kept++] = p;
            continue;
        }
        invalidateTables(p);
        reset(p);
    }
    builtList.resize(kept);
}

void FIRST_ARGUMENT_DICTIONARY::clear() {
    DBDICTIONARY::clear();
    for (unsigned p : builtList) {
        built[p] = 0;
        for (unsigned part = 0; part < faPartCount; ++part) dropTable(static_cast<FIRST_ARGUMENT_PART>(part), p);
    }
    builtList.clear();
}
