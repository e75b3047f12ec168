// Anchor of the game library: the game folders fill it with their sources.
namespace rosefall_game_anchor {
int Linked() { return 1; }
}
