# The planning languages' scanner and parser, generated at build time into
# the build tree (frontends/planning/plan_scanner.cpp, plan_grammar.cpp and
# plan_grammar.h). Their symbols carry the prefix "planyy", so they never
# meet the core language's. The grammar must stay free of conflicts.
find_package(BISON 3.0 REQUIRED)
find_package(FLEX REQUIRED)

set(KALDRO_PLANNING_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/frontends/planning)
file(MAKE_DIRECTORY ${KALDRO_PLANNING_GENERATED_DIR})

BISON_TARGET(PlanGrammar ${CMAKE_CURRENT_SOURCE_DIR}/frontends/planning/plan_grammar.y
             ${KALDRO_PLANNING_GENERATED_DIR}/plan_grammar.cpp
             DEFINES_FILE ${KALDRO_PLANNING_GENERATED_DIR}/plan_grammar.h
             COMPILE_FLAGS "-Wall -Werror")
FLEX_TARGET(PlanScanner ${CMAKE_CURRENT_SOURCE_DIR}/frontends/planning/plan_scanner.l
            ${KALDRO_PLANNING_GENERATED_DIR}/plan_scanner.cpp)
ADD_FLEX_BISON_DEPENDENCY(PlanScanner PlanGrammar)

target_sources(kaldro_shared PRIVATE ${BISON_PlanGrammar_OUTPUTS} ${FLEX_PlanScanner_OUTPUTS})
set_source_files_properties(${FLEX_PlanScanner_OUTPUTS} PROPERTIES COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function")
