// The incremental unfounded-set check: founded atoms keep the rule that
// founded them from one check of their component to the next, and a check
// re-examines only the atoms whose support changed, those founded through
// them and those without source (see generator/founded_sources.h). It
// yields the same atoms in the same order as the check from scratch.
#include <algorithm>

#include "generator/model_generator.h"

namespace {
using SOURCES = FOUNDED_SOURCES;

void sortByRank(std::vector<unsigned>& atoms, std::vector<std::uint32_t> const& rank) {
    for (std::size_t i = 1; i < atoms.size(); ++i) {
        unsigned x = atoms[i];
        std::size_t j = i;
        for (; j > 0 && rank[atoms[j - 1]] > rank[x]; --j) atoms[j] = atoms[j - 1];
        atoms[j] = x;
    }
}
}  // namespace

bool MODEL_GENERATOR::incrementalComponent(unsigned component) {
    SOURCES& s = foundedSources;
    if (s.componentMode[component] != SOURCES::UNKNOWN) return s.componentMode[component] == SOURCES::INCREMENTAL;
    // A source stands for exactly one counted occurrence of each body atom
    // and founds the rule's only head atom in the component. Components
    // where a rule has two head atoms there, the same body atom twice, or
    // where an aggregate atom has rules, keep the check from scratch: its
    // counts are not the same there. So does a component sharing a rule
    // with one decided before it, as a rule keeps the atoms of one.
    bool incremental = true;
    auto members = groundGraph->getComponentMembers(component);
    std::vector<unsigned> seen;
    for (std::size_t position = 0; position < members.size(); ++position) {
        unsigned x = members[position];
        s.memberPosition[x] = static_cast<std::uint32_t>(position);
        if (aggregateAtom[x] && !headRules.empty(x)) incremental = false;
        for (std::uint32_t r : headRules[x]) {
            unsigned inside = 0;
            for (unsigned h : ruleAtoms.head(r)) inside += atomComponent[h] == component;
            if (inside != 1 || s.inHead[r] != SOURCES::NONE) incremental = false;
            s.externalHead[r] = ruleAtoms.head(r).size() > inside;
            seen.clear();
            for (unsigned b : ruleAtoms.posBody(r)) {
                if (atomComponent[b] != component || aggregateAtom[b]) continue;
                if (std::find(seen.begin(), seen.end(), b) != seen.end()) incremental = false;
                seen.push_back(b);
            }
        }
    }
    s.componentMode[component] = incremental ? SOURCES::INCREMENTAL : SOURCES::FROM_SCRATCH;
    if (!incremental) return false;
    for (unsigned x : members) {
        if (!aggregateAtom[x]) s.list(s.sourceless[component], x, SOURCES::SOURCELESS);
        for (std::uint32_t r : headRules[x]) {
            s.inHead[r] = x;
            s.inBody[r].first = static_cast<std::uint32_t>(s.bodyAtoms.size());
            for (unsigned b : ruleAtoms.posBody(r))
                if (atomComponent[b] == component && !aggregateAtom[b]) s.bodyAtoms.push_back(b);
            s.inBody[r].count = static_cast<std::uint32_t>(s.bodyAtoms.size()) - s.inBody[r].first;
        }
    }
    return true;
}

void MODEL_GENERATOR::loseSource(unsigned atom, unsigned component) {
    SOURCES& s = foundedSources;
    s.source[atom] = SOURCES::NONE;
    s.list(s.sourceless[component], atom, SOURCES::SOURCELESS);
}

void MODEL_GENERATOR::giveSource(unsigned atom, std::uint32_t r, unsigned component) {
    SOURCES& s = foundedSources;
    s.source[atom] = r;
    if (s.externalHead[r]) s.list(s.watched[component], atom, SOURCES::WATCHED);
}

bool MODEL_GENERATOR::repairSource(unsigned atom, unsigned component, GINTERPRET const& I, bool reorder) {
    SOURCES& s = foundedSources;
    // Cheapest first: a rule whose body atoms were all founded before the
    // atom keeps the ranks as they are.
    std::uint32_t rank = s.rank[atom];
    bool laterBody = false;  // some rule rests on founded atoms ranked after the atom
    for (std::uint32_t r : headRules[atom]) {
        if (r == s.source[atom] || !gusRuleCanFound(r, component, I)) continue;
        bool earlier = true, founded = true;
        for (unsigned b : s.body(r)) {
            if (s.source[b] == SOURCES::NONE || I.isFalse(GATOM(b))) {
                founded = false;
                break;
            }
            if (s.rank[b] >= rank) earlier = false;
        }
        if (!founded) continue;
        if (earlier) {
            giveSource(atom, r, component);
            return true;
        }
        laterBody = true;
    }
    if (!laterBody || !reorder) return false;
    // Then a rule whose body atoms rest on sources that do not pass through
    // the atom: the ranks around it are reordered.
    for (std::uint32_t r : headRules[atom]) {
        if (r == s.source[atom] || !gusRuleCanFound(r, component, I)) continue;
        bool founded = true;
        for (unsigned b : s.body(r)) {
            if (s.source[b] == SOURCES::NONE || I.isFalse(GATOM(b))) {
                founded = false;
                break;
            }
        }
        if (founded && reorderForSource(atom, r)) {
            giveSource(atom, r, component);
            return true;
        }
    }
    return false;
}

bool MODEL_GENERATOR::reorderForSource(unsigned atom, std::uint32_t r) {
    SOURCES& s = foundedSources;
    std::uint32_t lower = s.rank[atom];
    // The founded atoms r's body rests on that are ranked after the atom:
    // if the atom is among them, r would found it through itself. Atoms
    // without source found nothing any more, whatever they founded last
    // (withdrawing visits those later).
    s.newVisit();
    s.ancestors.clear();
    std::uint32_t upper = 0;
    for (unsigned b : s.body(r)) {
        if (b == atom) return false;
        if (s.rank[b] < lower) continue;
        upper = std::max(upper, s.rank[b]);
        if (s.firstVisit(b)) s.ancestors.push_back(b);
    }
    for (std::size_t next = 0; next < s.ancestors.size(); ++next) {
        for (unsigned b : s.body(s.source[s.ancestors[next]])) {
            if (b == atom) return false;
            if (s.rank[b] < lower || s.source[b] == SOURCES::NONE) continue;
            if (s.firstVisit(b)) s.ancestors.push_back(b);
        }
    }
    // The atom and those founded through it that are ranked before the
    // highest of those atoms; none of the two groups reaches the other.
    s.dependants.clear();
    s.dependants.push_back(atom);
    s.firstVisit(atom);
    for (std::size_t next = 0; next < s.dependants.size(); ++next) {
        for (std::uint32_t d : posBodyRules.front(s.dependants[next])) {
            unsigned h = s.inHead[d];
            if (s.source[h] != d || s.rank[h] >= upper || !s.firstVisit(h)) continue;
            s.dependants.push_back(h);
        }
    }
    // Their ranks handed out anew: the first group before the second, each
    // in its old order, so that every source stays ranked before the atoms
    // it founds. The groups are small: sorted by insertion.
    sortByRank(s.ancestors, s.rank);
    sortByRank(s.dependants, s.rank);
    s.ranks.clear();
    std::size_t a = 0, d = 0;
    while (a < s.ancestors.size() || d < s.dependants.size()) {
        bool fromAncestors =
            d == s.dependants.size() || (a < s.ancestors.size() && s.rank[s.ancestors[a]] < s.rank[s.dependants[d]]);
        s.ranks.push_back(fromAncestors ? s.rank[s.ancestors[a++]] : s.rank[s.dependants[d++]]);
    }
    std::size_t next = 0;
    for (unsigned x : s.ancestors) s.rank[x] = s.ranks[next++];
    for (unsigned x : s.dependants) s.rank[x] = s.ranks[next++];
    return true;
}

void MODEL_GENERATOR::withdrawSource(unsigned atom, unsigned component, GINTERPRET const& I) {
    SOURCES& s = foundedSources;
    loseSource(atom, component);
    s.lost.push_back(atom);
    while (!s.lost.empty()) {
        unsigned y = s.lost.back();
        s.lost.pop_back();
        // Only rules with a head atom other than y in y's component can
        // have been founded through y. Most of these atoms lose their
        // source too: reordering the ranks for each rarely pays.
        for (std::uint32_t r : posBodyRules.front(y)) {
            unsigned h = s.inHead[r];
            if (s.source[h] != r || repairSource(h, component, I, false)) continue;
            loseSource(h, component);
            s.lost.push_back(h);
        }
    }
}

void MODEL_GENERATOR::testSource(unsigned atom, unsigned component, GINTERPRET const& I) {
    std::uint32_t r = foundedSources.source[atom];
    if (r == SOURCES::NONE || I.isFalse(GATOM(atom)) || gusRuleCanFound(r, component, I)) return;
    if (!repairSource(atom, component, I, true)) withdrawSource(atom, component, I);
}

void MODEL_GENERATOR::findUnfoundedIncrementally(unsigned component, GINTERPRET const& I) {
    SOURCES& s = foundedSources;

    // Withdraw the sources that no longer hold, with all founded through
    // them.
    std::vector<unsigned>& suspects = s.suspects[component];
    for (unsigned x : suspects) {
        s.marks[x] &= static_cast<std::uint8_t>(~SOURCES::SUSPECT);
        testSource(x, component, I);
    }
    suspects.clear();
    std::vector<unsigned>& watched = s.watched[component];
    // A repair may add to the list while it is read.
    for (std::size_t i = 0; i < watched.size(); ++i) testSource(watched[i], component, I);
    std::erase_if(watched, [&](unsigned x) {
        if (s.source[x] != SOURCES::NONE && s.externalHead[s.source[x]]) return false;
        s.marks[x] &= static_cast<std::uint8_t>(~SOURCES::WATCHED);
        return true;
    });

    std::vector<unsigned>& sourceless = s.sourceless[component];
    for (unsigned x : sourceless) {
        if (s.source[x] != SOURCES::NONE || I.isFalse(GATOM(x))) continue;
        s.marks[x] |= SOURCES::PENDING;
        s.pending.push_back(x);
    }
    if (s.pending.empty()) return;

    // The least fixpoint above the atoms that kept their source: a rule
    // founds its head atom once each of its positive body atoms in the
    // component is founded. Pending atoms count as unfounded until they are
    // founded here, and then count down the rules waiting for them.
    if (++s.stamp == 0) {
        std::fill(s.waitStamp.begin(), s.waitStamp.end(), 0);
        s.stamp = 1;
    }
    auto found = [&](unsigned x, std::uint32_t r) {
        giveSource(x, r, component);
        s.rank[x] = ++s.lastRank;
        s.founded.push_back(x);
    };
    for (unsigned x : s.pending) {
        for (std::uint32_t r : headRules[x]) {
            if (s.source[x] != SOURCES::NONE) break;
            if (!gusRuleCanFound(r, component, I)) continue;
            std::int32_t waiting = 0;
            for (unsigned b : s.body(r))
                if (s.source[b] == SOURCES::NONE || (s.marks[b] & SOURCES::PENDING)) ++waiting;
            if (waiting == 0) {
                found(x, r);
            } else {
                s.waiting[r] = waiting;
                s.waitStamp[r] = s.stamp;
            }
        }
    }
    for (std::size_t next = 0; next < s.founded.size(); ++next) {
        unsigned y = s.founded[next];
        for (std::uint32_t r : posBodyRules.front(y)) {
            if (s.waitStamp[r] != s.stamp || --s.waiting[r] != 0) continue;
            s.waitStamp[r] = 0;
            unsigned h = s.inHead[r];
            if (s.source[h] == SOURCES::NONE) found(h, r);
        }
    }
    s.founded.clear();

    // The unfounded atoms, in member order, as the check from scratch
    // visits them.
    for (unsigned x : s.pending) {
        s.marks[x] &= static_cast<std::uint8_t>(~SOURCES::PENDING);
        if (s.source[x] == SOURCES::NONE) s.unfounded.push_back(x);
    }
    s.pending.clear();
    std::erase_if(sourceless, [&](unsigned x) {
        if (s.source[x] == SOURCES::NONE) return false;
        s.marks[x] &= static_cast<std::uint8_t>(~SOURCES::SOURCELESS);
        return true;
    });
    std::sort(s.unfounded.begin(), s.unfounded.end(),
              [&](unsigned a, unsigned b) { return s.memberPosition[a] < s.memberPosition[b]; });
}
