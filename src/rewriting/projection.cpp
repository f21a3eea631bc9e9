#include "rewriting/projection.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "core/aggregate.h"
#include "core/program.h"
#include "rewriting/literal_kinds.h"
#include "rewriting/projection_names.h"

bool ProjectionsExist = false;
std::vector<bool> ConstraintsKeptWith;

void ResetProjections() {
    ProjectionsExist = false;
    ConstraintsKeptWith.clear();
}

namespace {

using LITERAL = TLITERAL<ATOM>;
using BODY = TCONJUNCTION<LITERAL>;
using HEAD = TDISJUNCTION<ATOM>;
using RULE = TRULE<ATOM, LITERAL>;

constexpr unsigned LOCAL = 1;   // occurrence count of a variable found in one positive ordinary literal only
constexpr unsigned SHARED = 2;  // occurrence count set by any other use

unsigned variableNumber(TERM const& term) { return static_cast<unsigned>(term.index); }

// Calls `visit` with every variable argument of `atom`, in order.
template <class VISIT>
void forEachVariable(ATOM const& atom, VISIT&& visit) {
    if (TERMS const* args = atom.getParams())
        for (TERM const& term : *args)
            if (term.isVariable()) visit(term);
}

// The variables an aggregate literal shares with its statement: its variable
// guards and the arguments of the first literal of its conjunction.
template <class VISIT>
void forEachAggregateVariable(ATOM const& atom, VISIT&& visit) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    if (!aggregate) return;
    if (aggregate->lower.term.isVariable()) visit(aggregate->lower.term);
    if (aggregate->upper.term.isVariable()) visit(aggregate->upper.term);
    if (AGGREGATEFUNCTION const* function = aggregate->getFunction())
        if (ATOM const* aux = function->getAuxAtom()) forEachVariable(*aux, visit);
}

template <class VISIT>
void forEachStatementVariable(ATOM const& atom, VISIT&& visit) {
    if (isAggregateAtom(atom))
        forEachAggregateVariable(atom, visit);
    else
        forEachVariable(atom, visit);
}

// The projection of one statement. Per-variable tables are sized by the
// statement's highest variable number, so every access is in range
// whatever the number of variables.
class StatementProjection {
public:
    StatementProjection(HEAD const* head, BODY const& body) : head_(head), body_(body) {}

    // Projects the statement. False when it does not qualify or nothing was
    // projected: the statement stays as it was. Otherwise `newBody` is its
    // new body and `auxRules` holds the auxiliary rules of new names, in the
    // order they were made.
    bool run(BODY& newBody, std::vector<RULE>& auxRules);

private:
    void countOccurrences();
    bool isOrdinaryPositive(std::size_t i) const {
        return i < body_.firstNegative() && !isBuiltinAtom(body_[i].atom) && !isAggregateAtom(body_[i].atom);
    }
    std::vector<std::size_t> qualifyingBuiltins(std::size_t literal) const;
    void project(std::size_t literal, bool dropLocals, std::vector<std::size_t> const& builtins,
                 std::vector<RULE>& auxRules);

    HEAD const* head_;
    BODY const& body_;
    unsigned variables_ = 0;                        // highest variable number + 1
    std::vector<unsigned> count_;                   // occurrence count per variable
    std::vector<std::vector<unsigned>> positions_;  // per positive ordinary literal: last 1-based position per variable
    std::vector<bool> done_;                        // per body literal: taken into an auxiliary rule
    std::vector<ATOM> auxAtoms_;                    // the auxiliary atoms of the new body, in order made
    std::vector<std::size_t> builtins_;             // positions of the built-in literals, in body order
};

void StatementProjection::countOccurrences() {
    auto const widen = [this](TERM const& t) { variables_ = std::max(variables_, variableNumber(t) + 1); };
    if (head_)
        for (ATOM const& atom : *head_) forEachVariable(atom, widen);
    for (LITERAL const& literal : body_) forEachStatementVariable(literal.atom, widen);

    count_.assign(variables_, 0);
    positions_.assign(body_.size(), {});
    done_.assign(body_.size(), false);
    auto const share = [this](TERM const& t) { count_[variableNumber(t)] = SHARED; };
    if (head_)
        for (ATOM const& atom : *head_) forEachVariable(atom, share);
    for (std::size_t i = 0; i < body_.size(); ++i) {
        if (isBuiltinAtom(body_[i].atom)) builtins_.push_back(i);
        if (!isOrdinaryPositive(i)) {
            forEachStatementVariable(body_[i].atom, share);
            continue;
        }
        std::vector<unsigned>& positions = positions_[i];
        positions.assign(variables_, 0);
        ATOM const& atom = body_[i].atom;
        for (unsigned k = 0; k < atom.getArity(); ++k) {
            TERM const& t = atom.getParam(k);
            if (!t.isVariable()) continue;
            unsigned const v = variableNumber(t);
            if (positions[v] == 0) ++count_[v];  // once per literal
            positions[v] = k + 1;
        }
    }
}

std::vector<std::size_t> StatementProjection::qualifyingBuiltins(std::size_t literal) const {
    std::vector<std::size_t> builtins;
    std::vector<unsigned> const& positions = positions_[literal];
    for (std::size_t j : builtins_) {
        ATOM const& atom = body_[j].atom;
        bool inLiteral = true;
        for (unsigned m = 0; m < atom.getArity() && inLiteral; ++m) {
            TERM const& t = atom.getParam(m);
            inLiteral = !t.isVariable() || positions[variableNumber(t)] != 0;
        }
        if (inLiteral) builtins.push_back(j);
    }
    return builtins;
}

// Builds the auxiliary atom of body literal `literal` (with `dropLocals` its
// local variables and constants are left out of it, otherwise it keeps every
// argument), its name, and its rule when the name is new.
void StatementProjection::project(std::size_t literal, bool dropLocals, std::vector<std::size_t> const& builtins,
                                  std::vector<RULE>& auxRules) {
    ATOM const& atom = body_[literal].atom;
    std::string name = "\"_";
    appendNameText(name, atom.getName());
    std::vector<TERM> arguments;
    std::vector<unsigned> latest(variables_, 0);  // position of each variable so far in this literal
    for (unsigned k = 0; k < atom.getArity(); ++k) {
        TERM const& t = atom.getParam(k);
        if (!t.isVariable()) {
            name += ",[";
            addInfoAboutInstantiatedPar(name, atom, k);
            name += ']';
            if (!dropLocals) arguments.push_back(t);
            continue;
        }
        unsigned const v = variableNumber(t);
        if (count_[v] == LOCAL) {
            name += ',';
            addInfoAboutPar(name, atom, k, latest);
        } else {
            if (latest[v] != 0) {
                name += ",[";
                addInfoAboutPar(name, atom, k, latest);
                name += ']';
            }
            arguments.push_back(t);
        }
        latest[v] = k + 1;
    }

    std::vector<unsigned> const& positions = positions_[literal];
    for (std::size_t j : builtins) {
        ATOM const& builtin = body_[j].atom;
        if (body_[j].negative) name += '_';
        name += builtin.getName();
        for (unsigned m = 0; m < builtin.getArity(); ++m) {
            TERM const& t = builtin.getParam(m);
            if (t.isVariable()) {
                name += ',';
                name += std::to_string(positions[variableNumber(t)]);
            } else {
                name += ",[";
                addInfoAboutInstantiatedPar(name, builtin, m);
                name += ']';
            }
        }
        done_[j] = true;
    }
    name += '"';

    bool const isNew = !ATOM::Predicates.find(name.c_str()).second;
    ATOM aux(name.c_str(), &arguments, PREDICATE_NAMES::TYPE_IDB);
    if (isNew) {
        // The statement's own order: a built-in written after the literal
        // that binds its variables stays after it, as -OGo0 joins it.
        auto body = std::make_unique<BODY>();
        bool literalAdded = false;
        for (std::size_t j : builtins) {
            if (!literalAdded && literal < j) {
                body->add(body_[literal]);
                literalAdded = true;
            }
            body->add(body_[j]);
        }
        if (!literalAdded) body->add(body_[literal]);
        auto head = std::make_unique<HEAD>();
        head->push_back(aux);
        auxRules.emplace_back(std::move(head), std::move(body));
    }
    auxAtoms_.push_back(std::move(aux));
}

bool StatementProjection::run(BODY& newBody, std::vector<RULE>& auxRules) {
    std::size_t candidates = 0;
    for (auto literal = body_.begin(); literal != body_.pos_end(); ++literal)
        if (!isBuiltinAtom(literal->atom)) ++candidates;
    if (candidates < 2) return false;
    ProjectionsExist = true;

    countOccurrences();
    // Pass one: literals with a local variable, in the order of the variables.
    for (unsigned v = 0; v < variables_; ++v) {
        if (count_[v] != LOCAL) continue;
        for (std::size_t i = 0; i < body_.size(); ++i) {
            if (positions_[i].empty() || positions_[i][v] == 0) continue;
            if (!done_[i]) {
                done_[i] = true;
                project(i, true, qualifyingBuiltins(i), auxRules);
            }
            break;
        }
    }
    // Pass two: selections pushed into the remaining literals' own rules.
    for (std::size_t i = 0; i < body_.firstNegative(); ++i) {
        if (!isOrdinaryPositive(i) || done_[i] || body_[i].atom.getArity() == 0) continue;
        std::vector<std::size_t> builtins = qualifyingBuiltins(i);
        if (builtins.empty()) continue;
        done_[i] = true;
        project(i, false, builtins, auxRules);
    }
    if (auxAtoms_.empty()) return false;

    newBody.clear();
    for (ATOM const& aux : auxAtoms_) newBody.add(LITERAL(aux, false));
    for (std::size_t i = 0; i < body_.size(); ++i)
        if (!done_[i]) newBody.add(body_[i]);
    return true;
}

// Auxiliary rules are collected first and appended after the statement is
// rewritten: `rules` may be the vector that holds the statement.
void projectRule(std::vector<RULE>& statements, std::size_t position, std::vector<RULE>& rules) {
    RULE& rule = statements[position];
    if (!rule.body) return;
    BODY newBody;
    std::vector<RULE> auxRules;
    if (!StatementProjection(rule.head.get(), *rule.body).run(newBody, auxRules)) return;
    rule.body = std::make_unique<BODY>(std::move(newBody));
    for (RULE& aux : auxRules) rules.push_back(std::move(aux));
}

bool isKeptAsWritten(BODY const& body) {
    for (LITERAL const& literal : body) {
        unsigned const predicate = literal.atom.getPredicate();
        if (predicate < ConstraintsKeptWith.size() && ConstraintsKeptWith[predicate]) return true;
    }
    return false;
}

void projectConstraint(TCONSTRAINT<LITERAL>& constraint, std::vector<RULE>& rules) {
    if (isKeptAsWritten(constraint.body)) return;
    BODY newBody;
    std::vector<RULE> auxRules;
    if (!StatementProjection(nullptr, constraint.body).run(newBody, auxRules)) return;
    constraint.body = std::move(newBody);
    constraint.fromQuery = false;
    for (RULE& aux : auxRules) rules.push_back(std::move(aux));
}

}  // namespace

void ProjectionRewriting(std::vector<RULE>& rules) {
    std::size_t const count = rules.size();  // auxiliary rules appended meanwhile are not visited
    for (std::size_t i = 0; i < count; ++i) projectRule(rules, i, rules);
}

void ProjectionRewriting(std::vector<TCONSTRAINT<LITERAL>>& constraints, std::vector<RULE>& rules) {
    for (TCONSTRAINT<LITERAL>& constraint : constraints) projectConstraint(constraint, rules);
}

void Project(unsigned position, bool isRule) {
    if (isRule) {
        if (position < IDB.size()) projectRule(IDB, position, IDB);
    } else if (position < Constraints.size()) {
        projectConstraint(Constraints[position], IDB);
    }
}
