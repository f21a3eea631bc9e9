#pragma once
// The printing of answer sets, costs and query answers, and the model
// callbacks of the three core reasoning modes (plain, brave, cautious).
// Everything goes to the given stream or to standard output.
#include <iosfwd>

#include "core/atom_set.h"
#include "core/cost.h"
#include "core/ground_interpretation.h"
#include "generator/model_generator.h"

// One answer set, without a line end: "{", the facts (with "-facts"), the
// true atoms of `interpretation`, the true atoms of `model`, "}". Either
// pointer may be null. Hidden predicates and atoms the "-filter="/
// "-pfilter=" lists do not admit are left out; ", " stands between two
// printed atoms. The first call of the run also hands the answer set to the
// database export.
void printModel(std::ostream& out, INTERPRET const* interpretation, GINTERPRET const* model);

// Forgets what the run printed: the texts kept between answer sets (they
// name ground atoms by number), the export of the first answer set and the
// answers of a query (`QueryI`, `QueryAnswered`).
void ResetModelOutput();

// A weight or cost held in thousandths: the integer part, and "." with
// three digits when the thousandths are not 0 (2500 prints "2.500").
void printWeight(std::ostream& out, int thousandths);

// "Cost ([Weight:Level]): " then "<0>" for a cost without levels, else
// "<[w:1],[w:2],...>", and a line end.
void printCostLine(std::ostream& out, COST const& cost);

// Plain reasoning: prints the answer set (with "Best model: " or "Current
// model [maybe not optimal]: " and the cost line under weak constraints),
// counts it once it is known to be optimal, and stops the generator after
// the number of answer sets asked for. Returns true.
bool DatalogCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model);

// Brave and cautious reasoning answer from answer sets of optimal cost
// only: a model traced with "-wctrace" before the optimum is known is
// passed over.
//
// Brave reasoning. A ground query is answered by the first answer set
// (printed as evidence; the search stops). A non-ground query collects in
// `QueryI` every atom true in some answer set.
bool BraveCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model);

// Cautious reasoning. A ground query is refuted by the first answer set (the
// search stops). A non-ground query keeps in `QueryI` the "#query" atoms
// true in every answer set so far; the search stops once none is left.
bool CautiousCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model);

// The answer tuples of a non-ground query, one line each: the arguments of
// every "#query" atom of the interpretation's true part, then of every
// ground "#query" atom true in `answers` (may be null), joined by ", ".
void printQueryI(std::ostream& out, INTERPRET const& interpretation, GINTERPRET const* answers);
