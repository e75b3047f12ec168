#include "scenes/ShowcaseUi.hpp"

#include "platform/core/Scene.hpp"

// Filled in by the UI toolkit: a canvas with its primitives.
void BuildShowcaseUi(Scene& /*scene*/) {}
