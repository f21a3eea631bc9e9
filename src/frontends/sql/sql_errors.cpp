/*
 * Writes the location lines of SQL error messages and ends the process, flushing both standard
 * streams first so that neither pending output nor messages are lost.
 */
#include "frontends/sql/sql_errors.h"

#include <cstdlib>
#include <iostream>

#include "core/user_error.h"
#include "language/parser_state.h"

void SQLParseError() { std::cerr << "In statement ending at line " << parser_line << ":\n"; }

void SQLLineError() { std::cerr << "At line " << parser_line << ":\n"; }

void SQLExit(int status) {
    std::cout.flush();
    std::cerr.flush();
    EndOnUserError(status);
}

void SQLUnsupported(char const* what) {
    SQLLineError();
    std::cerr << "Error: " << what << " not supported yet.\n";
    SQLExit(4);
}
