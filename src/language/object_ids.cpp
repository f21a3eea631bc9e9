#include "language/object_ids.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>

#include "language/parse_error.h"
#include "language/parser_state.h"

std::vector<OID> ObjectIDs;

namespace {

// The first object of each name, by the name's index among the symbolic
// constants, so that resolving a parent does not scan every object: a long
// chain of objects would otherwise cost a scan per link. The first object
// registered after the default object starts a new program and empties it.
std::unordered_map<unsigned, unsigned> firstObjectNamed;

// The objects that define each atom by a fact or a rule head, for the
// objects before `indexedUpTo` (whose blocks have ended: a parent's block
// always has). Marking an atom then needs a walk over the ancestors only
// when some object that defines the atom has not got it marked yet, instead
// of a walk per statement, which a long chain would make quadratic.
struct DEFINITIONS {
    std::map<ATOM, std::vector<unsigned>> objectsDefining;
    unsigned indexedUpTo = 1;  // the default object is never an ancestor

    void clear() {
        objectsDefining.clear();
        indexedUpTo = 1;
    }

    void note(ATOM const& atom, unsigned object) {
        std::vector<unsigned>& objects = objectsDefining[atom];
        if (objects.empty() || objects.back() != object) objects.push_back(object);
    }

    void indexUpTo(unsigned limit) {
        for (; indexedUpTo < limit; ++indexedUpTo) {
            OID const& object = ObjectIDs[indexedUpTo];
            if (object.facts)
                for (ATOMSET const& set : *object.facts)
                    for (ATOM const& fact : set) note(fact, indexedUpTo);
            if (object.rules)
                for (auto const& rule : *object.rules)
                    if (rule.head)
                        for (ATOM const& atom : *rule.head) note(atom, indexedUpTo);
        }
    }

    // Every object that defines `atom` has it marked already.
    bool allMarked(ATOM const& atom) const {
        auto const found = objectsDefining.find(atom);
        if (found == objectsDefining.end()) return true;
        for (unsigned index : found->second) {
            if (index >= ObjectIDs.size()) return false;  // let the walk decide
            OID const& object = ObjectIDs[index];
            if (object.defeasible && !object.defeasible->count(atom)) return false;
        }
        return true;
    }
} definitions;

}  // namespace

OID::OID(TERM name, VATOMSET* programFacts, RULES* programRules)
    : term(name), facts(programFacts), rules(programRules) {}

OID::OID(TERM name, std::unique_ptr<std::vector<unsigned>> parentList)
    : term(name),
      parents(std::move(parentList)),
      defeasible(std::make_unique<ATOMSET>()),
      ownedFacts_(std::make_unique<VATOMSET>()),
      ownedRules_(std::make_unique<RULES>()) {
    facts = ownedFacts_.get();
    rules = ownedRules_.get();
}

void ResetObjectIDs() {
    ObjectIDs.clear();
    firstObjectNamed.clear();
    definitions.clear();
}

void newObjectID(char const* name, std::unique_ptr<std::vector<unsigned>> parents) {
    if (ObjectIDs.size() <= 1) {
        firstObjectNamed.clear();
        definitions.clear();
    }
    ObjectIDs.emplace_back(TERM::constant(name), std::move(parents));
    CurrentOID = static_cast<unsigned>(ObjectIDs.size() - 1);
    firstObjectNamed.try_emplace(ObjectIDs.back().term.index, CurrentOID);
}

std::vector<unsigned>* newOIDindex(std::vector<unsigned>* parents, char const* name) {
    auto const [constant, known] = TERM::Strings.find(std::string_view(name));
    if (known) {
        auto const found = firstObjectNamed.find(constant);
        if (found != firstObjectNamed.end() && found->second < ObjectIDs.size() &&
            std::strcmp(ObjectIDs[found->second].term.text(), name) == 0) {
            parents->push_back(found->second);
            return parents;
        }
    }
    ReportParseError("Undefined object identifier");
    return parents;
}

namespace {

bool definesAtom(OID const& object, ATOM const& atom) {
    if (object.facts && object.facts->contains(atom)) return true;
    if (!object.rules) return false;
    for (auto const& rule : *object.rules) {
        if (!rule.head) continue;
        if (std::find(rule.head->begin(), rule.head->end(), atom) != rule.head->end()) return true;
    }
    return false;
}

}  // namespace

void set_defeasible(ATOM const& atom, std::vector<unsigned> const* parents) {
    if (!parents || parents->empty()) return;
    unsigned const last = *std::max_element(parents->begin(), parents->end());
    definitions.indexUpTo(std::min<std::size_t>(last + 1, ObjectIDs.size()));
    if (definitions.allMarked(atom)) return;
    walkAncestors(parents, ObjectIDs, [&atom](unsigned index) {
        OID& object = ObjectIDs[index];
        if (object.defeasible && object.defeasible->count(atom)) return false;
        if (object.defeasible && definesAtom(object, atom)) object.defeasible->insert(atom);
        return true;
    });
}
