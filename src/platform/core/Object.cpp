/*
 * Numbers each object and clears its shared liveness flag on destruction.
 */
#include "platform/core/Object.hpp"

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object()
    : instanceId(nextInstanceId++), alive(std::make_shared<bool>(true)), aliveView(alive) {}

Object::~Object() { *alive = false; }
