/*
 * Turns a part's rules into the check program over a candidate set X and runs the inner check on
 * it. transformAll puts the covering rule first, then passes every rule through addTransformedRule
 * in swapping form, each with its own RULE_FACTORY that appends to the shared output vectors.
 * innerCheck times the work, raises the statistics and hands the check program to run_satz, or
 * fails at once when no rule was transformed. The paired overloads differ only in whether the
 * sequence holds rules or pointers, which ruleOf resolves.
 */
#include "checker/check_program.h"

#include <algorithm>
#include <memory>

#include "checker/checker_statistics.h"
#include "checker/sat_solver.h"
#include "core/internal_error.h"
#include "core/timer.h"

void RULE_FACTORY::append() {
    // In swapping form an empty head means no positive body atom was in X. For example, a | b :- c
    // with a and b true and in X and c outside X becomes a constraint with body a, b.
    if (headEmpty)
        constraints_.emplace_back(std::move(body_));
    else
        rules_.emplace_back(std::make_unique<GROUND_HEAD>(std::move(head_)),
                            std::make_unique<GROUND_BODY>(std::move(body_)));
}

bool addTransformedRule(GROUND_RULE const& rule, GINTERPRET const& I, GATOMSET const& X, RULE_FACTORY& factory,
                        bool swap) {
    if (!rule.head || rule.head->empty()) return false;
    GROUND_HEAD const& head = *rule.head;
    if (rule.body)
        for (GROUND_LITERAL const& l : *rule.body) {
            if (l.negative) {
                if (isTrueAtom(I, l.atom)) return false;
            } else if (isFalseAtom(I, l.atom) || std::find(head.begin(), head.end(), l.atom) != head.end()) {
                return false;
            }
        }
    bool anyTrue = false;
    for (GATOM a : head) {
        if (!isTrueAtom(I, a)) continue;
        // A true head atom outside X rejects the whole rule, even when other true head atoms lie
        // in X.
        if (!isMember(X, a)) return false;
        anyTrue = true;
    }
    if (!anyTrue) return false;

    if (rule.body)
        for (auto l = rule.body->begin(); l != rule.body->pos_end(); ++l) {
            if (!isMember(X, l->atom)) continue;
            if (swap)
                factory.addHeadAtom(l->atom);
            else
                factory.addBodyLiteral(*l);
        }
    for (GATOM a : head) {
        if (!isTrueAtom(I, a)) continue;
        if (swap)
            factory.addBodyLiteral(GROUND_LITERAL(a, false));
        else
            factory.addHeadAtom(a);
    }
    factory.append();
    return true;
}

namespace {

template <class SEQUENCE>
unsigned transformAll(SEQUENCE const& rules, GINTERPRET const& I, GATOMSET const& chosen, GATOMSET const& X,
                      std::span<unsigned const> members, std::vector<GROUND_RULE>& checkRules,
                      std::vector<GROUND_CONSTRAINT>& checkConstraints) {
    auto covering = std::make_unique<GROUND_HEAD>();
    for (unsigned a : members)
        if (isMember(chosen, GATOM(a)) || isMustBeTrueAtom(I, GATOM(a))) covering->push_back(GATOM(a));
    checkRules.emplace_back(std::move(covering), nullptr);

    unsigned transformed = 0;
    for (auto const& item : rules) {
        // A fresh factory for each rule, since append moves the builder's parts out.
        RULE_FACTORY factory(checkRules, checkConstraints);
        if (addTransformedRule(ruleOf(item), I, X, factory, true)) ++transformed;
    }
    return transformed;
}

template <class SEQUENCE>
bool innerCheck(SEQUENCE const& rules, GINTERPRET const& I, GATOMSET const& chosen, GATOMSET const& X,
                std::span<unsigned const> members, unsigned method, UNFOUNDED_SET_REPORT report) {
    unsigned count = static_cast<unsigned>(members.size());
    // Raised before anything else, so an empty X still counts, as 0.
    if (count > global_max_rwiplus) global_max_rwiplus = count;
    TIMER measurement;
    measurement.start();

    bool passed = true;
    if (count > 0) {
        // Only reached with a non-empty X; an empty X passes whatever the method.
        if (method != MCM_SAT) InternalError("model check");
        std::vector<GROUND_RULE> checkRules;
        std::vector<GROUND_CONSTRAINT> checkConstraints;
        if (transformAll(rules, I, chosen, X, members, checkRules, checkConstraints) > 0) {
            // run_satz answers true when it finds a model, that is an unfounded set, so the check
            // passes on its negation.
            passed = !run_satz(checkRules, checkConstraints, members, report.set);
            if (!passed && report.found) *report.found = true;
        } else {
            // No rule can support an atom of X, so X fails without a search.
            // The lowest chosen or must-be-true atom is reported; with none
            // there is nothing to report.
            passed = false;
            // front() always exists: transformAll emplaces the covering rule before anything else.
            GROUND_HEAD const& covering = *checkRules.front().head;
            if (!covering.empty()) {
                if (report.set) {
                    report.set->clear();
                    // The report set is cleared first, and an index beyond its size is not
                    // written.
                    if (covering.front().index < report.set->size()) (*report.set)[covering.front().index] = 1;
                }
                if (report.found) *report.found = true;
            }
        }
    }

    measurement.stop();
    // Recorded on every path, including the empty X and the failure without a search.
    keepLongest(global_worst_inner_time, measurement);
    return passed;
}

}  // namespace

unsigned TransformAllRules(GROUND_PROGRAM const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                           GATOMSET const& X, std::span<unsigned const> members,
                           std::vector<GROUND_RULE>& checkRules, std::vector<GROUND_CONSTRAINT>& checkConstraints) {
    return transformAll(rules, I, chosen, X, members, checkRules, checkConstraints);
}

unsigned TransformAllRules(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                           GATOMSET const& X, std::span<unsigned const> members,
                           std::vector<GROUND_RULE>& checkRules, std::vector<GROUND_CONSTRAINT>& checkConstraints) {
    return transformAll(rules, I, chosen, X, members, checkRules, checkConstraints);
}

bool ExecuteInnerMCAlgorithm(GROUND_PROGRAM const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                             GATOMSET const& X, std::span<unsigned const> members, unsigned method,
                             UNFOUNDED_SET_REPORT report) {
    return innerCheck(rules, I, chosen, X, members, method, report);
}

bool ExecuteInnerMCAlgorithm(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                             GATOMSET const& X, std::span<unsigned const> members, unsigned method,
                             UNFOUNDED_SET_REPORT report) {
    return innerCheck(rules, I, chosen, X, members, method, report);
}
