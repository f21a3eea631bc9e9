// Body ordering decisions and the selectivity estimates behind them.
#include <algorithm>
#include <cmath>

#include "grounder/ordered_body.h"
#include "grounder/selectivity_dictionary.h"
#include "grounding_fixture.h"

namespace grounding_test {

class BodyOrder : public GroundingTest {
protected:
    // The order of the body of the rule at `index` of IDB, as text.
    std::string Order(std::size_t index) {
        // Order builds an OrderedBody over the rule's body together with the grounder's sizeInI,
        // complete, certain and Delta tables. It then reads the chosen order back literal by
        // literal, so each test sees the ordering decision as text.
        OrderedBody body(*IDB[index].body, grounder->sizeInI.get(), nullptr, grounder->complete.get(),
                         grounder->certain.get(), true, 1, grounder->Delta.get());
        std::string text;
        // A separator goes before every literal but the first, so a body reads like "b20(_0),
        // c20(_0)".
        for (unsigned i = 0; i < body.literalCount(); ++i) text += (i ? ", " : "") + Text(body.literalAt(i));
        return text;
    }
};

TEST_F(BodyOrder, SizesSortPositiveLiteralsStablyWithOGo1) {
    OptionGroundingReorder = 1;
    PrepareGrounder("a20(1). a20(2). a20(3). a20(4). a20(5).\n"
            "b20(1). b20(2). c20(1). c20(2).\n"
            "d20(1). d20(2). d20(3). d20(4). d20(5). d20(6). d20(7). d20(8). d20(9).\n"
            "h20(X) :- a20(X), b20(X), c20(X), d20(X).\n");
    // b20 and c20 have two atoms each and keep their written order between them. They are followed
    // by a20 with five atoms and d20 with nine.
    EXPECT_EQ(Order(0), "b20(_0), c20(_0), a20(_0), d20(_0)");
}

TEST_F(BodyOrder, IsolatedLiteralGoesLast) {
    OptionGroundingReorder = 1;
    PrepareGrounder("a21(1). b21(1,2). c21(7).\n"
            "h21(X) :- c21(Z), a21(X), b21(X,Y).\n");
    // All three predicates have one atom, yet c21 shares no variable with the others and goes
    // last. Its variable keeps its number _1 from the rule.
    EXPECT_EQ(Order(0), "a21(_0), b21(_0,_2), c21(_1)");
}

TEST_F(BodyOrder, ComparisonFollowsItsBinders) {
    OptionGroundingReorder = 1;
    PrepareGrounder("q22(1). r22(2).\nt22 :- X < Y, q22(X), r22(Y).\n");
    // The comparison, written first, is moved after q22 and r22, which bind both of its variables.
    EXPECT_EQ(Order(0), "q22(_0), r22(_1), <(_0,_1)");
}

TEST_F(BodyOrder, ArithmeticStaysBeforeTheAggregateThatReadsItsVariable) {
    OptionGroundingReorder = 1;
    PrepareGrounder("h26(1). h26(2).\np26(V) :- #succ(U,V), 2 < #count{A : h26(A)} <= U.\n");
    // #succ comes first because it binds U (_1), which the aggregate's upper guard reads. The
    // strict lower guard 2 < appears over integers as 3 <=.
    EXPECT_EQ(Order(0), "#succ(_1,_0), 3 <= #count{_2 : h26(_2)} <= _1");
}

TEST_F(BodyOrder, BoundNegativeLiteralIsJoinedAsSoonAsItsVariablesAre) {
    PrepareGrounder("p23(1). p23(2). q23(1,1). q23(1,2). q23(2,1). q23(2,2).\n"
            "r23(1).\n"
            "h23(X,Y) :- p23(X), q23(X,Y), not r23(X).\n");
    std::string order = Order(0);
    // No reordering level is set here, so the fixture's own level applies. The negative literal is
    // placed right after p23 binds X, ahead of q23, which adds Y.
    EXPECT_EQ(order, "p23(_0), not r23(_0), q23(_0,_1)");
}

TEST_F(BodyOrder, CheapestLiteralFirstWithOGo2) {
    // s24 has many atoms but few distinct values of its shared variable.
    PrepareGrounder("big24(1,1). big24(1,2). big24(1,3). big24(1,4). big24(1,5). big24(1,6).\n"
            "small24(1). small24(2).\n"
            "h24(X,Y) :- big24(X,Y), small24(X).\n");
    EXPECT_EQ(Order(0), "small24(_0), big24(_0,_1)");
}

TEST_F(BodyOrder, SelectivityCountsDistinctValuesPerArgument) {
    PrepareGrounder("p25(a,1). p25(a,2). p25(b,2).\nh25(X) :- p25(X,Y).\nh25b(Y) :- p25(a,Y).\n");
    ATOM const& open = (*IDB[0].body)[0].atom;
    ATOM const& halfBound = (*IDB[1].body)[0].atom;
    // Argument 0 of p25 holds two distinct values (a, b) and argument 1 holds two (1, 2), out of
    // three atoms.
    EXPECT_EQ(dictionary->getSelectivity(open, false, 0, 3, nullptr), 2.0);
    EXPECT_EQ(dictionary->getSelectivity(open, false, 1, 3, nullptr), 2.0);
    dictionary->clear();
    // Counted with a constant in argument 0: that count stays 0 until reset.
    EXPECT_EQ(dictionary->getSelectivity(halfBound, false, 1, 3, nullptr), 2.0);
    EXPECT_EQ(dictionary->getSelectivity(open, false, 0, 3, nullptr), 0.0);
    dictionary->clear();
    // A predicate still being derived is estimated from its size.
    EXPECT_DOUBLE_EQ(dictionary->getSelectivity(open, true, 1, 9, nullptr), 3.0);
}

}  // namespace grounding_test
