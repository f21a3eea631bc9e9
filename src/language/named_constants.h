#pragma once
// The "#const" statements: names that stand for an integer or a symbolic
// constant wherever a term is written, from their definition to the end of
// the run. A definition never replaces an earlier one.

// Reports, independently of each other: a name that begins with an
// upper-case letter, a quoted name, and a name already used as a symbolic
// constant (or object name). Stores nothing.
void checkConstantName(char const* name);

// Reports "cannot redefine named constant '<name>'" and counts it.
void printRedefinitionError(char const* name);

// "#const name = value." with an integer value.
void DefineIntegerConstant(char const* name, int value);

// "#const name = value." with a name as value: the name is taken as a
// symbolic constant whatever its first letter (an upper-case one is reported)
// and is not itself looked up among the named constants.
void DefineSymbolicConstant(char const* name, char const* value);
