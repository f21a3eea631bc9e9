#pragma once
// Small ground programs for the model checker's tests, written as text:
// "a v b :- c, not d" (no final dot; read by the dependency-graph tests'
// rule reader). Every atom is a propositional atom
// named after the program's prefix, so programs of different tests never
// share ground atoms. The size statics follow the ground-atom table: make
// every atom first (`add` or `atom`), then the sets and interpretations.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "checker/ground_access.h"
#include "core/atom.h"
#include "core/gatom.h"
#include "dependency_graph_fixture.h"

class GROUND_PROGRAM_FIXTURE {
public:
    explicit GROUND_PROGRAM_FIXTURE(std::string prefix) : prefix_(std::move(prefix)) {}

    std::vector<GROUND_RULE> rules;

    GATOM atom(std::string const& name) {
        std::string full = prefix_ + "_" + name;
        GATOM a(ATOM(full.c_str(), nullptr, PREDICATE_NAMES::TYPE_UNKNOWN));
        GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
        auto at = std::lower_bound(own_.begin(), own_.end(), a.index,
                                   [](GATOM x, unsigned index) { return x.index < index; });
        if (at == own_.end() || at->index != a.index) own_.insert(at, a);
        return a;
    }

    // Atoms of this program whose predicate is then marked as an aggregate
    // predicate.
    GATOM aggregateAtom(std::string const& name) {
        GATOM a = atom(name);
        ATOM::Predicates.types[a.getAtom().getPredicate()] = PREDICATE_NAMES::TYPE_AGGREGATE;
        return a;
    }

    // Appends the rule written in `text`: head atoms joined by " v ", then
    // optionally ":-" and body literals joined by ",", "not " for negation.
    GROUND_RULE const& add(std::string const& text) {
        dgtest::PARSED_RULE parsed = dgtest::parseRule(text);
        auto head = std::make_unique<GROUND_HEAD>();
        for (std::string const& name : parsed.head) head->push_back(atom(name));
        std::unique_ptr<GROUND_BODY> body;
        if (!parsed.body.empty()) {
            body = std::make_unique<GROUND_BODY>();
            for (dgtest::PARSED_LITERAL const& l : parsed.body) body->add(GROUND_LITERAL(atom(l.atom), l.negative));
        }
        rules.emplace_back(std::move(head), std::move(body));
        return rules.back();
    }

    // The set of the named atoms ("" for none).
    GATOMSET set(std::string const& names) {
        GATOMSET s;
        for (std::string const& name : split(names)) s.add(atom(name));
        return s;
    }

    // The named atoms true, must-be-true for names ending in "!", every other
    // atom of this program false; atoms of other programs stay undefined.
    GINTERPRET total(std::string const& trueNames) {
        GINTERPRET I = partial(trueNames, "");
        for (GATOM a : own_)
            if (I.values[a.index] == TV_UNDEFINED) I.values[a.index] = TV_FALSE;
        return I;
    }

    // True (or "!" must-be-true) and false atoms as named; the rest undefined.
    GINTERPRET partial(std::string const& trueNames, std::string const& falseNames) {
        std::vector<std::pair<GATOM, TruthValue>> values;
        for (std::string name : split(trueNames)) {
            bool mbt = !name.empty() && name.back() == '!';
            if (mbt) name.pop_back();
            values.emplace_back(atom(name), mbt ? TV_MUST_BE_TRUE : TV_TRUE_FROM_UNDEFINED);
        }
        for (std::string const& name : split(falseNames)) values.emplace_back(atom(name), TV_FALSE);
        GINTERPRET I;
        for (auto [a, v] : values) I.values[a.index] = v;
        return I;
    }

    // The names of the members of `s` that belong to this program, sorted
    // by atom number, joined by " ".
    std::string names(GATOMSET const& s) const {
        std::string out;
        for (GATOM a : own_)
            if (a.index < s.size() && s[a.index]) out += (out.empty() ? "" : " ") + localName(a);
        return out;
    }

    std::vector<GATOM> const& atoms() const { return own_; }

private:
    std::string localName(GATOM a) const {
        std::string name = a.getAtom().getName();
        return name.rfind(prefix_ + "_", 0) == 0 ? name.substr(prefix_.size() + 1) : "";
    }

    static std::vector<std::string> split(std::string const& names) {
        std::vector<std::string> parts;
        for (std::string const& part : dgtest::splitTopLevel(names, " "))
            if (!part.empty()) parts.push_back(part);
        return parts;
    }

    std::string prefix_;
    std::vector<GATOM> own_;  // this program's atoms in increasing number
};
