#pragma once
// The table of command-line options, in the order they are compared.

// What a row that ends the run prints before it ends with status 0.
enum class OptionEnd { None, License, Usage };

// One row: an option text matched exactly or as a prefix, and its effect.
struct OptionRow {
    char const* text;
    bool isPrefix;  // the argument may continue; the rest is the value
    void (*effect)(char const* argument, char const* value);  // null on rows that end the run
    OptionEnd end = OptionEnd::None;
};

// The first row that matches `argument` ("-" included), or null when no row
// does.
OptionRow const* FindOptionRow(char const* argument);
