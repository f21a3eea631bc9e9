# The core language's scanner and parser, generated at build time into the
# build tree (language/core_scanner.cpp, language/core_grammar.cpp and
# language/core_grammar.h). The grammar must stay free of conflicts: bison
# fails the build on any.
find_package(BISON 3.0 REQUIRED)
find_package(FLEX REQUIRED)

set(KALDRO_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/language)
file(MAKE_DIRECTORY ${KALDRO_GENERATED_DIR})

BISON_TARGET(CoreGrammar ${CMAKE_CURRENT_SOURCE_DIR}/language/core_grammar.y
             ${KALDRO_GENERATED_DIR}/core_grammar.cpp
             DEFINES_FILE ${KALDRO_GENERATED_DIR}/core_grammar.h
             COMPILE_FLAGS "-Wall -Werror")
FLEX_TARGET(CoreScanner ${CMAKE_CURRENT_SOURCE_DIR}/language/core_scanner.l
            ${KALDRO_GENERATED_DIR}/core_scanner.cpp)
ADD_FLEX_BISON_DEPENDENCY(CoreScanner CoreGrammar)

target_sources(kaldro_shared PRIVATE ${BISON_CoreGrammar_OUTPUTS} ${FLEX_CoreScanner_OUTPUTS})
# The generated scanner is C code compiled as C++; its own style is not ours.
set_source_files_properties(${FLEX_CoreScanner_OUTPUTS} PROPERTIES COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function")
