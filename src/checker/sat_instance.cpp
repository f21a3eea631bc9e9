// The instance side of the solver: building the clauses of a check
// program, unit propagation and the clause work shared with the search.
#include <climits>

#include "checker/sat_solver.h"
#include "core/internal_error.h"

namespace {

// Literals are ints in 0 .. 2 * NB_VAR - 1 and list positions are ints, so
// an instance must keep both below INT_MAX.
constexpr std::size_t LARGEST_INSTANCE = INT_MAX / 2 - 1;

}  // namespace

// Scans the clause's literals up to its NONE end marker; NONE when every variable in the clause is
// already assigned.
int SAT_SOLVER::firstActiveLiteral(int c) const {
    for (int const* lit = literalsOf(c); *lit != NONE; ++lit)
        if (var_state[variableOf(*lit)] == ACTIVE) return *lit;
    return NONE;
}

// Lit has just become false; each active clause holding it loses one literal. A clause already at
// length 1 or less would become empty, so the answer is false, and clauses visited before it stay
// shortened and recorded.
bool SAT_SOLVER::shorten(int lit, bool lookahead) {
    for (int const* c = occurrencesOf(lit); *c != NONE; ++c) {
        if (clause_state[*c] != ACTIVE) continue;
        int& length = clause_length[*c];
        if (length <= 1) return false;
        // A clause going from 2 to 1 literal is queued as a unit clause.
        if (length == 2) push(UNITCLAUSE_STACK, UNITCLAUSE_STACK_fill_pointer, *c);
        // During lookahead a clause going from 2 to 1 is queued as a unit only, not recorded on
        // the managed stack.
        if (length > 2 || !lookahead) push(MANAGEDCLAUSE_STACK, MANAGEDCLAUSE_STACK_fill_pointer, *c);
        --length;
    }
    return true;
}

// Marks each still-active clause holding lit as satisfied and records it on the clause stack.
void SAT_SOLVER::satisfyClauses(int lit) {
    for (int const* c = occurrencesOf(lit); *c != NONE; ++c) {
        if (clause_state[*c] != ACTIVE) continue;
        clause_state[*c] = PASSIVE;
        push(CLAUSE_STACK, CLAUSE_STACK_fill_pointer, *c);
    }
}

// Fixes v with no alternative value left. The complement's clauses are shortened before lit's
// clauses are satisfied; on failure lit's clauses stay active.
bool SAT_SOLVER::assignForGood(int v, int value) {
    var_current_value[v] = value;
    var_rest_value[v] = NONE;
    var_state[v] = PASSIVE;
    push(VARIABLE_STACK, VARIABLE_STACK_fill_pointer, v);
    int lit = value ? positiveOf(v) : negativeOf(v);
    if (!shortenPropagating(complementOf(lit))) return false;
    satisfyClauses(lit);
    return true;
}

int SAT_SOLVER::build_simple_sat_instance(std::vector<GROUND_RULE> const& rules,
                                          std::vector<GROUND_CONSTRAINT> const& constraints,
                                          std::span<unsigned const> atoms) {
    // Fill pointers are reset so that a reused solver starts from empty stacks.
    VARIABLE_STACK_fill_pointer = CLAUSE_STACK_fill_pointer = UNITCLAUSE_STACK_fill_pointer = 0;
    MANAGEDCLAUSE_STACK_fill_pointer = TESTED_VAR_STACK_fill_pointer = 0;

    // Numbering: the atoms' variables in the order given.
    if (atoms.size() > LARGEST_INSTANCE) InternalError("sat instance size");
    NB_VAR = static_cast<int>(atoms.size());
    atomOf.assign(atoms.begin(), atoms.end());
    for (std::size_t k = 0; k < atoms.size(); ++k) {
        // Numbering grows to cover the largest atom and stores k + 1, so 0 marks an atom outside
        // the instance; clearInstance puts those entries back to 0.
        if (atoms[k] >= numbering.size()) numbering.resize(std::size_t(atoms[k]) + 1, 0);
        numbering[atoms[k]] = static_cast<unsigned>(k + 1);
    }
    auto variableOfAtom = [this](GATOM a) -> int {
        return a.index < numbering.size() ? static_cast<int>(numbering[a.index]) - 1 : NONE;
    };

    // Clauses: one per rule, then one per constraint.
    literals.clear();
    sat.clear();
    auto addClause = [&](GROUND_HEAD const* head, GROUND_BODY const* body) {
        std::size_t start = literals.size();
        if (head)
            for (GATOM a : *head) {
                int v = variableOfAtom(a);
                // A head atom without a variable counts as false and is left out of the
                // disjunction.
                if (v != NONE) literals.push_back(v);
            }
        if (body)
            for (GROUND_LITERAL const& l : *body) {
                int v = variableOfAtom(l.atom);
                if (v == NONE) {  // a false atom: its negative literal satisfies the clause
                    // Truncating to start drops the whole clause, since it is already satisfied.
                    // For example, a body atom outside `atoms` removes that rule's clause.
                    literals.resize(start);
                    return;
                }
                // Negative literals are v + NB_VAR: with NB_VAR 3, variable 1 gives literal 4.
                literals.push_back(v + NB_VAR);
            }
        // sat holds each clause's start offset in literals, and NONE ends the clause.
        sat.push_back(static_cast<int>(start));
        literals.push_back(NONE);
        if (literals.size() > LARGEST_INSTANCE) InternalError("sat instance size");
    };
    for (GROUND_RULE const& r : rules) addClause(r.head.get(), r.body.get());
    for (GROUND_CONSTRAINT const& c : constraints) addClause(nullptr, &c.body);
    // clauseCount_ keeps every built clause; NB_CLAUSE is recounted below to the active ones.
    clauseCount_ = NB_CLAUSE = static_cast<int>(sat.size());

    // Per-variable and per-clause tables, sized for this instance and set to
    // their starting values.
    std::size_t n = atoms.size();
    std::size_t m = sat.size();
    // assign rather than resize, so values left from the previous instance are overwritten.
    var_state.assign(n, ACTIVE);
    var_current_value.assign(n, 0);
    var_rest_value.assign(n, NONE);
    pos_in.assign(n, 0);
    neg_in.assign(n, 0);
    nb_pos_clause_of_length2.assign(n, 0);
    nb_neg_clause_of_length2.assign(n, 0);
    nb_pos_clause_of_length3.assign(n, 0);
    nb_neg_clause_of_length3.assign(n, 0);
    reduce_if_positive_nb.assign(n, 0);
    reduce_if_negative_nb.assign(n, 0);
    saved_clause_stack.assign(n, 0);
    saved_managedclause_stack.assign(n, 0);
    test_flag.assign(n, 0);
    clause_state.assign(m, ACTIVE);
    clause_length.assign(m, 0);
    // Room for the most each stack can hold, so that pushes do not allocate.
    if (VARIABLE_STACK.size() < n) VARIABLE_STACK.resize(n);
    if (TESTED_VAR_STACK.size() < n) TESTED_VAR_STACK.resize(n);
    if (CLAUSE_STACK.size() < m) CLAUSE_STACK.resize(m);
    if (UNITCLAUSE_STACK.size() < m) UNITCLAUSE_STACK.resize(m);
    if (MANAGEDCLAUSE_STACK.size() < literals.size()) MANAGEDCLAUSE_STACK.resize(literals.size());

    // Lengths, occurrence counts (kept in the weight tables meanwhile), the
    // length-2 and length-3 counters, and the unit clauses.
    for (int c = 0; c < clauseCount_; ++c) {
        int length = 0;
        for (int const* lit = literalsOf(c); *lit != NONE; ++lit) ++length;
        clause_length[c] = length;
        for (int const* lit = literalsOf(c); *lit != NONE; ++lit) {
            int v = variableOf(*lit);
            bool positive = isPositive(*lit);
            // The reduce_if tables hold each variable's occurrence counts until the occurrence
            // lists are laid out.
            ++(positive ? reduce_if_positive_nb : reduce_if_negative_nb)[v];
            if (length == 3) ++(positive ? nb_pos_clause_of_length3 : nb_neg_clause_of_length3)[v];
            if (length == 2) ++(positive ? nb_pos_clause_of_length2 : nb_neg_clause_of_length2)[v];
        }
        // Clauses of length 1 are queued as units; clauses of length 0 are dealt with after the
        // lists are built.
        if (length == 1) push(UNITCLAUSE_STACK, UNITCLAUSE_STACK_fill_pointer, c);
    }

    // Occurrence lists, each with its end marker, filled in clause order.
    std::size_t next = 0;
    // Each variable gets its positive list and then its negative list, each one slot longer for
    // the end marker. For example, v0 with 2 positive and 1 negative occurrence gets pos_in 0
    // (slots 0 to 2), neg_in 3 (slots 3 and 4), and next becomes 5.
    for (std::size_t v = 0; v < n; ++v) {
        pos_in[v] = static_cast<int>(next);
        next += static_cast<std::size_t>(reduce_if_positive_nb[v]) + 1;
        neg_in[v] = static_cast<int>(next);
        next += static_cast<std::size_t>(reduce_if_negative_nb[v]) + 1;
        // The counts are zeroed here so that they serve as fill cursors in the next loop.
        reduce_if_positive_nb[v] = reduce_if_negative_nb[v] = 0;
    }
    // Prefilling with NONE leaves the last slot of each list as its end marker.
    occurrences.assign(next, NONE);
    for (int c = 0; c < clauseCount_; ++c)
        for (int const* lit = literalsOf(c); *lit != NONE; ++lit) {
            int v = variableOf(*lit);
            if (isPositive(*lit))
                occurrences[std::size_t(pos_in[v] + reduce_if_positive_nb[v]++)] = c;
            else
                occurrences[std::size_t(neg_in[v] + reduce_if_negative_nb[v]++)] = c;
        }
    // Zeroed again so that the search starts its weight tables from 0.
    reduce_if_positive_nb.assign(n, 0);
    reduce_if_negative_nb.assign(n, 0);

    // An empty clause makes the instance unsatisfiable; for example, a covering rule with an empty
    // head and no body gives one.
    for (int c = 0; c < clauseCount_; ++c)
        if (clause_length[c] == 0) return NONE;
    // Top-level unit propagation; a conflict here also means no model.
    if (unitclause_process() == NONE) return NONE;

    // Only the clauses the unit clauses left unsatisfied are counted.
    NB_CLAUSE = 0;
    for (int c = 0; c < clauseCount_; ++c)
        if (clause_state[c] == ACTIVE) ++NB_CLAUSE;
    return 1;
}

void SAT_SOLVER::startSearch() {
    VARIABLE_STACK_fill_pointer = CLAUSE_STACK_fill_pointer = MANAGEDCLAUSE_STACK_fill_pointer = 0;
    // Integer division: fewer than 6 variables give 0.
    T_SEUIL = NB_VAR / 6;
}

int SAT_SOLVER::propagateUnitClauses(bool lookahead) {
    // The loop reads the fill pointer live, so units queued by shorten during the loop are
    // processed in the same pass.
    for (int i = 0; i < UNITCLAUSE_STACK_fill_pointer; ++i) {
        int c = UNITCLAUSE_STACK[std::size_t(i)];
        if (clause_state[c] != ACTIVE) continue;
        int lit = firstActiveLiteral(c);
        if (lit == NONE) continue;
        int v = variableOf(lit);
        var_current_value[v] = isPositive(lit) ? 1 : 0;
        // Outside lookahead the value is final, so there is no alternative value to try.
        if (!lookahead) var_rest_value[v] = NONE;
        if (!shorten(complementOf(lit), lookahead)) return NONE;
        var_state[v] = PASSIVE;
        push(VARIABLE_STACK, VARIABLE_STACK_fill_pointer, v);
        // Lookahead leaves clauses active and only shortens them.
        if (!lookahead) satisfyClauses(lit);
    }
    return 1;
}

int SAT_SOLVER::unitclause_process() {
    if (propagateUnitClauses(false) == NONE) return NONE;
    // Emptied only after propagation succeeds; after a conflict the queue is left as it stands.
    UNITCLAUSE_STACK_fill_pointer = 0;
    return 1;
}

void SAT_SOLVER::clearInstance(std::span<unsigned const> atoms) {
    // Expects the same atoms that build_simple_sat_instance numbered, so that every entry is back
    // to 0 for the next instance.
    for (unsigned a : atoms) numbering[a] = 0;
}

bool SAT_SOLVER::solve(std::vector<GROUND_RULE> const& rules, std::vector<GROUND_CONSTRAINT> const& constraints,
                       std::span<unsigned const> atoms, GATOMSET* model) {
    bool found = false;
    if (build_simple_sat_instance(rules, constraints, atoms) == 1) {
        startSearch();
        dpl();
        found = satisfied();
    }
    if (found && model) {
        // Only what the search assigned: a variable it left open may take
        // either value in a model, and leaving it out keeps the set small.
        model->clear();
        // Only variables the search fixed to 1 are written, and only atoms below the model's size.
        for (int v = 0; v < NB_VAR; ++v)
            if (var_state[v] == PASSIVE && var_current_value[v] == 1 && atomOf[std::size_t(v)] < model->size())
                (*model)[atomOf[std::size_t(v)]] = 1;
    }
    // Runs on every path, including a build that ended in NONE.
    clearInstance(atoms);
    return found;
}

bool run_satz(std::vector<GROUND_RULE> const& rules, std::vector<GROUND_CONSTRAINT> const& constraints,
              std::span<unsigned const> atoms, GATOMSET* model) {
    // One instance is shared by every call, so calls must not overlap.
    static SAT_SOLVER solver;  // the checker's one solver; its tables are reused by every call
    return solver.solve(rules, constraints, atoms, model);
}
