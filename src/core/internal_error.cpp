#include "core/internal_error.h"

#include <cstdio>
#include <cstdlib>

[[noreturn]] void InternalError(char const* tag) {
    // Plain stdio so that the report survives whatever state the streams are in.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "\nAn internal error occurred (%s).\n"
                 "Please report this to the KALDRO developers, together with the program and options that caused it.\n",
                 tag);
    std::fflush(stderr);
    std::_Exit(99);
}
