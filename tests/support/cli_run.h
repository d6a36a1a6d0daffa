#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

// Runs the command-line tool in this process on the given standard input and keeps what it said.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun Cli(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    CliRun r;
    r.status = slatewick::RunCli(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}
