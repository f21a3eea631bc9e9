// The search side of the solver: the DPLL loop, the branching step with its
// look-ahead, and chronological backtracking.
#include "checker/sat_solver.h"
#include "core/internal_error.h"

void SAT_SOLVER::dpl() {
    // Undoes whatever an earlier search left on the stacks: clauses it made passive become active
    // again, recorded length decrements are given back and assigned variables are reopened, so
    // each call starts from the state the build left.
    UNITCLAUSE_STACK_fill_pointer = 0;
    NB_SEARCH = 0;
    for (int i = 0; i < CLAUSE_STACK_fill_pointer; ++i) clause_state[CLAUSE_STACK[std::size_t(i)]] = ACTIVE;
    for (int i = 0; i < MANAGEDCLAUSE_STACK_fill_pointer; ++i) ++clause_length[MANAGEDCLAUSE_STACK[std::size_t(i)]];
    for (int i = 0; i < VARIABLE_STACK_fill_pointer; ++i) var_state[VARIABLE_STACK[std::size_t(i)]] = ACTIVE;
    CLAUSE_STACK_fill_pointer = MANAGEDCLAUSE_STACK_fill_pointer = VARIABLE_STACK_fill_pointer = 0;
    // test_flag and NB_SEARCH restart together at zero, because further_examin skips a variable
    // whose mark is not below NB_SEARCH.
    test_flag.assign(test_flag.size(), 0);

    for (;;) {
        if (UNITCLAUSE_STACK_fill_pointer == 0) {
            int assignedBefore = VARIABLE_STACK_fill_pointer;
            // assignedBefore lets the check below see whether the step assigned anything, pure
            // literals included.
            int answer = choose_and_instantiate_variable_in_clause();
            if (answer == NONE) {
                backtracking();
            } else if (answer == 0 && VARIABLE_STACK_fill_pointer == assignedBefore &&
                       UNITCLAUSE_STACK_fill_pointer == 0 && !satisfied()) {
                // Clauses are open but no variable is left to decide them:
                // only broken bookkeeping gets here, and going on would loop.
                InternalError("sat search");
            }
        }
        // Pending units come from the branch, from a variable fixed by look-ahead, or from the
        // value that backtracking reopened. After a conflict, an empty variable stack means
        // backtracking found no branch left. After a clean propagation, it means no assignment was
        // made at all. Either way satisfied() then gives the caller the answer.
        if (unitclause_process() == NONE) {
            backtracking();
            if (VARIABLE_STACK_fill_pointer == 0) return;
        } else if (VARIABLE_STACK_fill_pointer == 0) {
            return;
        }
        if (satisfied()) return;
    }
}

void SAT_SOLVER::recount(int lit, int& lengthTwo, int& other) const {
    // Clauses already satisfied are skipped, and every active clause not of length 2 goes to
    // other.
    lengthTwo = other = 0;
    for (int const* c = occurrencesOf(lit); *c != NONE; ++c) {
        if (clause_state[*c] != ACTIVE) continue;
        if (clause_length[*c] == 2)
            ++lengthTwo;
        else
            ++other;
    }
}

void SAT_SOLVER::assignPure(int v, int value) {
    var_current_value[v] = value;
    // NONE makes backtracking just reopen v without trying the other value. Only satisfyClauses is
    // needed, because recount found no active clause holding the complement.
    var_rest_value[v] = NONE;
    var_state[v] = PASSIVE;
    push(VARIABLE_STACK, VARIABLE_STACK_fill_pointer, v);
    satisfyClauses(value ? positiveOf(v) : negativeOf(v));
}

int SAT_SOLVER::choose_and_instantiate_variable_in_clause() {
    // Both are reset for each step: the tested stack collects candidates for this step only, and
    // MAX_REDUCED at -1 lets the first large reduced weight start a second level.
    TESTED_VAR_STACK_fill_pointer = 0;
    MAX_REDUCED = -1;

    // Pass 1: pure literals are fixed, variables in many binary clauses
    // are examined with the second level.
    for (int v = 0; v < NB_VAR; ++v) {
        if (var_state[v] != ACTIVE) continue;
        reduce_if_positive_nb[v] = reduce_if_negative_nb[v] = 0;
        // The positive counts are only computed when v is not pure positive, so a variable fixed
        // true here keeps its positive counts from an earlier step.
        recount(negativeOf(v), nb_neg_clause_of_length2[v], nb_neg_clause_of_length3[v]);
        if (nb_neg_clause_of_length2[v] + nb_neg_clause_of_length3[v] == 0) {
            assignPure(v, 1);
            continue;
        }
        recount(positiveOf(v), nb_pos_clause_of_length2[v], nb_pos_clause_of_length3[v]);
        if (nb_pos_clause_of_length2[v] + nb_pos_clause_of_length3[v] == 0) {
            assignPure(v, 0);
            continue;
        }
        // Binary clauses are needed on both sides and more than three in all: neg2 = 1, pos2 = 3
        // qualifies (sum 4), while neg2 = 2, pos2 = 1 does not.
        if (nb_neg_clause_of_length2[v] > 0 && nb_pos_clause_of_length2[v] > 0 &&
            nb_neg_clause_of_length2[v] + nb_pos_clause_of_length2[v] > 3) {
            if (!settled(examine3(v))) return NONE;
        }
    }

    // Passes 2 and 3 only when few variables were examined so far.
    if (TESTED_VAR_STACK_fill_pointer <= 9) {
        // Clearing the stack drops pass 1's candidates from the choice below. Passes 2 and 3 reuse
        // the counts that pass 1 computed.
        TESTED_VAR_STACK_fill_pointer = 0;
        for (int v = 0; v < NB_VAR; ++v) {
            if (var_state[v] != ACTIVE) continue;
            int pos2 = nb_pos_clause_of_length2[v], neg2 = nb_neg_clause_of_length2[v];
            // pos2 = 1, neg2 = 1 is skipped; pos2 = 2, neg2 = 1 is examined.
            if (pos2 > 0 && neg2 > 0 && (pos2 > 1 || neg2 > 1))
                if (!settled(examine2(v))) return NONE;
        }
        if (TESTED_VAR_STACK_fill_pointer <= 9) {
            TESTED_VAR_STACK_fill_pointer = 0;
            for (int v = 0; v < NB_VAR; ++v) {
                if (var_state[v] != ACTIVE) continue;
                if (!settled(examine1(v))) return NONE;
            }
        }
    }

    // The examined variable with the greatest weight; the first of equals.
    // The product of two weights needs more than 64 bits in large instances.
    int chosen = NONE;
    __int128 best = 0;
    for (int i = 0; i < TESTED_VAR_STACK_fill_pointer; ++i) {
        int v = TESTED_VAR_STACK[std::size_t(i)];
        // A variable tested earlier may since have been fixed by a later examine's failure.
        if (var_state[v] != ACTIVE) continue;
        __int128 pos = reduce_if_positive_nb[v], neg = reduce_if_negative_nb[v];
        // The product favours variables that shrink clauses both ways: pos = 3, neg = 5 gives 15 *
        // 1024 + 9 = 15369, while pos = 16, neg = 0 gives only 17.
        __int128 weight = pos * neg * 1024 + pos + neg + 1;
        if (chosen == NONE || weight > best) {
            chosen = v;
            best = weight;
        }
    }
    if (chosen == NONE) return 0;

    // Branch on it, true first.
    int v = chosen;
    var_state[v] = PASSIVE;
    // The heights are taken before any shortening, so backtracking undoes everything this branch
    // records.
    saved_clause_stack[v] = CLAUSE_STACK_fill_pointer;
    saved_managedclause_stack[v] = MANAGEDCLAUSE_STACK_fill_pointer;
    push(VARIABLE_STACK, VARIABLE_STACK_fill_pointer, v);
    var_current_value[v] = 1;
    var_rest_value[v] = 0;
    // The shortening done before a conflict lies above the saved heights and is undone with them.
    if (!shortenPropagating(negativeOf(v))) return NONE;  // backtracking tries false
    satisfyClauses(positiveOf(v));
    return 1;
}

bool SAT_SOLVER::settled(int examined) {
    if (examined == CONFLICT) return false;
    // 1 means both values passed and nothing was fixed. NONE means v was fixed, so its
    // consequences are propagated here, and a conflict there fails.
    return examined != NONE || unitclause_process() != NONE;
}

bool SAT_SOLVER::tryValue(int v, int value) {
    // A try sets no var_rest_value and makes no clause passive: clauses that v satisfies stay
    // active, and restore undoes the rest.
    var_current_value[v] = value;
    var_state[v] = PASSIVE;
    push(VARIABLE_STACK, VARIABLE_STACK_fill_pointer, v);
    if (!shortenLookahead(value ? negativeOf(v) : positiveOf(v))) return true;
    return branch() == NONE;
}

void SAT_SOLVER::restore(int variableHeight, int managedHeight) {
    // Unit-making decrements of the try are kept only on UNITCLAUSE_STACK, so they are given back
    // first. Then the variables and the managed decrements above the remembered heights are
    // restored.
    for (int i = 0; i < UNITCLAUSE_STACK_fill_pointer; ++i) ++clause_length[UNITCLAUSE_STACK[std::size_t(i)]];
    UNITCLAUSE_STACK_fill_pointer = 0;
    for (int i = variableHeight; i < VARIABLE_STACK_fill_pointer; ++i) var_state[VARIABLE_STACK[std::size_t(i)]] = ACTIVE;
    VARIABLE_STACK_fill_pointer = variableHeight;
    for (int i = managedHeight; i < MANAGEDCLAUSE_STACK_fill_pointer; ++i)
        ++clause_length[MANAGEDCLAUSE_STACK[std::size_t(i)]];
    MANAGEDCLAUSE_STACK_fill_pointer = managedHeight;
}

SAT_SOLVER::WEIGHT SAT_SOLVER::tryWeight(WEIGHT_KIND kind, int managedHeight) const {
    // The reduced weight is the number of decrements the try recorded: 7 entries above
    // managedHeight give 7.
    if (kind == REDUCED_WEIGHT) return MANAGEDCLAUSE_STACK_fill_pointer - managedHeight;
    WEIGHT weight = 0;
    for (int i = managedHeight; i < MANAGEDCLAUSE_STACK_fill_pointer; ++i) {
        int c = MANAGEDCLAUSE_STACK[std::size_t(i)];
        if (clause_length[c] != 2) continue;
        for (int const* lit = literalsOf(c); *lit != NONE; ++lit) {
            int u = variableOf(*lit);
            // Assigned variables are skipped, the tried one among them, so only the open literals
            // of a new binary clause weigh.
            if (var_state[u] != ACTIVE) continue;
            // A literal that the try leaves in a binary clause counts the
            // binary (and, for the resolvent weight, the other) clauses of its
            // complement, which it would shorten.
            bool positive = isPositive(*lit);
            // Example: an open positive literal whose variable has 2 negative binary and 4 other
            // negative clauses adds 2 to the binary weight, and 4 + 5 * 2 = 14 to the resolvent
            // weight.
            WEIGHT two = positive ? nb_neg_clause_of_length2[u] : nb_pos_clause_of_length2[u];
            if (kind == RESOLVENT_WEIGHT)
                weight += (positive ? nb_neg_clause_of_length3[u] : nb_pos_clause_of_length3[u]) + 5 * two;
            else
                weight += two;
        }
    }
    return weight;
}

int SAT_SOLVER::examine(int v, WEIGHT_KIND kind) {
    int variableHeight = VARIABLE_STACK_fill_pointer;
    int managedHeight = MANAGEDCLAUSE_STACK_fill_pointer;
    // True is tried first. If true fails, v is fixed false and false is never tried.
    for (int value : {1, 0}) {
        bool failed = tryValue(v, value);
        if (!failed) {
            WEIGHT weight = tryWeight(kind, managedHeight);
            (value ? reduce_if_positive_nb : reduce_if_negative_nb)[v] = weight;
            // A later variable in the same step needs a larger weight than MAX_REDUCED. The second
            // level runs before restore, inside the try's state, and its NONE counts as a failure
            // of this value.
            if (kind == REDUCED_WEIGHT && weight > T_SEUIL && weight > MAX_REDUCED) {
                MAX_REDUCED = weight;
                failed = further_examin(managedHeight) == NONE;
            }
        }
        restore(variableHeight, managedHeight);
        // When assignForGood answers false, the opposite value met a conflict at once.
        if (failed) return assignForGood(v, 1 - value) ? NONE : CONFLICT;
    }
    push(TESTED_VAR_STACK, TESTED_VAR_STACK_fill_pointer, v);
    return 1;
}

int SAT_SOLVER::examine1(int v) { return examine(v, RESOLVENT_WEIGHT); }
int SAT_SOLVER::examine2(int v) { return examine(v, BINARY_WEIGHT); }
int SAT_SOLVER::examine3(int v) { return examine(v, REDUCED_WEIGHT); }

int SAT_SOLVER::further_examin(int height) {
    // The fill pointer is read afresh: a variable fixed on the way adds entries.
    for (int i = height; i < MANAGEDCLAUSE_STACK_fill_pointer; ++i) {
        int c = MANAGEDCLAUSE_STACK[std::size_t(i)];
        if (clause_length[c] != 2) continue;
        for (int const* lit = literalsOf(c); *lit != NONE; ++lit) {
            int u = variableOf(*lit);
            // Marks equal to the current NB_SEARCH skip variables already tried in this round. The
            // next look-ahead propagation raises NB_SEARCH, which makes every mark stale without
            // touching test_flag.
            if (var_state[u] != ACTIVE || test_flag[u] >= NB_SEARCH) continue;
            test_flag[u] = NB_SEARCH;
            int answer = 1;
            if (isPositive(*lit)) {
                if (nb_neg_clause_of_length2[u] != 0) answer = further_examin_var_if_positive(u);
            } else if (nb_pos_clause_of_length2[u] != 0) {
                answer = further_examin_var_if_negative(u);
            }
            if (answer == NONE) {
                // The reset lets a later examine in this step start a second level again.
                MAX_REDUCED = -1;
                return NONE;
            }
        }
    }
    return 1;
}

int SAT_SOLVER::further_examin_var(int v, int value) {
    int variableHeight = VARIABLE_STACK_fill_pointer;
    int managedHeight = MANAGEDCLAUSE_STACK_fill_pointer;
    bool failed = tryValue(v, value);
    restore(variableHeight, managedHeight);
    if (!failed) {
        // Cancels the increment in branch, which a passing try always reaches, so the marks of
        // this round stay current.
        --NB_SEARCH;  // a try without news does not count as a propagation
        return 1;
    }
    // The value failed: the other one holds until the enclosing try is undone.
    return tryValue(v, 1 - value) ? NONE : 1;
}

int SAT_SOLVER::further_examin_var_if_positive(int v) { return further_examin_var(v, 1); }
int SAT_SOLVER::further_examin_var_if_negative(int v) { return further_examin_var(v, 0); }

int SAT_SOLVER::branch() {
    ++NB_SEARCH;
    return propagateUnitClauses(true);
}

int SAT_SOLVER::backtracking() {
    // The pending units belong to the branch being abandoned.
    UNITCLAUSE_STACK_fill_pointer = 0;
    while (VARIABLE_STACK_fill_pointer > 0) {
        int v = VARIABLE_STACK[std::size_t(--VARIABLE_STACK_fill_pointer)];
        if (var_rest_value[v] == NONE) {
            var_state[v] = ACTIVE;
            continue;
        }
        // The undo returns to the heights saved when v was branched on, so the other value starts
        // from the state in which v was chosen.
        for (int i = saved_clause_stack[v]; i < CLAUSE_STACK_fill_pointer; ++i)
            clause_state[CLAUSE_STACK[std::size_t(i)]] = ACTIVE;
        CLAUSE_STACK_fill_pointer = saved_clause_stack[v];
        for (int i = saved_managedclause_stack[v]; i < MANAGEDCLAUSE_STACK_fill_pointer; ++i)
            ++clause_length[MANAGEDCLAUSE_STACK[std::size_t(i)]];
        MANAGEDCLAUSE_STACK_fill_pointer = saved_managedclause_stack[v];
        // The other value may fail at once; then backtracking goes on.
        if (assignForGood(v, var_rest_value[v])) return 1;
        UNITCLAUSE_STACK_fill_pointer = 0;
    }
    return 0;
}
