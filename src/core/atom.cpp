#include "core/atom.h"

#include <ostream>
#include <string>

#include "core/aggregate.h"
#include "core/internal_error.h"
#include "core/user_error.h"

PREDICATE_NAMES ATOM::Predicates;

namespace {

// Arguments as atoms print them: a variable's number unsigned.
void printArguments(std::ostream& out, std::vector<TERM>::const_iterator first,
                    std::vector<TERM>::const_iterator last) {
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

ATOM::ATOM(char const* name, std::vector<TERM> const* args, PREDICATE_NAMES::TYPE type) {
    unsigned arity = args ? static_cast<unsigned>(args->size()) : 0;
    auto [index, ok] = Predicates.add(name, arity, type);
    if (!ok && type != PREDICATE_NAMES::TYPE_QUERY) {
        if (Predicates.arities[index] == arity) InternalError("ATOM constructor");
        ExitOnUserError(std::string(name) + ", first used with arity " + std::to_string(Predicates.arities[index]) +
                        ", now seen with arity " + std::to_string(arity) + ".");
    }
    predicate_ = index;
    if (Predicates.types[index] == PREDICATE_NAMES::TYPE_AGGREGATE && arity == 0)
        payload_ = AGGREGATE();
    else if (args)
        std::get<ARGUMENTS>(payload_) = *args;
}

ATOM::ATOM(unsigned predicate, std::vector<TERM> args) : predicate_(predicate), payload_(std::move(args)) {}

ATOM::ATOM(ATOM const& other, TERM const* binding) : predicate_(other.predicate_) {
    if (other.isAggregate()) {
        AGGREGATE const& aggregate = std::get<AGGREGATE>(other.payload_);
        payload_ = aggregate ? std::make_unique<AGGREGATEATOM>(*aggregate, binding) : AGGREGATE();
        return;
    }
    ARGUMENTS& args = std::get<ARGUMENTS>(payload_);
    args = std::get<ARGUMENTS>(other.payload_);
    for (TERM& arg : args)
        if (binding && arg.isVariable() && !binding[arg.index].isNull()) arg = binding[arg.index];
}

ATOM::ATOM(ATOM const& other) : predicate_(other.predicate_) {
    if (other.isAggregate()) {
        AGGREGATE const& aggregate = std::get<AGGREGATE>(other.payload_);
        payload_ = aggregate ? std::make_unique<AGGREGATEATOM>(*aggregate) : AGGREGATE();
    } else {
        payload_ = std::get<ARGUMENTS>(other.payload_);
    }
}

ATOM::ATOM(ATOM&& other) noexcept = default;

ATOM& ATOM::operator=(ATOM const& other) {
    if (this != &other) *this = ATOM(other);
    return *this;
}

ATOM& ATOM::operator=(ATOM&& other) noexcept = default;

ATOM::~ATOM() = default;

std::vector<TERM> const* ATOM::getParams() const {
    ARGUMENTS const* args = std::get_if<ARGUMENTS>(&payload_);
    return args && !args->empty() ? args : nullptr;
}

unsigned ATOM::getArity() const {
    ARGUMENTS const* args = std::get_if<ARGUMENTS>(&payload_);
    return args ? static_cast<unsigned>(args->size()) : 0;
}

AGGREGATEATOM const* ATOM::getAggregate() const {
    AGGREGATE const* aggregate = std::get_if<AGGREGATE>(&payload_);
    return aggregate ? aggregate->get() : nullptr;
}

AGGREGATEATOM* ATOM::getAggregate() {
    AGGREGATE* aggregate = std::get_if<AGGREGATE>(&payload_);
    return aggregate ? aggregate->get() : nullptr;
}

void ATOM::setParams(std::vector<TERM> const* args) {
    payload_ = args ? *args : ARGUMENTS();
}

void ATOM::setAggregate(AGGREGATEATOM const* a) {
    payload_ = a ? std::make_unique<AGGREGATEATOM>(*a) : AGGREGATE();
}

void ATOM::setAggregate(std::unique_ptr<AGGREGATEATOM> a) { payload_ = std::move(a); }

bool ATOM::occursComplementary() const {
    char const* name = getName();
    if (name[0] == '-') return Predicates.find(name + 1).second;
    return Predicates.find((std::string("-") + name).c_str()).second;
}

std::ostream& ATOM::printWithoutObjectID(std::ostream& out) const {
    out << getName();
    std::vector<TERM> const* args = getParams();
    if (!args) return out;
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
    ATOM atom(index, args ? *args : ARGUMENTS());
    if (Predicates.types[index] == PREDICATE_NAMES::TYPE_AGGREGATE && atom.getArity() == 0) atom.payload_ = AGGREGATE();
    out = std::move(atom);
    return true;
}

int ATOM::compare(ATOM const& a, ATOM const& b) {
    if (a.predicate_ != b.predicate_) return a.predicate_ < b.predicate_ ? -1 : 1;
    if (a.isAggregate() != b.isAggregate()) return a.isAggregate() ? 1 : -1;
    if (a.isAggregate()) {
        AGGREGATEATOM const* x = a.getAggregate();
        AGGREGATEATOM const* y = b.getAggregate();
        if (!x || !y) return (x != nullptr) - (y != nullptr);
        return AGGREGATEATOM::compare(*x, *y);
    }
    ARGUMENTS const& x = std::get<ARGUMENTS>(a.payload_);
    ARGUMENTS const& y = std::get<ARGUMENTS>(b.payload_);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (std::size_t i = 0; i < x.size(); ++i) {
        int c = TERM::compare(x[i], y[i]);
        if (c != 0) return c;
    }
    return 0;
}

std::ostream& operator<<(std::ostream& out, ATOM const& atom) {
    if (atom.isAggregate()) {
        AGGREGATEATOM const* aggregate = atom.getAggregate();
        return aggregate ? aggregate->printTo(out) : out << atom.getName();
    }
    out << atom.getName();
    if (std::vector<TERM> const* args = atom.getParams()) printArguments(out, args->begin(), args->end());
    return out;
}

std::size_t ATOM_hasher::operator()(ATOM const& atom) const {
    std::uint32_t h = hashNameBytes(atom.getName());
    if (std::vector<TERM> const* args = atom.getParams())
        for (TERM const& arg : *args) h = 5 * h + hashTermWord(arg);
    return h;
}
