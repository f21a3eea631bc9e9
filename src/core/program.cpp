#include "core/program.h"

VATOMSET EDB;
std::vector<TRULE<ATOM, TLITERAL<ATOM>>> IDB;
std::vector<TCONSTRAINT<TLITERAL<ATOM>>> Constraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> WConstraints;
std::unique_ptr<TCONJUNCTION<TLITERAL<ATOM>>> Query;

std::vector<TRULE<GATOM, TLITERAL<GATOM>>> GroundIDB;
std::vector<TCONSTRAINT<TLITERAL<GATOM>>> GroundConstraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> GroundWConstraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> ViolatedWConstraints;
INTERPRET I;

unsigned MaxWeakConstraintLevel = 0;
bool ObjectsExist = false;

TIMER timer[TIMER_SLOTS];

void ResetPhaseTimers() {
    for (TIMER& t : timer) t = TIMER();
}

void ResetProgram() {
    EDB.clear();
    IDB.clear();
    Constraints.clear();
    WConstraints.clear();
    Query.reset();
    GroundIDB.clear();
    GroundConstraints.clear();
    GroundWConstraints.clear();
    ViolatedWConstraints.clear();
    I = INTERPRET();
    MaxWeakConstraintLevel = 0;
    ObjectsExist = false;
    ResetPhaseTimers();
}
