#include "core/user_error.h"

#include <cstdlib>
#include <iostream>

[[noreturn]] void ExitOnUserError(std::string_view message) {
    std::cout.flush();
    std::cerr << message << std::endl;
    std::exit(1);
}
