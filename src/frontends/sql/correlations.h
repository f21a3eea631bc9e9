#pragma once
// Name resolution of one SELECT block: the correlation names its
// FROM clause registers, and the correlation an unqualified attribute
// belongs to. Errors end the process with their own status.
#include <map>
#include <string>

namespace sql {

// Correlation name -> relation name, for the FROM clause being read.
extern std::map<std::string, std::string> correlations;
// Relation name -> its correlation names; those of one relation in FROM
// order.
extern std::multimap<std::string, std::string> correlations_reverse;
// Attribute name -> the relations that declare it, in declaration order.
// Lives for the whole ".sql" file.
extern std::multimap<std::string, std::string> attribute_affiliations;

// Registers one table reference of a FROM clause; a reference without
// alias passes the relation name as both arguments. A name registered
// twice ends the process with status 8.
void newcorrelation(std::string const& correlation, std::string const& relation);

// The correlation an unqualified attribute refers to: the first correlation,
// in FROM order, of the first relation in the FROM clause that declares it.
// An attribute no relation declares ends the process with status 1, one no
// relation of the FROM clause declares with status 2, an ambiguous one with
// status 1 (several correlations of that relation) or 2 (several relations).
std::string infer_correlation_from_attribute(std::string const& attribute);

}  // namespace sql
