#include "scene_test_support.h"

namespace scene_test {

screens::Mirelune& Screen() {
    static screens::Mirelune* screen = new screens::Mirelune();
    return *screen;
}

}  // namespace scene_test
