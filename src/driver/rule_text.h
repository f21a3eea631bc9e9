#pragma once
// How the listings write a rule: the head atoms joined by " v ", " :- " and
// the body when the rule has one (also an empty one), then ".". Ground and
// non-ground rules share the form; literals print by their own operator.
#include <ostream>

#include "core/rule.h"

template <class A, class L>
void printRuleText(std::ostream& out, TRULE<A, L> const& rule) {
    if (rule.head)
        for (auto atom = rule.head->begin(); atom != rule.head->end(); ++atom) {
            if (atom != rule.head->begin()) out << " v ";
            out << L(*atom, false);  // a head atom prints as a positive literal
        }
    if (rule.body) out << " :- " << *rule.body;
    out << '.';
}

// The entries of one listing, each written by `print`, separated by line
// ends; the listing ends with a line end, so an empty one is an empty line.
template <class CONTAINER, class PRINT>
void printListing(std::ostream& out, CONTAINER const& entries, PRINT print) {
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry != entries.begin()) out << '\n';
        print(*entry);
    }
    out << '\n';
}
