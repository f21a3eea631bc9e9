#pragma once
// Adds literals to a ground body once each. A short body is searched for a
// repeated literal; a long one looks it up, so that a body of n literals is
// built in time that grows with n, not its square.
#include <cstdint>
#include <unordered_set>

#include "grounder/grounding_types.h"

class GroundBodyBuilder {
public:
    explicit GroundBodyBuilder(G_BODY& body) : body_(body) {}

    // Adds `literal` unless an equal literal (same atom, same sign) is there.
    void add(G_LITERAL const& literal) {
        if (seen_.empty() && body_.size() < SHORT) {
            body_.addUnique(literal);
            return;
        }
        if (seen_.empty())
            for (G_LITERAL const& present : body_) seen_.insert(key(present));
        if (seen_.insert(key(literal)).second) body_.add(literal);
    }

private:
    static constexpr std::size_t SHORT = 16;  // bodies up to this size are scanned
    static std::uint64_t key(G_LITERAL const& literal) {
        return (static_cast<std::uint64_t>(literal.atom.index) << 1) | (literal.negative ? 1u : 0u);
    }

    G_BODY& body_;
    std::unordered_set<std::uint64_t> seen_;  // keys of the body's literals, once the body is long
};
