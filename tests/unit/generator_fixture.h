#pragma once
// Small ground programs for the model generator's tests, written as text:
// rules "a v b :- c, not d", constraints ":- a, not b", weak constraints
// with a weight (in thousandths) and a level. Every atom is named after the
// fixture's prefix, so tests never share atoms (the ground-atom table is
// global and keeps growing). An atom is propositional or has one integer
// argument, "a(12)": large programs write theirs that way, since every
// predicate name stays in the process's table and reports that list the
// table (the dependency graph's) grow with it. Make every atom first, then
// the generator: the size statics follow the table.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/aggregate.h"
#include "core/atom.h"
#include "core/gatom.h"
#include "core/ground_interpretation.h"
#include "core/options.h"
#include "core/rule.h"
#include "generator/model_generator.h"

class GENERATOR_FIXTURE {
public:
    explicit GENERATOR_FIXTURE(std::string prefix) : prefix_(std::move(prefix)) {}

    std::vector<GRULE> rules;
    std::vector<GCONSTRAINT> constraints;
    std::vector<GWEAKCONSTRAINT> weakConstraints;
    COST bound;           // per level -1: no bound
    COST initialCost;     // per level 0: nothing violated
    unsigned levels = 0;  // the highest weak-constraint level

    GATOM atom(std::string const& name) {
        std::size_t open = name.find('(');
        std::string full = prefix_ + "_" + name.substr(0, open);
        std::vector<TERM> args;
        if (open != std::string::npos) args.push_back(TERM::integer(std::stoi(name.substr(open + 1))));
        GATOM a(ATOM(full.c_str(), args.empty() ? nullptr : &args, PREDICATE_NAMES::TYPE_UNKNOWN));
        GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
        return a;
    }
    unsigned operator[](std::string const& name) { return atom(name).index; }

    // Several rules and constraints separated by "."; a text beginning with
    // ":-" is a constraint.
    void program(std::string const& text) {
        for (std::string const& statement : split(text, "."))
            if (statement.rfind(":-", 0) == 0)
                constraint(statement);
            else
                rule(statement);
    }

    GRULE& rule(std::string const& text) {
        auto head = std::make_unique<TDISJUNCTION<GATOM>>();
        std::unique_ptr<TCONJUNCTION<TLITERAL<GATOM>>> body;
        std::string headText = text;
        if (auto arrow = text.find(":-"); arrow != std::string::npos) {
            headText = text.substr(0, arrow);
            body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>(conjunction(text.substr(arrow + 2)));
        }
        for (std::string const& name : split(headText, " v ")) head->push_back(atom(name));
        rules.emplace_back(std::move(head), std::move(body));
        return rules.back();
    }

    GCONSTRAINT& constraint(std::string const& text) {
        constraints.emplace_back(conjunction(text.substr(text.find(":-") + 2)));
        return constraints.back();
    }

    // ":~ body. [weight:level]", the weight in thousandths.
    void weak(std::string const& body, int weight, int level) {
        weakConstraints.emplace_back(conjunction(body), TERM::integer(weight), TERM::integer(level));
        levels = std::max(levels, static_cast<unsigned>(level));
        bound.resize(levels, -1);
        initialCost.resize(levels, 0);
    }

    // A generator over the program; levels follow the weak constraints.
    std::unique_ptr<MODEL_GENERATOR> generator(unsigned flags = MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK,
                                               ModelCallback callback = nullptr, unsigned const& wanted = all) {
        bool weakOnes = !weakConstraints.empty();
        return std::make_unique<MODEL_GENERATOR>(
            rules, constraints, weakConstraints, nullptr, nullptr, nullptr, wanted, &bound, flags, callback, nullptr,
            false, &initialCost, weakOnes, weakOnes, false, false, levels, AGGREGATEATOM::aggregateFunctionsCount,
            defaultSequence(),
            std::vector<unsigned>(defaultSequence().size(), 0));
    }

    // The names of this fixture's atoms that have one of the `values` in
    // I, sorted, joined by " ".
    std::string withValue(GINTERPRET const& I, std::set<int> const& values) const {
        std::vector<std::string> names;
        for (unsigned a = 0; a < I.values.size() && a < GATOM::count(); ++a) {
            ATOM const& atom = GATOM(a).getAtom();
            std::string name = atom.getName();
            if (name.rfind(prefix_ + "_", 0) != 0 || !values.count(I.values[a])) continue;
            name = name.substr(prefix_.size() + 1);
            if (atom.getArity() == 1) name += "(" + std::to_string(atom.getParam(0).intValue()) + ")";
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        std::string out;
        for (std::string const& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }
    std::string trueAtoms(GINTERPRET const& I) const { return withValue(I, {TV_TRUE_FROM_MBT, TV_TRUE_FROM_UNDEFINED}); }

    static std::vector<unsigned> defaultSequence() { return {0, 2, 4, 15, 37, 7, 8, 9, 10, 11}; }
    static inline unsigned const all = 0;

private:
    TCONJUNCTION<TLITERAL<GATOM>> conjunction(std::string const& text) {
        TCONJUNCTION<TLITERAL<GATOM>> body;
        for (std::string name : split(text, ",")) {
            bool negative = name.rfind("not ", 0) == 0;
            if (negative) name = trim(name.substr(4));
            body.add(TLITERAL<GATOM>(atom(name), negative));
        }
        return body;
    }

    static std::string trim(std::string s) {
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    static std::vector<std::string> split(std::string const& text, std::string const& separator) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (;;) {
            std::size_t at = text.find(separator, from);
            std::string part = trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (!part.empty()) parts.push_back(part);
            if (at == std::string::npos) return parts;
            from = at + separator.size();
        }
    }

    std::string prefix_;
};

// Restores the search options the tests change.
class SEARCH_OPTIONS_GUARD {
public:
    SEARCH_OPTIONS_GUARD()
        : heuristics(OptionUseHeuristics),
          negpts(OptionUseOldPTs),
          cache(OptionPTCacheSize),
          complement(OptionHeuristicsConsiderComplementaryPT),
          choose(OptionHeuristicsCanChooseComplementaryPT),
          forward(OptionPartialChecksForwards) {}
    ~SEARCH_OPTIONS_GUARD() {
        OptionUseHeuristics = heuristics;
        OptionUseOldPTs = negpts;
        OptionPTCacheSize = cache;
        OptionHeuristicsConsiderComplementaryPT = complement;
        OptionHeuristicsCanChooseComplementaryPT = choose;
        OptionPartialChecksForwards = forward;
    }

private:
    bool heuristics, negpts;
    unsigned cache;
    bool complement, choose, forward;
};
