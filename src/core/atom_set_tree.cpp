// The red-black tree of an atom set: positions, insertion, removal.
#include "core/atom_set.h"

namespace {

ATOM_NODE& N(std::uint32_t n) { return AtomNode(n); }

bool isRed(std::uint32_t n) { return n != 0 && N(n).red(); }

// The child of `n` on one side: the two mirror cases of every rebalancing
// step are one code with the side as a parameter.
std::uint32_t& child(std::uint32_t n, bool right) { return right ? N(n).right : N(n).left; }

std::uint32_t leftmost(std::uint32_t n) {
    while (N(n).left) n = N(n).left;
    return n;
}

std::uint32_t rightmost(std::uint32_t n) {
    while (N(n).right) n = N(n).right;
    return n;
}

// Destroys the atom of a node that left its set and gives the node back.
void destroyNode(std::uint32_t n) {
    N(n).atom().~ATOM();
    atom_node_arena::give(n);
}

}  // namespace

// The header is the one red node whose grandparent is itself (the root is
// black), which is how stepping back from end finds the last node.
std::uint32_t ATOMSET::successor(std::uint32_t x) {
    if (N(x).right) return leftmost(N(x).right);
    std::uint32_t y = N(x).parent();
    while (x == N(y).right) {
        x = y;
        y = N(y).parent();
    }
    // Only when x climbed from the last node into the header is x's right
    // link y (the root with nothing right of it): then x, the header, is end.
    return N(x).right != y ? y : x;
}

std::uint32_t ATOMSET::predecessor(std::uint32_t x) {
    if (N(x).red() && N(N(x).parent()).parent() == x) return N(x).right;  // end: the last node
    if (N(x).left) return rightmost(N(x).left);
    std::uint32_t y = N(x).parent();
    while (x == N(y).left) {
        x = y;
        y = N(y).parent();
    }
    return y;
}

void ATOMSET::node_type::reset() {
    if (node_) destroyNode(node_);
    node_ = 0;
}

ATOMSET::node_type& ATOMSET::node_type::operator=(node_type&& other) noexcept {
    if (this != &other) {
        reset();
        node_ = other.node_;
        other.node_ = 0;
    }
    return *this;
}

ATOMSET::ATOMSET() : header_(atom_node_arena::take()) {
    ATOM_NODE& h = N(header_);
    h.left = h.right = header_;
    h.setRed(true);
}

ATOMSET::ATOMSET(ATOMSET const& other) : ATOMSET() {
    for (ATOM const& atom : other) insert(atom);  // in order: each one goes last, without a descent
}

ATOMSET::ATOMSET(ATOMSET&& other) noexcept : ATOMSET() { swap(other); }

ATOMSET& ATOMSET::operator=(ATOMSET const& other) {
    if (this != &other) {
        ATOMSET copy(other);
        swap(copy);
    }
    return *this;
}

ATOMSET& ATOMSET::operator=(ATOMSET&& other) noexcept {
    if (this != &other) {
        clear();
        swap(other);
    }
    return *this;
}

ATOMSET::~ATOMSET() {
    destroyAll();
    atom_node_arena::give(header_);
}

void ATOMSET::swap(ATOMSET& other) noexcept {
    std::swap(header_, other.header_);
    std::swap(size_, other.size_);
}

void ATOMSET::clear() {
    destroyAll();
    ATOM_NODE& h = N(header_);
    h.setParent(0);
    h.left = h.right = header_;
    size_ = 0;
}

// Frees every node without recursion: a left child is first rotated up, so
// the node at the top has no left subtree when it goes.
void ATOMSET::destroyAll() {
    std::uint32_t n = root();
    while (n) {
        if (std::uint32_t l = N(n).left) {
            N(n).left = N(l).right;
            N(l).right = n;
            n = l;
        } else {
            std::uint32_t r = N(n).right;
            destroyNode(n);
            n = r;
        }
    }
}

ATOMSET::const_iterator ATOMSET::find(ATOM const& atom) const {
    std::uint32_t x = root();
    while (x) {
        int c = ATOM::compare(atom, N(x).atom());
        if (c == 0) return const_iterator(x);
        x = c < 0 ? N(x).left : N(x).right;
    }
    return end();
}

ATOMSET::PLACE ATOMSET::place(ATOM const& atom) const {
    PLACE at;
    at.parent = header_;
    at.left = true;
    if (size_ == 0) return at;
    // Atoms often come in order: one comparison with the last settles that case.
    std::uint32_t const last = N(header_).right;
    int c = ATOM::compare(atom, N(last).atom());
    if (c >= 0) {
        if (c == 0) at.found = last;
        at.parent = last;
        at.left = false;
        return at;
    }
    std::uint32_t x = root();
    while (x) {
        c = ATOM::compare(atom, N(x).atom());
        if (c == 0) {
            at.found = x;
            return at;
        }
        at.parent = x;
        at.left = c < 0;
        x = at.left ? N(x).left : N(x).right;
    }
    return at;
}

template <class VALUE>
std::pair<ATOMSET::const_iterator, bool> ATOMSET::insertValue(VALUE&& atom) {
    PLACE at = place(atom);
    if (at.found) return {const_iterator(at.found), false};
    std::uint32_t n = atom_node_arena::take();
    try {
        new (N(n).storage) ATOM(std::forward<VALUE>(atom));
    } catch (...) {  // a copy may fail to allocate its arguments
        atom_node_arena::give(n);
        throw;
    }
    link(n, at);
    return {const_iterator(n), true};
}

std::pair<ATOMSET::const_iterator, bool> ATOMSET::insert(ATOM const& atom) { return insertValue(atom); }
std::pair<ATOMSET::const_iterator, bool> ATOMSET::insert(ATOM&& atom) { return insertValue(std::move(atom)); }

ATOMSET::insert_return_type ATOMSET::insert(node_type&& node) {
    insert_return_type result;
    if (node.empty()) {
        result.position = end();
        return result;
    }
    PLACE at = place(node.value());
    if (at.found) {
        result.position = const_iterator(at.found);
        result.node = std::move(node);
        return result;
    }
    std::uint32_t n = node.release();
    link(n, at);
    result.position = const_iterator(n);
    result.inserted = true;
    return result;
}

ATOMSET::const_iterator ATOMSET::erase(const_iterator position) {
    std::uint32_t n = position.node();
    const_iterator next(successor(n));
    unlink(n);
    destroyNode(n);
    return next;
}

ATOMSET::size_type ATOMSET::erase(ATOM const& atom) {
    const_iterator at = find(atom);
    if (at == end()) return 0;
    erase(at);
    return 1;
}

ATOMSET::node_type ATOMSET::extract(const_iterator position) {
    unlink(position.node());
    return node_type(position.node());
}

bool operator==(ATOMSET const& a, ATOMSET const& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (ATOM::compare(*x, *y) != 0) return false;
    return true;
}

void ATOMSET::replaceChild(std::uint32_t parent, std::uint32_t old, std::uint32_t with) {
    if (old == root())
        setRoot(with);
    else
        child(parent, N(parent).right == old) = with;
}

// Lifts x's child on the side opposite `toward` into x's place; x becomes
// that child's child on the `toward` side.
void ATOMSET::rotate(std::uint32_t x, bool toward) {
    std::uint32_t y = child(x, !toward);
    std::uint32_t inner = child(y, toward);
    child(x, !toward) = inner;
    if (inner) N(inner).setParent(x);
    std::uint32_t p = N(x).parent();
    N(y).setParent(p);
    replaceChild(p, x, y);
    child(y, toward) = x;
    N(x).setParent(y);
}

void ATOMSET::link(std::uint32_t x, PLACE const& at) {
    ATOM_NODE& node = N(x);
    node.left = node.right = 0;
    node.parentAndColour = at.parent;
    node.setRed(true);
    ATOM_NODE& h = N(header_);
    if (at.parent == header_) {
        setRoot(x);
        h.left = h.right = x;
    } else if (at.left) {
        N(at.parent).left = x;
        if (at.parent == h.left) h.left = x;
    } else {
        N(at.parent).right = x;
        if (at.parent == h.right) h.right = x;
    }
    ++size_;

    // A red node under a red parent is repaired upwards: recolour while the
    // uncle is red, else one or two rotations end it.
    while (x != root() && N(N(x).parent()).red()) {
        std::uint32_t p = N(x).parent();
        std::uint32_t g = N(p).parent();
        bool const side = N(g).right == p;  // the side of g where p hangs
        std::uint32_t u = child(g, !side);
        if (isRed(u)) {
            N(p).setRed(false);
            N(u).setRed(false);
            N(g).setRed(true);
            x = g;
        } else {
            if (x == child(p, !side)) {
                x = p;
                rotate(x, side);
                p = N(x).parent();
            }
            N(p).setRed(false);
            N(g).setRed(true);
            rotate(g, !side);
        }
    }
    N(root()).setRed(false);
}

void ATOMSET::unlink(std::uint32_t z) {
    --size_;
    ATOM_NODE& h = N(header_);
    std::uint32_t y = z;  // the node that leaves its place in the tree
    std::uint32_t x;      // the node that takes y's place (maybe none)
    std::uint32_t xParent;
    if (N(z).left == 0)
        x = N(z).right;
    else if (N(z).right == 0)
        x = N(z).left;
    else {
        y = leftmost(N(z).right);
        x = N(y).right;
    }
    bool removedRed;
    if (y != z) {
        // z has two children: its successor y takes z's place and colour.
        N(N(z).left).setParent(y);
        N(y).left = N(z).left;
        if (y != N(z).right) {
            xParent = N(y).parent();
            if (x) N(x).setParent(xParent);
            N(xParent).left = x;
            N(y).right = N(z).right;
            N(N(z).right).setParent(y);
        } else {
            xParent = y;
        }
        std::uint32_t zp = N(z).parent();
        replaceChild(zp, z, y);
        N(y).setParent(zp);
        removedRed = N(y).red();
        N(y).setRed(N(z).red());
    } else {
        xParent = N(z).parent();
        if (x) N(x).setParent(xParent);
        replaceChild(xParent, z, x);
        if (h.left == z) h.left = N(z).right == 0 ? xParent : leftmost(x);
        if (h.right == z) h.right = N(z).left == 0 ? xParent : rightmost(x);
        removedRed = N(z).red();
    }
    if (removedRed) return;

    // A black node left: the side that lost it is one black short, which is
    // pushed up or repaired with rotations.
    while (x != root() && !isRed(x)) {
        bool const side = N(xParent).right == x;  // the side that is one black short
        std::uint32_t w = child(xParent, !side);
        if (N(w).red()) {
            N(w).setRed(false);
            N(xParent).setRed(true);
            rotate(xParent, side);
            w = child(xParent, !side);
        }
        if (!isRed(N(w).left) && !isRed(N(w).right)) {
            N(w).setRed(true);
            x = xParent;
            xParent = N(xParent).parent();
        } else {
            if (!isRed(child(w, !side))) {
                N(child(w, side)).setRed(false);
                N(w).setRed(true);
                rotate(w, !side);
                w = child(xParent, !side);
            }
            N(w).setRed(N(xParent).red());
            N(xParent).setRed(false);
            if (std::uint32_t far = child(w, !side)) N(far).setRed(false);
            rotate(xParent, side);
            break;
        }
    }
    if (x) N(x).setRed(false);
}
