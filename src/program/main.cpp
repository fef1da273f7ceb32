// The game's entry point.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/settings.h"
#include "assets/save_lock.h"
#include "kit/system.h"
#include "program/application.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "mirelune: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    // Held until the program ends: no second game may use this folder's save.
    if (std::string why; !assets::LockSaveFolder(&why)) {
        kit::MessageBox("Mirelune", why.c_str());
        return 1;
    }
    // The player's settings, with what the command line asks for on top for
    // this run only.
    app::LoadSettings(app::DefaultSettingsPath());
    if (options.fullscreen)
        app::settings.fullscreen = *options.fullscreen;
    if (options.scaleMode)
        app::settings.scaleMode = *options.scaleMode;
    if (options.language)
        app::settings.language = *options.language;
    app::ApplySettings(app::settings);
    app::ApplyOptions(options);
    return app::RunGame();
}
