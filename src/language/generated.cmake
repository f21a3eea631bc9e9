# Scanners and parsers generated at build time into the build tree: for a
# folder F, grammar G and scanner S, F/G.cpp, F/G.h and F/S.cpp. Each
# language gives its symbols a prefix of its own so that they do not clash.
# Grammars must stay free of conflicts: bison fails the build on any.
find_package(BISON 3.0 REQUIRED)
find_package(FLEX REQUIRED)

function(kaldro_language name folder grammar scanner)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${folder})
  file(MAKE_DIRECTORY ${out})
  BISON_TARGET(${name}Grammar ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${grammar}.y ${out}/${grammar}.cpp
               DEFINES_FILE ${out}/${grammar}.h
               COMPILE_FLAGS "-Wall -Werror")
  FLEX_TARGET(${name}Scanner ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${scanner}.l ${out}/${scanner}.cpp)
  ADD_FLEX_BISON_DEPENDENCY(${name}Scanner ${name}Grammar)
  target_sources(kaldro_shared PRIVATE ${BISON_${name}Grammar_OUTPUTS} ${FLEX_${name}Scanner_OUTPUTS})
  # The generated scanner is C code compiled as C++; its own style is not ours.
  set_source_files_properties(${FLEX_${name}Scanner_OUTPUTS} PROPERTIES
                              COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function")
endfunction()

# The core language.
kaldro_language(Core language core_grammar core_scanner)
