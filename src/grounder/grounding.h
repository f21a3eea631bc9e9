#pragma once
// GROUNDING: the grounder of one run. It instantiates the rules component
// by component in the dependency graph's order, exit rules once and then
// the recursive rules in semi-naive iterations until nothing new is
// derived; then it simplifies the ground rules against what became true,
// instantiates the constraints and weak constraints, and releases its
// tables. It writes `GroundIDB`, `GroundConstraints`, `GroundWConstraints`,
// `ViolatedWConstraints`, `I` and the ground-atom table.
//
// Semi-naive evaluation: an atom a rule derives goes to `NF` (the next
// increment); at the start of every iteration `NF` becomes `Delta`, which
// the recursive literals read, and at its end `Delta` joins `I`. `Delta`
// and `NF` swap pointers, never contents.
//
// The state below is shared by every clause's instantiation: the
// substitution (the binding of the current clause's variables; a null term
// marks an unbound variable), per-predicate bookkeeping, the argument
// indices and the stop state.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/dependency_graph.h"
#include "core/program.h"
#include "grounder/cell.h"
#include "grounder/derived_atoms.h"
#include "grounder/grounding_types.h"
#include "grounder/probe_atom.h"

class BACKJUMPING;
class INDEX_TYPE;
class OrderedBody;

class GROUNDING {
public:
    using HEAD_VARIABLES = std::unordered_set<int>;
    template <class CLAUSE>
    using OUTPUT = void (GROUNDING::*)(CLAUSE const&, bool&, INTERPRET*, INTERPRET*, unsigned*, unsigned);

    // The object as the driver fills it: an empty substitution, no index
    // object, the graph built from IDB, the "-instantiate" setting and the
    // stop state 0.
    GROUNDING(DEPGRAPH<ATOM> const* graph, bool instantiate);
    ~GROUNDING();
    GROUNDING(GROUNDING const&) = delete;
    GROUNDING& operator=(GROUNDING const&) = delete;

    // --- Set-up and the component loop ---------------------------------

    // Allocates the per-predicate tables, decides which predicates are
    // complete from the start (no component) and counts the facts.
    void init();
    // True when every component, constraint and weak constraint was
    // instantiated. False when grounding stopped: `error` then tells an
    // error (already reported) from a proof that no answer set exists.
    bool Ground(bool& error);

    void InstantiateRule(NG_RULE const& rule, bool exit, bool& changed, INTERPRET* Delta, INTERPRET* NF,
                         unsigned* sizeInDelta, unsigned* sizeInNF, unsigned iteration, unsigned component);
    void InstantiateConstraint(NG_CONSTRAINT const& constraint, unsigned iteration);
    void InstantiateWeakConstraint(NG_WEAKCONSTRAINT const& weakConstraint, unsigned iteration);

    // After a clause: reports the stop state; true (after releasing the
    // tables) when grounding must stop.
    template <class CLAUSE>
    bool failedInstantiation(CLAUSE const& clause, bool& error);
    bool hasUnstratifiedAggregates(NG_RULE const& rule, unsigned component) const;
    bool isAlreadyInstantiated(NG_RULE const& rule, unsigned& component) const;
    bool ignoreConstraint(NG_CONSTRAINT const& constraint) const;
    bool findSingleDefinition(TPROGRAM<NG_RULE> const& program, ATOM const& atom, NG_RULE const** rule) const;
    static void computeHeadVars(NG_RULE const& rule, HEAD_VARIABLES& vars);

    // Unbinds what a literal bound: the variables of the arguments flagged
    // in `boundHere`; for an aggregate literal its guard variable when its
    // one flag says it assigned it, and its function's bounds and ground
    // set are reset.
    void Restore(NG_LITERAL const& literal, std::vector<bool> const& boundHere, TERM* substitution);
    void RestoreAggregate(AGGREGATEATOM& aggregate, bool assignedHere);

    void printTimer() const;
    void stopTimerGroundingRule();

    // --- Output of instances --------------------------------------------

    void AddToGroundIDB(NG_RULE const& rule, bool& changed, INTERPRET* Delta, INTERPRET* NF, unsigned* sizeInNF,
                        unsigned component);
    void AddToGroundCONSTRAINTS(NG_CONSTRAINT const& constraint, bool& changed, INTERPRET* Delta, INTERPRET* NF,
                                unsigned* sizeInNF, unsigned component);
    void AddToGroundWEAKCONSTRAINTS(NG_WEAKCONSTRAINT const& weakConstraint, bool& changed, INTERPRET* Delta,
                                    INTERPRET* NF, unsigned* sizeInNF, unsigned component);
    // Appends the undecided literals of the instance of `body`.
    void fillGConjunction(G_BODY& out, NG_BODY const& body, TERM const* substitution, INTERPRET const* Delta);
    bool trueHead(TDISJUNCTION<ATOM> const& head, INTERPRET const& Delta, INTERPRET const& NF,
                  TERM const* substitution);
    // Merges the increment into I and the indices on I.
    void UpdateI(INTERPRET& Delta, unsigned* sizeInDelta, std::vector<std::unique_ptr<INDEX_TYPE>>& indices);

    // --- Simplification and release -------------------------------------

    void SimplifyGroundIDB();
    void cleanMemory();

    // --- The join -------------------------------------------------------

    template <class CLAUSE>
    void InstantiateBody(OrderedBody& body, TYPECLAUSE const& kind, bool& exit, CLAUSE const& clause,
                         bool& changed, INTERPRET* Delta, INTERPRET* NF, unsigned* sizeInDelta,
                         unsigned* sizeInNF, OUTPUT<CLAUSE> output, unsigned component,
                         HEAD_VARIABLES const* headVars);
    bool Match(NG_LITERAL const& literal, cell& c, TERM* substitution);
    bool matchBoundLiteral(NG_LITERAL const& literal, INTERPRETATIONS_RANGE range);
    bool negativeLiteralIsFalse(NG_LITERAL const& literal);

    // --- Built-ins and aggregates -----------------------------------------

    bool MatchBuiltin(NG_LITERAL const& literal, cell& c);
    bool MatchAggregate(NG_LITERAL const& literal, TERM* substitution);
    bool MatchAggregate(ATOM const& aggregateAtom, TERM* substitution);
    bool checkViolatedAggregate(NG_LITERAL const& literal, TERM* substitution);

    // --- Argument choice: each program's own (see README.md) -------------

    // Prepares the indices the join of the body's current order looks up.
    void computeIndicesOnDemand(OrderedBody const& body);
    // kaldro: the first bound argument; the atom's variables are flagged in
    // `bound` afterwards.
    int chooseParameter(ATOM const& atom, std::vector<bool>& bound);
    // kaldro-b: the bound argument (constant, or variable flagged in
    // `bound`) with the largest selectivity value; -1 without one. Computes
    // the predicate's dictionary entry when it is missing and flags the
    // atom's variables in `bound` afterwards.
    int chooseParameter(ATOM const& atom, std::vector<bool>& bound, unsigned size, bool notComplete);
    int chooseParameterAuxAggr(ATOM const& atom, std::vector<bool> const& bound) const;
    void setAlreadyBound(OrderedBody const& body, int oldIndex, std::vector<bool>& bound);
    // The auxiliary atom of an aggregate atom's function; null without one.
    static ATOM const* auxAtomOf(ATOM const& atom);

    // --- Argument indices -------------------------------------------------

    void createIndicesStructure(ATOM const& atom, unsigned argument, bool recursive);
    void createIndexOnEDB(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range);
    void createIndexOnI(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range, bool positive);
    void createIndexOnDeltaNF(unsigned const& predicate, unsigned argument, ATOMSET::FIND_RESULT& range,
                              bool positive);
    INDEX_TYPE* indexOf(unsigned predicate) const {
        return predicate < indices.size() ? indices[predicate].get() : nullptr;
    }

    // --- State --------------------------------------------------------------

    TERM substitution[SubstitutionSize];          // binding of the current clause's variables
    std::unique_ptr<bool[]> certain;               // per predicate: no atom of it is undefined
    std::unique_ptr<bool[]> complete;              // per predicate: its extension is final
    std::unique_ptr<unsigned[]> sizeInI;           // per predicate: facts plus atoms merged into I
    std::unique_ptr<INTERPRET> Delta;              // the increment read by the current iteration
    std::unique_ptr<INTERPRET> NF;                 // the atoms derived in the current iteration
    std::unique_ptr<unsigned[]> sizeInDelta;       // per predicate: atoms in Delta
    std::unique_ptr<unsigned[]> sizeInNF;          // per predicate: atoms recorded in NF
    std::vector<std::vector<bool>> indexBuilt;     // per predicate, per argument: an index table exists
    std::vector<std::unique_ptr<INDEX_TYPE>> indices;  // per predicate its index object, or null
    DEPGRAPH<ATOM> const* depGraph;                // the graph of IDB over predicates, not owned
    bool instantiateOnly;                          // "-instantiate"
    std::int32_t status = 0;                       // 0 go on, 1 no answer set, 2 error
    DERIVED_ATOMS derived;                         // where each derived atom is (I, Delta, NF; true or undefined)

private:
    unsigned componentOfPredicate(unsigned predicate) const { return depGraph ? depGraph->componentOf(predicate) : NO_COMPONENT; }
    unsigned atomComponent(ATOM const& atom) const;
    void noteInNF(unsigned predicate);  // records that NF holds atoms of the predicate
    void emptyInterpretation(INTERPRET& interpretation, std::vector<unsigned> const& predicates);
    void refreshDeltaIndices();  // refills the increment's tables from the new increment
    void clearDeltaIndices();    // empties them once the increment joined I
    void dropIndices();          // every index object, before the constraints
    void traceClause(NG_RULE const& rule) const;
    void traceClause(NG_CONSTRAINT const& constraint) const;
    void traceClause(NG_WEAKCONSTRAINT const& weakConstraint) const;
    bool backToLit(OrderedBody& body, int& position, int target, std::vector<cell>& cells, std::size_t& depth,
                   TERM* substitution);
    void backFromSolutionFound(OrderedBody& body, int& position, BACKJUMPING& jumping, int& pendingBinder,
                               bool& finished, std::vector<cell>& cells, std::size_t& depth);
    ATOM const& instance(ATOM const& atom, TERM const* binding) { return probes.instance(atom, binding); }
    AGGREGATEATOM* mutableAggregate(NG_LITERAL const& literal);
    bool groundComponentRule(NG_RULE const& rule, bool exit, unsigned iteration, unsigned c, bool& changed,
                             bool& error);
    template <class CLAUSE>
    void instantiateConstraintKind(CLAUSE const& clause, TYPECLAUSE kind, OUTPUT<CLAUSE> output, unsigned iteration);
    bool collectAggregate(ATOM const& aggregateAtom, NG_LITERAL const* literal, TERM* slots);

    PROBE_ATOMS probes;                          // scratch instances for look-ups
    DERIVED_ATOMS facts;                         // the atoms of EDB, for membership tests
    cell aggregateCell;                          // the cursor over an aggregate's auxiliary atom
    std::vector<unsigned> nfPredicates;          // predicates with atoms in NF, each once
    std::vector<unsigned> deltaPredicates;       // predicates with atoms in Delta, each once
    std::vector<char> inNFList;                  // per predicate: listed in nfPredicates
    std::vector<unsigned> notCompletePredicates; // scratch for the dictionary resets
    bool ready = false;                          // init ran and cleanMemory did not yet
};
