#pragma once
// Which atoms the printed answers show, and how: never those of hidden
// (internal) predicates, and, when "-filter=" or "-pfilter=" named
// predicates, only those the lists admit: "-filter=" admits a predicate with
// its true negation, "-pfilter=" the positive predicate only.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/atom.h"
#include "core/atom_set.h"

bool isPrintableAtom(ATOM const& atom);

// The printed texts of atoms, and which texts the answer being printed has
// shown so far.
//
// With objects an atom prints without its object, so atoms that several
// objects hold print alike; a printed answer is a set and shows each text
// once, where it first occurs. Each distinct text gets a dense id; a stamp
// per id tells whether the current answer printed it (the stamp equals the
// answer's generation) or whether it belongs to the part every answer
// begins with (`LASTING`). Starting an answer is one increment, not a
// clearing. Without objects atoms never print alike: nothing is stamped and
// the atom sets print as they always do. Every call other than `beginAnswer`
// belongs to an answer that `beginAnswer` started.
class PRINTED_ATOMS {
public:
    // The text of ground atom `a`, or nothing when it is not printed.
    // Computed on first demand and kept (dropped when the filters or the
    // presence of objects change); the view lasts until the next call.
    std::optional<std::string_view> groundText(unsigned a);

    // Starts the next printed answer: afterwards only the texts marked
    // lasting count as printed. Drops every kept text first when the
    // options that shape them changed.
    void beginAnswer();

    // Forgets the lasting texts (the part every answer begins with changed).
    void clearLasting();

    // Whether ground atom `a` is shown and new to the current answer; it
    // counts as printed afterwards. Always true without objects.
    bool firstInAnswer(unsigned a);

    // Prints the atoms of `atoms` that may be shown, in predicate order then
    // atom order, ", " before each one when `separatorDue` (after the first
    // always), leaving out texts the current answer already holds; with
    // `lasting` the texts printed stay printed for every later answer.
    // Returns whether a separator is due before the next item.
    bool print(std::ostream& out, VATOMSET const& atoms, bool separatorDue, bool lasting);

private:
    // The options that decide which atoms print and how.
    struct SETTINGS {
        std::size_t filters = 0, positiveFilters = 0;
        bool objects = false;
        friend bool operator==(SETTINGS const&, SETTINGS const&) = default;
    };
    static SETTINGS current();

    // The id of `text`, made when it is new; its stamp starts unprinted.
    unsigned idOf(std::string const& text);
    // Whether the text with id `id` is new to the current answer; marks it.
    bool mark(unsigned id, bool lasting);

    static constexpr std::uint32_t LASTING = UINT32_MAX;
    enum : std::uint8_t { UNKNOWN, HIDDEN, SHOWN };

    SETTINGS settings_;
    // The kept texts of the shown ground atoms lie end to end in one
    // buffer (one short string per atom would cost more than its text).
    struct SPAN {
        std::uint32_t start = 0, length = 0;
    };
    // Keeps `text` as ground atom a's; drops every kept text first when the
    // buffer would outgrow 32-bit positions.
    void keepText(unsigned a, std::string const& text);

    std::vector<std::uint8_t> state_;                 // per ground atom: UNKNOWN, HIDDEN or SHOWN
    std::string texts_;                               // the kept texts of the shown ground atoms
    std::vector<SPAN> groundText_;                    // per shown ground atom with a kept text: where it lies
    std::vector<std::uint32_t> groundId_;             // per shown ground atom its text's id (with objects)
    std::unordered_map<std::string, unsigned> ids_;   // every text met with objects, to its id
    std::vector<std::uint32_t> stamp_;                // per text id: the generation that printed it, or LASTING
    std::uint32_t generation_ = 1;                    // the current answer's stamp, never 0 or LASTING
    std::ostringstream scratch_;                      // reused to write one atom's text
};
