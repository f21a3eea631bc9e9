// libFuzzer target over one reader of the system: the core language, the
// planning language, diagnosis hypotheses and observations, or SQL, chosen
// when the target is built (KALDRO_FUZZ_READER, in the order of FUZZ_READER;
// 4 lets the first byte of every input choose).
#include <cstddef>
#include <cstdint>

#include "reader_harness.h"

#ifndef KALDRO_FUZZ_READER
#define KALDRO_FUZZ_READER 4
#endif

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    ReadFuzzInput(static_cast<FUZZ_READER>(KALDRO_FUZZ_READER), data, size);
    return 0;
}
