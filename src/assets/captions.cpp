// The captions of the sounds that tell the story. The music beds, the room's
// small noises and the clicks of the menus have none.
#include "assets/captions.h"

#include <iterator>

namespace assets {

namespace {

constexpr Caption kCaptions[] = {
    {2, "〔耳をつんざく音〕"},                 // be-found: the sting of being found
    {3, "〔ドアがきしんで閉まる〕"},           // door-close: the monster comes in
    {4, "〔ドアが開く〕"},                     // door-open
    {5, "〔ノックの音〕"},                     // door-knock-1
    {6, "〔ドアを激しくたたく音〕"},           // door-knock-2
    {7, "〔ドアノブをガチャガチャ回す音〕"},   // door-locked
    {8, "〔肉が裂ける音〕"},                   // slash
    {11, "〔木がきしむ音〕"},                  // wood: the closet opens
    {15, "〔何かが締めつけられる音〕"},        // tighten
    {16, "〔何かがつぶれる音〕"},              // crush
    {18, "〔心臓の音〕"},                      // bgm-heartbeat
    {22, "〔目覚まし時計が鳴っている〕"},      // bgm-bell
    {23, "〔スマホのアラームが鳴っている〕"},  // bgm-phone
};

}  // namespace

const Caption* FindCaption(int sound) {
    for (const Caption& caption : kCaptions) {
        if (caption.sound == sound)
            return &caption;
    }
    return nullptr;
}

const Caption* CaptionsBegin() {
    return std::begin(kCaptions);
}

const Caption* CaptionsEnd() {
    return std::end(kCaptions);
}

}  // namespace assets
