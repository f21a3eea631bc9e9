// "-det" and "-wf": what follows without any choice, printed instead of
// searching.
#include <iostream>

#include "core/options.h"
#include "core/program.h"
#include "generator/model_generator.h"
#include "generator/printable_atoms.h"

namespace {

// The atoms of `I` with a value that `wanted` accepts and that pass the
// printing test, ", " between them; with "-satlike" an ordinary atom
// prints as its number.
template <class WANTED>
void printGroundAtoms(std::ostream& out, GINTERPRET const& I, bool separatorDue, WANTED wanted) {
    unsigned atoms = std::min<std::size_t>(I.values.size(), GATOM::count());
    for (unsigned a = 0; a < atoms; ++a) {
        if (!wanted(a)) continue;
        ATOM const& atom = GATOM(a).getAtom();
        if (!isPrintableAtom(atom)) continue;
        if (separatorDue) out << ", ";
        separatorDue = true;
        if (OptionPrintSATlike && !atom.isAggregate())
            out << a;
        else if (ObjectsExist)
            atom.printWithoutObjectID(out);  // as the facts beside them print
        else
            out << atom;
    }
}

}  // namespace

void MODEL_GENERATOR::detcons(bool wellFounded) {
    generatorTimer.start();
    firstModelTimer.start();
    wellFoundedMode = wellFounded;

    GINTERPRET I(levels);
    {
        initTimer.start();
        init(I);
        initTimer.stop();
    }
    wellFoundedTimer.start();
    bool consistent = ComputeWellFounded(I);
    wellFoundedTimer.stop();
    wellFoundedInconsistent = !consistent;

    if (consistent) {
        std::cout << (wellFounded ? "True: {" : "{");
        bool separatorDue = false;
        if (OptionPrintFacts && facts) separatorDue = facts->printCensored(std::cout, separatorDue);
        if (nonGroundInterpretation)
            separatorDue = nonGroundInterpretation->positive.printCensored(std::cout, separatorDue);
        printGroundAtoms(std::cout, I, separatorDue, [&](unsigned a) { return I.values[a] > TV_MUST_BE_TRUE + 1; });
        std::cout << "}\n";
        if (wellFounded) {
            // Undefined atoms that some rule could still derive.
            std::cout << "Undefined: {";
            printGroundAtoms(std::cout, I, false,
                             [&](unsigned a) { return I.values[a] == TV_UNDEFINED && !headRules.empty(a); });
            std::cout << "}\n";
        }
    }
    done();
    generatorTimer.stop();
    firstModelTimer.stop();
}
