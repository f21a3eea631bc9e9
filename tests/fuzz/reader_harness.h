#pragma once
// One reader of the system run over one input, the way the program reads a
// file named on its command line, from the state a run starts from: every
// input is read alone, so that what it does never depends on the inputs
// read before it. Used by the libFuzzer targets and by the replay of the
// inputs that once crashed.
#include <cstddef>
#include <cstdint>

// The readers, in the order of KALDRO_FUZZ_READER; READER_ANY lets the first
// byte of every input choose instead (that byte is not part of the input).
enum FUZZ_READER { READER_CORE, READER_PLANNING, READER_DIAGNOSIS, READER_SQL, READER_ANY };

// Reads `data` with `reader`. The diagnosis reader reads hypotheses, or
// observations when the first byte is odd (that byte is not part of them).
// A reader that refuses its input ends the run in the program; here its end
// becomes an exception caught inside, so that one refusal does not end the
// process. Memory errors, undefined behaviour and internal errors stay
// crashes.
void ReadFuzzInput(FUZZ_READER reader, std::uint8_t const* data, std::size_t size);
