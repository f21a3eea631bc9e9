/*
 * Scans the arguments once, counting file names and applying each option through the option table,
 * and stops at the first option that prints text or is not recognised.
 */
#include "driver/command_line.h"

#include <cstring>
#include <iostream>

#include "core/options.h"
#include "driver/banner.h"
#include "driver/driver_settings.h"
#include "driver/option_table.h"
#include "driver/usage.h"

std::optional<int> ReadCommandLine(int argc, char** argv) {
    WhoAmI = argc > 0 ? argv[0] : nullptr;
    for (int i = 1; i < argc; ++i) {
        char const* argument = argv[i];
        if (argument[0] != '-') {
            ++fileCount;
            continue;
        }
        OptionRow const* row = FindOptionRow(argument);
        if (!row) {
            printLogo("");
            printUsage(std::cerr, false);
            return -1;
        }
        if (row->effect) {
            // The effect gets the whole argument and a pointer just past the option's own text,
            // where any attached value begins.
            row->effect(argument, argument + std::strlen(row->text));
            continue;
        }
        printLogo("");
        if (row->end == OptionEnd::License)
            std::cout << LicenseText << '\n';
        else
            printUsage(std::cout, true);
        return 0;
    }
    return std::nullopt;
}
