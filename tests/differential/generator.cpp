// Random programs in the part of the language that KALDRO and the other
// engine read alike: facts, disjunction and head cycles, default and true
// negation, constraints, comparisons, #count, #sum, #min, #max and #times
// with one or two guards, negated or as assignments, over sets that can
// become empty during the search or, for #min and #max, in grounding,
// guards bound by other literals (atoms and built-ins, written before or
// after the aggregate), equalities "X == c" whose variable is used in
// aggregates, negative literals, weights and levels, #int, #succ, "+" and
// "*" under #maxint, weak constraints with levels, and brave and cautious
// queries, ground and not.
//
// Left out, because the two languages mean them differently:
// - #min/#max over a set that grounding leaves empty: here the literal is
//   false whatever its sign and its guards, there the minimum is #sup and
//   the maximum #inf. So such a set is never negated, a #min over it has
//   no lower guard alone ("#min{...} >= 2" holds there) and a #max no upper
//   guard alone; assignments, equalities and two guards fail on both
//   sides. An assignment there binds #sup or #inf, so the translation
//   adds the test that the value is not one of them.
// - #max with only an upper guard ("#max{...} <= 5", "5 > #max{...}"):
//   here the missing lower guard is 0, and a maximum without a true element
//   lies below it; there the empty maximum is below every bound. Only over
//   a predicate with an atom true in every answer set.
// - #min/#max as assignments over sets that the search decides
//   (assignments range over facts only, as this language requires).
// - symbolic constants compared with integers (constants come first here,
//   last there) and quoted strings: every argument position holds either
//   constants or integers, and comparisons join positions of one kind.
// - integers above #maxint (this language refuses them, the arithmetic
//   built-ins stay within 0..#maxint), negative numbers (none here) and
//   decimal weights (integers there).
// - aggregates that are recursive through the head (refused here):
//   aggregates range over predicates of lower layers only.
// - weak constraints together with queries, and levels above 3.
// - #times with a shared variable or a variable guard: the other engine
//   has no product, and the translation into partial products is global.
#include "generator.h"
#include "random.h"

#include <algorithm>
#include <map>

namespace difftest {

namespace {

enum class Type { Sym, Int };

struct Predicate {
    std::string name;
    std::vector<Type> types;
    int layer = 0;        // rules of a layer read positively and negatively only layers up to theirs
    bool certain = false; // facts only: no atom is undecided after grounding
    bool nonEmpty = false; // some atom exists after grounding, whatever the search does
    bool alwaysTrue = false; // some atom is true in every answer set
    bool trueNegation = false; // "-name" appears too
    bool wide = false;    // may hold integers above #maxint (results of aggregates)
};

// The variables of the statement being built, with their kinds.
struct Scope {
    std::vector<std::pair<std::string, Type>> bound;
    std::vector<std::string> wide; // bound to results of aggregates, maybe above #maxint
    int counter = 0;
    std::string fresh() { return "X" + std::to_string(counter++); }
    std::vector<std::string> ofType(Type t) const {
        std::vector<std::string> names;
        for (auto const& [name, type] : bound)
            if (type == t) names.push_back(name);
        return names;
    }
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}
    Program run();

private:
    std::string constant(Type t) {
        if (t == Type::Int) return std::to_string(random_.below(maxint_ + 1));
        return symbols_[random_.below(static_cast<int>(symbols_.size()))];
    }
    std::string boundOrConstant(Scope const& scope, Type t) {
        auto names = scope.ofType(t);
        if (!names.empty() && random_.chance(75)) return random_.pick(names);
        return constant(t);
    }
    Predicate const& choosePredicate(int maxLayer, bool needInt = false, bool needNonEmpty = false,
                                     bool needNarrow = false);
    void noteHead(Atom const& head, Scope const& scope);
    Atom positiveAtom(Predicate const& p, Scope& scope);
    Atom groundedAtom(Predicate const& p, Scope const& scope);
    void addBody(std::vector<Literal>& body, Scope& scope, int layer, bool allowSameLayer);
    void aggregate(std::vector<Literal>& body, Scope& scope, int layer);
    Literal binder(Scope& scope, std::string const& variable, Type type, int layer);
    void boundGuardExtremum(std::vector<Literal>& body, Scope& scope, int layer);
    Literal arithmetic(Scope& scope);
    Literal comparison(Scope const& scope);
    void addFacts();
    void addGuesses();
    void addRules();
    void addConstraints();
    void addWeakConstraints();
    void addQuery();
    void addLevelFacts();

    Random random_;
    Program program_;
    int maxint_ = 3;
    std::vector<std::string> symbols_;
    std::vector<Predicate> predicates_;
    int aggregates_ = 0;
    int facts_ = 0; // the first predicates hold facts only
};

Predicate const& Generator::choosePredicate(int maxLayer, bool needInt, bool needNonEmpty, bool needNarrow) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < predicates_.size(); ++i) {
        Predicate const& p = predicates_[i];
        if (p.layer > maxLayer || p.name == "lv") continue;
        if (needInt && std::find(p.types.begin(), p.types.end(), Type::Int) == p.types.end()) continue;
        if (needNonEmpty && !p.nonEmpty) continue;
        if (needNarrow && p.wide) continue;
        candidates.push_back(i);
    }
    return predicates_[candidates.empty() ? 0 : random_.pick(candidates)];
}

Atom Generator::positiveAtom(Predicate const& p, Scope& scope) {
    Atom atom{p.name, p.trueNegation && random_.chance(25), {}};
    for (Type t : p.types) {
        auto names = scope.ofType(t);
        int roll = random_.below(100);
        if (!names.empty() && roll < 40) atom.arguments.push_back(random_.pick(names));
        else if (roll < 80) {
            std::string v = scope.fresh();
            scope.bound.push_back({v, t});
            if (p.wide) scope.wide.push_back(v);
            atom.arguments.push_back(v);
        } else atom.arguments.push_back(constant(t));
    }
    return atom;
}

// A head that takes a wide variable makes its predicate wide.
void Generator::noteHead(Atom const& head, Scope const& scope) {
    for (auto const& argument : head.arguments)
        if (std::find(scope.wide.begin(), scope.wide.end(), argument) != scope.wide.end())
            for (auto& p : predicates_)
                if (p.name == head.predicate) p.wide = true;
}

Atom Generator::groundedAtom(Predicate const& p, Scope const& scope) {
    Atom atom{p.name, p.trueNegation && random_.chance(25), {}};
    for (Type t : p.types) atom.arguments.push_back(boundOrConstant(scope, t));
    return atom;
}

Literal Generator::comparison(Scope const& scope) {
    Literal l;
    l.kind = Literal::Kind::Comparison;
    Type t = random_.chance(60) ? Type::Int : Type::Sym;
    if (scope.ofType(t).empty()) t = t == Type::Int ? Type::Sym : Type::Int;
    static const std::vector<std::string> ops = {"==", "!=", "<", ">", "<=", ">="};
    l.op = random_.pick(ops);
    l.arguments = {boundOrConstant(scope, t), boundOrConstant(scope, t)};
    if (!scope.ofType(t).empty()) l.arguments[0] = random_.pick(scope.ofType(t));
    return l;
}

// "#int", "#succ", "+" and "*" read as relations over 0..#maxint, so any
// argument may be open; an open one becomes bound.
Literal Generator::arithmetic(Scope& scope) {
    Literal l;
    l.kind = Literal::Kind::Arithmetic;
    static const std::vector<std::string> ops = {"#int", "#succ", "+", "*"};
    l.op = random_.pick(ops);
    int arity = l.op == "#int" ? 1 : l.op == "#succ" ? 2 : 3;
    for (int i = 0; i < arity; ++i) {
        auto names = scope.ofType(Type::Int);
        int roll = random_.below(100);
        if (!names.empty() && roll < 50) l.arguments.push_back(random_.pick(names));
        else if (roll < 80 || l.op == "#int") {
            std::string v = scope.fresh();
            scope.bound.push_back({v, Type::Int});
            l.arguments.push_back(v);
        } else l.arguments.push_back(constant(Type::Int));
    }
    l.infix = arity == 3 && random_.chance(50) &&
              std::isupper(static_cast<unsigned char>(l.arguments[2][0]));
    return l;
}

// A literal of its own that binds the variable: an atom with a position of
// the variable's type, or for an integer an arithmetic built-in that
// yields it.
Literal Generator::binder(Scope& scope, std::string const& variable, Type type, int layer) {
    Literal l;
    if (type == Type::Sym || random_.chance(60)) {
        // Mostly facts: a small relation is joined early, before the
        // literals that bind the set's shared variables.
        Predicate const& p = random_.chance(70) ? predicates_[random_.below(facts_)]
                                                : choosePredicate(std::max(layer - 1, 0), type == Type::Int);
        std::vector<size_t> positions;
        for (size_t i = 0; i < p.types.size(); ++i)
            if (p.types[i] == type) positions.push_back(i);
        if (!positions.empty()) {
            l.atom = Atom{p.name, false, {}};
            size_t position = random_.pick(positions);
            std::vector<std::pair<std::string, Type>> fresh;
            for (size_t i = 0; i < p.types.size(); ++i) {
                if (i == position) { l.atom.arguments.push_back(variable); continue; }
                auto names = scope.ofType(p.types[i]);
                int roll = random_.below(100);
                if (!names.empty() && roll < 40) l.atom.arguments.push_back(random_.pick(names));
                else if (roll < 80) {
                    fresh.push_back({scope.fresh(), p.types[i]});
                    l.atom.arguments.push_back(fresh.back().first);
                } else l.atom.arguments.push_back(constant(p.types[i]));
            }
            scope.bound.insert(scope.bound.end(), fresh.begin(), fresh.end());
            if (p.wide) scope.wide.push_back(variable);
            return l;
        }
        if (type == Type::Sym) {
            l.kind = Literal::Kind::Comparison;
            l.op = "==";
            l.arguments = {variable, constant(type)};
            return l;
        }
    }
    l.kind = Literal::Kind::Arithmetic;
    static const std::vector<std::string> ops = {"#int", "#succ", "+", "*"};
    l.op = random_.pick(ops);
    int arity = l.op == "#int" ? 1 : l.op == "#succ" ? 2 : 3;
    int position = random_.below(arity);
    std::vector<std::string> fresh;
    for (int i = 0; i < arity; ++i) {
        if (i == position) { l.arguments.push_back(variable); continue; }
        auto names = scope.ofType(Type::Int);
        int roll = random_.below(100);
        if (!names.empty() && roll < 40) l.arguments.push_back(random_.pick(names));
        else if (roll < 70) {
            fresh.push_back(scope.fresh());
            l.arguments.push_back(fresh.back());
        } else l.arguments.push_back(constant(Type::Int));
    }
    for (auto const& v : fresh) scope.bound.push_back({v, Type::Int});
    l.infix = arity == 3 && random_.chance(50);
    return l;
}

// "#min{A : w(A,V)} = Y" (or "Y <= ... <= Y", "Y = ...") with V and Y bound
// by literals of their own, in any written order: a comparison for every
// instance of V, also after one whose set grounding left empty.
void Generator::boundGuardExtremum(std::vector<Literal>& body, Scope& scope, int layer) {
    std::vector<size_t> fits; // a value position and another to share
    for (size_t i = 0; i < predicates_.size(); ++i) {
        Predicate const& p = predicates_[i];
        if (p.layer <= layer - 1 && p.name != "lv" && p.types.size() >= 2 &&
            std::find(p.types.begin(), p.types.end(), Type::Int) != p.types.end())
            fits.push_back(i);
    }
    if (fits.empty()) return aggregate(body, scope, layer);
    Predicate const& w = predicates_[random_.pick(fits)];
    auto a = std::make_shared<Aggregate>();
    a->function = random_.chance(50) ? "min" : "max";
    a->number = aggregates_++;
    std::vector<size_t> values;
    for (size_t i = 0; i < w.types.size(); ++i)
        if (w.types[i] == Type::Int) values.push_back(i);
    size_t value = random_.pick(values);
    size_t shared = (value + 1 + static_cast<size_t>(random_.below(static_cast<int>(w.types.size()) - 1))) % w.types.size();
    std::string v = scope.fresh(), y = scope.fresh();
    std::vector<Literal> binders = {binder(scope, v, w.types[shared], layer), binder(scope, y, Type::Int, layer)};
    if (random_.chance(50)) std::swap(binders[0], binders[1]);
    scope.bound.push_back({v, w.types[shared]});
    scope.bound.push_back({y, Type::Int});
    Atom atom{w.name, false, {}};
    for (size_t i = 0; i < w.types.size(); ++i) {
        if (i == shared) atom.arguments.push_back(v);
        else {
            std::string local = "V" + std::to_string(a->number) + "_" + std::to_string(i);
            if (i == value) a->variables.push_back(local);
            atom.arguments.push_back(i == value || random_.chance(70) ? local : constant(w.types[i]));
        }
    }
    Literal element;
    element.atom = atom;
    a->conjunction.push_back(element);
    int form = random_.below(3);
    if (form == 0) a->equals = y;
    else if (form == 1) {
        a->lower = a->upper = y;
        a->lowerOp = a->upperOp = "<=";
    } else a->assignTo = y;
    Literal literal;
    literal.kind = Literal::Kind::Aggregate;
    literal.aggregate = a;
    binders.insert(binders.begin() + random_.below(3), literal);
    body.insert(body.end(), binders.begin(), binders.end());
}

void Generator::aggregate(std::vector<Literal>& body, Scope& scope, int layer) {
    static const std::vector<std::string> functions = {"count", "sum", "min", "max", "times"};
    auto a = std::make_shared<Aggregate>();
    a->function = random_.pick(functions);
    a->number = aggregates_++;
    bool extremum = a->function == "min" || a->function == "max";
    // Most #min/#max range over sets that grounding may leave empty for
    // some instances: shared variables, constants, a second literal or a
    // predicate that may have no atom at all.
    bool mayBeEmpty = extremum && random_.chance(60);
    bool needInt = a->function != "count";
    // A product ranges over integers up to #maxint: its translation multiplies them out.
    Predicate const& p = choosePredicate(layer - 1, needInt, extremum && !mayBeEmpty, a->function == "times");
    if (needInt && std::find(p.types.begin(), p.types.end(), Type::Int) == p.types.end()) a->function = "count";
    if (a->function == "times" && p.wide) a->function = "sum";
    needInt = a->function != "count";
    extremum = a->function == "min" || a->function == "max";
    mayBeEmpty = mayBeEmpty && extremum;
    bool shared = a->function == "count" || a->function == "sum" || mayBeEmpty;
    bool freshOnly = a->function == "times" || (extremum && !mayBeEmpty);

    // The atom aggregated over: fresh variables, and for #count, #sum and
    // the #min/#max that may be empty also the statement's variables and
    // constants.
    Atom atom{p.name, false, {}};
    std::vector<std::pair<std::string, Type>> local;
    for (Type t : p.types) {
        auto names = scope.ofType(t);
        int roll = random_.below(100);
        if (shared && !names.empty() && roll < (mayBeEmpty ? 50 : 35)) atom.arguments.push_back(random_.pick(names));
        else if (freshOnly || roll < 85) {
            std::string v = "V" + std::to_string(a->number) + "_" + std::to_string(local.size());
            local.push_back({v, t});
            atom.arguments.push_back(v);
        } else atom.arguments.push_back(constant(t));
    }
    // The first aggregated variable gives the value: an integer one unless counting.
    int first = -1;
    for (size_t i = 0; i < local.size(); ++i)
        if (!needInt || local[i].second == Type::Int) { first = static_cast<int>(i); break; }
    if (first < 0) {
        // No fresh variable fits: make the first integer (or any) position fresh.
        for (size_t i = 0; i < p.types.size(); ++i)
            if (!needInt || p.types[i] == Type::Int) {
                std::string v = "V" + std::to_string(a->number) + "_" + std::to_string(local.size());
                local.push_back({v, p.types[i]});
                atom.arguments[i] = v;
                first = static_cast<int>(local.size()) - 1;
                break;
            }
    }
    if (first < 0) { // a propositional predicate: count over a constant-free atom is not possible
        body.push_back(comparison(scope));
        return;
    }
    a->variables.push_back(local[first].first);
    for (size_t i = 0; i < local.size(); ++i)
        if (static_cast<int>(i) != first && random_.chance(50)) a->variables.push_back(local[i].first);
    Literal positive;
    positive.atom = atom;
    a->conjunction.push_back(positive);
    if ((!extremum || mayBeEmpty) && random_.chance(30)) {
        Literal second;
        if (random_.chance(50) || local.empty()) {
            Predicate const& q = choosePredicate(layer - 1);
            second.atom.predicate = q.name;
            for (Type t : q.types) {
                std::vector<std::string> same;
                for (auto const& [name, type] : local)
                    if (type == t) same.push_back(name);
                second.atom.arguments.push_back(!same.empty() && random_.chance(70) ? random_.pick(same) : constant(t));
            }
            second.negated = true;
        } else {
            auto const& [name, type] = random_.pick(local);
            second.kind = Literal::Kind::Comparison;
            static const std::vector<std::string> ops = {"!=", "<", ">=", "=="};
            second.op = type == Type::Int ? random_.pick(ops) : "!=";
            second.arguments = {name, constant(type)};
        }
        a->conjunction.push_back(second);
    }

    Literal literal;
    literal.kind = Literal::Kind::Aggregate;
    literal.aggregate = a;
    // Assignments need a set that grounding decides: facts only.
    if (p.certain && a->conjunction.size() == 1 && random_.chance(20)) {
        a->assignTo = scope.fresh();
        body.push_back(literal);
        scope.bound.push_back({a->assignTo, Type::Int});
        scope.wide.push_back(a->assignTo);
        return;
    }
    // A guard is a constant, a variable bound before, or a variable that a
    // literal of its own binds, written before or after the aggregate.
    std::vector<Literal> after;
    auto guard = [&](bool upper) {
        if (a->function != "times") {
            auto names = scope.ofType(Type::Int);
            int roll = random_.below(100);
            if (!names.empty() && roll < 25) return random_.pick(names);
            if (roll >= (mayBeEmpty ? 35 : 80)) {
                std::string v = scope.fresh();
                Literal bound = binder(scope, v, Type::Int, layer);
                if (random_.chance(mayBeEmpty ? 70 : 50)) body.push_back(bound);
                else after.push_back(bound);
                scope.bound.push_back({v, Type::Int});
                return v;
            }
        }
        return std::to_string(random_.below(maxint_) + (upper ? 1 : 0));
    };
    int form = random_.below(5);
    // Equalities over sets that may be empty are where a bound guard and an
    // empty instance meet.
    if (mayBeEmpty && random_.chance(40)) form = 3 + random_.below(2);
    // Without a true element #max lies below a missing lower guard here and
    // meets an upper guard there; an empty #min meets a lower guard alone
    // only there.
    if (form == 1 && a->function == "max" && (mayBeEmpty || !p.alwaysTrue)) form = 2;
    if (form == 0 && a->function == "min" && mayBeEmpty) form = 1;
    if (form == 0) {
        a->lower = guard(false);
        a->lowerOp = random_.chance(50) ? "<" : "<=";
        a->lowerWrittenRight = random_.chance(50);
    } else if (form == 1) {
        a->upper = guard(true);
        a->upperOp = random_.chance(50) ? "<" : "<=";
        a->upperWrittenLeft = random_.chance(50);
    } else if (form == 2) {
        a->lower = guard(false);
        a->lowerOp = random_.chance(50) ? "<" : "<=";
        a->upper = guard(true);
        a->upperOp = random_.chance(50) ? "<" : "<=";
    } else if (form == 3) {
        a->equals = guard(false);
    } else {
        // "G <= F <= G": the form of an assignment, a comparison once G is bound.
        a->lower = a->upper = guard(false);
        a->lowerOp = a->upperOp = "<=";
    }
    // Here a #min/#max over an empty set makes the literal false with
    // either sign; there its negation holds.
    literal.negated = !mayBeEmpty && random_.chance(30);
    body.push_back(literal);
    body.insert(body.end(), after.begin(), after.end());
}

void Generator::addBody(std::vector<Literal>& body, Scope& scope, int layer, bool allowSameLayer) {
    int positives = 1 + random_.below(2);
    for (int i = 0; i < positives; ++i) {
        int top = (i == 0 || !allowSameLayer) ? layer - 1 : layer;
        Literal l;
        l.atom = positiveAtom(choosePredicate(std::max(top, 0)), scope);
        body.push_back(l);
    }
    if (random_.chance(20)) {
        // An equality that binds a variable to a constant; the variable then
        // serves wherever a bound one does.
        Type t = random_.chance(50) ? Type::Int : Type::Sym;
        std::string v = scope.fresh();
        Literal l;
        l.kind = Literal::Kind::Comparison;
        l.op = "==";
        l.arguments = random_.chance(80) ? std::vector<std::string>{v, constant(t)} : std::vector<std::string>{constant(t), v};
        scope.bound.push_back({v, t});
        body.push_back(l);
    }
    if (random_.chance(20)) body.push_back(arithmetic(scope));
    if (layer >= 1 && random_.chance(15)) boundGuardExtremum(body, scope, layer);
    else if (layer >= 1 && random_.chance(40)) aggregate(body, scope, layer);
    int negatives = random_.below(3);
    for (int i = 0; i < negatives; ++i) {
        Literal l;
        l.negated = true;
        l.atom = groundedAtom(choosePredicate(random_.chance(70) ? std::max(layer - 1, 0) : layer), scope);
        body.push_back(l);
    }
    if (random_.chance(30)) body.push_back(comparison(scope));
}

void Generator::addFacts() {
    int count = 2 + random_.below(2);
    for (int i = 0; i < count; ++i) {
        Predicate p;
        p.name = "f" + std::to_string(i);
        int arity = 1 + random_.below(2);
        for (int k = 0; k < arity; ++k) p.types.push_back(random_.chance(55) ? Type::Int : Type::Sym);
        p.certain = p.nonEmpty = p.alwaysTrue = true;
        int facts = 1 + random_.below(3);
        for (int k = 0; k < facts; ++k) {
            Statement s;
            Atom atom{p.name, false, {}};
            for (Type t : p.types) atom.arguments.push_back(constant(t));
            s.head.push_back(atom);
            program_.statements.push_back(s);
        }
        predicates_.push_back(p);
    }
    facts_ = count;
}

// Guesses over facts: their atoms exist after grounding, true or false as
// the search decides, so sets over them can lose every element.
void Generator::addGuesses() {
    int count = 1 + random_.below(2);
    for (int i = 0; i < count; ++i) {
        Predicate const base = predicates_[random_.below(static_cast<int>(predicates_.size()))];
        Predicate g, n;
        g.name = "g" + std::to_string(i);
        n.name = "n" + std::to_string(i);
        g.types = n.types = base.types;
        g.layer = n.layer = 1;
        g.nonEmpty = n.nonEmpty = true;
        Scope scope;
        Atom baseAtom{base.name, false, {}};
        for (Type t : base.types) {
            std::string v = scope.fresh();
            scope.bound.push_back({v, t});
            baseAtom.arguments.push_back(v);
        }
        Atom gAtom{g.name, g.trueNegation, baseAtom.arguments}, nAtom{n.name, false, baseAtom.arguments};
        if (random_.chance(30)) {
            // A fact beside the guess: sets over g never lose every element,
            // but grounding drops n's atom where the fact decides the guess,
            // which can leave n with no atom at all.
            Statement anchor;
            Atom fact{g.name, false, {}};
            for (Type t : g.types) fact.arguments.push_back(constant(t));
            anchor.head.push_back(fact);
            program_.statements.push_back(anchor);
            g.alwaysTrue = true;
            n.nonEmpty = false;
        }
        Literal baseLiteral;
        baseLiteral.atom = baseAtom;
        if (random_.chance(60)) {
            Statement s;
            s.head = {gAtom, nAtom};
            s.body = {baseLiteral};
            program_.statements.push_back(s);
            if (random_.chance(30)) {
                // A head cycle: each guessed atom supports the other under a condition.
                Statement c1, c2;
                Literal viaN, viaG, condition;
                viaN.atom = nAtom;
                viaG.atom = gAtom;
                condition.atom = Atom{"c" + std::to_string(i), false, {}};
                c1.head = {gAtom};
                c1.body = {baseLiteral, viaN, condition};
                c2.head = {nAtom};
                c2.body = {baseLiteral, viaG, condition};
                Statement guessC;
                guessC.head = {condition.atom, Atom{"d" + std::to_string(i), false, {}}};
                program_.statements.push_back(c1);
                program_.statements.push_back(c2);
                program_.statements.push_back(guessC);
            }
        } else {
            // The same choice through an even loop of default negation.
            Statement s1, s2;
            Literal notN, notG;
            notN.negated = notG.negated = true;
            notN.atom = nAtom;
            notG.atom = gAtom;
            s1.head = {gAtom};
            s1.body = {baseLiteral, notN};
            s2.head = {nAtom};
            s2.body = {baseLiteral, notG};
            program_.statements.push_back(s1);
            program_.statements.push_back(s2);
        }
        predicates_.push_back(g);
        predicates_.push_back(n);
    }
}

void Generator::addRules() {
    int count = 2 + random_.below(3);
    std::vector<Predicate> derived;
    for (int i = 0; i < count; ++i) {
        Predicate p;
        p.name = "p" + std::to_string(i);
        int arity = random_.below(3);
        for (int k = 0; k < arity; ++k) p.types.push_back(random_.chance(55) ? Type::Int : Type::Sym);
        p.layer = 1 + random_.below(3);
        p.trueNegation = random_.chance(15);
        derived.push_back(p);
    }
    // Layer by layer, so that a predicate is complete before an aggregate reads it.
    std::stable_sort(derived.begin(), derived.end(), [](Predicate const& x, Predicate const& y) { return x.layer < y.layer; });
    for (auto const& p : derived) predicates_.push_back(p);
    for (auto const& p : derived) {
        int rules = 1 + random_.below(2);
        for (int r = 0; r < rules; ++r) {
            Statement s;
            Scope scope;
            addBody(s.body, scope, p.layer, true);
            s.head.push_back(groundedAtom(p, scope));
            if (p.trueNegation && random_.chance(40)) s.head.back().trueNegation = true;
            if (random_.chance(20)) {
                // A second head atom of the same layer: disjunction, maybe a head cycle.
                std::vector<Predicate const*> same;
                for (auto const& q : predicates_)
                    if (q.layer == p.layer && q.name != p.name && !q.certain) same.push_back(&q);
                if (!same.empty()) s.head.push_back(groundedAtom(*random_.pick(same), scope));
            }
            for (auto const& h : s.head) noteHead(h, scope);
            program_.statements.push_back(s);
        }
    }
}

void Generator::addConstraints() {
    int count = random_.below(3);
    for (int i = 0; i < count; ++i) {
        Statement s;
        s.kind = Statement::Kind::Constraint;
        Scope scope;
        addBody(s.body, scope, 4, false);
        program_.statements.push_back(s);
    }
}

void Generator::addLevelFacts() {
    Predicate lv;
    lv.name = "lv";
    lv.types = {Type::Int};
    lv.certain = lv.nonEmpty = true;
    for (int level = 1; level <= maxLevel; ++level)
        if (level == 1 || random_.chance(50)) {
            Statement s;
            s.head.push_back(Atom{"lv", false, {std::to_string(level)}});
            program_.statements.push_back(s);
        }
    predicates_.push_back(lv);
}

void Generator::addWeakConstraints() {
    addLevelFacts();
    int count = 1 + random_.below(3);
    for (int i = 0; i < count; ++i) {
        Statement s;
        s.kind = Statement::Kind::Weak;
        Scope scope;
        addBody(s.body, scope, 4, false);
        auto ints = scope.ofType(Type::Int);
        s.weight = !ints.empty() && random_.chance(35) ? random_.pick(ints) : std::to_string(1 + random_.below(4));
        int levelForm = random_.below(10);
        if (levelForm < 6) {
            s.level = std::to_string(1 + random_.below(maxLevel));
        } else {
            std::string v = scope.fresh();
            Literal l;
            if (levelForm < 9) {
                l.atom = Atom{"lv", false, {v}};
            } else {
                l.kind = Literal::Kind::Comparison;
                l.op = "==";
                l.arguments = {v, std::to_string(1 + random_.below(maxLevel))};
            }
            s.body.push_back(l);
            s.level = v;
        }
        program_.statements.push_back(s);
    }
}

void Generator::addQuery() {
    Statement s;
    s.kind = Statement::Kind::Query;
    Scope scope;
    bool ground = random_.chance(40);
    int positives = 1 + random_.below(2);
    for (int i = 0; i < positives; ++i) {
        Literal l;
        Predicate const& p = choosePredicate(3);
        l.atom = ground ? groundedAtom(p, scope) : positiveAtom(p, scope);
        s.body.push_back(l);
    }
    if (random_.chance(30)) {
        Literal l;
        l.negated = true;
        l.atom = groundedAtom(choosePredicate(3), scope);
        s.body.push_back(l);
    }
    if (random_.chance(25)) s.body.push_back(comparison(scope));
    if (ground && random_.chance(25)) {
        // Ground arithmetic: true or false as the numbers fall.
        Literal l;
        l.kind = Literal::Kind::Arithmetic;
        static const std::vector<std::string> ops = {"#int", "#succ", "+", "*"};
        l.op = random_.pick(ops);
        int arity = l.op == "#int" ? 1 : l.op == "#succ" ? 2 : 3;
        for (int i = 0; i < arity; ++i) l.arguments.push_back(constant(Type::Int));
        s.body.push_back(l);
    }
    program_.statements.push_back(s);
}

Program Generator::run() {
    int roll = random_.below(100);
    program_.mode = roll < 35 ? Mode::Plain : roll < 65 ? Mode::Weak : roll < 83 ? Mode::Brave : Mode::Cautious;
    maxint_ = 3 + random_.below(3);
    program_.maxint = maxint_;
    symbols_ = {"a", "b"};
    if (random_.chance(40)) symbols_.push_back("c");
    addFacts();
    addGuesses();
    addRules();
    addConstraints();
    if (program_.mode == Mode::Weak) addWeakConstraints();
    if (program_.mode == Mode::Brave || program_.mode == Mode::Cautious) addQuery();
    return program_;
}

} // namespace

Program generateProgram(std::uint64_t seed) { return Generator(seed).run(); }

} // namespace difftest
