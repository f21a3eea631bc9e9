#include "core/program.h"

// The containers that grow with the input are made once and never freed:
// the process ends right after the run, and freeing millions of nodes one by
// one would only delay that. They stay reachable through these references.
VATOMSET& EDB = *new VATOMSET;
std::vector<TRULE<ATOM, TLITERAL<ATOM>>> IDB;
std::vector<TCONSTRAINT<TLITERAL<ATOM>>> Constraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> WConstraints;
std::unique_ptr<TCONJUNCTION<TLITERAL<ATOM>>> Query;

std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& GroundIDB = *new std::vector<TRULE<GATOM, TLITERAL<GATOM>>>;
std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& GroundConstraints = *new std::vector<TCONSTRAINT<TLITERAL<GATOM>>>;
std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> GroundWConstraints;
std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> ViolatedWConstraints;
INTERPRET& I = *new INTERPRET;

GROUND_CONSTRAINT_ROLE GroundConstraintRole = nullptr;

std::uint8_t groundRoleOf(TCONSTRAINT<TLITERAL<ATOM>> const& constraint, TERM const* binding) {
    return GroundConstraintRole ? GroundConstraintRole(constraint, binding) : constraint.role;
}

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
    GroundConstraintRole = nullptr;
    MaxWeakConstraintLevel = 0;
    ObjectsExist = false;
    ResetPhaseTimers();
}
