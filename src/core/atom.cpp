/*
 * Implements an atom whose payload is inline terms, an owned heap array of terms, or an owned
 * aggregate pointer, told apart only by `args_.count_`. The name-taking constructors register the
 * predicate in the shared table and reject an arity clash; the index-taking ones skip the table.
 * `assignTerms` and `assignAggregate` fill the payload, and `release` frees it, so every path that
 * replaces a payload releases the old one first. Moves hand the payload over and zero the source's
 * count so that only one owner frees it. Ordering, printing and hashing read the same payload.
 */
#include "core/atom.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "core/aggregate.h"
#include "core/internal_error.h"
#include "core/user_error.h"

PREDICATE_NAMES ATOM::Predicates;

namespace {

// Arguments as atoms print them: a variable's number unsigned.
void printArguments(std::ostream& out, TERM const* first, TERM const* last) {
    out << '(';
    for (auto arg = first; arg != last; ++arg) {
        if (arg != first) out << ',';
        if (arg->isVariable())
            out << '_' << static_cast<unsigned>(arg->index);
        else
            arg->printTo(out);
    }
    out << ')';
}

}  // namespace

ATOM::ATOM() = default;

// A query registration that clashes is let through and the atom takes the index found.
void ATOM::registerName(char const* name, unsigned arity, PREDICATE_NAMES::TYPE type) {
    auto [index, ok] = Predicates.add(name, arity, type);
    if (!ok && type != PREDICATE_NAMES::TYPE_QUERY) {
        // At equal arity a refused registration can only be a type clash, which is an internal
        // error; a different arity is the user's mistake and ends the run.
        if (Predicates.arities[index] == arity) InternalError("ATOM constructor");
        ExitOnUserError(std::string(name) + ", first used with arity " + std::to_string(Predicates.arities[index]) +
                        ", now seen with arity " + std::to_string(arity) + ".");
    }
    predicate_ = index;
}

ATOM::ATOM(char const* name, std::vector<TERM> const* args, PREDICATE_NAMES::TYPE type) {
    unsigned arity = args ? static_cast<unsigned>(args->size()) : 0;
    registerName(name, arity, type);
    // The type is read from the table after registration, so a name already stored as an aggregate
    // predicate gives an aggregate atom even when the caller passed another type.
    if (Predicates.types[predicate_] == PREDICATE_NAMES::TYPE_AGGREGATE && arity == 0)
        assignAggregate(nullptr);
    else if (args)
        assignTerms(args->data(), arity);
}

ATOM::ATOM(char const* name, TERMS const* args, PREDICATE_NAMES::TYPE type) {
    unsigned arity = args ? args->size() : 0;
    registerName(name, arity, type);
    if (Predicates.types[predicate_] == PREDICATE_NAMES::TYPE_AGGREGATE && arity == 0)
        assignAggregate(nullptr);
    else if (args)
        assignTerms(args->data(), arity);
}

// Casting the null to a `TERMS` pointer lets a literal `nullptr` argument pick one overload
// instead of being ambiguous between the two pointer forms.
ATOM::ATOM(char const* name, std::nullptr_t, PREDICATE_NAMES::TYPE type)
    : ATOM(name, static_cast<TERMS const*>(nullptr), type) {}

ATOM::ATOM(unsigned predicate, std::vector<TERM> const& args) : predicate_(predicate) {
    assignTerms(args.data(), static_cast<unsigned>(args.size()));
}

ATOM::ATOM(unsigned predicate, TERM const* args, unsigned arity) : predicate_(predicate) {
    assignTerms(args, arity);
}

void ATOM::assignTerms(TERM const* args, unsigned arity) {
    args_.count_ = arity;
    TERM* to = args_.storage_.terms;
    // More than `TERMS::INLINE` terms go to a heap array whose pointer fills the inline words:
    // arity 3 allocates three terms, while arity 2 stays inside the atom.
    if (arity > TERMS::INLINE) {
        to = new TERM[arity];
        args_.setPointer(to);
    }
    if (args) std::copy(args, args + arity, to);
}

void ATOM::assignAggregate(AGGREGATEATOM* owned) {
    // The tag in `count_` is what `isAggregate` reads; a null `owned` still gives an aggregate
    // atom, only with an empty payload.
    args_.count_ = TERMS::AGGREGATE_TAG;
    args_.setPointer(owned);
}

void ATOM::release() {
    if (isAggregate())
        delete aggregatePayload();
    else if (args_.count_ > TERMS::INLINE)
        delete[] args_.heapTerms();
    // Zeroing the count makes a second `release`, or the destructor after a move, free nothing.
    args_.count_ = 0;
}

ATOM::ATOM(ATOM const& other, TERM const* binding) : predicate_(other.predicate_) {
    if (other.isAggregate()) {
        AGGREGATEATOM const* aggregate = other.aggregatePayload();
        assignAggregate(aggregate ? new AGGREGATEATOM(*aggregate, binding) : nullptr);
        return;
    }
    assignTerms(other.args_.data(), other.args_.count_);
    if (!binding) return;
    // Binding slots are indexed by variable index; a null slot leaves the variable in place. For
    // arguments (_0, a) with slot 0 holding b, the copy is (b, a).
    TERM* args = args_.count_ <= TERMS::INLINE ? args_.storage_.terms : args_.heapTerms();
    for (unsigned i = 0; i < args_.count_; ++i)
        if (args[i].isVariable() && !binding[args[i].index].isNull()) args[i] = binding[args[i].index];
}

ATOM::ATOM(ATOM const& other) : predicate_(other.predicate_) {
    if (other.isAggregate()) {
        AGGREGATEATOM const* aggregate = other.aggregatePayload();
        assignAggregate(aggregate ? new AGGREGATEATOM(*aggregate) : nullptr);
    } else {
        assignTerms(other.args_.data(), other.args_.count_);
    }
}

// The bytes of the payload move as they are: inline terms are copied, and
// an owned array or aggregate changes hands with its pointer.
ATOM::ATOM(ATOM&& other) noexcept : predicate_(other.predicate_), args_(other.args_) { other.args_.count_ = 0; }

ATOM& ATOM::operator=(ATOM const& other) {
    // Building the whole copy before moving it in leaves this atom untouched if copying throws,
    // and handles self-assignment.
    if (this != &other) *this = ATOM(other);
    return *this;
}

ATOM& ATOM::operator=(ATOM&& other) noexcept {
    if (this == &other) return *this;
    release();
    predicate_ = other.predicate_;
    args_ = other.args_;
    // The source keeps its bytes but has count 0, so its destructor frees nothing that now belongs
    // here.
    other.args_.count_ = 0;
    return *this;
}

ATOM::~ATOM() { release(); }

void ATOM::setParams(std::vector<TERM> const* args) {
    release();
    if (args) assignTerms(args->data(), static_cast<unsigned>(args->size()));
}

void ATOM::setParams(TERMS const* args) {
    // Setting an atom from its own arguments changes nothing; otherwise the terms are copied out
    // before `release` frees the old payload.
    if (args == &args_) return;
    std::vector<TERM> copy = args ? args->toVector() : std::vector<TERM>();
    setParams(&copy);
}

void ATOM::setAggregate(AGGREGATEATOM const* a) {
    // The copy is made before `release`, so `a` may point at this atom's own payload.
    AGGREGATEATOM* copy = a ? new AGGREGATEATOM(*a) : nullptr;
    release();
    assignAggregate(copy);
}

void ATOM::setAggregate(std::unique_ptr<AGGREGATEATOM> a) {
    AGGREGATEATOM* owned = a.release();
    // Handing back the payload this atom already owns must not free it.
    if (owned == aggregatePayload()) return;
    release();
    assignAggregate(owned);
}

bool ATOM::occursComplementary() const {
    char const* name = getName();
    // "-on" checks for "on" and "on" checks for "-on".
    if (name[0] == '-') return Predicates.find(name + 1).second;
    return Predicates.find((std::string("-") + name).c_str()).second;
}

std::ostream& ATOM::printWithoutObjectID(std::ostream& out) const {
    out << getName();
    TERMS const* args = getParams();
    if (!args) return out;
    // With a complementary name the first argument is skipped, so "on(o)" prints as "on" and
    // "on(o,b)" as "on(b)".
    if (!occursComplementary()) {
        printArguments(out, args->begin(), args->end());
    } else if (args->size() > 1) {
        printArguments(out, args->begin() + 1, args->end());
    }
    return out;
}

bool ATOM::getAtomByPredName(char const* name, std::vector<TERM> const* args, ATOM& out) {
    auto [index, found] = Predicates.find(name);
    if (!found) return false;
    ATOM atom(index, args ? args->data() : nullptr, args ? static_cast<unsigned>(args->size()) : 0);
    // An aggregate predicate with no arguments yields an aggregate atom with an empty payload, as
    // the name constructors do.
    if (Predicates.types[index] == PREDICATE_NAMES::TYPE_AGGREGATE && atom.getArity() == 0) atom.assignAggregate(nullptr);
    out = std::move(atom);
    return true;
}

bool ATOM::getAtomByPredName(char const* name, TERMS const* args, ATOM& out) {
    std::vector<TERM> copy = args ? args->toVector() : std::vector<TERM>();
    return getAtomByPredName(name, args ? &copy : nullptr, out);
}

int ATOM::compare(ATOM const& a, ATOM const& b) {
    if (a.predicate_ != b.predicate_) return a.predicate_ < b.predicate_ ? -1 : 1;
    // Within one predicate, ordinary atoms sort before aggregate atoms.
    if (a.isAggregate() != b.isAggregate()) return a.isAggregate() ? 1 : -1;
    if (a.isAggregate()) {
        AGGREGATEATOM const* x = a.getAggregate();
        AGGREGATEATOM const* y = b.getAggregate();
        // An empty payload sorts before a filled one and two empty payloads are equal: (1 - 0) = 1
        // puts a filled `x` after an empty `y`.
        if (!x || !y) return (x != nullptr) - (y != nullptr);
        return AGGREGATEATOM::compare(*x, *y);
    }
    // Shorter argument lists come first, before any term is compared.
    if (a.args_.count_ != b.args_.count_) return a.args_.count_ < b.args_.count_ ? -1 : 1;
    TERM const* x = a.args_.data();
    TERM const* y = b.args_.data();
    for (unsigned i = 0; i < a.args_.count_; ++i) {
        int c = TERM::compare(x[i], y[i]);
        if (c != 0) return c;
    }
    return 0;
}

std::ostream& operator<<(std::ostream& out, ATOM const& atom) {
    if (atom.isAggregate()) {
        AGGREGATEATOM const* aggregate = atom.getAggregate();
        // An aggregate atom with an empty payload prints only its name.
        return aggregate ? aggregate->printTo(out) : out << atom.getName();
    }
    out << atom.getName();
    if (TERMS const* args = atom.getParams()) printArguments(out, args->begin(), args->end());
    return out;
}

std::size_t ATOM_hasher::operator()(ATOM const& atom) const {
    std::uint32_t h = hashNameBytes(atom.getName());
    if (TERMS const* args = atom.getParams())
        for (TERM const& arg : *args) h = 5 * h + hashTermWord(arg);
    return h;
}
