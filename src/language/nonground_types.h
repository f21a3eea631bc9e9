#pragma once
// Short names for the non-ground program records the input language builds.
#include "core/literal.h"
#include "core/rule.h"

using NonGroundLiteral = TLITERAL<ATOM>;
using NonGroundBody = TCONJUNCTION<TLITERAL<ATOM>>;
using NonGroundRule = TRULE<ATOM, TLITERAL<ATOM>>;
