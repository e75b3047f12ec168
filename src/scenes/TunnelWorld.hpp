#pragma once

class GameManager;
class Scene;

// Builds the tunnel world into the game scene from assets/data (tunnel.json,
// walls.json, items.json, pools.json): the ObjectsPool with every wall, backdrop and
// item pool, the TunnelGenerator with its LeftWall/RightWall/Back containers at the
// origin, the TunnelItemsGenerator, and the prefabs behind the pools (kept by a
// TunnelWorldHolder). Checks the whole configuration first and throws DataError, naming
// every problem, when a level could not run with it. Wires manager.TunnelGenerator and
// manager.TunnelItemsGenerator, and adds the "pools" and "tunnel" sections to the
// headless report.
void BuildTunnelWorld(Scene& scene, GameManager& manager);
