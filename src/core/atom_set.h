#pragma once
// Non-ground atom collections kept per predicate: the facts, the
// interpretation left by grounding, the grounder's increments.
#include <cstddef>
#include <iosfwd>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/atom_node_arena.h"

// An ordered set of atoms (order of `ATOM::compare`); it holds the atoms of
// one predicate. A red-black tree over the nodes of the atom node arena,
// with a header node of its own: the header's parent is the root, its left
// and right the first and last node, and it is the end position, so that
// positions (including end) stay valid while the set is moved or swapped.
// A node moves between sets (`extract`, `insert`) without its atom being
// copied, and an atom's address stays the same as long as it is in a set.
class ATOMSET {
public:
    using value_type = ATOM;
    using key_type = ATOM;
    using size_type = std::size_t;

    // A position: a node number (4 bytes, so that argument indices keep
    // positions cheaply). Bidirectional, read-only.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ATOM;
        using difference_type = std::ptrdiff_t;
        using pointer = ATOM const*;
        using reference = ATOM const&;

        const_iterator() = default;
        explicit const_iterator(std::uint32_t node) : node_(node) {}

        ATOM const& operator*() const { return AtomNode(node_).atom(); }
        ATOM const* operator->() const { return &AtomNode(node_).atom(); }
        const_iterator& operator++() {
            node_ = successor(node_);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            node_ = successor(node_);
            return before;
        }
        const_iterator& operator--() {
            node_ = predecessor(node_);
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            node_ = predecessor(node_);
            return before;
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.node_ == b.node_; }
        std::uint32_t node() const { return node_; }

    private:
        std::uint32_t node_ = 0;
    };
    using iterator = const_iterator;

    // A node taken out of a set, owning its atom until it is inserted again.
    class node_type {
    public:
        node_type() = default;
        explicit node_type(std::uint32_t node) : node_(node) {}
        node_type(node_type&& other) noexcept : node_(other.node_) { other.node_ = 0; }
        node_type& operator=(node_type&& other) noexcept;
        ~node_type() { reset(); }
        bool empty() const { return node_ == 0; }
        explicit operator bool() const { return node_ != 0; }
        ATOM& value() const { return AtomNode(node_).atom(); }
        std::uint32_t release() {
            std::uint32_t n = node_;
            node_ = 0;
            return n;
        }

    private:
        void reset();
        std::uint32_t node_ = 0;
    };

    struct insert_return_type {
        const_iterator position;
        bool inserted = false;
        node_type node;  // the node given, when an equal atom was there
    };

    ATOMSET();
    ATOMSET(ATOMSET const& other);
    ATOMSET(ATOMSET&& other) noexcept;
    ATOMSET& operator=(ATOMSET const& other);
    ATOMSET& operator=(ATOMSET&& other) noexcept;
    ~ATOMSET();

    const_iterator begin() const { return const_iterator(AtomNode(header_).left); }
    const_iterator end() const { return const_iterator(header_); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    bool empty() const { return size_ == 0; }
    size_type size() const { return size_; }

    const_iterator find(ATOM const& atom) const;
    size_type count(ATOM const& atom) const { return find(atom) == end() ? 0 : 1; }
    bool contains(ATOM const& atom) const { return find(atom) != end(); }

    // Inserts a copy (or the moved atom) unless an equal atom is there.
    std::pair<const_iterator, bool> insert(ATOM const& atom);
    std::pair<const_iterator, bool> insert(ATOM&& atom);
    // The position is only a hint in the standard containers; atoms that
    // come in order are appended without a descent anyway.
    const_iterator insert(const_iterator, ATOM const& atom) { return insert(atom).first; }
    const_iterator insert(const_iterator, ATOM&& atom) { return insert(std::move(atom)).first; }
    template <class... ARGS>
    std::pair<const_iterator, bool> emplace(ARGS&&... args) {
        return insert(ATOM(std::forward<ARGS>(args)...));
    }
    // Links a node taken from a set; when an equal atom is there, the node
    // comes back in the result.
    insert_return_type insert(node_type&& node);

    // Removes the atom at `position`; answers the position after it.
    const_iterator erase(const_iterator position);
    size_type erase(ATOM const& atom);
    // Unlinks the node at `position` and hands it over.
    node_type extract(const_iterator position);

    void clear();
    void swap(ATOMSET& other) noexcept;

    friend bool operator==(ATOMSET const& a, ATOMSET const& b);

    // A forward range over the atoms of one predicate in one set; used up
    // when `current` reaches `end`. Advancing past the last atom of the
    // predicate jumps to `end`.
    struct FIND_RESULT {
        NAMES_ITEM const* name = nullptr;  // the predicate the range is about
        unsigned predicate = 0;            // its index (the name's predicate, compared in place of the text)
        const_iterator current;            // the next atom to visit, or end
        const_iterator end;                // end of the set

        bool atEnd() const { return current == end; }
        ATOM const& operator*() const { return *current; }
        ATOM const* operator->() const { return &*current; }
        void advance() {
            if (current == end) return;
            ++current;
            if (current != end && current->getPredicate() != predicate) current = end;
        }
    };

private:
    static std::uint32_t successor(std::uint32_t node);
    static std::uint32_t predecessor(std::uint32_t node);

    // Where an atom equal to `atom` is, or the node under which it goes
    // (`parent`, on its left when `left`).
    struct PLACE {
        std::uint32_t found = 0;
        std::uint32_t parent = 0;
        bool left = false;
    };
    PLACE place(ATOM const& atom) const;
    // Inserts a copy or the moved atom at its place unless an equal one is there.
    template <class VALUE>
    std::pair<const_iterator, bool> insertValue(VALUE&& atom);
    // Links the free node `node` (its atom constructed) at `place` and
    // rebalances.
    void link(std::uint32_t node, PLACE const& place);
    // Unlinks `node` and rebalances; the node keeps its atom.
    void unlink(std::uint32_t node);
    void rotate(std::uint32_t x, bool toward);
    // Links `with` where `old` hung under `parent` (the header: as the root).
    void replaceChild(std::uint32_t parent, std::uint32_t old, std::uint32_t with);  // toward the right side when `toward`
    std::uint32_t root() const { return AtomNode(header_).parent(); }
    void setRoot(std::uint32_t node) const { AtomNode(header_).setParent(node); }
    void destroyAll();

    std::uint32_t header_;  // this set's header node; parent = root, left = first, right = last
    size_type size_ = 0;
};

inline void swap(ATOMSET& a, ATOMSET& b) noexcept { a.swap(b); }

// One `ATOMSET` per predicate index. It may be shorter than the predicate
// table: a missing set means the predicate has no atoms. The sets are
// mutable even through a const collection so that `expand` may grow it.
class VATOMSET {
public:
    using iterator = std::vector<ATOMSET>::iterator;
    using const_iterator = std::vector<ATOMSET>::const_iterator;

    // Fills `range` with the atoms of the atom's predicate (an empty range,
    // over one shared empty set, when the index is beyond the vector; the
    // vector does not grow).
    void find(ATOM const& atom, ATOMSET::FIND_RESULT& range) const;

    // Whether an equal atom is in its predicate's set; false beyond the vector.
    bool contains(ATOM const& atom) const;

    // Appends empty sets until there is one per predicate; never shrinks.
    void expand() const;

    // `expand`, then inserts a copy of `atom` (nothing when an equal atom is there).
    void add(ATOM const& atom);
    void add(ATOM&& atom);

    // Prints the atoms that may be shown ("-filter=", "-pfilter=", hidden
    // names), separated by ", ", in predicate order then atom order; without
    // the object argument when objects exist. Returns whether a separator is
    // due before the next item (`separatorDue`, or an atom was printed).
    bool printCensored(std::ostream& out, bool separatorDue) const;

    std::size_t size() const { return sets_.size(); }
    bool empty() const { return sets_.empty(); }
    // The set of predicate `i`; the const form answers an empty set beyond
    // the vector, the other form grows the vector to reach `i`.
    ATOMSET const& operator[](std::size_t i) const;
    ATOMSET& operator[](std::size_t i);

    iterator begin() { return sets_.begin(); }
    iterator end() { return sets_.end(); }
    const_iterator begin() const { return sets_.begin(); }
    const_iterator end() const { return sets_.end(); }

    // Number of atoms over all predicates.
    std::size_t countAtoms() const;
    void clear() { sets_.clear(); }

private:
    static ATOMSET const& emptySet();

    mutable std::vector<ATOMSET> sets_;  // element i: the atoms of predicate i
};

// A non-ground interpretation.
struct INTERPRET {
    VATOMSET positive;   // atoms known to be true
    VATOMSET undefined;  // atoms neither known true nor known false
};
