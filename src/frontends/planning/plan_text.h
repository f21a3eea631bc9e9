#pragma once
// Reserved names of the program text the planning translation generates.
// Every one contains "$", which the user's input cannot.
#include <string_view>

inline constexpr std::string_view execPrefix = "$exec_";    // executability condition of an action
inline constexpr std::string_view costsPrefix = "$costs_";  // cost of an action execution
