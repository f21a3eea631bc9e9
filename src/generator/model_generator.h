#pragma once
// The model generator: the answer-set search over one ground program.
//
// Idea. Every ground atom has a truth value (undefined, false, must-be-true,
// true). The generator keeps, inside each ground rule, constraint and weak
// constraint, counters of its open literals, and per atom the lists of the
// records it occurs in, so that a change of one value touches only the
// records on that atom's lists. A search node propagates, chooses a
// possibly-true literal (PT) to branch on (by lookahead with heuristics, or
// from the first rule that can still fire), explores the literal and then
// its complement, and backtracks through trails. A node without a PT is an
// answer-set candidate, checked for stability where needed and handed to
// the model callback.
//
// Invariants.
// - Whoever gives an atom a value writes it into the interpretation (with
//   its trail entry while trailing) and appends (value, atom) to
//   `propagationQueue`; the consequences are drawn when the pair is taken.
// - Every change of a 16-bit record counter is on `counterTrail`, every
//   change of `potentiallySupportingRules` on `supportTrail`, every change
//   of an aggregate bound on `boundTrail`, each stamped with `currentLevel`,
//   before the level closes; closing a level restores them all.
// - `potentiallySupportingRules[a]` is the number of rules that can still
//   support a: a rule counts for each head atom while it is not satisfied,
//   and only for its `supportedHead` atom while that is set.
// - `componentQueued[c]` is 1 exactly when c is in `componentQueue`.
//
// Not restored when a level closes, and why that is sound:
// - `foundedSources` (sources, ranks, the lists of suspects, watched and
//   sourceless atoms): an undo only makes values undefined again, which
//   makes no body false and no head atom true, so every source that could
//   found its atom still can, and ranks still follow sources. Atoms that
//   lost their source are on their component's sourceless list whatever
//   their value, and are examined again at the component's next check.
// - `lookaheadReuse`: its results are invalidated by the changes an undo
//   restores, read from the trails just before it (`beforeUndo`).
// - `chosenAtoms` and `chosenAtomList`: cut back by the search itself
//   (`unchooseSince`) to their length when the branch started.
// - The work state of one step: the propagation, lookahead, component and
//   unfounded-set queues (empty whenever a level opens or closes:
//   propagation drains them or, failing, clears them), `gusInterpretation`
//   and the rules' unfounded-set work counters (set afresh by each check),
//   `currentCounters` (reset by each lookahead), the PT stamps and binary
//   counts (a new generation per candidate census), `ptCensus`, and the
//   scratch state of the invariant checks.
// - The cached unfounded set of the last failed stability check and its
//   rules: tested again on the current values before any use.
// - Statistics and timers.
// Everything else the search changes (values, costs, record counters,
// supports, aggregate bounds) is on a trail.
//
// The generator does not own the ground program; it writes the counters
// kept inside its rule records. The counters of constraints and weak
// constraints live in flat arrays beside their records
// (`constraintCounters`, `weakConstraintCounters`): the propagation loops
// test one flag per occurrence, and a 40-byte record would cost a cache line
// for each test; the records' own counter fields are not used. Per-atom
// arrays are flat and indexed by the ground-atom number (`GINTERPRET::SIZE`
// atoms).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/atom_set.h"
#include "core/cost.h"
#include "core/dependency_graph.h"
#include "core/ground_interpretation.h"
#include "core/rule.h"
#include "core/term.h"
#include "core/timer.h"
#include "core/undo_stack.h"
#include "generator/constraint_counters.h"
#include "generator/founded_sources.h"
#include "generator/heuristic_counters.h"
#include "generator/invariant_checks.h"
#include "generator/lookahead_reuse.h"
#include "generator/occurrence_lists.h"
#include "generator/record_literals.h"
#include "generator/rule_counters.h"
#include "generator/work_queue.h"

class MODEL_GENERATOR;
class AGGREGATEFUNCTION;

// The generator's timers as the "-stats" report prints them.
struct GENERATOR_TIMES {
    TIMER generator, init, depgraph, wellFounded, pt, callback, totalCheck, partialCheck, quickCheck;
};

// The timer report of a generator; `modelCheck` adds the model checker's
// times. Called with zero times for a run that built no generator.
void printGeneratorTimes(std::ostream& out, GENERATOR_TIMES const& times, bool modelCheck);

using GRULE = TRULE<GATOM, TLITERAL<GATOM>>;
using GCONSTRAINT = TCONSTRAINT<TLITERAL<GATOM>>;
using GWEAKCONSTRAINT = TWEAKCONSTRAINT<TLITERAL<GATOM>>;

// The model callback and the check callback: the generator (null when no
// search ran), the interpretation left by grounding, and the model; true
// lets the search go on (or accepts the model).
using ModelCallback = bool (*)(MODEL_GENERATOR*, INTERPRET const*, GINTERPRET const*);

class MODEL_GENERATOR {
public:
    enum FLAGS : unsigned {
        HEAD_CYCLE_FREE = 1,  // the ground program is head-cycle-free
        MODEL_CHECK = 2,      // candidates are checked for stability
        GUS = 4               // unfounded-set propagation
    };

    using PROPAGATION_ITEM = std::pair<TruthValue, GATOM>;
    struct SEARCH_NODE;  // a node of the search (generator/search_node.h)

    // Builds the generator over the ground program (which must outlive it).
    // Null pointers for the query, facts, interpretation, costs and
    // callbacks mean "none". Refuses (message on the error stream, status
    // 1) a record with more literals of one kind than its 16-bit counters
    // can count.
    MODEL_GENERATOR(std::vector<GRULE>& rules, std::vector<GCONSTRAINT>& constraints,
                    std::vector<GWEAKCONSTRAINT>& weakConstraints, TCONJUNCTION<TLITERAL<ATOM>> const* query,
                    VATOMSET const* facts, INTERPRET const* interpretation, unsigned const& modelsWanted,
                    COST const* costBound, unsigned flags, ModelCallback modelCallback, ModelCallback checkCallback,
                    bool hasAggregates, COST const* initialCost, bool hasGroundWeakConstraints,
                    bool hasWeakConstraints, bool traceWeak, bool costBoundGiven, unsigned levels,
                    unsigned aggregateFunctions, std::vector<unsigned> heuristicSequence,
                    std::vector<unsigned> combinationSequence);
    MODEL_GENERATOR(MODEL_GENERATOR const&) = delete;
    MODEL_GENERATOR& operator=(MODEL_GENERATOR const&) = delete;
    ~MODEL_GENERATOR();

    // One complete search from the all-undefined interpretation; may run a
    // second time (the statistics and timers add up).
    void run();

    // "-wf" (true) or "-det": prints the well-founded model or the
    // deterministic consequences on standard output instead of searching.
    void detcons(bool wellFounded);

    // "-stats"/"-stats++" reports on `out`.
    void printStatistics(std::ostream& out) const;
    void printTimers(std::ostream& out) const;

    // Debugging printers: every ground rule (constraint) with its counts of
    // undefined literals; every ground atom with its potential support and
    // the records it occurs in (while the occurrence lists exist).
    void PrintGruleCounters(std::ostream& out) const;
    void PrintGconstraintCounters(std::ostream& out) const;
    void PrintGatomRulesConstraints(std::ostream& out) const;

    // ---- Read and written by the callbacks and the driver ----
    int state = 0;                    // 0 go on, 1 stop, 2 backtrack
    unsigned const modelsWanted;      // answer sets asked for; 0 = all
    unsigned answerSetsComputed = 0;  // stable models accepted by the search
    unsigned answerSetsPrinted = 0;   // counted by the model callbacks
    bool hasGroundWeakConstraints;    // ground weak constraints exist, undecided or violated
    bool hasWeakConstraints;          // the program has weak constraints
    bool traceWeak;                   // "-wctrace": report every improving model
    bool costBoundGiven;              // "-costbound=" given
    bool acceptEqualCost;             // a model whose cost equals `costBound` is acceptable (optimal)
    std::unique_ptr<GINTERPRET> bestModel;  // copy of the last stable model found
    COST initialCost;                 // weights violated before any choice (overwritten by `run`)
    TIMER generatorTimer, firstModelTimer, initTimer, wellFoundedTimer, depgraphTimer, totalCheckTimer,
        partialCheckTimer, quickCheckTimer, ptTimer, callbackTimer;

    // ---- Statistics ----
    unsigned maxLevel = 0;                // deepest level reached
    std::vector<unsigned> levelReached;   // per level, how often it was reached ("-stats++")
    unsigned inconsistentChoices = 0, choicePoints = 0, internalChoicePoints = 0, candidates = 0,
             totalChecks = 0, forwardChecks = 0, forwardChecksFailed = 0, backtrackingChecks = 0,
             quickBacktrackingChecks = 0, lookaheads = 0, inconsistentLookaheads = 0, pruningLookaheads = 0;
    bool wellFoundedInconsistent = false;  // the last well-founded computation found an inconsistency

    // ---- The ground program and what the generator keeps about it ----
    std::vector<GRULE>& rules;                        // not owned; counters written
    std::vector<GCONSTRAINT>& constraints;            // not owned; counters written
    std::vector<GWEAKCONSTRAINT>& weakConstraints;    // not owned; counters written
    TCONJUNCTION<TLITERAL<ATOM>> const* query;        // kept for the callbacks
    VATOMSET const* facts;                            // printed by `detcons`
    INTERPRET const* nonGroundInterpretation;         // handed to the callbacks
    unsigned flags;
    ModelCallback modelCallback, checkCallback;
    bool hasAggregates;                               // the program has aggregate literals
    unsigned levels;                                  // weak-constraint levels
    unsigned aggregateFunctions;                      // interned aggregate functions
    std::vector<unsigned> heuristicSequence;          // comparison indices
    std::vector<unsigned> combinationSequence;        // combination types

    RECORD_LITERALS ruleAtoms, constraintAtoms, weakConstraintAtoms;  // flat copies of the records' atoms
    std::vector<int> weakWeight;        // per weak constraint its weight (thousandths)
    std::vector<unsigned> weakLevel;    // per weak constraint its level (from 1)
    // Per level with weak constraints, by rising level: the largest weight
    // there (as unsigned, as costs add them). No weight exceeds the bound
    // unless the largest of its level does.
    std::vector<std::pair<unsigned, int>> heaviestWeakWeight;
    std::vector<RULE_COUNTERS> ruleCounters;     // per rule: its propagation counters
    CONSTRAINT_COUNTERS constraintCounters;      // per constraint: satisfied and open literals
    CONSTRAINT_COUNTERS weakConstraintCounters;  // the same per weak constraint

    OCCURRENCE_LISTS headRules, posBodyRules, negBodyRules;  // rules by the atom's role; front part = same component
    OCCURRENCE_LISTS posBodyConstraints, negBodyConstraints;
    OCCURRENCE_LISTS posBodyWeakConstraints, negBodyWeakConstraints;
    std::vector<std::vector<std::pair<unsigned, TERM>>> aggregateOccurrences;  // per atom: (function, term) of set elements
    std::vector<std::uint8_t> inAggregateSet;  // per atom: 1 when aggregateOccurrences of it is not empty
    std::vector<std::vector<GATOM>> functionAggregateAtoms;  // per interned function: its aggregate atoms
    std::vector<unsigned> potentiallySupportingRules;        // per atom

    std::unique_ptr<DEPGRAPH<GATOM>> groundGraph;  // dependency graph of the ground rules
    std::vector<unsigned> atomComponent;           // per atom its component, NO_COMPONENT for none
    std::vector<std::uint8_t> componentKind;       // per component: CYCLIC | HCF bits
    std::vector<std::uint8_t> aggregateAtom;       // per atom: 1 for an aggregate atom
    enum : std::uint8_t { CYCLIC = 1, HCF = 2 };

    // ---- Propagation state ----
    WORK_QUEUE<PROPAGATION_ITEM> propagationQueue;  // values set, consequences not yet drawn
    WORK_QUEUE<PROPAGATION_ITEM> lookaheadQueue;    // literals proved by failed lookaheads
    STACK<unsigned short> counterTrail;            // undo trail of the 16-bit record counters
    STACK<unsigned> supportTrail;                  // undo trail of potentiallySupportingRules
    STACK<int> boundTrail;                         // undo trail of aggregate bounds
    WORK_QUEUE<unsigned> gusQueue;                 // founded atoms not yet propagated
    WORK_QUEUE<unsigned> componentQueue;           // components waiting for an unfounded-set check
    std::vector<std::uint8_t> componentQueued;     // per component: it is in componentQueue
    bool gusActive = false;                        // unfounded-set propagation takes place
    GINTERPRET gusInterpretation;                  // work values of the unfounded-set check
    bool incrementalGUS = true;                    // the check keeps founded atoms' sources between calls
    FOUNDED_SOURCES foundedSources;                // those sources
    bool weakInferencePending = false;             // a weak constraint became violated in this pass
    bool wellFoundedMode = false;                  // only well-founded inferences are drawn
    std::unique_ptr<COST> costBound;               // the bound propagation prunes against
    INVARIANT_SCRATCH invariants;                  // work state of the invariant checks (when built in)
    COST bound;                                    // the cost bound given

    // ---- Search state ----
    unsigned currentLevel = 0;                       // search level; 1 at the root
    std::unique_ptr<GATOMSET> chosenAtoms;           // atoms made true by a choice or head promotion
    std::vector<GATOM> chosenAtomList;               // the same, in order
    GATOMSET unfoundedSet;                           // reported by the last failed stability check
    bool unfoundedSetFound = false;
    std::vector<GRULE const*> quickCheckRules;       // rules cached for the quick re-check
    unsigned culpritAtom = 0;                        // an atom of unfoundedSet that is true or must-be-true
    unsigned lastCheckLevel = 0, lastCandidateLevel = 0;
    int hcfCache = -1;                               // groundGraph->isHCF(), once known
    std::vector<SEARCH_NODE> searchNodes;            // the node stack; entries below searchDepth are open
    std::size_t searchDepth = 0;                     // open nodes

    // ---- Heuristics ----
    HeuristicCounters currentCounters, literalCounters, complementCounters;
    std::vector<std::uint32_t> positivePTStamp, negativePTStamp;  // == ptStamp: looked ahead at this node
    std::vector<std::uint32_t> binaryStamp;                       // != ptStamp: both binary counts are 0
    std::vector<unsigned> posBinaryOccurrences, negBinaryOccurrences;
    std::uint32_t ptStamp = 0;                                    // generation of the four vectors above
    bool negativePTFallback = false;  // "--pospts" node with waiting must-be-true atoms: negative PTs too
    LOOKAHEAD_REUSE lookaheadReuse;   // lookahead results kept across nodes while still current
    struct PT_CENSUS_ENTRY {
        unsigned atom;
        bool positive, negative;  // a positive (negative) PT not looked ahead yet, at the census
    };
    std::vector<PT_CENSUS_ENTRY> ptCensus;  // the undefined atoms of the node, refilled by createPTs
    // The lookahead records of the candidate list being filled (at most its
    // size plus one newcomer), and which of them are free; see HeuristicPT.
    std::vector<HeuristicItem> ptItems;
    std::vector<unsigned> ptFreeItems;

    // ---- Set-up and tear-down ----
    bool init(GINTERPRET& I);
    bool initialiseLinearDataStructures(GINTERPRET& I);
    bool initialiseRules(GINTERPRET const& I);
    bool initialiseConstraints(GINTERPRET const& I);
    void initialiseWeakConstraints(GINTERPRET& I);
    void initNonHCFRules();
    void freeLinearDataStructures();
    void done();

    // ---- Propagation ----
    // Drains `propagationQueue` and draws all consequences. False on an
    // inconsistency: the queues are empty again, the changes made so far
    // stay, to be undone by the caller from the trails.
    bool Propagate(GINTERPRET& I);
    bool PropagateNegative(TLITERAL<GATOM> const& literal, GINTERPRET& I);
    bool PropagateMustBeTrue(GATOM const& atom, GINTERPRET& I);
    bool PropagatePositiveFromMustBeTrue(GATOM const& atom, GINTERPRET& I);
    bool PropagatePositiveFromUndefined(GATOM const& atom, GINTERPRET& I);

    // ---- Rule, constraint and support steps ----
    bool Propagate_DeriveFromRule(GRULE const& rule, GINTERPRET& I);
    bool Propagate_RuleBecomesSatisfiedByBody(GRULE& rule, GINTERPRET& I);
    bool Propagate_RuleSatisfaction_AdjustPotentialSupport(GRULE& rule, GATOM const* madeTrue, GINTERPRET& I);
    bool Propagate_OnePotentiallySupportingRule(GATOM const& atom, GINTERPRET& I);
    // Inline, like the other assignments below: they run in the inner loops.
    void Propagate_Derive_False(GATOM const& atom, GINTERPRET& I) {
        assign(atom.index, TV_FALSE, I);
        bump(currentCounters.derivedAtoms);
    }
    void Propagate_Derive_MustBeTrue(GATOM const& atom, GINTERPRET& I) {
        assign(atom.index, TV_MUST_BE_TRUE, I);
        bump(currentCounters.derivedAtoms);
        countIntroducedMBT(atom.index);
    }

    // ---- Aggregates ----
    bool PropagateInAggregate(GATOM const& atom, GINTERPRET& I, bool becameTrue);
    bool PropagateMustBeTrueAggregate(GATOM const& atom, GINTERPRET& I);
    bool PropagateFalseAggregate(GATOM const& atom, GINTERPRET& I);
    bool PropagateFalseMax(GATOM const& atom, GINTERPRET& I);

    // ---- Well-founded model and unfounded sets ----
    bool ComputeWellFounded(GINTERPRET& I);
    // Queues the atom's component for a check: the atom's support changed.
    void pushComponent(unsigned component, unsigned atom);
    // Makes the component's unfounded atoms false, in member order; false
    // when one of them is true or must-be-true.
    bool computeGUS(unsigned const& component, GINTERPRET& I);
    // The check from scratch: every atom of the component examined anew;
    // its unfounded atoms (not false, no aggregate atom) in member order
    // into `unfounded`. Uses the rules' work counters and
    // `gusInterpretation`, nothing else of the search state.
    void findUnfoundedFromScratch(unsigned component, GINTERPRET const& I, std::vector<unsigned>& unfounded);
    // The same atoms, into `foundedSources.unfounded`, from the sources kept
    // since the component's last check (generator/founded_sources.h); the
    // sources are updated.
    void findUnfoundedIncrementally(unsigned component, GINTERPRET const& I);
    // The component's rules and atoms allow the incremental check (decided
    // once per component).
    bool incrementalComponent(unsigned component);
    // Rule r can found its head atom in the component under I: its body is
    // not false and no head atom outside the component is true or must-be-true.
    bool gusRuleCanFound(std::uint32_t r, unsigned component, GINTERPRET const& I) const {
        RULE_COUNTERS const& rule = ruleCounters[r];
        if (rules[r].hasBody() && (rule.satisfied & SATISFIED_BY_BODY)) return false;
        if ((rule.satisfied & SATISFIED_BY_HEAD) == 0 && rule.mbtHead == 0) return true;
        // Satisfied (or about to be) by an atom outside the component, the
        // rule cannot support one inside.
        for (unsigned h : ruleAtoms.head(r))
            if (atomComponent[h] != component && I.isTrueOrMustBeTrue(GATOM(h))) return false;
        return true;
    }
    // Withdraws the atom's source and, transitively, the sources of atoms
    // founded through it that find no other (see `repairSource`); they join
    // the component's atoms without source.
    void withdrawSource(unsigned atom, unsigned component, GINTERPRET const& I);
    void loseSource(unsigned atom, unsigned component);
    void giveSource(unsigned atom, std::uint32_t r, unsigned component);
    // Gives the atom another rule as source whose body atoms in the
    // component were all founded before it or, with `reorder`, do not rest
    // on it; false when there is none.
    bool repairSource(unsigned atom, unsigned component, GINTERPRET const& I, bool reorder);
    // Reorders the ranks so that rule r, whose body atoms in the component
    // all have a source, may found the atom; false when r's body rests on
    // the atom itself.
    bool reorderForSource(unsigned atom, std::uint32_t r);
    // When the source of an atom that is not false can no longer found it:
    // repaired, or withdrawn.
    void testSource(unsigned atom, unsigned component, GINTERPRET const& I);
    // An unfounded atom: false when it is true or must-be-true, otherwise
    // made false if undefined.
    bool falsifyUnfounded(unsigned atom, GINTERPRET& I);

    // ---- Search ----
    // Explores every node below the current level (called by `run` at the
    // root). Each node branches on a PT: first on the literal (or its
    // complement), then continues at its own level with the other branch
    // asserted, until no PT is left or the node fails.
    void findModelsContaining(GINTERPRET& I);
    // Starts a node at the current level (statistics, forward check, first
    // PT). True when the node has a PT to branch on; it is then the top of
    // the node stack. False when the node is done (no PT: its candidate was
    // handled; or it failed).
    bool openNode(GINTERPRET& I);
    // Opens a level, makes the node's assumption, propagates and, when
    // consistent, opens the child node. True when the child has a PT.
    // The level stays open: the caller undoes it.
    bool assumePTLiteral(SEARCH_NODE& node, GINTERPRET& I);
    // After a branch of `node` came back and its level was undone: the
    // backtracking check, the optimisation test, the complement, the next
    // PT. True when the node branches again.
    bool continueNode(SEARCH_NODE& node, GINTERPRET& I);
    // The node's next PT becomes its branch: true when there is one; false
    // when the node failed, or had no PT left (its candidate is handled).
    bool nextBranch(SEARCH_NODE& node, bool first, GINTERPRET& I);
    int nextPT(SEARCH_NODE& node, bool first, GINTERPRET& I);
    void takePT(SEARCH_NODE& node);
    bool assumeComplementaryPTLiteral(bool literalFirst, TLITERAL<GATOM> const& literal, GINTERPRET& I);
    void foundModelCandidate(GINTERPRET& I);
    bool Totalise(GINTERPRET& I);
    bool checkModel(GINTERPRET& I, GATOMSET* unfounded, bool* found);
    void foundStableModel(GINTERPRET const& I);

    // ---- Possibly-true literals and lookahead ----
    class HeuristicPT;
    class PT;
    bool isPositivePT(GATOM const& atom, GINTERPRET const& I) const;
    bool isNegativePT(GATOM const& atom, GINTERPRET const& I) const;
    bool stillPT(GATOM const& atom, bool negative, GINTERPRET const& I) const;
    void initialiseBinaryClauseOccurrences(GATOM const& atom, bool negative);
    // Looks ahead the literal (into *counters) and then its complement
    // (into *complement), each when given; false when a lookahead failed.
    // I, the trails, the level and the chosen atoms are as before.
    bool CalculateHeuristicValue(GATOM const& atom, bool negative, GINTERPRET& I, HeuristicCounters* counters,
                                 HeuristicCounters* complement);
    // Assumes the atom false (negative), true (asTrue) or must-be-true one
    // level down, propagates, and undoes the level. True when the
    // assumption failed: the opposite literal is then on `lookaheadQueue`.
    bool Lookahead(GATOM const& atom, bool negative, bool asTrue, GINTERPRET& I);
    // One lookahead run: opens a level, makes the assumption, propagates
    // into `currentCounters`, stores the result when `record` is set, and
    // closes the level. True when the assumption was consistent.
    bool assumeAndUndo(unsigned a, LOOKAHEAD_REUSE::Assumption assumption, GINTERPRET& I, bool record);
    // Asserts the literals proved by failed lookaheads at the node's level
    // and propagates; false on an inconsistency.
    bool LookaheadPropagate(GINTERPRET& I);
    // Starts a new generation of the per-atom lookahead marks and binary
    // counts (all clear).
    void clearPTBookkeeping();
    bool positivePTDone(unsigned a) const { return positivePTStamp[a] == ptStamp; }
    bool negativePTDone(unsigned a) const { return negativePTStamp[a] == ptStamp; }

    // ---- Small queries ----
    unsigned componentOf(unsigned atom) const { return atomComponent[atom]; }
    bool sameComponent(GATOM const& a, GATOM const& b) const { return atomComponent[a.index] == atomComponent[b.index]; }
    bool belongToComponent(unsigned const& component, GATOM const& atom) const {
        return atomComponent[atom.index] == component;
    }
    // The atom lies in a cyclic component that is not head-cycle-free.
    bool inNonHCFComponent(unsigned atom) const {
        unsigned c = atomComponent[atom];
        return c != NO_COMPONENT && (componentKind[c] & (CYCLIC | HCF)) == CYCLIC;
    }
    bool isHCF();  // the ground graph is head-cycle-free (cached)

    // Open literals of a rule: remaining counts head and body, open body the body only.
    static unsigned remaining(RULE_COUNTERS const& r) {
        return unsigned{r.undefinedHead} + r.undefinedPosBody + r.undefinedNegBody - r.mbtPosBody;
    }
    static unsigned openBody(RULE_COUNTERS const& r) {
        return unsigned{r.undefinedPosBody} - r.mbtPosBody + r.undefinedNegBody;
    }
    std::size_t indexOf(GRULE const& r) const { return static_cast<std::size_t>(&r - rules.data()); }
    RULE_COUNTERS& countersOf(GRULE const& r) { return ruleCounters[indexOf(r)]; }
    RULE_COUNTERS const& countersOf(GRULE const& r) const { return ruleCounters[indexOf(r)]; }

    // ---- Assignments and counters (no allocation beyond the trails) ----
    // Writes v for `atom` (trail entry while trailing) and queues it.
    void assign(unsigned atom, TruthValue v, GINTERPRET& I) {
        I.setValue(GATOM(atom), v);
        propagationQueue.push_back(PROPAGATION_ITEM(v, GATOM(atom)));
    }
    void countIntroducedMBT(unsigned atom) {
        bump(currentCounters.mbtIntroduced);
        unsigned support = potentiallySupportingRules[atom];
        if (support == 2) bump(currentCounters.mbtIntroduced2);
        if (support == 3) bump(currentCounters.mbtIntroduced3);
    }
    void countEliminatedMBT(unsigned atom) {
        bump(currentCounters.mbtEliminated);
        unsigned support = potentiallySupportingRules[atom];
        if (support == 2) bump(currentCounters.mbtEliminated2);
        if (support == 3) bump(currentCounters.mbtEliminated3);
    }
    // 2 -> 4, counted as eliminated.
    void deriveTrueFromMBT(unsigned atom, GINTERPRET& I) {
        assign(atom, TV_TRUE_FROM_MBT, I);
        countEliminatedMBT(atom);
    }
    // 0 -> 8, counted as derived.
    void deriveTrueFromUndefined(unsigned atom, GINTERPRET& I) {
        assign(atom, TV_TRUE_FROM_UNDEFINED, I);
        bump(currentCounters.derivedAtoms);
    }
    void countNonHCFTrue(unsigned atom) {
        if (!aggregateAtom[atom] && inNonHCFComponent(atom)) bump(currentCounters.nonHcfAtomsTrue);
    }
    void setCounter(std::uint16_t& field, unsigned value) {
        counterTrail.push(currentLevel, &field);
        field = static_cast<std::uint16_t>(value);
    }
    void setSupport(unsigned atom, unsigned value) {
        supportTrail.push(currentLevel, &potentiallySupportingRules[atom]);
        potentiallySupportingRules[atom] = value;
    }
    void markChosen(unsigned atom);
    void unchooseSince(std::size_t length);

    // Shared steps of propagation over one occurrence list.
    bool bodiesBecameFalse(std::span<std::uint32_t const> list, GINTERPRET& I);
    void satisfyConstraints(std::span<std::uint32_t const> constraintList, std::span<std::uint32_t const> weakList);
    // A body literal counted in `open` became true in every rule of `list`.
    bool bodyLiteralsBecameTrue(std::span<std::uint32_t const> list, std::uint16_t RULE_COUNTERS::*open,
                                GINTERPRET& I);
    bool constraintLiteralsBecameTrue(std::span<std::uint32_t const> constraintList,
                                      std::span<std::uint32_t const> weakList,
                                      std::uint16_t OPEN_BODY::*open, GINTERPRET& I);
    void countSupportedNonHCFHead(RULE_COUNTERS const& counters, GRULE const& rule);
    // Shared steps of propagation.
    bool headSatisfaction(GRULE& rule, unsigned atom, GINTERPRET& I);
    bool supportLoss(unsigned atom, GINTERPRET& I);
    bool promoteMustBeTrueHead(GRULE& rule, GINTERPRET& I);
    bool promotionDue(RULE_COUNTERS const& rule) const {
        return rule.mbtHead > 0 && rule.undefinedPosBody == 0 && rule.undefinedNegBody == 0 && !wellFoundedMode;
    }
    bool constraintTest(OPEN_BODY const& c, RECORD_LITERALS const& atoms, std::size_t index,
                        GINTERPRET& I);
    bool weakConstraintTest(std::size_t w, GINTERPRET& I);
    // The gap between `cost` and `costBound`, for bound checks.
    COST_GAP boundGap(COST const& cost) const { return levels == 0 ? COST_GAP() : COST_GAP(cost, *costBound); }
    // The last open literal of weak constraint `w` fails when its weight
    // would exceed the bound; `gap` is `boundGap(I.cost)`.
    void weakInference(std::size_t w, GINTERPRET& I, COST_GAP const& gap);
    void weakInference(std::size_t w, GINTERPRET& I) { weakInference(w, I, boundGap(I.cost)); }
    // Some weak constraint's weight may exceed the bound across `gap`.
    bool someWeightMayExceed(COST_GAP const& gap) const;
    void satisfyConstraint(std::size_t c);
    void satisfyWeakConstraint(std::size_t w);
    // The cost with `weight` added at `level` (1-based) exceeds `costBound`:
    // greater, or with `acceptEqualCost` clear greater or equal.
    bool exceedsBound(COST const& cost, unsigned level, int weight) const;
    bool failPropagation();
    void undoTrailsAbove(unsigned level);
    // Closes the search level on top (the lookahead store notes what the
    // undo restores).
    void restoreLevel(GINTERPRET& I);
    // Closes the level on top: values, costs, counters, supports and bounds
    // as they were when it opened. With `check` (only in a build with the
    // invariant checks) the restored records and supports are recounted.
    void closeLevel(GINTERPRET& I, bool check);

    // ---- Invariant checks (generator/invariant_checks.h) ----
    // Each compares a structure kept by propagation with what the
    // interpretation says, and ends the run through InternalError when
    // they differ; none changes the search state. They hold only where
    // propagation is complete (nothing queued), as at every level's start.
    // A rule's counters: the satisfaction bits always, the body counts while
    // no body literal is false, all of them while the rule is not satisfied,
    // and the supported head atom as the only true one.
    void checkRuleCounters(std::size_t r, GINTERPRET const& I) const;
    // A constraint's (or weak constraint's) satisfaction flag, and its open
    // counts while it is not satisfied.
    void checkConstraintCounters(CONSTRAINT_COUNTERS const& counters, RECORD_LITERALS const& atoms,
                                 std::size_t index, GINTERPRET const& I) const;
    // The atom's potential support against its rules' counters.
    void checkSupport(unsigned atom) const;
    // Notes the atoms whose value or support the undo of the top level
    // restores, and the records whose counters it restores.
    void noteUndone(GINTERPRET const& I);
    // After that undo: the noted atoms' records and supports recounted, and
    // every noted record has an atom whose value the undo restored.
    void checkUndone(GINTERPRET const& I);
    // The unfounded atoms the incremental check found (in
    // `foundedSources.unfounded`) against the check from scratch, and the
    // sources of the component's atoms against their ranks.
    void checkUnfounded(unsigned component, GINTERPRET const& I);

    // Aggregate helpers.
    AGGREGATEFUNCTION* functionOf(unsigned functionIndex) const;
    void recordAggregate(GATOM const& atom);
    void updateAggregate(std::pair<unsigned, TERM> const& occurrence, GINTERPRET const& I);
    void findMinUndefTrueInAggregateSet(AGGREGATEFUNCTION& f, GINTERPRET const& I) const;
    void findMaxUndefTrueInAggregateSet(AGGREGATEFUNCTION& f, GINTERPRET const& I) const;
    void forceFalse(unsigned atom, GINTERPRET& I);
    void forceMustBeTrue(unsigned atom, GINTERPRET& I);

private:
    void checkCounterWidths() const;
    void buildComponentTables();
    // A branch came back with `state` 2: re-checks the node, quickly with
    // the cached unfounded set where it can; `state` 0 lets the node go on.
    void backtrackingCheck(GINTERPRET& I);
    // Makes the front of `candidates` a valid PT (refilling the list first
    // when asked, and whenever it runs empty): 1 found, 0 no PT left, -1
    // the node is inconsistent.
    int acquireHeuristicPT(HeuristicPT& candidates, GINTERPRET& I, bool refillFirst);
    // culpritAtom = the first atom of unfoundedSet that is true or must-be-true.
    void setCulprit(GINTERPRET const& I);
};
