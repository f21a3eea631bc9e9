// Built-in literals under the current substitution: comparisons are tests;
// "#int", "#succ", "+" and "*" test when all arguments are bound and
// otherwise compute or enumerate the unbound ones within 0..MaxInteger.
// All arithmetic is done in 64 bits, so a sum or product beyond the
// integer range simply has no value in 0..MaxInteger and never wraps.
#include <cstdint>
#include <cstring>

#include "core/internal_error.h"
#include "core/options.h"
#include "grounder/grounding.h"

namespace {

// Three-way order of two terms for the comparison built-ins: different
// kinds by kind number; constants by text; integers by value; null
// constants are equal.
int compareForBuiltin(TERM const& a, TERM const& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case TERM::STRING: {
        if (a.index == b.index) return 0;
        int c = std::strcmp(a.text(), b.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case TERM::INTEGER: {
        int x = a.intValue();
        int y = b.intValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TERM::NULLCONST:
        return 0;
    default:
        return a.index < b.index ? -1 : (a.index > b.index ? 1 : 0);
    }
}

bool compareBuiltin(unsigned code, TERM const& a, TERM const& b) {
    if (code == bEQ) return a == b;
    if (code == bNE) return !(a == b);
    int c = compareForBuiltin(a, b);
    switch (code) {
    case bLT:
        return c < 0;
    case bGT:
        return c > 0;
    case bLE:
        return c <= 0;
    default:
        return c >= 0;
    }
}

}  // namespace

bool GROUNDING::MatchBuiltin(NG_LITERAL const& literal, cell& c) {
    unsigned code = literal.atom.getPredicate();
    TERMS const& args = *literal.atom.getParams();
    auto termAt = [&](unsigned i) -> TERM const& {
        TERM const& term = args[i];
        return term.isVariable() ? substitution[term.index] : term;
    };

    if (isComparisonBuiltin(code)) {
        if (c.builtinCounter) return false;
        c.builtinCounter = 1;
        return compareBuiltin(code, termAt(0), termAt(1));
    }

    if (MaxInteger == -1) InternalError("#maxint undefined");
    std::int64_t const maxInteger = MaxInteger;
    unsigned arity = static_cast<unsigned>(args.size());
    std::int64_t value[3] = {0, 0, 0};
    int unbound[3] = {-1, -1, -1};
    unsigned nUnbound = 0;
    for (unsigned i = 0; i < arity && i < 3; ++i) {
        TERM const& term = termAt(i);
        if (term.isNull()) {
            unbound[nUnbound++] = static_cast<int>(i);
        } else if (term.isInteger()) {
            value[i] = term.intValue();
            // The built-ins range over 0..#maxint only; an aggregate may have
            // assigned a larger value before this literal was reached.
            if (value[i] < 0 || value[i] > maxInteger) return false;
        } else {
            return false;  // a symbolic constant has no arithmetic value
        }
    }

    if (nUnbound == 0) {
        if (c.builtinCounter) return false;
        c.builtinCounter = 1;
        switch (code) {
        case bINT:
            return true;
        case bSUCC:
            return value[0] + 1 == value[1];
        case bPLUS:
            return value[0] + value[1] == value[2];
        default:
            return value[0] * value[1] == value[2];
        }
    }

    // The positions of the first unbound variable that occurs again.
    bool repeated[3] = {false, false, false};
    bool hasRepeated = false;
    for (unsigned u = 0; u < nUnbound && !hasRepeated; ++u) {
        int variable = args[unbound[u]].index;
        for (unsigned w = u + 1; w < nUnbound; ++w)
            if (args[unbound[w]].index == variable) hasRepeated = true;
        if (hasRepeated)
            for (unsigned w = u; w < nUnbound; ++w)
                if (args[unbound[w]].index == variable) repeated[unbound[w]] = true;
    }

    int e1 = -1, e2 = -1, computed = -1;
    if (code == bINT) {
        e1 = unbound[0];
    } else if (nUnbound == 1) {
        computed = unbound[0];
    } else if (nUnbound == 2) {
        if (hasRepeated && code == bSUCC) return false;
        e1 = unbound[0];
        computed = unbound[1];
    } else {
        e1 = 0;
        e2 = 1;
        computed = 2;
    }
    // A product 0 with a bound factor 0 holds for every value of the other
    // factor: it is enumerated, so that the answer does not depend on
    // whether a literal binding it came first.
    if (code == bTIMES && nUnbound == 1 && computed != 2 && value[computed == 0 ? 1 : 0] == 0) {
        if (value[2] != 0) return false;
        e1 = computed;
        computed = -1;
    }
    bool enumerate = e1 != -1;
    if (!enumerate) {
        if (c.builtinCounter) return false;
        c.builtinCounter = 1;
    }

    for (;;) {
        if (enumerate) {
            if (e2 != -1 && c.builtinCounter2 > maxInteger) return false;
            if (c.builtinCounter > maxInteger) {
                if (e2 == -1) return false;
                c.builtinCounter = 0;
                ++c.builtinCounter2;
                continue;
            }
            value[e1] = c.builtinCounter;
            if (e2 != -1) value[e2] = c.builtinCounter2;
            ++c.builtinCounter;
        }
        std::int64_t e = 0;
        bool hasValue = true;
        if (computed != -1) {
            switch (code) {
            case bPLUS:
                e = computed == 2 ? value[0] + value[1] : value[2] - value[computed == 0 ? 1 : 0];
                break;
            case bTIMES:
                if (computed == 2) {
                    e = value[0] * value[1];
                } else {
                    std::int64_t d = value[computed == 0 ? 1 : 0];
                    if (d == 0 && value[2] == 0) {
                        // The enumerated factor is 0: every value of the
                        // other factor, counted in builtinCounter2 while
                        // the enumerated factor stays at 0.
                        if (c.builtinCounter2 > maxInteger) {
                            c.builtinCounter2 = 0;
                            hasValue = false;
                        } else {
                            e = c.builtinCounter2++;
                            --c.builtinCounter;
                        }
                    } else if (d == 0 || value[2] % d != 0) {
                        hasValue = false;
                    } else {
                        e = value[2] / d;
                    }
                }
                break;
            default:  // "#succ"
                e = computed == 1 ? value[0] + 1 : value[1] - 1;
                break;
            }
        }
        if (!hasValue) {
            if (!enumerate) return false;
            continue;
        }
        if (computed != -1 && (e < 0 || e > maxInteger)) {
            if (!enumerate || e2 == -1) return false;
            continue;
        }
        if (computed != -1) value[computed] = e;
        if (hasRepeated) {
            bool same = true;
            std::int64_t first = 0;
            bool seen = false;
            for (unsigned i = 0; i < arity; ++i) {
                if (!repeated[i]) continue;
                if (!seen) {
                    first = value[i];
                    seen = true;
                } else if (value[i] != first) {
                    same = false;
                }
            }
            if (!same) {
                if (!enumerate) return false;
                continue;
            }
        }
        if (e1 != -1) substitution[args[e1].index] = TERM::integer(static_cast<int>(value[e1]));
        if (e2 != -1) substitution[args[e2].index] = TERM::integer(static_cast<int>(value[e2]));
        if (computed != -1) substitution[args[computed].index] = TERM::integer(static_cast<int>(e));
        return true;
    }
}
