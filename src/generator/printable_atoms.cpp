/*
 * Decides which atoms print and caches their printed texts for printing answers. isPrintableAtom
 * applies hidden predicates and the two filter lists. PRINTED_ATOMS fills a per-ground-atom cache
 * on demand, with each text stored once in a shared buffer. When objects exist, it also gives each
 * distinct text a dense id and a stamp, so a text reached through firstInAnswer or print counts
 * once per answer. beginAnswer must open every answer; it rebuilds everything when the filter or
 * object settings changed.
 */
#include "generator/printable_atoms.h"

#include <algorithm>
#include <ostream>

#include "core/gatom.h"
#include "core/options.h"
#include "core/program.h"

// Hidden predicates never print, and with both lists empty every other atom does. A name "-p" is
// looked up as "p" in PredFilter, so that list admits p and -p alike. PredPFilter is consulted
// only for names without the leading '-'.
bool isPrintableAtom(ATOM const& atom) {
    if (ATOM::Predicates.hidden[atom.getPredicate()]) return false;
    if (PredFilter.empty() && PredPFilter.empty()) return true;
    char const* name = atom.getName();
    char const* positive = name[0] == '-' ? name + 1 : name;
    if (PredFilter.count(positive)) return true;
    return name[0] != '-' && PredPFilter.count(name);
}

PRINTED_ATOMS::SETTINGS PRINTED_ATOMS::current() { return {PredFilter.size(), PredPFilter.size(), ObjectsExist}; }

void PRINTED_ATOMS::beginAnswer() {
    // On a settings change, the whole object is replaced by a fresh one, dropping every text, id
    // and stamp, before the new settings are stored.
    if (!(current() == settings_)) {
        *this = PRINTED_ATOMS();
        settings_ = current();
    }
    if (++generation_ == LASTING) {
        // The stamps would come round again: forget the answers before.
        for (std::uint32_t& stamp : stamp_)
            if (stamp != LASTING) stamp = 0;
        // Zero must keep meaning "unprinted", so generations restart at 1; lasting stamps survive
        // the sweep.
        generation_ = 1;
    }
}

// Only lasting stamps are cleared; texts already stamped by the current answer stay printed for
// it.
void PRINTED_ATOMS::clearLasting() {
    for (std::uint32_t& stamp : stamp_)
        if (stamp == LASTING) stamp = 0;
}

unsigned PRINTED_ATOMS::idOf(std::string const& text) {
    // A new text gets the next dense id, the current stamp count; a repeated text returns its old
    // id. Example: the first text gets 0, a second new text 1, and the first again gets 0 without
    // growing the table.
    auto [entry, made] = ids_.try_emplace(text, static_cast<unsigned>(stamp_.size()));
    if (made) stamp_.push_back(0);
    return entry->second;
}

bool PRINTED_ATOMS::mark(unsigned id, bool lasting) {
    std::uint32_t& stamp = stamp_[id];
    if (stamp == LASTING || stamp == generation_) return false;
    // A text already stamped keeps its stamp, so asking for lasting on a text this answer printed
    // leaves it non-lasting.
    stamp = lasting ? LASTING : generation_;
    return true;
}

std::optional<std::string_view> PRINTED_ATOMS::groundText(unsigned a) {
    if (a >= state_.size()) {
        // Every ground atom at once: the tables do not grow in steps.
        std::size_t atoms = std::max<std::size_t>(std::size_t{a} + 1, GATOM::count());
        // New entries start UNKNOWN; groundId_ grows only with objects, the only case that reads
        // it.
        state_.resize(atoms, UNKNOWN);
        groundText_.resize(atoms);
        if (settings_.objects) groundId_.resize(atoms);
    }
    if (state_[a] == UNKNOWN) {
        ATOM const& atom = GATOM(a).getAtom();
        state_[a] = isPrintableAtom(atom) ? SHOWN : HIDDEN;
        if (state_[a] == SHOWN) {
            scratch_.str("");
            // Without its object id, the text of several ground atoms can coincide; they then
            // share one id and one stamp.
            if (settings_.objects) {
                atom.printWithoutObjectID(scratch_);
                std::string const text = scratch_.str();
                groundId_[a] = idOf(text);
                keepText(a, text);
            } else {
                scratch_ << atom;
                keepText(a, scratch_.str());
            }
        }
    }
    if (state_[a] != SHOWN) return std::nullopt;
    // The view points into texts_, so a later keepText that appends or clears it leaves the view
    // dangling.
    return std::string_view(texts_).substr(groundText_[a].start, groundText_[a].length);
}

void PRINTED_ATOMS::keepText(unsigned a, std::string const& text) {
    constexpr std::size_t limit = UINT32_MAX;
    // Spans hold 32-bit positions. When appending would pass UINT32_MAX, other shown atoms fall
    // back to UNKNOWN so they rebuild on demand, and atom `a` stays SHOWN because its span is
    // written next.
    if (text.size() > limit - texts_.size()) {
        // Whether an atom is shown, and its id, stay known.
        texts_.clear();
        for (std::uint8_t& state : state_)
            if (state == SHOWN) state = UNKNOWN;
        state_[a] = SHOWN;
    }
    // The span starts at the buffer's old length: with "p(1)q(2)" kept (8 characters), "r(3)" gets
    // start 8, length 4.
    groundText_[a] = SPAN{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())};
    texts_ += text;
}

bool PRINTED_ATOMS::firstInAnswer(unsigned a) {
    if (!settings_.objects) return true;
    // Hidden atoms yield no text and so are never first; a shown atom's id is marked for this
    // answer only.
    return groundText(a) && mark(groundId_[a], false);
}

bool PRINTED_ATOMS::print(std::ostream& out, VATOMSET const& atoms, bool separatorDue, bool lasting) {
    if (!settings_.objects) return atoms.printCensored(out, separatorDue);
    // Texts here are rebuilt per atom rather than taken from the ground-atom cache, then marked;
    // duplicates in this answer and lasting texts are skipped.
    for (ATOMSET const& set : atoms) {
        for (ATOM const& atom : set) {
            if (!isPrintableAtom(atom)) continue;
            scratch_.str("");
            atom.printWithoutObjectID(scratch_);
            std::string const text = scratch_.str();
            if (!mark(idOf(text), lasting)) continue;
            // The separator goes before every printed item except a first one with no separator
            // due.
            if (separatorDue) out << ", ";
            separatorDue = true;
            out << text;
        }
    }
    return separatorDue;
}
