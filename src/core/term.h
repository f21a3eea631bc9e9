#pragma once
// Terms: the arguments of every atom. A term is two 32-bit words, a kind and
// an index; the text of a constant and the value of an integer live once in
// the interning tables `TERM::Strings` and `TERM::Integers`, so constants
// compare and hash as integers and terms are copied bitwise everywhere.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/intern_table.h"

// The text of a constant or of a predicate name: the key of the name tables.
// Keys order by their bytes (as `strcmp` does) and can be compared with any
// string view, so a look-up by C string needs no temporary key.
class NAMES_ITEM {
public:
    explicit NAMES_ITEM(std::string_view text) : text_(text) {}

    char const* c_str() const { return text_.c_str(); }
    std::string_view view() const { return text_; }

    friend bool operator==(NAMES_ITEM const& a, NAMES_ITEM const& b) { return a.text_ == b.text_; }
    friend bool operator<(NAMES_ITEM const& a, NAMES_ITEM const& b) { return a.text_ < b.text_; }
    friend bool operator<(NAMES_ITEM const& a, std::string_view b) { return a.view() < b; }
    friend bool operator<(std::string_view a, NAMES_ITEM const& b) { return a < b.view(); }

private:
    std::string text_;  // owned text, without embedded NULs
};

// Hash of a name for the hash tables keyed by names (h = 5h + byte, the byte
// taken as signed). Shared with the atom hash, which starts with the name.
std::uint32_t hashNameBytes(char const* text, std::uint32_t seed = 0);

struct NAMES_ITEM_hasher {
    std::size_t operator()(NAMES_ITEM const& item) const { return hashNameBytes(item.c_str()); }
};

struct TERM {
    enum KIND : std::int32_t { VARIABLE = 0, STRING = 1, INTEGER = 2, NULLCONST = 3 };

    std::int32_t kind = NULLCONST;  // one of KIND
    std::int32_t index = 0;         // variable number, or index into Strings / Integers; 0 for NULLCONST

    static INTERN_TABLE<NAMES_ITEM> Strings;  // texts of the symbolic constants
    static INTERN_TABLE<int> Integers;        // values of the integer terms
    // The values of `Integers` once more, as one flat array by index:
    // comparing two integer terms by value then reads two neighbouring words
    // instead of two scattered map nodes.
    static std::vector<int> IntegerValues;

    constexpr TERM() = default;
    constexpr TERM(std::int32_t k, std::int32_t i) : kind(k), index(i) {}

    static constexpr TERM variable(unsigned number) { return TERM(VARIABLE, static_cast<std::int32_t>(number)); }
    static constexpr TERM nullConst() { return TERM(NULLCONST, 0); }
    static TERM constant(std::string_view text);  // interns the text
    static TERM integer(int value);               // interns the value

    bool isVariable() const { return kind == VARIABLE; }
    bool isString() const { return kind == STRING; }
    bool isInteger() const { return kind == INTEGER; }
    bool isNull() const { return kind == NULLCONST; }

    // The value of an INTEGER term; the text of a STRING term.
    int intValue() const { return IntegerValues[static_cast<unsigned>(index)]; }
    char const* text() const { return Strings.keyOf(static_cast<unsigned>(index)).c_str(); }

    // Three-way order: kind first; variables and constants by index (so
    // constants by first interning), integers by value; null constants are
    // all equal.
    static int compare(TERM const& a, TERM const& b);

    // "_n" for a variable, the text, the decimal value, or "NullConst".
    std::ostream& printTo(std::ostream& out) const;
};

// Equal interned values have equal indices, so equality never reads a table.
inline bool operator==(TERM const& a, TERM const& b) {
    if (a.kind != b.kind) return false;
    return a.kind == TERM::NULLCONST || a.index == b.index;
}
inline bool operator!=(TERM const& a, TERM const& b) { return !(a == b); }
inline bool operator<(TERM const& a, TERM const& b) { return TERM::compare(a, b) < 0; }

std::ostream& operator<<(std::ostream& out, TERM const& term);

// The word a term contributes to a hash. It depends only on the term itself,
// never on how many constants are interned at the time, so a hash table may
// outlive later interning.
std::uint32_t hashTermWord(TERM const& term);

struct TERM_hasher {
    std::size_t operator()(TERM const& term) const { return hashTermWord(term); }
};
