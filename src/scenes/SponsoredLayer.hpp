#pragma once

class Scene;
class SponsoredScreen;

// The full-screen layer our ad network's videos play on, over everything else of the
// game scene, with its three clips.
SponsoredScreen& BuildSponsoredScreen(Scene& scene);
