#include "app/Program.h"

#include <ostream>

#include "app/Cli.h"
#include "app/HeadlessFrontEnd.h"

namespace {
constexpr int kUsageError = 2;
}

int runProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    CliResult cli = Cli::parse(args);
    if (!cli.ok()) {
        err << "pawmend: " << cli.error << " (see pawmend --help)\n";
        return kUsageError;
    }
    if (cli.options.help) {
        out << Cli::helpText();
        return 0;
    }
    if (!cli.options.headless) out << "pawmend: there is no window yet; running headless\n";

    HeadlessFrontEnd frontEnd(cli.options);
    if (!frontEnd.start()) {
        err << "pawmend: " << frontEnd.error() << "\n";
        return kUsageError;
    }
    frontEnd.run();
    out << "pawmend: " << frontEnd.summary() << "\n";
    return 0;
}
