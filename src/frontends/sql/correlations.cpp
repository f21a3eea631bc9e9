/*
 * Keeps the FROM clause's correlation names in both directions and resolves an unqualified
 * attribute against them. newcorrelation fills `correlations` and `correlations_reverse` and
 * refuses a name given twice. infer_correlation_from_attribute starts from
 * `attribute_affiliations`, drops relations a WITH element hides, keeps those active in the FROM
 * clause, and picks the first correlation of the first of them. It reports every ambiguity it
 * finds before it exits.
 */
#include "frontends/sql/correlations.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "frontends/sql/sql_errors.h"
#include "frontends/sql/translation.h"
#include "language/parser_state.h"

namespace sql {

std::map<std::string, std::string> correlations;
std::multimap<std::string, std::string> correlations_reverse;
std::multimap<std::string, std::string> attribute_affiliations;

namespace {

// A relation is active when the FROM clause names it.
bool isActive(std::string const& relation) { return correlations_reverse.count(relation) != 0; }

// The relation's lines of an ambiguity listing.
void listRelation(std::string const& relation, char const* heading) {
    std::cerr << "       Relation:\n"
              << "         " << relation << '\n'
              << "       " << heading << '\n';
}

void listCorrelations(std::string const& relation) {
    // A multimap keeps equal keys in insertion order, so the correlations are listed in the order
    // the FROM clause registered them.
    auto [from, to] = correlations_reverse.equal_range(relation);
    for (; from != to; ++from) std::cerr << "         " << from->second << '\n';
}

}  // namespace

void newcorrelation(std::string const& correlation, std::string const& relation) {
    auto earlier = correlations.find(correlation);
    if (earlier != correlations.end()) {
        // A reference without alias passes the relation as its correlation, so "no alias" is
        // detected as the two names being equal.
        bool const hasAlias = correlation != relation;
        bool const earlierUnaliased = earlier->second == correlation;
        std::cerr << "At Selectlist on line " << parser_line << ":\n"
                  << "Error: Correlation " << correlation << " already exists.\n";
        // "FROM emp, emp" gives the first hint, "FROM dept AS emp, emp" the second, "FROM emp,
        // dept AS emp" the third; two aliased uses get no hint.
        if (!hasAlias && earlierUnaliased)
            std::cerr << "       You probably have the same relation twice in your selectlist,\n"
                      << "       without defining aliases\n";
        else if (!hasAlias)
            std::cerr << "       You've used this unaliased relation as a correlation before.\n";
        else if (earlierUnaliased)
            std::cerr << "       You've used this correlation as an unaliased relation before.\n";
        SQLExit(8);
    }
    // Reached only for a new name, since SQLExit does not return.
    correlations[correlation] = relation;
    correlations_reverse.emplace(relation, correlation);
}

std::string infer_correlation_from_attribute(std::string const& attribute) {
    // A relation declared twice with the attribute is one candidate, not an
    // ambiguity with itself; a declared relation that a WITH element hides
    // is none.
    std::vector<std::string> candidates;
    // Candidates keep the declaration order of `attribute_affiliations`, and `active` keeps it as
    // well.
    auto [from, to] = attribute_affiliations.equal_range(attribute);
    for (; from != to; ++from)
        if (!hiddenByWith(from->second, attribute) &&
            std::find(candidates.begin(), candidates.end(), from->second) == candidates.end())
            candidates.push_back(from->second);
    if (candidates.empty()) {
        std::cerr << "Error: reference to undefined attribute '" << attribute << "'\n";
        SQLExit(1);
    }
    std::vector<std::string> active;
    for (std::string const& relation : candidates)
        if (isActive(relation)) active.push_back(relation);
    if (active.empty()) {
        SQLLineError();
        std::cerr << "Error: Attribute '" << attribute << "' doesn't occur in any active relation\n";
        SQLExit(2);
    }
    // The chosen relation is the earliest declared among the active ones; its position in the FROM
    // clause plays no part.
    std::string const& relation = active.front();
    // The first correlation registered for that relation, in FROM order.
    std::string const result = correlations_reverse.find(relation)->second;

    // Both kinds of ambiguity are gathered before exiting so one message lists them all: status 1
    // when the chosen relation has several correlations (even if other relations also match), 2
    // when only several relations match.
    int status = 0;
    if (correlations_reverse.count(relation) > 1) {
        SQLParseError();
        std::cerr << "Error: Attribute '" << attribute << "' is ambiguous.\n"
                  << "       There are several Correlation names for a matching relation\n"
                  << "       You'll have to qualify the attribute.\n";
        listRelation(relation, "Correlations:");
        listCorrelations(relation);
        status = 1;
    }
    if (active.size() > 1) {
        if (status != 0) {
            std::cerr << "       There are even other relations having the same attribute:\n";
        } else {
            SQLParseError();
            std::cerr << "Error: Attribute '" << attribute << "' is ambiguous.\n"
                      << "       You'd better qualifiy it.\n"
                      << "       Candidate relations/correlations are:\n";
            status = 2;
        }
        listRelation(relation, "Correlation(s):");
        // Only the chosen correlation is listed for the first relation; when status is 1, all of
        // its correlations were already listed above.
        std::cerr << "         " << result << '\n';
        for (std::size_t i = 1; i < active.size(); ++i) {
            listRelation(active[i], "Correlation(s):");
            listCorrelations(active[i]);
        }
    }
    if (status != 0) SQLExit(status);
    return result;
}

}  // namespace sql
