#include "core/internal_error.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

RUN_END registered;  // the driver's part of every end; none until it registers

}  // namespace

[[noreturn]] void InternalError(char const* tag) {
    // Plain stdio for the report, so that it survives whatever state the
    // streams are in.
    std::cout.flush();
    std::fflush(stdout);
    std::fprintf(stderr,
                 "\nAn internal error occurred (%s).\n"
                 "Please report this to the KALDRO developers, together with the program and options that caused it.\n",
                 tag);
    std::fflush(stderr);
    std::_Exit(99);
}

void SetRunEnd(RUN_END end) { registered = end; }

[[noreturn]] void SafeExit(int status) {
    if (registered.settle) status = registered.settle(status);
    EndRun(status);
}

[[noreturn]] void EndRun(int status) {
    if (registered.finish) {
        status = registered.finish(status);
    } else {
        std::cout.flush();
        std::fflush(stdout);
    }
    std::exit(status);
}
