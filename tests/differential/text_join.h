// Small text helpers shared by the printers and the answer readers.
#pragma once

#include <string>
#include <vector>

namespace difftest {

inline std::string join(std::vector<std::string> const& parts, std::string const& separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

} // namespace difftest
