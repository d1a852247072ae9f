#pragma once
/// How catalogue records refer to editor-made assets: by resource path or name, resolved by the
/// Part that shows or spawns them. An empty reference means "none".

#include <glm/vec4.hpp>
#include <string>

namespace Pellam {

using TemplateRef = std::string; ///< a built-in template path, as given to tf::Resources::LoadTemplate
using SpriteRef = std::string;   ///< a sprite resource path
using MaterialRef = std::string; ///< a material name
using Colour = glm::vec4;        ///< r, g, b, a in 0..1

} // namespace Pellam
