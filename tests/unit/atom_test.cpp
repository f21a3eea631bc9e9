/*
 * Tests for ATOM: how the global predicate table checks each new name's arity and type, ordering
 * and equality, hashing, copies under a variable binding, printing without the object argument,
 * and how argument storage and the aggregate payload survive copies and moves. Death tests run the
 * constructor in a child process and match its exit code and message. All tests share
 * ATOM::Predicates, so each one uses its own predicate names, and a test that retypes a predicate
 * puts the old type back.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/aggregate.h"
#include "core/atom.h"

namespace {

// Prints through operator<<, which writes an aggregate payload in its guarded form and a plain
// atom as name(args).
std::string printed(ATOM const& atom) {
    std::ostringstream out;
    out << atom;
    return out.str();
}

std::string printedWithoutObjectID(ATOM const& atom) {
    std::ostringstream out;
    atom.printWithoutObjectID(out);
    return out.str();
}

// The arguments go in by address; a null pointer gives the same zero-arity atom as an empty
// vector.
ATOM atomOf(char const* name, std::vector<TERM> const& args) {
    return ATOM(name, &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

// 1 <= #count{_0 : aux(_0)} <= 2
std::unique_ptr<AGGREGATEATOM> countOneToTwo(char const* aux) {
    auto function = AGGREGATEFUNCTION::make(AGGREGATEFUNCTION::COUNT);
    function->variables.push_back(TERM::variable(0));
    function->conjunction.add(TLITERAL<ATOM>(atomOf(aux, {TERM::variable(0)}), false));
    return std::make_unique<AGGREGATEATOM>(std::move(function), AGGREGATEGUARD{TERM::integer(1), true},
                                           AGGREGATEGUARD{TERM::integer(2), true});
}

}  // namespace

// The first atom fixes the arity of atom_clash. A second arity is a user error: the process exits
// with code 1 and prints exactly this line.
TEST(AtomDeathTest, ArityClashIsAUserError) {
    std::vector<TERM> one{TERM::constant("a")};
    std::vector<TERM> two{TERM::constant("a"), TERM::constant("b")};
    ATOM first("atom_clash", &one, PREDICATE_NAMES::TYPE_UNKNOWN);
    EXPECT_EXIT(ATOM("atom_clash", &two, PREDICATE_NAMES::TYPE_UNKNOWN), testing::ExitedWithCode(1),
                "^atom_clash, first used with arity 1, now seen with arity 2\\.\n$");
}

// Same arity but a different type is not a user error. It exits with code 99 and a message naming
// the ATOM constructor.
TEST(AtomDeathTest, TypeClashAtEqualArityIsAnInternalError) {
    ATOM first("atom_typeclash", nullptr, PREDICATE_NAMES::TYPE_IDB);
    EXPECT_EXIT(ATOM("atom_typeclash", nullptr, PREDICATE_NAMES::TYPE_EDB), testing::ExitedWithCode(99),
                "ATOM constructor");
}

// TYPE_QUERY skips the checks. The query has arity 1 against the registered 0, yet it gets the
// same predicate index.
TEST(Atom, QueryTypeIsBuiltWhateverTheChecksSay) {
    std::vector<TERM> one{TERM::constant("a")};
    ATOM first("atom_query", nullptr, PREDICATE_NAMES::TYPE_IDB);
    ATOM query("atom_query", &one, PREDICATE_NAMES::TYPE_QUERY);
    EXPECT_EQ(query.getPredicate(), first.getPredicate());
    EXPECT_EQ(printed(query), "atom_query(a)");
}

TEST(Atom, OrderWithinAPredicate) {
    ATOM variable = atomOf("atom_order", {TERM::variable(0)});
    ATOM constant = atomOf("atom_order", {TERM::constant("atom_order_c")});
    ATOM integer = atomOf("atom_order", {TERM::integer(1)});
    // Inserted in reverse. The set orders a variable before a constant and a constant before an
    // integer.
    std::set<ATOM> set{integer, constant, variable};
    std::vector<std::string> order;
    for (ATOM const& a : set) order.push_back(printed(a));
    EXPECT_EQ(order, (std::vector<std::string>{"atom_order(_0)", "atom_order(atom_order_c)", "atom_order(1)"}));
}

// Predicates compare by registration order first, then by arity, before any argument is looked at.
TEST(Atom, EarlierPredicatesFirstThenArity) {
    ATOM later0 = atomOf("atom_pred_first", {TERM::integer(9)});
    ATOM earlier = atomOf("atom_pred_second", {});
    EXPECT_LT(later0, earlier);  // registered first, so smaller whatever the arguments
    // operator!= answers a three-way int: negative when the left atom sorts first, positive when
    // it sorts last, zero when the atoms are equal.
    EXPECT_LT(later0 != earlier, 0);
    EXPECT_GT(earlier != later0, 0);
}

TEST(Atom, NullAndEmptyArgumentsAreTheSame) {
    std::vector<TERM> none;
    ATOM fromNull("atom_prop", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    ATOM fromEmpty("atom_prop", &none, PREDICATE_NAMES::TYPE_UNKNOWN);
    EXPECT_EQ(fromNull != fromEmpty, 0);
    EXPECT_EQ(ATOM_hasher()(fromNull), ATOM_hasher()(fromEmpty));
    EXPECT_EQ(printed(fromNull), "atom_prop");
    EXPECT_EQ(printed(fromEmpty), "atom_prop");
    // A zero arity stores no argument array, so getParams is nullptr even when the atom was built
    // from an empty vector.
    EXPECT_EQ(fromEmpty.getParams(), nullptr);
}

TEST(Atom, CopyUnderBindingReplacesBoundVariablesOnly) {
    ATOM pattern = atomOf("atom_bind", {TERM::variable(0), TERM::variable(1), TERM::constant("a")});
    // The binding is indexed by variable number. The null constant for _1 leaves that variable in
    // place, and the pattern itself is not changed.
    TERM binding[2] = {TERM::integer(1), TERM::nullConst()};
    ATOM instance(pattern, binding);
    EXPECT_EQ(printed(instance), "atom_bind(1,_1,a)");
    EXPECT_EQ(printed(pattern), "atom_bind(_0,_1,a)");
}

TEST(Atom, CopiesAreDeep) {
    ATOM original = atomOf("atom_copy", {TERM::constant("a")});
    ATOM copy(original);
    std::vector<TERM> other{TERM::constant("b")};
    // The copy still prints "a", so setParams on the original does not reach terms the copy holds.
    original.setParams(&other);
    EXPECT_EQ(printed(copy), "atom_copy(a)");
    copy = copy;  // self-assignment keeps the atom
    EXPECT_EQ(printed(copy), "atom_copy(a)");
    copy = original;
    EXPECT_EQ(printed(copy), "atom_copy(b)");
}

TEST(Atom, PrintWithoutObjectID) {
    ATOM withObject = atomOf("atom_obj", {TERM::constant("o1"), TERM::constant("a")});
    ATOM objectOnly("atom_obj2", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    std::vector<TERM> o1{TERM::constant("o1")};
    // Registered with no arguments, then given one argument, so the object argument is its only
    // argument.
    objectOnly.setParams(&o1);
    EXPECT_FALSE(withObject.occursComplementary());
    // Before any "-atom_obj" exists, the predicate does not occur complementary, and the object
    // argument is still printed.
    EXPECT_EQ(printedWithoutObjectID(withObject), "atom_obj(o1,a)");

    // Registering the negative names makes the positive atoms occur complementary, and from then
    // on the first argument is left out. For atom_obj2 that leaves the bare name.
    ATOM::Predicates.add("-atom_obj", 2, PREDICATE_NAMES::TYPE_UNKNOWN);
    ATOM::Predicates.add("-atom_obj2", 0, PREDICATE_NAMES::TYPE_UNKNOWN);
    EXPECT_TRUE(withObject.occursComplementary());
    EXPECT_EQ(printedWithoutObjectID(withObject), "atom_obj(a)");
    EXPECT_EQ(printedWithoutObjectID(objectOnly), "atom_obj2");

    // From the negative side the positive name is looked up.
    ATOM negative = atomOf("-atom_obj", {TERM::constant("o1"), TERM::constant("b")});
    EXPECT_TRUE(negative.occursComplementary());
    EXPECT_EQ(printedWithoutObjectID(negative), "-atom_obj(b)");
}

TEST(Atom, GetAtomByPredName) {
    ATOM out = atomOf("atom_lookup_out", {TERM::constant("x")});
    std::vector<TERM> args{TERM::integer(1), TERM::integer(2)};
    // For an unknown name the answer is false, out keeps its old value, and the name is not added
    // to the table.
    EXPECT_FALSE(ATOM::getAtomByPredName("atom_lookup_unknown", &args, out));
    EXPECT_EQ(printed(out), "atom_lookup_out(x)");
    EXPECT_EQ(ATOM::Predicates.find("atom_lookup_unknown").second, false);

    atomOf("atom_lookup", {TERM::integer(1)});
    // Once the name is known, out is replaced with the two given arguments, although atom_lookup
    // was registered with arity 1.
    EXPECT_TRUE(ATOM::getAtomByPredName("atom_lookup", &args, out));  // arity not checked
    EXPECT_EQ(printed(out), "atom_lookup(1,2)");
}

TEST(AtomHasher, NameThenArgumentWords) {
    ATOM atom = atomOf("atom_h", {TERM::constant("atom_h_c")});
    // The hash starts from the name's bytes. Each argument then multiplies it by 5 and adds the
    // argument's term index. For one argument that gives 5*h(name) + index(atom_h_c).
    std::uint32_t expected = hashNameBytes("atom_h");
    expected = 5 * expected + static_cast<std::uint32_t>(TERM::constant("atom_h_c").index);
    EXPECT_EQ(ATOM_hasher()(atom), expected);

    ATOM withInteger = atomOf("atom_h2", {TERM::integer(3)});
    std::size_t before = ATOM_hasher()(withInteger);
    // Registering a new constant leaves an integer atom's hash unchanged.
    TERM::constant("atom_h_filler");
    EXPECT_EQ(ATOM_hasher()(withInteger), before);
}

// The payload kind travels with the atom: a later pass retyping the
// predicate must not make an atom be read as the other payload.
TEST(Atom, RetypedPredicateKeepsThePayloadKind) {
    ATOM ordinary = atomOf("atom_retyped", {TERM::constant("a"), TERM::integer(2)});
    unsigned p = ordinary.getPredicate();
    // The table now says aggregate, but the copy still reads its arguments: the copy follows the
    // kind stored in the atom, not the table.
    ATOM::Predicates.types[p] = PREDICATE_NAMES::TYPE_AGGREGATE;
    ATOM copy(ordinary);
    EXPECT_FALSE(copy.isAggregate());
    EXPECT_EQ(copy != ordinary, 0);
    EXPECT_EQ(printed(copy), "atom_retyped(a,2)");
    ATOM::Predicates.types[p] = PREDICATE_NAMES::TYPE_IDB;

    ATOM aggregate("#count", nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    aggregate.setAggregate(countOneToTwo("atom_retyped_aux"));
    unsigned c = aggregate.getPredicate();
    PREDICATE_NAMES::TYPE saved = ATOM::Predicates.types[c];
    // The reverse case: the #count predicate is marked IDB, yet the copy keeps its aggregate
    // payload and prints in the guarded form.
    ATOM::Predicates.types[c] = PREDICATE_NAMES::TYPE_IDB;
    ATOM aggregateCopy(aggregate);
    EXPECT_TRUE(aggregateCopy.isAggregate());
    EXPECT_EQ(aggregateCopy != aggregate, 0);
    EXPECT_EQ(printed(aggregateCopy), "1 <= #count{_0 : atom_retyped_aux(_0)} <= 2");
    ATOM::Predicates.types[c] = saved;
}

// Short argument lists live inside the atom, longer ones in an array it
// owns; every copy, move and reassignment across that boundary must keep
// the terms and free what it replaces (the sanitizer build checks the
// freeing).
TEST(Atom, ArgumentsOfEveryLengthSurviveCopyMoveAndReassignment) {
    // Constants go at even positions and the integer i*7-3 at odd ones. Arity 3 gives atom_len_c,
    // 4, atom_len_c.
    auto termsOf = [](unsigned arity) {
        std::vector<TERM> terms;
        for (unsigned i = 0; i < arity; ++i)
            terms.push_back(i % 2 ? TERM::integer(static_cast<int>(i) * 7 - 3) : TERM::constant("atom_len_c"));
        return terms;
    };
    // The expected printout: arity 2 gives "atom_len_2(atom_len_c,4)", and arity 0 prints the bare
    // name.
    auto expected = [&](unsigned arity) {
        std::string text = "atom_len_" + std::to_string(arity);
        for (unsigned i = 0; i < arity; ++i)
            text += (i ? "," : "(") + (i % 2 ? std::to_string(static_cast<int>(i) * 7 - 3) : "atom_len_c");
        return arity ? text + ")" : text;
    };
    // Arities 0 to 5 cover the atom's own storage for short lists and the owned array for longer
    // ones.
    for (unsigned arity = 0; arity <= 5; ++arity) {
        std::vector<TERM> terms = termsOf(arity);
        std::string name = "atom_len_" + std::to_string(arity);
        ATOM atom(name.c_str(), &terms, PREDICATE_NAMES::TYPE_UNKNOWN);
        SCOPED_TRACE(expected(arity));
        EXPECT_EQ(atom.getArity(), arity);
        EXPECT_EQ(atom.getParams() == nullptr, arity == 0);
        for (unsigned i = 0; i < arity; ++i) EXPECT_EQ(atom.getParam(i), terms[i]);

        ATOM copy(atom);
        ATOM moved(std::move(copy));
        EXPECT_EQ(printed(moved), expected(arity));
        EXPECT_EQ(moved != atom, 0);

        // Reassign over an atom of every other length, both ways.
        for (unsigned other = 0; other <= 5; ++other) {
            std::vector<TERM> otherTerms = termsOf(other);
            std::string otherName = "atom_len_" + std::to_string(other);
            ATOM target(otherName.c_str(), &otherTerms, PREDICATE_NAMES::TYPE_UNKNOWN);
            // Copy-assignment, then move-assignment, then setParams, each applied over an atom of
            // a possibly different length.
            target = atom;
            EXPECT_EQ(printed(target), expected(arity));
            ATOM source(otherName.c_str(), &otherTerms, PREDICATE_NAMES::TYPE_UNKNOWN);
            target = std::move(source);
            EXPECT_EQ(printed(target), expected(other));
            target.setParams(atom.getParams());
            EXPECT_EQ(target.getArity(), arity);
        }
        // An atom built from a predicate index and an arity, then filled term by term, must equal
        // the one built from a vector.
        ATOM probe(atom.getPredicate(), nullptr, arity);
        for (unsigned i = 0; i < arity; ++i) probe.setParam(i, terms[i]);
        EXPECT_EQ(probe != atom, 0);
    }
}

TEST(Atom, AggregatePayloadGivesWayToArguments) {
    ATOM atom("#count", nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    atom.setAggregate(countOneToTwo("atom_payload_aux"));
    ATOM copy(atom);
    // The copy keeps the aggregate. The payload is not an argument list, so there are no
    // parameters and the arity is zero.
    EXPECT_TRUE(copy.isAggregate());
    EXPECT_EQ(copy.getParams(), nullptr);
    EXPECT_EQ(copy.getArity(), 0u);
    std::vector<TERM> three{TERM::constant("a"), TERM::constant("b"), TERM::constant("c")};
    // Setting arguments replaces the payload on the copy only; the original still holds and prints
    // its aggregate.
    copy.setParams(&three);
    EXPECT_FALSE(copy.isAggregate());
    EXPECT_EQ(copy.getArity(), 3u);
    EXPECT_TRUE(atom.isAggregate());
    EXPECT_EQ(printed(atom), "1 <= #count{_0 : atom_payload_aux(_0)} <= 2");
}
