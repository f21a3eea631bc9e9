#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/aggregate.h"
#include "core/dependency_graph.h"
#include "dependency_graph_fixture.h"

using dgtest::componentNames;
using dgtest::Program;

namespace {

using EDGE = DEPENDENCY_EDGE;

// The aggregate atom 1 <= #count{_0 : aux} <= 2, with `set` as its ground set.
ATOM countOver(ATOM const& aux, AGGREGATESET set = {}) {
    auto f = AGGREGATEFUNCTION::make(AGGREGATEFUNCTION::COUNT);
    f->variables.push_back(TERM::variable(0));
    f->conjunction.add(TLITERAL<ATOM>(aux, false));
    f->groundSet = std::make_unique<AGGREGATESET>(std::move(set));
    ATOM atom(f->getKindName(), nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    atom.setAggregate(std::make_unique<AGGREGATEATOM>(std::move(f), AGGREGATEGUARD{TERM::integer(1), true},
                                                      AGGREGATEGUARD{TERM::integer(2), true}));
    return atom;
}

template <class K>
TRULE<K, TLITERAL<K>> ruleOf(std::vector<K> const& head, std::vector<TLITERAL<K>> const& body) {
    TDISJUNCTION<K> h(head.begin(), head.end());
    TCONJUNCTION<TLITERAL<K>> b;
    for (auto const& literal : body) b.add(literal);
    return TRULE<K, TLITERAL<K>>(&h, body.empty() ? nullptr : &b);
}

template <class GRAPH>
std::vector<unsigned> successors(GRAPH const& graph, unsigned id) {
    auto list = graph.getAdjacency().successors(id);
    return {list.begin(), list.end()};
}

bool sameEdges(std::vector<EDGE> const& actual, std::vector<EDGE> const& expected) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i].from != expected[i].from || actual[i].to != expected[i].to || actual[i].kind != expected[i].kind)
            return false;
    return true;
}

// Positions in the rule vector of the rules of a component program.
template <class GRAPH, class RULES>
std::vector<std::size_t> rulePositions(GRAPH const& graph, unsigned c, RULES const& rules) {
    std::vector<std::size_t> positions;
    for (auto const* rule : graph.getComponentSubprogram(c)) positions.push_back(rule - rules.data());
    return positions;
}

struct OrderCase {
    char const* name;
    char const* declared;
    std::vector<char const*> rules;
    unsigned long flags;
    std::vector<std::string> expected;  // component members in component order
};

}  // namespace

// Components come in dependency order; unrelated parts are laid out with
// the part completed first by the search last.
TEST(DependencyGraphOrder, ComponentNumbering) {
    std::vector<OrderCase> cases = {
        // first-pass numbers a 0, b 1, c 2, d 3; parts {a,b} and {c,d}
        {"unrelated parts", "a b c d", {"a :- b", "c :- d"}, 0x1, {"d", "c", "b", "a"}},
        {"positive chain", "p q r", {"q :- p", "r :- q"}, 0x1, {"p", "q", "r"}},
        {"cycle before its consequence", "a b c", {"a :- b", "b :- a", "c :- a"}, 0x1, {"a,b", "c"}},
        {"negation does not join without bit 4", "a b", {"a :- not b", "b :- not a"}, 0x1, {"b", "a"}},
        {"negation joins with bit 4", "a b", {"a :- not b", "b :- not a"}, 0x11, {"a,b"}},
        {"disjunction does not join without bit 4", "a b", {"a v b"}, 0x1, {"b", "a"}},
        {"disjunction joins with bit 4", "a b", {"a v b"}, 0x11, {"a,b"}},
        {"constraint atoms apart without bit 8", "a b c", {"a :- c", "b :- c", ":- a, b"}, 0x1, {"c", "b", "a"}},
        {"constraint atoms tied with bit 8", "a b c", {"a :- c", "b :- c", ":- a, b"}, 0x101, {"c", "a,b"}},
        // q's list is [s, p]: s completes first, so p precedes s
        {"negative dependency ignored", "q s p", {"s :- q", "p :- q, not s"}, 0x1, {"q", "p", "s"}},
        {"negative dependency respected", "q s p", {"s :- q", "p :- q, not s"}, 0x10001, {"q", "s", "p"}},
        // s depends on p positively and p on s negatively: the order stays
        {"negative cycle keeps the order", "q s p", {"s :- q", "p :- q, not s", "s :- p"}, 0x10001, {"q", "p", "s"}},
    };
    for (OrderCase const& c : cases) {
        std::string prefix = std::string("dgo_") + std::to_string(&c - cases.data()) + "_";
        Program program(prefix);
        program.declare(c.declared);
        for (char const* rule : c.rules) program.add(rule);
        DEPGRAPH<ATOM> graph(program.rules, program.constraints, c.flags);
        EXPECT_EQ(componentNames(graph, prefix), c.expected) << c.name;
    }
}

TEST(DependencyGraph, NodesWithoutComponent) {
    Program program("dgn_");
    program.declare("unused a b f beyond");
    program.add("a :- b").add(":- f");
    for (bool flag : {false, true}) {
        DEPGRAPH<ATOM> graph(program.rules, program.constraints, 0x1);
        EXPECT_EQ(graph.getNodeCount(), program.id("b") + 1);
        EXPECT_EQ(graph.getNode(program.id("unused")), nullptr);
        EXPECT_EQ(graph.getAtomComponent(program.atom("unused"), flag), NO_COMPONENT);  // empty slot
        EXPECT_EQ(graph.getAtomComponent(program.atom("f"), flag), NO_COMPONENT);       // beyond, constraint only
        EXPECT_EQ(graph.getAtomComponent(program.atom("beyond"), flag), NO_COMPONENT);
        EXPECT_EQ(graph.getAtomComponent(program.atom("b"), flag), 0u);
        EXPECT_EQ(graph.getAtomComponent(program.atom("a"), flag), 1u);
    }

    std::vector<TRULE<ATOM, TLITERAL<ATOM>>> none;
    DEPGRAPH<ATOM> empty(none, program.constraints, 0x1);
    EXPECT_EQ(empty.getNodeCount(), 0u);
    EXPECT_EQ(empty.getComponentCount(), 0u);
    EXPECT_EQ(empty.getAtomComponent(program.atom("a")), NO_COMPONENT);
}

TEST(DependencyGraph, EdgesAndListsOfOneRule) {
    Program program("dge_");
    program.declare("a b c d");
    program.add("a v b :- c, not d");
    unsigned a = program.id("a"), b = program.id("b"), c = program.id("c"), d = program.id("d");
    std::vector<EDGE> edges = {{a, b, 1}, {b, a, 1}, {d, a, 0}, {d, b, 0}};

    DEPGRAPH<ATOM> plain(program.rules, program.constraints, 0x1);
    EXPECT_TRUE(sameEdges(plain.getEdges(), edges));
    EXPECT_TRUE(successors(plain, a).empty());
    EXPECT_TRUE(successors(plain, b).empty());
    EXPECT_EQ(successors(plain, c), (std::vector<unsigned>{a, b}));
    EXPECT_TRUE(successors(plain, d).empty());

    DEPGRAPH<ATOM> all(program.rules, program.constraints, 0x11);
    EXPECT_TRUE(sameEdges(all.getEdges(), edges));
    EXPECT_EQ(successors(all, a), (std::vector<unsigned>{b}));
    EXPECT_EQ(successors(all, b), (std::vector<unsigned>{a}));
    EXPECT_EQ(successors(all, c), (std::vector<unsigned>{a, b}));
    EXPECT_EQ(successors(all, d), (std::vector<unsigned>{a, b}));
}

TEST(DependencyGraph, NegatedOwnHeadIsSelfDependentButNoArcWithoutBit4) {
    Program program("dgs_");
    program.declare("p q");
    program.add("q").add("p :- not p");
    unsigned p = program.id("p");

    DEPGRAPH<ATOM> plain(program.rules, program.constraints, 0x1);
    EXPECT_FALSE(plain.isSelfDependentRule(0));
    EXPECT_TRUE(plain.isSelfDependentRule(1));
    EXPECT_TRUE(successors(plain, p).empty());
    EXPECT_TRUE(sameEdges(plain.getEdges(), {{p, p, 0}}));

    DEPGRAPH<ATOM> all(program.rules, program.constraints, 0x11);
    EXPECT_EQ(successors(all, p), (std::vector<unsigned>{p}));
}

// At predicate level a rule is self-dependent on a shared predicate; over
// atoms only on an equal atom.
TEST(DependencyGraph, SelfDependencyByPredicateOrByAtom) {
    Program program("dgp_");
    program.add("p(1) :- p(2)").add("p(3) :- q, p(3)");
    DEPGRAPH<ATOM> predicates(program.rules, program.constraints, 0x1);
    EXPECT_TRUE(predicates.isSelfDependentRule(0));
    EXPECT_TRUE(predicates.isSelfDependentRule(1));
    DEPGRAPH<ATOM> atoms(program.rules, program.constraints, 0);
    EXPECT_FALSE(atoms.isSelfDependentRule(0));
    EXPECT_TRUE(atoms.isSelfDependentRule(1));
    DEPGRAPH<GATOM> ground(program.groundRules, program.groundConstraints, 0);
    EXPECT_FALSE(ground.isSelfDependentRule(0));
    EXPECT_TRUE(ground.isSelfDependentRule(1));
}

// An aggregate literal stands for the predicate of its conjunction's atom
// and links it to the head whatever its sign; only the negative one is a
// negative edge.
TEST(DependencyGraph, AggregateLiteralOverPredicates) {
    Program program("dga_");
    program.declare("s h g");
    ATOM count = countOver(program.atom("s"));
    std::vector<TRULE<ATOM, TLITERAL<ATOM>>> rules;
    rules.push_back(ruleOf<ATOM>({program.atom("s")}, {}));
    rules.push_back(ruleOf<ATOM>({program.atom("h")}, {TLITERAL<ATOM>(count, false)}));
    rules.push_back(ruleOf<ATOM>({program.atom("g")}, {TLITERAL<ATOM>(count, true)}));
    unsigned s = program.id("s"), h = program.id("h"), g = program.id("g");

    DEPGRAPH<ATOM> graph(rules, program.constraints, 0x1);
    EXPECT_EQ(successors(graph, s), (std::vector<unsigned>{h, g}));
    EXPECT_TRUE(sameEdges(graph.getEdges(), {{s, g, 0}}));
    EXPECT_EQ(graph.getAtomComponent(count), graph.getAtomComponent(program.atom("s")));
    EXPECT_EQ(componentNames(graph, "dga_"), (std::vector<std::string>{"s", "g", "h"}));
}

// An aggregate ground atom depends on every atom of its ground set, once per
// head atom of each rule that uses it, and whatever the literal's sign.
TEST(DependencyGraph, AggregateGroundSetAtomsAreNodes) {
    Program program("dgag_");
    program.declare("h1 h2 e1 e2");
    GATOM e1 = program.ground("e1"), e2 = program.ground("e2");
    GATOM h1 = program.ground("h1"), h2 = program.ground("h2");
    GATOM count(countOver(program.atom("e1"), {{TERM::integer(1), e1}, {TERM::integer(2), e2}}));
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    rules.push_back(ruleOf<GATOM>({h1, h2}, {TLITERAL<GATOM>(count, true)}));

    DEPGRAPH<GATOM> graph(rules, program.groundConstraints, 0);
    EXPECT_NE(graph.getNode(e1.index), nullptr);
    EXPECT_NE(graph.getNode(e2.index), nullptr);
    EXPECT_EQ(successors(graph, e1.index), (std::vector<unsigned>{count.index, count.index}));
    EXPECT_EQ(successors(graph, e2.index), (std::vector<unsigned>{count.index, count.index}));
    EXPECT_TRUE(successors(graph, count.index).empty());  // negative, and no bit 4
    EXPECT_TRUE(sameEdges(graph.getEdges(), {{h1.index, h2.index, 1},
                                             {h2.index, h1.index, 1},
                                             {count.index, h1.index, 0},
                                             {count.index, h2.index, 0}}));
    EXPECT_LT(graph.getAtomComponent(e1), graph.getAtomComponent(count));
    EXPECT_LT(graph.getAtomComponent(e2), graph.getAtomComponent(count));
}

TEST(DependencyGraphPrograms, ExitRulesFirstThenRecursiveRules) {
    Program program("dgx_");
    program.declare("a b c x");
    program.add("a :- b")         // 0 recursive in {a,b}
        .add("a :- c")            // 1 exit
        .add("b :- a")            // 2 recursive
        .add("b :- c, not a")     // 3 exit: a negative literal does not count
        .add("x v a :- b")        // 4 recursive in {a,b}, exit in {x}
        .add("x :- x, c");        // 5 recursive in {x}
    DEPGRAPH<ATOM> graph(program.rules, program.constraints, 0x1);
    ASSERT_EQ(componentNames(graph, "dgx_"), (std::vector<std::string>{"c", "a,b", "x"}));

    EXPECT_TRUE(graph.getComponentSubprogram(0).empty());
    EXPECT_EQ(rulePositions(graph, 1, program.rules), (std::vector<std::size_t>{1, 3, 0, 2, 4}));
    EXPECT_EQ(graph.getComponentSubprogram(1).firstRecursive(), 2u);
    EXPECT_EQ(rulePositions(graph, 2, program.rules), (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(graph.getComponentSubprogram(2).firstRecursive(), 1u);
}

// A positive aggregate literal never makes a rule recursive, even when the
// aggregate shares the rule's component.
TEST(DependencyGraphPrograms, AggregateLiteralIsNotARecursiveLiteral) {
    Program program("dgxa_");
    program.declare("h");
    GATOM h = program.ground("h");
    GATOM count(countOver(program.atom("h"), {{TERM::integer(1), h}}));
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    rules.push_back(ruleOf<GATOM>({h}, {TLITERAL<GATOM>(count, false)}));
    DEPGRAPH<GATOM> graph(rules, program.groundConstraints, 0);
    ASSERT_EQ(graph.getComponentCount(), 1u);  // h and the aggregate depend on each other
    EXPECT_EQ(graph.getComponentSubprogram(0).firstRecursive(), 1u);
}

TEST(DependencyGraphConstraints, EachGoesToItsHighestComponent) {
    Program program("dgc_");
    program.declare("a b c f n");
    program.add("b :- a").add("c :- b");
    program.add(":- a, c")       // highest of a and c
        .add(":- f, a")          // positive literal without node: nowhere
        .add(":- a, not n")      // negative literal without node: ignored
        .add(":- not b")         // only graph literal is negative
        .add(":-");              // empty body: nowhere
    program.constraints[2].fromQuery = true;

    auto printed = [](std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const& list) {
        std::vector<std::string> texts;
        for (auto const& constraint : list) {
            std::ostringstream out;
            out << constraint.body << (constraint.fromQuery ? " [query]" : "");
            texts.push_back(out.str());
        }
        return texts;
    };
    DEPGRAPH<ATOM> graph(program.rules, program.constraints, 0x1);
    ASSERT_EQ(componentNames(graph, "dgc_"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(printed(graph.getComponentConstraints(0)), (std::vector<std::string>{"dgc_a, not dgc_n [query]"}));
    EXPECT_EQ(printed(graph.getComponentConstraints(1)), (std::vector<std::string>{"not dgc_b"}));
    EXPECT_EQ(printed(graph.getComponentConstraints(2)), (std::vector<std::string>{"dgc_a, dgc_c"}));

    DEPGRAPH<ATOM> without(program.rules, program.constraints, 0x1001);
    for (unsigned c = 0; c < without.getComponentCount(); ++c) EXPECT_TRUE(without.getComponentConstraints(c).empty());
}

// A ground chain of a million atoms, numbered past every atom in the table.
TEST(DependencyGraph, MillionAtomGroundChain) {
    unsigned const n = 1000000;
    unsigned const base = GATOM::count();
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    rules.reserve(n);
    auto link = [&](unsigned from, unsigned to) {  // the rule to :- from, built in place
        auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        body->add(TLITERAL<GATOM>(GATOM(from), false));
        rules.emplace_back(std::make_unique<TDISJUNCTION<GATOM>>(1, GATOM(to)), std::move(body));
    };
    for (unsigned i = 0; i + 1 < n; ++i) link(base + i, base + i + 1);
    std::vector<TCONSTRAINT<TLITERAL<GATOM>>> constraints;
    {
        DEPGRAPH<GATOM> chain(rules, constraints, 0);
        ASSERT_EQ(chain.getComponentCount(), n);
        unsigned inOrder = 0;  // atoms base+i with component i
        for (unsigned i = 0; i < n; ++i) inOrder += chain.getAtomComponent(GATOM(base + i)) == i;
        EXPECT_EQ(inOrder, n);
        EXPECT_EQ(rulePositions(chain, n - 1, rules), (std::vector<std::size_t>{n - 2}));
        EXPECT_EQ(chain.getComponentSubprogram(n - 1).firstRecursive(), 1u);
        EXPECT_FALSE(chain.isCyclic());
    }
    link(base + n - 1, base);
    DEPGRAPH<GATOM> cycle(rules, constraints, 0);
    ASSERT_EQ(cycle.getComponentCount(), 1u);
    EXPECT_EQ(cycle.getComponentMembers(0).size(), n);
    EXPECT_EQ(cycle.getComponentSubprogram(0).firstRecursive(), 0u);
    EXPECT_TRUE(cycle.isCyclic());
    EXPECT_TRUE(cycle.isHCF());
}

// The largest unsigned value means "no component"; as a node id it would
// also make the slot count wrap to 0.
TEST(DependencyGraphDeathTest, LargestIdIsRefused) {
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    rules.push_back(ruleOf<GATOM>({GATOM(0xFFFFFFFFu)}, {}));
    std::vector<TCONSTRAINT<TLITERAL<GATOM>>> constraints;
    EXPECT_EXIT(DEPGRAPH<GATOM>(rules, constraints, 0), testing::ExitedWithCode(99), "DEPGRAPH node id");
}
