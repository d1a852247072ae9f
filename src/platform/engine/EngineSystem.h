#pragma once
// EngineSystem: a platform layer the frame loop drives (physics, renderer, audio, input).
// Systems are called in the order they were added.

namespace tf {

struct Time;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before any component hook of the frame (input polling).
    virtual void BeginFrame(const Time& /*time*/) {}
    /// After the components' FixedUpdate of one physics step (the physics step itself).
    virtual void FixedStep(const Time& /*time*/) {}
    /// After LateUpdate; `time.interpolation` tells how far between physics steps the frame is.
    virtual void Render(const Time& /*time*/) {}
};

} // namespace tf
