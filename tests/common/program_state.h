#pragma once
// Empties what the readers fill: the program containers, the default object
// alone in the object table, the database statements and the state a
// statement leaves behind. Tests start each input here.
#include "core/program.h"
#include "language/object_ids.h"
#include "language/database_statements.h"
#include "language/parser_state.h"

inline void ClearProgramState() {
    ResetProgram();
    ResetObjectIDs();
    ObjectIDs.emplace_back(TERM::constant("#defaultobject"), &EDB, &IDB);
    ResetDatabaseStatements();
    CurrentOID = 0;
    LocalVariables.clear();
    NamedConstants.clear();
}
