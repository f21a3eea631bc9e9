/*
 * Holds the licence text and writes the start-up banner; with verbosity on, the first three
 * licence paragraphs follow the banner.
 */
#include "driver/banner.h"

#include <cstring>
#include <iostream>
#include <string_view>

#include "core/options.h"

#ifndef KALDRO_TOOLCHAIN
// Without a toolchain name supplied by the build, the banner says "unknown toolchain".
#define KALDRO_TOOLCHAIN "unknown toolchain"
#endif

char const* const LicenseText =
    "Copyright (C) 2026 the KALDRO developers. All rights reserved.\n"
    "\n"
    "KALDRO may be used, copied and passed on free of charge for academic and\n"
    "other non-commercial purposes, provided that this notice stays with every copy.\n"
    "\n"
    "For any other use, commercial use in particular, please contact the KALDRO\n"
    "developers through the project's issue tracker.\n"
    "\n"
    "THE KALDRO DEVELOPERS PROVIDE THIS SOFTWARE \"AS IS\", WITHOUT WARRANTY OF ANY\n"
    "KIND, EXPRESS OR IMPLIED, INCLUDING THE IMPLIED WARRANTIES OF MERCHANTABILITY\n"
    "AND FITNESS FOR A PARTICULAR PURPOSE. IN NO EVENT SHALL THEY BE LIABLE FOR ANY\n"
    "DAMAGE ARISING FROM THE USE OF THIS SOFTWARE.";

void printLogo(char const* prefix) {
    std::cout << prefix << "KALDRO [build QAM/" << __DATE__ << "   " << KALDRO_TOOLCHAIN << "]\n\n";
    if (!OptionVerbosity) return;
    // The opening paragraphs, each break shrunk to one line end.
    std::string_view rest = LicenseText;
    // Each pass prints one paragraph up to the next empty line, so the fourth paragraph, the
    // disclaimer, is never reached.
    for (int paragraph = 0; paragraph < 3 && !rest.empty(); ++paragraph) {
        size_t brk = rest.find("\n\n");
        std::cout << rest.substr(0, brk);
        // A text with no empty line left prints whole and ends the loop.
        if (brk == std::string_view::npos) break;
        // The third paragraph gets its line end after the loop, so that paragraph does not end
        // with two line ends.
        if (paragraph < 2) std::cout << '\n';
        // Skipping two characters drops the empty line, so the next paragraph starts at its first
        // word.
        rest.remove_prefix(brk + 2);
    }
    std::cout << '\n';
}
