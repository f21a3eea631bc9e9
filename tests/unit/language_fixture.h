#pragma once
// A fresh program state for tests of the core language: empty containers,
// the default object, parser state as at the start of a run (the built-in
// predicates entered first), and helpers that parse text as a user file and
// print what was stored. The predicate and constant tables only grow, so
// tests that depend on predicate types use names of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/atom.h"
#include "core/options.h"
#include "core/program.h"
#include "language/object_ids.h"
#include "language/core_parser.h"
#include "language/database_statements.h"
#include "language/parser_state.h"
#include "../common/program_state.h"

namespace language_test {

inline void EnterBuiltins() {
    static char const* const names[10] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
    for (unsigned code = 0; code < 10; ++code)
        ATOM::Predicates.add(names[code], static_cast<unsigned>(builtin_arity[code]), PREDICATE_NAMES::TYPE_BUILTIN);
}

// A run enters the built-ins before anything else, so that their indices are
// their codes; the test binary does so before any test.
class BuiltinsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnterBuiltins(); }
};
inline ::testing::Environment* const builtinsEnvironment =
    ::testing::AddGlobalTestEnvironment(new BuiltinsEnvironment);  // gtest owns it

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterBuiltins();
        ASSERT_STREQ(ATOM::Predicates.getName(0), "==");
        ASSERT_STREQ(ATOM::Predicates.getName(9), "*");
        // Every test starts from the run state of a fresh run; a test may
        // call SetUp again to read a second program on a clean slate.
        ResetParserState();
        ClearProgramState();
        MaxInteger = -1;
        OptionFrontend = 0;
        OptionVerbosity = 0;
        parser_file = "t.lp";
        parser_line = 1;
        ParserStateInternal = false;
    }

    void TearDown() override { ParserStateInternal = true; }

    // Parses `text` as the user file "t.lp".
    static void ParseOnly(std::string const& text) {
        std::FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        parser_line = 1;
        ParseCoreLanguage(file);
        std::fclose(file);
    }

    // The same; answers what went to the standard error stream.
    static std::string Parse(std::string const& text) {
        ::testing::internal::CaptureStderr();
        ParseOnly(text);
        return ::testing::internal::GetCapturedStderr();
    }

    template <class T>
    static std::string Text(T const& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // A rule as "h1 v h2 :- body".
    static std::string RuleText(TRULE<ATOM, TLITERAL<ATOM>> const& rule) {
        std::ostringstream out;
        if (rule.head) {
            for (std::size_t i = 0; i < rule.head->size(); ++i) out << (i ? " v " : "") << (*rule.head)[i];
        }
        if (rule.body) out << " :- " << *rule.body;
        return out.str();
    }

    static std::vector<std::string> Rules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>> const& rules = IDB) {
        std::vector<std::string> texts;
        for (auto const& rule : rules) texts.push_back(RuleText(rule));
        return texts;
    }

    static std::vector<std::string> Facts(VATOMSET const& facts = EDB) {
        std::vector<std::string> texts;
        for (ATOMSET const& set : facts)
            for (ATOM const& atom : set) texts.push_back(Text(atom));
        return texts;
    }

    static std::vector<std::string> ConstraintBodies() {
        std::vector<std::string> texts;
        for (auto const& constraint : Constraints) texts.push_back(Text(constraint.body));
        return texts;
    }

    // Weak constraints as "body [weight:level]" with the raw thousandths.
    static std::vector<std::string> WeakConstraints() {
        std::vector<std::string> texts;
        for (auto const& weak : WConstraints)
            texts.push_back(Text(weak.body) + " [" + Text(weak.weight) + ":" + Text(weak.level) + "]");
        return texts;
    }

    static PREDICATE_NAMES::TYPE TypeOf(char const* name) {
        auto [index, found] = ATOM::Predicates.find(name);
        EXPECT_TRUE(found) << name;
        return ATOM::Predicates.types[index];
    }
};

}  // namespace language_test
