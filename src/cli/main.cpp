// slatewick-cli: the command-line companion of the window program.
#include <malloc.h>

#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/process_console.h"
#include "formats/files.h"

int main(int argc, char** argv) {
    // A command works through a huge input in passes, each letting go of large tables before the
    // next makes its own: blocks of a megabyte or more are given back to the system when freed,
    // rather than kept in the heap where the next pass may not be able to use them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Ctrl-C or a kill during a write leaves no temporary file beside the output.
    slatewick::RemoveTemporariesOnSignals();
    // import maps its table: another program cutting it short mid-read stops the run cleanly.
    slatewick::EndWithMessageOnCutShortInput(
        "slatewick-cli: an input file was cut short by another program while it was read; stopped, "
        "and no file was replaced\n");
    const std::vector<std::string> args(argv + 1, argv + argc);
    slatewick::ProcessConsole console;
    const int status = slatewick::RunCli(args, console);
    // Whatever standard output still holds goes out now; a run whose output is lost has failed.
    if (!console.Flush() && status == slatewick::kExitClean) {
        console.Err() << "slatewick-cli: standard output: cannot be written\n";
        return slatewick::kExitTrouble;
    }
    return status;
}
