#pragma once
#include <cstdint>

namespace eng {

class Scene;

// Drives the active scene one logic frame at a time. One frame:
//   advance the clock (Time::AdvanceFrame); apply a pending scene load; run pending Starts;
//   for each physics step the game time demands: FixedUpdate all, then systems' FixedStep
//     (physics step, trigger pass, contact callbacks);
//   Update all; due scheduled calls and sequences; LateUpdate all; systems' EndFrame.
// Drawing is the platform's business and happens after Frame().
class Engine {
public:
    static void Frame();
    static void RunFrames(int n);
    // Runs whole frames until `seconds` of unscaled time have passed.
    static void RunSeconds(float seconds);
    static Scene* scene();
};

}  // namespace eng
