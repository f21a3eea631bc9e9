// Printing a program in KALDRO's language.
#include "program.h"
#include "text_join.h"

#include <cctype>

namespace difftest {

// Any Mode value outside the four listed cases falls through the switch and is printed as "plain".
std::string modeName(Mode mode) {
    switch (mode) {
    case Mode::Plain: return "plain";
    case Mode::Weak: return "weak";
    case Mode::Brave: return "brave";
    case Mode::Cautious: return "cautious";
    }
    return "plain";
}

std::string atomText(Atom const& atom) {
    // True negation becomes a leading "-", and an atom without arguments prints bare, so p stays
    // "p" while a negated q with arguments a and X prints "-q(a,X)".
    std::string text = (atom.trueNegation ? "-" : "") + atom.predicate;
    if (!atom.arguments.empty()) text += "(" + join(atom.arguments, ",") + ")";
    return text;
}

// The guards around an aggregate function's text; both languages write
// them the same way.
std::string guardedAggregate(Aggregate const& a, std::string const& function) {
    // Assignment wins over equality, and both win over bounds, so assignTo "N" yields "N =
    // #count{...}" even if bounds are also set.
    if (!a.assignTo.empty()) return a.assignTo + " = " + function;
    if (!a.equals.empty()) return function + " = " + a.equals;
    std::string flip = (a.lowerOp == "<") ? ">" : ">=";
    // A lone lower bound written on the right flips its operator: lower "2" with lowerOp "<" gives
    // "#count{...} > 2", and any other lowerOp becomes ">=".
    if (!a.lower.empty() && a.upper.empty() && a.lowerWrittenRight) return function + " " + flip + " " + a.lower;
    std::string upFlip = (a.upperOp == "<") ? ">" : ">=";
    if (!a.upper.empty() && a.lower.empty() && a.upperWrittenLeft) return a.upper + " " + upFlip + " " + function;
    std::string text = function;
    // Otherwise each present bound keeps its side and operator, as in "1 < #sum{...} <= 5".
    if (!a.lower.empty()) text = a.lower + " " + a.lowerOp + " " + text;
    if (!a.upper.empty()) text += " " + a.upperOp + " " + a.upper;
    return text;
}

std::string ruleText(Statement const& rule, std::string const& separator, std::string const& body) {
    std::vector<std::string> head;
    for (Atom const& a : rule.head) head.push_back(atomText(a));
    // The body text is built by the caller even for a fact; it is dropped along with ":-" when the
    // rule has no body literals.
    return join(head, separator) + (rule.body.empty() ? "" : " :- " + body) + ".\n";
}

std::string kaldroLiteral(Literal const& literal) {
    std::string text = literal.negated ? "not " : "";
    switch (literal.kind) {
    case Literal::Kind::Atom: return text + atomText(literal.atom);
    case Literal::Kind::Comparison:
        // Comparisons read exactly the first two arguments.
        return text + literal.arguments[0] + " " + literal.op + " " + literal.arguments[1];
    case Literal::Kind::Arithmetic:
        // Infix arithmetic puts the third argument on the left: arguments X, Y, Z with op "+" give
        // "Z = X + Y"; the prefix form prints every argument.
        if (literal.infix)
            return literal.arguments[2] + " = " + literal.arguments[0] + " " + literal.op + " " + literal.arguments[1];
        return literal.op + "(" + join(literal.arguments, ",") + ")";
    case Literal::Kind::Aggregate: {
        Aggregate const& a = *literal.aggregate;
        std::vector<std::string> conjunction;
        for (Literal const& l : a.conjunction) conjunction.push_back(kaldroLiteral(l));
        std::string function = "#" + a.function + "{" + join(a.variables, ",") + " : " + join(conjunction, ", ") + "}";
        // The "not " prefix goes before the whole guarded text, including an assignment.
        return text + guardedAggregate(a, function);
    }
    }
    return text;
}

std::string kaldroBody(std::vector<Literal> const& body) {
    std::vector<std::string> parts;
    for (Literal const& l : body) parts.push_back(kaldroLiteral(l));
    return join(parts, ", ");
}

std::string kaldroText(Program const& program) {
    std::string text = "#maxint = " + std::to_string(program.maxint) + ".\n";
    for (Statement const& s : program.statements) {
        switch (s.kind) {
        case Statement::Kind::Rule: text += ruleText(s, " v ", kaldroBody(s.body)); break;
        case Statement::Kind::Constraint: text += ":- " + kaldroBody(s.body) + ".\n"; break;
        case Statement::Kind::Weak:
            // Weak constraints carry weight and level as "[weight:level]".
            text += ":~ " + kaldroBody(s.body) + ". [" + s.weight + ":" + s.level + "]\n";
            break;
        case Statement::Kind::Query: text += kaldroBody(s.body) + "?\n"; break;
        }
    }
    return text;
}

std::vector<std::string> queryVariables(Statement const& query) {
    // Works on the printed body, so variables inside aggregates count too.
    std::string text = kaldroBody(query.body);
    std::vector<std::string> variables;
    for (size_t i = 0; i < text.size();) {
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '_') { ++i; continue; }
        size_t end = i;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        std::string token = text.substr(i, end - i);
        bool afterHash = i > 0 && text[i - 1] == '#';
        // A token counts only if it starts uppercase and does not follow "#", kept once in
        // first-seen order: "p(X,Y), not q(X), #count{Z : r(Z)} > 1" gives X, Y, Z.
        if (!afterHash && std::isupper(static_cast<unsigned char>(token[0]))) {
            bool seen = false;
            for (auto const& v : variables) seen = seen || v == token;
            if (!seen) variables.push_back(token);
        }
        i = end;
    }
    return variables;
}

} // namespace difftest
