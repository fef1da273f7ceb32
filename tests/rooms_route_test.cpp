// Walks every scripted route of the five days and nights (content/routes/
// routes.txt) through the shipped maps with the game's own stage, objects and
// walking step, and fails when furniture stops a walker short of its target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_temp_dir.h"
#include "kit/text_file.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/object.h"
#include "stage/stage.h"

namespace {

namespace fs = std::filesystem;

struct Prop {
    scene::Vec3 pos, size;
};

struct Leg {
    int x = 0, z = 0;
    int frames = -1;  // -1: no limit
    int speed = 2;
    bool plannedStop = false;
    int stopX = 0, stopZ = 0;
};

struct Route {
    std::string name, map, walker;
    int startX = 0, startZ = 0;
    std::vector<std::string> props;
    // The hidden girl: at the place of a map object, at a point, or absent.
    int hideKey = -1;
    bool girlAt = false;
    scene::Vec3 girlPos;
    std::vector<Leg> legs;
};

struct Table {
    std::map<std::string, Prop> props;
    std::vector<Route> routes;
};

// Parses the routes file into named props and routes. Everything from the first '#' on a line is
// dropped and the first word picks the line's kind. A bad line adds a test failure but parsing
// goes on. If the file cannot be opened, no line is read and the table comes back empty.
Table ReadTable(const fs::path& path) {
    Table table;
    std::ifstream in(path);
    std::string raw;
    std::map<std::string, Route> byName;
    Route* current = nullptr;
    int speed = 2;
    while (std::getline(in, raw)) {
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string kind;
        // Blank and comment-only lines give no first word and are skipped.
        if (!(words >> kind))
            continue;
        if (kind == "prop") {
            std::string name;
            Prop p;
            words >> name >> p.pos.x >> p.pos.y >> p.pos.z >> p.size.x >> p.size.y >> p.size.z;
            table.props[name] = p;
        } else if (kind == "route") {
            // current points into table.routes, and emplace_back may move the vector's elements.
            // It is re-pointed at the new last element straight after, and earlier routes are only
            // read by value, so the pointer stays valid.
            table.routes.emplace_back();
            current = &table.routes.back();
            words >> current->name;
            // The speed is reset for each route, so a "speed" line only affects the later "go"
            // lines of its own route.
            speed = 2;
        } else if (current == nullptr) {
            ADD_FAILURE() << "line outside a route: " << raw;
        } else if (kind == "like") {
            std::string source;
            words >> source;
            const std::string name = current->name;
            for (const Route& r : table.routes)
                if (r.name == source)
                    *current = r;
            current->name = name;
        } else if (kind == "map") {
            words >> current->map;
        } else if (kind == "walker") {
            words >> current->walker >> current->startX >> current->startZ;
        } else if (kind == "with") {
            // "with" replaces the prop list rather than adding to it, so it also overrides a list
            // inherited through "like".
            current->props.clear();
            for (std::string name; words >> name;)
                current->props.push_back(name);
        } else if (kind == "hide") {
            words >> current->hideKey;
            current->girlAt = false;
        } else if (kind == "girl") {
            words >> current->girlPos.x >> current->girlPos.y >> current->girlPos.z;
            current->girlAt = true;
            current->hideKey = -1;
        } else if (kind == "speed") {
            words >> speed;
        } else if (kind == "go") {
            Leg leg;
            std::string frames;
            words >> leg.x >> leg.z >> frames;
            // A dash means no frame limit; any other word goes through std::stoi, which throws if
            // it is not a number.
            leg.frames = frames == "-" ? -1 : std::stoi(frames);
            leg.speed = speed;
            std::string stop;
            // An optional "stop X Z" tail marks a leg that is expected to end at that point
            // instead of at its target.
            if (words >> stop) {
                EXPECT_EQ(stop, "stop") << raw;
                leg.plannedStop = true;
                words >> leg.stopX >> leg.stopZ;
            }
            current->legs.push_back(leg);
        } else {
            ADD_FAILURE() << "unknown line: " << raw;
        }
    }
    return table;
}

// A box that only stands in the way.
class Obstacle : public scene::Object {
  public:
    Obstacle(scene::Vec3 p, scene::Vec3 s) {
        pos = p;
        size = s;
    }
    int type() const override { return scene::kTypeImage; }
};

// Returns a fresh walker for the four names below, or nullptr for any other name, which Walk
// reports as an unknown walker.
std::unique_ptr<scene::Object> MakeWalker(const std::string& kind) {
    if (kind == "girl")
        return std::make_unique<scene::Heroine>();
    if (kind == "monster1")
        return std::make_unique<scene::Enemy1>();
    if (kind == "monster3")
        return std::make_unique<scene::Enemy3>();
    if (kind == "monster5")
        return std::make_unique<scene::Enemy5>();
    return nullptr;
}

// Walks one route; returns what went wrong, one line per problem.
std::vector<std::string> Walk(const Table& table, const Route& route) {
    std::vector<std::string> problems;
    // The map is loaded by a relative path, so the working directory must be the game directory. A
    // room with no objects is taken as a map that failed to load.
    stage::Stage room(("data\\stages\\" + route.map).c_str());
    if (room.objects.empty())
        return {"the map " + route.map + " holds no objects"};

    // Listed props become obstacles under consecutive keys from 3000, in the order the route lists
    // them.
    int key = 3000;
    for (const std::string& name : route.props) {
        const auto it = table.props.find(name);
        if (it == table.props.end())
            return {"unknown prop " + name};
        room.putObject(key++, std::make_unique<Obstacle>(it->second.pos, it->second.size));
    }
    if (route.hideKey >= 0 || route.girlAt) {
        auto girl = std::make_unique<scene::Heroine>();
        if (route.hideKey >= 0) {
            const scene::Object* place = room.findObject(route.hideKey);
            if (place == nullptr)
                return {"no object " + std::to_string(route.hideKey)};
            girl->pos = place->pos;
        } else {
            girl->pos = route.girlPos;
        }
        girl->setState(6);  // hidden
        room.putObject(scene::Heroine::kKey, std::move(girl));
    }

    std::unique_ptr<scene::Object> made = MakeWalker(route.walker);
    if (made == nullptr)
        return {"unknown walker " + route.walker};
    made->pos = {route.startX, 0, route.startZ};
    scene::Object* walker = made.get();
    // A walking heroine goes under the heroine's own key; any monster goes under key 1000.
    room.putObject(route.walker == "girl" ? scene::Heroine::kKey : 1000, std::move(made));
    // A walker that starts inside an object ends the route at once with this single problem, and
    // no legs are walked.
    if (!walker->isPlaceFree())
        return {"starts inside furniture"};

    auto* girl = dynamic_cast<scene::Heroine*>(walker);
    auto* monster = dynamic_cast<scene::Enemy*>(walker);
    for (const Leg& leg : route.legs) {
        // target and direction are bound by reference, so TakeWalkStep changes the walker's own
        // fields.
        scene::FloorPoint& target = girl ? girl->target : monster->target;
        int& direction = girl ? girl->direction : monster->direction;
        if (girl) {
            girl->walkTo(leg.x, leg.z);
        } else {
            monster->target = {leg.x, leg.z};
            monster->speed = leg.speed;
        }
        // A leg without a limit may take up to 10000 frames.
        const int limit = leg.frames < 0 ? 10000 : leg.frames;
        const scene::FloorPoint wanted{leg.x, leg.z};
        bool stopped = false;
        // Each frame first checks for arrival, then takes one step. If the step changes the target
        // away from the leg's point, the walker was blocked. For example, with the chair added in
        // the test below, the leg to (60, 60) halts at (60, 108).
        for (int frame = 0; frame < limit; ++frame) {
            if (walker->pos.x == leg.x && walker->pos.z == leg.z)
                break;
            // The heroine always steps 2 units per frame; a monster steps at the leg's speed.
            scene::TakeWalkStep(*walker, target, direction, girl ? 2 : leg.speed);
            if (!(target == wanted)) {
                stopped = true;
                break;
            }
        }
        std::ostringstream at;
        at << "to (" << leg.x << ", " << leg.z << "): at (" << walker->pos.x << ", "
           << walker->pos.z << ")";
        // On a planned stop only the end point is checked, and being blocked is expected. A leg
        // with a frame limit that runs out short of its target is not reported. The next leg
        // starts from wherever this one ended.
        if (leg.plannedStop) {
            if (walker->pos.x != leg.stopX || walker->pos.z != leg.stopZ)
                problems.push_back(at.str() + ", not at the planned stop");
        } else if (stopped) {
            problems.push_back(at.str() + ", stopped by furniture");
        } else if (leg.frames < 0 && !(walker->pos.x == leg.x && walker->pos.z == leg.z)) {
            problems.push_back(at.str() + ", never arrived");
        }
    }
    return problems;
}

// Opens stage 1 inside an InGameDir scope and closes it again; a negative handle means the
// platform layer cannot read text files.
bool PlatformReadsTextFiles() {
    testdir::InGameDir here;
    const int handle = kit::OpenTextFile("data\\stages\\1.mls");
    if (handle < 0)
        return false;
    kit::CloseTextFile(handle);
    return true;
}

TEST(RoomsRoutes, EveryScriptedWalkReachesItsTargets) {
    ASSERT_TRUE(fs::exists(fs::path(MIRELUNE_GAME_DIR) / "data" / "stages" / "1.mls"));
    if (!PlatformReadsTextFiles())
        GTEST_SKIP() << "the platform layer cannot read files yet";
    const Table table = ReadTable(fs::path(MIRELUNE_SOURCE_DIR) / "content/routes/routes.txt");
    // More than 50 routes must be read, so an empty or cut-short file cannot pass without walking
    // anything.
    ASSERT_GT(table.routes.size(), 50u);
    testdir::InGameDir here;
    for (const Route& route : table.routes) {
        // Every route is walked even after failures, and each problem becomes its own failure
        // tagged with the route's name.
        for (const std::string& problem : Walk(table, route))
            ADD_FAILURE() << route.name << ": " << problem;
    }
}

// The check must be able to fail: a chair pushed into the night-1 monster's
// path through the day room stops it.
TEST(RoomsRoutes, FurnitureInTheWayIsReported) {
    if (!PlatformReadsTextFiles())
        GTEST_SKIP() << "the platform layer cannot read files yet";
    Table table = ReadTable(fs::path(MIRELUNE_SOURCE_DIR) / "content/routes/routes.txt");
    Route route;
    for (const Route& r : table.routes)
        if (r.name == "night1-box")
            route = r;
    ASSERT_EQ(route.name, "night1-box");
    // The chair is added to the table and then listed on this route only, so Walk finds it by name
    // like any other prop.
    table.props["chair"] = {{60, 0, 100}, {4, 10, 4}};
    route.props.push_back("chair");
    testdir::InGameDir here;
    const std::vector<std::string> problems = Walk(table, route);
    ASSERT_FALSE(problems.empty());
    // rfind with position 0 only matches at the start, so this checks that the first problem
    // begins with the blocked leg and where it halted.
    EXPECT_EQ(problems[0].rfind("to (60, 60): at (60, 108)", 0), 0u) << problems[0];
}

}  // namespace
