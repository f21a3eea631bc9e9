#pragma once
// The one shape of every interning table of the run (constants, integers,
// predicate names): an ordered map from key to a dense index, and a vector
// from index back to the map entry. Indices are handed out from 0 in order
// of first interning, never change and are never reused; nothing is ever
// removed. Map nodes never move, so the entry pointers stay valid for the
// whole run and an index is a permanent handle on its key.
#include <map>
#include <utility>
#include <vector>

template <class KEY, class COMPARE = std::less<>>
class INTERN_TABLE {
public:
    using MAP = std::map<KEY, unsigned, COMPARE>;
    using ENTRY = typename MAP::value_type;  // (key, index)

    MAP map;                            // every interned key with its index
    std::vector<ENTRY const*> entries;  // entry i is the map entry of index i
    unsigned next = 0;                  // index of the next new key; equals entries.size()

    // Interns `key` (or any value the map's comparison accepts in its place,
    // so that looking up a known name allocates nothing). Returns the index
    // and whether the key was new.
    template <class K>
    std::pair<unsigned, bool> internKey(K const& key) {
        auto pos = map.lower_bound(key);
        if (pos != map.end() && !map.key_comp()(key, pos->first)) return {pos->second, false};
        pos = map.emplace_hint(pos, KEY(key), next);
        entries.push_back(&*pos);
        return {next++, true};
    }

    template <class K>
    unsigned intern(K const& key) { return internKey(key).first; }

    // (index, found); (0, false) for an unknown key. Adds nothing.
    template <class K>
    std::pair<unsigned, bool> find(K const& key) const {
        auto pos = map.find(key);
        if (pos == map.end()) return {0, false};
        return {pos->second, true};
    }

    KEY const& keyOf(unsigned index) const { return entries[index]->first; }
    unsigned size() const { return static_cast<unsigned>(entries.size()); }
};
