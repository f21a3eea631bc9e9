/*
 * Starts with no answers collected and no ground answer printed.
 */
#include "driver/query_answers.h"

GINTERPRET* QueryI = nullptr;
bool QueryAnswered = false;
