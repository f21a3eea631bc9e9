// The incremental unfounded-set check: founded atoms keep the rule that
// founded them from one check of their component to the next, and a check
// re-examines only the atoms whose support changed, those founded through
// them and those without source (see generator/founded_sources.h). It
// yields the same atoms in the same order as the check from scratch.
#include <algorithm>

#include "generator/model_generator.h"

namespace {
using SOURCES = FOUNDED_SOURCES;
}

unsigned MODEL_GENERATOR::headInComponent(std::uint32_t r, unsigned component) const {
    for (unsigned h : ruleAtoms.head(r))
        if (atomComponent[h] == component) return h;
    return SOURCES::NONE;
}

bool MODEL_GENERATOR::incrementalComponent(unsigned component) {
    SOURCES& s = foundedSources;
    if (s.componentMode[component] != SOURCES::UNKNOWN) return s.componentMode[component] == SOURCES::INCREMENTAL;
    // A source stands for exactly one counted occurrence of each body atom
    // and founds the rule's only head atom in the component. Components
    // where a rule has two head atoms there, the same body atom twice, or
    // where an aggregate atom has rules, keep the check from scratch: its
    // counts are not the same there.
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
            if (inside != 1) incremental = false;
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
    if (incremental)
        for (unsigned x : members)
            if (!aggregateAtom[x]) s.list(s.sourceless[component], x, SOURCES::SOURCELESS);
    return incremental;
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

bool MODEL_GENERATOR::repairSource(unsigned atom, unsigned component, GINTERPRET const& I) {
    SOURCES& s = foundedSources;
    // Only atoms founded before this one may support it, so that the
    // sources stay acyclic and nothing founded through it is affected.
    std::uint32_t rank = s.rank[atom];
    for (std::uint32_t r : headRules[atom]) {
        if (r == s.source[atom] || !gusRuleCanFound(r, component, I)) continue;
        bool supported = true;
        for (unsigned b : ruleAtoms.posBody(r)) {
            if (atomComponent[b] != component || aggregateAtom[b]) continue;
            if (s.source[b] == SOURCES::NONE || s.rank[b] >= rank) {
                supported = false;
                break;
            }
        }
        if (supported) {
            giveSource(atom, r, component);
            return true;
        }
    }
    return false;
}

void MODEL_GENERATOR::withdrawSource(unsigned atom, unsigned component, GINTERPRET const& I) {
    SOURCES& s = foundedSources;
    loseSource(atom, component);
    s.lost.push_back(atom);
    while (!s.lost.empty()) {
        unsigned y = s.lost.back();
        s.lost.pop_back();
        // Only rules with a head atom other than y in y's component can
        // have been founded through y.
        for (std::uint32_t r : posBodyRules.front(y)) {
            unsigned h = headInComponent(r, component);
            if (h == SOURCES::NONE || s.source[h] != r || repairSource(h, component, I)) continue;
            loseSource(h, component);
            s.lost.push_back(h);
        }
    }
}

void MODEL_GENERATOR::testSource(unsigned atom, unsigned component, GINTERPRET const& I) {
    std::uint32_t r = foundedSources.source[atom];
    if (r == SOURCES::NONE || I.isFalse(GATOM(atom)) || gusRuleCanFound(r, component, I)) return;
    if (!repairSource(atom, component, I)) withdrawSource(atom, component, I);
}

bool MODEL_GENERATOR::computeGUSIncrementally(unsigned component, GINTERPRET& I) {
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
    if (s.pending.empty()) return true;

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
            for (unsigned b : ruleAtoms.posBody(r))
                if (atomComponent[b] == component && !aggregateAtom[b] &&
                    (s.source[b] == SOURCES::NONE || (s.marks[b] & SOURCES::PENDING)))
                    ++waiting;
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
            unsigned h = headInComponent(r, component);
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
    bool consistent = true;
    for (unsigned x : s.unfounded) {
        if (!falsifyUnfounded(x, I)) {
            consistent = false;
            break;
        }
    }
    s.unfounded.clear();
    return consistent;
}
