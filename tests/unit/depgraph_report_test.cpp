/*
 * Checks the text that DEPGRAPH's debug() writes for a small program and for an empty one. That
 * text is a header with the atom and component counts, then property lines that appear only for
 * some constructor flag values, then a row of atom names and a matrix of arc counts. It ends with
 * each component's properties, members and rules. headCycle() builds the program, report()
 * captures debug() into a string, and countRows() rebuilds the matrix rows, including the all-zero
 * slots of atoms before x.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/dependency_graph.h"
#include "core/depgraph_report.h"
#include "core/options.h"
#include "dependency_graph_fixture.h"

using dgtest::Program;

namespace {

// The adjacency-count rows of a report whose nodes occupy the slots from
// `first` on: the rows of the empty slots before them are all zeros, and
// every row starts with one zero per empty slot.
std::string countRows(unsigned first, std::initializer_list<std::vector<unsigned>> rows) {
    // The matrix is square over every slot up to z. For example, first = 2 with three rows gives
    // width 5: two rows of five "0 " entries, then each given row after two leading "0 " entries.
    // Every entry keeps its trailing space, as the report prints it.
    unsigned width = first + static_cast<unsigned>(rows.size());
    std::string text;
    for (unsigned j = 0; j < first; ++j) {
        for (unsigned k = 0; k < width; ++k) text += "0 ";
        text += "\n";
    }
    for (std::vector<unsigned> const& row : rows) {
        for (unsigned k = 0; k < first; ++k) text += "0 ";
        for (unsigned count : row) text += std::to_string(count) + " ";
        text += "\n";
    }
    return text;
}

// Templated so the same capture serves DEPGRAPH<ATOM> and DEPGRAPH<GATOM>.
template <class GRAPH>
std::string report(GRAPH const& graph) {
    std::ostringstream out;
    graph.debug(out);
    return out.str();
}

// x and y form a head cycle that z feeds; the constraint goes with {x,y}.
Program headCycle() {
    // The expected texts assume that x, y and z take consecutive slots, so the atom count is the
    // slot of x plus 3.
    Program program("dgr_");
    program.declare("x y z");
    program.add("x v y :- z").add("x :- y").add("y :- x, not z").add(":- x, not z");
    return program;
}

// The end of both reports of headCycle() over predicates.
std::string const cycleMembersAndRules =
    "   { dgr_x , dgr_y }\n"
    "   dgr_x v dgr_y :- dgr_z.\n"
    "   dgr_x :- dgr_y.\n"
    "   dgr_y :- dgr_x, not dgr_z.\n"
    "   :- dgr_x, not dgr_z.\n";

}  // namespace

TEST(DependencyGraphReport, PredicateGraphWithProperties) {
    Program program = headCycle();
    // Slots below x belong to atoms outside this program; they are counted as atoms and show up as
    // zero rows.
    unsigned first = program.id("x");
    DEPGRAPH<ATOM> graph(program.rules, program.constraints, 0x1);
    EXPECT_EQ(report(graph),
              "DEPGRAPH: (" + std::to_string(first + 3) + " atoms, 2 components)\n"
              "DEPGRAPH::isCyclic() : true\n"
              "DEPGRAPH::isHCF() : false\n"
              "DEPGRAPH::isStronglyHCF() : false\n"
              "\n"
              "dgr_x dgr_y dgr_z \n" +
                  countRows(first, {{0, 1, 0}, {1, 0, 0}, {1, 1, 0}}) +
                  "\n"
                  "COMPONENT 1:  hcf  strongly hcf  acyclic\n"
                  "   { dgr_z }\n"
                  "COMPONENT 2:  not hcf  not strongly hcf  cyclic\n" +
                  cycleMembersAndRules);
}

// With all dependencies in the lists: head-head arcs both ways and the
// negative arc z -> y count, and components state stratified/disjunctive.
TEST(DependencyGraphReport, PredicateGraphWithAllDependencies) {
    Program program = headCycle();
    unsigned first = program.id("x");
    DEPGRAPH<ATOM> graph(program.rules, program.constraints, 0x11);
    // The extra arcs of this mode change the counts. Row x reaches 2 toward y (x from y's body
    // plus the head-head arc), and row y likewise reaches 2 toward x. Row z reaches 2 toward y
    // because the negative body literal "not z" now counts beside the positive arc from the
    // disjunctive rule.
    EXPECT_EQ(report(graph),
              "DEPGRAPH: (" + std::to_string(first + 3) + " atoms, 2 components)\n"
              "\n"
              "dgr_x dgr_y dgr_z \n" +
                  countRows(first, {{0, 2, 0}, {2, 0, 0}, {1, 2, 0}}) +
                  "\n"
                  "COMPONENT 1:  stratified  not disjunctive\n"
                  "   { dgr_z }\n"
                  "COMPONENT 2:  stratified  disjunctive\n" +
                  cycleMembersAndRules);
}

// Ground atoms print as their numbers with "-satlike".
TEST(DependencyGraphReport, GroundGraphHonoursSatlike) {
    Program program = headCycle();
    // The ground atoms of x, y and z are taken as consecutive indexes, so y and z are x + 1 and x
    // + 2.
    unsigned x = program.ground("x").index;
    std::string X = std::to_string(x), Y = std::to_string(x + 1), Z = std::to_string(x + 2);
    DEPGRAPH<GATOM> graph(program.groundRules, program.groundConstraints, 0);
    // The global flag is restored before the check, so a failing comparison does not leave it set
    // for later tests.
    bool saved = OptionPrintSATlike;
    OptionPrintSATlike = true;
    std::string text = report(graph);
    OptionPrintSATlike = saved;
    EXPECT_EQ(text, "DEPGRAPH: (" + std::to_string(x + 3) + " atoms, 2 components)\n"
                    "DEPGRAPH::isCyclic() : true\n"
                    "DEPGRAPH::isHCF() : false\n"
                    "DEPGRAPH::isStronglyHCF() : false\n"
                    "\n" +
                        X + " " + Y + " " + Z + " \n" + countRows(x, {{0, 1, 0}, {1, 0, 0}, {1, 1, 0}}) +
                        "\n"
                        "COMPONENT 1:  hcf  strongly hcf  acyclic\n"
                        "   { " + Z + " }\n"
                        "COMPONENT 2:  not hcf  not strongly hcf  cyclic\n"
                        "   { " + X + " , " + Y + " }\n"
                        "   " + X + " v " + Y + " :- " + Z + ".\n"
                        "   " + X + " :- " + Y + ".\n"
                        "   " + Y + " :- " + X + ", not " + Z + ".\n"
                        "   :- " + X + ", not " + Z + ".\n");
}

TEST(DependencyGraphReport, FourGraphsOfAProgramWithoutRules) {
    std::ostringstream out;
    testDEPGRAPH({}, {}, {}, {}, out);
    // Every section is empty: a blank line follows the header, the name row is an empty line, no
    // matrix rows appear, and a blank line follows the matrix.
    std::string withAll = "DEPGRAPH: (0 atoms, 0 components)\n\n\n\n";
    // An empty graph reports no cycle and counts as hcf and strongly hcf.
    std::string without =
        "DEPGRAPH: (0 atoms, 0 components)\n"
        "DEPGRAPH::isCyclic() : false\n"
        "DEPGRAPH::isHCF() : true\n"
        "DEPGRAPH::isStronglyHCF() : true\n"
        "\n\n\n";
    // The four reports appear in a fixed order: nonground with all dependencies, nonground
    // without, ground with, ground without. Each is followed by two blank lines.
    EXPECT_EQ(out.str(), "The nonground DG without negation and disjunction uses Velka's ordering.\n"
                         "DG with negations and disjunctions:\n\n" +
                             withAll + "\n\n" + "DG without negations and disjunctions:\n\n" + without + "\n\n" +
                             "GDG with negations and disjunctions:\n\n" + withAll + "\n\n" +
                             "GDG without negations and disjunctions:\n\n" + without + "\n\n");
}
