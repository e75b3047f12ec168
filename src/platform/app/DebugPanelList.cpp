/*
 * Reuses spare panels first; an Add that grows the vector invalidates references returned earlier.
 */
#include "platform/app/DebugPanelList.hpp"

DebugPanel& DebugPanelList::Add(std::string_view title, int columns) {
    if (used == panels.size()) panels.emplace_back();
    DebugPanel& panel = panels[used++];
    panel.Reset(title, columns);
    return panel;
}
