/*
 * Gives the room's still pictures, animated pictures and the bed their drawing and their pointer
 * tests. ImageObject owns one loaded image and AnimObject one Animation; each frees its picture in
 * its destructor and replaces it in changeImage or changeAnim. Both draw the picture with its
 * anchor `base` on the screen point and mirror it when `turn` is set. pictureUnderPoint projects
 * `pos` with the scroll base and asks AnchoredPictureAt about the pointer, using the frame that
 * draw shows. The bed draws its picture, then the heroine lying in it and a blanket over her,
 * chosen by bedState.
 */
#include "scene/picture_objects.h"

#include "app/frame.h"
#include "scene/heroine.h"
#include "scene/startup_assets.h"

namespace scene {

ImageObject::ImageObject(const char* path) : picture(assets::LoadImageRef(path)) {}

ImageObject::~ImageObject() {
    assets::DeleteImage(picture);
}

void ImageObject::draw(int& screenX, int& screenY, int zoom) {
    DrawAnchored(picture.handle, picture.width, picture.height, screenX, screenY, base, zoom, turn);
}

PictureAtPoint ImageObject::pictureUnderPoint(int baseX, int baseY) const {
    // The projected position is the screen point where draw puts the anchor, so the hit test
    // matches what is drawn.
    return AnchoredPictureAt(picture.handle, ProjectX(baseX, pos.x, pos.z),
                             ProjectY(baseY, pos.x, pos.y, pos.z), base, turn, app::mouseX,
                             app::mouseY);
}

void ImageObject::changeImage(const char* path) {
    // The old image is freed before the new one loads, so the object holds one at a time.
    assets::DeleteImage(picture);
    picture = assets::LoadImageRef(path);
}

AnimObject::AnimObject(const char* path) : animation(std::make_unique<assets::Animation>(path)) {}

AnimObject::~AnimObject() {
    if (animation)
        animation->release();
}

void AnimObject::control(events::GameContext&) {
    // A paused animation rests on its first frame and starts over when resumed.
    frameCount = animationFlag ? frameCount + 1 : 0;
}

void AnimObject::draw(int& screenX, int& screenY, int zoom) {
    if (!animation)
        return;
    // Uses the same time as control, so a paused animation shows the frame at time 0.
    const int time = animationFlag ? frameCount : 0;
    const assets::AnimationFrame* frame = animation->frameAt(static_cast<std::uint32_t>(time));
    if (frame == nullptr)
        return;
    DrawAnchored(frame->handle, frame->width, frame->height, screenX, screenY, base, zoom, turn);
}

PictureAtPoint AnimObject::pictureUnderPoint(int baseX, int baseY) const {
    const int time = animationFlag ? frameCount : 0;
    const assets::AnimationFrame* frame =
        animation ? animation->frameAt(static_cast<std::uint32_t>(time)) : nullptr;
    if (frame == nullptr)
        return PictureAtPoint::kNone;
    return AnchoredPictureAt(frame->handle, ProjectX(baseX, pos.x, pos.z),
                             ProjectY(baseY, pos.x, pos.y, pos.z), base, turn, app::mouseX,
                             app::mouseY);
}

void AnimObject::changeAnim(const char* path) {
    // Releases the old animation's pictures before the unique_ptr replaces it.
    if (animation)
        animation->release();
    animation = std::make_unique<assets::Animation>(path);
}

Bed::Bed() : ImageObject(kPicturePath) {}

void Bed::draw(int& screenX, int& screenY, int zoom) {
    ImageObject::draw(screenX, screenY, zoom);
    // bedState 0 is the empty bed, with nothing drawn over it.
    if (zoom < 1 || bedState == 0)
        return;
    const int px = screenX;
    const int py = screenY;
    // Flips the horizontal offsets when the bed is turned: at zoom 2 the blanket sits 20 pixels
    // right of the point, or 20 pixels left when turned.
    const int m = turn ? -1 : 1;

    // States 3, 4 and 5 show the still at time 0, 10 and 20 of the outfit's waking-up animation.
    if (bedState >= 3 && bedState <= 5) {
        // She lies in the bed: a still of her waking-up animation per state.
        const auto& wakeup = heroineAnimations[kWakeupOutfitEntry];
        const assets::AnimationFrame* frame =
            wakeup ? wakeup->frameAt(static_cast<std::uint32_t>((bedState - 3) * 10)) : nullptr;
        if (frame != nullptr) {
            kit::DrawGraphicRotated(px - 9 * m * zoom, py - 38 * zoom, zoom, 0.0, frame->handle,
                                    true, turn);
        }
    }

    // State 6 uses blanket 2b, drawn 14 pixels up per zoom step; state 2 uses blanket 2 and every
    // other state blanket 1, both 6 pixels up per zoom step.
    const assets::ImageRef& blanket = bedState == 6   ? bedBlankets[kBlanket2b]
                                      : bedState == 2 ? bedBlankets[kBlanket2]
                                                      : bedBlankets[kBlanket1];
    const int blanketY = bedState == 6 ? py - 14 * zoom : py - 6 * zoom;
    kit::DrawGraphicRotated(px + 10 * m * zoom, blanketY, zoom, 0.0, blanket.handle, true, turn);
}

}  // namespace scene
