#include "driver/run.h"

#include <iostream>
#include <optional>

#include "checker/model_checker.h"
#include "core/atom.h"
#include "core/internal_error.h"
#include "core/options.h"
#include "core/predicate_names.h"
#include "core/program.h"
#include "core/term.h"
#include "driver/banner.h"
#include "driver/command_line.h"
#include "driver/driver_settings.h"
#include "driver/grounding_stage.h"
#include "driver/input_files.h"
#include "driver/negation_constraints.h"
#include "driver/model_output.h"
#include "driver/program_listings.h"
#include "driver/search_stage.h"
#include "driver/statistics.h"
#include "driver/safe_exit.h"
#include "driver/usage.h"
#include "frontends/diagnosis/diagnosis_output.h"
#include "frontends/diagnosis/diagnosis_program.h"
#include "language/object_ids.h"
#include "frontends/objects/inheritance.h"
#include "frontends/planning/planning.h"
#include "frontends/sql/answer_tuples.h"
#include "language/database_statements.h"
#include "language/parser_state.h"
#include "language/query.h"
#include "rewriting/rewriting.h"

namespace {

// Ends the run with status 1 after `message`.
[[noreturn]] void refuse(char const* message) {
    std::cerr << message << '\n';
    SafeExit(1);
}

// Option combinations that do not fit together, in a fixed order.
void checkOptionConflicts() {
    if (detConsOnly && OptionFrontend != FRONTEND_PLAIN) refuse("Option -det is not applicable for front-ends.");
    if (wellFounded && OptionFrontend != FRONTEND_PLAIN)
        refuse("Option -wf (--well-founded) is not applicable for front-ends.");
    if (OptionTraceComputationWC && OptionCostBound)
        refuse("Options -costbound and -wctrace are not applicable together.");
    if (!IsModelCheckMode(OptionModelCheckMode)) refuse("Argument to -OMm=<n> must be 0, 1, 5 or 9.");
}

// The built-ins first, so that their indices in the predicate table are
// their codes 0 to 9.
void enterBuiltinPredicates() {
    static char const* const names[10] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
    for (unsigned code = 0; code < 10; ++code) {
        auto [index, ok] = ATOM::Predicates.add(names[code], static_cast<unsigned>(builtin_arity[code]),
                                                PREDICATE_NAMES::TYPE_BUILTIN);
        if (!ok || index != code) InternalError("built-in predicates");
    }
}

// Database statements are recorded but this build has no database access.
void warnAboutDatabaseStatements() {
    if (ODBC_Imports.empty() && ODBC_Exports.empty()) return;
    std::cerr << "This build of KALDRO does not support ODBC." << '\n';
    if (!ODBC_Imports.empty()) std::cerr << "Ignoring #import statements." << '\n';
    if (!ODBC_Exports.empty()) std::cerr << "Ignoring #export statements." << '\n';
    if (!OptionSilent) std::cerr << '\n';
}

// What basic rewriting found in the bodies of the program.
struct BODY_FINDINGS {
    bool builtinsFound = false;    // some body holds a built-in literal
    bool aggregatesFound = false;  // some body holds an aggregate literal
};

// The rewriting passes, in their fixed order.
BODY_FINDINGS rewriteProgram() {
    BODY_FINDINGS findings;
    bool& builtinsFound = findings.builtinsFound;
    bool& aggregatesFound = findings.aggregatesFound;
    timer[TIMER_BASIC_REWRITING].start();
    bool satisfiable = BasicRewriting(IDB, Constraints, WConstraints, builtinsFound, aggregatesFound, wellFounded);
    timer[TIMER_BASIC_REWRITING].stop();
    if (!satisfiable) SafeExit(0);  // a constraint whose body always holds

    if (OptionProjectionRewrite) {
        timer[TIMER_PROJECTION_REWRITING].start();
        if (!IsIDBGround) ProjectionRewriting(IDB);
        if (!IsConstraintsGround) ProjectionRewriting(Constraints, IDB);
        RenameInternalPredicates();
        timer[TIMER_PROJECTION_REWRITING].stop();
    }
    if (OptionSubsumptionChecking) {
        timer[TIMER_SUBSUMPTION_CHECKING].start();
        SubsumptionCheckingRewriting(IDB);
        timer[TIMER_SUBSUMPTION_CHECKING].stop();
    }
    if (OptionMagicSets) {
        if (auto refusal = MagicSetsQueryRefusal()) refuse(refusal->c_str());
        MagicRewriting();
    }
    return findings;
}

// The model callback of the reasoning mode; the front-ends bring their own.
ModelCallback modelCallbackOfMode() {
    switch (OptionFrontend) {
        case FRONTEND_PLAIN: return DatalogCallback;
        case FRONTEND_BRAVE: return BraveCallback;
        case FRONTEND_CAUTIOUS: return CautiousCallback;
        case FRONTEND_ABDUCTIVE_DIAGNOSIS:
        case FRONTEND_REITER_DIAGNOSIS: return DiagCallback;
        case FRONTEND_SQL: return SQLModelCallback;
        case FRONTEND_PLANNING_C:
        case FRONTEND_PLANNING_K: return PlanCallback;
        default: return nullptr;
    }
}

}  // namespace

int RunKaldro(int argc, char** argv) {
    if (std::optional<int> status = ReadCommandLine(argc, argv)) return *status;

    // The instantiation always names its producer, as a comment.
    if (instantiateOnly)
        printLogo("% Instantiation generated by\n% ");
    else if (!OptionSilent)
        printLogo("");

    if (fileCount == 0 && !readStdin) {
        if (OptionVerbosity) return 0;
        printUsage(std::cerr, false);
        return -1;
    }
    checkOptionConflicts();

    timer[TIMER_UNTIL_SEARCH].start();
    timer[TIMER_PARSING].start();
    enterBuiltinPredicates();
    // Statements outside object blocks belong to the default object, whose
    // tables are the program's own.
    ObjectIDs.emplace_back(TERM::constant("#defaultobject"), &EDB, &IDB);

    ReadInputFiles(argc, argv);
    ParserStateInternal = true;  // from here on, parsed text is generated by the system
    if (parser_errors != 0) refuse("Aborting due to parser errors.");

    ObjectsExist = ObjectIDs.size() > 1;
    if (StrictRulesExist && !ObjectsExist) refuse("Error: Strict rules used without objects.");
    if (OptionFrontend > FRONTEND_CAUTIOUS || ObjectsExist) {
        // Front-ends and objects add non-ground rules of their own later.
        IsIDBGround = false;
        IsConstraintsGround = false;
        IsWConstraintsGround = false;
    }
    // The diagnosis front-ends turn the theory into the program whose answer
    // sets are the diagnoses, before anything else reads the containers. The
    // consistency constraints of true negation belong to the theory then:
    // the subset-minimality check must copy them like the user's own.
    bool const diagnosis =
        OptionFrontend == FRONTEND_ABDUCTIVE_DIAGNOSIS || OptionFrontend == FRONTEND_REITER_DIAGNOSIS;
    if (diagnosis) {
        if (!AddTrueNegationConstraints()) SafeExit(1);
        CreateDiagnosis(IDB, Constraints, WConstraints, diagH, diagO);
    }
    // The planning front-ends translate the action description into the
    // program now; their other hook runs after grounding.
    void (*CallbackAfterParsing)() = nullptr;
    void (*CallbackAfterGrounding)() = nullptr;
    if (OptionFrontend == FRONTEND_PLANNING_C || OptionFrontend == FRONTEND_PLANNING_K) {
        CallbackAfterGrounding = PlanCallbackAfterGrounding;
        CallbackAfterParsing = PlanCallbackAfterParsing;
    }
    if (OptionFrontend == FRONTEND_SQL) CallbackAfterGrounding = SQLCallbackAfterGrounding;
    if (CallbackAfterParsing) CallbackAfterParsing();

    if (!diagnosis && !AddTrueNegationConstraints()) SafeExit(1);
    if (!HandleQuery()) SafeExit(1);
    if (ObjectsExist) {
        // Only the listings, the printed instantiation and the statistics
        // show the precedence facts that no rule reads.
        bool const fullPrecedence =
            instantiateOnly || depGraphOnly || printMask != 0 || OptionStatsLevel != 0 || OptionStatsGrounding;
        InheritanceRewriting(ObjectIDs, fullPrecedence);
    }
    timer[TIMER_PARSING].stop();

    warnAboutDatabaseStatements();
    BODY_FINDINGS findings = rewriteProgram();
    PrintProgramListings(std::cout, printMask);

    GROUNDING_STAGE_HOOKS statistics;
    statistics.statisticsAfterGrounding = PrintStatisticsAfterGrounding;
    statistics.finalStatistics = [] { PrintFinalStatistics(nullptr); };
    GROUNDING_OUTCOME grounded = RunGroundingStage(findings.builtinsFound, statistics);
    SEARCH_STAGE_INPUT search;
    search.callback = modelCallbackOfMode();
    if (OptionFrontend == FRONTEND_PLANNING_C || OptionFrontend == FRONTEND_PLANNING_K)
        search.checkCallback = PlanCallbackCheck;
    search.afterGrounding = CallbackAfterGrounding;
    search.aggregatesFound = findings.aggregatesFound;
    search.bound = grounded.bound;
    search.violatedCost = grounded.violatedCost;
    search.finalStatistics = PrintFinalStatistics;
    search.sqlPrint = SQLCallback;
    RunSearchStage(search);
}
