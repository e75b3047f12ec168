/*
 * Rebuilds the statistics grid each time the screen is shown. Fill reads the table once and walks
 * it backwards beside the fixed rows, hiding the rows left over. Back goes through the main
 * screen's Show, which refreshes that screen too.
 */
#include "ui/screens/StatisticsScreen.hpp"

#include <string>

#include "foundation/GameSpeed.hpp"
#include "foundation/LevelStatistics.hpp"
#include "foundation/StringExtensions.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/MainScreen.hpp"

void StatisticsScreen::Show() {
    ViewManager::Instance()->SwitchScreen(this);
    Fill();
}

void StatisticsScreen::Fill() {
    const LevelStatistics::Table table = LevelStatistics::Read();
    const int speed = GameSpeed::Percent();
    if (SpeedText) {
        SpeedText->SetText(speed == GameSpeed::Normal ? std::string() : Localization::Format("stats_speed", speed));
    }
    if (EmptyText) EmptyText->GetGameObject().SetActive(table.empty());
    auto level = table.rbegin();
    for (auto& row : Cells) {
        // With three levels stored, rows 0 to 2 are filled and 3 to 9 hidden; with twelve, the two
        // lowest are left out.
        const bool shown = level != table.rend();
        for (Text* cell : row) {
            if (cell) cell->GetGameObject().SetActive(shown);
        }
        // Past the last entry there is nothing to read, so level must not be dereferenced or
        // advanced.
        if (!shown) continue;
        const LevelStatistics::Level& stats = level->second;
        // The order must match the columns of Cells.
        const int values[Columns] = {level->first, stats.BestAt(speed), stats.plays, stats.wins, stats.roses};
        for (std::size_t c = 0; c < Columns; ++c) {
            if (row[c]) row[c]->SetText(std::to_string(values[c]));
        }
        ++level;
    }
}

void StatisticsScreen::OnBackClicked() {
    UiSound::Click();
    if (auto* main = ViewManager::GetScreen<MainScreen>()) main->Show();
}
