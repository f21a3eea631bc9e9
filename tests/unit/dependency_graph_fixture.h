#pragma once
// Small hand-written programs for the dependency-graph tests. Rules are
// written as text, e.g. "a v b :- c, not d" or "p(1) :- p(2)"; atoms take
// constant arguments only. Every name gets the program's prefix, so each
// test has predicates of its own in the shared predicate table, with
// consecutive indices in the order of `declare`.
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/dependency_graph.h"

namespace dgtest {

struct PARSED_LITERAL {
    std::string atom;
    bool negative;
};

struct PARSED_RULE {
    std::vector<std::string> head;
    std::vector<PARSED_LITERAL> body;  // empty: no body
};

// Splits `text` at `separator` outside parentheses; pieces are trimmed.
inline std::vector<std::string> splitTopLevel(std::string const& text, std::string const& separator) {
    std::vector<std::string> pieces;
    std::size_t depth = 0;
    std::size_t from = 0;
    auto trimmed = [](std::string piece) {
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        return piece;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if (depth == 0 && text.compare(i, separator.size(), separator) == 0) {
            pieces.push_back(trimmed(text.substr(from, i - from)));
            from = i + separator.size();
            i = from - 1;
        }
    }
    std::string last = trimmed(text.substr(from));
    if (!last.empty() || !pieces.empty()) pieces.push_back(last);
    return pieces;
}

// "head :- body" or ":- body" (head empty) or "head".
inline PARSED_RULE parseRule(std::string const& text) {
    PARSED_RULE rule;
    std::size_t arrow = text.find(":-");
    std::string head = arrow == std::string::npos ? text : text.substr(0, arrow);
    if (head.find_first_not_of(' ') != std::string::npos) rule.head = splitTopLevel(head, " v ");
    if (arrow == std::string::npos) return rule;
    for (std::string const& literal : splitTopLevel(text.substr(arrow + 2), ",")) {
        bool negative = literal.rfind("not ", 0) == 0;
        rule.body.push_back({negative ? literal.substr(4) : literal, negative});
    }
    return rule;
}

class Program {
public:
    using RULE = TRULE<ATOM, TLITERAL<ATOM>>;
    using GROUND_RULE = TRULE<GATOM, TLITERAL<GATOM>>;

    explicit Program(std::string prefix) : prefix_(std::move(prefix)) {}

    // Enters the predicates and the ground atoms of the names (blank
    // separated) in this order.
    Program& declare(std::string const& names) {
        for (std::string const& name : splitTopLevel(names, " ")) ground(name);
        return *this;
    }

    // "p" or "p(a,1)": an atom of the prefixed predicate.
    ATOM atom(std::string const& text) const {
        std::string name = prefix_ + text.substr(0, text.find('('));
        if (text.find('(') == std::string::npos) return ATOM(name.c_str(), nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
        std::vector<TERM> args;
        std::string inside = text.substr(text.find('(') + 1, text.size() - text.find('(') - 2);
        for (std::string const& arg : splitTopLevel(inside, ","))
            args.push_back(arg.find_first_not_of("-0123456789") == std::string::npos ? TERM::integer(std::stoi(arg))
                                                                                      : TERM::constant(arg));
        return ATOM(name.c_str(), &args, PREDICATE_NAMES::TYPE_UNKNOWN);
    }
    GATOM ground(std::string const& text) const { return GATOM(atom(text)); }
    unsigned id(std::string const& text) const { return atom(text).getPredicate(); }

    // Adds a rule, or a constraint when the head is empty.
    Program& add(std::string const& text) {
        PARSED_RULE parsed = parseRule(text);
        if (parsed.head.empty()) {
            constraints.push_back(TCONSTRAINT<TLITERAL<ATOM>>(body<ATOM>(parsed)));
            groundConstraints.push_back(TCONSTRAINT<TLITERAL<GATOM>>(body<GATOM>(parsed)));
            return *this;
        }
        rules.push_back(rule<ATOM>(parsed));
        groundRules.push_back(rule<GATOM>(parsed));
        return *this;
    }

    // The same program over atoms and over ground atoms.
    std::vector<RULE> rules;
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> constraints;
    std::vector<GROUND_RULE> groundRules;
    std::vector<TCONSTRAINT<TLITERAL<GATOM>>> groundConstraints;

private:
    template <class K>
    K make(std::string const& text) const {
        if constexpr (std::is_same_v<K, GATOM>)
            return ground(text);
        else
            return atom(text);
    }
    template <class K>
    TCONJUNCTION<TLITERAL<K>> body(PARSED_RULE const& parsed) const {
        TCONJUNCTION<TLITERAL<K>> body;
        for (PARSED_LITERAL const& literal : parsed.body) body.add(TLITERAL<K>(make<K>(literal.atom), literal.negative));
        return body;
    }
    template <class K>
    TRULE<K, TLITERAL<K>> rule(PARSED_RULE const& parsed) const {
        TDISJUNCTION<K> head;
        for (std::string const& atom : parsed.head) head.push_back(make<K>(atom));
        TCONJUNCTION<TLITERAL<K>> b = body<K>(parsed);
        return TRULE<K, TLITERAL<K>>(&head, parsed.body.empty() ? nullptr : &b);
    }

    std::string prefix_;
};

// The members of each component in component order, named without the
// prefix and joined by ",": e.g. {"d", "c", "a,b"}. Nodes of a graph over
// atoms are predicates, of a ground graph ground atoms.
template <class GRAPH>
std::vector<std::string> componentNames(GRAPH const& graph, std::string const& prefix) {
    std::vector<std::string> names;
    for (unsigned c = 0; c < graph.getComponentCount(); ++c) {
        std::string joined;
        for (unsigned id : graph.getComponentMembers(c)) {
            std::string name;
            if constexpr (std::is_same_v<typename GRAPH::ATOM_KIND, GATOM>) {
                std::ostringstream text;
                text << GATOM(id);
                name = text.str();
            } else {
                name = ATOM::Predicates.getName(id);
            }
            if (!joined.empty()) joined += ",";
            joined += name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
        }
        names.push_back(joined);
    }
    return names;
}

}  // namespace dgtest
