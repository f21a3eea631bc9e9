#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "checker/sat_solver.h"

namespace {

// A clause set in the form the solver reads: clause literals are written as
// +k / -k for variable k (from 1), which stands for ground atom k - 1. A
// clause with a positive literal becomes a rule (positive literals the head,
// the others the body); one without becomes a constraint.
struct CLAUSE_SET {
    int variables;
    std::vector<std::vector<int>> clauses;
    std::vector<GROUND_RULE> rules;
    std::vector<GROUND_CONSTRAINT> constraints;
    std::vector<unsigned> atoms;

    CLAUSE_SET(int n, std::vector<std::vector<int>> cs) : variables(n), clauses(std::move(cs)) {
        GATOMSET::SIZE = static_cast<unsigned>(n);
        for (int k = 0; k < n; ++k) atoms.push_back(static_cast<unsigned>(k));
        for (auto const& clause : clauses) {
            auto head = std::make_unique<GROUND_HEAD>();
            auto body = std::make_unique<GROUND_BODY>();
            for (int lit : clause) {
                GATOM a(static_cast<unsigned>(std::abs(lit) - 1));
                if (lit > 0)
                    head->push_back(a);
                else
                    body->add(GROUND_LITERAL(a, false));
            }
            if (head->empty() && !body->empty())
                constraints.emplace_back(std::move(*body));
            else
                rules.emplace_back(std::move(head), body->empty() ? nullptr : std::move(body));
        }
    }

    // A set over this instance's atoms (the size statics are shared, and
    // another instance may have changed them since).
    GATOMSET newSet() const {
        GATOMSET::SIZE = static_cast<unsigned>(variables);
        return GATOMSET();
    }

    bool satisfiedBy(GATOMSET const& model) const {
        for (auto const& clause : clauses) {
            bool holds = false;
            for (int lit : clause) holds |= (model[std::size_t(std::abs(lit) - 1)] != 0) == (lit > 0);
            if (!holds) return false;
        }
        return true;
    }

    bool bruteForceSatisfiable() const {
        GATOMSET model = newSet();
        for (unsigned mask = 0; mask < (1u << variables); ++mask) {
            for (int k = 0; k < variables; ++k) model[std::size_t(k)] = (mask >> k) & 1;
            if (satisfiedBy(model)) return true;
        }
        return false;
    }

    int build(SAT_SOLVER& solver) const { return solver.build_simple_sat_instance(rules, constraints, atoms); }
    bool solve(SAT_SOLVER& solver, GATOMSET* model) const { return solver.solve(rules, constraints, atoms, model); }
};

std::vector<int> bytesOf(GATOMSET const& set) { return std::vector<int>(set.data(), set.data() + set.size()); }

// Three pigeons, two holes: unsatisfiable, and only search shows it.
CLAUSE_SET pigeonholes() {
    // Variable 2p + h + 1: pigeon p sits in hole h.
    return CLAUSE_SET(6, {{1, 2}, {3, 4}, {5, 6}, {-1, -3}, {-1, -5}, {-3, -5}, {-2, -4}, {-2, -6}, {-4, -6}});
}

}  // namespace

TEST(SatSearch, SmallClauseSets) {
    struct CASE {
        char const* what;
        CLAUSE_SET clauses;
        bool satisfiable;
    };
    CASE cases[] = {
        {"no clauses", CLAUSE_SET(3, {}), true},
        {"a clause without literals", CLAUSE_SET(2, {{}}), false},
        {"two contradicting units", CLAUSE_SET(1, {{1}, {-1}}), false},
        {"units that chain into a conflict", CLAUSE_SET(3, {{1}, {-1, 2}, {-2, 3}, {-3, -1}}), false},
        {"an exclusive or", CLAUSE_SET(2, {{1, 2}, {-1, -2}}), true},
        {"pigeonholes", pigeonholes(), false},
        {"all four combinations of two variables excluded", CLAUSE_SET(2, {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}}), false},
        // x true fails by look-ahead; fixing x false empties x v x at once.
        {"a repeated literal that fails when fixed", CLAUSE_SET(2, {{1, 1}, {-1, 2}, {-1, -2}}), false},
        {"needs the second value of a branch", CLAUSE_SET(3, {{1, 2, 3}, {-1, 2}, {-1, -2}, {-3, 2}, {1, -2, 3}}), true},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.clauses.bruteForceSatisfiable(), c.satisfiable);  // the table itself is right
        SAT_SOLVER solver;
        GATOMSET model = c.clauses.newSet();
        EXPECT_EQ(c.clauses.solve(solver, &model), c.satisfiable);
        if (c.satisfiable) {
            EXPECT_TRUE(c.clauses.satisfiedBy(model));
        }
    }
}

// Against exhaustive search on many random small instances; a model must
// satisfy every clause, and an unsatisfiable instance must leave the caller's
// set as it was.
TEST(SatSearch, AgreesWithExhaustiveSearch) {
    std::mt19937 random(20240611);
    SAT_SOLVER solver;  // one solver for all, as in a run
    int satisfiable = 0, unsatisfiable = 0;
    for (int round = 0; round < 3000; ++round) {
        int n = 2 + int(random() % 9);
        int m = 1 + int(random() % unsigned(5 * n));
        std::vector<std::vector<int>> clauses;
        for (int i = 0; i < m; ++i) {
            std::vector<int> clause;
            int length = 1 + int(random() % 4);
            if (random() % 10 < 8) length = std::max(length, 2);
            for (int j = 0; j < length; ++j) {
                int v = 1 + int(random() % unsigned(n));
                clause.push_back(random() % 2 ? v : -v);
            }
            clauses.push_back(clause);
        }
        CLAUSE_SET instance(n, clauses);
        GATOMSET model;
        for (std::size_t k = 0; k < model.size(); ++k) model[k] = 7;
        bool expected = instance.bruteForceSatisfiable();
        ASSERT_EQ(instance.solve(solver, &model), expected) << "round " << round;
        if (expected) {
            ASSERT_TRUE(instance.satisfiedBy(model)) << "round " << round;
            ++satisfiable;
        } else {
            for (std::size_t k = 0; k < model.size(); ++k) ASSERT_EQ(model[k], 7) << "round " << round;
            ++unsatisfiable;
        }
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(satisfiable, 300);
    EXPECT_GT(unsatisfiable, 300);
}

TEST(SatInstance, UnitClausesArePropagatedWhileBuilding) {
    // x; x v y; -x v y v z; y v z v w: x is set, the second clause is
    // satisfied, the third loses -x.
    CLAUSE_SET instance(4, {{1}, {1, 2}, {-1, 2, 3}, {2, 3, 4}});
    SAT_SOLVER solver;
    ASSERT_EQ(instance.build(solver), 1);
    EXPECT_EQ(solver.activeClauseCount(), 2);
    EXPECT_TRUE(solver.isAssigned(0));
    EXPECT_EQ(solver.valueOf(0), 1);
    EXPECT_FALSE(solver.clauseIsActive(1));
    EXPECT_TRUE(solver.clauseIsActive(2));
    EXPECT_EQ(solver.clauseLength(2), 2);
    EXPECT_EQ(solver.clauseLength(3), 3);
}

TEST(SatSearch, WhatPropagationLeavesOpenIsSetTrue) {
    // The unit x satisfies everything while building; y and z occur in no
    // active clause, so the first pass sets them true as pure literals.
    CLAUSE_SET instance(3, {{1}, {1, -2, -3}});
    SAT_SOLVER solver;
    GATOMSET model;
    ASSERT_TRUE(instance.solve(solver, &model));
    EXPECT_EQ(bytesOf(model), (std::vector<int>{1, 1, 1}));
}

TEST(SatInstance, RepeatedLiteralCountsTwice) {
    // -x v -x is listed twice under -x: the unit x shortens it to length 1
    // at the first entry and finds the conflict at the second.
    CLAUSE_SET instance(1, {{1}, {-1, -1}});
    SAT_SOLVER solver;
    EXPECT_EQ(instance.build(solver), SAT_SOLVER::NONE);
}

TEST(SatInstance, ThresholdIsASixthOfTheVariables) {
    std::vector<std::vector<int>> clauses;
    for (int k = 1; k < 13; ++k) clauses.push_back({k, k + 1});
    CLAUSE_SET instance(13, clauses);
    SAT_SOLVER solver;
    ASSERT_EQ(instance.build(solver), 1);
    solver.startSearch();
    EXPECT_EQ(solver.threshold(), 2);
}

// Larger than any fixed table would be: more variables than 100000 and more
// unit clauses pending at once than 100000.
TEST(SatInstance, TablesFitTheInstance) {
    int n = 100500;
    std::vector<std::vector<int>> clauses;
    for (int k = 1; k <= n; ++k) clauses.push_back({k});
    for (int k = 1; k < n; ++k) clauses.push_back({-k, k + 1, 1});
    CLAUSE_SET instance(n, clauses);
    SAT_SOLVER solver;
    GATOMSET model;
    ASSERT_TRUE(instance.solve(solver, &model));
    for (int k = 0; k < n; ++k) ASSERT_EQ(model[std::size_t(k)], 1) << k;

    // The same solver then serves a small instance correctly.
    CLAUSE_SET small = pigeonholes();
    EXPECT_FALSE(small.solve(solver, nullptr));
}

TEST(SatSearch, BranchesTrueFirstAndFlipsOnBacktracking) {
    // x xor y: nothing is fixed by look-ahead; both variables weigh the
    // same, so the first examined one (x) is chosen, and set true first.
    CLAUSE_SET instance(2, {{1, 2}, {-1, -2}});
    SAT_SOLVER solver;
    ASSERT_EQ(instance.build(solver), 1);
    solver.startSearch();
    ASSERT_EQ(solver.choose_and_instantiate_variable_in_clause(), 1);
    ASSERT_EQ(solver.assignedVariables().size(), 1u);
    EXPECT_EQ(solver.assignedVariables()[0], 0);
    EXPECT_EQ(solver.valueOf(0), 1);
    EXPECT_EQ(solver.restValueOf(0), 0);

    ASSERT_EQ(solver.backtracking(), 1);
    EXPECT_EQ(solver.valueOf(0), 0);
    EXPECT_EQ(solver.restValueOf(0), SAT_SOLVER::NONE);
    EXPECT_EQ(solver.backtracking(), 0);  // no branch left
}

TEST(SatSearch, LookAheadFixesAFailedLiteral) {
    // x implies y and not y: the try of x true fails, so x is fixed false
    // during the branching step without a branch on it.
    CLAUSE_SET instance(3, {{-1, 2}, {-1, -2}, {1, 3}, {1, -3, 2}, {-2, 3}});
    ASSERT_TRUE(instance.bruteForceSatisfiable());
    SAT_SOLVER solver;
    ASSERT_EQ(instance.build(solver), 1);
    solver.startSearch();
    solver.choose_and_instantiate_variable_in_clause();
    EXPECT_TRUE(solver.isAssigned(0));
    EXPECT_EQ(solver.valueOf(0), 0);
    EXPECT_EQ(solver.restValueOf(0), SAT_SOLVER::NONE);
}

TEST(SatSearch, ManyExaminedInThePureLiteralPassSkipTheOtherPasses) {
    // A ring of ten variables, neighbours unequal: each has two binary
    // clauses of either sign, so the first pass examines all ten. w occurs
    // only in ternary clauses and would be examined by the third pass only.
    std::vector<std::vector<int>> clauses;
    for (int k = 1; k <= 10; ++k) {
        int next = k % 10 + 1;
        clauses.push_back({k, next});
        clauses.push_back({-k, -next});
    }
    clauses.push_back({11, 1, 6});
    clauses.push_back({-11, 1, 6});
    CLAUSE_SET instance(11, clauses);
    SAT_SOLVER solver;
    ASSERT_EQ(instance.build(solver), 1);
    solver.startSearch();
    ASSERT_EQ(solver.choose_and_instantiate_variable_in_clause(), 1);
    std::vector<int> tested(solver.testedVariables().begin(), solver.testedVariables().end());
    EXPECT_EQ(tested, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(solver.isAssigned(10));
}

TEST(SatSearch, UnsatisfiableLeavesTheSetUntouched) {
    CLAUSE_SET instance = pigeonholes();
    GATOMSET model;
    model[1] = 1;
    model[4] = 5;
    SAT_SOLVER solver;
    EXPECT_FALSE(instance.solve(solver, &model));
    EXPECT_EQ(bytesOf(model), (std::vector<int>{0, 1, 0, 0, 5, 0}));
}

TEST(SatSearch, VariablesLeftOpenAreNotReported) {
    SAT_SOLVER solver;
    // An earlier instance over the same atoms makes all three true.
    CLAUSE_SET first(3, {{1}, {2}, {3}});
    GATOMSET model;
    ASSERT_TRUE(first.solve(solver, &model));

    // a v b; not a v not b v c. c is pure and set; the branch a = true then
    // satisfies everything, and b is left open (its look-ahead tried true):
    // it is not reported.
    CLAUSE_SET second(3, {{1, 2}, {-1, -2, 3}});
    ASSERT_TRUE(second.solve(solver, &model));
    EXPECT_EQ(bytesOf(model), (std::vector<int>{1, 0, 1}));
}
