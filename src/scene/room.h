#pragma once
// The objects standing in one room, by key. An object placed in a room keeps
// a pointer to it to look at the others (whether a place is free); the stage
// is the room they stand in.

#include <map>
#include <memory>

#include "scene/object.h"

namespace scene {

class Room {
  public:
    std::map<int, std::unique_ptr<Object>> objects;

  protected:
    Room() = default;
    ~Room() = default;
};

}  // namespace scene
