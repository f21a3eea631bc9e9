#pragma once
// A fresh planning state on top of a fresh core-language state: empty
// planning tables and parser state, and a helper that reads text as the
// ".plan" file "t.plan".
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/planning/plan_tables.h"
#include "frontends/planning/planning.h"
#include "language_fixture.h"

namespace planning_test {

class PlanningTest : public language_test::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        FPlan = 4;
        OptionFrontend = 7;
    }

    // Reads `text` as "t.plan"; answers what went to the error stream.
    static std::string ReadPlan(std::string const& text) {
        std::FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        parser_file = "t.plan";
        parser_line = 1;
        ::testing::internal::CaptureStderr();
        ParsePlanningFile(file);
        std::string err = ::testing::internal::GetCapturedStderr();
        std::fclose(file);
        return err;
    }

    // The stored statements, printed.
    static std::vector<std::string> Statements() {
        std::vector<std::string> texts;
        for (KRULE const& rule : krules) {
            std::ostringstream out;
            out << rule;
            texts.push_back(out.str());
        }
        return texts;
    }
};

}  // namespace planning_test
