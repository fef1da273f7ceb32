/*
 * Runs the in-game screen each frame. update advances the stage, then either plays queued events
 * or, when the queue is empty, routes a fresh left click to the cover action, the picture reaction
 * or the stage's room. draw paints, in order, the stage, black bars over its overflow, the view
 * frame, her picture, the stage's picture layer, the talk window and the events' own drawing,
 * optionally through a mosaic pass. Starting either action pushes a whole event list, so clicks
 * are not routed again until those events finish.
 */
#include "screens/mirelune.h"

#include "app/frame.h"
#include "assets/registries.h"
#include "assets/window_image.h"
#include "kit/graphics.h"
#include "kit/window.h"
#include "screens/captions_overlay.h"
#include "screens/heroine_reactions.h"
#include "screens/title.h"
#include "stage/stage.h"

namespace screens {
namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;

// Bounds are inclusive on all four sides.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

Mirelune::Mirelune() {
    mapWindow = assets::BuildWindowImage("data\\images\\common\\map-window.png", VIEW_SX, VIEW_SY);
    talkWindow =
        assets::BuildWindowImage("data\\images\\common\\talk-window.png", TEXT_SX, TEXT_SY);
}

Mirelune::~Mirelune() {
    // Events may still point into the stage's world, so they go first.
    events = events::EventQueue();
    stage.reset();
    assets::DeleteImage(mapWindow);
    assets::DeleteImage(talkWindow);
}

void Mirelune::setStage(std::unique_ptr<stage::Stage> next) {
    // What lingers of the old stage's captions goes with it.
    captions.endScene();
    GameContext::setStage(std::move(next));
}

void Mirelune::startFade(app::Rgb target, int frames) {
    GameState::startFade(target, frames);
}

void Mirelune::returnToTitle() {
    app::RequestSwitch(std::make_unique<Title>());
}

void Mirelune::update() {
    if (stage)
        stage->update(*this);
    if (!events.isEmpty()) {
        app::AddDebugLine("Event Mode [%d]", events.pendingCount());
        // Returning here means a click made while events run is dropped, not saved for later.
        events.run(*this);
        return;
    }
    app::AddDebugLine("Explore Mode");
    if (app::leftPress == 1)
        routeClick();
}

void Mirelune::routeClick() {
    const int x = app::mouseX;
    const int y = app::mouseY;
    // The cover area (x +40..+200, y +220..+300) encloses the reaction area (x +80..+160, y
    // +220..+270). While the cover action is enabled, it therefore takes every click on her
    // picture ahead of the reaction.
    if (coverActionEnabled && Inside(x, y, PIC_PX + 40, PIC_PY + 220, PIC_PX + 200, PIC_PY + 300)) {
        startCoverAction();
    } else if (Inside(x, y, PIC_PX + 80, PIC_PY + 220, PIC_PX + 160, PIC_PY + 270)) {
        startPictureReaction();
    } else if (stage) {
        stage->clickRoom(*this);
    }
}

void Mirelune::startCoverAction() {
    // Sound 1 is the same click sound the settings panel and the day-choice screen play.
    assets::PlaySoundIndex(1);
    if (stage)
        stage->stopHeroine();
    events.pushAll(BuildCoverAction(*this));
}

void Mirelune::startPictureReaction() {
    assets::PlaySoundIndex(1);
    if (stage)
        stage->stopHeroine();
    // heroinePicture is read at the click and built into the list, so that picture is the one
    // restored afterwards.
    events.pushAll(BuildPictureReaction(*this, heroinePicture));
}

void Mirelune::draw() {
    // -1 means drawing goes straight to the back buffer. A failed MakeScreen also leaves it at -1,
    // so the mosaic pass is skipped for that frame.
    int offscreen = -1;
    if (mosaicLevel > 0) {
        offscreen = kit::MakeScreen(kScreenWidth, kScreenHeight, false);
        if (offscreen != -1)
            kit::SetDrawTarget(offscreen);
    }

    if (stage)
        stage->draw(*this, events.isEmpty(), app::debugOverlay);

    // The room may draw past its view; black boxes hide the overflow.
    const kit::Colour black = kit::MakeColour(0, 0, 0);
    const int viewRight = VIEW_PX + mapWindow.width;
    const int viewBottom = VIEW_PY + mapWindow.height;
    kit::DrawBox(0, 0, VIEW_PX, kScreenHeight, black, true);
    kit::DrawBox(0, 0, kScreenWidth, VIEW_PY, black, true);
    kit::DrawBox(viewRight, 0, kScreenWidth, kScreenHeight, black, true);
    kit::DrawBox(0, viewBottom, kScreenWidth, kScreenHeight, black, true);
    assets::DrawImage(mapWindow, VIEW_PX, VIEW_PY);

    // Values outside 0..17, such as kNoHeroinePicture, draw no picture.
    if (heroinePicture >= 0 && heroinePicture < kNoHeroinePicture) {
        assets::DrawImage(assets::heroinePictures[heroinePicture], PIC_PX, PIC_PY);
    }
    if (stage)
        stage->drawPicture(*this);
    if (app::debugOverlay) {
        // Outlines the poke reaction's click area from routeClick.
        kit::DrawBox(PIC_PX + 80, PIC_PY + 220, PIC_PX + 160, PIC_PY + 270,
                     kit::MakeColour(255, 100, 100), false);
    }

    // A night effect may leave mask drawing on; the talk window is never masked.
    if (assets::maskDrawingOn)
        assets::SetMaskDrawing(false);
    assets::DrawImage(talkWindow, TEXT_PX, TEXT_PY);

    // Events draw last, so their messages sit above the talk window.
    events.drawAll(*this);

    if (offscreen != -1) {
        kit::SetDrawTarget(kit::kBackBuffer);
        // Level 1 reduces by 2, level 2 by 4, and level 3 or more by 8. At 8, the 800x480 frame
        // becomes a 100x60 picture that is blurred and stretched back over the whole screen.
        const int factor = mosaicLevel >= 3 ? 8 : mosaicLevel == 2 ? 4 : 2;
        // Only the reduced corner is ever shown, so it is reduced into a picture of its own
        // and only that is blurred: a full-screen blur would cost eight times more at level 3.
        const int reduced = kit::MakeScreen(kScreenWidth / factor, kScreenHeight / factor, false);
        if (reduced != -1) {
            kit::FilterReduce(offscreen, reduced, factor);
            kit::FilterGaussianBlur(reduced, 8, 200);
            kit::DrawGraphicStretched(0, 0, kScreenWidth, kScreenHeight, reduced, false);
            kit::DeleteGraphic(reduced);
        }
        kit::DeleteGraphic(offscreen);
    }
}

}  // namespace screens
