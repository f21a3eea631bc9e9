#pragma once
// The printing of diagnoses: the model callback of both diagnosis
// front-ends, in place of the answer-set printer.
#include "core/atom_set.h"
#include "core/ground_interpretation.h"
#include "generator/model_generator.h"

// Prints one diagnosis: "Diagnosis:", then " " and the atom of every chosen
// hypothesis (those whose "_sol" atom is in the true part of
// `interpretation`, then those whose "_sol" atom is true in `model`, by
// ground-atom number), a line end, and an empty line unless "-silent".
// Either interpretation may be null. With a generator it counts the
// diagnosis as reported, stops the generator's first-answer timer at the
// first one and ends the search once the number asked for is reached.
// Always returns true.
bool DiagCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model);
