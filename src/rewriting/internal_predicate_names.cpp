/*
 * Gives hidden internal predicates, other than aggregate predicates and "#query", the names pred0,
 * pred1 and so on. A false answer from `rename` means the name is taken, so the loop tries the
 * next number.
 */
#include "rewriting/internal_predicate_names.h"

#include <cstring>
#include <string>

void RenameInternalPredicates(PREDICATE_NAMES& table) {
    unsigned next = 0;  // the number of the next name to try
    for (unsigned index = 0; index < table.size(); ++index) {
        if (!table.hidden[index] || table.types[index] == PREDICATE_NAMES::TYPE_AGGREGATE) continue;
        if (std::strcmp(table.getName(index), "#query") == 0) continue;
        std::string name;
        do name = "pred" + std::to_string(next++);
        while (!table.rename(index, name.c_str()));
    }
}
