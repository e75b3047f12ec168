#pragma once

class Prefab;

// The heroine's template: body with its animation clips (falling straight, leaning left
// and right, each with and without the open umbrella), the bubble, umbrella and pickup
// splash, and a solid collider so walls collide with her and items trigger on her.
const Prefab& HeroinePrefab();
