/*
 * Holds the binding state of the SELECT block being translated and merges bindings as an equality
 * demands. Bindings sit in a two-level map. When two bindings merge, unify asks Bindings::setTo to
 * rewrite every stored variable with the old number to the surviving binding, so all references to
 * one value end on the same binding. NameSpace hands out prefixed, numbered names.
 */
#include "frontends/sql/bindings.h"

#include <iostream>

#include "frontends/sql/sql_errors.h"

namespace sql {

Bindings current_bindings;
HeadArguments head_arguments;
// Its counter also supplies the numbers of fresh variables made while resolving references, so
// variable numbers and "X" names share one count.
NameSpace variable_names{"X", 0};

Binding Binding::variable(unsigned number) {
    Binding b;
    b.number = number;
    return b;
}

void Binding::setTo(Binding const& other) {
    // Guards self-assignment; otherwise `text` would be cleared or reassigned from itself.
    if (this == &other) return;
    is_variable = other.is_variable;
    // The field the other kind does not use is reset, so a former variable keeps no stale number
    // and a former constant no stale text.
    number = other.is_variable ? other.number : 0;
    text = other.is_variable ? std::string() : other.text;
}

void Binding::unify(Binding& other) {
    if (is_variable && other.is_variable) {
        if (number == other.number) return;
        Binding const target = other;  // a copy: the update below may reach `other`'s number too
        // For X3 = X5, every stored binding numbered 3 becomes X5; this binding, if stored, is
        // among them, and the next line covers it either way.
        current_bindings.setTo(number, target);
        setTo(target);
    } else if (is_variable) {
        Binding const target = other;
        current_bindings.setTo(number, target);
        setTo(target);
    } else if (other.is_variable) {
        Binding const target = *this;
        current_bindings.setTo(other.number, target);
        other.setTo(target);
    } else if (text != other.text) {
        SQLParseError();
        std::cerr << "Error: One condition will always be false.\n"
                  << "         The query will always be empty.\n"
                  << "Error: Cannot handle this yet.\n";
        SQLExit(3);
    }
}

Binding* Bindings::lookup(std::string const& correlation, std::string const& attribute) {
    auto outer = map_.find(correlation);
    if (outer == map_.end()) return nullptr;
    auto inner = outer->second.find(attribute);
    return inner == outer->second.end() ? nullptr : &inner->second;
}

void Bindings::insert(std::string const& correlation, std::string const& attribute, Binding& b) {
    if (Binding* existing = lookup(correlation, attribute)) {
        existing->unify(b);
        return;
    }
    // `operator[]` creates the inner map and a default binding as needed; setTo then overwrites
    // that default with `b`.
    map_[correlation][attribute].setTo(b);
}

void Bindings::setTo(unsigned number, Binding const& b) {
    for (auto& [correlation, attributes] : map_)
        for (auto& [attribute, binding] : attributes)
            if (binding.is_variable && binding.number == number) binding.setTo(b);
}

std::string NameSpace::get() { return prefix + std::to_string(counter++); }

}  // namespace sql
