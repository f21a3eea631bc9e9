// The flat copies of the records' atoms: every part of every record, also
// empty parts and records without head or body, in the record's order.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "generator/record_literals.h"
#include "generator_fixture.h"

namespace {

// Copies a span of atom numbers into a vector so EXPECT_EQ can compare and print it.
std::vector<unsigned> listOf(std::span<std::uint32_t const> atoms) { return {atoms.begin(), atoms.end()}; }

TEST(RecordLiterals, RulePartsInRecordOrder) {
    GENERATOR_FIXTURE program("slices");
    // The fact f is kept as a record of its own, next to rules with a disjunctive head, with only
    // negative and with only positive body atoms, giving four records.
    program.program("a v b :- c, d, not e. f. g :- not h, not i. j v k :- l");
    unsigned a = program["a"], b = program["b"], c = program["c"], d = program["d"], e = program["e"];
    unsigned f = program["f"], g = program["g"], h = program["h"], i = program["i"];
    unsigned j = program["j"], k = program["k"], l = program["l"];
    RECORD_LITERALS atoms;
    atoms.build(program.rules);
    ASSERT_EQ(atoms.size(), 4u);
    struct PARTS {
        std::vector<unsigned> head, pos, neg, body;
    };
    // The body part lists the positive atoms and then the negative ones in written order, so for
    // the first record it is c, d followed by e.
    std::vector<PARTS> const expected{{{a, b}, {c, d}, {e}, {c, d, e}},
                                      {{f}, {}, {}, {}},
                                      {{g}, {}, {h, i}, {h, i}},
                                      {{j, k}, {l}, {}, {l}}};
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(listOf(atoms.head(r)), expected[r].head) << "rule " << r;
        EXPECT_EQ(listOf(atoms.posBody(r)), expected[r].pos) << "rule " << r;
        EXPECT_EQ(listOf(atoms.negBody(r)), expected[r].neg) << "rule " << r;
        EXPECT_EQ(listOf(atoms.body(r)), expected[r].body) << "rule " << r;
    }

    // A rebuild starts over.
    atoms.build({});
    EXPECT_EQ(atoms.size(), 0u);
}

TEST(RecordLiterals, ConstraintBodiesHaveNoHead) {
    GENERATOR_FIXTURE program("bodies");
    program.program(":- a, not b. :- not c. :- d, e");
    unsigned a = program["a"], b = program["b"], c = program["c"], d = program["d"], e = program["e"];
    RECORD_LITERALS atoms;
    EXPECT_EQ(atoms.size(), 0u);  // nothing built yet
    // Constraints have no head, so every head span built from them is empty while their bodies
    // keep their own order.
    atoms.buildBodies(program.constraints);
    ASSERT_EQ(atoms.size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_TRUE(atoms.head(c).empty());
    EXPECT_EQ(listOf(atoms.posBody(0)), (std::vector<unsigned>{a}));
    EXPECT_EQ(listOf(atoms.negBody(0)), (std::vector<unsigned>{b}));
    EXPECT_TRUE(atoms.posBody(1).empty());
    EXPECT_EQ(listOf(atoms.negBody(1)), (std::vector<unsigned>{c}));
    EXPECT_EQ(listOf(atoms.posBody(2)), (std::vector<unsigned>{d, e}));
    EXPECT_TRUE(atoms.negBody(2).empty());
}

}  // namespace
