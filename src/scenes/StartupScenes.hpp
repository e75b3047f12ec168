#pragma once

// The first scene, "Loading", and the consent scene, "GDPR", as a scene file would
// hold them; and the report's "consent" section.
void RegisterStartupScenes();
