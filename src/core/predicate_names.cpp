/*
 * Fills the predicate table. add either appends a new name with its arity, type and hidden flag,
 * keeping the three vectors at one element per interned key, or checks a known name against them.
 * find only looks up, and rename points a second key at an existing index.
 */
#include "core/predicate_names.h"

#include <string_view>

int builtin_arity[10] = {2, 2, 2, 2, 2, 2, 1, 2, 3, 3};

namespace {

// Internal names: their atoms never show in printed answer sets.
bool isInternalName(std::string_view name) {
    return name.starts_with("aux#") || name.starts_with("#") || name.starts_with("__") ||
           name.starts_with("\"_");
}

}  // namespace

std::pair<unsigned, bool> PREDICATE_NAMES::add(char const* name, unsigned arity, TYPE type) {
    auto [index, isNew] = internKey(std::string_view(name));
    if (isNew) {
        arities.push_back(arity);
        types.push_back(type);
        // Built-ins are never hidden, though names such as "#int" start with "#"; "aux#1" with any
        // other type is hidden.
        hidden.push_back(type != TYPE_BUILTIN && isInternalName(name));
        return {index, true};
    }
    if (arities[index] != arity) return {index, false};
    if (type == TYPE_UNKNOWN || type == types[index]) return {index, true};
    if (types[index] == TYPE_UNKNOWN) {
        types[index] = type;
        return {index, true};
    }
    return {index, false};
}

std::pair<unsigned, bool> PREDICATE_NAMES::find(char const* name) const {
    return INTERN_TABLE::find(std::string_view(name));
}

bool PREDICATE_NAMES::rename(unsigned index, char const* name) {
    if (index >= entries.size()) return false;
    std::string_view text(name);
    auto pos = map.lower_bound(text);
    if (pos != map.end() && pos->first.view() == text) return false;
    pos = map.emplace_hint(pos, NAMES_ITEM(text), index);
    entries[index] = &*pos;
    return true;
}
