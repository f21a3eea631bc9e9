/*
 * Keeps the table `ObjectIDs` of all objects. While parsing, it adds objects (making each new one
 * current), resolves parent names to indexes in that table, and records in ancestors' defeasible
 * sets the atoms a more specific object contradicts. The default object shares the program's fact
 * and rule tables and has no defeasible set. Every other object owns its tables.
 */
#include "frontends/objects/object_ids.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "language/parse_error.h"
#include "language/parser_state.h"

std::vector<OID> ObjectIDs;

// This constructor sets up the default object: it has no parents and no defeasible set, so
// `set_defeasible` never adds anything to it.
OID::OID(TERM name, VATOMSET* programFacts, RULES* programRules)
    : term(name), facts(programFacts), rules(programRules) {}

OID::OID(TERM name, std::unique_ptr<std::vector<unsigned>> parentList)
    : term(name),
      parents(std::move(parentList)),
      defeasible(std::make_unique<ATOMSET>()),
      ownedFacts_(std::make_unique<VATOMSET>()),
      ownedRules_(std::make_unique<RULES>()) {
    // The pointers target heap storage owned through `unique_ptr`, so they stay valid when
    // `ObjectIDs` reallocates and moves its elements.
    facts = ownedFacts_.get();
    rules = ownedRules_.get();
}

void newObjectID(char const* name, std::unique_ptr<std::vector<unsigned>> parents) {
    ObjectIDs.emplace_back(TERM::constant(name), std::move(parents));
    CurrentOID = static_cast<unsigned>(ObjectIDs.size() - 1);
}

std::vector<unsigned>* newOIDindex(std::vector<unsigned>* parents, char const* name) {
    // A name absent from the string table cannot name any object, so the scan is skipped.
    // Otherwise the first object with that name is taken.
    if (TERM::Strings.find(std::string_view(name)).second) {
        for (unsigned i = 0; i < ObjectIDs.size(); ++i) {
            if (std::strcmp(ObjectIDs[i].term.text(), name) == 0) {
                parents->push_back(i);
                return parents;
            }
        }
    }
    // An unknown name reports a parse error and leaves the parent list unchanged.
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
    // An ancestor whose set already holds the atom returns false. Otherwise the atom is added only
    // to an ancestor that defines it as a fact or as a head atom of one of its rules.
    walkAncestors(parents, ObjectIDs, [&atom](unsigned index) {
        OID& object = ObjectIDs[index];
        if (object.defeasible && object.defeasible->count(atom)) return false;
        if (object.defeasible && definesAtom(object, atom)) object.defeasible->insert(atom);
        return true;
    });
}
