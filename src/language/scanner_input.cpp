#include "language/scanner_input.h"

#include <algorithm>
#include <cerrno>

namespace {

char const* lastFailure = "";  // what the last failed ReadScanChunk ran into

int fail(char const* message) {
    lastFailure = message;
    return -1;
}

}  // namespace

int ReadScanChunk(std::FILE* input, char* buffer, std::size_t pending, int room, bool interactive) {
    if (pending > ScanTokenLimit) return fail("input token too long for the scanner");
    std::size_t wanted = std::max<std::size_t>(ScanChunkSize, pending);
    int limit = static_cast<int>(std::min<std::size_t>(wanted, static_cast<std::size_t>(std::max(room, 0))));
    if (interactive) {
        // A terminal gives one line at a time: a statement is scanned as soon
        // as its line is complete.
        int n = 0;
        int c = '*';
        while (n < limit && (c = std::getc(input)) != EOF && c != '\n') buffer[n++] = static_cast<char>(c);
        if (c == '\n') buffer[n++] = '\n';
        if (c == EOF && std::ferror(input)) return fail("input in flex scanner failed");
        return n;
    }
    for (;;) {
        errno = 0;
        std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(limit), input);
        if (n > 0 || !std::ferror(input)) return static_cast<int>(n);
        if (errno != EINTR) return fail("input in flex scanner failed");
        std::clearerr(input);
    }
}

char const* ScanInputFailure() { return lastFailure; }
