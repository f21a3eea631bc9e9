// The mux-stratification test: for each time point, every choice of the
// rules causing its fluents that never holds two rules that cannot fire
// together must be stratified.
#include <iostream>
#include <set>
#include <string_view>

#include "core/dependency_graph.h"
#include "core/options.h"
#include "core/program.h"
#include "frontends/planning/mux_stratification.h"
#include "frontends/planning/plan_output.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/secure_plans.h"

namespace {

using GLITERAL = TLITERAL<GATOM>;

// Without `fluentGatoms` no atom counts as a fluent.
bool isFluent(GATOM atom) { return fluentGatoms && (*fluentGatoms)[atom.index]; }

bool stratified(PLAN_GRULES const& rules) {
    // The graph is built without constraints, and every one of its components must be stratified.
    std::vector<TCONSTRAINT<GLITERAL>> const noConstraints;
    DEPGRAPH<GATOM> graph(rules, noConstraints, DEPGRAPH_ALL_DEPENDENCIES);
    graph.computeSpecialEdges();
    for (unsigned c = 0; c < graph.getComponentCount(); ++c)
        if (!graph.isStratifiedComponent(c)) return false;
    return true;
}

// The predicate names differ exactly by a leading "-", the arguments agree.
bool complementary(ATOM const& a, ATOM const& b) {
    // For example, "-f" and "f" match on names, after which the arities and every argument must
    // agree.
    std::string_view x = a.getName(), y = b.getName();
    bool names = (x.size() == y.size() + 1 && x[0] == '-' && x.substr(1) == y) ||
                 (y.size() == x.size() + 1 && y[0] == '-' && y.substr(1) == x);
    if (!names || a.getArity() != b.getArity()) return false;
    for (unsigned i = 0; i < a.getArity(); ++i)
        if (a.getParam(i) != b.getParam(i)) return false;
    return true;
}

bool cannotFireTogether(GLITERAL const& b, GLITERAL const& p) {
    // Two positive literals exclude each other only when their atoms are complementary. A positive
    // and a negative literal exclude each other when they share the same atom. Two negative
    // literals never do.
    if (!b.negative && !p.negative) return complementary(b.atom.getAtom(), p.atom.getAtom());
    return b.negative != p.negative && b.atom == p.atom;
}

// The causation rules of time index t and the later rules each excludes.
void collectMutexes(unsigned t) {
    std::vector<PLAN_GRULE> const& rules = causationRules[t];
    for (std::size_t j = 0; j < rules.size(); ++j) {
        for (std::size_t k = j + 1; k < rules.size(); ++k) {
            for (GLITERAL const& b : *rules[j].body) {
                // Only body literals on fluents of time t are compared.
                if (!isFluent(b.atom) || timeOf(b.atom.getAtom()) != static_cast<int>(t)) continue;
                for (GLITERAL const& p : *rules[k].body) {
                    if (cannotFireTogether(b, p)) {
                        mutexLists[t][j].push_back(static_cast<unsigned>(k));
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

// The choices are walked with an explicit stack of pending "take"
// branches, so long rule lists cannot exhaust the call stack.
bool muxStrat(unsigned index, unsigned t, PLAN_GRULES chosen, std::set<unsigned> excluded) {
    struct BRANCH {
        unsigned index;
        PLAN_GRULES chosen;
        std::set<unsigned> excluded;
    };
    std::vector<PLAN_GRULE> const& rules = causationRules[t];
    std::vector<BRANCH> pending;
    pending.push_back({index, std::move(chosen), std::move(excluded)});
    while (!pending.empty()) {
        BRANCH branch = std::move(pending.back());
        pending.pop_back();
        // A rule with partners splits the walk. The pushed branch takes the rule and excludes its
        // partners, while this branch goes on without it. A rule without partners is always taken.
        // For example, rules 0, 1, 2 with 1 a partner of 0 give the choices {1, 2} and {0, 2}. The
        // number of choices can double with each rule that has partners.
        while (branch.index < rules.size()) {
            unsigned const i = branch.index++;
            if (branch.excluded.count(i)) continue;
            std::vector<unsigned> const& partners = mutexLists[t][i];
            if (!partners.empty()) {
                BRANCH taken{branch.index, branch.chosen, branch.excluded};
                taken.excluded.insert(partners.begin(), partners.end());
                taken.chosen.push_back(rules[i]);
                pending.push_back(std::move(taken));
                continue;  // this branch leaves the rule out
            }
            branch.chosen.push_back(rules[i]);
        }
        // The first unstratified choice ends the test with false.
        if (!stratified(branch.chosen)) return false;
    }
    return true;
}

void testMuxStratification() {
    // If the whole ground program is stratified, the test ends before the tables are sized.
    if (stratified(GroundIDB)) return;
    // A negative `maxPlanLength` is treated as 0.
    unsigned const length = maxPlanLength > 0 ? static_cast<unsigned>(maxPlanLength) : 0;
    causationRules.assign(length, {});
    mutexLists.assign(length, {});
    if (FPlan & 2) return;
    for (PLAN_GRULE const& rule : GroundIDB) {
        // This groups causation rules by the time of their first head atom, which must be a fluent
        // with a time from 1 to `length`. A rule of time t goes into index t - 1.
        if (!rule.body || !rule.head || rule.head->empty() || !isFluent(rule.head->front())) continue;
        int const time = timeOf(rule.head->front().getAtom());
        if (time < 1 || static_cast<unsigned>(time) > length) continue;
        causationRules[time - 1].push_back(rule);
        // Each time's `mutexLists` has one list per causation rule, in the same order.
        mutexLists[time - 1].emplace_back();
    }
    // Time indexes are walked from the last one down. The first failing time prints the warning
    // once and ends the test; standard output is flushed first so the warning appears after it.
    for (unsigned i = length; i-- > 0;) {
        collectMutexes(i);
        if ((FPlan & 5) && !muxStrat(0, i, {}, {})) {
            std::cout.flush();
            std::cerr << "Warning: The domain is probably not mux-stratified, secure check might not work correctly."
                      << std::endl;
            return;
        }
    }
}
