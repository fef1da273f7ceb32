// The game's entry point.
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/options.h"

// A malformed command line exits with status 2 and prints the error and the usage text to stderr,
// before anything reaches the kit.
int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "mirelune: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    // --help exits with status 0 even when other valid options are given; none of them is applied.
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    app::ApplyOptions(options);
    return app::RunGame();
}
