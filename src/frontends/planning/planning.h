#pragma once
// What the driver uses of the planning front-end: the parser of ".plan"
// files, the two hooks, the model and check callbacks, and the counters the
// statistics print.
#include <cstdio>

class MODEL_GENERATOR;
struct INTERPRET;
class GINTERPRET;

extern std::FILE* planyyin;  // input of the planning scanner

// Parses the whole of `planyyin`, storing declarations, statements and the
// goal in the planning tables; errors are reported and counted in
// `parser_errors`. Returns 0 at the end of the input, 2 when the parser's
// stack cannot grow further.
int planyyparse();
void planyyerror(char const* message);  // passes `message` to the common reporter

// Reads `input` as a ".plan" file with `planyyparse` and releases the
// scanner's buffer afterwards, so that the next file starts afresh. Input
// left unread because the parser's stack ran out counts as an error.
void ParsePlanningFile(std::FILE* input);

// Releases the scanner's buffer and state.
void ReleasePlanScanner();

// Run once after all input is parsed: checks the action description and the
// background program, and translates the description into core-language
// rules, constraints, weak constraints and facts. Ends the run (status 1)
// on an error.
void PlanCallbackAfterParsing();

// Run once after grounding, before the model generator is built: marks the
// ground atoms of actions, fluents and costs, forbids "$abs" and tests
// mux-stratification.
void PlanCallbackAfterGrounding();

// The model callback: prints the plan of an answer set; true lets the
// search go on. Called with a null generator and model when no search ran.
bool PlanCallback(MODEL_GENERATOR* generator, INTERPRET const* I, GINTERPRET const* model);

// The check callback: in secure planning, false rejects a plan that is not
// secure under the chosen check methods.
bool PlanCallbackCheck(MODEL_GENERATOR* generator, INTERPRET const* I, GINTERPRET const* model);

extern unsigned planCacheHit;      // security checks answered from a cache
extern unsigned planCheckCounter;  // security checks asked for
