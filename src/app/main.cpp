/*
 * Hands the arguments, without the program's name, to `runProgram` and returns its result.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return runProgram(args, std::cout, std::cerr);
}
