#include "frontends/objects/object_precedence.h"

#include "core/program.h"

void generateOIDPrecedence(OID const& object, std::vector<unsigned> const* parents, std::vector<OID> const& objects) {
    walkAncestors(parents, objects, [&](unsigned ancestor) {
        std::vector<TERM> const arguments{object.term, objects[ancestor].term};
        EDB.add(ATOM("__prec", &arguments, PREDICATE_NAMES::TYPE_EDB));
        return true;
    });
}
