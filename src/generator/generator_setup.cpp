// Construction, the per-search set-up of counters and occurrence lists, and
// the tear-down after a search.
#include <algorithm>
#include <iostream>
#include <limits>

#include "core/aggregate.h"
#include "core/options.h"
#include "core/internal_error.h"
#include "generator/model_generator.h"
#include "generator/search_node.h"

namespace {

// The 16-bit record counters count literals of one kind; a record with more
// would make them wrap.
constexpr std::size_t counterLimit = std::numeric_limits<std::uint16_t>::max();

// Every per-atom table below is sized by the interpretation's fixed size, not by the number of
// ground atoms created so far.
unsigned atomCount() { return GINTERPRET::SIZE; }

// Lays out the two body lists of a family of constraints (every record is
// placed, even when the counter set-up stops early).
void placeBodies(RECORD_LITERALS const& atoms, OCCURRENCE_LISTS& positive, OCCURRENCE_LISTS& negative) {
    // Counting pass: each atom's two lists are sized by how many records hold it in their positive
    // or negative body; false keeps every entry off the front of its list.
    positive.startCounting(GINTERPRET::SIZE);
    negative.startCounting(GINTERPRET::SIZE);
    for (std::size_t c = 0; c < atoms.size(); ++c) {
        for (unsigned b : atoms.posBody(c)) positive.count(b, false);
        for (unsigned b : atoms.negBody(c)) negative.count(b, false);
    }
    // Placing pass: it visits exactly the literals the counting pass counted, in the same order,
    // so each atom's list is filled to the size it was given; the entry is the record's index.
    positive.startPlacing();
    negative.startPlacing();
    for (std::size_t c = 0; c < atoms.size(); ++c) {
        for (unsigned b : atoms.posBody(c)) positive.place(b, static_cast<std::uint32_t>(c), false);
        for (unsigned b : atoms.negBody(c)) negative.place(b, static_cast<std::uint32_t>(c), false);
    }
    positive.endPlacing();
    negative.endPlacing();
}

}  // namespace

// Stores the ground program and settings, then builds the per-record atom tables, the
// weak-constraint weights and levels, the per-atom aggregate flags, and the ground dependency
// graph with its component tables. It also queues components for unfounded-set propagation. Equal
// costs are accepted only when there are no levels.
MODEL_GENERATOR::MODEL_GENERATOR(std::vector<GRULE>& rules, std::vector<GCONSTRAINT>& constraints,
                                 std::vector<GWEAKCONSTRAINT>& weakConstraints,
                                 TCONJUNCTION<TLITERAL<ATOM>> const* query, VATOMSET const* facts,
                                 INTERPRET const* interpretation, unsigned const& modelsWanted,
                                 COST const* costBoundArg, unsigned flags, ModelCallback modelCallback,
                                 ModelCallback checkCallback, bool hasAggregates, COST const* initialCostArg,
                                 bool hasGroundWeakConstraints, bool hasWeakConstraints, bool traceWeak,
                                 bool costBoundGiven, unsigned levels, unsigned aggregateFunctions,
                                 std::vector<unsigned> heuristicSequence, std::vector<unsigned> combinationSequence)
    : modelsWanted(modelsWanted),
      hasGroundWeakConstraints(hasGroundWeakConstraints),
      hasWeakConstraints(hasWeakConstraints),
      traceWeak(traceWeak),
      costBoundGiven(costBoundGiven),
      acceptEqualCost(levels == 0),
      initialCost(initialCostArg ? *initialCostArg : COST()),
      rules(rules),
      constraints(constraints),
      weakConstraints(weakConstraints),
      query(query),
      facts(facts),
      nonGroundInterpretation(interpretation),
      flags(flags),
      modelCallback(modelCallback),
      checkCallback(checkCallback),
      hasAggregates(hasAggregates),
      levels(levels),
      aggregateFunctions(aggregateFunctions),
      heuristicSequence(std::move(heuristicSequence)),
      combinationSequence(std::move(combinationSequence)),
      gusInterpretation(levels),
      bound(costBoundArg ? *costBoundArg : COST()),
      currentCounters(levels),
      literalCounters(levels),
      complementCounters(levels) {
    // Runs before any table is built from the records, so the program exits before a 16-bit
    // counter could wrap.
    checkCounterWidths();
    // A level the bound does not name is not bounded there (all bits set);
    // read as 0 it would prune every answer set that costs anything.
    if (bound.count() < levels) bound.resize(levels, -1);
    // Only the cost values matter: every search compares against the bound
    // it starts from, so a copy exists before the first search as well.
    costBound = std::make_unique<COST>(bound);

    // Head, positive-body and negative-body atoms per rule; constraints and weak constraints have
    // bodies only.
    ruleAtoms.build(rules);
    constraintAtoms.buildBodies(constraints);
    weakConstraintAtoms.buildBodies(weakConstraints);
    weakWeight.reserve(weakConstraints.size());
    weakLevel.reserve(weakConstraints.size());
    for (GWEAKCONSTRAINT const& w : weakConstraints) {
        // A weight or level that is not an integer counts as 0, and a level of 0 or less is stored
        // as 0, which initialiseWeakConstraints skips when adding cost.
        weakWeight.push_back(w.weight.isInteger() ? w.weight.intValue() : 0);
        int level = w.level.isInteger() ? w.level.intValue() : 0;
        weakLevel.push_back(level > 0 ? static_cast<unsigned>(level) : 0u);
    }
    // One (level, weight) pair per weak constraint; the sort and unique below keep one pair per
    // level.
    for (std::size_t w = 0; w < weakWeight.size(); ++w) heaviestWeakWeight.emplace_back(weakLevel[w], weakWeight[w]);
    // Levels ascend, and within a level the weights are compared as unsigned 32-bit values,
    // largest first. For example, weights 3 and 7 at level 2 sort as (2,7), (2,3).
    std::sort(heaviestWeakWeight.begin(), heaviestWeakWeight.end(), [](auto const& a, auto const& b) {
        return a.first != b.first ? a.first < b.first
                                  : static_cast<std::uint32_t>(a.second) > static_cast<std::uint32_t>(b.second);
    });
    // Unique by level keeps the first pair of each level, the largest weight after the sort: (2,7)
    // in the example.
    heaviestWeakWeight.erase(std::unique(heaviestWeakWeight.begin(), heaviestWeakWeight.end(),
                                         [](auto const& a, auto const& b) { return a.first == b.first; }),
                             heaviestWeakWeight.end());

    // Atoms at or beyond GATOM::count() keep flag 0.
    aggregateAtom.assign(atomCount(), 0);
    for (unsigned a = 0; a < atomCount() && a < GATOM::count(); ++a)
        aggregateAtom[a] = GATOM(a).getAtom().isAggregate() ? 1 : 0;

    depgraphTimer.start();
    std::vector<GCONSTRAINT> const noConstraints;
    // The graph is built from the rules alone; an empty constraint list is passed, so constraints
    // add no edges.
    groundGraph = std::make_unique<DEPGRAPH<GATOM>>(rules, noConstraints, 0);
    depgraphTimer.stop();
    // Must follow the graph and precede the loop below, which reads componentKind.
    buildComponentTables();

    // Unfounded-set propagation starts with every cyclic, head-cycle-free
    // component waiting for a check.
    if ((flags & GUS) && groundGraph->isCyclic()) {
        // Only a component whose kind is exactly cyclic and HCF is queued. componentQueued is
        // sized on the first such component, so gusActive stays false when there is none, and the
        // rule lists then get no front entries.
        for (unsigned c = 0; c < groundGraph->getComponentCount(); ++c) {
            if (componentKind[c] != (CYCLIC | HCF)) continue;
            if (!gusActive) {
                componentQueued.assign(groundGraph->getComponentCount(), 0);
                gusActive = true;
            }
            componentQueue.push_back(c);
            componentQueued[c] = 1;
        }
    }

    // Trails and queues reserved ahead, so that propagation and lookahead
    // seldom allocate.
    propagationQueue.reserve(2 * std::size_t{atomCount()} + 16);
    // Lookahead's queue gets a fixed reserve; the counter trail gets four entries per rule, one
    // per constraint, and 64 more.
    lookaheadQueue.reserve(64);
    counterTrail.reserve(4 * rules.size() + constraints.size() + 64);
    supportTrail.reserve(2 * std::size_t{atomCount()} + 64);
}

MODEL_GENERATOR::~MODEL_GENERATOR() = default;

// Checks every rule, constraint and weak constraint before refusing, so one message covers them
// all.
void MODEL_GENERATOR::checkCounterWidths() const {
    auto tooLarge = [](std::size_t n) { return n > counterLimit; };
    bool refused = false;
    for (GRULE const& r : rules) {
        // Positive literals come first in a body, so the index of the first negative one is the
        // positive count. A missing head or body counts as zero. A body of 70000 literals with 5
        // positive has 69995 negative ones, above 65535, and is refused.
        std::size_t positive = r.body ? r.body->firstNegative() : 0;
        std::size_t negative = r.body ? r.body->size() - positive : 0;
        if (tooLarge(r.head ? r.head->size() : 0) || tooLarge(positive) || tooLarge(negative)) refused = true;
    }
    auto checkBodies = [&](auto const& records) {
        for (auto const& c : records) {
            std::size_t positive = c.body.firstNegative();
            if (tooLarge(positive) || tooLarge(c.body.size() - positive)) refused = true;
        }
    };
    checkBodies(constraints);
    checkBodies(weakConstraints);
    if (refused) {
        std::cerr << "Error: a ground rule or constraint has more than " << counterLimit
                  << " head atoms or body literals of one sign, more than the model generator can count."
                  << std::endl;
        SafeExit(1);
    }
}

// Records each atom's component, and per component a bit set of CYCLIC and HCF from the graph.
void MODEL_GENERATOR::buildComponentTables() {
    atomComponent.assign(atomCount(), NO_COMPONENT);
    for (unsigned a = 0; a < atomCount(); ++a) atomComponent[a] = groundGraph->componentOf(a);
    componentKind.assign(groundGraph->getComponentCount(), 0);
    for (unsigned c = 0; c < groundGraph->getComponentCount(); ++c) {
        if (groundGraph->isCyclicComponent(c)) componentKind[c] |= CYCLIC;
        if (groundGraph->isHCFComponent(c)) componentKind[c] |= HCF;
    }
}

// hcfCache below zero means not yet asked; the graph is asked once and the answer is kept as 1 or
// 0.
bool MODEL_GENERATOR::isHCF() {
    if (hcfCache < 0) hcfCache = groundGraph->isHCF() ? 1 : 0;
    return hcfCache == 1;
}

// Starts a search at level 0 with no chosen atoms. It returns false when the starting
// interpretation already violates a rule or constraint.
bool MODEL_GENERATOR::init(GINTERPRET& I) {
    currentLevel = 0;
    chosenAtoms = std::make_unique<GATOMSET>();
    chosenAtomList.clear();
    return initialiseLinearDataStructures(I);
}

// Per-atom tables are sized or zeroed afresh. The stamps start at 0 and ptStamp at 1, so no atom's
// stamp equals the current one.
bool MODEL_GENERATOR::initialiseLinearDataStructures(GINTERPRET& I) {
    unsigned atoms = atomCount();
    aggregateOccurrences.resize(atoms);
    inAggregateSet.assign(atoms, 0);
    functionAggregateAtoms.resize(aggregateFunctions);
    potentiallySupportingRules.assign(atoms, 0);
    positivePTStamp.assign(atoms, 0);
    negativePTStamp.assign(atoms, 0);
    binaryStamp.assign(atoms, 0);
    posBinaryOccurrences.assign(atoms, 0);
    negBinaryOccurrences.assign(atoms, 0);
    ptStamp = 1;
    // Every list is laid out before any counter, so that a record violated
    // from the start (a constraint with an empty body) leaves no list
    // unbuilt for propagation to read.
    placeBodies(constraintAtoms, posBodyConstraints, negBodyConstraints);
    placeBodies(weakConstraintAtoms, posBodyWeakConstraints, negBodyWeakConstraints);
    // Rules are set up before constraints, and both before weak constraints; the first violation
    // stops the set-up. Weak constraints never fail, they only add cost.
    if (!initialiseRules(I)) return false;
    if (!initialiseConstraints(I)) return false;
    initialiseWeakConstraints(I);
    return true;
}

// Builds the head and body occurrence lists of every rule, then each rule's counters and the
// potential support of each atom from `I`; false when some rule is already violated.
bool MODEL_GENERATOR::initialiseRules(GINTERPRET const& I) {
    unsigned atoms = atomCount();
    // With unfounded-set propagation, a rule goes to the front of an atom's
    // head list when another head atom lies in the atom's component, and of
    // its positive-body list when a head atom other than the atom does.
    auto otherHeadInComponent = [&](std::size_t r, unsigned atom) {
        // Without unfounded-set propagation no entry goes to the front.
        if (!gusActive) return false;
        for (unsigned h : ruleAtoms.head(r))
            if (h != atom && atomComponent[h] == atomComponent[atom]) return true;
        return false;
    };
    headRules.startCounting(atoms);
    posBodyRules.startCounting(atoms);
    negBodyRules.startCounting(atoms);
    for (std::size_t r = 0; r < rules.size(); ++r) {
        // The same predicate is evaluated in both passes, so each atom's front and back portions
        // are counted and placed alike.
        for (unsigned h : ruleAtoms.head(r)) headRules.count(h, otherHeadInComponent(r, h));
        for (unsigned b : ruleAtoms.posBody(r)) posBodyRules.count(b, otherHeadInComponent(r, b));
        // Negative-body entries never go to the front.
        for (unsigned b : ruleAtoms.negBody(r)) negBodyRules.count(b, false);
    }
    headRules.startPlacing();
    posBodyRules.startPlacing();
    negBodyRules.startPlacing();
    for (std::size_t r = 0; r < rules.size(); ++r) {
        auto index = static_cast<std::uint32_t>(r);
        for (unsigned h : ruleAtoms.head(r)) headRules.place(h, index, otherHeadInComponent(r, h));
        for (unsigned b : ruleAtoms.posBody(r)) {
            posBodyRules.place(b, index, otherHeadInComponent(r, b));
            // recordAggregate skips atoms it has already recorded, so an aggregate atom met in
            // many bodies is listed once.
            if (aggregateAtom[b]) recordAggregate(GATOM(b));
        }
        for (unsigned b : ruleAtoms.negBody(r)) {
            negBodyRules.place(b, index, false);
            if (aggregateAtom[b]) recordAggregate(GATOM(b));
        }
    }
    headRules.endPlacing();
    posBodyRules.endPlacing();
    negBodyRules.endPlacing();

    ruleCounters.assign(rules.size(), RULE_COUNTERS{});
    for (std::size_t r = 0; r < rules.size(); ++r) {
        RULE_COUNTERS& rule = ruleCounters[r];
        // Stays true only when every head atom is false, every positive body atom is true or
        // must-be-true, and every negative body atom is false.
        bool violated = true;
        auto head = ruleAtoms.head(r);
        for (std::size_t position = 0; position < head.size(); ++position) {
            GATOM h(head[position]);
            // Must-be-true head atoms still count as undefined, and also as must-be-true.
            // supportedHead is 1-based with 0 meaning none. For a head [p,q] with both true, p
            // sets it to 1, then q resets it to 0.
            if (I.isUndefined(h)) {
                ++rule.undefinedHead;
            } else if (I.isMustBeTrue(h)) {
                ++rule.undefinedHead;
                ++rule.mbtHead;
            } else if (I.isTrue(h)) {
                if (rule.satisfied == NOT_SATISFIED) {
                    rule.satisfied = SATISFIED_BY_HEAD;
                    rule.supportedHead = static_cast<std::uint16_t>(position + 1);
                } else {
                    rule.supportedHead = 0;
                }
            }
            if (!I.isFalse(h)) violated = false;
        }
        for (unsigned b : ruleAtoms.posBody(r)) {
            GATOM a(b);
            if (I.isUndefined(a)) {
                ++rule.undefinedPosBody;
                violated = false;
            } else if (I.isMustBeTrue(a)) {
                ++rule.undefinedPosBody;
                ++rule.mbtPosBody;
            } else if (I.isFalse(a)) {
                // `|=` keeps a head satisfaction already found. Once the body is false, no head
                // atom is supported by this rule.
                rule.satisfied |= SATISFIED_BY_BODY;
                rule.supportedHead = 0;
                violated = false;
            }
        }
        for (unsigned b : ruleAtoms.negBody(r)) {
            GATOM a(b);
            if (I.isUndefined(a)) {
                ++rule.undefinedNegBody;
                violated = false;
            } else if (!I.isFalse(a)) {
                rule.satisfied |= SATISFIED_BY_BODY;
                rule.supportedHead = 0;
                violated = false;
            }
        }
        // Potential support: the supported atom alone, or every head atom of
        // an unsatisfied rule.
        if (rule.supportedHead != 0) {
            unsigned supported = head[rule.supportedHead - 1];
            for (unsigned h : head)
                if (h == supported) ++potentiallySupportingRules[h];
        } else if (rule.satisfied == NOT_SATISFIED) {
            for (unsigned h : head) ++potentiallySupportingRules[h];
        }
        // Leaves the later rules with default counters; the caller gives up on the whole set-up.
        if (violated) return false;
    }
    return true;
}

namespace {

// Counters of one constraint from `I`; true when its body is already true.
bool initialiseConstraintCounters(CONSTRAINT_COUNTERS& counters, RECORD_LITERALS const& atoms, std::size_t index,
                                  GINTERPRET const& I) {
    // Classifies body literals as rules do, without a head. A must-be-true positive atom is not
    // counted as undefined here, and it leaves the body true.
    std::uint16_t& satisfied = counters.satisfied[index];
    OPEN_BODY& c = counters.open[index];
    satisfied = c.undefinedPosBody = c.undefinedNegBody = 0;
    bool violated = true;
    for (unsigned b : atoms.posBody(index)) {
        GATOM a(b);
        if (I.isUndefined(a)) {
            ++c.undefinedPosBody;
            violated = false;
        } else if (I.isFalse(a)) {
            satisfied = SATISFIED_BY_BODY;
            violated = false;
        }
    }
    for (unsigned b : atoms.negBody(index)) {
        GATOM a(b);
        if (I.isUndefined(a)) {
            ++c.undefinedNegBody;
            violated = false;
        } else if (!I.isFalse(a)) {
            satisfied = SATISFIED_BY_BODY;
            violated = false;
        }
    }
    return violated;
}

}  // namespace

bool MODEL_GENERATOR::initialiseConstraints(GINTERPRET const& I) {
    // Aggregates of every constraint are recorded before any counter, so a constraint violated
    // from the start does not cut recording short.
    for (std::size_t c = 0; c < constraints.size(); ++c)
        for (unsigned b : constraintAtoms.body(c))
            if (aggregateAtom[b]) recordAggregate(GATOM(b));
    constraintCounters.assign(constraints.size());
    for (std::size_t c = 0; c < constraints.size(); ++c)
        if (initialiseConstraintCounters(constraintCounters, constraintAtoms, c, I)) return false;
    return true;
}

// A weak constraint whose body is already true adds its weight at once to the cost of its level.
void MODEL_GENERATOR::initialiseWeakConstraints(GINTERPRET& I) {
    weakConstraintCounters.assign(weakConstraints.size());
    for (std::size_t w = 0; w < weakConstraints.size(); ++w) {
        for (unsigned b : weakConstraintAtoms.body(w))
            if (aggregateAtom[b]) recordAggregate(GATOM(b));
        if (initialiseConstraintCounters(weakConstraintCounters, weakConstraintAtoms, w, I)) {
            unsigned level = weakLevel[w];
            // Levels are 1-based into I.cost; level 0 and levels beyond the cost vector add
            // nothing.
            if (level == 0 || level > I.cost.count()) continue;
            // With trailing on, the old value is saved with its level so it can be restored. For
            // level 2, weight 5 and cost [0,3], (2,3) is trailed and cost[1] becomes
            // addWeight(3,5).
            if (I.trailing) I.costTrail.emplace_back(static_cast<std::int32_t>(level), static_cast<unsigned>(I.cost[level - 1]));
            I.cost[level - 1] = addWeight(I.cost[level - 1], weakWeight[w]);
        }
    }
}

// For an aggregate with an interned function, lists each element's (function, term) pair once
// under the element's atom and marks that atom as in a set. It then lists the aggregate atom once
// among the function's users. Both duplicate checks are linear scans.
void MODEL_GENERATOR::recordAggregate(GATOM const& atom) {
    AGGREGATEATOM const* aggregate = atom.getAtom().getAggregate();
    // Only interned functions carry the bounds that propagation shares.
    if (!aggregate || aggregate->function) return;
    unsigned f = aggregate->functionIndex;
    AGGREGATEFUNCTION const* function = functionOf(f);
    if (!function || f >= functionAggregateAtoms.size()) return;
    for (AGGREGATEELEMENT const& element : function->getGroundSet()) {
        unsigned g = element.second.index;
        // Elements whose atom lies beyond the per-atom table are skipped.
        if (g >= aggregateOccurrences.size()) continue;
        auto& occurrences = aggregateOccurrences[g];
        std::pair<unsigned, TERM> entry(f, element.first);
        bool known = false;
        for (auto const& o : occurrences) known = known || o == entry;
        if (!known) occurrences.push_back(entry);
        inAggregateSet[g] = 1;
    }
    auto& users = functionAggregateAtoms[f];
    for (GATOM const& g : users)
        if (g == atom) return;
    users.push_back(atom);
}

// An index outside the interned table gives null instead of reading past it.
AGGREGATEFUNCTION* MODEL_GENERATOR::functionOf(unsigned functionIndex) const {
    auto const& table = AGGREGATEATOM::i2hAggregateFunctionTable;
    return functionIndex < table.size() ? table[functionIndex] : nullptr;
}

// Marks every rule with a head atom in a cyclic component that is not HCF as not HCF. It reads
// headRules, so it needs the rule lists built.
void MODEL_GENERATOR::initNonHCFRules() {
    for (unsigned c = 0; c < componentKind.size(); ++c) {
        if ((componentKind[c] & (CYCLIC | HCF)) != CYCLIC) continue;
        for (unsigned atom : groundGraph->getComponentMembers(c)) {
            if (atom >= headRules.atoms()) continue;
            for (std::uint32_t r : headRules[atom]) rules[r].isHCF = false;
        }
    }
}

void MODEL_GENERATOR::freeLinearDataStructures() {
    headRules.clear();
    posBodyRules.clear();
    negBodyRules.clear();
    posBodyConstraints.clear();
    negBodyConstraints.clear();
    posBodyWeakConstraints.clear();
    negBodyWeakConstraints.clear();
    // Swapping with an empty vector releases each list's storage; the flag and counter tables keep
    // their size and are zeroed.
    for (auto& occurrences : aggregateOccurrences) std::vector<std::pair<unsigned, TERM>>().swap(occurrences);
    std::fill(inAggregateSet.begin(), inAggregateSet.end(), 0);
    for (auto& users : functionAggregateAtoms) std::vector<GATOM>().swap(users);
    std::fill(potentiallySupportingRules.begin(), potentiallySupportingRules.end(), 0);
}

void MODEL_GENERATOR::done() {
    // The lists are freed first; the trails and queues are emptied, keeping their reserves.
    freeLinearDataStructures();
    chosenAtoms.reset();
    chosenAtomList.clear();
    counterTrail.clear();
    supportTrail.clear();
    boundTrail.clear();
    propagationQueue.clear();
    lookaheadQueue.clear();
    // A second search indexes componentQueued again: zero it, keep its size.
    if (gusActive) {
        std::fill(componentQueued.begin(), componentQueued.end(), 0);
        componentQueue.clear();
    }
    // A second search starts over from the first check of each component.
    foundedSources = FOUNDED_SOURCES{};
}
