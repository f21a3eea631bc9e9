#pragma once
// The checks the planning parser makes on every statement and declaration
// against what was declared before it, and the storing of the record. Every
// message goes through the common reporter and counts as a parse error; the
// record is stored all the same, since the run stops after parsing anyway.
#include <optional>
#include <string>

#include "frontends/planning/plan_records.h"

// Stores a statement in `krules` (copies of the parts; none stays none),
// with `initial` taken from the parser state `init`.
void processRule(KATOM const* head, KLITERALS const* ifs, KLITERALS const* afters, bool executable);

// Stores a declaration in `declarations` and enters its name in `fluents`
// or `actions` by the parser state `declType`.
void processDecl(KATOM const& atom, KLITERALS const* requires_, std::optional<std::string> const& costs,
                 KLITERALS const* where);

// Reports `message` through the common reporter and counts it.
void planError(std::string const& message);
