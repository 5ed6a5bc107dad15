/*
 * Turns the command line into `Options`, or into an exit status when there is nothing to run. The
 * callbacks registered with CLI11 fill `options` while `app.parse` runs, and a setting that they
 * refuse ends in the same handler as the library's own errors. Requests for help or the version
 * arrive there too.
 */
#include "tessal/Options.h"

#include <CLI/CLI.hpp>

namespace tessal::command {

std::variant<Options, ExitStatus> parseOptions(int argc, const char* const* argv) {
    Options options;
    const auto setFeatures = [&](const std::vector<std::string>& settings) {
        for (const std::string& setting : settings) {
            // `A=1` splits into `A` and `=1`. Without a `=` the whole setting becomes the name and
            // the value is empty, which is refused below.
            const std::string name = setting.substr(0, setting.find('='));
            const std::string value = setting.substr(name.size());
            if (name.empty() || (value != "=0" && value != "=1")) {
                throw CLI::ValidationError("--feature", "expected NAME=0 or NAME=1 but found '" + setting + "'");
            }
            // The last setting of a repeated name wins.
            options.features[name] = value == "=1";
        }
    };

    CLI::App app("Runs statements against the Velorin model library.", "tessal");
    app.set_version_flag("--version", "tessal " TESSAL_VERSION);
    auto* file = app.add_option_function<std::string>(
        "FILE", [&](const std::string& path) { options.file = path; }, "The script to run; without it, standard input");
    app.add_option_function<std::string>(
           "-e", [&](const std::string& text) { options.text = text; }, "Run TEXT in place of a file")
        ->excludes(file);
    app.add_flag("--keep-going", options.keepGoing, "Report an error and go on with the next statement");
    app.add_flag("--deployed", options.deployed, "Run as a deployed application");
    // Each `--feature` takes one value, so `--feature A=1 script` leaves `script` for FILE.
    app.add_option_function<std::vector<std::string>>("--feature", setFeatures, "Override a feature switch")
        ->type_name("NAME=0|1")
        ->allow_extra_args(false);
    app.footer(
        "The exit status is 0, or 1 when a statement failed, or 2 for a bad command line or an unreadable file.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports help and version as errors with code 0; its other codes all become
        // `CannotRun`.
        return app.exit(error) == 0 ? ExitStatus::Success : ExitStatus::CannotRun;
    }
    return options;
}

}  // namespace tessal::command
