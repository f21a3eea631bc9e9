// The work of the search as programs grow, counted rather than timed: the
// lookaheads actually run (those performed, less those whose stored result
// was handed out again) at sizes n, 2n and 4n of scaling families. A
// change can leave every printed answer and counter as it was and still
// repeat work that used to be saved; here that shows as growth beyond the
// family's bound. The bounds sit between the growth the search has now
// and the next power of the size, so that a family turning quadratic or
// cubic fails while ordinary changes of the heuristic's path do not.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generator_fixture.h"

namespace {

// The work of one search that stops at the first answer set.
struct Work {
    std::uint64_t run = 0;  // lookaheads run
    unsigned choicePoints = 0;
};

// `weak` adds the weak constraints, if any.
Work searchWork(std::string const& prefix, std::string const& text,
                std::function<void(GENERATOR_FIXTURE&)> const& weak) {
    GENERATOR_FIXTURE program(prefix);
    program.program(text);
    if (weak) weak(program);
    auto stop = [](MODEL_GENERATOR*, INTERPRET const*, GINTERPRET const*) { return false; };
    auto generator = program.generator(MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK, stop);
    generator->run();
    EXPECT_GT(generator->answerSetsComputed, 0u) << prefix << " has an answer set";
    return {generator->lookaheads - generator->lookaheadReuse.reused(), generator->choicePoints};
}

// Statements joined into one fixture text.
struct Text {
    std::ostringstream out;
    bool first = true;
    template <class... Parts>
    void add(Parts const&... parts) {
        if (!first) out << ". ";
        first = false;
        (out << ... << parts);
    }
    std::string str() const { return out.str(); }
};

// a(X) :- #int(X), not b(X).  b(X) :- #int(X), not a(X).
// c(Y) :- c(X), #succ(X,Y), a(Y).  c(0).   as grounded: each lookahead that
// makes a(j) false loses the support of every c(k), k >= j.
std::string evenOddChain(unsigned n) {
    Text t;
    for (unsigned x = 0; x <= n; ++x) t.add("a(", x, ") :- not b(", x, ')'), t.add("b(", x, ") :- not a(", x, ')');
    t.add("c(1) :- a(1)");
    for (unsigned y = 2; y <= n; ++y) t.add("c(", y, ") :- c(", y - 1, "), a(", y, ')');
    return t.str();
}

// Three colours, 2n random edges.
std::string colouring(unsigned n) {
    Text t;
    std::mt19937 random(7);
    for (unsigned x = 1; x <= n; ++x) t.add("r(", x, ") v g(", x, ") v b(", x, ')');
    for (unsigned e = 0; e < 2 * n; ++e) {
        unsigned x = random() % n + 1, y = random() % n + 1;
        if (x == y) continue;
        for (char c : {'r', 'g', 'b'}) t.add(":- ", c, '(', x, "), ", c, '(', y, ')');
    }
    return t.str();
}

// Reachability along a chain whose links, each guessed, lead both ways (a
// positive cycle per link, so the unfounded-set check runs), no two
// neighbouring links both missing.
std::string closureChain(unsigned n) {
    Text t;
    t.add("r(1)");
    for (unsigned x = 1; x < n; ++x) {
        t.add("in(", x, ") v out(", x, ')');
        t.add("r(", x + 1, ") :- r(", x, "), in(", x, ')');
        t.add("r(", x, ") :- r(", x + 1, "), in(", x, ')');
        if (x > 1) t.add(":- out(", x - 1, "), out(", x, ')');
    }
    return t.str();
}

// Three clauses per variable, each with a literal true under a hidden
// assignment, so that every instance has an answer set.
std::string plantedSat(unsigned n) {
    Text t;
    std::mt19937 random(13);
    std::vector<bool> hidden(n + 1);
    for (unsigned v = 1; v <= n; ++v) hidden[v] = random() % 2, t.add("t(", v, ") v f(", v, ')');
    for (unsigned c = 0; c < 3 * n;) {
        unsigned v[3];
        bool positive[3], satisfied = false;
        for (int k = 0; k < 3; ++k) {
            v[k] = random() % n + 1;
            positive[k] = random() % 2;
            satisfied = satisfied || positive[k] == hidden[v[k]];
        }
        if (!satisfied) continue;
        // The clause as a constraint: each literal false.
        auto literal = [&](int k) { return std::string(1, positive[k] ? 'f' : 't') + '(' + std::to_string(v[k]) + ')'; };
        t.add(":- ", literal(0), ", ", literal(1), ", ", literal(2));
        ++c;
    }
    return t.str();
}

// A path of n nodes coloured with three colours, one of them priced (the
// weak constraints are added by the test): the optimum avoids it, and
// proving that it does is cheap. Weak constraints keep the store off, so
// every lookahead runs: their number grows with the square of the size.
std::string pricedPath(unsigned n) {
    Text t;
    for (unsigned x = 1; x <= n; ++x) t.add("r(", x, ") v g(", x, ") v b(", x, ')');
    for (unsigned x = 1; x < n; ++x)
        for (char c : {'r', 'g', 'b'}) t.add(":- ", c, '(', x, "), ", c, '(', x + 1, ')');
    return t.str();
}

struct Family {
    char const* name;
    std::function<std::string(unsigned)> program;
    unsigned n;
    double bound;  // the most the work may grow from one size to the double
    bool priced = false;
};

// Failure messages name the family rather than dump its bytes.
void PrintTo(Family const& family, std::ostream* out) { *out << family.name; }

class SearchWork : public testing::TestWithParam<Family> {};

TEST_P(SearchWork, GrowsWithinItsBound) {
#if !KALDRO_LOOKAHEAD_REUSE
    GTEST_SKIP() << "built without lookahead reuse";
#endif
    Family const& family = GetParam();
    std::vector<Work> work;
    for (unsigned size : {family.n, 2 * family.n, 4 * family.n}) {
        std::string prefix = std::string(family.name) + std::to_string(size);
        std::function<void(GENERATOR_FIXTURE&)> prices;
        if (family.priced)
            prices = [size](GENERATOR_FIXTURE& p) {
                for (unsigned x = 1; x <= size; ++x) p.weak("b(" + std::to_string(x) + ')', 1000, 1);
            };
        work.push_back(searchWork(prefix, family.program(size), prices));
    }
    std::ostringstream seen;
    for (Work const& w : work) seen << ' ' << w.run << " (" << w.choicePoints << " choices)";
    for (std::size_t k = 1; k < work.size(); ++k)
        EXPECT_LE(static_cast<double>(work[k].run), family.bound * static_cast<double>(work[k - 1].run))
            << family.name << " lookaheads run at n, 2n, 4n:" << seen.str();
}

INSTANTIATE_TEST_SUITE_P(Families, SearchWork,
                         testing::Values(Family{"evenodd", evenOddChain, 200, 2.5},
                                         Family{"colouring", colouring, 200, 3.2},
                                         Family{"closure", closureChain, 200, 2.5},
                                         Family{"sat", plantedSat, 50, 3.5},
                                         Family{"priced", pricedPath, 50, 4.5, true}),
                         [](testing::TestParamInfo<Family> const& info) { return info.param.name; });

}  // namespace
