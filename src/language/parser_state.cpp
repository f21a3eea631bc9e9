/*
 * Defines the parser's shared globals with their starting values. ResetParserState assigns exactly
 * the same values and also empties the variable numbering and the named constants, so a new run
 * starts with nothing left from the last one.
 */
#include "language/parser_state.h"

unsigned parser_line = 0;
char const* parser_file = "";
int parser_errors = 0;
// While this is true, yyerror labels every message as internal and prints no file or line.
bool ParserStateInternal = true;
unsigned CurrentOID = 0;
int MaxIntegerSeen = -1;
std::set<unsigned> NegativeAtoms;
bool StrictRulesExist = false;
bool IsIDBGround = true;
bool IsConstraintsGround = true;
bool IsWConstraintsGround = true;
bool IsQueryGround = true;

LOCAL_VARIABLES LocalVariables;
std::unordered_map<NAMES_ITEM, TERM, NAMES_ITEM_hasher> NamedConstants;
WCType WeakConstraintFormat = WC_UNSET;

void ResetParserState() {
    parser_line = 0;
    parser_file = "";
    parser_errors = 0;
    ParserStateInternal = true;
    CurrentOID = 0;
    MaxIntegerSeen = -1;
    NegativeAtoms.clear();
    StrictRulesExist = false;
    IsIDBGround = IsConstraintsGround = IsWConstraintsGround = IsQueryGround = true;
    LocalVariables.clear();
    NamedConstants.clear();
    WeakConstraintFormat = WC_UNSET;
}

// Numbers names by first appearance: try_emplace stores the current count only for a new name.
// With count at 0, the names X, Y, X get 0, 1, 0.
unsigned LOCAL_VARIABLES::number(std::string const& name) {
    auto [pos, isNew] = names.try_emplace(name, count);
    if (isNew) ++count;
    return pos->second;
}
