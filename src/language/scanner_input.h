#pragma once
// How every flex scanner of the system fills its buffer. flex refills in
// fixed chunks and, after each refill, scans an unfinished token again from
// its start; with fixed chunks one long name, quoted string or comment would
// cost time in the square of its length. Reading at least as much as the
// unfinished token already holds makes the chunks grow with the token, so
// each byte is scanned and copied a bounded number of times.
#include <climits>
#include <cstddef>
#include <cstdio>

// The smallest chunk, and the chunk whenever no long token is pending.
constexpr int ScanChunkSize = 8192;

// The longest token a scanner accepts; beyond it the buffer's size would
// no longer fit its counters.
constexpr std::size_t ScanTokenLimit = std::size_t{1} << 29;

// Reads the next chunk of `input` into `buffer`, which has room for
// `room` bytes and follows the `pending` bytes of an unfinished token.
// An interactive input is read one line at a time. Returns the number of
// bytes read (0 at the end of the input) or -1 when the input cannot be read
// or the token grows beyond ScanTokenLimit; ScanInputFailure then names the
// failure.
int ReadScanChunk(std::FILE* input, char* buffer, std::size_t pending, int room, bool interactive);

// The one-line message of the last failed ReadScanChunk.
char const* ScanInputFailure();

// The lexical error of every reader for a quoted string holding a byte of
// value 0: constants are C strings further on, so such a byte would cut the
// constant short and make two different constants one.
constexpr char NulInQuotedString[] = "quoted string contains a byte of value 0";

// Included by every scanner before flex's buffer code: the chunk decides how
// much a refill reads, so flex's own cap on a refill is lifted. A failure
// ends the run through the scanner's fatal-error routine (status 2).
#define YY_READ_BUF_SIZE INT_MAX
#define YY_INPUT(buf, result, max_size)                                                                     \
    {                                                                                                       \
        int chunk = ReadScanChunk(yyin, buf, static_cast<std::size_t>((buf) - YY_CURRENT_BUFFER_LVALUE->yy_ch_buf), \
                                  max_size, YY_CURRENT_BUFFER_LVALUE->yy_is_interactive != 0);              \
        if (chunk < 0) YY_FATAL_ERROR(ScanInputFailure());                                                  \
        result = chunk;                                                                                     \
    }
