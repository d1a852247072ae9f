#pragma once
/// FixtureBuilder (internal): turns a collider definition into Box2D fixtures on a body. `local` places
/// the collider object in the body's frame; `scale` is the object's lossy scale. Shapes Box2D would
/// abort on are refused: the fixtures made so far are returned and `error` says why.

#include "physics/Shape2D.h"

#include <box2d/box2d.h>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace tf {

class Collider2D;

namespace detail {

struct FixtureRequest {
    const Collider2DDef& def;
    b2Transform local;
    glm::vec2 scale;
    int layer;
    Collider2D& owner;
};

std::vector<b2Fixture*> MakeFixtures(b2Body& body, const FixtureRequest& request, std::string& error);

} // namespace detail
} // namespace tf
