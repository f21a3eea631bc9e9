/*
 * Writes the object precedence into `EDB` as facts "__prec"(specific, general).
 * `generateOIDPrecedence` covers all ancestors of one object. `generateNeededPrecedence` inverts
 * the parent lists into child lists and walks downward from each object that has defeasible atoms,
 * so it adds only pairs whose general object has something to override.
 */
#include "frontends/objects/object_precedence.h"

#include "core/program.h"

namespace {

void addPrecedence(OID const& specific, OID const& general) {
    std::vector<TERM> const arguments{specific.term, general.term};
    EDB.add(ATOM("__prec", &arguments, PREDICATE_NAMES::TYPE_EDB));
}

}  // namespace

void generateOIDPrecedence(OID const& object, std::vector<unsigned> const* parents, std::vector<OID> const& objects) {
    // The callback always returns true, so every ancestor the walk reaches gets its fact.
    walkAncestors(parents, objects, [&](unsigned ancestor) {
        addPrecedence(object, objects[ancestor]);
        return true;
    });
}

void generateNeededPrecedence(std::vector<OID> const& objects) {
    // The predicate is entered with arity 2 even when no fact follows, so the overriding rules
    // that read "__prec" name a known EDB predicate.
    ATOM::Predicates.add("__prec", 2, PREDICATE_NAMES::TYPE_EDB);
    std::vector<std::vector<unsigned>> children(objects.size());
    // Out-of-range parent indexes are skipped.
    for (unsigned index = 0; index < objects.size(); ++index)
        if (auto const* parents = objects[index].parents.get())
            for (unsigned parent : *parents)
                if (parent < objects.size()) children[parent].push_back(index);

    // Stamps instead of a fresh visited array per walk: a descendant reached
    // on two paths (a diamond) gets one fact.
    std::vector<unsigned> reachedFrom(objects.size(), ~0u);
    std::vector<unsigned> pending;
    // Objects without defeasible atoms start no walk.
    for (unsigned general = 0; general < objects.size(); ++general) {
        if (!objects[general].defeasible || objects[general].defeasible->empty()) continue;
        pending.assign(children[general].begin(), children[general].end());
        while (!pending.empty()) {
            unsigned const specific = pending.back();
            pending.pop_back();
            // `reachedFrom` is stamped with the current general object, so one array serves every
            // walk. For example, in a diamond where a has children b and c, both parents of d, d
            // is pushed twice but the second pop finds the stamp a and is skipped, which yields
            // three facts.
            if (reachedFrom[specific] == general) continue;
            reachedFrom[specific] = general;
            addPrecedence(objects[specific], objects[general]);
            pending.insert(pending.end(), children[specific].begin(), children[specific].end());
        }
    }
}
