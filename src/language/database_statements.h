#pragma once
// The database import and export statements of the input. This build has no
// database access: the parser records the statements, the driver warns that
// they are ignored, and exporting does nothing.
#include <memory>
#include <string>
#include <vector>

struct INTERPRET;
class GINTERPRET;

// One "#import" statement.
struct ODBC_IMPORT {
    std::string database;   // data source name
    std::string user;       // without its quotes
    std::string password;   // without its quotes
    std::string select;     // the query text, without its quotes
    std::string predicate;  // predicate that receives the rows
    std::string types;      // type list joined by ", "; empty when none
};

// One "#export" or "#exportQueryResult" statement.
struct ODBC_EXPORT {
    std::string database;         // data source name
    std::string user;             // without its quotes
    std::string password;         // without its quotes
    std::string table;            // table that receives the atoms
    std::string predicate;        // exported predicate; empty for "#exportQueryResult"
    std::string deleteCondition;  // without its quotes; empty when none

    // Fills the six fields, in the order above, with copies of the texts.
    void setVariables(char const* s1, char const* s2, char const* s3, char const* s4, char const* s5,
                      char const* s6);

    // Exports one answer set; this build has no database access.
    void run(INTERPRET const*, GINTERPRET const*) const {}
};

extern std::vector<ODBC_IMPORT> ODBC_Imports;  // filled only while parsing
extern std::vector<ODBC_EXPORT> ODBC_Exports;  // filled only while parsing
// Forgets every recorded import and export.
void ResetDatabaseStatements();

// Records one "#import" statement just before the first recorded import of
// the same database (byte-wise equal name), else at the end: the imports of
// one database stay together, the newest first.
void odbcAddImport(char const* s1, char const* s2, char const* s3, char const* s4, char const* s5,
                   char const* s6);

// Exports an answer set; does nothing in this build.
inline void odbcExport(INTERPRET const*, GINTERPRET const*) {}

// The texts of a database statement as the parser checks them.

// The text without its enclosing double quotes; a text not enclosed in them
// is reported with `message` (counted) and kept as it is.
std::unique_ptr<std::string> Unquoted(std::unique_ptr<std::string> text, char const* message);

// A type list must be introduced by the keyword "type"; anything else is
// reported (counted).
void CheckTypeKeyword(std::string const& keyword);
