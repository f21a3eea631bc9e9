#pragma once
// The hypotheses and observations of a diagnosis problem, read from ".hyp"
// and ".obs" files, and the entry through which the driver reads such a
// file. The two lists live for the whole run, own their atoms and only grow;
// the diagnosis program and the printing of diagnoses read them.
#include <cstdio>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"

// A hypothesis: its atom and its penalty under "-FDmincost" (0 without a
// weight). A hypothesis read as "not h" is h: the sign is not kept.
struct WEIGHTEDATOM {
    ATOM atom;
    unsigned weight = 0;

    WEIGHTEDATOM() = default;
    WEIGHTEDATOM(ATOM a, unsigned w) : atom(std::move(a)), weight(w) {}
};

extern std::vector<WEIGHTEDATOM> diagH;          // hypotheses in reading order; number i is entry i - 1
extern std::vector<TLITERAL<ATOM>> diagO;        // observations in reading order; "not o" is negative
extern bool diagParseLiterals;                   // true while an ".obs" file is read, false for ".hyp"

// No hypothesis and no observation, as before the first file.
void ResetDiagnosisInput();

// The largest hypothesis weight whose weak-constraint weight (in
// thousandths) still fits a signed 32-bit integer.
inline constexpr unsigned MaxHypothesisWeight = 2147483;

// Makes the atom's predicate one defined by rules (type 2). When it had
// another type than 0 before, its facts stored so far in `EDB` become rules
// without body at the end of `IDB`, in the order of the fact set, and its
// fact set is emptied. Nothing happens for a predicate already of type 2.
void setAtomIDB(ATOM const& atom);

// Reads one diagnosis file to its end or to its first syntax error:
// hypotheses (`observations` false) go to `diagH`, observations to `diagO`.
// The caller sets `parser_file` and `parser_line` and closes the file. Every
// file starts with a fresh scanner, so text of an earlier file left unread
// after its syntax error is never scanned. Every error reported (a stray
// character, a syntax error, a number of more than nine digits, a weight in
// an observation or a weight too large) is counted in `parser_errors`, so
// the run stops after the last input. A weight that does not fit the chosen
// diagnosis mode ends the process with status 1 after its message.
void ParseDiagnosisFile(std::FILE* input, bool observations);

// The statements of the grammar (for the parser only); `line` is the line
// of the statement's full stop.
// A literal ended by ".": an observation, or a hypothesis without weight.
void DiagnosisStatement(TLITERAL<ATOM> literal, unsigned line);
// A literal ended by "." and followed by "[weight]" (the digits as read).
void DiagnosisWeightedStatement(TLITERAL<ATOM> literal, unsigned line, char const* weight);
// The atom `name(arguments)` (`arguments` null for a propositional atom),
// made a predicate with rules.
ATOM DiagnosisAtom(char const* name, std::vector<TERM> const* arguments);
// An integer argument (at most nine digits): raises `MaxIntegerSeen`.
TERM DiagnosisNumber(char const* digits);
