#pragma once
// The search without heuristics: a cursor over the ground rules that finds
// the next possibly-true literal of the first rule that can still fire.
#include <cstddef>

#include "generator/model_generator.h"

class MODEL_GENERATOR::PT {
public:
    PT(MODEL_GENERATOR* generator, GINTERPRET* interpretation) : generator(generator), interpretation(interpretation) {}

    // Whether rule `rule` yields a PT (the rule is not satisfied and its
    // positive body is true); the PT is then the cursor's literal.
    bool findPT(std::size_t rule);

    // The next PT in the current rule after the current one, of the same
    // kind (head atom or negative body literal).
    bool nextInRule();

    // Finds the first PT from the rule after the current one, then from
    // the first rule on.
    bool findFollowing();

    // The first PT of all rules, in order.
    bool findFirst();

    // The current PT as a literal.
    TLITERAL<GATOM> literal() const;

    MODEL_GENERATOR* generator;
    GINTERPRET* interpretation;
    std::size_t current = 0;     // the rule of the current PT
    std::size_t headAtom = 0;    // position of the PT in the head, when positive
    std::size_t bodyLiteral = 0; // position of the PT in the negative body, when negative
    bool positive = true;        // the PT is a head atom (else a negative body literal)
    bool noPT = true;            // no PT was found
};
