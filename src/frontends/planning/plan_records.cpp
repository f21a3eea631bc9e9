/*
 * Builds parameter lists and writes the records back out in the action language's own syntax, as
 * the goal warning does. The KRULE printer picks its keywords from the record's flags and from the
 * fluent table, so its output depends on the declarations entered so far.
 */
#include "frontends/planning/plan_records.h"

#include <ostream>

#include "frontends/planning/plan_tables.h"

KPARAMS::KPARAMS(char const* first, char const* second, char const* third) {
    list.emplace_back(first);
    // Each pointer is tested on its own, so a null second with a non-null third still keeps the
    // third.
    if (second) list.emplace_back(second);
    if (third) list.emplace_back(third);
}

std::ostream& operator<<(std::ostream& out, KATOM const& atom) {
    if (atom.negative) out << '-';
    out << atom.name;
    if (atom.params && !atom.params->empty()) {
        out << '(';
        for (std::size_t i = 0; i < atom.params->size(); ++i) out << (i ? "," : "") << (*atom.params)[i];
        out << ')';
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, KLITERAL const& literal) {
    if (literal.naf) out << "not ";
    return out << literal.atom;
}

void printLiterals(std::ostream& out, KLITERALS const& literals) {
    for (std::size_t i = 0; i < literals.size(); ++i) out << (i ? "," : "") << literals[i];
}

std::ostream& operator<<(std::ostream& out, KRULE const& rule) {
    if (!rule.head) {
        out << "caused false";
    } else {
        // A head that is not a declared fluent is printed as an action: the declaration keyword,
        // and executable instead of total, follow from this.
        bool fluent = isFluentName(rule.head->name);
        if (rule.declaration) out << (fluent ? "fluents: " : "actions: ");
        else if (rule.executable) out << (fluent ? "total " : "executable ");
        else out << "caused ";
        out << *rule.head;
    }
    if (rule.ifPart) {
        out << (rule.declaration ? " requires " : " if ");
        printLiterals(out, *rule.ifPart);
    }
    if (rule.declaration && rule.costs) {
        out << " costs ";
        // Without levels only the text before ":" is shown: "5:2" prints 5, and a text with no ":"
        // prints whole.
        if (costLevelsUsed) out << *rule.costs;
        else out << rule.costs->substr(0, rule.costs->find(':'));
    }
    if (rule.afterPart) {
        out << (rule.declaration ? " where " : " after ");
        printLiterals(out, *rule.afterPart);
    }
    return out << '.';
}
