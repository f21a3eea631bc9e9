// Placeholder until the generated parser lands: reads nothing.
#include "language/core_parser.h"

void ParseCoreLanguage(std::FILE*) {}
