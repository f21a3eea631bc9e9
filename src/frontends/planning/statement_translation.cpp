// Translation of one planning statement into one core-language rule.
#include <iostream>
#include <sstream>
#include <string_view>

#include "core/options.h"
#include "core/internal_error.h"
#include "core/program.h"
#include "frontends/planning/plan_records.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/plan_text.h"
#include "language/parse_error.h"

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The declaration of `atom`: the first whose head has its name, or for an
// executability atom the name after the prefix.
KRULE const* declarationOf(KATOM const& atom) {
    std::string_view name = atom.name;
    if (name.starts_with(execPrefix)) name.remove_prefix(execPrefix.size());
    for (KRULE const& declaration : declarations)
        if (declaration.head && declaration.head->name == name) return &declaration;
    return nullptr;
}

// Appends `text` to a generated variable name: letters and digits as they
// are, every other byte (quotes of a string, "_", "$") as "_" and two hex
// digits, so that the result is a valid name and reads back one way only.
void appendNamePart(std::string& name, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        bool const plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name += c;
            continue;
        }
        auto const byte = static_cast<unsigned char>(c);
        name += '_';
        name += hex[byte >> 4];
        name += hex[byte & 15];
    }
}

// The variable that stands for the requirement variable `variable` at one
// occurrence of `atom`: "R$", then the variable, the atom's name and its
// arguments, each encoded, separated by "$". No part holds a "$", so two
// atoms share the variable only when they are equal, and no user variable
// can have its name.
std::string requirementVariable(std::string const& variable, KATOM const& atom) {
    std::string name = "R$";
    appendNamePart(name, variable);
    name += '$';
    appendNamePart(name, atom.name);
    if (atom.params)
        for (std::string const& argument : *atom.params) {
            name += '$';
            appendNamePart(name, argument);
        }
    return name;
}

// The requirement `required` of `declaration` instantiated for `atom`: a
// parameter shared with the declared head takes the atom's argument; any
// other variable gets a name of its own for this occurrence.
KLITERAL requirementFor(KLITERAL const& required, KRULE const& declaration, KATOM const& atom) {
    KLITERAL literal;
    literal.naf = required.naf;
    literal.atom.negative = required.atom.negative;
    literal.atom.name = required.atom.name;
    if (!required.atom.params || required.atom.params->empty()) {
        literal.atom.params = required.atom.params;
        return literal;
    }
    KPARAMLIST const none;
    KPARAMLIST const& atomParams = atom.params ? *atom.params : none;
    KPARAMLIST const& declared = declaration.head->params ? *declaration.head->params : none;
    literal.atom.params.emplace();
    for (std::string const& p : *required.atom.params) {
        std::string value = p;
        bool shared = false;
        for (std::size_t b = 0; b < atomParams.size() && b < declared.size(); ++b) {
            if (declared[b] == p) {
                value = atomParams[b];
                shared = true;
                break;
            }
        }
        if (!shared && !p.empty() && isUpper(p[0])) value = requirementVariable(p, atom);
        literal.atom.params->push_back(std::move(value));
    }
    return literal;
}

void appendParam(KATOM& atom, std::string const& value) {
    if (!atom.params) atom.params.emplace();
    atom.params->push_back(value);
}

std::string literalsText(KLITERALS const& literals) {
    std::ostringstream text;
    printLiterals(text, literals);
    return text.str();
}

}  // namespace

void KRULE::save() {
    bool const languageC = OptionFrontend == FRONTEND_PLANNING_C;
    std::vector<KATOM> collected;
    if (head) collected.push_back(*head);
    if (ifPart)
        for (KLITERAL const& literal : *ifPart)
            if (isFluentName(literal.atom.name) && (literal.naf || (languageC && head)))
                collected.push_back(literal.atom);
    if (afterPart)
        for (KLITERAL const& literal : *afterPart)
            if ((isActionName(literal.atom.name) || isFluentName(literal.atom.name)) && literal.naf)
                collected.push_back(literal.atom);
    for (KATOM const& atom : collected) {
        KRULE const* declaration = declarationOf(atom);
        if (!declaration || !declaration->ifPart) continue;
        if (!ifPart) ifPart.emplace();
        for (KLITERAL const& required : *declaration->ifPart)
            ifPart->push_back(requirementFor(required, *declaration, atom));
    }
}

void KRULE::translate() {
    std::string const time = initial ? "0" : "T$1";
    KRULE const asSaved = *this;
    bool const actionHead = head && (isActionName(head->name) || std::string_view(head->name).starts_with(execPrefix));

    std::ostringstream text;
    if (head) {
        appendParam(*head, time);
        text << *head;
        if (executable) text << " v -" << *head;
    } else if (!ifPart && !(FPlan & 2)) {
        text << "$abs";
    }
    text << " :- ";
    if (ifPart) {
        for (KLITERAL& literal : *ifPart) {
            bool const action = isActionName(literal.atom.name);
            if (!action && !isFluentName(literal.atom.name)) continue;
            if (action && !actionHead) {
                std::cout.flush();
                std::cerr << "Actions must not be used in the " << "if-part of causation rules." << std::endl;
                SafeExit(1);
            }
            if (OptionFrontend == FRONTEND_PLANNING_C && head) {
                literal.naf = !literal.naf;
                literal.atom.negative = !literal.atom.negative;
            }
            appendParam(literal.atom, time);
        }
        text << literalsText(*ifPart);
    }
    if (afterPart) {
        for (KLITERAL& literal : *afterPart) {
            std::string_view name = literal.atom.name;
            if (isActionName(name) || name.starts_with(execPrefix) || isFluentName(name))
                appendParam(literal.atom, "T$");
        }
        if (ifPart) text << ", ";
        text << literalsText(*afterPart);
    }
    if (ifPart || afterPart) text << ", ";
    if (afterPart) text << "$nexttime(T$," << time << ")";
    else if (actionHead) text << "$actiontime(" << time << ")";
    else text << "$time(" << time << ")";
    text << '.';
    std::size_t const before = Constraints.size();
    if (!parseStringStream(text)) {
        std::cout.flush();
        std::cerr << "Error while translating rule:\n   " << asSaved << std::endl;
        SafeExit(1);
    }
    // What a constraint speaks about is a matter of the statement, not of
    // what grounding leaves of its literals.
    if (!head)
        for (std::size_t c = before; c < Constraints.size(); ++c)
            Constraints[c].role = afterPart ? TRANSITION_CONSTRAINT : STATE_CONSTRAINT;
}
