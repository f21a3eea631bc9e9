// kaldro-b's argument choices: the index argument with the most distinct
// values among the bound ones, the cell's lookup argument whose count lies
// closest to the relation's size, and the indices a body prepares.
#include "grounder/ordered_body.h"
#include "grounder/selectivity_dictionary.h"
#include "grounder/index_type.h"
#include "../unit/grounding_fixture.h"

namespace grounding_test {

class ArgumentChoice : public GroundingTest {
protected:
    // The grounder's tables after `init` on the parsed program, with
    // every variable unbound.
    void Prepare(std::string const& program) {
        PrepareGrounder(program);
        if (HasFatalFailure()) return;
        for (TERM& slot : grounder->substitution) slot = TERM::nullConst();
    }

    // The body literal at `position` of the rule at `rule` of IDB.
    static NG_LITERAL const& Literal(std::size_t rule, std::size_t position) { return (*IDB[rule].body)[position]; }

    // Binds the variables of `literal`'s arguments flagged in `bind` to 1.
    void Bind(NG_LITERAL const& literal, std::vector<bool> const& bind) {
        for (std::size_t i = 0; i < bind.size(); ++i)
            if (bind[i]) grounder->substitution[literal.atom.getParam(static_cast<unsigned>(i)).index] = TERM::integer(1);
    }

    // A cell's lookup argument for `literal` under the current substitution.
    int CellChoice(NG_LITERAL const& literal, unsigned size, bool notComplete) {
        cell c;
        c.initializeStatus(literal, grounder->substitution);
        return c.chooseParameter(literal.atom, size, notComplete, nullptr);
    }
};

// Distinct values of vb1(X,Y,Z) over its facts: X 2, Y 3, Z 2.
constexpr char const* kFacts = "vb1(1,a,x). vb1(1,b,y). vb1(2,c,y).\n";

TEST_F(ArgumentChoice, IndexGoesOnTheBoundArgumentWithMostValuesFirstOfEqual) {
    Prepare(std::string(kFacts) + "h1(X,Y,Z) :- vb1(X,Y,Z).\n");
    ATOM const& atom = Literal(0, 0).atom;
    unsigned x = atom.getParam(0).index, y = atom.getParam(1).index, z = atom.getParam(2).index;
    std::vector<bool> bound(SubstitutionSize, false);
    bound[x] = bound[y] = true;
    EXPECT_EQ(grounder->chooseParameter(atom, bound, 3, false), 1);
    EXPECT_TRUE(bound[z]);  // every variable counts as bound afterwards

    std::vector<bool> xz(SubstitutionSize, false);
    xz[x] = xz[z] = true;
    EXPECT_EQ(grounder->chooseParameter(atom, xz, 3, false), 0);  // 2 and 2: the first stays

    std::vector<bool> none(SubstitutionSize, false);
    EXPECT_EQ(grounder->chooseParameter(atom, none, 3, false), -1);
    EXPECT_TRUE(none[x] && none[y] && none[z]);
}

TEST_F(ArgumentChoice, CellLooksUpTheBoundArgumentWhoseCountIsClosestToTheSize) {
    Prepare(std::string(kFacts) + "h2(X,Y,Z) :- vb1(X,Y,Z).\n");
    NG_LITERAL const& literal = Literal(0, 0);
    Bind(literal, {true, true, false});
    EXPECT_EQ(CellChoice(literal, 3, false), 1);  // |2-3| = 1, |3-3| = 0
    // The cell over an aggregate's auxiliary atom asks with size 0 and so
    // takes the fewest values.
    EXPECT_EQ(CellChoice(literal, 0, false), 0);
    EXPECT_EQ(CellChoice(literal, 10, false), 1);
}

TEST_F(ArgumentChoice, CellWithoutBoundArgumentScans) {
    Prepare(std::string(kFacts) + "h3(X,Y,Z) :- vb1(X,Y,Z).\n");
    EXPECT_EQ(CellChoice(Literal(0, 0), 3, false), -1);
}

TEST_F(ArgumentChoice, ConstantsAreCandidatesWithTheValuesTheirEntryGot) {
    // Asked first by vb4(X,a,Z), the constant position is not counted and
    // keeps 0; a later literal of the same predicate reads the same entry.
    Prepare("vb4(1,a,x). vb4(2,a,y). vb4(3,b,y).\nh4(X,Z) :- vb4(X,a,Z).\nh4b(X,Y,Z) :- vb4(X,Y,Z).\n");
    NG_LITERAL const& withConstant = Literal(0, 0);
    EXPECT_EQ(CellChoice(withConstant, 3, false), 1);  // the only candidate
    EXPECT_DOUBLE_EQ(dictionary->distinctValues(withConstant.atom.getPredicate(), 1), 0.0);
    EXPECT_DOUBLE_EQ(dictionary->distinctValues(withConstant.atom.getPredicate(), 0), 3.0);
    NG_LITERAL const& plain = Literal(1, 0);
    Bind(plain, {true, true, false});
    EXPECT_EQ(CellChoice(plain, 3, true), 0);  // cached entry: 3 at 0, 0 at 1
}

TEST_F(ArgumentChoice, EstimatedEntryHasEqualValuesSoTheFirstCandidateWins) {
    Prepare(std::string(kFacts) + "h5(X,Y,Z) :- vb1(X,Y,Z).\n");
    NG_LITERAL const& literal = Literal(0, 0);
    Bind(literal, {false, true, true});
    EXPECT_EQ(CellChoice(literal, 8, true), 1);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(dictionary->distinctValues(literal.atom.getPredicate(), i), 2.0, 1e-9);  // 8^(1/3)
}

TEST_F(ArgumentChoice, BodyPreparesItsIndexOnTheMostSelectiveBoundArgument) {
    OptionGroundingReorder = 0;
    Prepare(std::string(kFacts) + "k6(1,a). k6(2,c).\nh6(X,Y,Z) :- k6(X,Y), vb1(X,Y,Z).\n");
    OrderedBody body(*IDB[0].body, grounder->sizeInI.get(), nullptr, grounder->complete.get(),
                     grounder->certain.get(), true, 1, grounder->Delta.get());
    grounder->computeIndicesOnDemand(body);
    unsigned k = Literal(0, 0).atom.getPredicate();
    unsigned p = Literal(0, 1).atom.getPredicate();
    // Nothing is bound before k6: no index, but its variables count as bound.
    EXPECT_EQ(grounder->indexOf(k), nullptr);
    ASSERT_NE(grounder->indexOf(p), nullptr);
    EXPECT_FALSE(grounder->indexBuilt[p][0]);
    EXPECT_TRUE(grounder->indexBuilt[p][1]);
    EXPECT_FALSE(grounder->indexBuilt[p][2]);
}

TEST_F(ArgumentChoice, CellUsesAnIndexOnlyOnItsOwnArgument) {
    OptionGroundingReorder = 0;
    Prepare(std::string(kFacts) + "k7(1,a). k7(2,c).\nh7(X,Y,Z) :- k7(X,Y), vb1(X,Y,Z).\nh7b(X) :- vb1(X,c,y).\n");
    OrderedBody body(*IDB[0].body, grounder->sizeInI.get(), nullptr, grounder->complete.get(),
                     grounder->certain.get(), true, 1, grounder->Delta.get());
    grounder->computeIndicesOnDemand(body);
    NG_LITERAL const& literal = Literal(0, 1);
    INDEX_TYPE* index = grounder->indexOf(literal.atom.getPredicate());
    Bind(literal, {true, true, false});
    cell indexed(literal, grounder->substitution, nullptr, rI, index);
    EXPECT_EQ(indexed.idxPar, 1);
    EXPECT_TRUE(indexed.useIndex);

    // Bound on X only: the lookup argument has no table, so the cell walks
    // every fact and still meets the matching one.
    for (TERM& slot : grounder->substitution) slot = TERM::nullConst();
    Bind(literal, {true, false, false});
    cell scanning(literal, grounder->substitution, nullptr, rI, index);
    EXPECT_EQ(scanning.idxPar, 0);
    EXPECT_FALSE(scanning.useIndex);
    int matches = 0;
    while (grounder->Match(literal, scanning, grounder->substitution)) {
        ++matches;
        grounder->Restore(literal, scanning.argStatus, grounder->substitution);
    }
    EXPECT_EQ(matches, 2);  // vb1(1,a,x), vb1(1,b,y)
}

}  // namespace grounding_test
