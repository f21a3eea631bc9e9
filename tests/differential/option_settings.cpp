// Drawing option settings, and what keeping the written body order refuses.
#include "option_settings.h"

#include "random.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace difftest {

namespace {

// A term counts as a variable only when its first character is an upper-case letter; an empty term
// never does, so constants and integers stay out.
bool isVariable(std::string const& term) { return !term.empty() && std::isupper(static_cast<unsigned char>(term[0])); }

} // namespace

// A run counts as refused only when its whole standard error equals this text, trailing newline
// included; any further line makes it an ordinary disagreement.
char const* const writtenOrderRefusal =
    "Simple built-in predicate used on unbound parameters.\nCould not compensate due to -OGo0 - giving up.\n";

std::vector<OptionSetting> drawOptionSettings(std::uint64_t seed, bool magicSets) {
    // Its own stream, so that the options do not depend on how many numbers
    // the program took.
    Random random(~seed);
    // "-OGo1" appears twice, so a drawn order is "-OGo1" alone in 2 of 6 picks.
    static const std::vector<OptionSetting> orders = {
        {"-OGo0"}, {"-OGo1"}, {"-OGo1"}, {"-O0"}, {"-O0", "-OGo1"}, {"-O0", "-OGo2"}};
    std::vector<std::string> switches = {"-OR-", "-ORb-", "-ORp-", "-ORdr-", "-OGp-", "-OGs-",
                                         "-OH-", "-OS",   "-OPf-"};
    // With magic sets the list has 12 entries, 3 of them "-OMS", so each switch pick is "-OMS" one
    // time in four.
    if (magicSets) switches.insert(switches.end(), 3, "-OMS");
    // Half the seeds get one setting and half get two.
    std::vector<OptionSetting> settings(random.chance(50) ? 1 : 2);
    for (auto& setting : settings) {
        if (random.chance(60)) setting = random.pick(orders);
        // A setting without an order gets one or two switches, so no setting stays empty; an order
        // gets zero or one more.
        int count = setting.empty() ? 1 + random.below(2) : random.below(2);
        for (int i = 0; i < count; ++i) {
            std::string const& option = random.pick(switches);
            // A repeated pick is dropped, so two draws may leave a single switch.
            if (std::find(setting.begin(), setting.end(), option) == setting.end()) setting.push_back(option);
        }
    }
    return settings;
}

// The last ordering option wins: {"-O0", "-OGo1"} reorders, {"-OGo1", "-O0"} keeps the written
// order.
bool keepsWrittenOrder(OptionSetting const& setting) {
    bool written = false;
    for (auto const& option : setting) {
        if (option == "-OGo0" || option == "-O0") written = true;
        if (option == "-OGo1" || option == "-OGo2") written = false;
    }
    return written;
}

namespace {

// Walks the body in written order. "X < 3, p(X)" returns true because X is not bound yet, while
// "p(X), X < 3" returns false. Any comparison inside an aggregate returns true at once, whatever
// its position.
bool bodyMayRefuse(std::vector<Literal> const& body) {
    std::set<std::string> bound;
    for (Literal const& l : body) {
        if (l.kind == Literal::Kind::Aggregate)
            for (Literal const& inner : l.aggregate->conjunction)
                if (inner.kind == Literal::Kind::Comparison) return true;
        if (l.negated) continue;
        switch (l.kind) {
        case Literal::Kind::Atom:
            bound.insert(l.atom.arguments.begin(), l.atom.arguments.end());
            break;
        case Literal::Kind::Arithmetic: bound.insert(l.arguments.begin(), l.arguments.end()); break;
        case Literal::Kind::Comparison:
            for (auto const& a : l.arguments)
                if (isVariable(a) && !bound.count(a)) return true;
            break;
        case Literal::Kind::Aggregate: break;
        }
    }
    return false;
}

} // namespace

bool magicSetsAllowed(Program const& program) {
    // Only rules with a body count, so a predicate defined only by facts stays out.
    std::set<std::string> derived; // predicates with a rule
    for (Statement const& s : program.statements)
        if (s.kind == Statement::Kind::Rule && !s.body.empty())
            for (Atom const& a : s.head) derived.insert(a.predicate);
    bool query = false;
    for (Statement const& s : program.statements) {
        if (s.kind != Statement::Kind::Query) continue;
        query = true;
        for (Literal const& l : s.body) {
            if (l.kind == Literal::Kind::Atom && !derived.count(l.atom.predicate)) return false;
            std::vector<std::string> terms = l.kind == Literal::Kind::Atom ? l.atom.arguments : l.arguments;
            for (auto const& t : terms)
                if (isVariable(t)) return false;
        }
    }
    // A program with no query never allows magic sets.
    return query;
}

// Splits on newlines and keeps each line that is not exactly one of the notes, with its newline.
// "A\nMagic Sets for constraints are not yet implemented.\n" gives "A\n".
std::string withoutMagicSetsNotes(std::string const& err) {
    static const std::set<std::string> notes = {
        "The query must have at least one not propositional IDB atom.",
        "Magic Sets for constraints are not yet implemented.",
        "Magic Sets for disjunctive programs are not yet implemented.",
        "It is not possible to apply the Magic Sets optimization."};
    std::string kept;
    size_t start = 0;
    while (start < err.size()) {
        size_t end = err.find('\n', start);
        size_t next = end == std::string::npos ? err.size() : end + 1;
        if (!notes.count(err.substr(start, (end == std::string::npos ? err.size() : end) - start)))
            kept += err.substr(start, next - start);
        start = next;
    }
    return kept;
}

bool writtenOrderMayRefuse(Program const& program) {
    // Every statement's body is checked, constraints and queries included.
    for (Statement const& s : program.statements)
        if (bodyMayRefuse(s.body)) return true;
    return false;
}

} // namespace difftest
