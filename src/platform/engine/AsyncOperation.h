#pragma once
// AsyncOperation: progress of a scene load or unload that finishes over later frames.
// A load reports progress up to 0.9 while `allowSceneActivation` is false and holds there;
// once allowed, the scene activates, progress becomes 1 and isDone turns true.

#include "engine/Event.h"

namespace tf {

class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;
    /// Raised once, on the frame the operation finishes.
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float progressValue = 0;
    bool done = false;
};

} // namespace tf
