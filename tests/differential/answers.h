// Reading both engines' answers and comparing them.
#pragma once

#include "program.h"
#include "spawn.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace difftest {

using AnswerSet = std::set<std::string>;
using Cost = std::map<int, long long>; // level -> weight in thousandths; levels of cost 0 left out

struct Model {
    AnswerSet atoms;
    Cost cost;
    bool operator<(Model const& o) const { return atoms != o.atoms ? atoms < o.atoms : cost < o.cost; }
    bool operator==(Model const& o) const { return atoms == o.atoms && cost == o.cost; }
};

// Every answer set of the program as the other engine found it (helper
// atoms "k_..." removed, costs per level).
struct Reference {
    std::vector<Model> models;
    std::vector<AnswerSet> withHelpers; // the same answer sets with their helper atoms
    std::string problem;                // the run itself failed
};

Reference readReference(Run const& run);

// What is asked of a program: its mode, and whether its query is ground.
struct Task {
    Mode mode = Mode::Plain;
    bool groundQuery = false;
};

// What KALDRO must print for the task, given the reference; with firstOnly
// the run asked for one answer set ("-n=1"). Returns "" when the run
// agrees, otherwise why not.
std::string compareRun(Task const& task, Reference const& reference, Run const& run, bool firstOnly);

// The reference answer for the task, for the report.
std::string expectedText(Task const& task, Reference const& reference);

} // namespace difftest
