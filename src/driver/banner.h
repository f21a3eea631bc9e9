#pragma once
// The banner and the licence text of the program.

// Four paragraphs separated by empty lines: the copyright notice, the terms
// of free use, whom to ask for other use, and the warranty disclaimer. No
// line end after the last paragraph.
extern char const* const LicenseText;

// Writes `prefix`, the program name with the build tag, date and toolchain,
// and two line ends on standard output; with "-v" the first three licence
// paragraphs follow, without empty lines between them.
void printLogo(char const* prefix);
