#include "driver/run_state.h"

#include "checker/checker_statistics.h"
#include "core/aggregate.h"
#include "core/gatom.h"
#include "core/ground_interpretation.h"
#include "core/options.h"
#include "core/program.h"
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
