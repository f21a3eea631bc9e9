#pragma once
// What the brave and cautious callbacks leave for the exit routine.

class GINTERPRET;

extern GINTERPRET* QueryI;  // answers of a non-ground brave or cautious query; null before any answer set
extern bool QueryAnswered;  // the answer to a ground query was already printed
