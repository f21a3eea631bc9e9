/*
 * Reports a user error and ends the process, flushing standard output before writing the message.
 */
#include "core/user_error.h"

#include <iostream>

#include "core/internal_error.h"

[[noreturn]] void ExitOnUserError(std::string_view message) {
    std::cout.flush();
    std::cerr << message << std::endl;
    EndOnUserError(1);
}

[[noreturn]] void EndOnUserError(int status) { EndRun(status); }
