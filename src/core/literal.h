#pragma once
// Literals, rule heads and rule bodies, over the atom kind: `ATOM` for the
// non-ground program, `GATOM` for the ground one.
#include <cstddef>
#include <iosfwd>
#include <vector>

#include "core/atom.h"
#include "core/gatom.h"

template <class A>
struct TLITERAL {
    A atom;                 // the atom
    bool negative = false;  // default-negated ("not")

    TLITERAL() = default;
    TLITERAL(A const& a, bool isNegative) : atom(a), negative(isNegative) {}
    TLITERAL(A&& a, bool isNegative) : atom(static_cast<A&&>(a)), negative(isNegative) {}

    A const& getAtom() const { return atom; }
    bool isNegative() const { return negative; }

    friend bool operator==(TLITERAL const& x, TLITERAL const& y) {
        return x.negative == y.negative && x.atom == y.atom;
    }
};

// "not " before a negative literal, then the atom; a ground literal of an
// ordinary predicate prints as its number with "-satlike".
std::ostream& operator<<(std::ostream& out, TLITERAL<ATOM> const& literal);
std::ostream& operator<<(std::ostream& out, TLITERAL<GATOM> const& literal);

// A rule head: its atoms in the order written.
template <class A>
class TDISJUNCTION : public std::vector<A> {
public:
    using std::vector<A>::vector;
};

// A rule body. Invariant: every positive literal stands before every
// negative literal, and `firstNegative` is the boundary (the size when the
// body has no negative literal). The grounder, the model generator and the
// printers rely on it, so literals enter only through `add`/`addUnique`;
// literals may be changed in place but not made positive or negative.
template <class L>
class TCONJUNCTION {
public:
    using LITERALS = std::vector<L>;
    using iterator = typename LITERALS::iterator;
    using const_iterator = typename LITERALS::const_iterator;

    // Adds a copy of `literal`: a positive one before the first negative
    // literal, a negative one at the end.
    void add(L const& literal) {
        if (literal.negative) {
            literals_.push_back(literal);
        } else {
            literals_.insert(literals_.begin() + static_cast<std::ptrdiff_t>(firstNegative_), literal);
            ++firstNegative_;
        }
    }

    // Adds `literal` unless an equal literal (same sign, same atom) is
    // already in the body; only the literals of the same sign are searched.
    void addUnique(L const& literal) {
        const_iterator from = literal.negative ? neg_begin() : begin();
        const_iterator to = literal.negative ? end() : pos_end();
        for (; from != to; ++from)
            if (*from == literal) return;
        add(literal);
    }

    // Removes the literal at `pos` keeping the boundary.
    iterator erase(const_iterator pos) {
        std::size_t at = static_cast<std::size_t>(pos - literals_.cbegin());
        if (at < firstNegative_) --firstNegative_;
        return literals_.erase(pos);
    }

    void clear() {
        literals_.clear();
        firstNegative_ = 0;
    }
    void reserve(std::size_t n) { literals_.reserve(n); }

    std::size_t size() const { return literals_.size(); }
    bool empty() const { return literals_.empty(); }
    L const& operator[](std::size_t i) const { return literals_[i]; }
    L& operator[](std::size_t i) { return literals_[i]; }

    iterator begin() { return literals_.begin(); }
    iterator end() { return literals_.end(); }
    const_iterator begin() const { return literals_.begin(); }
    const_iterator end() const { return literals_.end(); }

    // The positive literals are [begin, pos_end), the negative ones
    // [neg_begin, end); pos_end and neg_begin are the same position.
    const_iterator pos_end() const { return literals_.begin() + static_cast<std::ptrdiff_t>(firstNegative_); }
    const_iterator neg_begin() const { return pos_end(); }
    iterator pos_end() { return literals_.begin() + static_cast<std::ptrdiff_t>(firstNegative_); }
    iterator neg_begin() { return pos_end(); }

    std::size_t firstNegative() const { return firstNegative_; }  // number of positive literals
    bool hasNegative() const { return firstNegative_ < literals_.size(); }

    friend bool operator==(TCONJUNCTION const& a, TCONJUNCTION const& b) { return a.literals_ == b.literals_; }

private:
    LITERALS literals_;             // positive literals, then negative ones
    std::size_t firstNegative_ = 0;  // position of the first negative literal
};

// The literals joined by ", " (the ground form is defined with print_list).
std::ostream& operator<<(std::ostream& out, TCONJUNCTION<TLITERAL<ATOM>> const& body);
std::ostream& operator<<(std::ostream& out, TCONJUNCTION<TLITERAL<GATOM>> const& body);
