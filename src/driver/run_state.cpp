#include "driver/run_state.h"

#include "checker/checker_statistics.h"
#include "core/aggregate.h"
#include "core/atom.h"
#include "core/gatom.h"
#include "core/ground_interpretation.h"
#include "core/internal_error.h"
#include "core/options.h"
#include "core/predicate_names.h"
#include "core/program.h"
#include "core/term.h"
#include "driver/driver_settings.h"
#include "driver/model_output.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/sql/answer_tuples.h"
#include "frontends/sql/translation.h"
#include "language/database_statements.h"
#include "language/object_ids.h"
#include "language/parser_state.h"
#include "rewriting/projection.h"

void ResetRunState() {
    ResetOptions();
    ResetDriverSettings();
    ResetParserState();
    ResetObjectIDs();
    ResetDatabaseStatements();
    ResetProgram();
    ResetProjections();
    // The printed texts name ground atoms by number: forgotten with them.
    ResetModelOutput();
    ResetCheckerStatistics();
    ResetDiagnosisInput();
    ResetPlanTables();
    sql::ResetTranslation();
    ResetSQLAnswers();
    ResetGroundSizes();
    GATOM::reset();
    AGGREGATEATOM::resetTables();
}

void PrepareRun() {
    // The built-ins first, so that their indices in the predicate table are
    // their codes. The table only grows: a later run in the same process
    // finds them at their codes already.
    static char const* const names[10] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
    for (unsigned code = 0; code < 10; ++code) {
        auto [index, ok] = ATOM::Predicates.add(names[code], static_cast<unsigned>(builtin_arity[code]),
                                                PREDICATE_NAMES::TYPE_BUILTIN);
        if (!ok || index != code) InternalError("built-in predicates");
    }
    ObjectIDs.emplace_back(TERM::constant("#defaultobject"), &EDB, &IDB);
}
