// Draws each room as the stage draws it (its map read by the game, the room
// picture, then every object's own drawing in the stage's depth order) and
// writes a screenshot, so the rooms can be looked at as the player will see
// them. Run by hand; the pictures are not kept.
//
//   room_shots <game folder> <output folder>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/image_ref.h"
#include "kit/kit.h"
#include "program/application.h"
#include "scene/heroine.h"
#include "scene/object.h"
#include "stage/stage.h"

namespace {

struct Shot {
    const char* map;
    const char* name;
    int girlX, girlZ;  // where she stands, to judge sizes against
    int baseX, baseY;  // where the room's origin lands on the screen
};

// Stand-ins next to furniture edges, to judge the depth order around them.
struct Spot {
    int x, z;
};
const Spot kDaySpots[] = {{28, 48}, {8, 74}, {150, 96}, {104, 134}, {132, 153}, {60, 152}};

// Where the first nights' scripts put her: crouched in the two narrow gaps,
// and standing where she wakes and speaks.
struct Pose {
    int x, z, state, direction;
};
const Pose kNightPoses[] = {{0, 25, 3, 3}, {147, 159, 3, 1}, {50, 90, 1, 0}, {60, 90, 1, 0}};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: room_shots <game folder> <output folder>\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(out);
    std::filesystem::current_path(argv[1]);
    kit::testing::EnableHeadless();
    if (app::StartUp() != 0)
        return 1;
    {
        // Two views of each room: the back walls, then the front of the floor.
        const Shot shots[] = {
            {"data\\stages\\1.mls", "1-back", 60, 120, 400, 500},
            {"data\\stages\\1.mls", "1-front", 60, 120, 400, 420},
            {"data\\stages\\1.mls", "1-night", 0, 25, 400, 460},
            {"data\\stages\\2.mls", "2-back", 80, 120, 400, 500},
            {"data\\stages\\3.mls", "3-back", 134, 114, 400, 500},
        };
        for (const Shot& s : shots) {
            stage::Stage room(s.map);
            auto girl = std::make_unique<scene::Heroine>();
            girl->pos = {s.girlX, 0, s.girlZ};
            room.putObject(scene::Heroine::kKey, std::move(girl));
            if (std::string(s.name) == "1-night") {
                // The shot's own girl is hidden; the stand-ins show the poses.
                static_cast<scene::Heroine*>(room.findObject(scene::Heroine::kKey))->setState(5);
                int key = 600;
                for (const Pose& pose : kNightPoses) {
                    auto standIn = std::make_unique<scene::Heroine>();
                    standIn->pos = {pose.x, 0, pose.z};
                    standIn->outfitFlag = false;
                    standIn->setState(pose.state);
                    standIn->direction = pose.direction;
                    room.putObject(key++, std::move(standIn));
                }
            } else if (std::string(s.name).rfind("1-", 0) == 0) {
                int key = 600;
                for (const Spot& spot : kDaySpots) {
                    auto standIn = std::make_unique<scene::Heroine>();
                    standIn->pos = {spot.x, 0, spot.z};
                    standIn->direction = key % 4;
                    room.putObject(key++, std::move(standIn));
                }
            }
            room.rebuildDrawOrder();
            room.baseX = s.baseX;
            room.baseY = s.baseY;
            kit::SetDrawTarget(kit::kBackBuffer);
            kit::ClearDrawScreen();
            // The stage's own drawing, without the pointer marks.
            kit::SetDrawBright(255, 255, 255);
            assets::DrawImageScaled(room.background, room.baseX - 2 * (room.background.width / 2),
                                    room.baseY - 2 * room.background.height, 2.0f);
            for (int key : room.drawOrder) {
                scene::Object* object = room.findObject(key);
                int px = scene::ProjectX(room.baseX, object->pos.x, object->pos.z);
                int py = scene::ProjectY(room.baseY, object->pos.x, object->pos.y, object->pos.z);
                object->draw(px, py, 2);
            }
            kit::Present();
            const std::string path = (out / (std::string(s.name) + ".png")).string();
            if (!kit::testing::SaveScreenshot(path))
                std::fprintf(stderr, "could not write %s\n", path.c_str());
        }
    }
    app::ShutDown();
    return 0;
}
