// The game's entry point.
#include "app/application.h"

int main() {
    return app::RunGame();
}
