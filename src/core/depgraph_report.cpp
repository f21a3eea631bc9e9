/*
 * Writes the text report of dependency graphs. `debug` prints one graph's properties, its nodes, a
 * count matrix of its adjacency lists, and then each component. `testDEPGRAPH` builds four graphs
 * and prints each one under a heading. Overloads pick the printing for each atom kind, so one
 * template body serves both graphs.
 */
#include "core/depgraph_report.h"

#include <ostream>
#include <type_traits>

#include "core/dependency_graph.h"

namespace {

// Atoms print as the atom printer writes them; ground atoms as the ground
// literal printer does, which honours "-satlike".
void printAtom(std::ostream& out, ATOM const& atom) { out << atom; }
// The ground atom is wrapped in a positive literal so that the literal printer decides its form;
// with "-satlike" an ordinary ground atom prints as its number.
void printAtom(std::ostream& out, GATOM atom) { out << TLITERAL<GATOM>(atom, false); }

// The predicate name of node `id`: the node is a predicate in a graph over
// atoms, and has the predicate of its stored atom in a ground graph.
char const* predicateName(DEPGRAPH<ATOM> const&, unsigned id) {
    // The graph is not needed here because the node id is the predicate index itself; an id past
    // the predicate table prints as an empty name.
    return id < ATOM::Predicates.size() ? ATOM::Predicates.getName(id) : "";
}
char const* predicateName(DEPGRAPH<GATOM> const& graph, unsigned id) {
    GATOM const* node = graph.getNode(id);
    // An empty slot, or a number beyond the ground-atom table, prints an empty name instead of
    // being looked up.
    return node && node->index < GATOM::count() ? node->getAtom().getName() : "";
}

template <class LITERALS>
void printLiterals(std::ostream& out, LITERALS const& literals) {
    bool first = true;
    for (auto const& literal : literals) {
        if (!first) out << ", ";
        first = false;
        if (literal.negative) out << "not ";
        printAtom(out, literal.atom);
    }
}

char const* truth(bool value) { return value ? "true" : "false"; }

}  // namespace

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::debug(std::ostream& out) const {
    unsigned nodeCount = getNodeCount();
    unsigned componentCount = getComponentCount();
    out << "DEPGRAPH: (" << nodeCount << " atoms, " << componentCount << " components)\n";
    // A graph built with DEPGRAPH_ALL_DEPENDENCIES skips these whole-graph lines and shows
    // stratification and disjunction per component instead.
    if (!allDependencies) {
        out << "DEPGRAPH::isCyclic() : " << truth(isCyclic()) << '\n';
        out << "DEPGRAPH::isHCF() : " << truth(isHCF()) << '\n';
        out << "DEPGRAPH::isStronglyHCF() : " << truth(isStronglyHCF()) << '\n';
    }
    out << '\n';

    for (unsigned id = 0; id < nodeCount; ++id)
        if (nodes[id]) {
            printAtom(out, *nodes[id]);
            out << ' ';
        }
    out << '\n';

    // How often each slot occurs in each slot's list; the row is counted in
    // a scratch array and cleared again through the same list.
    std::vector<unsigned> occurrences(nodeCount, 0);
    // Duplicates are kept, so successors 2, 2, 5 of row j print 2 in column 2, 1 in column 5 and 0
    // elsewhere.
    for (unsigned j = 0; j < nodeCount; ++j) {
        for (unsigned k : adjacency.successors(j)) ++occurrences[k];
        for (unsigned k = 0; k < nodeCount; ++k) out << occurrences[k] << ' ';
        out << '\n';
        for (unsigned k : adjacency.successors(j)) occurrences[k] = 0;
    }
    out << '\n';

    for (unsigned c = 0; c < componentCount; ++c) {
        // Components are numbered from 1, and the widening keeps c + 1 from wrapping.
        out << "COMPONENT " << static_cast<unsigned long>(c) + 1 << ':';
        if (allDependencies) {
            out << (isStratifiedComponent(c) ? "  stratified" : "  not stratified");
            out << (isDisjunctiveComponent(c) ? "  disjunctive" : "  not disjunctive");
        } else {
            out << (isHCFComponent(c) ? "  hcf" : "  not hcf");
            out << (isStronglyHCFComponent(c) ? "  strongly hcf" : "  not strongly hcf");
            out << (isCyclicComponent(c) ? "  cyclic" : "  acyclic");
        }
        out << '\n';

        out << "   { ";
        bool first = true;
        for (unsigned id : getComponentMembers(c)) {
            if (!first) out << " , ";
            first = false;
            // At predicate level a member prints by its predicate name, not by the first atom met
            // for it.
            if (predicateLevel)
                out << predicateName(*this, id);
            else
                printAtom(out, *nodes[id]);
        }
        out << " }\n";

        for (RULE const* rule : subprograms[c]) {
            out << "   ";
            bool firstHead = true;
            for (K const& atom : *rule->head) {
                if (!firstHead) out << " v ";
                firstHead = false;
                printAtom(out, atom);
            }
            // A rule with no body, or an empty one, prints as a fact, e.g. "a v b.".
            if (rule->body && !rule->body->empty()) {
                out << " :- ";
                printLiterals(out, *rule->body);
            }
            out << ".\n";
        }
        for (CONSTRAINT const& constraint : componentConstraints[c]) {
            out << "   :- ";
            printLiterals(out, constraint.body);
            out << ".\n";
        }
    }
}

// These instantiations match the header's extern declarations, so `debug` is compiled here once
// per atom kind.
template void DEPGRAPH<ATOM>::debug(std::ostream&) const;
template void DEPGRAPH<GATOM>::debug(std::ostream&) const;

void testDEPGRAPH(std::vector<TRULE<ATOM, TLITERAL<ATOM>>> const& rules,
                  std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const& constraints,
                  std::vector<TRULE<GATOM, TLITERAL<GATOM>>> const& groundRules,
                  std::vector<TCONSTRAINT<TLITERAL<GATOM>>> const& groundConstraints, std::ostream& out) {
    // By the header's bits, 0x11 is predicate level with all dependencies, 0x10001 is predicate
    // level with the special ordering, 0x10 is all dependencies over ground atoms, and 0 is the
    // plain ground graph.
    DEPGRAPH<ATOM> withNegation(rules, constraints, 0x11);
    DEPGRAPH<ATOM> ordered(rules, constraints, 0x10001);
    DEPGRAPH<GATOM> groundWithNegation(groundRules, groundConstraints, 0x10);
    DEPGRAPH<GATOM> ground(groundRules, groundConstraints, 0);

    out << "The nonground DG without negation and disjunction uses Velka's ordering.\n";
    auto section = [&out](char const* graph, char const* which, auto const& dg) {
        out << graph << ' ' << which << " negations and disjunctions:\n\n";
        dg.debug(out);
        out << "\n\n";
    };
    section("DG", "with", withNegation);
    section("DG", "without", ordered);
    section("GDG", "with", groundWithNegation);
    section("GDG", "without", ground);
}
