// The planning front-end's hook after grounding and its callbacks.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "core/options.h"
#include "core/program.h"
#include "frontends/planning/mux_stratification.h"
#include "frontends/planning/plan_output.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/plan_text.h"
#include "frontends/planning/planning.h"
#include "frontends/planning/reserved_atoms.h"
#include "frontends/planning/secure_plans.h"
#include "generator/model_generator.h"

namespace {

// Asks `question` on standard output and reads one whole answer line: a
// long answer must not spill over into the next question. An answer is yes
// when it begins with "y"; the end of the input means no.
bool askYes(char const* question) {
    std::cout << '\n' << question << std::flush;
    int const first = std::getchar();
    for (int c = first; c != '\n' && c != EOF;) c = std::getchar();
    return first == 'y';
}

}  // namespace

void PlanCallbackAfterGrounding() {
    actionGatoms = std::make_unique<GATOMSET>();
    fluentGatoms = std::make_unique<GATOMSET>();
    costGatoms = std::make_unique<GATOMSET>();
    for (unsigned a = 0; a < GATOM::count() && a < actionGatoms->size(); ++a) {
        std::string_view name = GATOM(a).getAtom().getName();
        if (isActionName(name)) (*actionGatoms)[a] = 1;
        if (isFluentName(name.starts_with('-') ? name.substr(1) : name)) (*fluentGatoms)[a] = 1;
        if (costsUsed && name.starts_with(costsPrefix)) (*costGatoms)[a] = 1;
    }
    // A plan can never make "$abs" true. When grounding already derived it
    // (a transition constraint violated in every development), the
    // constraint's one literal is true: its body is empty, and no plan
    // exists.
    TCONJUNCTION<TLITERAL<GATOM>> body;
    if (!I.positive.contains(absAtom().getAtom())) body.add(TLITERAL<GATOM>(absAtom(), false));
    GroundConstraints.emplace_back(std::move(body));
    testMuxStratification();
}

bool PlanCallback(MODEL_GENERATOR* generator, INTERPRET const* I, GINTERPRET const* model) {
    if (!model || !generator) {
        printPlan(I, nullptr, false, costsUsed);
        return false;
    }
    // A model traced ("-wctrace") before the optimum is known is no plan:
    // the optimum is handed over on its own.
    if (!generator->acceptEqualCost) return true;
    if (printPlan(I, model, generator->answerSetsPrinted > 0, costsUsed)) {
        if (generator->answerSetsPrinted++ == 0) generator->firstModelTimer.stop();
        if (generator->modelsWanted != 0 && generator->answerSetsPrinted >= generator->modelsWanted)
            generator->state = 1;
    }
    if (!(FPlan & 4)) return true;
    if (!(FPlan & 1) && askYes("Check whether that plan is secure (y/n)? ")) {
        bool secure = checkPlan(*model, GroundIDB, GroundConstraints, FPcheck);
        std::cout << (secure ? "The plan is secure." : "The plan is NOT secure.") << std::endl;
    }
    return askYes("Search for other plans (y/n)? ");
}

bool PlanCallbackCheck(MODEL_GENERATOR*, INTERPRET const*, GINTERPRET const* model) {
    if (!(FPlan & 1) || !model) return true;
    if (FPsoundcheck >= 0 && checkPlan(*model, GroundIDB, GroundConstraints, FPsoundcheck)) return true;
    if (FPcompletecheck >= 0 && checkPlan(*model, GroundIDB, GroundConstraints, FPcompletecheck)) return true;
    return checkPlan(*model, GroundIDB, GroundConstraints, FPcheck);
}
