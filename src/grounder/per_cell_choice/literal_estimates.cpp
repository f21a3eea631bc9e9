/*
 * Keeps, for each literal of the last recorded body, its size estimate and not-complete flag, and
 * finds a literal's entry again from its address alone. record must run on a body before of is
 * asked about its literals.
 */
#include "grounder/per_cell_choice/literal_estimates.h"

#include "grounder/ordered_body.h"

LITERAL_ESTIMATES literalEstimates;

bool isNotComplete(ATOM const& atom, bool const* complete) {
    if (isFactsOnlyAtom(atom) || isBuiltinAtom(atom)) return false;
    return !complete[atom.getPredicate()];
}

void LITERAL_ESTIMATES::record(OrderedBody const& body, bool const* complete) {
    unsigned n = body.literalCount();
    sizes.assign(n, 0);
    notComplete.assign(n, 0);
    first = n == 0 ? 0 : reinterpret_cast<std::uintptr_t>(&body.getBody()[0]);
    for (unsigned k = 0; k < n; ++k) {
        sizes[k] = body.getSize(k);
        notComplete[k] = isNotComplete(body.getBody()[k].atom, complete) ? 1 : 0;
    }
}

void LITERAL_ESTIMATES::of(NG_LITERAL const& literal, unsigned& size, bool& notCompleteFlag) const {
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(&literal);
    std::uintptr_t end = first + sizes.size() * sizeof(NG_LITERAL);
    // The address must fall inside the recorded array and on a literal boundary; e.g. with three
    // literals of 40 bytes each, the address first+80 gives k = 2, while first+50 or first+120
    // falls through to 0 and false.
    if (first != 0 && at >= first && at < end && (at - first) % sizeof(NG_LITERAL) == 0) {
        std::size_t k = (at - first) / sizeof(NG_LITERAL);
        size = sizes[k];
        notCompleteFlag = notComplete[k] != 0;
        return;
    }
    size = 0;
    notCompleteFlag = false;
}
