#pragma once
// The counters of the constraints (or of the weak constraints) of a ground
// program, kept by the model generator beside the records.
//
// Propagation walks an atom's occurrence list and, for most entries, only
// tests whether the constraint is satisfied. The flags therefore form one
// dense array of 2-byte entries (32 to a cache line), apart from the counts
// of open body literals, which are read only for constraints that are not
// satisfied. Entry k belongs to record k. Every change during the search is
// on the generator's counter trail, so the arrays must not be resized while
// a search runs.
#include <cstddef>
#include <cstdint>
#include <vector>

// The undefined body literals of one constraint; a must-be-true positive
// body atom counts as true.
struct OPEN_BODY {
    std::uint16_t undefinedPosBody = 0;
    std::uint16_t undefinedNegBody = 0;
};

struct CONSTRAINT_COUNTERS {
    std::vector<std::uint16_t> satisfied;  // per record: 1 once a body literal is false
    std::vector<OPEN_BODY> open;           // per record: its undefined body literals

    // n records, all unsatisfied with nothing open.
    void assign(std::size_t n) {
        satisfied.assign(n, 0);
        open.assign(n, OPEN_BODY{});
    }
    std::size_t size() const { return satisfied.size(); }
};
