#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dependency_graph.h"
#include "dependency_graph_fixture.h"

using dgtest::componentNames;
using dgtest::Program;

namespace {

// Each component as "members:letters", letters in this order: C cyclic,
// N not stratified, D disjunctive, H head-cycle-free, S strongly
// head-cycle-free.
template <class GRAPH>
std::vector<std::string> describe(GRAPH const& graph, std::string const& prefix) {
    std::vector<std::string> names = componentNames(graph, prefix);
    for (unsigned c = 0; c < graph.getComponentCount(); ++c) {
        names[c] += ":";
        if (graph.isCyclicComponent(c)) names[c] += "C";
        if (!graph.isStratifiedComponent(c)) names[c] += "N";
        if (graph.isDisjunctiveComponent(c)) names[c] += "D";
        if (graph.isHCFComponent(c)) names[c] += "H";
        if (graph.isStronglyHCFComponent(c)) names[c] += "S";
    }
    return names;
}

struct PropertyCase {
    char const* name;
    char const* declared;
    std::vector<char const*> rules;
    unsigned long flags;
    bool ground;  // a graph over ground atoms rather than predicates
    std::vector<std::string> components;
    bool cyclic, hcf, stronglyHcf;  // whole-graph answers
};

}  // namespace

TEST(ComponentProperties, SmallPrograms) {
    std::vector<PropertyCase> cases = {
        {"negated own head", "p", {"p :- not p"}, 0x1, false, {"p:CNH"}, true, true, false},
        {"positive cycle", "a b", {"a :- b", "b :- a"}, 0x1, false, {"a,b:CHS"}, true, true, true},
        {"self-dependent rule, no head-head edge inside", "a", {"a :- a"}, 0x1, false, {"a:CH"}, true, true, false},
        // one predicate: the head-head edge lies inside, but nothing is cyclic
        {"disjunctive single predicate", "", {"p(1) v p(2)"}, 0x1, false, {"p:DHS"}, false, true, true},
        {"disjunctive fact apart", "a b", {"a v b"}, 0x1, false, {"b:HS", "a:HS"}, false, true, true},
        {"disjunctive fact joined by bit 4", "a b", {"a v b"}, 0x11, false, {"a,b:CD"}, true, false, false},
        {"head cycle",
         "a b c",
         {"a v b :- c", "a :- b", "b :- a"},
         0x1,
         false,
         {"c:HS", "a,b:CD"},
         true,
         false,
         false},
        // a and c share the head without standing next to each other in it
        {"head cycle through distant head atoms", "a b c", {"a v b v c", "a :- c", "c :- a"}, 0x1, false,
         {"b:HS", "a,c:CD"}, true, false, false},
        {"disjunction leaving the cycle", "a b c", {"a v b :- c", "c :- a"}, 0x1, false, {"a,c:CHS", "b:HS"}, true,
         true, true},
        {"unstratified negation joined by bit 4", "a b", {"a :- not b", "b :- not a"}, 0x11, false, {"a,b:CNHS"},
         true, true, true},
        {"stratified negation", "a b c", {"a :- not b", "b :- c"}, 0x11, false, {"c:HS", "b:HS", "a:HS"}, false,
         true, true},
        // every head atom of a self-dependent rule marks its component
        {"self-dependent disjunctive ground rule", "a b", {"a v b :- a"}, 0, true, {"a:CH", "b:CH"}, true, true,
         false},
        {"no rules", "", {}, 0x1, false, {}, false, true, true},
    };
    for (PropertyCase const& c : cases) {
        std::string prefix = std::string("cp_") + std::to_string(&c - cases.data()) + "_";
        Program program(prefix);
        program.declare(c.declared);
        for (char const* rule : c.rules) program.add(rule);
        auto check = [&](auto const& graph) {
            EXPECT_EQ(describe(graph, prefix), c.components) << c.name;
            EXPECT_EQ(graph.isCyclic(), c.cyclic) << c.name;
            EXPECT_EQ(graph.isHCF(), c.hcf) << c.name;
            EXPECT_EQ(graph.isStronglyHCF(), c.stronglyHcf) << c.name;
            // answered again from the cache
            EXPECT_EQ(graph.isHCF(), c.hcf) << c.name;
        };
        if (c.ground)
            check(DEPGRAPH<GATOM>(program.groundRules, program.groundConstraints, c.flags));
        else
            check(DEPGRAPH<ATOM>(program.rules, program.constraints, c.flags));
    }
}

// The driver's head-cycle test: at predicate level a rule p(X) :- p(Y) is a
// cycle, which the ground graph of its instances need not have.
TEST(ComponentProperties, PredicateLevelSeesCyclesTheGroundGraphLacks) {
    Program program("cpg_");
    program.add("p(1) v q :- p(2)");
    DEPGRAPH<ATOM> predicates(program.rules, program.constraints, 0x1);
    EXPECT_TRUE(predicates.isCyclic());
    EXPECT_TRUE(predicates.isHCF());  // p and q are apart
    EXPECT_FALSE(predicates.isStronglyHCF());
    DEPGRAPH<GATOM> ground(program.groundRules, program.groundConstraints, 0);
    EXPECT_FALSE(ground.isCyclic());
    EXPECT_TRUE(ground.isStronglyHCF());
}
