#pragma once

class Scene;

// The UI part of the showcase scene (filled images, texts, buttons in their states),
// built after the world part inside the same scene build. Kept in its own file for the
// UI toolkit's owner; the world part leaves the lower third of the screen free for it.
void BuildShowcaseUi(Scene& scene);
