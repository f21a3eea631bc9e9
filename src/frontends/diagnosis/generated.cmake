# The scanner and parser of hypothesis and observation files, generated at
# build time into the build tree (frontends/diagnosis/diag_scanner.cpp,
# diag_grammar.cpp and diag_grammar.h). Their symbols carry the prefix
# "diagyy", so they never meet the core parser's. The grammar must stay free
# of conflicts: bison fails the build on any.
find_package(BISON 3.0 REQUIRED)
find_package(FLEX REQUIRED)

set(KALDRO_DIAG_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/frontends/diagnosis)
file(MAKE_DIRECTORY ${KALDRO_DIAG_GENERATED_DIR})

BISON_TARGET(DiagGrammar ${CMAKE_CURRENT_SOURCE_DIR}/frontends/diagnosis/diag_grammar.y
             ${KALDRO_DIAG_GENERATED_DIR}/diag_grammar.cpp
             DEFINES_FILE ${KALDRO_DIAG_GENERATED_DIR}/diag_grammar.h
             COMPILE_FLAGS "-Wall -Werror")
FLEX_TARGET(DiagScanner ${CMAKE_CURRENT_SOURCE_DIR}/frontends/diagnosis/diag_scanner.l
            ${KALDRO_DIAG_GENERATED_DIR}/diag_scanner.cpp)
ADD_FLEX_BISON_DEPENDENCY(DiagScanner DiagGrammar)

target_sources(kaldro_shared PRIVATE ${BISON_DiagGrammar_OUTPUTS} ${FLEX_DiagScanner_OUTPUTS})
# The generated scanner is C code compiled as C++; its own style is not ours.
set_source_files_properties(${FLEX_DiagScanner_OUTPUTS} PROPERTIES COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function")
