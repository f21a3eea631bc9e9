#pragma once
// The select list and the WHERE condition of a SELECT block, kept as
// small trees while the parser reads them: the select list comes before the
// FROM clause that gives its correlation names, so its references are
// resolved only at the end of the SELECT block.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontends/sql/bindings.h"

namespace sql {

// A node of a select-list or condition tree.
struct SSC_Node {
    enum KIND { RELSPEC = 0, OPERATOR = 1 };

    int kind;  // one of KIND

    explicit SSC_Node(int k) : kind(k) {}
    virtual ~SSC_Node() = default;

    // Translates the node as a select-list item: a reference appends its
    // binding to `head_arguments`; anything else ends the process.
    virtual void process() = 0;
};

// An attribute reference "correlation.attribute" or "attribute"; the lone
// star of "SELECT *" has the correlation "*" and no attribute.
struct SSC_RelSpec : SSC_Node {
    std::string correlation;  // empty for an unqualified reference until resolved
    std::string attribute;

    SSC_RelSpec(std::string c, std::string a) : SSC_Node(RELSPEC), correlation(std::move(c)), attribute(std::move(a)) {}
    void process() override;
};

// An operator: 0 "=", 1 "<>", 2 "<", 3 ">", 4 "<=", 5 ">=" (the scanner's
// comparison codes), 6 OR, 7 AND, 9 "+", 10 "-", 11 "*", 12 "/", 13 unary
// minus.
struct SSC_Operator : SSC_Node {
    enum OP {
        EQUALS = 0,
        NOT_EQUAL = 1,
        LESS = 2,
        GREATER = 3,
        LESS_EQUAL = 4,
        GREATER_EQUAL = 5,
        OR = 6,
        AND = 7,
        PLUS = 9,
        MINUS = 10,
        TIMES = 11,
        DIVIDE = 12,
        NEGATE = 13
    };

    static bool isComparison(int op) { return op >= EQUALS && op <= GREATER_EQUAL; }

    int op;  // one of OP

    explicit SSC_Operator(int o) : SSC_Node(OPERATOR), op(o) {}
    void process() override;
};

// A binary tree; a binary operator has its first operand on the left, unary
// minus only a left subtree. A node without data is the empty tree (no
// WHERE clause, a numeric literal). Conditions can be
// chains of any length, so destruction is iterative.
template <class T>
struct BinTree {
    std::unique_ptr<T> data;
    std::unique_ptr<BinTree> left;
    std::unique_ptr<BinTree> right;

    BinTree() = default;
    BinTree(std::unique_ptr<T> d, std::unique_ptr<BinTree> l, std::unique_ptr<BinTree> r)
        : data(std::move(d)), left(std::move(l)), right(std::move(r)) {}
    BinTree(BinTree const&) = delete;
    BinTree& operator=(BinTree const&) = delete;
    ~BinTree() {
        std::vector<std::unique_ptr<BinTree>> pending;
        if (left) pending.push_back(std::move(left));
        if (right) pending.push_back(std::move(right));
        while (!pending.empty()) {
            std::unique_ptr<BinTree> tree = std::move(pending.back());
            pending.pop_back();
            if (tree->left) pending.push_back(std::move(tree->left));
            if (tree->right) pending.push_back(std::move(tree->right));
        }
    }
};

// A cursor on a tree; `current` null designates the root.
template <class T>
struct BinTreeTraverse {
    BinTree<T>* root;
    BinTree<T>* current = nullptr;

    explicit BinTreeTraverse(BinTree<T>& tree) : root(&tree) {}
    BinTree<T>& node() const { return current ? *current : *root; }
};

using SqlTree = BinTree<SSC_Node>;

// A comparison other than "=" of the condition: it cannot merge bindings,
// so it becomes a built-in literal of the rule body. The bindings are read
// only when the rule is built, after every equality has been unified.
struct Comparison {
    Binding const* left;
    int op;  // an SSC_Operator comparison code other than EQUALS
    Binding const* right;
};

extern std::vector<Comparison> current_comparisons;  // those of the SELECT block being translated, in condition order

using SelectList = std::vector<std::unique_ptr<SqlTree>>;  // the select-list items in source order

// Calls `process` on every item of the select list, in order. A numeric
// literal (the empty tree) ends the process with status 4.
void processSelectList(SelectList const& list);

// Walks the condition at the cursor: every equality unifies the bindings of
// its two sides, every other comparison is appended to
// `current_comparisons`, AND walks both operands (left first), an empty
// tree under AND contributes nothing; anything else ends the process
// (status 4, 5 or 7).
void conditions_proc1(BinTreeTraverse<SSC_Node>& cursor);

// The binding of the comparison operand at the cursor, stored in
// `current_bindings` when it is new; an operand that is no attribute
// reference ends the process (status 4, 5 or 6).
Binding* scalar_in_conditions_proc(BinTreeTraverse<SSC_Node>& cursor);

// The WHERE condition, unless it is the empty tree.
void conditions_proc(SqlTree& where);

}  // namespace sql
