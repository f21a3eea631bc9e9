// Entry point of every KALDRO program; the run itself is the driver's.
#include <new>
#include <stdexcept>

#include "driver/line_output.h"
#include "driver/run.h"
#include "driver/safe_exit.h"

int main(int argc, char** argv) {
    // Memory may run out anywhere, in the middle of any container: the run
    // ends there with a message instead of an abort.
    std::set_new_handler(OutOfMemoryExit);
    StartLineOutput();
    RegisterRunEnd();
    try {
        EndRun(RunKaldro(argc, argv));
    } catch (std::bad_alloc const&) {
        OutOfMemoryExit();
    } catch (std::length_error const&) {
        OutOfMemoryExit();  // a container asked for more than memory can ever hold
    }
}
