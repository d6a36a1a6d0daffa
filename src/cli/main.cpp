// slatewick-cli: the command-line companion of the window program.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "formats/files.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Ctrl-C or a kill during a write leaves no temporary file beside the output.
    slatewick::RemoveTemporariesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = slatewick::RunCli(args, std::cin, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
