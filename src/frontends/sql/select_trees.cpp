/*
 * Turns the select list and WHERE tree of one SELECT block into head arguments, unified bindings
 * and the remaining comparisons. Every attribute reference passes through resolve, which infers a
 * missing correlation, checks that the correlation exists and that its relation declares the
 * attribute, and returns the stored binding, making a fresh variable when there is none.
 * Equalities unify bindings at once; other comparisons keep pointers into `current_bindings`,
 * whose entries keep their addresses. Any unsupported construct ends the process with its own
 * status.
 */
#include "frontends/sql/select_trees.h"

#include <algorithm>
#include <iostream>

#include "frontends/sql/correlations.h"
#include "frontends/sql/sql_errors.h"
#include "frontends/sql/translation.h"
#include "language/parser_state.h"

namespace sql {

std::vector<Comparison> current_comparisons;

namespace {

[[noreturn]] void unsupportedOperator() {
    SQLParseError();
    std::cerr << "Error: Operators other than = and AND are not supported yet.\n";
    SQLExit(4);
}

[[noreturn]] void undefinedNodeType() {
    SQLParseError();
    std::cerr << "Internal Error: Undefined SSC_Tree Nodetype";
    SQLExit(5);
}

// A reference to an attribute its relation does not declare would give the
// rule a variable that no body atom binds.
void checkDeclared(SSC_RelSpec const& reference) {
    // `at` cannot fail here: resolve has already checked that the correlation exists.
    std::string const& relation = correlations.at(reference.correlation);
    auto schema = sql_schemata.find(relation);
    // A relation with no recorded schema counts as declaring no attribute.
    if (schema != sql_schemata.end() &&
        std::find(schema->second.begin(), schema->second.end(), reference.attribute) != schema->second.end())
        return;
    SQLLineError();
    std::cerr << "Error: Attribute '" << reference.attribute << "' of correlation '" << reference.correlation
              << "' doesn't occur in relation '" << relation << "'.\n";
    SQLExit(2);
}

// The binding of a reference, made a new variable when the pair has none.
Binding* resolve(SSC_RelSpec& reference) {
    // The inferred correlation is written back into the node, so later uses of the reference skip
    // inference.
    if (reference.correlation.empty()) reference.correlation = infer_correlation_from_attribute(reference.attribute);
    if (correlations.find(reference.correlation) == correlations.end()) {
        SQLLineError();
        std::cerr << "Error: Correlation " << reference.correlation << " doesn't exist in the current context.\n";
        SQLExit(9);
    }
    checkDeclared(reference);
    // Two references to the same pair thus return the same binding and share one variable.
    if (Binding* found = current_bindings.lookup(reference.correlation, reference.attribute)) return found;
    Binding fresh = Binding::variable(variable_names.counter++);
    current_bindings.insert(reference.correlation, reference.attribute, fresh);
    // insert stores a copy, so the stored binding is looked up again; returning `fresh` would
    // leave a pointer to a local.
    if (Binding* stored = current_bindings.lookup(reference.correlation, reference.attribute)) return stored;
    SQLParseError();
    std::cerr << "Internal Error: A Binding just registered for a scalar value wasn't found again.\n";
    SQLExit(5);
}

}  // namespace

// Head arguments follow select-list order; a repeated reference appends the same binding twice.
void SSC_RelSpec::process() { head_arguments.push_back(resolve(*this)); }

void SSC_Operator::process() {
    SQLParseError();
    std::cerr << "Error: Complex select lists not supported yet.\n";
    SQLExit(4);
}

void processSelectList(SelectList const& list) {
    for (std::unique_ptr<SqlTree> const& item : list) {
        // A node without data is the empty tree, which stands for a numeric literal here.
        if (!item->data) {
            SQLParseError();
            std::cerr << "Error: Constants in select lists are not supported yet.\n";
            SQLExit(4);
        }
        item->data->process();
    }
}

void conditions_proc1(BinTreeTraverse<SSC_Node>& cursor) {
    // An explicit stack: a condition may chain any number of ANDs. The
    // right operand is pushed first, so the left one is walked first.
    std::vector<SqlTree*> pending{&cursor.node()};
    while (!pending.empty()) {
        SqlTree* tree = pending.back();
        pending.pop_back();
        SSC_Node* node = tree->data.get();
        // An empty tree reached through AND contributes nothing.
        if (!node) continue;
        if (node->kind == SSC_Node::RELSPEC) {
            SQLParseError();
            std::cerr << "Error: Scalar value encountered where boolean was expected.\n";
            SQLExit(7);
        }
        if (node->kind != SSC_Node::OPERATOR) undefinedNodeType();
        // The cast is sound because the kind was checked as OPERATOR just above.
        int const op = static_cast<SSC_Operator*>(node)->op;
        if (op == SSC_Operator::AND) {
            if (tree->right) pending.push_back(tree->right.get());
            if (tree->left) pending.push_back(tree->left.get());
        } else if (SSC_Operator::isComparison(op)) {
            // A comparison needs both operands; a missing one is treated as a malformed tree.
            if (!tree->left || !tree->right) undefinedNodeType();
            BinTreeTraverse<SSC_Node> left(*tree->left);
            Binding* leftBinding = scalar_in_conditions_proc(left);
            BinTreeTraverse<SSC_Node> right(*tree->right);
            Binding* rightBinding = scalar_in_conditions_proc(right);
            // For "a.x = b.y AND a.x < c.z", the equality merges two bindings, and the comparison
            // stores pointers, so it sees any unification made later in the walk.
            if (op == SSC_Operator::EQUALS)
                leftBinding->unify(*rightBinding);
            else
                current_comparisons.push_back({leftBinding, op, rightBinding});
        } else {
            unsupportedOperator();
        }
    }
}

Binding* scalar_in_conditions_proc(BinTreeTraverse<SSC_Node>& cursor) {
    SSC_Node* node = cursor.node().data.get();
    if (!node) {
        SQLParseError();
        std::cerr << "Error: Constants in conditions are not supported yet.\n";
        SQLExit(4);
    }
    if (node->kind == SSC_Node::RELSPEC) return resolve(*static_cast<SSC_RelSpec*>(node));
    if (node->kind != SSC_Node::OPERATOR) undefinedNodeType();
    int const op = static_cast<SSC_Operator*>(node)->op;
    // A boolean operator where a value is expected gets status 6; arithmetic operators fall
    // through to status 4.
    if (SSC_Operator::isComparison(op) || op == SSC_Operator::AND) {
        SQLParseError();
        std::cerr << "Error: Boolean operator encountered where scalar was expected.\n";
        SQLExit(6);
    }
    unsupportedOperator();
}

void conditions_proc(SqlTree& where) {
    // No WHERE clause: there is nothing to walk.
    if (!where.data) return;
    BinTreeTraverse<SSC_Node> cursor(where);
    conditions_proc1(cursor);
}

}  // namespace sql
