// "-det" and "-wf": what follows without any choice, printed instead of
// searching.
#include <iostream>

#include "core/options.h"
#include "core/program.h"
#include "generator/model_generator.h"
#include "generator/printable_atoms.h"

namespace {

// The atoms of `I` with a value that `wanted` accepts and that pass the
// printing test, ", " between them, each text once in the answer `texts`
// prints; with "-satlike" an ordinary atom prints as its number.
template <class WANTED>
bool printGroundAtoms(std::ostream& out, GINTERPRET const& I, PRINTED_ATOMS& texts, bool separatorDue,
                      WANTED wanted) {
    unsigned atoms = std::min<std::size_t>(I.values.size(), GATOM::count());
    for (unsigned a = 0; a < atoms; ++a) {
        if (!wanted(a)) continue;
        ATOM const& atom = GATOM(a).getAtom();
        if (!isPrintableAtom(atom)) continue;
        bool number = OptionPrintSATlike && !atom.isAggregate();
        // With objects, atoms that differ in their object alone print alike.
        bool alike = ObjectsExist && !number;
        if (alike && !texts.firstInAnswer(a)) continue;
        if (separatorDue) out << ", ";
        separatorDue = true;
        if (number)
            out << a;
        else if (alike)
            out << *texts.groundText(a);
        else
            out << atom;
    }
    return separatorDue;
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
        // One answer for both lists: an atom that prints like a true one is
        // true, however many objects leave it undefined.
        PRINTED_ATOMS texts;
        texts.beginAnswer();
        std::cout << (wellFounded ? "True: {" : "{");
        bool separatorDue = false;
        if (OptionPrintFacts && facts) separatorDue = texts.print(std::cout, *facts, separatorDue, false);
        if (nonGroundInterpretation)
            separatorDue = texts.print(std::cout, nonGroundInterpretation->positive, separatorDue, false);
        printGroundAtoms(std::cout, I, texts, separatorDue,
                         [&](unsigned a) { return I.values[a] > TV_MUST_BE_TRUE + 1; });
        std::cout << "}\n";
        if (wellFounded) {
            // Undefined atoms that some rule could still derive.
            std::cout << "Undefined: {";
            printGroundAtoms(std::cout, I, texts, false,
                             [&](unsigned a) { return I.values[a] == TV_UNDEFINED && !headRules.empty(a); });
            std::cout << "}\n";
        }
    }
    done();
    generatorTimer.stop();
    firstModelTimer.stop();
}
