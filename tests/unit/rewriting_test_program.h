#pragma once
// Test support for the rewriting passes: a small reader of program text
// into the global containers, and printers of what the passes leave there.
//
// The predicate table is shared by every test of the binary, so each test
// reads its program under a prefix of its own, which the printers take out
// again: tests stay independent and their expectations read plainly.
//
// Accepted text, one statement after another:
//   p(X,a) v q :- r(X), not s(X,1), X < 2, #int(X), +(X,Y,Z).   rule
//   e(a,b).            fact: its predicate gets type 1, nothing is stored
//   p v q.             disjunctive fact: a rule without body
//   :- body.           constraint
//   :~ body.           weak constraint (weight and level 1)
//   ?- body.           the query
// Variables begin with an upper-case letter and are numbered from 0 per
// statement in order of appearance; other identifiers and integers are
// constants; "==", "!=", "<", ">", "<=", ">=" stand between terms.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/aggregate.h"
#include "core/options.h"
#include "core/program.h"
#include "rewriting/projection.h"

class TestProgram {
public:
    using LITERAL = TLITERAL<ATOM>;
    using BODY = TCONJUNCTION<LITERAL>;
    using RULE = TRULE<ATOM, LITERAL>;

    explicit TestProgram(std::string prefix) : prefix_(std::move(prefix)) {}

    void read(std::string_view text) {
        text_ = text;
        at_ = 0;
        for (skipSpace(); at_ < text_.size(); skipSpace()) statement();
    }

    // One atom of a statement of its own, e.g. for building an aggregate.
    ATOM atom(std::string_view text) {
        text_ = text;
        at_ = 0;
        variables_.clear();
        return parseAtom(PREDICATE_NAMES::TYPE_UNKNOWN);
    }

    std::string name(std::string_view plain) const { return prefix_ + std::string(plain); }

    std::string show(RULE const& rule) const {
        std::ostringstream out;
        for (std::size_t i = 0; rule.head && i < rule.head->size(); ++i) out << (i ? " v " : "") << (*rule.head)[i];
        if (rule.body) out << " :- " << *rule.body;
        out << '.';
        return strip(out.str());
    }
    std::string show(BODY const& body) const {
        std::ostringstream out;
        out << body;
        return strip(out.str());
    }
    std::string rules() const {
        std::string all;
        for (RULE const& rule : IDB) all += show(rule) + "\n";
        return all;
    }
    std::string constraints() const {
        std::string all;
        for (auto const& constraint : Constraints) all += ":- " + show(constraint.body) + ".\n";
        return all;
    }

    std::string strip(std::string text) const {
        for (std::size_t at; (at = text.find(prefix_)) != std::string::npos;) text.erase(at, prefix_.size());
        return text;
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool accept(std::string_view token) {
        skipSpace();
        if (text_.substr(at_, token.size()) != token) return false;
        at_ += token.size();
        return true;
    }
    void expect(std::string_view token) {
        if (!accept(token)) ADD_FAILURE() << "expected " << token << " at " << text_.substr(at_);
    }
    bool atWord(std::string_view word) {
        skipSpace();
        std::size_t end = at_ + word.size();
        return text_.substr(at_, word.size()) == word &&
               (end >= text_.size() || !std::isalnum(static_cast<unsigned char>(text_[end])));
    }

    std::string identifier() {
        skipSpace();
        std::size_t from = at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '*')) return std::string(text_.substr(at_++, 1));
        if (at_ < text_.size() && text_[at_] == '"') {
            at_ = text_.find('"', at_ + 1) + 1;
            return std::string(text_.substr(from, at_ - from));
        }
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' ||
                                      text_[at_] == '#' || text_[at_] == '-'))
            ++at_;
        return std::string(text_.substr(from, at_ - from));
    }

    TERM term() {
        std::string word = identifier();
        if (std::isupper(static_cast<unsigned char>(word[0]))) {
            auto [pos, isNew] = variables_.emplace(word, static_cast<unsigned>(variables_.size()));
            return TERM::variable(pos->second);
        }
        if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-') return TERM::integer(std::stoi(word));
        return TERM::constant(word);
    }

    ATOM parseAtom(PREDICATE_NAMES::TYPE type) {
        std::string word = identifier();
        std::vector<TERM> args;
        if (accept("(")) {
            do args.push_back(term());
            while (accept(","));
            expect(")");
        }
        static std::string_view const builtins[] = {"#int", "#succ", "+", "*"};
        for (std::string_view b : builtins)
            if (word == b) return ATOM(word.c_str(), &args, PREDICATE_NAMES::TYPE_BUILTIN);
        std::string full = prefix_ + word;
        return ATOM(full.c_str(), args.empty() ? nullptr : &args, type);
    }

    LITERAL literal() {
        bool negative = false;
        if (atWord("not")) {
            accept("not");
            negative = true;
        }
        skipSpace();
        std::size_t start = at_;
        std::string first = identifier();
        skipSpace();
        static std::string_view const comparisons[] = {"==", "!=", "<=", ">=", "<", ">"};
        bool isComparison = !first.empty() && std::isupper(static_cast<unsigned char>(first[0]));
        isComparison = isComparison || (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0])));
        for (std::string_view op : comparisons)
            if (text_.substr(at_, op.size()) == op) isComparison = true;
        at_ = start;
        if (!isComparison) return LITERAL(parseAtom(PREDICATE_NAMES::TYPE_UNKNOWN), negative);
        TERM left = term();
        skipSpace();
        std::string op;
        for (std::string_view candidate : comparisons)
            if (op.empty() && accept(candidate)) op = candidate;
        TERM right = term();
        std::vector<TERM> args{left, right};
        return LITERAL(ATOM(op.c_str(), &args, PREDICATE_NAMES::TYPE_BUILTIN), negative);
    }

    std::unique_ptr<BODY> body() {
        auto body = std::make_unique<BODY>();
        do body->add(literal());
        while (accept(","));
        return body;
    }

    void statement() {
        variables_.clear();
        if (accept(":-")) {
            Constraints.emplace_back(std::move(*body()));
        } else if (accept(":~")) {
            WConstraints.emplace_back(std::move(*body()), TERM::integer(1000), TERM::integer(1));
        } else if (accept("?-")) {
            Query = body();
        } else {
            auto head = std::make_unique<TDISJUNCTION<ATOM>>();
            do head->push_back(parseAtom(PREDICATE_NAMES::TYPE_UNKNOWN));
            while (atWord("v") && accept("v"));
            if (accept(":-")) {
                setTypes(*head, PREDICATE_NAMES::TYPE_IDB);
                IDB.emplace_back(std::move(head), body());
            } else if (head->size() == 1) {
                if (head->front().getType() == PREDICATE_NAMES::TYPE_UNKNOWN)
                    setTypes(*head, PREDICATE_NAMES::TYPE_EDB);
            } else {
                setTypes(*head, PREDICATE_NAMES::TYPE_IDB);
                IDB.emplace_back(std::move(head), nullptr);
            }
        }
        expect(".");
    }

    static void setTypes(TDISJUNCTION<ATOM> const& head, PREDICATE_NAMES::TYPE type) {
        for (ATOM const& atom : head) ATOM::Predicates.types[atom.getPredicate()] = type;
    }

    std::string prefix_;                      // put before every user predicate name
    std::string_view text_;                   // the text being read
    std::size_t at_ = 0;                      // reading position in text_
    std::map<std::string, unsigned> variables_;  // variable numbers of the current statement
};

// `lower <= #count{V : aux}` `<= upper`, V the aggregated variable of the
// conjunction atom `aux`.
inline ATOM countAggregate(ATOM const& aux, TERM aggregated, int lower = 1, int upper = 1) {
    auto function = AGGREGATEFUNCTION::make(AGGREGATEFUNCTION::COUNT);
    function->variables.push_back(aggregated);
    function->conjunction.add(TLITERAL<ATOM>(aux, false));
    ATOM count("#count", nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    count.setAggregate(std::make_unique<AGGREGATEATOM>(std::move(function), AGGREGATEGUARD{TERM::integer(lower), true},
                                                       AGGREGATEGUARD{TERM::integer(upper), true}));
    return count;
}

// Empties the global containers and restores the option defaults around
// every test.
class RewritingTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // A fresh program state with `text` read under the prefix `prefix`.
    static TestProgram load(std::string const& prefix, std::string_view text) {
        reset();
        TestProgram program(prefix);
        program.read(text);
        return program;
    }

    static void reset() {
        IDB.clear();
        Constraints.clear();
        WConstraints.clear();
        Query.reset();
        ProjectionsExist = false;
        OptionBasicRewrite = true;
        OptionRewriteDeleteRules = true;
    }
};
