/*
 * Prints the run's statistics on the error stream, always flushing standard output first.
 * PrintStatisticsAfterGrounding writes the option values and the ground program's sizes. At level
 * 2 and above it adds estimates of a full grounding, which the tally functions compute from the
 * non-ground rules over one residual universe size. PrintFinalStatistics writes the phase times
 * and, when a search ran, the generator's counters and timers; its answer-set times add the time
 * until the search to the generator's clocks.
 */
#include "driver/statistics.h"

#include <cstdint>
#include <iostream>
#include <set>

#include "core/aggregate.h"
#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "frontends/planning/planning.h"
#include "language/parser_state.h"

namespace {

// U^exponent in unsigned 32-bit arithmetic, wrapping on overflow; U^0 = 1.
std::uint32_t power(std::uint32_t base, std::size_t exponent) {
    // Starting from 1 makes U^0 = 1, so a rule without variables counts as one instance; power(3,
    // 2) multiplies twice and gives 9.
    std::uint32_t result = 1;
    for (std::size_t i = 0; i < exponent; ++i) result *= base;
    return result;
}

void addVariables(ATOM const& atom, std::set<std::int32_t>& variables) {
    // Aggregate atoms are skipped whole, so variables that occur only inside an aggregate do not
    // multiply the estimate.
    if (atom.isAggregate()) return;
    // An atom without parameters adds no variable, and the set keeps each variable index once,
    // however often it occurs.
    if (TERMS const* args = atom.getParams())
        for (TERM const& term : *args)
            if (term.isVariable()) variables.insert(term.index);
}

void addVariables(TCONJUNCTION<TLITERAL<ATOM>> const& body, std::set<std::int32_t>& variables) {
    // Negative literals count too: only the atom of each literal is looked at, not its sign.
    for (TLITERAL<ATOM> const& literal : body) addVariables(literal.getAtom(), variables);
}

// Residual Herbrand universe: the interned constants and integers, less
// the name the driver gives the default object, which no program wrote.
unsigned residualUniverse() {
    // Each interned string and integer counts as one element: 4 strings, one of them the default
    // object's name, plus 2 integers give 6 here and 5 after the next line.
    unsigned U = TERM::Strings.size() + TERM::Integers.size();
    // The decrement happens only when that name was interned, so a run without it keeps the full
    // count.
    if (TERM::Strings.find(NAMES_ITEM("#defaultobject")).second) --U;
    return U;
}

// A body's literals, each aggregate literal with its ground set's elements.
std::uint32_t bodySize(TCONJUNCTION<TLITERAL<GATOM>> const& body) {
    std::uint32_t size = 0;
    for (TLITERAL<GATOM> const& literal : body) {
        // Each literal counts one and an aggregate literal also its ground set's size: one
        // ordinary literal plus an aggregate over 3 elements gives 1 + 1 + 3 = 5.
        ++size;
        ATOM const& atom = literal.getAtom().getAtom();
        if (!atom.isAggregate()) continue;
        // An aggregate without a function object adds only its own one.
        if (AGGREGATEFUNCTION const* function = atom.getAggregate()->getFunction())
            size += static_cast<std::uint32_t>(function->getGroundSet().size());
    }
    return size;
}

char const* yesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

unsigned tallyGroundAtoms(PREDICATE_NAMES::TYPE type, unsigned U) {
    PREDICATE_NAMES const& predicates = ATOM::Predicates;
    std::uint32_t sum = 0;
    // Predicate slots below 10 are not counted; U = 3 with two predicates of the type, of arities
    // 1 and 2, gives 3 + 9 = 12.
    for (unsigned i = 10; i < predicates.size(); ++i)
        if (predicates.types[i] == type) sum += power(U, predicates.arities[i]);
    return sum;
}

unsigned tallyGroundRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>> const& rules, unsigned U) {
    std::uint32_t sum = 0;
    for (TRULE<ATOM, TLITERAL<ATOM>> const& rule : rules) {
        // A fresh set per rule makes variables shared by head and body count once: p(X,Y) :- q(X)
        // with U = 3 gives 3^2 = 9, and each atom of a disjunctive head is scanned.
        std::set<std::int32_t> variables;
        if (rule.head)
            for (ATOM const& atom : *rule.head) addVariables(atom, variables);
        if (rule.body) addVariables(*rule.body, variables);
        sum += power(U, variables.size());
    }
    return sum;
}

unsigned tallyGroundConstraints(std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const& constraints, unsigned U) {
    std::uint32_t sum = 0;
    for (TCONSTRAINT<TLITERAL<ATOM>> const& constraint : constraints) {
        std::set<std::int32_t> variables;
        // Only the body is scanned, since a constraint has no head.
        addVariables(constraint.body, variables);
        sum += power(U, variables.size());
    }
    return sum;
}

unsigned tallyStructuralSize(std::vector<GRULE> const& rules, std::vector<GCONSTRAINT> const& constraints,
                             std::vector<GWEAKCONSTRAINT> const& weakConstraints) {
    std::uint32_t size = 0;
    for (GRULE const& rule : rules) {
        // Each head atom counts one; bodies go through bodySize, so aggregate elements are
        // included.
        if (rule.head) size += static_cast<std::uint32_t>(rule.head->size());
        if (rule.body) size += bodySize(*rule.body);
    }
    for (GCONSTRAINT const& constraint : constraints) size += bodySize(constraint.body);
    // Weak constraint bodies add their literal count only, without going through bodySize.
    for (GWEAKCONSTRAINT const& weak : weakConstraints) size += static_cast<std::uint32_t>(weak.body.size());
    return size;
}

void PrintStatisticsAfterGrounding() {
    // Flushing standard output first keeps the answers already printed ahead of the statistics
    // when both streams reach the same terminal or file.
    std::cout.flush();
    std::ostream& out = std::cerr;
    out << "\n\nOptions:   ORb = " << OptionBasicRewrite << "  ORp = " << OptionProjectionRewrite
        << "  ORdr = " << OptionRewriteDeleteRules << "  OMS = " << OptionMagicSets
        << "  OS = " << OptionSubsumptionChecking << "  OGp = " << OptionGroundingProp
        << "  OGo = " << OptionGroundingReorder << "  OGs = " << OptionGroundingSemiNaive
        << "  OH = " << OptionUseHeuristics << "  OPf = " << OptionPartialChecksForwards << "\n\n";
    // Level 1 prints only the three ground counts; level 2 and above prints them inside the fuller
    // table below, so the two blocks never both appear.
    if (OptionStatsLevel == 1) {
        out << "\nResidual Instantiation\n"
            << " Rules                    : " << GroundIDB.size() << '\n'
            << " Constraints              : " << GroundConstraints.size() << '\n'
            << " Weak Constraints         : " << GroundWConstraints.size() << '\n';
    }
    // Counted once and used twice: in the level-2 table and in the structural size printed at
    // every level.
    std::uint32_t facts = static_cast<std::uint32_t>(EDB.countAtoms());
    if (OptionStatsLevel >= 2) {
        // One U serves every estimate, so all rows refer to the same universe.
        unsigned U = residualUniverse();
        out << "\nPredicates                : " << ATOM::Predicates.size() << '\n'
            << "|Herbrand Base|           : "
            << tallyGroundAtoms(PREDICATE_NAMES::TYPE_EDB, U) + tallyGroundAtoms(PREDICATE_NAMES::TYPE_IDB, U) << '\n'
            << "|Residual Herbrand Univ.| : " << U << '\n'
            << "|Residual Herbrand Base|  : " << GATOM::count() << '\n'
            << "Facts (EDB)               : " << facts << '\n'
            << "Rules (IDB)               : " << IDB.size() << '\n'
            << " are ground?              : " << yesNo(IsIDBGround) << '\n'
            << " full grounding           : " << tallyGroundRules(IDB, U) << '\n'
            << " actual grounding         : " << GroundIDB.size() << '\n'
            << "Constraints               : " << Constraints.size() << '\n'
            << " are ground?              : " << yesNo(IsConstraintsGround) << '\n'
            << " full grounding           : " << tallyGroundConstraints(Constraints, U) << '\n'
            << " actual grounding         : " << GroundConstraints.size() << '\n'
            << "Weak Constraints          : " << WConstraints.size() << '\n'
            << " (actual) grounding       : " << GroundWConstraints.size() << '\n';
    }
    // Each fact adds one on top of the ground program's atoms and literals.
    std::uint32_t structural = tallyStructuralSize(GroundIDB, GroundConstraints, GroundWConstraints) + facts;
    out << "Structural Size           : " << structural << '\n' << std::flush;
}

void PrintFinalStatistics(MODEL_GENERATOR const* generator) {
    std::cout.flush();
    std::ostream& out = std::cerr;
    bool detailed = OptionStatsLevel > 1;
    // With a generator, both answer-set times include instantiation by adding the time until the
    // search; "n/a" stands when no answer set was computed.
    if (generator) {
        generator->printStatistics(out);
        bool found = generator->answerSetsComputed > 0;
        out << "Time for first answer set : ";
        if (found) out << generator->firstModelTimer + timer[TIMER_UNTIL_SEARCH];
        else out << "n/a";
        out << "\n (including instantiation)\nTime for all answer sets  : ";
        if (found) out << generator->generatorTimer + timer[TIMER_UNTIL_SEARCH];
        else out << "n/a";
        out << "\n (including instantiation)\n";
    } else {
        out << "Time for first answer set : " << timer[TIMER_UNTIL_SEARCH] << "\n (including instantiation)\n"
            << "Time for all answer sets  : " << timer[TIMER_UNTIL_SEARCH] << "\n (including instantiation)\n";
    }
    if (detailed) {
        out << "Parsing                   : " << timer[TIMER_PARSING] << '\n'
            << "Rewriting-Basic           : " << timer[TIMER_BASIC_REWRITING] << '\n'
            << "Rewriting-Projection      : " << timer[TIMER_PROJECTION_REWRITING] << '\n'
            << "SubsumptionChecking       : " << timer[TIMER_SUBSUMPTION_CHECKING] << '\n';
    }
    out << "Instantiation time        : " << timer[TIMER_INSTANTIATION] << '\n';
    if (detailed) {
        out << " Depgraph                 : " << timer[TIMER_DEPGRAPH] << '\n'
            << " Postprocessing           : " << timer[TIMER_POSTPROCESSING] << '\n'
            << " Constraints              : " << timer[TIMER_CONSTRAINTS] << '\n';
        // These counters are printed only for the K planning front-end, and only when the lowest
        // bit of FPlan is set.
        if (OptionFrontend == FRONTEND_PLANNING_K && (FPlan & 1))
            out << "Plan sec.checks/cache hits: " << planCheckCounter << "/" << planCacheHit << '\n';
    }
    // Without a generator, zero-valued generator times go through the same printing routine, told
    // whether model checking was on.
    if (generator) generator->printTimers(out);
    else printGeneratorTimes(out, GENERATOR_TIMES{}, !noModelCheck);
    out << "\n(Timers are informational only and must not be used for benchmarks.  See\n"
        << "<https://kaldro.example.org/benchmarks> for further information.)\n"
        << std::flush;
}
