# The SQL front-end's scanner and parser, generated at build time into the
# build tree (frontends/sql/sql_scanner.cpp, sql_grammar.cpp and
# sql_grammar.h). Their symbols carry the prefix "sqlyy", so they do not
# clash with the core parser's. The grammar must stay free of conflicts:
# bison fails the build on any.
find_package(BISON 3.0 REQUIRED)
find_package(FLEX REQUIRED)

set(KALDRO_SQL_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/frontends/sql)
file(MAKE_DIRECTORY ${KALDRO_SQL_GENERATED_DIR})

BISON_TARGET(SqlGrammar ${CMAKE_CURRENT_SOURCE_DIR}/frontends/sql/sql_grammar.y
             ${KALDRO_SQL_GENERATED_DIR}/sql_grammar.cpp
             DEFINES_FILE ${KALDRO_SQL_GENERATED_DIR}/sql_grammar.h
             COMPILE_FLAGS "-Wall -Werror")
FLEX_TARGET(SqlScanner ${CMAKE_CURRENT_SOURCE_DIR}/frontends/sql/sql_scanner.l
            ${KALDRO_SQL_GENERATED_DIR}/sql_scanner.cpp)
ADD_FLEX_BISON_DEPENDENCY(SqlScanner SqlGrammar)

target_sources(kaldro_shared PRIVATE ${BISON_SqlGrammar_OUTPUTS} ${FLEX_SqlScanner_OUTPUTS})
# The generated scanner is C code compiled as C++; its own style is not ours.
set_source_files_properties(${FLEX_SqlScanner_OUTPUTS} PROPERTIES COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function")
