// Answers compared as sets: answer sets in any order, atoms in any order,
// costs level by level (levels of cost 0 need not be listed), query
// answers as sets of tuples.
#include "answers.h"

#include "text_join.h"

#include <algorithm>
#include <sstream>

namespace difftest {

namespace {

std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // Uses std::getline, so a final newline adds no empty line, and an empty text gives no lines.
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Splits at the separator where no parenthesis is open.
std::vector<std::string> splitTop(std::string const& text, std::string const& separator) {
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')') --depth;
        else if (depth == 0 && text.compare(i, separator.size(), separator) == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + separator.size();
            // Set one short so that the loop's ++i resumes right after the separator.
            i = start - 1;
        }
    }
    // An empty last piece is dropped: "" gives no parts (so "{}" reads as the empty set) and "a, "
    // gives just "a".
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

bool startsWith(std::string const& text, std::string const& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

std::string setText(AnswerSet const& atoms) {
    return "{" + join(std::vector<std::string>(atoms.begin(), atoms.end()), ", ") + "}";
}

std::string costText(Cost const& cost) {
    std::vector<std::string> parts;
    for (auto const& [level, weight] : cost) {
        // Weights are kept in thousandths: 2500 prints "2" and then ".500", taken from 1500 with
        // its leading 1 cut off; 1005 gives "1.005", and 3000 gives just "3".
        std::string w = std::to_string(weight / 1000);
        if (weight % 1000) {
            std::string fraction = std::to_string(1000 + weight % 1000).substr(1);
            w += "." + fraction;
        }
        parts.push_back("[" + w + ":" + std::to_string(level) + "]");
    }
    // A cost with no level prints as "<>".
    return "<" + join(parts, ",") + ">";
}

// "{a, p(1,2)}" -> its atoms; false when the text is no answer set.
bool readSet(std::string const& text, AnswerSet& atoms) {
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
    atoms.clear();
    for (auto const& atom : splitTop(text.substr(1, text.size() - 2), ", ")) atoms.insert(atom);
    return true;
}

// "<[2:1],[0.500:3]>" or "<0>" -> the levels of non-zero cost.
bool readCost(std::string const& text, Cost& cost) {
    cost.clear();
    // "<0>" is the printed form of a cost with no non-zero level.
    if (text == "<0>") return true;
    if (text.size() < 2 || text.front() != '<' || text.back() != '>') return false;
    for (auto part : splitTop(text.substr(1, text.size() - 2), ",")) {
        if (part.size() < 5 || part.front() != '[' || part.back() != ']') return false;
        part = part.substr(1, part.size() - 2);
        size_t colon = part.find(':');
        if (colon == std::string::npos) return false;
        std::string weight = part.substr(0, colon);
        size_t dot = weight.find('.');
        // Without a dot, substr(0, npos) takes the whole weight.
        long long thousandths = std::stoll(weight.substr(0, dot)) * 1000;
        // The fraction is padded to three digits: "0.5" gives 0 + "500" = 500 thousandths, and
        // "1.25" gives 1250.
        if (dot != std::string::npos) thousandths += std::stoll((weight.substr(dot + 1) + "000").substr(0, 3));
        // Zero levels stay out, as Cost requires; += sums a level that is listed twice.
        if (thousandths != 0) cost[std::stoi(part.substr(colon + 1))] += thousandths;
    }
    return true;
}

bool holdsQuery(AnswerSet const& withHelpers) {
    return std::any_of(withHelpers.begin(), withHelpers.end(),
                       [](std::string const& a) { return a == "k_query" || startsWith(a, "k_query("); });
}

std::set<std::vector<std::string>> queryTuples(AnswerSet const& withHelpers) {
    std::set<std::vector<std::string>> tuples;
    for (auto const& a : withHelpers)
        if (startsWith(a, "k_query(")) tuples.insert(splitTop(a.substr(8, a.size() - 9), ","));
    return tuples;
}

// Costs order from the highest level down.
bool cheaper(Cost const& a, Cost const& b) {
    // The first level that differs, from maxLevel down, decides; a missing level counts as 0;
    // equal costs give false.
    for (int level = maxLevel; level >= 1; --level) {
        long long x = a.count(level) ? a.at(level) : 0, y = b.count(level) ? b.at(level) : 0;
        if (x != y) return x < y;
    }
    return false;
}

std::vector<Model> optimal(Reference const& reference) {
    std::vector<Model> best;
    for (auto const& m : reference.models) {
        // Every model in best has the same cost, so comparing with the front is enough: a dearer
        // model is skipped, a cheaper one restarts the list, and an equal one joins it.
        if (!best.empty() && cheaper(best.front().cost, m.cost)) continue;
        if (!best.empty() && cheaper(m.cost, best.front().cost)) best.clear();
        best.push_back(m);
    }
    std::sort(best.begin(), best.end());
    // Answer sets repeated in the reference appear only once.
    best.erase(std::unique(best.begin(), best.end()), best.end());
    return best;
}

struct QueryAnswer {
    // noModel tells a cautious ground query that holds only because there is no answer set apart
    // from one that holds in all of them.
    bool ground = false, holds = false, noModel = false;
    std::set<std::vector<std::string>> tuples;
};

QueryAnswer referenceQuery(Task const& program, Reference const& reference) {
    QueryAnswer answer;
    answer.ground = program.groundQuery;
    bool brave = program.mode == Mode::Brave;
    answer.noModel = reference.withHelpers.empty();
    // Brave starts false and ORs over the answer sets, cautious starts true and ANDs, so with no
    // answer set a cautious query holds.
    answer.holds = !brave;
    bool first = true;
    for (auto const& m : reference.withHelpers) {
        if (answer.ground) answer.holds = brave ? (answer.holds || holdsQuery(m)) : (answer.holds && holdsQuery(m));
        auto tuples = queryTuples(m);
        // Brave tuples are the union over answer sets, cautious ones the intersection, seeded by
        // the first answer set.
        if (brave || first) answer.tuples.insert(tuples.begin(), tuples.end());
        else {
            std::set<std::vector<std::string>> kept;
            for (auto const& t : answer.tuples)
                if (tuples.count(t)) kept.insert(t);
            answer.tuples = kept;
        }
        first = false;
    }
    return answer;
}

std::string tupleText(std::vector<std::string> const& tuple) { return join(tuple, ", "); }

std::string compareQuery(Task const& program, Reference const& reference, Run const& run) {
    QueryAnswer expected = referenceQuery(program, reference);
    auto out = lines(run.out);
    bool brave = program.mode == Mode::Brave;
    if (expected.ground) {
        if (out.size() != 1) return "one verdict line expected";
        std::string const& line = out[0];
        std::string trueText = brave ? " is bravely true, evidenced by " : " is cautiously true.";
        std::string falseText = brave ? " is bravely false." : " is cautiously false, evidenced by ";
        size_t at = line.find(expected.holds ? trueText : falseText);
        if (at == std::string::npos) return "wrong verdict";
        // Only a brave true and a cautious false verdict are followed by an answer set; the others
        // must end the line.
        bool evidenced = brave == expected.holds;
        if (!evidenced) return line.size() == at + (expected.holds ? trueText : falseText).size() ? "" : "text after the verdict";
        AnswerSet evidence;
        // Here brave equals holds, so this picks the same verdict text that was found above.
        if (!readSet(line.substr(at + (brave ? trueText : falseText).size()), evidence)) return "unreadable evidence";
        for (size_t i = 0; i < reference.models.size(); ++i)
            if (reference.models[i].atoms == evidence && holdsQuery(reference.withHelpers[i]) == brave) return "";
        return "the evidence is no answer set with the query " + std::string(brave ? "true" : "false");
    }
    bool noModelLine = out.size() == 1 && out[0] == "No stable model found.";
    if (expected.noModel) return noModelLine ? "" : "\"No stable model found.\" expected";
    // Brave reasoning keeps only the answer sets where the query's ground
    // literals hold: when there is none, there is no answer either.
    if (brave && noModelLine && expected.tuples.empty()) return "";
    std::multiset<std::vector<std::string>> printed;
    // Split at ", " to match tupleText; a multiset makes a tuple printed twice count as a
    // difference.
    for (auto const& line : out) printed.insert(splitTop(line, ", "));
    std::multiset<std::vector<std::string>> wanted(expected.tuples.begin(), expected.tuples.end());
    return printed == wanted ? "" : "different answer tuples";
}

} // namespace

Reference readReference(Run const& run) {
    Reference reference;
    // A timeout or any other status leaves models empty and makes the report show the problem
    // instead.
    if (run.timedOut || (run.status != 10 && run.status != 20 && run.status != 30)) {
        reference.problem = "the other engine ended with status " + std::to_string(run.status) + ":\n" + run.err;
        return reference;
    }
    auto out = lines(run.out);
    if (!out.empty()) out.pop_back(); // SATISFIABLE, UNSATISFIABLE or OPTIMUM FOUND
    for (auto const& line : out) {
        if (startsWith(line, "Optimization:")) {
            // An optimization line with no answer set before it is ignored.
            if (reference.models.empty()) continue;
            std::istringstream values(line.substr(13));
            std::vector<long long> numbers;
            // Numbers come from the highest level down: the first belongs to maxLevel.
            for (long long v; values >> v;) numbers.push_back(v);
            Cost& cost = reference.models.back().cost;
            for (size_t i = 0; i < numbers.size(); ++i) {
                // Each level carries one extra unit from the k_lvl constraint that clingoHelpers
                // adds to every level, so every level is printed. With maxLevel 3, "1 3 1" gives
                // only level 2, with 2000 thousandths.
                long long weight = numbers[i] - 1; // the helper weak constraint of the level
                if (weight != 0) cost[maxLevel - static_cast<int>(i)] = weight * 1000;
            }
            continue;
        }
        Model model;
        AnswerSet all;
        std::istringstream atoms(line);
        for (std::string atom; atoms >> atom;) {
            all.insert(atom);
            // Atoms starting with "k_" are helpers: they are kept in withHelpers for queries and
            // left out of the compared model.
            if (!startsWith(atom, "k_")) model.atoms.insert(atom);
        }
        reference.models.push_back(model);
        reference.withHelpers.push_back(all);
    }
    return reference;
}

std::string compareRun(Task const& program, Reference const& reference, Run const& run, bool firstOnly) {
    if (run.timedOut) return "no answer within the time limit";
    if (run.status != 0) return "exit status " + std::to_string(run.status);
    // Any output on standard error counts as a failure, even with status 0.
    if (!run.err.empty()) return "messages on standard error";
    if (program.mode == Mode::Brave || program.mode == Mode::Cautious) return compareQuery(program, reference, run);
    bool weak = program.mode == Mode::Weak;
    std::vector<Model> printed;
    for (auto const& line : lines(run.out)) {
        if (line.empty()) continue;
        if (startsWith(line, "Cost ([Weight:Level]): ")) {
            // A cost line must follow a model in weak mode; it sets the cost of the last model
            // read.
            if (!weak || printed.empty() || !readCost(line.substr(23), printed.back().cost)) return "unexpected cost line";
            continue;
        }
        std::string text = line;
        if (weak) {
            // In weak mode every answer set line must carry the "Best model: " prefix.
            if (!startsWith(text, "Best model: ")) return "an answer set without \"Best model: \"";
            text = text.substr(12);
        }
        Model m;
        if (!readSet(text, m.atoms)) return "unreadable line: " + line;
        printed.push_back(m);
    }
    std::vector<Model> wanted = weak ? optimal(reference) : reference.models;
    if (!weak)
        for (auto& m : wanted) m.cost.clear();
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<Model> sorted = printed;
    std::sort(sorted.begin(), sorted.end());
    // printed is compared after sorting, so a repeat would otherwise be hidden by the deduplicated
    // wanted list.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return "an answer set printed twice";
    if (firstOnly) {
        if (wanted.empty()) return printed.empty() ? "" : "an answer set printed where there is none";
        if (printed.size() != 1) return "one answer set expected with -n=1";
        // wanted is sorted at this point, which binary_search requires.
        return std::binary_search(wanted.begin(), wanted.end(), printed[0]) ? "" : "the answer set is not among the expected ones";
    }
    if (sorted == wanted) return "";
    // Name the answer sets found by one engine only.
    std::string why = "different answer sets";
    for (auto const& m : sorted)
        if (!std::binary_search(wanted.begin(), wanted.end(), m))
            why += "\n  only here: " + setText(m.atoms) + (weak ? " cost " + costText(m.cost) : "");
    for (auto const& m : wanted)
        if (!std::binary_search(sorted.begin(), sorted.end(), m))
            why += "\n  only there: " + setText(m.atoms) + (weak ? " cost " + costText(m.cost) : "");
    return why;
}

std::string expectedText(Task const& program, Reference const& reference) {
    if (!reference.problem.empty()) return reference.problem;
    if (program.mode == Mode::Brave || program.mode == Mode::Cautious) {
        QueryAnswer expected = referenceQuery(program, reference);
        // A ground query is reported as its verdict, with a note when the reference had no answer
        // set.
        if (expected.ground) return std::string("query ") + (expected.holds ? "true" : "false") +
                                    (expected.noModel ? " (no answer set)" : "") + "\n";
        if (expected.noModel) return "No stable model found.\n";
        std::string text;
        for (auto const& t : expected.tuples) text += tupleText(t) + "\n";
        return text.empty() ? "(no answer tuple)\n" : text;
    }
    // Weak mode reports only the cheapest answer sets, each followed by its cost.
    std::vector<Model> wanted = program.mode == Mode::Weak ? optimal(reference) : reference.models;
    std::sort(wanted.begin(), wanted.end());
    std::string text;
    for (auto const& m : wanted) {
        text += setText(m.atoms) + "\n";
        if (program.mode == Mode::Weak) text += "  cost " + costText(m.cost) + "\n";
    }
    return text.empty() ? "(no answer set)\n" : text;
}

} // namespace difftest
