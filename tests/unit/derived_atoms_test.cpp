#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "grounder/derived_atoms.h"

namespace {

ATOM atomOf(char const* name, std::vector<TERM> const& args) {
    return ATOM(name, &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

}  // namespace

TEST(DerivedAtoms, OneProbeFindsOrPlacesTheAtom) {
    DERIVED_ATOMS table;
    ATOM stored = atomOf("derived_p", {TERM::constant("a"), TERM::integer(4)});
    ATOM probeAtom = atomOf("derived_p", {TERM::constant("a"), TERM::integer(4)});

    DERIVED_ATOMS::PROBE probe = table.probe(probeAtom);
    EXPECT_FALSE(probe.found());
    EXPECT_EQ(probe.record(), nullptr);
    DERIVED_ATOMS::RECORD& record = table.claim(probe, stored);
    record.positivePass = 3;
    EXPECT_EQ(record.atom(), &stored);

    DERIVED_ATOMS::PROBE again = table.probe(probeAtom);
    ASSERT_TRUE(again.found());
    EXPECT_EQ(again.slot->positivePass, 3u);
    // Claiming a found record keeps the copy it points to.
    ATOM other = probeAtom;
    EXPECT_EQ(table.claim(again, other).atom(), &stored);
    EXPECT_EQ(table.find(probeAtom), again.slot);
    EXPECT_EQ(table.find(atomOf("derived_p", {TERM::integer(4), TERM::constant("a")})), nullptr);
}

// Many atoms force the table to grow several times: every record must move
// with its passes, and atoms that differ only in argument kind, order,
// arity or predicate must stay apart.
TEST(DerivedAtoms, RecordsSurviveGrowth) {
    DERIVED_ATOMS table;
    std::deque<ATOM> stored;  // copies that never move
    for (int i = 0; i < 6000; ++i) {
        std::vector<TERM> args{TERM::integer(i), TERM::integer(i % 17)};
        if (i % 3 == 0) args.push_back(TERM::constant("derived_c" + std::to_string(i % 5)));
        stored.push_back(atomOf(i % 3 == 0 ? "derived_q" : "derived_r", args));
        DERIVED_ATOMS::RECORD& r = table.record(stored.back());
        r.positivePass = static_cast<std::uint32_t>(i);
        r.undefinedPass = static_cast<std::uint32_t>(i + 1);
    }
    for (int i = 0; i < 6000; ++i) {
        DERIVED_ATOMS::RECORD const* r = table.find(stored[static_cast<std::size_t>(i)]);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->atom(), &stored[static_cast<std::size_t>(i)]);
        EXPECT_EQ(r->positivePass, static_cast<std::uint32_t>(i));
        EXPECT_EQ(r->undefinedPass, static_cast<std::uint32_t>(i + 1));
    }
    EXPECT_EQ(table.find(atomOf("derived_r", {TERM::integer(1), TERM::integer(2)})), nullptr);
    EXPECT_EQ(table.find(atomOf("derived_r", {TERM::integer(2), TERM::integer(1)})), nullptr);
    EXPECT_EQ(table.find(atomOf("derived_s", {TERM::integer(1)})), nullptr);
    // A constant whose index equals an integer's index is another term.
    TERM constant = TERM::constant("derived_k");
    TERM sameIndex(TERM::INTEGER, constant.index);
    ATOM withConstant = atomOf("derived_t", {constant});
    table.record(withConstant);
    EXPECT_EQ(table.find(atomOf("derived_t", {sameIndex})), nullptr);
    EXPECT_NE(table.find(atomOf("derived_t", {constant})), nullptr);
}

// Past a few huge pages the table grows in steps of 1.5 and 4/3: records
// must survive tables whose size is not a power of two.
TEST(DerivedAtoms, RecordsSurviveGrowthBeyondDoubling) {
    DERIVED_ATOMS table;
    std::deque<ATOM> stored;
    unsigned predicate = atomOf("derived_big", {TERM::integer(0), TERM::integer(0)}).getPredicate();
    int const count = 450000;  // past 0.75 of 2^18 and of 1.5 * 2^18 slots
    for (int i = 0; i < count; ++i) {
        TERM args[2] = {TERM::integer(i % 1000), TERM::integer(i / 1000)};
        stored.emplace_back(predicate, args, 2u);
        table.record(stored.back()).positivePass = static_cast<std::uint32_t>(i);
    }
    for (int i = 0; i < count; ++i) {
        DERIVED_ATOMS::RECORD const* r = table.find(stored[static_cast<std::size_t>(i)]);
        ASSERT_NE(r, nullptr) << i;
        ASSERT_EQ(r->positivePass, static_cast<std::uint32_t>(i));
    }
    TERM absent[2] = {TERM::integer(1000), TERM::integer(0)};
    EXPECT_EQ(table.find(ATOM(predicate, absent, 2u)), nullptr);
}
