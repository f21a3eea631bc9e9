#include "language/parser_state.h"

unsigned parser_line = 0;
char const* parser_file = "";
int parser_errors = 0;
bool ParserStateInternal = true;
unsigned CurrentOID = 0;
int MaxIntegerSeen = -1;
std::set<unsigned> NegativeAtoms;
bool StrictRulesExist = false;
bool IsIDBGround = true;
bool IsConstraintsGround = true;
bool IsWConstraintsGround = true;
bool IsQueryGround = true;
