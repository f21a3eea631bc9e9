#include "core/user_error.h"

#include <cstdlib>
#include <iostream>

[[noreturn]] void ExitOnUserError(std::string_view message) {
    std::cout.flush();
    std::cerr << message << std::endl;
    EndOnUserError(1);
}

void (*UserErrorHook)(int status) = nullptr;

[[noreturn]] void EndOnUserError(int status) {
    if (UserErrorHook) UserErrorHook(status);
    std::exit(status);
}
