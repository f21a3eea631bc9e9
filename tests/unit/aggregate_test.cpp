/*
 * Tests the running bounds of aggregate functions. updateBounds with one argument counts an
 * element in, and with a truth value records it as true or false; finishBounds completes the
 * bounds once the set is known. The file also covers cloning by kind, guard normalisation when an
 * aggregate atom is copied under a binding, printing, three-way comparison, and interning of equal
 * ground functions into one shared entry. The last tests cover runs that end with an error on
 * non-integer or out-of-range values. The helpers build functions and atoms the way the input
 * language does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/aggregate.h"

namespace {

ATOM atomOf(char const* name, std::vector<TERM> const& args) {
    return ATOM(name, &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

// A function of `kind` over the variable _0 of aux(_0,_1), with an owned,
// empty ground set, as the input language builds it.
std::unique_ptr<AGGREGATEFUNCTION> function(int kind, char const* aux) {
    // Bounds are initialised only after the empty ground set is attached, so each test starts from
    // an empty function and adds elements through updateBounds.
    auto f = AGGREGATEFUNCTION::make(kind);
    f->variables.push_back(TERM::variable(0));
    f->conjunction.add(TLITERAL<ATOM>(atomOf(aux, {TERM::variable(0), TERM::variable(1)}), false));
    f->groundSet = std::make_unique<AGGREGATESET>();
    f->initBounds();
    return f;
}

// The aggregate ATOM lo <op> kind{...} <op> up.
ATOM aggregateAtom(std::unique_ptr<AGGREGATEFUNCTION> f, AGGREGATEGUARD lower, AGGREGATEGUARD upper) {
    ATOM atom(f->getKindName(), nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    atom.setAggregate(std::make_unique<AGGREGATEATOM>(std::move(f), lower, upper));
    return atom;
}

std::string printed(ATOM const& atom) {
    std::ostringstream out;
    out << atom;
    return out.str();
}

TERM integer(int v) { return TERM::integer(v); }

}  // namespace

// #count counts elements, not their values. Three elements give an upper bound of 3; the true 0
// raises the lower bound from 0 to 1, and the false 1 lowers the upper bound from 3 to 2.
TEST(AggregateBounds, Count) {
    auto f = function(AGGREGATEFUNCTION::COUNT, "ag_count_aux");
    for (int i = 0; i < 3; ++i) f->updateBounds(integer(i));
    f->updateBounds(integer(0), true);
    f->updateBounds(integer(1), false);
    EXPECT_EQ(f->lowerBound, 1);
    EXPECT_EQ(f->upperBound, 2);
}

// The upper bound is the sum of the values still possible: 2+3+5 = 10, then 7 once 3 is false. The
// true -4 brings the lower bound down to -4.
TEST(AggregateBounds, Sum) {
    auto f = function(AGGREGATEFUNCTION::SUM, "ag_sum_aux");
    for (int v : {2, 3, 5}) f->updateBounds(integer(v));
    EXPECT_EQ(f->upperBound, 10);
    f->updateBounds(integer(3), false);
    EXPECT_EQ(f->upperBound, 7);
    f->updateBounds(integer(-4), true);
    EXPECT_EQ(f->lowerBound, -4);
}

// A zero element does not lower the upper bound: 0, 2 and 3 give 2*3 = 6. While the 0 is open, the
// lower bound stays 0. Once the 0 is false, the lower bound becomes the product of the true
// elements, 2, and the false 3 divides the upper bound: 6 / 3 = 2.
TEST(AggregateBounds, TimesWithAZeroFactor) {
    auto f = function(AGGREGATEFUNCTION::TIMES, "ag_times_aux");
    ATOM aux = atomOf("ag_times_aux", {TERM::constant("a"), TERM::constant("b")});
    for (int v : {0, 2, 3}) {
        f->groundSet->insert({integer(v), GATOM(aux)});
        f->updateBounds(integer(v));
    }
    EXPECT_EQ(f->upperBound, 6);
    f->finishBounds();
    EXPECT_EQ(f->lowerBound, 0);  // the smallest term is 0: a zero factor is still possible
    f->updateBounds(integer(2), true);
    EXPECT_EQ(static_cast<TIMESFUNCTION&>(*f).product, 2);
    f->updateBounds(integer(0), false);
    EXPECT_EQ(f->lowerBound, 2);
    f->updateBounds(integer(3), false);
    EXPECT_EQ(f->upperBound, 2);

    auto g = function(AGGREGATEFUNCTION::TIMES, "ag_times_aux");
    g->finishBounds();  // empty set: the lower bound is the product
    EXPECT_EQ(g->lowerBound, 1);
}

// A possible 4 sets the minimum's lower bound to 4 and leaves its upper bound at INT_MAX until the
// true 6 caps it. The maximum's lower bound stays at INT_MIN until the true 4 raises it, and its
// upper bound is the largest possible element, 9.
TEST(AggregateBounds, MinAndMaxOnTheEmptySet) {
    auto min = function(AGGREGATEFUNCTION::MIN, "ag_min_aux");
    EXPECT_TRUE(min->isUndefinedOnEmptySet());
    min->updateBounds(integer(4));
    EXPECT_FALSE(min->isUndefinedOnEmptySet());
    EXPECT_EQ(min->lowerBound, 4);
    EXPECT_EQ(min->upperBound, INT_MAX);
    min->updateBounds(integer(6), true);
    EXPECT_EQ(min->lowerBound, 4);
    EXPECT_EQ(min->upperBound, 6);

    auto max = function(AGGREGATEFUNCTION::MAX, "ag_max_aux");
    EXPECT_TRUE(max->isUndefinedOnEmptySet());
    max->updateBounds(integer(4));
    max->updateBounds(integer(9));
    EXPECT_EQ(max->lowerBound, INT_MIN);
    EXPECT_EQ(max->upperBound, 9);
    max->updateBounds(integer(4), true);
    EXPECT_EQ(max->lowerBound, 4);
    EXPECT_EQ(max->upperBound, 9);
    EXPECT_EQ(max->getMaxUndef(), 9);
    EXPECT_EQ(max->getMinTrue(), 0);  // not a minimum: the default
}

// There are two zero elements, inserted with different atoms, and a 2. The lower bound leaves 0
// only when the second zero is false; then both bounds equal the product of the true elements, 2.
TEST(AggregateBounds, TimesTakesTheProductOnlyOnceTheLastZeroIsFalse) {
    auto f = function(AGGREGATEFUNCTION::TIMES, "ag_zeros_aux");
    for (char const* second : {"a", "b"}) {
        f->groundSet->insert({integer(0), GATOM(atomOf("ag_zeros_aux", {TERM::constant("z"), TERM::constant(second)}))});
        f->updateBounds(integer(0));
    }
    f->groundSet->insert({integer(2), GATOM(atomOf("ag_zeros_aux", {TERM::constant("t"), TERM::constant("a")}))});
    f->updateBounds(integer(2));
    f->finishBounds();
    f->updateBounds(integer(2), true);
    f->updateBounds(integer(0), false);
    EXPECT_EQ(f->lowerBound, 0);  // the other zero can still make the product 0
    f->updateBounds(integer(0), false);
    EXPECT_EQ(f->lowerBound, 2);
    EXPECT_EQ(f->upperBound, 2);
}

// A minimum whose only element became false is INT_MAX, a value that a
// guard reaching up to INT_MAX admits; a maximum has no value until an
// element is true.
TEST(AggregateBounds, MinimumOverFalseElementsIsIntMaxWhileAMaximumNeedsATrueElement) {
    auto min = function(AGGREGATEFUNCTION::MIN, "ag_value_aux");
    min->updateBounds(integer(4));
    EXPECT_TRUE(min->certainlyHasValue());
    min->setMinUndef(INT_MAX);  // the search's rescan found no undefined element
    min->updateBounds(integer(4), false);
    EXPECT_EQ(min->lowerBound, INT_MAX);
    EXPECT_EQ(min->upperBound, INT_MAX);
    EXPECT_TRUE(min->certainlyHasValue());

    auto max = function(AGGREGATEFUNCTION::MAX, "ag_value_aux");
    max->updateBounds(integer(4));
    EXPECT_FALSE(max->certainlyHasValue());
    max->updateBounds(integer(4), true);
    EXPECT_TRUE(max->certainlyHasValue());
    // #count has a value even over an empty set.
    EXPECT_TRUE(function(AGGREGATEFUNCTION::COUNT, "ag_value_aux")->certainlyHasValue());
}

// newAggregateFunction copies by kind. A MIN clone keeps its minTrue and gets its own ground set,
// at a different address but with equal contents. ANY and AVG give nullptr.
TEST(AggregateFunction, ClonesByKindWithTheirExtraFields) {
    auto min = function(AGGREGATEFUNCTION::MIN, "ag_clone_aux");
    min->setMinTrue(-7);
    min->groundSet->insert({integer(1), GATOM(atomOf("ag_clone_aux", {integer(1), integer(1)}))});
    auto copy = min->newAggregateFunction();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind, AGGREGATEFUNCTION::MIN);
    EXPECT_EQ(copy->getMinTrue(), -7);
    ASSERT_NE(copy->groundSet, nullptr);
    EXPECT_NE(copy->groundSet.get(), min->groundSet.get());
    EXPECT_EQ(*copy->groundSet, *min->groundSet);

    EXPECT_EQ(AGGREGATEFUNCTION::make(AGGREGATEFUNCTION::ANY)->newAggregateFunction(), nullptr);
    EXPECT_EQ(AGGREGATEFUNCTION::make(AGGREGATEFUNCTION::AVG)->newAggregateFunction(), nullptr);
}

// The binding is indexed by variable number: _0 stays unbound as the aggregated variable, _1
// becomes ag_b in the conjunction, and _2 = 2 feeds the lower guard. The copy also makes both
// guards inclusive, so the strict 2 becomes "3 <=" and the strict 5 becomes "<= 4".
TEST(AggregateAtom, BindingCopyNormalisesGuards) {
    ATOM pattern = aggregateAtom(function(AGGREGATEFUNCTION::COUNT, "ag_bind_aux"),
                                 AGGREGATEGUARD{TERM::variable(2), false}, AGGREGATEGUARD{integer(5), false});
    TERM binding[3] = {TERM::nullConst(), TERM::constant("ag_b"), integer(2)};
    ATOM instance(pattern, binding);
    AGGREGATEATOM const* a = instance.getAggregate();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lower.term, integer(3));
    EXPECT_TRUE(a->lower.inclusive);
    EXPECT_EQ(a->upper.term, integer(4));
    EXPECT_TRUE(a->upper.inclusive);
    EXPECT_EQ(printed(instance), "3 <= #count{_0 : ag_bind_aux(_0,ag_b)} <= 4");
}

// With no elements, the atom prints its variables and conjunction. Once the ground set has
// elements, it prints <term,atom> pairs in the set's order instead, so ag_print_a comes first even
// though ag_print_c was inserted first.
TEST(AggregateAtom, PrintsVariablesThenTheGroundSet) {
    ATOM atom = aggregateAtom(function(AGGREGATEFUNCTION::COUNT, "ag_print_aux"), AGGREGATEGUARD{integer(1), true},
                              AGGREGATEGUARD{integer(3), false});
    EXPECT_EQ(printed(atom), "1 <= #count{_0 : ag_print_aux(_0,_1)} < 3");

    TERM a = TERM::constant("ag_print_a");
    TERM c = TERM::constant("ag_print_c");
    TERM b = TERM::constant("ag_print_b");
    AGGREGATESET& set = *atom.getAggregate()->function->groundSet;
    set.insert({c, GATOM(atomOf("ag_print_aux", {c, b}))});
    set.insert({a, GATOM(atomOf("ag_print_aux", {a, b}))});
    EXPECT_EQ(printed(atom),
              "1 <= #count{<ag_print_a,ag_print_aux(ag_print_a,ag_print_b)>,"
              "<ag_print_c,ag_print_aux(ag_print_c,ag_print_b)>} < 3");
}

// Here != is a three-way comparison that returns an int, 0 for equal atoms. A copy compares equal
// until its function's lower bound changes.
TEST(AggregateAtom, EqualityIncludesTheLowerBound) {
    ATOM x = aggregateAtom(function(AGGREGATEFUNCTION::SUM, "ag_eq_aux"), AGGREGATEGUARD{integer(1), true},
                           AGGREGATEGUARD{integer(3), true});
    ATOM y(x);
    EXPECT_EQ(x != y, 0);
    y.getAggregate()->function->lowerBound = 5;
    EXPECT_NE(x != y, 0);
    EXPECT_EQ((x != y) < 0, (y != x) > 0);  // a real order, not just "unequal"
    ATOM z(x);
    z.getAggregate()->upper.inclusive = false;
    EXPECT_GT(x != z, 0);  // "<=" above "<"
}

// makeAtom gives each atom its own function and its own ground set holding <1, aux>; only the
// upper guard varies. The counters are read first so that the expected growth does not depend on
// earlier tests.
TEST(AggregateInterning, EqualFunctionsOverOneSetAreOne) {
    ATOM aux = atomOf("ag_intern_aux", {integer(1), integer(1)});
    auto makeAtom = [&](int upper) {
        auto f = function(AGGREGATEFUNCTION::COUNT, "ag_intern_aux");
        f->groundSet->insert({integer(1), GATOM(aux)});
        return aggregateAtom(std::move(f), AGGREGATEGUARD{integer(0), true}, AGGREGATEGUARD{integer(upper), true});
    };
    unsigned functions = AGGREGATEATOM::aggregateFunctionsCount;
    std::size_t sets = AGGREGATEFUNCTION::i2hAggregateSetTable.size();

    GATOM first(makeAtom(1));
    GATOM second(makeAtom(2));
    EXPECT_NE(first, second);
    EXPECT_EQ(GATOM(makeAtom(1)), first);  // equal with an owned set
    internGroundAggregate(first);
    internGroundAggregate(second);
    EXPECT_EQ(GATOM(makeAtom(1)), first);  // and after interning

    AGGREGATEATOM const* a = first.getAtom().getAggregate();
    AGGREGATEATOM const* b = second.getAtom().getAggregate();
    // After interning, the atom's own function pointer is null, and both atoms share one table
    // entry. The function and set counts each grow by one, not two. getFunction reaches the shared
    // copy, whose elements come through getGroundSet.
    EXPECT_EQ(a->function, nullptr);
    EXPECT_EQ(a->functionIndex, b->functionIndex);
    EXPECT_EQ(AGGREGATEATOM::aggregateFunctionsCount, functions + 1);
    EXPECT_EQ(AGGREGATEFUNCTION::i2hAggregateSetTable.size(), sets + 1);
    EXPECT_EQ(a->getFunction()->groundSet, nullptr);
    EXPECT_EQ(a->getFunction()->getGroundSet().size(), 1u);
    EXPECT_EQ(printed(first.getAtom()), "0 <= #count{<1,ag_intern_aux(1,1)>} <= 1");
}

// A non-integer value ends the process with status 1 and a message naming the aggregate kind. This
// holds for a constant passed to updateBounds and for a variable passed to verifyIsInt.
TEST(AggregateDeathTest, NonIntegerTermStopsTheRun) {
    auto f = function(AGGREGATEFUNCTION::SUM, "ag_free_aux");
    EXPECT_EXIT(f->updateBounds(TERM::constant("ag_free")), testing::ExitedWithCode(1),
                "^Error: free variables inside the #sum aggregate must only be instantiated with integer values\\.\n$");
    EXPECT_EXIT(f->verifyIsInt(TERM::variable(0)), testing::ExitedWithCode(1), "inside the #sum aggregate");
}

// Bound arithmetic beyond the 32-bit range is refused, never wrapped.
TEST(AggregateDeathTest, OutOfRangeValuesStopTheRun) {
    // Each death test runs in a child process, so the parent's upper bound stays INT_MAX. Adding 1
    // goes past the range, and so does removing a false INT_MIN (INT_MAX - INT_MIN).
    auto sum = function(AGGREGATEFUNCTION::SUM, "ag_range_aux");
    sum->updateBounds(integer(INT_MAX));
    EXPECT_EXIT(sum->updateBounds(integer(1)), testing::ExitedWithCode(1),
                "^Error: value of the #sum aggregate is out of the integer range\\.\n$");
    EXPECT_EXIT(sum->updateBounds(integer(INT_MIN), false), testing::ExitedWithCode(1), "#sum aggregate is out");

    auto times = function(AGGREGATEFUNCTION::TIMES, "ag_range_aux");
    // 65536 * 65536 = 2^32 is past the range; later, INT_MIN divided by a false -1 would be 2^31,
    // one past INT_MAX.
    times->updateBounds(integer(65536));
    EXPECT_EXIT(times->updateBounds(integer(65536)), testing::ExitedWithCode(1),
                "^Error: value of the #times aggregate is out of the integer range\\.\n$");
    times->upperBound = INT_MIN;
    EXPECT_EXIT(times->updateBounds(integer(-1), false), testing::ExitedWithCode(1), "#times aggregate is out");
    times->upperBound = 7;
    times->updateBounds(integer(-2), false);  // division by a negative value truncates toward zero
    EXPECT_EQ(times->upperBound, -3);

    // Copying under a binding shifts strict guards by one. A strict INT_MAX would become INT_MAX +
    // 1, and a strict INT_MIN would become INT_MIN - 1; both end the run.
    ATOM strictMax = aggregateAtom(function(AGGREGATEFUNCTION::COUNT, "ag_range_aux"),
                                   AGGREGATEGUARD{integer(INT_MAX), false}, AGGREGATEGUARD{integer(5), true});
    TERM binding[1] = {TERM::nullConst()};
    EXPECT_EXIT(ATOM(strictMax, binding), testing::ExitedWithCode(1),
                "^Error: value of the #count aggregate is out of the integer range\\.\n$");
    ATOM strictMin = aggregateAtom(function(AGGREGATEFUNCTION::MAX, "ag_range_aux"),
                                   AGGREGATEGUARD{integer(0), true}, AGGREGATEGUARD{integer(INT_MIN), false});
    EXPECT_EXIT(ATOM(strictMin, binding), testing::ExitedWithCode(1), "#max aggregate is out");
}
