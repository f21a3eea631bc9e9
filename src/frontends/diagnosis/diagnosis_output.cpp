#include "frontends/diagnosis/diagnosis_output.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "core/internal_error.h"
#include "core/options.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/diagnosis/diagnosis_statements.h"

namespace {

// The hypothesis an atom _sol(i) stands for, printed as it was read.
void printHypothesis(std::ostream& out, ATOM const& sol) {
    unsigned long const number = std::strtoul(sol.getParam(0).text(), nullptr, 10);
    if (number == 0 || number > diagH.size()) InternalError("diagnosis hypothesis number");
    out << ' ' << diagH[number - 1].atom;
}

}  // namespace

bool DiagCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model) {
    // A model traced ("-wctrace") before the optimum is known is no
    // diagnosis: the optimum is handed over on its own.
    if (generator && !generator->acceptEqualCost) return true;
    std::ostream& out = std::cout;
    out << "Diagnosis:";
    auto const [sol, known] = ATOM::Predicates.find(SOL);
    if (known && interpretation)
        for (ATOM const& atom : interpretation->positive[sol]) printHypothesis(out, atom);
    if (known && model) {
        unsigned const atoms = std::min<unsigned>(GATOMSET::SIZE, static_cast<unsigned>(model->values.size()));
        for (unsigned a = 0; a < atoms; ++a)
            if (model->isTrue(GATOM(a)) && GATOM(a).getAtom().getPredicate() == sol)
                printHypothesis(out, GATOM(a).getAtom());
    }
    out << '\n';
    if (!OptionSilent) out << '\n';
    if (!generator) return true;
    if (++generator->answerSetsPrinted == 1) generator->firstModelTimer.stop();
    if (generator->modelsWanted != 0 && generator->answerSetsPrinted == generator->modelsWanted)
        generator->state = 1;
    return true;
}
