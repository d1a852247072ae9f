#pragma once
/// BridgeRopes: the hand ropes of a plank bridge, drawn only. Two ropes (in front of the planks and
/// behind them) run from post top to post top through a point above every plank, with a hanger down
/// to each plank, so they sway with the chain. The mesh is rebuilt only on frames the planks moved.
/// It reads the planks' bodies and never touches them.

#include "engine/Component.h"
#include "engine/SceneRef.h"

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace tf {
class BridgeKit;
struct Mesh;
class MeshRenderer;
} // namespace tf

namespace Pellam {

class BridgeRopes : public tf::Component {
public:
    static constexpr float kHeight = 0.9f;   ///< metres above the planks
    static constexpr float kPostTop = 1.35f; ///< metres above the ends, where the ropes are tied
    static constexpr float kSide = 0.85f;    ///< metres in front of and behind the planks' middle
    static constexpr float kThickness = 0.05f;

    /// The bridge's two ends in the world and its planks.
    void Bind(tf::BridgeKit& bridge, glm::vec2 from, glm::vec2 to);
    const std::shared_ptr<tf::Mesh>& mesh() const { return ropes; }

protected:
    void LateUpdate() override;

private:
    void Rebuild(const std::vector<glm::vec2>& planks);

    tf::SceneRef<tf::BridgeKit> kit;
    tf::MeshRenderer* renderer = nullptr;
    std::shared_ptr<tf::Mesh> ropes;
    glm::vec2 start{0.0f}, end{0.0f};
    std::vector<glm::vec2> drawn; ///< plank positions of the mesh shown
};

} // namespace Pellam
