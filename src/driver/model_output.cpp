#include "driver/model_output.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/atom.h"
#include "core/options.h"
#include "core/predicate_names.h"
#include "core/program.h"
#include "driver/query_answers.h"
#include "generator/printable_atoms.h"
#include "language/database_statements.h"
#include "language/parser_state.h"

namespace {

// Owns the answers `QueryI` points to; they live to the end of the run.
std::unique_ptr<GINTERPRET> queryAnswers;

// `QueryI` becomes a fresh interpretation with every ground atom at `value`.
void makeQueryI(TruthValue value) {
    queryAnswers = std::make_unique<GINTERPRET>();
    std::fill(queryAnswers->values.begin(), queryAnswers->values.end(), value);
    QueryI = queryAnswers.get();
}

// The query's literals, ", " between them, "not " before negative ones.
void printQuery(std::ostream& out) {
    if (Query) out << *Query;
}

// The generator counts one more printed answer set and stops once the
// number asked for is reached.
void countPrinted(MODEL_GENERATOR& generator) {
    if (generator.answerSetsPrinted++ == 0) generator.firstModelTimer.stop();
    if (generator.modelsWanted != 0 && generator.answerSetsPrinted == generator.modelsWanted) generator.state = 1;
}

// A model handed over with "-wctrace" before the optimum is known: traced,
// but no answer set the query is answered from.
bool tracedBeforeOptimum(MODEL_GENERATOR const* generator) { return generator && !generator->acceptEqualCost; }

// Ground query: the answer is the first answer set found.
bool answerGroundQuery(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model,
                       char const* verdict, bool blankLine) {
    printQuery(std::cout);
    std::cout << verdict;
    printModel(std::cout, interpretation, model);
    std::cout << '\n';
    if (blankLine && !OptionSilent) std::cout << '\n';
    QueryAnswered = true;
    if (generator) countPrinted(*generator);
    return false;
}

// The predicate index of "#query" (type 5 never clashes).
unsigned queryPredicate() { return ATOM::Predicates.add("#query", 0, PREDICATE_NAMES::TYPE_QUERY).first; }

void printArguments(std::ostream& out, ATOM const& atom) {
    for (unsigned i = 0; i < atom.getArity(); ++i) {
        if (i != 0) out << ", ";
        out << atom.getParam(i);
    }
    out << '\n';
}

// The printed text of answer sets, kept between answer sets: the facts and
// the interpretation left by grounding do not change during a search, and
// a ground atom prints the same every time. The text of the facts and the
// interpretation is dropped when what it depends on changes (the options
// that select and shape the printed atoms, the interpretation, the number
// of atoms); their texts then count as printed in every answer set, so
// that a ground atom printing alike is not shown again.
class PRINTED_TEXT {
public:
    PRINTED_ATOMS atoms;   // the ground atoms' texts and what this answer set showed

    // The answer set being printed is composed here and written out in
    // pieces of at most about this length: few writes for the usual short
    // answer set, and a long one is not held twice (the output holds the
    // line back until it is whole anyway).
    static constexpr std::size_t PieceLength = std::size_t{1} << 16;
    std::string piece;  // reused

    // Appends `part` to the piece, writing the piece out first when both
    // would make it too long (and `part` too, then, when it is long itself).
    void append(std::ostream& out, std::string_view part) {
        if (piece.size() + part.size() > PieceLength) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            piece.clear();
            if (part.size() > PieceLength) {
                out.write(part.data(), static_cast<std::streamsize>(part.size()));
                return;
            }
        }
        piece += part;
    }

    // Starts an answer set: appends the facts (with "-facts") and the true
    // atoms of `interpretation`, ", " between them; returns whether any was
    // printed.
    bool beginWithKnownAtoms(std::ostream& out, INTERPRET const* interpretation) {
        atoms.beginAnswer();
        KEY key{interpretation, OptionPrintFacts, EDB.countAtoms(),
                interpretation ? interpretation->positive.countAtoms() : 0, PredFilter.size(), PredPFilter.size(),
                ObjectsExist, true};
        if (!(key == known_)) {
            atoms.clearLasting();
            std::ostringstream text;
            bool printed = OptionPrintFacts && atoms.print(text, EDB, false, true);
            if (interpretation) printed = atoms.print(text, interpretation->positive, printed, true);
            knownText_ = std::move(text).str();
            knownPrinted_ = printed;
            known_ = key;
        }
        append(out, knownText_);
        return knownPrinted_;
    }

private:
    struct KEY {
        INTERPRET const* interpretation = nullptr;
        bool facts = false;
        std::size_t factCount = 0, interpretationCount = 0;
        std::size_t filters = 0, positiveFilters = 0;
        bool objects = false;
        bool valid = false;
        friend bool operator==(KEY const& a, KEY const& b) {
            return b.valid && a.interpretation == b.interpretation && a.facts == b.facts &&
                   a.factCount == b.factCount && a.interpretationCount == b.interpretationCount &&
                   a.filters == b.filters && a.positiveFilters == b.positiveFilters && a.objects == b.objects;
        }
    };

    KEY known_;
    std::string knownText_;
    bool knownPrinted_ = false;
};

PRINTED_TEXT printedText;  // the texts kept between the answer sets of the run
bool exportDue = true;     // the first answer set of the run is also exported

}  // namespace

void ResetModelOutput() {
    printedText = PRINTED_TEXT();
    exportDue = true;
    queryAnswers.reset();
    QueryI = nullptr;
    QueryAnswered = false;
}

void printModel(std::ostream& out, INTERPRET const* interpretation, GINTERPRET const* model) {
    PRINTED_TEXT& text = printedText;
    text.piece.assign(1, '{');
    bool separatorDue = text.beginWithKnownAtoms(out, interpretation);
    if (model) {
        std::size_t atoms = std::min<std::size_t>(model->values.size(), GATOM::count());
        for (std::size_t a = 0; a < atoms; ++a) {
            if (model->values[a] <= TV_MUST_BE_TRUE + 1) continue;
            auto atom = text.atoms.groundText(static_cast<unsigned>(a));
            if (!atom || !text.atoms.firstInAnswer(static_cast<unsigned>(a))) continue;
            if (separatorDue) text.append(out, ", ");
            separatorDue = true;
            text.append(out, *atom);
        }
    }
    text.append(out, "}");
    out.write(text.piece.data(), static_cast<std::streamsize>(text.piece.size()));
    if (exportDue) {
        exportDue = false;
        odbcExport(interpretation, model);
    }
}

void printWeight(std::ostream& out, int thousandths) {
    // Costs are unsigned per level.
    auto value = static_cast<unsigned>(thousandths);
    out << value / 1000;
    if (value % 1000 != 0) {
        char fill = out.fill('0');
        out << '.' << std::setw(3) << value % 1000;
        out.fill(fill);
    }
}

void printCostLine(std::ostream& out, COST const& cost) {
    out << "Cost ([Weight:Level]): ";
    if (cost.count() == 0) {
        out << "<0>\n";
        return;
    }
    out << '<';
    for (unsigned level = 1; level <= cost.count(); ++level) {
        if (level != 1) out << ',';
        out << '[';
        printWeight(out, cost[level - 1]);
        out << ':' << level << ']';
    }
    out << ">\n";
}

bool DatalogCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model) {
    if (!OptionSilent && generator && generator->answerSetsPrinted > 0) std::cout << '\n';
    bool weak = generator && (generator->hasGroundWeakConstraints || generator->hasWeakConstraints);
    if (weak) {
        if (generator->acceptEqualCost && !generator->costBoundGiven)
            std::cout << "Best model: ";
        else if (generator->traceWeak)
            std::cout << "Current model [maybe not optimal]: ";
    }
    printModel(std::cout, interpretation, model);
    std::cout << '\n';
    if (generator && generator->acceptEqualCost) countPrinted(*generator);
    if (weak && model) printCostLine(std::cout, model->cost);
    return true;
}

bool BraveCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model) {
    if (tracedBeforeOptimum(generator)) return true;
    if (IsQueryGround) return answerGroundQuery(generator, interpretation, model, " is bravely true, evidenced by ", true);
    if (!generator || !model) {
        makeQueryI(TV_FALSE);
        return true;
    }
    if (generator->answerSetsComputed == 1 || !QueryI) makeQueryI(TV_FALSE);
    std::size_t atoms = std::min(model->values.size(), QueryI->values.size());
    for (std::size_t a = 0; a < atoms; ++a)
        if (model->values[a] > TV_MUST_BE_TRUE + 1) QueryI->values[a] = TV_TRUE_FROM_UNDEFINED;
    return true;
}

bool CautiousCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model) {
    if (tracedBeforeOptimum(generator)) return true;
    if (IsQueryGround)
        return answerGroundQuery(generator, interpretation, model, " is cautiously false, evidenced by ", false);
    if (!generator || !model) {
        makeQueryI(TV_FALSE);
        return true;
    }
    if (generator->answerSetsComputed == 1 || !QueryI) makeQueryI(TV_TRUE_FROM_UNDEFINED);
    auto [query, known] = ATOM::Predicates.find("#query");
    bool candidateLeft = false;
    if (!known) return false;  // no "#query" atom: no answer can remain
    std::size_t atoms = std::min<std::size_t>({model->values.size(), QueryI->values.size(), GATOM::count()});
    for (std::size_t a = 0; a < atoms; ++a) {
        if (GATOM(static_cast<unsigned>(a)).getAtom().getPredicate() != query) continue;
        if (model->values[a] <= TV_MUST_BE_TRUE + 1)
            QueryI->values[a] = TV_FALSE;
        else if (QueryI->values[a] > TV_MUST_BE_TRUE + 1)
            candidateLeft = true;
    }
    return candidateLeft;
}

void printQueryI(std::ostream& out, INTERPRET const& interpretation, GINTERPRET const* answers) {
    unsigned query = queryPredicate();
    for (ATOM const& atom : interpretation.positive[query])
        if (atom.getPredicate() == query) printArguments(out, atom);
    if (!answers) return;
    std::size_t atoms = std::min<std::size_t>(answers->values.size(), GATOM::count());
    for (std::size_t a = 0; a < atoms; ++a) {
        if (answers->values[a] <= TV_MUST_BE_TRUE + 1) continue;
        ATOM const& atom = GATOM(static_cast<unsigned>(a)).getAtom();
        if (atom.getPredicate() == query) printArguments(out, atom);
    }
}
