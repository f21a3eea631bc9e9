/*
 * Stores the recorded database import and export statements and checks the quoted texts and
 * keywords of such statements for the parser.
 */
#include "language/database_statements.h"

#include <algorithm>

#include "language/parse_error.h"

std::vector<ODBC_IMPORT> ODBC_Imports;
std::vector<ODBC_EXPORT> ODBC_Exports;

void ResetDatabaseStatements() {
    ODBC_Imports.clear();
    ODBC_Exports.clear();
}

void ODBC_EXPORT::setVariables(char const* s1, char const* s2, char const* s3, char const* s4,
                               char const* s5, char const* s6) {
    database = s1;
    user = s2;
    password = s3;
    table = s4;
    predicate = s5;
    deleteCondition = s6;
}

void odbcAddImport(char const* s1, char const* s2, char const* s3, char const* s4, char const* s5,
                   char const* s6) {
    // Example: with imports A1 and B1 recorded, adding A2 inserts it before A1, giving A2, A1, B1.
    auto sameDatabase = std::find_if(ODBC_Imports.begin(), ODBC_Imports.end(),
                                     [s1](ODBC_IMPORT const& import) { return import.database == s1; });
    ODBC_Imports.insert(sameDatabase, ODBC_IMPORT{s1, s2, s3, s4, s5, s6});
}

std::unique_ptr<std::string> Unquoted(std::unique_ptr<std::string> text, char const* message) {
    // A text that is a single '"' fails the size check, so it is reported instead of becoming
    // empty. The text must not be null.
    if (text->size() >= 2 && text->front() == '"' && text->back() == '"') {
        *text = text->substr(1, text->size() - 2);
    } else {
        ReportParseError(message);
    }
    return text;
}

void CheckTypeKeyword(std::string const& keyword) {
    if (keyword != "type") ReportParseError("type definition must be start with keyword 'type'");
}
