#pragma once

#include <array>
#include <cstddef>

#include "ui/BaseScreen.hpp"

class Text;

// How the player has fared, reached from the main screen: a row per level played (the
// highest levels first, as many as fit) with its best score at the game speed in force,
// its plays, wins and roses collected. Back (the button or the back key) returns to the
// main screen.
class StatisticsScreen : public BaseScreen {
public:
    static constexpr std::size_t Rows = 10;
    // A row's cells: level, best score, plays, wins, roses.
    static constexpr std::size_t Columns = 5;

    Text* SpeedText = nullptr;
    Text* EmptyText = nullptr;
    std::array<std::array<Text*, Columns>, Rows> Cells{};

    // Makes the screen current with the stored statistics.
    void Show();
    void OnBackClicked() override;

private:
    void Fill();
};
