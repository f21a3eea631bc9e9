// Turning one solution of the join into a ground rule, constraint or weak
// constraint, leaving out every body literal already decided, and recording
// the atoms a rule derives in NF.
#include <climits>
#include <iostream>
#include <unordered_set>
#include <utility>

#include "core/aggregate.h"
#include "core/user_error.h"
#include "grounder/clause_text.h"
#include "grounder/ground_body_builder.h"
#include "grounder/grounding.h"

namespace {

// The value of an aggregate guard: an integer, or the integer bound to a
// variable guard.
long long guardValue(AGGREGATEGUARD const& guard, TERM const* substitution) {
    // A variable guard is read from the substitution. A non-integer value yields 0.
    TERM const& term = guard.term.isVariable() ? substitution[guard.term.index] : guard.term;
    return term.isInteger() ? term.intValue() : 0;
}

}  // namespace

// `inNFList` grows on demand. Its flag keeps each predicate only once in `nfPredicates`.
void GROUNDING::noteInNF(unsigned predicate) {
    if (predicate >= inNFList.size()) inNFList.resize(predicate + 1, 0);
    if (inNFList[predicate]) return;
    inNFList[predicate] = 1;
    nfPredicates.push_back(predicate);
}

// Only the listed predicates are cleared, so the cost follows the predicates that were touched,
// not all predicates.
void GROUNDING::emptyInterpretation(INTERPRET& interpretation, std::vector<unsigned> const& predicates) {
    for (unsigned p : predicates) {
        if (p < interpretation.positive.size()) interpretation.positive[p].clear();
        if (p < interpretation.undefined.size()) interpretation.undefined[p].clear();
    }
}

bool GROUNDING::trueHead(TDISJUNCTION<ATOM> const& head, INTERPRET const& increment, INTERPRET const& next,
                         TERM const* binding) {
    (void)increment;  // the increments are the grounder's own, which `derived` follows
    (void)next;
    // The head counts as true as soon as any of its instances has a record with a positive pass
    // set.
    for (ATOM const& atom : head) {
        DERIVED_ATOMS::RECORD const* r = derived.find(instance(atom, binding));
        if (r && r->positivePass != DERIVED_ATOMS::NEVER) return true;
    }
    return false;
}

// Builds the ground body from the undecided literals only. A literal already decided true is left
// out, and each remaining literal is added at most once.
void GROUNDING::fillGConjunction(G_BODY& groundBody, NG_BODY const& body, TERM const* binding, INTERPRET const* increment) {
    GroundBodyBuilder out(groundBody);
    for (NG_LITERAL const& literal : body) {
        ATOM const& atom = literal.atom;
        if (atom.isAggregate()) {
            AGGREGATEATOM const* aggregate = atom.getAggregate();
            AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
            ATOM const* aux = function ? function->getAuxAtom() : nullptr;
            // An aggregate is dropped when its auxiliary predicate is certain or when it is an
            // assignment.
            if (!aux || certain[aux->getPredicate()] || aggregate->assignment) continue;
            long long lowerBound = function->lowerBound;
            long long upperBound = function->upperBound;
            long long lo = guardValue(aggregate->lower, binding);
            long long up = guardValue(aggregate->upper, binding);
            if (!literal.negative) {
                // A positive aggregate is dropped when its guards enclose the function's bounds.
                // For example, lo=2 inclusive with lowerBound 2, and up=10 with upperBound 5, is
                // certainly true if the function certainly has a value.
                bool certainlyTrue = (lo < lowerBound || (aggregate->lower.inclusive && lo == lowerBound)) &&
                                     (up > upperBound || (aggregate->upper.inclusive && up == upperBound)) &&
                                     function->certainlyHasValue();
                if (certainlyTrue) continue;
            } else {
                // L and U turn the guards into an inclusive range. If that range is empty or
                // misses the bounds, the aggregate cannot hold, so its negation is dropped. For
                // example, lo=3 exclusive and up=5 inclusive give L=4 and U=5; against bounds
                // [0,3], L > upperBound, so the literal is skipped.
                long long L = lo + (aggregate->lower.inclusive ? 0 : 1);
                long long U = up - (aggregate->upper.inclusive ? 0 : 1);
                if (L > U || L > upperBound || U < lowerBound) continue;
            }
            GATOM ground(ATOM(atom, binding));
            internGroundAggregate(ground);
            out.add(G_LITERAL(ground, literal.negative));
            continue;
        }
        // Only IDB literals remain in the body; the join has already decided all others.
        if (atom.getType() != PREDICATE_NAMES::TYPE_IDB) continue;  // decided by the join
        ATOM const& a = instance(atom, binding);
        DERIVED_ATOMS::RECORD const* r = derived.find(a);
        if (!literal.negative) {
            // A positive literal is dropped when it is true in I, or true in the increment when
            // one is given. Constraints pass no increment.
            if (derived.inIPositive(r) || (increment && derived.inDeltaPositive(r))) continue;
            out.add(G_LITERAL(GATOM(a), false));
            continue;
        }
        unsigned p = atom.getPredicate();
        // A negative literal of a predicate that is not complete is always kept. For a complete
        // predicate, it is dropped when the predicate is certain or the atom is not undefined.
        if (complete[p]) {
            if (certain[p]) continue;
            if (!derived.inIUndefined(r) && !(increment && derived.inDeltaUndefined(r))) continue;
        }
        out.add(G_LITERAL(GATOM(a), true));
    }
}

void GROUNDING::AddToGroundIDB(NG_RULE const& rule, bool& changed, INTERPRET* increment, INTERPRET* next,
                               unsigned* sizeInNext, unsigned component) {
    (void)component;
    TDISJUNCTION<ATOM> const& head = *rule.head;
    // A one-atom head is probed once: the probe answers whether the
    // instance is true already and keeps the slot where a new atom goes.
    DERIVED_ATOMS::PROBE headProbe;
    // A one-atom head is probed once, and its slot is reused below when the atom is recorded.
    if (head.size() == 1) {
        headProbe = derived.probe(instance(head[0], substitution));
        if (headProbe.found() && headProbe.slot->positivePass != DERIVED_ATOMS::NEVER) return;
    } else if (trueHead(head, *increment, *next, substitution)) {
        return;
    }

    std::unique_ptr<G_BODY> body;
    if (rule.body) {
        body = std::make_unique<G_BODY>();
        fillGConjunction(*body, *rule.body, substitution, increment);
        // An empty body is reset to null, so a non-null body always holds undecided literals.
        if (body->empty()) body.reset();
    }
    if (body || head.size() > 1) {
        auto groundHead = std::make_unique<TDISJUNCTION<GATOM>>();
        // A long head looks its repeated atoms up instead of scanning.
        std::unordered_set<unsigned> inHead;
        // Heads of more than 16 atoms use the hash set; shorter heads are scanned.
        bool const longHead = head.size() > 16;
        for (ATOM const& atom : head) {
            GATOM ground(instance(atom, substitution));
            bool repeated = false;
            if (longHead)
                repeated = !inHead.insert(ground.index).second;
            else
                for (GATOM g : *groundHead) repeated = repeated || g == ground;
            if (!repeated) groundHead->push_back(ground);
        }
        // A disjunctive head whose atoms all turned out equal and which has no body falls through
        // to the fact path, where head[0]'s instance is that one atom.
        if (body || groundHead->size() > 1) {
            std::vector<GATOM> headAtoms(groundHead->begin(), groundHead->end());
            GroundIDB.emplace_back(std::move(groundHead), std::move(body));
            for (GATOM ground : headAtoms) {
                ATOM const& a = ground.getAtom();
                // Records point to the ground-atom table's copy.
                DERIVED_ATOMS::RECORD& r = headProbe.slot ? derived.claim(headProbe, a) : derived.record(a);
                // An atom already undefined in I, Delta or NF is skipped. Otherwise it is recorded
                // as undefined in NF for this pass, and its predicate is no longer certain.
                if (derived.inIUndefined(&r) || derived.inDeltaUndefined(&r) || derived.inNFUndefined(&r)) continue;
                unsigned p = a.getPredicate();
                changed = true;
                r.undefinedPass = derived.pass;
                next->undefined.add(a);
                noteInNF(p);
                certain[p] = false;
                ++sizeInNext[p];
            }
            return;
        }
    }

    // The instance is a fact.
    ATOM const& a = instance(head[0], substitution);
    unsigned p = a.getPredicate();
    next->positive.expand();
    next->undefined.expand();
    if (!headProbe.slot) headProbe = derived.probe(a);
    // A fact derived earlier in this pass as undefined is moved from NF's undefined set to its
    // positive set. `changed` and the size stay as they are, since the atom was already counted.
    if (derived.inNFUndefined(headProbe.record())) {
        ATOMSET& undefined = next->undefined[p];
        next->positive[p].insert(undefined.extract(undefined.find(a)));
        headProbe.slot->positivePass = derived.pass;
        headProbe.slot->undefinedPass = DERIVED_ATOMS::NEVER;
        return;
    }
    changed = true;
    // The record claims the stored copy, so it points into the set rather than at the scratch
    // instance.
    auto stored = next->positive[p].insert(a).first;
    derived.claim(headProbe, *stored).positivePass = derived.pass;
    noteInNF(p);
    ++sizeInNext[p];
}

void GROUNDING::AddToGroundCONSTRAINTS(NG_CONSTRAINT const& constraint, bool&, INTERPRET*, INTERPRET*, unsigned*,
                                       unsigned) {
    G_BODY body;
    fillGConjunction(body, constraint.body, substitution, nullptr);
    // A constraint whose body has no undecided literal is always violated, which sets status 1.
    // Only with "-instantiate" is the notice printed and the ground output cleared.
    if (!body.empty()) {
        GroundConstraints.emplace_back(std::move(body)).role = groundRoleOf(constraint, substitution);
        return;
    }
    status = 1;
    if (!instantiateOnly) return;
    std::cout << "% The following constraint will always be violated" << '\n'
              << "% ";
    printConstraintAsWritten(std::cout, constraint);
    std::cout << '\n'
              << "% so this program does not have any answer set." << '\n'
              << ":- not a_Constant_Never_Occurring_In_Regular_Programs." << '\n';
    GroundIDB.clear();
    GroundConstraints.clear();
}

void GROUNDING::AddToGroundWEAKCONSTRAINTS(NG_WEAKCONSTRAINT const& weakConstraint, bool&, INTERPRET*, INTERPRET*,
                                           unsigned*, unsigned) {
    G_BODY body;
    fillGConjunction(body, weakConstraint.body, substitution, nullptr);

    auto refuse = [&](char const* message) {
        std::cout.flush();
        std::cerr << message;
        printWeakConstraintAsWritten(std::cerr, weakConstraint);
        std::cerr << std::endl;
        EndOnUserError(1);
    };
    TERM weight = weakConstraint.weight;
    // A variable weight must be a non-negative integer. It is kept in thousandths, so 3 becomes
    // 3000. A constant weight is used as written.
    if (weight.isVariable()) {
        TERM const& value = substitution[weight.index];
        if (!value.isInteger() || value.intValue() < 0) refuse("Weight must be a non-negative integer in ");
        // Weights are kept in thousandths; a weight whose thousandths do not
        // fit an integer is refused rather than wrapped.
        long long thousandths = static_cast<long long>(value.intValue()) * 1000;
        if (thousandths > INT_MAX) refuse("Weight is too large in ");
        weight = TERM::integer(static_cast<int>(thousandths));
    }
    TERM level = weakConstraint.level;
    if (level.isVariable()) {
        TERM const& value = substitution[level.index];
        if (!value.isInteger() || value.intValue() < 1) refuse("Level must be a positive integer in ");
        level = value;
    }
    // A zero weight adds nothing. An instance with an empty body goes to the violated list.
    if (weight.isInteger() && weight.intValue() != 0) {
        if (body.empty())
            ViolatedWConstraints.emplace_back(std::move(body), weight, level);
        else
            GroundWConstraints.emplace_back(std::move(body), weight, level);
    }
    // MaxWeakConstraintLevel keeps the largest positive level seen.
    if (level.isInteger() && level.intValue() > 0 && static_cast<unsigned>(level.intValue()) > MaxWeakConstraintLevel)
        MaxWeakConstraintLevel = static_cast<unsigned>(level.intValue());
}
