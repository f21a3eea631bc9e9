// The depth-first search: nodes, assumptions and their undoing, answer-set
// candidates, stability checks and the hand-over of models.
#include "checker/model_checker.h"
#include "core/options.h"
#include "generator/heuristic_pt.h"
#include "generator/model_generator.h"
#include "generator/pt_cursor.h"
#include "generator/search_node.h"

namespace {

// Starts a timer and stops it when the scope ends.
class TIMED {
public:
    explicit TIMED(TIMER& timer) : timer_(timer) { timer_.start(); }
    ~TIMED() { timer_.stop(); }
    TIMED(TIMED const&) = delete;
    TIMED& operator=(TIMED const&) = delete;

private:
    TIMER& timer_;
};

// A cost record of exactly `levels` entries: `cost` padded with `fill`.
COST withLevels(COST const& cost, unsigned levels, int fill) {
    COST padded = cost;
    padded.resize(levels, fill);
    return padded;
}

}  // namespace

void MODEL_GENERATOR::run() {
    lastCheckLevel = lastCandidateLevel = 0;
    generatorTimer.start();
    firstModelTimer.start();

    GINTERPRET I(levels);
    I.cost = withLevels(initialCost, levels, 0);
    state = 0;
    searchDepth = 0;
    {
        TIMED timed(initTimer);
        init(I);
    }
    initNonHCFRules();
    bool consistent;
    {
        TIMED timed(wellFoundedTimer);
        consistent = ComputeWellFounded(I);
    }
    wellFoundedInconsistent = !consistent;
    // The least cost any answer set of this search can have.
    initialCost = I.cost;

    if (consistent) {
        currentLevel = 1;
        I.trailing = true;
        findModelsContaining(I);
        I.trailing = false;
    }

    if (answerSetsPrinted == 0) firstModelTimer.stop();
    generatorTimer.stop();
    counterTrail.undo(-1);
    supportTrail.undo(-1);
    boundTrail.undo(-1);
    done();
}

int MODEL_GENERATOR::acquireHeuristicPT(HeuristicPT& candidates, GINTERPRET& I, bool refillFirst) {
    auto refill = [&]() -> int {
        clearPTBookkeeping();
        if (!candidates.createPTs()) return -1;
        candidates.noPT = candidates.empty();
        return candidates.noPT ? 0 : 1;
    };
    if (refillFirst) {
        if (int r = refill(); r <= 0) return r;
    }
    for (;;) {
        while (!candidates.empty() && !stillPT(candidates.front().atom, candidates.front().negative, I))
            candidates.pop_front();
        if (!candidates.empty()) return 1;
        if (int r = refill(); r <= 0) return r;
    }
}

// The search is depth-first over an explicit stack of nodes, so that its
// depth (one level per choice) is not bounded by the call stack.
void MODEL_GENERATOR::findModelsContaining(GINTERPRET& I) {
    std::size_t const base = searchDepth;
    if (!openNode(I)) return;
    for (;;) {
        if (assumePTLiteral(searchNodes[searchDepth - 1], I)) continue;  // a child node to explore
        // The branch is explored: climb back to the nearest node that goes on.
        for (;;) {
            if (state == 1) {  // stopped: the levels are left as they are
                searchDepth = base;
                return;
            }
            SEARCH_NODE& node = searchNodes[searchDepth - 1];
            restoreLevel(I);
            unchooseSince(node.chosenLength);
            if (continueNode(node, I)) break;
            if (--searchDepth == base) return;
        }
    }
}

bool MODEL_GENERATOR::openNode(GINTERPRET& I) {
    if (currentLevel > maxLevel) {
        maxLevel = currentLevel;
        if (OptionStatsLevel > 1) levelReached.push_back(1);
    } else if (OptionStatsLevel > 1 && currentLevel >= 1 && currentLevel - 1 < levelReached.size()) {
        ++levelReached[currentLevel - 1];
    }

    // Forward partial check, about a third of the way from the last
    // successful check down to the last candidate.
    unsigned L = lastCheckLevel, C = lastCandidateLevel;
    if ((flags & MODEL_CHECK) && OptionPartialChecksForwards && !chosenAtomList.empty() && !isHCF() && L != 0) {
        unsigned x = L + (C - L) / 3;  // unsigned: nothing happens when C < L
        if (L < x && x == currentLevel) {
            ++forwardChecks;
            bool stable;
            {
                TIMED timed(partialCheckTimer);
                stable = checkModel(I, &unfoundedSet, &unfoundedSetFound);
            }
            if (!stable) {
                ++forwardChecksFailed;
                state = 2;
                quickCheckRules.clear();
                setCulprit(I);
                return false;
            }
        }
    }

    if (searchDepth == searchNodes.size()) searchNodes.emplace_back(this);
    SEARCH_NODE& node = searchNodes[searchDepth];
    node.candidates.reset(&I, OptionPTCacheSize);
    node.cursor = PT(this, &I);
    node.negativeFallback = false;
    node.counted = false;
    if (!nextBranch(node, true, I)) return false;
    ++searchDepth;
    return true;
}

bool MODEL_GENERATOR::continueNode(SEARCH_NODE& node, GINTERPRET& I) {
    if (state == 2) {
        backtrackingCheck(I);
        if (state == 2) return false;
    }
    if (state == 1) return false;
    // While optimising: a node as dear as the best model found below it
    // holds nothing cheaper.
    if (!acceptEqualCost && compareCost(I.cost, *costBound) == 0) return false;
    if (!assumeComplementaryPTLiteral(node.literalFirst, node.literal, I)) return false;
    return nextBranch(node, false, I);
}

bool MODEL_GENERATOR::nextBranch(SEARCH_NODE& node, bool first, GINTERPRET& I) {
    int next = nextPT(node, first, I);
    if (next < 0) return false;
    if (next == 0) {
        foundModelCandidate(I);  // no PT left: the node is a candidate
        return false;
    }
    takePT(node);
    return true;
}

int MODEL_GENERATOR::nextPT(SEARCH_NODE& node, bool first, GINTERPRET& I) {
    TIMED timed(ptTimer);
    // The next PT: 1 found, 0 none left, -1 the node is inconsistent
    // (counted as a pruning lookahead).
    auto next = [&](bool fresh) {
        if (OptionUseHeuristics) {
            if (!fresh) node.candidates.pop_front();
            int r = acquireHeuristicPT(node.candidates, I, fresh);
            if (r < 0) ++pruningLookaheads;
            return r;
        }
        if (fresh) {
            bool any = node.cursor.findFirst();
            if (any && first) ++choicePoints;
            return any ? 1 : 0;
        }
        return node.cursor.nextInRule() || node.cursor.findFollowing() ? 1 : 0;
    };
    // With "--pospts" no negative literal is ever chosen; but a
    // must-be-true atom may wait for a rule whose body needs an atom false.
    // Once no positive PT is left while such atoms wait, the node branches
    // on negative PTs as "--negpts" defines them, so that no answer set is
    // lost.
    negativePTFallback = node.negativeFallback;
    int r = next(first);
    if (r == 0 && !node.negativeFallback && !OptionUseOldPTs && I.mustBeTrueCount != 0) {
        node.negativeFallback = negativePTFallback = true;
        r = next(true);
    }
    negativePTFallback = false;
    return r;
}

void MODEL_GENERATOR::takePT(SEARCH_NODE& node) {
    node.literalFirst = true;
    if (!OptionUseHeuristics) {
        node.literal = node.cursor.literal();
        return;
    }
    HeuristicPT::ENTRY const& entry = node.candidates.front();
    node.literal = TLITERAL<GATOM>(entry.atom, entry.negative);
    if (OptionHeuristicsCanChooseComplementaryPT && entry.complementFirst) node.literalFirst = false;
}

bool MODEL_GENERATOR::assumeComplementaryPTLiteral(bool literalFirst, TLITERAL<GATOM> const& literal,
                                                   GINTERPRET& I) {
    bool makeFalse = literal.negative ? !literalFirst : literalFirst;
    if (makeFalse) {
        if (I.isMustBeTrue(literal.atom)) return false;
        Propagate_Derive_False(literal.atom, I);
    } else {
        Propagate_Derive_MustBeTrue(literal.atom, I);
    }
    return Propagate(I);
}

void MODEL_GENERATOR::backtrackingCheck(GINTERPRET& I) {
    if (!(flags & MODEL_CHECK) || chosenAtomList.empty()) {
        state = 0;
        return;
    }
    ++backtrackingChecks;
    partialCheckTimer.start();
    if (unfoundedSetFound) {
        unsigned const atoms = static_cast<unsigned>(unfoundedSet.size());
        bool culprit = culpritAtom < atoms && I.isTrueOrMustBeTrue(GATOM(culpritAtom));
        for (unsigned a = culpritAtom + 1; !culprit && a < atoms; ++a) {
            if (unfoundedSet[a] && I.isTrueOrMustBeTrue(GATOM(a))) {
                culpritAtom = a;
                culprit = true;
            }
        }
        if (culprit) {
            bool stillUnfounded;
            {
                TIMED timed(quickCheckTimer);
                stillUnfounded = quickCheckRules.empty() ? IsUnfoundedSet(unfoundedSet, I, rules, &quickCheckRules)
                                                         : IsUnfoundedSet(unfoundedSet, I, quickCheckRules);
            }
            if (stillUnfounded) {
                ++quickBacktrackingChecks;
                partialCheckTimer.stop();
                return;
            }
        }
    }
    bool stable = checkModel(I, &unfoundedSet, &unfoundedSetFound);
    quickCheckRules.clear();
    partialCheckTimer.stop();
    if (!stable) return;
    state = 0;
    lastCheckLevel = currentLevel;
}

void MODEL_GENERATOR::setCulprit(GINTERPRET const& I) {
    for (unsigned a = 0; a < unfoundedSet.size(); ++a)
        if (unfoundedSet[a] && I.isTrueOrMustBeTrue(GATOM(a))) {
            culpritAtom = a;
            return;
        }
}

bool MODEL_GENERATOR::assumePTLiteral(SEARCH_NODE& node, GINTERPRET& I) {
    TLITERAL<GATOM> const literal = node.literal;
    I.openLevel();
    node.chosenLength = chosenAtomList.size();
    ++currentLevel;
    unsigned a = literal.atom.index;
    bump(currentCounters.derivedAtoms);
    if (!literal.negative && node.literalFirst) {
        assign(a, TV_TRUE_FROM_UNDEFINED, I);
        countNonHCFTrue(a);
        markChosen(a);
    } else if (literal.negative && !node.literalFirst) {
        countIntroducedMBT(a);
        assign(a, TV_MUST_BE_TRUE, I);
    } else {
        assign(a, TV_FALSE, I);
    }
    if (!Propagate(I)) {
        ++inconsistentChoices;
        return false;
    }
    if (!node.counted) {
        node.counted = true;
        ++internalChoicePoints;
    }
    return openNode(I);  // may move `node`: not used after this
}

bool MODEL_GENERATOR::Totalise(GINTERPRET& I) {
    for (unsigned a = 0; a < I.values.size(); ++a) {
        std::int32_t value = I.values[a];
        if (value == TV_MUST_BE_TRUE) return false;
        if (value != TV_UNDEFINED) continue;
        bump(currentCounters.derivedAtoms);
        assign(a, TV_FALSE, I);
        if (!Propagate(I)) return false;
    }
    return I.mustBeTrueCount == 0;
}

void MODEL_GENERATOR::foundModelCandidate(GINTERPRET& I) {
    ++candidates;
    lastCandidateLevel = currentLevel;
    if (I.mustBeTrueCount != 0 || !Totalise(I)) {
        unfoundedSetFound = false;
        return;
    }
    {
        TIMED timed(totalCheckTimer);
        bool guaranteedByPropagation = (flags & (GUS | HEAD_CYCLE_FREE)) == (GUS | HEAD_CYCLE_FREE);
        if ((flags & MODEL_CHECK) && !chosenAtomList.empty() && !guaranteedByPropagation) {
            ++totalChecks;
            if (!checkModel(I, &unfoundedSet, &unfoundedSetFound)) {
                setCulprit(I);
                state = 2;
                quickCheckRules.clear();
            }
        }
    }
    if (checkCallback) {
        if (state == 2) return;
        bool accepted;
        {
            TIMED timed(callbackTimer);
            accepted = checkCallback(this, nonGroundInterpretation, &I);
        }
        if (!accepted) {
            state = 2;
            unfoundedSetFound = false;
        }
    }
    if (state != 2) {
        foundStableModel(I);
        unfoundedSetFound = false;
    }
}

bool MODEL_GENERATOR::checkModel(GINTERPRET& I, GATOMSET* unfounded, bool* found) {
    I.trailing = false;
    bool stable = IsStable(I, rules, (flags & HEAD_CYCLE_FREE) != 0, groundGraph.get(), *chosenAtoms, unfounded, found);
    I.trailing = true;
    return stable;
}

void MODEL_GENERATOR::foundStableModel(GINTERPRET const& I) {
    if (!acceptEqualCost) *costBound = I.cost;
    // The model's values and cost; its trails are never read.
    if (!bestModel) bestModel = std::make_unique<GINTERPRET>(levels);
    bestModel->values = I.values;
    bestModel->mustBeTrueCount = I.mustBeTrueCount;
    bestModel->cost = I.cost;

    if (!acceptEqualCost && levels > 0) {
        // No dearer than what was violated before any choice: optimal.
        if (compareCost(I.cost, initialCost) == 0) {
            acceptEqualCost = true;
            ++answerSetsComputed;
        }
    } else {
        ++answerSetsComputed;
    }

    if (!modelCallback) return;
    GINTERPRET const* model = nullptr;
    if (!hasGroundWeakConstraints)
        model = &I;
    else if (acceptEqualCost || traceWeak || costBoundGiven)
        model = bestModel.get();
    if (!model) return;
    bool goOn;
    {
        TIMED timed(callbackTimer);
        goOn = modelCallback(this, nonGroundInterpretation, model);
    }
    if (!goOn) state = 1;
}
