#include "driver/line_output.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>

namespace {

constexpr int OutputFile = STDOUT_FILENO;
constexpr std::size_t FirstCapacity = std::size_t{1} << 16;

// What the signal handler reads. The main flow appends behind `wholeLines`
// and moves it forward only once the bytes before it are in place; it
// changes the rest only while `busy` is set, and then the handler leaves
// the end of the run to it (`deferredSignal`).
std::atomic<char*> heldText{nullptr};        // the buffer
std::atomic<std::size_t> writtenOut{0};      // bytes of the buffer written out already
std::atomic<std::size_t> wholeLines{0};      // bytes of the buffer up to and with its last line end
std::atomic<bool> busy{false};               // the buffer is being written out, moved or grown
volatile std::sig_atomic_t deferredSignal = 0;  // a signal that came while busy
bool handled[2] = {false, false};            // SIGINT, SIGTERM handled here (not ignored at the start)

static_assert(std::atomic<char*>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

// Writes text[from, to) to standard output, in as many writes as it takes.
// Async-signal-safe. Returns how far it got; errno tells why it stopped
// short. A signal deferred to the main flow ends the writing early.
std::size_t writeRange(char const* text, std::size_t from, std::size_t to) {
    while (from < to) {
        ssize_t n = ::write(OutputFile, text + from, to - from);
        if (n > 0) {
            from += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR && deferredSignal == 0) continue;
        break;
    }
    return from;
}

// Ends the process by `signal` once the whole lines still held are written
// out. Async-signal-safe.
[[noreturn]] void endBySignal(int signal) {
    // From here on a second signal ends the run at once, even while the last
    // lines wait for a slow reader.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigset_t both;
    sigemptyset(&both);
    if (handled[0]) sigaction(SIGINT, &byDefault, nullptr);
    if (handled[1]) sigaction(SIGTERM, &byDefault, nullptr);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &both, nullptr);
    if (char const* text = heldText.load()) writeRange(text, writtenOut.load(), wholeLines.load());
    raise(signal);
    _exit(128 + signal);  // not reached: the default disposition ends the process
}

void onSignal(int signal) {
    if (busy.load()) {
        deferredSignal = signal;  // the write it interrupts returns, and the main flow ends the run
        return;
    }
    endBySignal(signal);
}

void beginBusy() { busy.store(true); }

void endBusy() {
    busy.store(false);
    if (int signal = deferredSignal) endBySignal(signal);
}

// The buffer in front of standard output. No put area: every write comes
// through xsputn or overflow, which keep `wholeLines` up to date.
class LINE_OUTPUT final : public std::streambuf {
public:
    explicit LINE_OUTPUT(bool lineByLine) : text(new char[FirstCapacity]), capacity(FirstCapacity), lineByLine(lineByLine) {
        heldText.store(text.get());
    }

    ~LINE_OUTPUT() override {
        sync();
        wholeLines.store(0);
        writtenOut.store(0);
        heldText.store(nullptr);
    }

protected:
    std::streamsize xsputn(char const* s, std::streamsize n) override {
        if (failure != 0) return refuse(0);
        auto count = static_cast<std::size_t>(n);
        if (count > capacity - held && !makeRoom(count)) return 0;
        std::memcpy(text.get() + held, s, count);
        held += count;
        if (void const* end = memrchr(s, '\n', count)) {
            wholeLines.store(held - count + static_cast<std::size_t>(static_cast<char const*>(end) - s) + 1);
            if (lineByLine) {
                beginBusy();
                bool written = writeOut(wholeLines.load());
                endBusy();
                if (!written) return 0;
            }
        }
        return n;
    }

    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

    // All of it, an unfinished line too: whoever flushes wants it seen.
    int sync() override {
        if (failure != 0) return refuse(-1);
        beginBusy();
        bool written = writeOut(held);
        compact(written);
        endBusy();
        return written ? 0 : -1;
    }

private:
    // A failed write fails every later one with the same reason; what could
    // not be written is dropped, so the buffer stays bounded.
    int refuse(int result) {
        errno = failure;
        return result;
    }

    // Writes the buffer out up to `upTo`. Only while busy.
    bool writeOut(std::size_t upTo) {
        std::size_t reached = writeRange(text.get(), writtenOut.load(), upTo);
        writtenOut.store(reached);
        if (wholeLines.load() < reached) wholeLines.store(reached);
        if (reached == upTo || deferredSignal != 0) return true;
        failure = errno != 0 ? errno : EIO;
        return false;
    }

    // Drops what is written out (everything after a failed write) and moves
    // the rest to the front. Only while busy.
    void compact(bool written) {
        std::size_t done = written ? writtenOut.load() : held;
        std::memmove(text.get(), text.get() + done, held - done);
        held -= done;
        wholeLines.store(std::max(wholeLines.load(), done) - done);
        writtenOut.store(0);
    }

    // Makes room for `count` more bytes: writes out the whole lines, moves
    // the unfinished one to the front and grows the buffer when that line
    // needs more.
    bool makeRoom(std::size_t count) {
        beginBusy();
        bool written = writeOut(wholeLines.load());
        compact(written);
        if (count > capacity - held) {
            std::size_t grown = std::max(capacity * 2, held + count);
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), text.get(), held);
            heldText.store(larger.get());
            text = std::move(larger);
            capacity = grown;
        }
        endBusy();
        return written;
    }

    std::unique_ptr<char[]> text;  // the buffer; `heldText` points here
    std::size_t capacity;          // its size
    std::size_t held = 0;          // bytes it holds
    bool lineByLine;               // every line end writes out (a terminal)
    int failure = 0;               // the error number of the first failed write, or 0
};

// C's stdout writes into the same buffer, so that both streams keep their
// order.
ssize_t writeCookie(void* cookie, char const* text, std::size_t size) {
    auto* output = static_cast<LINE_OUTPUT*>(cookie);
    auto n = static_cast<std::streamsize>(size);
    return output->sputn(text, n) == n ? static_cast<ssize_t>(size) : -1;
}

// The buffer installed, and what it replaced, put back when the process
// ends normally (after writing out all it holds).
struct INSTALLED {
    LINE_OUTPUT output;
    std::streambuf* previousBuffer;
    std::FILE* previousStdout;

    INSTALLED() : output(isatty(OutputFile) != 0), previousBuffer(std::cout.rdbuf(&output)), previousStdout(stdout) {
        cookie_io_functions_t functions{};
        functions.write = writeCookie;
        if (std::FILE* file = fopencookie(&output, "w", functions)) {
            std::setvbuf(file, nullptr, _IONBF, 0);
            stdout = file;
        }
    }

    ~INSTALLED() {  // `output` writes out what it holds once this is done
        std::cout.rdbuf(previousBuffer);
        stdout = previousStdout;
    }
};

void handle(int signal, bool& flag) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    action.sa_flags = 0;  // no restart: a write blocked on a slow reader returns at the signal
    flag = true;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StartLineOutput() {
    static INSTALLED installed;
    handle(SIGINT, handled[0]);
    handle(SIGTERM, handled[1]);
}
