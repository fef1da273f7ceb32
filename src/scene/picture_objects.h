#pragma once
// Furniture and props: one picture, one animation, or the bed.

#include <memory>
#include <string>

#include "assets/animation.h"
#include "assets/image_ref.h"
#include "scene/object.h"

namespace scene {

class ImageObject : public Object {
  public:
    // `path` is a full game path such as "data\\images\\object\\obj-pc-1.png".
    explicit ImageObject(const char* path);
    ~ImageObject() override;

    int type() const override { return kTypeImage; }
    void draw(int& screenX, int& screenY, int zoom) override;
    PictureAtPoint pictureUnderPoint(int baseX, int baseY) const override;
    // Releases the current picture and loads another one.
    void changeImage(const char* path);

    assets::ImageRef picture;
};

class AnimObject : public Object {
  public:
    explicit AnimObject(const char* path);
    ~AnimObject() override;

    int type() const override { return kTypeAnim; }
    void draw(int& screenX, int& screenY, int zoom) override;
    PictureAtPoint pictureUnderPoint(int baseX, int baseY) const override;
    void control(events::GameContext& screen) override;
    void changeAnim(const char* path);

    std::unique_ptr<assets::Animation> animation;
    bool animationFlag = true;
};

class Bed : public ImageObject {
  public:
    static constexpr const char* kPicturePath = "data\\images\\object\\obj-bed-1.png";
    // The map's file name that makes a bed instead of a plain picture.
    static constexpr const char* kMapName = "obj-bed-1.png";

    Bed();

    int type() const override { return kTypeBed; }
    void draw(int& screenX, int& screenY, int zoom) override;

    // 0 empty bed, 1 as the map leaves it, 2 after she got up, 3 to 5 she lies
    // in it, 6 she is getting up.
    int bedState = 1;
};

}  // namespace scene
