#pragma once
// Rules, constraints, weak constraints and component programs, over the atom
// kind. The ground forms (over `GATOM`) also carry the flags and counters the
// model generator keeps per record; the non-ground constraints carry the flag
// that marks constraints made from the query, and every constraint the role
// a front-end gave it.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/literal.h"

// The values of `satisfied` in a ground rule, constraint or weak constraint:
// 0 while the record is not satisfied, otherwise the bits say why. Only a
// rule has a head, so constraints only ever get SATISFIED_BY_BODY.
enum SATISFACTION : std::uint16_t {
    NOT_SATISFIED = 0,
    SATISFIED_BY_BODY = 1,  // a body literal is false
    SATISFIED_BY_HEAD = 2,  // a head atom is true
    SATISFIED_BY_BOTH = SATISFIED_BY_BODY | SATISFIED_BY_HEAD,
};

// Bookkeeping of the model generator inside a ground rule: the work fields
// of unfounded-set propagation and the head-cycle flag. (Its propagation
// counters live in a flat array beside the records, where the hot loops test
// them without loading a record.) A new ground rule has gusMark false and
// isHCF true; a copy starts again with gusMark false and isHCF true. A move
// keeps all.
struct GROUND_RULE_STATE {
    std::int32_t gusCount = 0;       // work counter of unfounded-set propagation
    bool gusMark = false;            // work mark of unfounded-set propagation
    bool isHCF = true;               // the rule is treated as head-cycle-free

    GROUND_RULE_STATE() = default;
    GROUND_RULE_STATE(GROUND_RULE_STATE const&) {}
    GROUND_RULE_STATE(GROUND_RULE_STATE&&) noexcept = default;
    GROUND_RULE_STATE& operator=(GROUND_RULE_STATE const& other) {
        if (this != &other) {
            gusMark = false;
            isHCF = true;
        }
        return *this;
    }
    GROUND_RULE_STATE& operator=(GROUND_RULE_STATE&&) noexcept = default;
};

struct NO_RULE_STATE {};

template <class A, class L>
class TRULE : public std::conditional_t<std::is_same_v<A, GATOM>, GROUND_RULE_STATE, NO_RULE_STATE> {
    using STATE = std::conditional_t<std::is_same_v<A, GATOM>, GROUND_RULE_STATE, NO_RULE_STATE>;

public:
    using HEAD = TDISJUNCTION<A>;
    using BODY = TCONJUNCTION<L>;

    std::unique_ptr<HEAD> head;  // null when the rule has no head
    std::unique_ptr<BODY> body;  // null for a fact or a disjunctive fact

    TRULE() = default;
    // Deep copies of the given parts; a null part stays null.
    TRULE(HEAD const* h, BODY const* b) { init(h, b); }
    // Takes over parts built by the caller (no copy).
    TRULE(std::unique_ptr<HEAD> h, std::unique_ptr<BODY> b) : head(std::move(h)), body(std::move(b)) {}

    TRULE(TRULE const& other) : STATE(other) { init(other.head.get(), other.body.get()); }
    TRULE(TRULE&&) noexcept = default;
    TRULE& operator=(TRULE const& other) {
        if (this != &other) {
            STATE::operator=(other);
            init(other.head.get(), other.body.get());
        }
        return *this;
    }
    TRULE& operator=(TRULE&&) noexcept = default;

    // Head and body become new deep copies of the given ones (null stays
    // null); the ground flags and counters are not touched.
    void init(HEAD const* h, BODY const* b) {
        head = h ? std::make_unique<HEAD>(*h) : nullptr;
        body = b ? std::make_unique<BODY>(*b) : nullptr;
    }

    // Frees head and body.
    void erase() {
        head.reset();
        body.reset();
    }

    bool hasHead() const { return head != nullptr; }
    bool hasBody() const { return body != nullptr; }
    bool isDisjunctive() const { return head && head->size() > 1; }
};

// A ground constraint or weak constraint carries no state: the generator
// keeps its counters in flat arrays beside the records, where the hot loops
// test them without loading a record.
struct GROUND_CONSTRAINT_STATE {};

// The flag of a non-ground constraint: set for the constraints made from the
// query, false for those of the program; every copy carries it.
struct NONGROUND_CONSTRAINT_STATE {
    bool fromQuery = false;
};

template <class L>
using CONSTRAINT_STATE = std::conditional_t<std::is_same_v<L, TLITERAL<GATOM>>, GROUND_CONSTRAINT_STATE,
                                            NONGROUND_CONSTRAINT_STATE>;

template <class L>
struct TCONSTRAINT : CONSTRAINT_STATE<L> {
    TCONJUNCTION<L> body;  // the literals that must not all hold
    // What the statement the constraint was written from stands for, as the
    // front-end that wrote it marks it (0 when unmarked). Every copy carries
    // it and grounding hands it on to each ground instance (see
    // `GroundConstraintRole`), so that no simplification of the literals
    // can change it.
    std::uint8_t role = 0;

    TCONSTRAINT() = default;
    explicit TCONSTRAINT(TCONJUNCTION<L> b) : body(std::move(b)) {}
};

// A weak constraint is a constraint (same leading fields, so the generator
// may treat it as one) with a weight and a level.
template <class L>
struct TWEAKCONSTRAINT : TCONSTRAINT<L> {
    TERM weight;  // INTEGER of the weight times 1000, or a variable in the non-ground form
    TERM level;   // INTEGER level from 1, or a variable

    TWEAKCONSTRAINT() = default;
    TWEAKCONSTRAINT(TCONJUNCTION<L> b, TERM w, TERM l) : TCONSTRAINT<L>(std::move(b)), weight(w), level(l) {}
};

// The rules of one component of the dependency graph: pointers to rules
// owned by a program container, exit rules first, then recursive rules.
template <class R>
class TPROGRAM {
public:
    using iterator = typename std::vector<R const*>::const_iterator;

    void addExit(R const* rule) {
        rules_.insert(rules_.begin() + static_cast<std::ptrdiff_t>(firstRecursive_), rule);
        ++firstRecursive_;
    }
    void addRecursive(R const* rule) { rules_.push_back(rule); }

    iterator begin() const { return rules_.begin(); }
    iterator end() const { return rules_.end(); }
    iterator exit_end() const { return rules_.begin() + static_cast<std::ptrdiff_t>(firstRecursive_); }
    iterator recursive_begin() const { return exit_end(); }

    std::size_t size() const { return rules_.size(); }
    bool empty() const { return rules_.empty(); }
    std::size_t firstRecursive() const { return firstRecursive_; }  // number of exit rules

private:
    std::vector<R const*> rules_;    // exit rules, then recursive rules
    std::size_t firstRecursive_ = 0;  // position of the first recursive rule
};

// Ground literals in order with `sep` between two; "not " before a negative
// literal; with "-satlike" an ordinary atom prints as its number.
void print_list(std::ostream& out, TCONJUNCTION<TLITERAL<GATOM>>::const_iterator first,
                TCONJUNCTION<TLITERAL<GATOM>>::const_iterator last, char const* sep);

// Ground weak constraints, each as ":~ " body ". [" weight ":" level "]",
// with `sep` between two; the weight prints as its integer part.
void print_list(std::ostream& out, std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> const& weakConstraints,
                char const* sep);
