#pragma once
// The SAT solver of the model checker: a look-ahead DPLL search with
// chronological backtracking over the clauses of a check program.
//
// Encoding. The atoms handed in get the variables 0 .. NB_VAR-1 in their
// order; a literal is an int, v for the positive literal of variable v and
// v + NB_VAR for the negative one. A rule becomes the clause of its head
// atoms (positive) and its body atoms (negative, whatever their sign); a
// constraint the clause of its body atoms (negative). Clause literals and
// occurrence lists each live in one flat array, every list ended by NONE.
//
// Undo. Every assignment is on VARIABLE_STACK; every clause the search makes
// passive is on CLAUSE_STACK; every decrement of a clause length made by the
// search is on MANAGEDCLAUSE_STACK, except those by which a look-ahead try
// turns a clause into a unit clause, which it undoes through
// UNITCLAUSE_STACK. A branching variable keeps the heights of CLAUSE_STACK
// and MANAGEDCLAUSE_STACK from before its branch, so backtracking restores
// exactly the state in which it was chosen. What the propagation of the
// instance's own unit clauses does is never undone.
//
// Invariant outside a look-ahead: an active clause has no true literal, and
// after propagation no active clause has length 1. A clause that repeats a
// literal can still lose its last literals in one assignment, so every
// assignment, not only unit propagation, may meet a conflict.
//
// Memory. All tables are vectors sized for each instance before it is
// built, and every stack grows before a push that would pass its end, so no
// instance writes past a table whatever its size. Per-variable values start
// at fixed values for every instance: nothing of an earlier instance can
// reach a model.
#include <cstdint>
#include <span>
#include <vector>

#include "checker/ground_access.h"

class SAT_SOLVER {
public:
    static constexpr int NONE = -1;    // end of a list; "conflict" or "unsatisfiable" as an answer
    static constexpr int ACTIVE = 1;   // variable unassigned, clause not yet satisfied
    static constexpr int PASSIVE = 0;  // variable assigned, clause satisfied
    static constexpr int CONFLICT = -2;  // answer of an examine whose fixed value met a conflict

    // Decides whether the clauses of `rules` and `constraints` over the
    // variables of `atoms` (ascending atom numbers, each once) have a model.
    // When they do and `model` is given, every byte of `model` is written: 1
    // for an atom whose variable the search assigned true, 0 otherwise;
    // otherwise `model` is untouched. Atoms the check program names outside
    // `atoms` are taken as false (a positive literal over one is left out, a
    // clause with a negative one is satisfied and left out).
    bool solve(std::vector<GROUND_RULE> const& rules, std::vector<GROUND_CONSTRAINT> const& constraints,
               std::span<unsigned const> atoms, GATOMSET* model);

    // The steps of `solve`, public so that the search can be driven one
    // step at a time.

    // Empties the stacks, numbers the atoms, builds the clauses and
    // occurrence lists and propagates the unit clauses. Answers 1 when the
    // instance is ready for search, NONE when it is already unsatisfiable
    // (a clause without literals, or a conflict in the propagation).
    // NB_CLAUSE then counts the clauses still active.
    int build_simple_sat_instance(std::vector<GROUND_RULE> const& rules,
                                  std::vector<GROUND_CONSTRAINT> const& constraints,
                                  std::span<unsigned const> atoms);
    // After a successful build: forgets the build's stacks (its work stays in
    // force) and sets T_SEUIL.
    void startSearch();
    // Propagates the pending unit clauses; NONE on a conflict (the conflict
    // leaves the stack of unit clauses and the variable in question as they
    // were), else 1 with the stack emptied.
    int unitclause_process();
    // The search; afterwards `satisfied` tells the answer.
    void dpl();
    // One branching step: pure literals, look-ahead, then a branch on the
    // best examined variable, true first. NONE on a conflict, 0 when no
    // variable was branched on, 1 when a branch was opened.
    int choose_and_instantiate_variable_in_clause();
    // Look-ahead tries of both values of `v`: NONE when one failed and `v`
    // was fixed to the other (the caller propagates), CONFLICT when fixing
    // it met a conflict at once, 1 when both passed (their weights are kept
    // and `v` is on TESTED_VAR_STACK).
    int examine1(int v);
    int examine2(int v);
    int examine3(int v);
    // Second-level look-ahead over the entries of MANAGEDCLAUSE_STACK from
    // `height`; NONE when a tested variable fails both ways.
    int further_examin(int height);
    int further_examin_var_if_positive(int v);
    int further_examin_var_if_negative(int v);
    // Look-ahead propagation of UNITCLAUSE_STACK; NONE on a conflict.
    int branch();
    // Reopens the latest branch with its other value: 1, or 0 when no branch
    // is left.
    int backtracking();

    // Every clause left active after the build is satisfied.
    bool satisfied() const { return CLAUSE_STACK_fill_pointer == NB_CLAUSE; }

    // Read access for tests and diagnostics.
    int variableCount() const { return NB_VAR; }
    int activeClauseCount() const { return NB_CLAUSE; }
    int threshold() const { return T_SEUIL; }
    bool isAssigned(int v) const { return var_state[v] == PASSIVE; }
    int valueOf(int v) const { return var_current_value[v]; }
    int restValueOf(int v) const { return var_rest_value[v]; }
    bool clauseIsActive(int c) const { return clause_state[c] == ACTIVE; }
    int clauseLength(int c) const { return clause_length[c]; }
    std::span<int const> assignedVariables() const { return {VARIABLE_STACK.data(), std::size_t(VARIABLE_STACK_fill_pointer)}; }
    std::span<int const> testedVariables() const { return {TESTED_VAR_STACK.data(), std::size_t(TESTED_VAR_STACK_fill_pointer)}; }

private:
    using WEIGHT = std::int64_t;

    enum WEIGHT_KIND { RESOLVENT_WEIGHT = 1, BINARY_WEIGHT = 2, REDUCED_WEIGHT = 3 };

    // Literals and their lists.
    bool isPositive(int lit) const { return lit < NB_VAR; }
    int variableOf(int lit) const { return lit < NB_VAR ? lit : lit - NB_VAR; }
    int complementOf(int lit) const { return lit < NB_VAR ? lit + NB_VAR : lit - NB_VAR; }
    int positiveOf(int v) const { return v; }
    int negativeOf(int v) const { return v + NB_VAR; }
    int const* occurrencesOf(int lit) const {
        return occurrences.data() + (lit < NB_VAR ? pos_in[lit] : neg_in[lit - NB_VAR]);
    }
    int const* literalsOf(int c) const { return literals.data() + sat[c]; }
    int firstActiveLiteral(int c) const;

    static void push(std::vector<int>& stack, int& fill, int value) {
        if (fill == static_cast<int>(stack.size())) stack.resize(stack.size() * 2 + 16);
        stack[fill++] = value;
    }

    // Clause work when `lit` becomes false (`shorten`) or true
    // (`satisfyClauses`). Shortening stops at a clause of length 1, a
    // conflict, and answers false; the clauses before it stay shortened.
    // The propagation way records every decrement on MANAGEDCLAUSE_STACK;
    // the look-ahead way records a clause that becomes unit only on
    // UNITCLAUSE_STACK.
    bool shorten(int lit, bool lookahead);
    bool shortenPropagating(int lit) { return shorten(lit, false); }
    bool shortenLookahead(int lit) { return shorten(lit, true); }
    void satisfyClauses(int lit);
    // Makes the first open literal of every pending unit clause true. The
    // propagation way makes the satisfied clauses passive and the values
    // final; the look-ahead way leaves both for the undo of its try.
    int propagateUnitClauses(bool lookahead);
    // Assigns `v` for good and does the clause work the propagation way.
    // False on a conflict: a clause that repeats the falsified literal can
    // run out of literals at once, without ever being a unit clause.
    bool assignForGood(int v, int value);
    // Assigns `v` for good where no active clause holds its complement.
    void assignPure(int v, int value);
    // A look-ahead try of `value` for `v`; true when it found a conflict.
    bool tryValue(int v, int value);
    // Undoes a look-ahead try back to the remembered heights.
    void restore(int variableHeight, int managedHeight);
    int examine(int v, WEIGHT_KIND kind);
    // After an examine: propagates what it fixed; false on a conflict.
    bool settled(int examined);
    WEIGHT tryWeight(WEIGHT_KIND kind, int managedHeight) const;
    int further_examin_var(int v, int value);
    void recount(int lit, int& lengthTwo, int& other) const;
    void clearInstance(std::span<unsigned const> atoms);

    // Instance.
    int NB_VAR = 0;          // variables of the instance
    int NB_CLAUSE = 0;       // clauses the search must satisfy (active after the build)
    int clauseCount_ = 0;    // clauses built, all of them
    int T_SEUIL = 0;         // threshold of the second-level look-ahead: NB_VAR / 6
    WEIGHT MAX_REDUCED = -1; // largest weight that triggered a second-level look-ahead in this step
    WEIGHT NB_SEARCH = 0;    // look-ahead propagations so far (64 bits: it only grows in a long search)

    std::vector<unsigned> numbering;  // per atom number: its variable + 1, or 0; cleared after each instance
    std::vector<unsigned> atomOf;     // per variable: its atom number

    // Per variable.
    std::vector<int> var_state;          // ACTIVE or PASSIVE
    std::vector<int> var_current_value;  // 1 true, 0 false
    std::vector<int> var_rest_value;     // value left to try on backtracking, or NONE
    std::vector<int> pos_in, neg_in;     // start of the variable's occurrence lists in `occurrences`
    std::vector<int> nb_pos_clause_of_length2, nb_neg_clause_of_length2;  // active clauses of length 2
    std::vector<int> nb_pos_clause_of_length3, nb_neg_clause_of_length3;  // the other active clauses
    std::vector<WEIGHT> reduce_if_positive_nb, reduce_if_negative_nb;     // look-ahead weights
    std::vector<int> saved_clause_stack, saved_managedclause_stack;      // heights when branched on
    std::vector<WEIGHT> test_flag;       // NB_SEARCH when last tested by the second level

    // Per clause.
    std::vector<int> sat;            // start of the clause's literals in `literals`
    std::vector<int> clause_state;   // ACTIVE or PASSIVE
    std::vector<int> clause_length;  // literals not false, while active

    std::vector<int> literals;     // all clauses' literals, each clause ended by NONE
    std::vector<int> occurrences;  // all occurrence lists, each ended by NONE

    // Stacks.
    std::vector<int> VARIABLE_STACK;
    int VARIABLE_STACK_fill_pointer = 0;
    std::vector<int> CLAUSE_STACK;
    int CLAUSE_STACK_fill_pointer = 0;
    std::vector<int> UNITCLAUSE_STACK;
    int UNITCLAUSE_STACK_fill_pointer = 0;
    std::vector<int> MANAGEDCLAUSE_STACK;
    int MANAGEDCLAUSE_STACK_fill_pointer = 0;
    std::vector<int> TESTED_VAR_STACK;
    int TESTED_VAR_STACK_fill_pointer = 0;
};

// The checker's one solver (its tables are kept between calls): true when
// the check program has a model, which is then written into `model` when
// given (see SAT_SOLVER::solve).
bool run_satz(std::vector<GROUND_RULE> const& rules, std::vector<GROUND_CONSTRAINT> const& constraints,
              std::span<unsigned const> atoms, GATOMSET* model);
