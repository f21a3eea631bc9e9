#pragma once
// The state a run builds, held by the modules that build it, each with a
// reset of its own. A program runs once, so only what runs several times in
// one process (the unit tests) needs to put it all back.

// Every module's run state as at the start of a run: the options and the
// driver's settings at their defaults; the program containers, the ground
// atoms and the aggregate tables empty; the parser, the objects, the
// rewriting and the checker as before the first file; the printed answer
// sets forgotten; the front-ends' tables empty. Not reset: the predicate
// and constant tables, which only grow, so that a name keeps its number
// for the whole process.
void ResetRunState();

// What every run sets up before it reads its first input, on top of the
// state ResetRunState leaves: the built-in predicates at their codes 0 to 9
// in the predicate table, and the default object, whose tables are the
// program's own. Statements outside object blocks belong to that object.
void PrepareRun();
