/*
 * Turns parsed statements into stored program parts. Facts go to the current object's fact table,
 * or to its rule table when their predicate is rule-defined; rules go to the rule table;
 * constraints and weak constraints go to the global lists. `newRule`, `newConstraint` and
 * `newWeakConstraint` each hold a `StatementEnd` for the whole call, bind equalities, and check
 * safety and the variable count before storing. The predicate type table is shared state: unknown
 * becomes EDB on a first fact and IDB on a first rule, and `makeRuleDefined` moves facts already
 * stored into `IDB`. `CurrentOID` selects the object that receives the statement, and strict rules
 * switch it to 0 for the duration of each rule.
 */
#include "language/statement_builders.h"

#include <memory>
#include <string>

#include "core/internal_error.h"
#include "core/program.h"
#include "language/object_ids.h"
#include "language/equality_binding.h"
#include "language/parse_error.h"
#include "language/parser_state.h"
#include "language/safety.h"
#include "language/weak_constraint_format.h"

namespace {

using TYPE = PREDICATE_NAMES::TYPE;

// The object whose tables receive the statement. The driver makes the
// default object before any input is read.
OID& currentObject() {
    // An index past the table is reported as an internal error rather than a parse error, so
    // nothing is stored into an object that does not exist.
    if (CurrentOID >= ObjectIDs.size()) InternalError("current object");
    return ObjectIDs[CurrentOID];
}

// The comparison is strict, so a statement with exactly `MaxVariablesPerStatement` variables is
// accepted.
bool tooManyVariables() { return LocalVariables.count > MaxVariablesPerStatement; }

TYPE& typeOf(ATOM const& atom) { return ATOM::Predicates.types[atom.getPredicate()]; }

// The atom with the same arguments of the complementary predicate ("-p" for
// "p", "p" for "-p"), when that predicate is known.
bool complementaryAtom(ATOM const& atom, ATOM& complement) {
    char const* name = atom.getName();
    std::string const other = name[0] == '-' ? std::string(name + 1) : "-" + std::string(name);
    return ATOM::getAtomByPredName(other.c_str(), atom.getParams(), complement);
}

// Inside an object with parents, what the object defines overrides the
// complementary atoms of its ancestors.
void markDefeasible(ATOM const& atom) {
    std::vector<unsigned> const* parents = currentObject().parents.get();
    // Without a parents list there are no ancestors to override, so nothing is marked.
    if (!parents) return;
    ATOM complement;
    if (complementaryAtom(atom, complement)) set_defeasible(complement, parents);
}

void storeRule(NonGroundRule const& rule) {
    // Head predicates become rule-defined before the rule is stored, so their earlier facts
    // already sit in `IDB` as bodiless rules.
    for (ATOM const& atom : *rule.head) makeRuleDefined(atom);
    // One variable is enough to make the rules non-ground; the flag is only cleared here and never
    // set back.
    if (LocalVariables.count != 0) IsIDBGround = false;
    currentObject().rules->push_back(rule);
    for (ATOM const& atom : *rule.head) markDefeasible(atom);
}

void storeFact(ATOM const& fact) {
    TYPE& type = typeOf(fact);
    // A predicate first met in a fact becomes fact-defined. For example, "q." before any rule for
    // q goes to the fact table, while "q." after "q :- r." becomes a rule.
    if (type == PREDICATE_NAMES::TYPE_UNKNOWN) type = PREDICATE_NAMES::TYPE_EDB;
    // A fact of a rule-defined predicate is a rule without body; it still
    // belongs to the object whose block holds it.
    if (type != PREDICATE_NAMES::TYPE_EDB) {
        // Any type other than EDB ends as IDB here.
        type = PREDICATE_NAMES::TYPE_IDB;
        // The shape is a one-atom head disjunction with a null body, which is the same shape
        // `handleRangeFact` builds.
        currentObject().rules->emplace_back(std::make_unique<TDISJUNCTION<ATOM>>(1, fact), nullptr);
    } else {
        currentObject().facts->add(fact);
    }
    // A fact overrides complementary ancestor atoms just as a rule head does.
    markDefeasible(fact);
}

}  // namespace

void makeRuleDefined(ATOM const& atom) {
    TYPE& type = typeOf(atom);
    // An IDB predicate had its facts moved the first time it became rule-defined, so there is
    // nothing left to do.
    if (type == PREDICATE_NAMES::TYPE_IDB) return;
    TYPE const before = type;
    type = PREDICATE_NAMES::TYPE_IDB;
    // An unknown predicate has no stored facts, and an index past `EDB`'s size has no fact set, so
    // only the type changes.
    if (before == PREDICATE_NAMES::TYPE_UNKNOWN || atom.getPredicate() >= EDB.size()) return;
    ATOMSET& facts = EDB[atom.getPredicate()];
    // The moved facts go to the global `IDB`, not to the current object's table.
    for (ATOM const& fact : facts) IDB.emplace_back(std::make_unique<TDISJUNCTION<ATOM>>(1, fact), nullptr);
    // The set is emptied so that each fact is held only once, as a rule.
    facts.clear();
}

void newRule(NonGroundRule const& written) {
    StatementEnd end;
    // Works on a copy because equality binding rewrites both head and body.
    NonGroundRule rule(written);
    if (rule.body) bindTermOfBuiltinEquality(rule.head.get(), *rule.body);
    // Safety is checked before the variable count; each refusal returns with nothing stored.
    if (!isSafe(rule)) return ReportParseError("Rule is not safe");
    if (tooManyVariables()) return ReportParseError("Rule contains too many variables");
    // A missing or empty head stores nothing and reports nothing.
    if (!rule.head || rule.head->empty()) return;
    // Only a single head atom without a body counts as a fact; "a v b." is stored as a rule.
    if (rule.head->size() == 1 && !rule.body)
        storeFact(rule.head->front());
    else
        storeRule(rule);
}

void newRules(std::vector<NonGroundRule> const& rules) {
    for (NonGroundRule const& rule : rules) newRule(rule);
}

void newStrictRules(std::vector<NonGroundRule> const& rules) {
    for (NonGroundRule const& rule : rules) {
        // The block being read is saved and restored around each rule, so only the stored rule
        // lands in object 0.
        unsigned const object = CurrentOID;
        CurrentOID = 0;
        newRule(rule);
        CurrentOID = object;
        StrictRulesExist = true;
    }
}

void newConstraint(NonGroundBody& body) {
    StatementEnd end;
    // A constraint has no head, so only the body is bound.
    bindTermOfBuiltinEquality(nullptr, body);
    if (!isSafe(body)) return ReportParseError("Constraint is not safe");
    if (tooManyVariables()) return ReportParseError("Constraint contains too many variables");
    if (LocalVariables.count != 0) IsConstraintsGround = false;
    Constraints.emplace_back(body);
}

void newWeakConstraint(NonGroundBody* body, std::pair<TERM, TERM> const* weightAndLevel) {
    StatementEnd end;
    // The guard already exists, so even this return ends the statement.
    if (!weightAndLevel) return;
    // Copies, so that binding rewrites these terms and not the caller's pair.
    auto [weight, level] = *weightAndLevel;
    // Read before binding, because binding may replace the variable with the integer its equality
    // fixes.
    bool const variableWeight = weight.isVariable();
    bindTermOfBuiltinEquality(nullptr, *body, {&weight, &level});
    if (!isSafe(*body) || !safeWeights({weight, level}, *body)) return ReportParseError("Weak constraint is not safe");
    if (tooManyVariables()) return ReportParseError("Weak constraint contains too many variables");
    if (LocalVariables.count != 0) IsWConstraintsGround = false;
    // A weight bound by an equality is a number of whole units, as a
    // variable weight's value is; stored weights are thousandths.
    if (variableWeight && weight.isInteger()) {
        // Example: W bound by "W = 3" becomes 3 * 1000 = 3000 thousandths; a result above INT_MAX
        // is refused by `WeightTerm`, and then nothing is stored.
        std::unique_ptr<TERM> const thousandths = WeightTerm(static_cast<long long>(weight.intValue()) * 1000);
        if (!thousandths) return;
        weight = *thousandths;
    }
    if (!weight.isVariable() && !weight.isInteger())
        return ReportParseError("A weight should be a number or a variable");
    if (!level.isVariable() && !level.isInteger()) return ReportParseError("A level should be a number or a variable");
    // Only integer values are range-checked here; variables pass through.
    if (weight.isInteger() && weight.intValue() < 0) return ReportParseError("Weight must be a non-negative integer.");
    if (level.isInteger() && level.intValue() < 1) return ReportParseError("Level must be a positive integer.");
    WConstraints.emplace_back(*body, weight, level);
}

std::vector<NonGroundRule> handleRangeFact(bool negated, char const* name, TERM const& from, TERM const& to) {
    std::vector<NonGroundRule> facts;
    // A non-integer bound yields an empty vector after the error.
    if (!from.isInteger() || !to.isInteger()) {
        ReportParseError("integer range boundaries must be numeric constants");
        return facts;
    }
    // 64-bit so that a bound at the top of the integer range cannot wrap.
    for (long long i = from.intValue(); i <= to.intValue(); ++i) {
        // Example: from 1 to 3 gives name(1), name(2), name(3). Each i lies between two int
        // bounds, so the cast back to int is exact.
        std::vector<TERM> const argument{TERM::integer(static_cast<int>(i))};
        // The negated form goes through `newNegativeATOM`, so "-name" is recorded in
        // `NegativeAtoms`.
        ATOM atom = negated ? newNegativeATOM(name, &argument) : ATOM(name, &argument, PREDICATE_NAMES::TYPE_UNKNOWN);
        facts.emplace_back(std::make_unique<TDISJUNCTION<ATOM>>(1, std::move(atom)), nullptr);
    }
    return facts;
}

ATOM newNegativeATOM(char const* name, std::vector<TERM> const* args) {
    // A name that already begins with '-' is kept as it is rather than being prefixed again.
    std::string const negated = name[0] == '-' ? std::string(name) : "-" + std::string(name);
    ATOM atom(negated.c_str(), args, PREDICATE_NAMES::TYPE_UNKNOWN);
    NegativeAtoms.insert(atom.getPredicate());
    return atom;
}
